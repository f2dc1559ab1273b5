// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/touch_feedback.h"

#include <algorithm>

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/audio/audio_engine.h"
#include "engine/input/event_dispatcher.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/game_audio.h"
#include "game/app/hand_indication.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

// Every ancestor shown: a hidden list or station keeps its pieces from being touched.
bool shown(const eng::Node* node) {
  for (; node; node = node->parent())
    if (!node->isVisible()) return false;
  return true;
}

// The world point in `node`'s parent's space lies in the node's box.
bool under(const eng::Node* node, eng::Vec2 world) {
  // A null node or one at opacity 0 counts as not there, so a tool the scene has faded out
  // completely catches no touch.
  if (!node || !shown(node) || node->opacity() == 0) return false;
  const eng::Node* parent = node->parent();
  const eng::Vec2 p = parent ? parent->convertToNodeSpace(world) : world;
  return node->boundingBox().containsPoint(p);
}

eng::Vec2 boxCentre(const eng::Node* node) {
  const eng::Rect box = node->boundingBox();
  return {box.midX(), box.midY()};
}

}  // namespace

std::unique_ptr<TouchFeedback> TouchFeedback::create(Hand_Indication* hint, std::function<bool()> touchesOn) {
  return std::make_unique<TouchFeedback>(hint, std::move(touchesOn));
}

TouchFeedback::TouchFeedback(Hand_Indication* hint, std::function<bool()> touchesOn)
    : hint_(hint), touches_on_(std::move(touchesOn)) {
  setName("touch_feedback");
  setSelfUpdating(true);
  const double scale = ScreenScale::current().avg;
  // The systems are children of this node and share random_. They stay stopped and parked at
  // kOutOfSight until sparkle() moves one and restarts it; sparkles_ only holds plain pointers
  // into the pool.
  for (int i = 0; i < kSparkleCount; ++i) {
    auto system = eng::ParticleSystem::create(kSparkleFile);
    system->useRandom(&random_);
    system->stop();
    system->setScale(scale);
    system->setPosition(kOutOfSight);
    sparkles_.push_back(addChild(std::move(system), 0));
  }
}

void TouchFeedback::listenOn(eng::Node* ear) {
  // The scene's listener asks this node while the scene hears touches; this one answers the
  // touches the scene does not hear at all.
  auto listener = std::make_unique<eng::TouchListener>();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](const eng::Touch& t) {
    // A scene handler may switch its touches off while it handles this very touch; without the
    // frame check the same touch would then be answered twice. With no touchesOn test, only the
    // frame check holds this listener back.
    if ((touches_on_ && touches_on_()) || answered_frame_ == eng::Director::get().frame()) return false;
    const eng::Node* layer = parent();
    answer(land(layer ? layer->convertToNodeSpace(t.getLocation()) : t.getLocation()));
    return false;
  };
  eng::Director::get().events().addTouchListener(ear, std::move(listener));
}

void TouchFeedback::watchOn(eng::Node* top) {
  auto listener = std::make_unique<eng::TouchListener>();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](const eng::Touch& t) {
    const eng::Node* layer = parent();
    const eng::AudioEngine* audio = eng::Director::get().audio();
    // The next effect id is noted before the scene's handlers run, so answerUnanswered() can tell
    // by a changed id that a sound was started since.
    begun_ = Begun{layer ? layer->convertToNodeSpace(t.getLocation()) : t.getLocation(), eng::Director::get().frame(),
                   audio ? audio->nextEffectId() : 0u};
    return false;
  };
  eng::Director::get().events().addTouchListener(top, std::move(listener));
}

void TouchFeedback::addTool(eng::Node* tool, Usable usable) {
  if (!tool) return;
  for (Tool& known : tools_)
    if (known.node == tool) {
      // Only the test is replaced: the time since the last answer and a running wobble carry on.
      known.usable = std::move(usable);
      return;
    }
  tools_.push_back({tool, std::move(usable)});
}

void TouchFeedback::addCharacter(eng::SkeletonNode* character, const CharacterKind& kind) {
  // Only the address of the kind is kept, so it must outlive this node, as the constants in the
  // header do.
  if (character) characters_.push_back({character, &kind});
}

void TouchFeedback::addCover(eng::Node* node) {
  if (node) covers_.push_back(node);
}

void TouchFeedback::addQuiet(eng::Node* node, std::function<bool()> taking) {
  if (node) quiet_.push_back({node, std::move(taking)});
}

// ------------------------------------------------------------------------ what was touched

bool TouchFeedback::isUsable(const Tool& tool) const {
  if (touches_on_ && !touches_on_()) return false;
  // A test given to addTool replaces the opacity check entirely; the two are not combined.
  return tool.usable ? tool.usable() : tool.node->opacity() == kUsable;
}

TouchFeedback::Landing TouchFeedback::land(eng::Vec2 at) const {
  const eng::Node* layer = parent();
  const eng::Vec2 world = layer ? layer->convertToWorldSpace(at) : at;
  Landing landing;
  landing.at = at;
  landing.what = Landing::What::Background;
  // The scene takes a usable tool under the finger whatever lies over it (its handlers test
  // boxes and opacities, not drawing order).
  for (size_t i = 0; i < tools_.size(); ++i)
    if (under(tools_[i].node, world) && isUsable(tools_[i])) {
      // Where usable tools overlap, the one added first wins, since the search stops here.
      landing.what = Landing::What::Tool;
      landing.index = static_cast<int>(i);
      landing.usable = true;
      return landing;
    }
  // Else the one drawn on top of what lies under the finger answers: a dimmed tool behind the
  // milk station, or a character behind it, is out of sight and out of reach.
  const std::unordered_map<const eng::Node*, int> rank = drawRanks();
  const auto rankOf = [&rank](const eng::Node* n) {
    const auto it = rank.find(n);
    // A node outside the activity layer's tree ranks -1, which never beats the starting top of -1,
    // so it cannot be chosen.
    return it == rank.end() ? -1 : it->second;
  };
  int top = -1;
  const auto consider = [&](const eng::Node* node, Landing::What what, int index) {
    const int r = rankOf(node);
    // Only a strictly higher rank wins. With a tool at rank 5 and a cover at rank 9, the cover
    // takes the landing and it becomes Background. A node registered in two roles keeps the one
    // considered first: tool, quiet area, cover, then character.
    if (r <= top) return;
    top = r;
    landing.what = what;
    landing.index = index;
    landing.area = what == Landing::What::Nothing ? node : nullptr;
  };
  for (size_t i = 0; i < tools_.size(); ++i)
    if (under(tools_[i].node, world)) consider(tools_[i].node, Landing::What::Tool, static_cast<int>(i));
  for (const Quiet& q : quiet_)
    if ((!q.taking || q.taking()) && under(q.node, world)) consider(q.node, Landing::What::Nothing, -1);
  for (const eng::Node* cover : covers_)
    if (under(cover, world)) consider(cover, Landing::What::Background, -1);
  for (size_t i = 0; i < characters_.size(); ++i) {
    const Character& c = characters_[i];
    // The kind's box is in skeleton units, so the point goes into the character's own space, not
    // into its parent's as under() does.
    if (shown(c.node) && c.node->opacity() != 0 && c.kind->box.containsPoint(c.node->convertToNodeSpace(world)))
      consider(c.node, Landing::What::Character, static_cast<int>(i));
  }
  return landing;
}

std::unordered_map<const eng::Node*, int> TouchFeedback::drawRanks() const {
  // The drawing order: children below z 0 before their parent, the rest after it.
  std::unordered_map<const eng::Node*, int> rank;
  std::function<void(eng::Node&)> walk = [&](eng::Node& n) {
    const std::vector<eng::Node*> kids = n.children();
    size_t i = 0;
    // This stops at the first child with z 0 or more, so it relies on children() coming sorted by
    // z.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) walk(*kids[i]);
    // The rank is the number of nodes visited before this one: a parent with children at z -1 and
    // z 2 gives 0 to the first child, 1 to itself and 2 to the other.
    rank.emplace(&n, static_cast<int>(rank.size()));
    for (; i < kids.size(); ++i) walk(*kids[i]);
  };
  if (eng::Node* layer = parent()) walk(*layer);
  return rank;
}

void TouchFeedback::answer(const Landing& landing) {
  // Set even when muted or when a usable tool is left to the scene, so that the listener of
  // listenOn() stays quiet for the rest of this frame.
  answered_frame_ = eng::Director::get().frame();
  if (muted_) return;
  switch (landing.what) {
    case Landing::What::Tool: {
      Tool& tool = tools_[landing.index];
      // Nothing is traced here, so if the scene makes no sound either, answerUnanswered() still
      // gives a small sparkle.
      if (landing.usable) return;
      // A touch 0.2 s after the last full answer falls under the 0.4 s limit. The clock is not set
      // back here, so quick tapping cannot put off the next full answer.
      if (tool.sinceAnswer < kWobbleTime) return answerSmall("tool", tool.node, landing.at);
      tool.sinceAnswer = 0;
      // A tool that runs an action of the scene's (a pulse, a slide) is left to it.
      if (tool.node->numberOfRunningActions() == 0) wobble(tool);
      playSound(kNotYetSound);
      remind();
      trace("tool", tool.node, landing.at);
      return;
    }
    case Landing::What::Character: {
      Character& c = characters_[landing.index];
      // react() must come last: it starts the animation, so it may run only once the other
      // conditions have passed.
      if (c.reacting >= 0 || c.sinceReaction < kReactionGap || !isResting(c) || !react(c))
        return answerSmall("character", c.node, landing.at);
      trace("character", c.node, landing.at);
      return;
    }
    case Landing::What::Background:
      if (since_sparkle_ < kSparkleGap) return answerSmall("background", nullptr, landing.at);
      since_sparkle_ = 0;
      sparkle(landing.at, 1);
      trace("background", nullptr, landing.at);
      return;
    case Landing::What::Nothing:
      return;
  }
}

void TouchFeedback::answerUnanswered() {
  const Begun begun = *begun_;
  // Cleared before any early return, so a touch is looked at once and not again next frame.
  begun_.reset();
  const eng::AudioEngine* audio = eng::Director::get().audio();
  const bool heard = audio && audio->nextEffectId() != begun.nextSound;
  if (muted_ || heard || traced_frame_ == begun.frame) return;
  // The landing is worked out again after the scene's handler has run, so it shows the state as it
  // is now. Here it only decides what the trace names, as each case gives the same small sparkle.
  const Landing landing = land(begun.at);
  switch (landing.what) {
    case Landing::What::Tool: return answerSmall("tool", tools_[landing.index].node, begun.at);
    case Landing::What::Character: return answerSmall("character", characters_[landing.index].node, begun.at);
    case Landing::What::Nothing: return answerSmall("area", landing.area, begun.at);
    case Landing::What::Background: return answerSmall("background", nullptr, begun.at);
  }
}

void TouchFeedback::answerSmall(const char* what, const eng::Node* node, eng::Vec2 at) {
  sparkle(at, kSmallSparkle);
  trace(what, node, at, true);
}

void TouchFeedback::trace(const char* what, const eng::Node* node, eng::Vec2 at, bool small) {
  // Both full and small answers pass through here, which is how answerUnanswered() knows that a
  // touch already had one.
  traced_frame_ = eng::Director::get().frame();
  eng::Json fields{{"what", what}};
  if (node) fields["name"] = node->name();
  fields["x"] = std::round(at.x * 1000) / 1000;
  fields["y"] = std::round(at.y * 1000) / 1000;
  if (small) fields["small"] = true;
  eng::Director::get().trace().emit("feedback", fields);
}

// --------------------------------------------------------------------------------- answers

void TouchFeedback::wobble(Tool& tool) {
  tool.wobble = 0;
  // Starting both values equal keeps the first step from seeing an outside turn. The rotation read
  // here is the resting one: sinceAnswer and wobble start together and grow by the same dt, so an
  // earlier wobble is over before answer() allows another.
  tool.restRotation = tool.lastRotation = tool.node->rotation();
}

void TouchFeedback::stepWobble(Tool& tool, double dt) {
  tool.sinceAnswer += dt;
  if (tool.wobble < 0) return;
  // Someone else turned the tool, or it became the step: let go of it at once.
  if (tool.node->rotation() != tool.lastRotation) {
    // The rotation stays as the other party set it; putting restRotation back would undo that
    // turn.
    tool.wobble = -1;
    return;
  }
  tool.wobble += dt;
  if (tool.wobble >= kWobbleTime || isUsable(tool)) {
    tool.node->setRotation(tool.restRotation);
    tool.wobble = -1;
    return;
  }
  const double f = tool.wobble / kWobbleTime;
  // The swing starts at 0 and shrinks evenly to 0. At 0.1 s, f is 0.25 and the sine of three
  // quarters of a turn is -1, so the tool stands 8 * 0.75 = 6 degrees to the negative side.
  const double swing = kWobbleDegrees * (1 - f) * std::sin(2 * std::numbers::pi * kWobbleSwings * f);
  tool.lastRotation = tool.restRotation + swing;
  tool.node->setRotation(tool.lastRotation);
}

void TouchFeedback::remind() {
  if (!hint_) return;
  const eng::Node* next = next_tool_ ? next_tool_() : nullptr;
  const eng::Node* layer = parent();
  // A tool still sliding in from off the screen is not pointed at: the hand only ever points
  // at something the child can see.
  const eng::Rect screen(0, 0, layer ? layer->contentSize().width : 0, layer ? layer->contentSize().height : 0);
  std::optional<eng::Vec2> target;
  for (const Tool& tool : tools_) {
    // The first usable tool on the screen becomes the target, and after that only the next step's
    // tool may replace it. If that tool is off the screen, the earlier target stays.
    if (!shown(tool.node) || !isUsable(tool) || (target && tool.node != next)) continue;
    eng::Vec2 at = boxCentre(tool.node);
    const eng::Node* parent = tool.node->parent();
    // The centre is in the tool's parent's space, so a tool nested deeper than the layer needs
    // converting before it is compared with the screen.
    if (layer && parent && parent != layer) at = layer->convertToNodeSpace(parent->convertToWorldSpace(at));
    if (screen.containsPoint(at)) target = at;
  }
  if (target) hint_->pointAgain(*target);
}

bool TouchFeedback::isResting(const Character& c) const {
  const std::string playing = c.node->currentAnimation(0);
  return std::any_of(c.kind->resting.begin(), c.kind->resting.end(), [&](const char* name) { return playing == name; });
}

bool TouchFeedback::react(Character& c) {
  const int n = static_cast<int>(c.kind->reactions.size());
  if (n == 0) return false;
  const int which = c.nextReaction;
  // When the animation cannot be started, nothing has changed yet: the turn, the clocks and the
  // sound are left alone.
  if (!c.node->setAnimation(kReactionTrack, c.kind->reactions[which], false)) return false;
  c.nextReaction = (which + 1) % n;
  c.playing = which;
  c.reacting = 0;
  c.sinceReaction = 0;
  // A kind may list fewer sounds than reactions; those beyond the list play silently.
  if (static_cast<size_t>(which) < c.kind->sounds.size()) playSound(c.kind->sounds[which]);
  return true;
}

void TouchFeedback::stepReaction(Character& c, double dt) {
  c.sinceReaction += dt;
  if (c.reacting < 0) return;
  c.reacting += dt;
  // An empty reaction track means the scene cleared it, and a track 0 outside the resting list
  // means a step has begun.
  const bool cut = c.node->currentAnimation(kReactionTrack).empty() || !isResting(c);
  if (cut || c.reacting >= kReactionTime) endReaction(c);
}

void TouchFeedback::endReaction(Character& c) {
  // Looked up before playing is set to -1 below, as it is the index of the reaction.
  const eng::Animation* reaction = c.node->data().findAnimation(c.kind->reactions[c.playing]);
  c.node->clearTrack(kReactionTrack);
  c.reacting = -1;
  c.playing = -1;
  if (!reaction) return;
  // What the reaction keyed goes back to the setup pose; track 0 poses the rest as before. A
  // slot keeps its colour: the scenes show and hide dress-up slots through it.
  eng::Skeleton& skeleton = c.node->skeleton();
  for (size_t b = 0; b < reaction->boneKeyed.size() && b < skeleton.bones().size(); ++b)
    eng::resetBoneToSetup(skeleton.bones()[b], reaction->boneKeyed[b]);
  for (size_t s = 0; s < reaction->slotKeyed.size() && s < skeleton.slots().size(); ++s) {
    // Slots whose attachment the reaction did not key are skipped, so attachments the scene chose
    // for them stay.
    if (!(reaction->slotKeyed[s] & eng::kKeysAttachment)) continue;
    eng::Slot& slot = skeleton.slots()[s];
    const eng::SkeletonColor colour = slot.color;
    skeleton.setSlotToSetup(slot);
    slot.color = colour;
  }
  c.node->updatePose();
}

void TouchFeedback::sparkle(eng::Vec2 at, double size) {
  eng::ParticleSystem* system = sparkles_[next_sparkle_];
  // The systems are used in turn, so a fifth sparkle takes the first system again even if its
  // burst is still showing.
  next_sparkle_ = (next_sparkle_ + 1) % kSparkleCount;
  system->setScale(size * ScreenScale::current().avg);
  system->setPosition(at);
  system->reset();
}

void TouchFeedback::update(double dt) {
  if (begun_) answerUnanswered();
  since_sparkle_ += dt;
  for (Tool& tool : tools_) stepWobble(tool, dt);
  for (Character& c : characters_) stepReaction(c, dt);
}

}  // namespace game
