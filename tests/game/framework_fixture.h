// SPDX-License-Identifier: GPL-3.0-or-later
// The game in-process, on the headless services: a director with an offscreen renderer, the
// silent audio backend, the headless host (writable folder in a fresh temporary directory) and
// the trace collected as JSON. Also a small activity scene made on the shared activity
// behaviour, to exercise the framework without any of the real activities.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/null/null_audio.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/director_errors.h"
#include "engine/scene/sprite.h"
#include "game/activities/common/tool_bar_activity.h"
#include "game/app/bridge_class.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/hand_indication.h"
#include "game/menus/setting_panel.h"
#include "host/services/host_services_headless.h"
#include "shared_state.h"

namespace game::test {

inline std::filesystem::path freshDataDir() {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("quill_framework_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The game saves only into a folder that is its user's alone, whatever the umask.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  return dir;
}

struct GameFixture : ::testing::Test {
  std::unique_ptr<eng::sdl::SdlRenderer> renderer = eng::sdl::createOffscreenRenderer(eng::currentDirectorErrors());
  eng::Director director{*renderer};
  eng::NullAudio audio{director.trace(), QUILL_ASSETS};
  std::filesystem::path dataDir = freshDataDir();
  host::HeadlessHostServices host{director, dataDir.string(), 0};
  std::vector<eng::Json> trace;

  GameFixture() {
    director.makeCurrent();
    director.trace().setSink([this](const std::string& line) { trace.push_back(eng::Json::parse(line)); });
    director.textures().setAssetDir(QUILL_ASSETS);
    director.setAudio(&audio);
    director.random().seed(7);
    resetSharedState();
    BridgeClass::setHost(&host);
  }
  ~GameFixture() override {
    BridgeClass::setHost(nullptr);
    director.trace().setSink(nullptr);
    std::filesystem::remove_all(dataDir);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  // Advances `seconds`, rounded to whole frames.
  void wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
  void tap(eng::Vec2 p) {
    director.queueTouch(eng::TouchPhase::Began, p);
    frames(1);
    director.queueTouch(eng::TouchPhase::Ended, p);
    frames(1);
  }
  void backKey() {
    director.queueKey(eng::kKeyBack, true);
    director.queueKey(eng::kKeyBack, false);
    frames(1);
  }
  // Trace lines of one kind, optionally only those whose `field` equals `value`.
  std::vector<eng::Json> events(const std::string& ev, const std::string& field = "",
                                const eng::Json& value = {}) const {
    std::vector<eng::Json> out;
    for (const auto& l : trace)
      if (l["ev"] == ev && (field.empty() || l[field] == value)) out.push_back(l);
    return out;
  }
  size_t effectsOf(const std::string& file) const { return events("effect", "file", file).size(); }
};

// A small activity on the shared behaviour: a full-screen backdrop, three tools on a bar, touch
// handlers that pick up the active tool, drag it and rub while it moves.
class test_activity : public ToolBarActivity {
 public:
  static constexpr eng::Color3B kBackdrop{40, 150, 90};
  static constexpr eng::Vec2 kHomes[3] = {{100, 100}, {300, 100}, {500, 100}};
  static constexpr const char* kTools[3] = {"panel_shampoo.png", "panel_soap.png", "panel_towel.png"};

  explicit test_activity(const ActivityValues& values) : ToolBarActivity(values) {}

  static std::unique_ptr<eng::Scene> createScene(const ActivityValues& values, test_activity** out = nullptr) {
    auto layer = std::make_unique<test_activity>(values);
    if (!layer->init()) return nullptr;
    if (out) *out = layer.get();
    return sceneOf(std::move(layer));
  }

  bool init() {
    if (!initActivity()) return false;
    auto bg = eng::ColorLayer::create(kBackdrop, 255);
    bg->setName("backdrop");
    backdrop = addChild(std::move(bg), 1);
    for (int i = 0; i < 3; ++i) addTool(kTools[i], kHomes[i], 8)->setOpacity(kToolDimmed);
    listenToTouches();
    idleInterval = scheduleIdle([this] { ++idleRuns; });
    finishActivity();
    return true;
  }

  bool onTouchesBegan(const eng::Touch& t) override {
    touch_point = layerPoint(t);
    ++began;
    for (size_t i = 0; i < tools.size(); ++i)
      if (tools[i]->opacity() == kToolActive && tools[i]->boundingBox().containsPoint(touch_point)) {
        held = static_cast<int>(i);
        return true;
      }
    return true;
  }
  void onTouchesMoved(const eng::Touch& t) override {
    touch_point = layerPoint(t);
    if (held < 0) return;
    tools[held]->setPosition(touch_point);
    startRubSound(sound_busy, rub_sound_id, kTowelRubSound, [this] { Sound_Allow(); });
  }
  void onTouchesEnded(const eng::Touch& t) override {
    touch_point = layerPoint(t);
    held = -1;
  }
  void Touch_Enable() { setTouchesEnabled(true); }
  void Touch_Disable() { setTouchesEnabled(false); }
  void Sound_Allow() { sound_busy = false; }
  using ActivityScene::startRubSound;
  using ActivityScene::touchesEnabled;

  eng::ColorLayer* backdrop = nullptr;
  bool sound_busy = false;
  eng::AudioEngine::EffectId rub_sound_id = 0;
  int held = -1;
  int began = 0;
  int idleRuns = 0;
  int idleInterval = 0;
};

}  // namespace game::test
