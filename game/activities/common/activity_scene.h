// SPDX-License-Identifier: GPL-3.0-or-later
// ActivityScene: what the five activity scenes (bath_view, checkup_view, food_view,
// juice_popup, sleeping_baby) share, written once. Each scene derives from it (the four with a
// tool bar through ToolBarActivity, tool_bar_activity.h) and passes its row of the table below.
//
// How a scene uses it:
//
//   class bath_view : public ToolBarActivity {
//    public:
//     static std::unique_ptr<bath_view> create() { return createLayer<bath_view>(); }
//     static std::unique_ptr<eng::Scene> createScene() { return sceneOf(create()); }
//     bath_view() : ToolBarActivity(kBathViewValues) {}
//     bool init() {
//       if (!initActivity()) return false;   // layer, overlay panel, flag and hint layer
//       ...layout...                         // the scene's own pictures and tools
//       listenToTouches();                   // touch_listener -> onTouches*, switched on
//       scheduleIdle([this] { idel_baby(); });
//       ...first hint...
//       finishActivity();                    // anchor (0.5, 1.0), viewScale now and every frame
//       return true;
//     }
//     bool onTouchesBegan(const eng::Touch& t) override;   // the three touch handlers
//     void onTouchesMoved(const eng::Touch& t) override;
//     void onTouchesEnded(const eng::Touch& t) override;
//     void Touch_Enable() { setTouchesEnabled(true); }     // the scene's own switch names
//     void Touch_Disable() { setTouchesEnabled(false); }
//   };
//
// Contract:
// - initActivity() names the layer after its class, creates the overlay panel and the hint
//   layer in the scene's creation order, adds them at the scene's z-orders, stores them in the
//   scene's globals (non-owning: they are children of this layer) and sets the scene's view flag
//   right after the panel is added (creating a panel clears all five flags).
// - listenToTouches() registers one one-touch listener (`touch_listener`, not swallowing) on
//   this layer at scene-graph priority: began → onTouchesBegan (its result decides whether the
//   touch is followed), moved → onTouchesMoved, ended → onTouchesEnded; a cancelled touch is not
//   handled. (food_view and juice_popup, whose began handler is the layer's own single-touch
//   handler, override onTouchesBegan all the same.) It is switched on. setTouchesEnabled() is the scene's touch switch:
//   while off the scene hears nothing and its state is untouched. The handlers convert the touch with layerPoint() and
//   keep it in `touch_point` where their scene says so.
// - scheduleIdle() draws the idle interval once per call, a whole number of seconds in the
//   scene's range (both ends included), and repeats the idle animation with it under the
//   scene's idle key for the life of the scene (or until cancelIdle()).
// - finishActivity() anchors the layer at (0.5, 1.0), calls viewScale() and schedules it every
//   frame, so the scene is squeezed towards its top edge to leave the banner's strip free.
//   Scale_Full() stops that and sets the vertical scale to exactly 1.0 until Scale_View()
//   applies the squeeze again now and every frame (the overlay panel's share brackets its
//   capture with them).
// - initActivity() also adds the touch feedback (touch_feedback.h) over the scene's content,
//   and under everything a node for the feedback's own listener; listenToTouches() shows the
//   feedback what each touch lands on before onTouchesBegan and lets it answer after.
//   Scenes tell it their characters and own touch areas (ToolBarActivity adds the tools).
// - appriciation() draws 1..10: 1..7 play one of the seven praise voices, 8..10 nothing.
// - startRubSound() is the sound lock of the scenes that rub: it plays the rubbing sound only
//   when the lock is free, holds the lock, keeps the effect id, and runs the scene's
//   Sound_Allow once after the sound's delay; a held lock plays nothing.
// - Effects are played once, pitch 1, pan 0, whatever `isSound` says (the overlay panel's sound
//   button changes the engine's volumes instead); the praise is a voice (game_audio.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/vec2.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/globals.h"
#include "game/app/squeezed_view.h"

namespace game {

class Hand_Indication;
class TouchFeedback;
class setting_panel;

// Which of the overlay panel and the hint layer a scene creates first.
enum class CreationOrder {
  PanelFlagHint,  // panel, view flag, hint layer
  HintPanelFlag,  // hint layer, panel, view flag
};

// One scene's values of the shared behaviour.
struct ActivityValues {
  const char* className;         // the layer's node name
  setting_panel** panelGlobal;   // where the overlay panel is kept
  Hand_Indication** hintGlobal;  // where the hint layer is kept
  bool* viewFlag;                // set true right after the panel is added
  CreationOrder order;
  int panelZ;
  int hintZ;
  double pulseFactor;    // tool highlight: the active tool pulses to this factor; 0 = no tool bar
  const char* idleKey;   // the idle animation's timer; nullptr = no idle animation
  int idleMin, idleMax;  // idle interval range in whole seconds, both ends included
};

inline constexpr ActivityValues kBathViewValues{"bath_view",
                                                &bath_setting,
                                                &bath_hint,
                                                &isbathView,
                                                CreationOrder::PanelFlagHint,
                                                100,
                                                1000,
                                                1.075,
                                                "idel_baby",
                                                3,
                                                4};
inline constexpr ActivityValues kCheckupViewValues{"checkup_view",
                                                   &checkup_setting,
                                                   &checkup_hint,
                                                   &ischeckViews,
                                                   CreationOrder::HintPanelFlag,
                                                   100,
                                                   100,
                                                   1.1,
                                                   "idel_mom",
                                                   4,
                                                   5};
inline constexpr ActivityValues kFoodViewValues{
    "food_view", &food_setting, &food_hint, &isFoodView, CreationOrder::PanelFlagHint, 100, 100, 1.1, "idel_mom", 4, 5};
inline constexpr ActivityValues kJuicePopupValues{
    "juice_popup", &juice_setting, &juice_hint, &isJuicePop, CreationOrder::HintPanelFlag, 100, 100, 0, nullptr, 0, 0};
inline constexpr ActivityValues kSleepingBabyValues{"sleeping_baby",
                                                    &sleeping_setting,
                                                    &sleeping_hint,
                                                    &issleepView,
                                                    CreationOrder::PanelFlagHint,
                                                    1050,
                                                    100,
                                                    1.1,
                                                    "idel_baby",
                                                    4,
                                                    5};

// A rubbing sound and how long the sound lock holds after it starts.
struct RubSound {
  const char* file;
  double allowDelay;
};
inline constexpr RubSound kTowelRubSound{"towel RUB.mp3", 0.79};
inline constexpr RubSound kCreamRubSound{"Cream_mask.mp3", 1.06};

// The praise voices, by the number drawn from 1 to 10, each played from the chosen language's
// folder (game/app/language.h); nullptr plays nothing.
inline constexpr const char* kPraiseSounds[10] = {"perfect.mp3",   "Vary_Good.mp3", "Well_Done.mp3", "amzing.mp3",
                                                  "Excellent.mp3", "GOOD_JOB.mp3",  "owsome.mp3",    nullptr,
                                                  nullptr,         nullptr};

class ActivityScene : public eng::Layer, public SqueezedView {
 public:
  ~ActivityScene() override = default;

  const ActivityValues& values() const { return values_; }

  // Banner squeeze.
  void viewScale();
  void Scale_Full() override;
  void Scale_View() override;

  // The praise voice: one of seven voices, or nothing three times in ten.
  void appriciation();

  eng::TouchListener* touch_listener = nullptr;
  eng::Vec2 touch_point;
  bool touch_between = false;  // the move is a step of a far one (eng::Touch::between)
  TouchFeedback* touch_feedback = nullptr;

 protected:
  explicit ActivityScene(const ActivityValues& values) : values_(values) {}

  // A layer of type T made and initialised, or nothing when its initialisation fails.
  template <class T>
  static std::unique_ptr<T> createLayer() {
    auto layer = std::make_unique<T>();
    if (!layer->init()) return nullptr;
    return layer;
  }
  // A new scene holding `layer` as its only child (an empty scene when there is none).
  template <class T>
  static std::unique_ptr<eng::Scene> sceneOf(std::unique_ptr<T> layer) {
    auto scene = eng::Scene::create();
    if (layer) scene->addChild(std::move(layer), 0);
    return scene;
  }

  // The first steps of every initialisation: layer, overlay panel, view flag, hint layer.
  bool initActivity();
  // The last common step: anchor at the top centre, squeeze now and every frame.
  void finishActivity();

  // Touches.
  void listenToTouches();
  void setTouchesEnabled(bool on);
  bool touchesEnabled() const;
  // The touch's location in this layer's space.
  eng::Vec2 layerPoint(const eng::Touch& touch) const;
  virtual bool onTouchesBegan(const eng::Touch& touch) = 0;
  virtual void onTouchesMoved(const eng::Touch& touch) = 0;
  virtual void onTouchesEnded(const eng::Touch& touch) = 0;

  // Idle animation: a new interval drawn from the scene's range; returns it (0 when the scene
  // has no idle animation).
  int scheduleIdle(std::function<void()> idle);
  void cancelIdle();

  // Sound lock: plays `sound` unless `lock` is held; then holds it, keeps the id in `soundId`
  // and calls `soundAllow` once after the sound's delay. True when the sound was started.
  bool startRubSound(bool& lock, eng::AudioEngine::EffectId& soundId, const RubSound& sound,
                     std::function<void()> soundAllow);

 private:
  void createPanel();
  void createHint();
  void createFeedback();

  ActivityValues values_;
};

}  // namespace game
