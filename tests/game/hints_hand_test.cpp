// SPDX-License-Identifier: GPL-3.0-or-later
// The hand hints: the three moves at chosen moments, hiding, overlapping hints, the star
// bursts and the picture pulse.
#include <functional>

#include "engine/particles/particle_system.h"
#include "framework_fixture.h"
#include "game/app/screen_scale.h"

namespace game::test {
namespace {

struct HintFixture : GameFixture {
  Hand_Indication* hint = nullptr;
  eng::Scene* scene = nullptr;

  HintFixture() {
    auto s = eng::Scene::create();
    scene = s.get();
    hint = scene->addChild(Hand_Indication::create(), 100);
    director.runWithScene(std::move(s));
  }
  eng::Sprite* hand() const { return hint->hand; }
  bool outOfSight() const { return hand()->position() == kOutOfSight; }
  std::vector<eng::ParticleSystem*> systems() const {
    std::vector<eng::ParticleSystem*> out;
    for (eng::Node* n : hint->children())
      if (auto* p = dynamic_cast<eng::ParticleSystem*>(n)) out.push_back(p);
    return out;
  }
};

TEST_F(HintFixture, StartsHiddenOutOfSight) {
  EXPECT_EQ(hint->name(), "Hand_Indication");
  EXPECT_EQ(hand()->name(), "hand");
  EXPECT_EQ(hand()->imageFile(), "Hand_Indication.png");
  EXPECT_EQ(hand()->opacity(), 0);
  EXPECT_EQ(hand()->scaleX(), 0);
  EXPECT_EQ(hand()->anchorPoint(), eng::Vec2(0.3, 1.0));
  EXPECT_TRUE(outOfSight());
  EXPECT_EQ(hint->burst, nullptr);
}

// Where the hand is and how opaque, at moments of each move (seconds after the call).
struct Moment {
  double t;
  eng::Vec2 pos;
  int opacity;  // −1: not checked
};
struct MoveCase {
  const char* name;
  std::function<void(Hand_Indication&)> start;
  std::vector<Moment> moments;
};

constexpr eng::Vec2 kFrom{100, 200};
constexpr eng::Vec2 kTo{400, 600};
const eng::Vec2 kMid = (kFrom + kTo) / 2;

TEST_F(HintFixture, MovesFollowTheirCycles) {
  const std::vector<MoveCase> cases = {
      {"OneWayMove, 2 s delay, twice",
       [](Hand_Indication& h) { h.OneWayMove(kFrom, kTo, 90, 2.0f, 0.65f, 2); },
       {{0.0, kFrom, 0},
        {1.9, kFrom, 0},
        {2.0, kFrom, 255},
        {2.5, kMid, 255},
        {3.0, kTo, 255},
        {3.25, kTo, 128},
        {3.5, kFrom, 255},  // the next cycle starts at once: opaque at `from` again
        {4.5, kTo, 255},
        {5.0, kOutOfSight, 0}}},
      {"TowWayMove, 1 s delay, once",
       [](Hand_Indication& h) { h.TowWayMove(kFrom, kTo, -30, 1.0f, 1.0f, 1); },
       {{0.5, kFrom, 0}, {1.0, kFrom, 255}, {2.0, kTo, 255}, {2.5, kMid, 255}, {3.0, kOutOfSight, 0}}},
      {"Blink, 0.5 s delay, twice",
       [](Hand_Indication& h) { h.Blink(kTo, 45, 0.5f, 0.8f, 2); },
       {{0.5, kTo, 0}, {0.75, kTo, 128}, {1.0, kTo, 255}, {1.5, kTo, 0}, {2.0, kTo, 255}, {2.5, kOutOfSight, 0}}},
      {"OneWayMove on one spot, no delay",
       [](Hand_Indication& h) { h.OneWayMove(kTo, kTo, 90, 0.0f, 0.65f, -1); },
       {{1 / 60.0, kTo, 255}, {1.0, kTo, 255}, {1.25, kTo, 128}, {1.5, kTo, 255}}},  // shown from the first frame
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    hint->HideHand();
    c.start(*hint);
    int done = 0;
    for (const Moment& m : c.moments) {
      const int target = static_cast<int>(std::lround(m.t * 60));
      frames(target - done);
      done = target;
      SCOPED_TRACE(m.t);
      EXPECT_NEAR(hand()->position().x, m.pos.x, 1e-6);
      EXPECT_NEAR(hand()->position().y, m.pos.y, 1e-6);
      if (m.opacity >= 0) {
        EXPECT_NEAR(hand()->opacity(), m.opacity, 1);
      }
    }
  }
}

TEST_F(HintFixture, PoseIsSetAtTheCall) {
  hint->Blink(kTo, 45, 3.0f, 0.8f, -1);
  const double avg = ScreenScale::current().avg;
  EXPECT_EQ(hand()->position(), kTo);
  EXPECT_DOUBLE_EQ(hand()->rotation(), 45);
  EXPECT_NEAR(hand()->scaleX(), 0.8 * avg, 1e-6);
  EXPECT_NEAR(hand()->scaleY(), 0.8 * avg, 1e-6);
}

TEST_F(HintFixture, EndlessHintRunsUntilHidden) {
  hint->OneWayMove(kFrom, kTo, 90, 0.0f, 0.65f, -1);
  wait(1500.0);  // a thousand cycles
  EXPECT_EQ(hand()->numberOfRunningActions(), 1);
  EXPECT_NEAR(hand()->position().x, kFrom.x, 1e-3);  // a cycle starts again from `from`
  EXPECT_NEAR(hand()->position().y, kFrom.y, 1e-3);
  EXPECT_EQ(hand()->opacity(), 255);
  hint->HideHand();
  EXPECT_EQ(hand()->numberOfRunningActions(), 0);
  EXPECT_TRUE(outOfSight());
  EXPECT_EQ(hand()->opacity(), 0);
}

TEST_F(HintFixture, HideHandRightAfterADelayedBlinkKeepsTheHandInvisible) {
  hint->Blink(kTo, 90, 1.0f, 0.65f, -1);
  hint->HideHand();
  for (int i = 0; i < 180; ++i) {
    frames(1);
    ASSERT_EQ(hand()->opacity(), 0) << "frame " << i;
    ASSERT_TRUE(outOfSight()) << "frame " << i;
  }
}

TEST_F(HintFixture, AHintStartedWithoutHidingRunsWithTheOldOne) {
  hint->Blink(kTo, 90, 0.0f, 0.65f, -1);
  hint->OneWayMove(kFrom, kTo, 90, 0.0f, 0.65f, -1);
  frames(1);
  EXPECT_EQ(hand()->numberOfRunningActions(), 2);
  hint->HideHand();
  EXPECT_EQ(hand()->numberOfRunningActions(), 0);
}

TEST_F(HintFixture, SkippedParticleCreatesAndPlaysNothing) {
  hint->Particle(kTo, 0.0f, true);
  wait(1.0);
  EXPECT_TRUE(systems().empty());
  EXPECT_EQ(hint->burst, nullptr);
  EXPECT_EQ(effectsOf(Hand_Indication::kBurstSound), 0u);
}

TEST_F(HintFixture, ParticleBurstsAfterItsDelayWithItsSound) {
  hint->Particle(kTo, 1.0f, false);
  ASSERT_NE(hint->burst, nullptr);
  EXPECT_EQ(hint->burst->position(), kTo);
  EXPECT_EQ(hint->burst->file(), Hand_Indication::kBurstFile);
  EXPECT_EQ(hint->burst->name(), "burst");
  wait(0.95);
  EXPECT_FALSE(hint->burst->isEmitting());
  EXPECT_EQ(hint->burst->particleCount(), 0);
  EXPECT_EQ(effectsOf(Hand_Indication::kBurstSound), 0u);
  wait(0.1);
  EXPECT_TRUE(hint->burst->isEmitting());
  EXPECT_GT(hint->burst->particleCount(), 0);
  auto played = events("effect", "file", Hand_Indication::kBurstSound);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0]["loop"], false);
  EXPECT_EQ(played[0]["gain"], 1.0);
}

// Each burst restarts the system held at the moment it fires: with overlapping delays the
// earlier system never bursts and the later one bursts twice.
TEST_F(HintFixture, OverlappingParticlesBurstTheLaterSystemTwice) {
  hint->Particle(kFrom, 1.0f, false);
  eng::ParticleSystem* first = hint->burst;
  wait(0.5);
  hint->Particle(kTo, 1.0f, false);
  eng::ParticleSystem* second = hint->burst;
  ASSERT_NE(first, second);
  EXPECT_EQ(first->name(), "");  // only the held system carries the member's name
  // The first delay ends: the system held now (the later one) bursts.
  wait(0.5);
  frames(1);
  EXPECT_TRUE(second->isEmitting());
  EXPECT_FALSE(first->isEmitting());
  EXPECT_EQ(first->particleCount(), 0);
  EXPECT_EQ(effectsOf(Hand_Indication::kBurstSound), 1u);
  // Quiet it by hand; the second delay's end bursts the same system again.
  wait(0.2);
  second->stop();
  EXPECT_FALSE(second->isEmitting());
  wait(0.3);
  EXPECT_TRUE(second->isEmitting());
  EXPECT_FALSE(first->isEmitting());
  EXPECT_EQ(first->particleCount(), 0);
  EXPECT_EQ(effectsOf(Hand_Indication::kBurstSound), 2u);
  EXPECT_EQ(systems().size(), 2u);  // the earlier system stays in the layer
}

TEST_F(HintFixture, ZoomImagePulsesTheSpriteItselfUntilStopped) {
  eng::Sprite* image = scene->addChild(eng::Sprite::create("panel_toy.png"), 1);
  const ScreenScale s = ScreenScale::current();
  hint->zoom_image(image, 0.5f, -1);
  wait(0.5);
  EXPECT_NEAR(image->scaleX(), 1.1 * 0.5 * s.sx, 1e-9);
  wait(0.5);
  EXPECT_NEAR(image->scaleY(), 0.5 * s.sy, 1e-9);
  wait(100.25);
  hint->HideHand();  // the pulse belongs to the sprite, not to the hint layer
  EXPECT_EQ(image->numberOfRunningActions(), 1);
  const double scaleAtStop = image->scaleX();
  hint->stop_image_zoom(image);
  wait(1.0);
  EXPECT_EQ(image->numberOfRunningActions(), 0);
  EXPECT_EQ(image->scaleX(), scaleAtStop);

  hint->zoom_image(image, 1.0f, 2);
  wait(2.0);
  EXPECT_EQ(image->numberOfRunningActions(), 0);
  EXPECT_NEAR(image->scaleX(), s.sx, 1e-9);
}

TEST_F(HintFixture, TouchesAreRecordedButNeverKept) {
  // A listener below the hint layer still hears the whole touch.
  eng::Node* below = scene->addChild(eng::Node::create(), 0);
  int heard = 0;
  auto l = std::make_unique<eng::TouchListener>();
  l->onTouchBegan = [&](const eng::Touch&) {
    ++heard;
    return true;
  };
  l->onTouchEnded = [&](const eng::Touch&) { ++heard; };
  director.events().addTouchListener(below, std::move(l));
  tap({250, 320});
  EXPECT_EQ(hint->touch_point, eng::Vec2(250, 320));
  EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace game::test
