// SPDX-License-Identifier: GPL-3.0-or-later
// TouchFeedback: the answer an activity scene gives to a touch that is not a step, so that no
// touch of a small child goes unanswered. ActivityScene creates one for every scene (named
// `touch_feedback`, a child of the activity layer at its origin) and asks it about every touch
// that begins; the scene only says what its tools, characters and own touch areas are.
//
// Contract:
// - What the finger lands on is worked out before the scene's began handler runs (so a tool
//   the handler uses up is still the usable tool it was) and answered after it. A usable tool
//   under the finger is the scene's, whatever lies over it (the scenes' handlers test boxes,
//   not drawing order); else, of the tools, the scene's own areas, the covers and the
//   characters under the finger, the one drawn on top answers; with none, the background:
//   1. a tool (addTool; ToolBarActivity adds every tool of its bar) that cannot be used now
//      (not usable by its test, or the scene's touches are off) wobbles for kWobbleTime about
//      its own rotation, plays kNotYetSound, and the hint hand points once at the next tool
//      (pointAgain: never over a hint that runs or waits). A tool answers at most once each
//      kWobbleTime; one running an action of the scene's (a pulse, a slide) does not wobble,
//      it only answers; a wobble ends early, untouched, once the tool becomes usable or
//      something else turns it.
//   2. a node of the scene's own touch areas (addQuiet), while its test holds: the scene's.
//   3. a character (addCharacter), inside its kind's box: a reaction of its own on track
//      kReactionTrack with its sound, at most once each kReactionGap s, and only while track 0
//      plays one of the kind's resting animations. When a step animation starts on track 0,
//      or the scene clears the tracks, the reaction is cut that frame and the bone properties
//      and attachments it keyed go back to the setup pose, so track 0 alone poses the
//      character (a property both key is track 0's again once track 0 keys it).
//   4. the background, or a cover (addCover: a picture that hides what lies under it): a
//      sparkle (a particle burst, no sound) under the finger, at most once each kSparkleGap s,
//      from a pool of kSparkleCount systems that draw from a generator of their own.
//   An answer its rate holds back (a tool still wobbling, a character reacting, resting too
//   short a while or busy with a step animation, a sparkle too soon) is a small sparkle under
//   the finger instead, with no sound. So is, at the end of its frame, every touch that began
//   with no answer and no sound at all (one the scene took silently, or a button that swallowed
//   it and acts only if the finger lifts on it): no touch goes unanswered.
// - Each answer writes one trace line `feedback` with `what` (tool, character, background, or
//   area for one of the scene's areas), `name` (the node's name; not for the background), `x`, `y` (the touch in layer points)
//   and, for a small sparkle in place of the full answer, `small` true.
// - The menus use it too, with no hint and no switch of their own (they switch the whole
//   dispatch): their buttons are its tools, usable while the screen takes a touch on them.
// - It never changes a step's state: no tool's opacity, position, scale, z-order or actions
//   (a wobbling tool's rotation is back where it was when the wobble ends), no track 0 entry,
//   no slot alpha, no timer of the scene, no draw of the director's generator. The wobble and
//   the reaction's clock run on this node's own frame update.
// - While the scene's touches are on, the scene's listener asks it (ActivityScene); while they
//   are off, its own listener answers instead, with every tool unusable. That listener sits on
//   `ear`, a node below everything of the scene, so menus and buttons (which swallow) come
//   first; it never claims a touch, and answers no touch the scene's listener has answered.
//   A third listener, on `top` (watchOn: a node over everything of the scene), only notes each
//   touch that begins, for the answer at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/rect.h"
#include "engine/base/vec2.h"
#include "engine/scene/node.h"

namespace eng {
class ParticleSystem;
class SkeletonNode;
}  // namespace eng

namespace game {

class Hand_Indication;

// A kind of character: when it may react, how, and where it can be touched.
struct CharacterKind {
  std::span<const char* const> resting;    // track-0 animations during which it may react
  std::span<const char* const> reactions;  // played in turn, each at most kReactionTime long
  std::span<const char* const> sounds;     // reaction i plays sounds[i]
  eng::Rect box;                           // the touchable body, in skeleton units from the root
};

inline constexpr const char* kMomResting[] = {"Idel", "Idel_EB", "Down", "Right", "Left", "Happy", "Happy_EB"};
inline constexpr const char* kMomReactions[] = {"Touch_Blink", "Touch_Giggle", "Touch_Wave"};
inline constexpr const char* kMomSounds[] = {"mom_blink.mp3", "mom_giggle.mp3", "mom_wave.mp3"};
inline constexpr CharacterKind kMomKind{kMomResting, kMomReactions, kMomSounds, {-190, 280, 400, 690}};

inline constexpr const char* kBabyResting[] = {"Idle", "Idle_EB", "Idle_Left", "Idle_Right", "Down", "Tap_1", "Tap_2"};
inline constexpr const char* kBabyReactions[] = {"Touch_Blink", "Touch_Giggle", "Touch_Wave"};
inline constexpr const char* kBabySounds[] = {"baby_blink.mp3", "baby_giggle.mp3", "baby_wave.mp3"};
inline constexpr CharacterKind kBabyKind{kBabyResting, kBabyReactions, kBabySounds, {-200, 150, 400, 490}};

// The title screen's doctor and nurse, who react with the mother's voice.
inline constexpr const char* kDoctorResting[] = {"Idel"};
inline constexpr CharacterKind kDoctorKind{kDoctorResting, kMomReactions, kMomSounds, {30, 380, 320, 800}};
inline constexpr const char* kNurseResting[] = {"Animation_2"};
inline constexpr CharacterKind kNurseKind{kNurseResting, kMomReactions, kMomSounds, {-80, 100, 260, 580}};

class TouchFeedback : public eng::Node {
 public:
  static constexpr uint8_t kUsable = 255;  // the opacity of a tool that can be picked up
  static constexpr const char* kNotYetSound = "not_yet.mp3";
  static constexpr const char* kSparkleFile = "touch_sparkle.plist";
  static constexpr double kWobbleTime = 0.4;     // seconds
  static constexpr double kWobbleDegrees = 8;    // the first swing; it dies away
  static constexpr double kWobbleSwings = 3;     // full swings in kWobbleTime
  static constexpr double kReactionTime = 1.0;   // the longest reaction
  static constexpr double kReactionGap = 1.0;    // between two reactions of one character
  static constexpr double kSparkleGap = 0.25;    // between two sparkles
  static constexpr double kSmallSparkle = 0.45;  // the small sparkle's size, of the full one
  static constexpr int kSparkleCount = 4;
  static constexpr int kReactionTrack = 1;
  static constexpr uint64_t kSparkleSeed = 0x5ba2c1e;

  // What a touch landed on, before the scene's handler ran.
  struct Landing {
    enum class What { Nothing, Tool, Character, Background } what = What::Nothing;
    int index = -1;  // into the tools or the characters
    bool usable = false;
    const eng::Node* area = nullptr;  // the scene's own area, for Nothing
    eng::Vec2 at;                     // layer points
  };
  using Usable = std::function<bool()>;

  // `hint` may be null (no reminder then); `touchesOn` tells whether the scene's own
  // listener is hearing touches now (null: always).
  static std::unique_ptr<TouchFeedback> create(Hand_Indication* hint, std::function<bool()> touchesOn);
  TouchFeedback(Hand_Indication* hint, std::function<bool()> touchesOn);
  // Registers the listener for the touches the scene does not hear on `ear`.
  void listenOn(eng::Node* ear);
  // Registers the listener that notes every touch that begins on `top`.
  void watchOn(eng::Node* top);

  // A tool; `usable` tests whether the scene takes a touch on it now (default: opacity 255).
  // A tool added again keeps its place and takes the new test.
  void addTool(eng::Node* tool, Usable usable = {});
  void addCharacter(eng::SkeletonNode* character, const CharacterKind& kind);
  // One of the scene's own touch areas; with `taking`, only while that holds.
  void addQuiet(eng::Node* node, std::function<bool()> taking = {});
  // A picture that hides what lies under it (the milk station's backdrop): a touch on it is
  // one on the background.
  void addCover(eng::Node* node);
  // Which tool is the next step (ToolBarActivity: the one check_opecatity made so); the
  // reminder points at it while it is usable, else at the first usable tool.
  void setNextTool(std::function<eng::Node*()> next) { next_tool_ = std::move(next); }

  // A muted feedback answers nothing (a run compared with the same run without its answers).
  void setMuted(bool muted) { muted_ = muted; }

  // `at` in the activity layer's points.
  Landing land(eng::Vec2 at) const;
  void answer(const Landing& landing);

  void update(double dt) override;

 private:
  struct Tool {
    eng::Node* node;
    Usable usable;
    double sinceAnswer = 1e9;
    double wobble = -1;  // seconds into the wobble; < 0: still
    double restRotation = 0, lastRotation = 0;
  };
  struct Character {
    eng::SkeletonNode* node;
    const CharacterKind* kind;
    int nextReaction = 0;
    double sinceReaction = 1e9;
    double reacting = -1;  // seconds into the reaction; < 0: none
    int playing = -1;
  };

  bool isUsable(const Tool& tool) const;
  // Every node of the activity layer by its place in the drawing order (higher: drawn later).
  std::unordered_map<const eng::Node*, int> drawRanks() const;
  bool isResting(const Character& c) const;
  void wobble(Tool& tool);
  void stepWobble(Tool& tool, double dt);
  bool react(Character& c);  // false: it has no reaction to play
  void stepReaction(Character& c, double dt);
  void endReaction(Character& c);
  void sparkle(eng::Vec2 at, double size);
  // The answer held back by its rate: a small sparkle, traced as `what` on `node`.
  void answerSmall(const char* what, const eng::Node* node, eng::Vec2 at);
  // The end of the frame a touch began in: a small sparkle unless it was answered or heard.
  void answerUnanswered();
  void remind();
  void trace(const char* what, const eng::Node* node, eng::Vec2 at, bool small = false);

  Hand_Indication* hint_;
  std::function<bool()> touches_on_;
  std::vector<Tool> tools_;
  std::vector<Character> characters_;
  struct Quiet {
    eng::Node* node;
    std::function<bool()> taking;
  };
  std::vector<Quiet> quiet_;
  std::vector<eng::Node*> covers_;
  std::function<eng::Node*()> next_tool_;
  uint64_t answered_frame_ = ~uint64_t{0};  // the frame answer() last ran
  uint64_t traced_frame_ = ~uint64_t{0};    // the frame an answer was last given
  // The touch that began this frame, not answered yet, and the audio's next effect id then.
  struct Begun {
    eng::Vec2 at;
    uint64_t frame;
    unsigned nextSound;
  };
  std::optional<Begun> begun_;
  bool muted_ = false;
  std::vector<eng::ParticleSystem*> sparkles_;
  int next_sparkle_ = 0;
  double since_sparkle_ = 1e9;
  eng::Random random_{kSparkleSeed};
};

}  // namespace game
