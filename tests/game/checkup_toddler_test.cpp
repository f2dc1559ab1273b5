// SPDX-License-Identifier: GPL-3.0-or-later
// The checkup played as a small child plays it: praise that must be heard, tools that invite a
// touch before they answer one, a pill swiped before the bar has filled, a second touch while a
// tool is still held, and the screen each of these leaves.
#include "checkup_fixture.h"

namespace game::test {
namespace {

using CheckupToddler = CheckupFixture;

// The voice is drawn at random and is silent three times in ten, so the checkup is played with
// several draws until every step that praises has been heard at least once; no praise may be
// cut off within its first second (the heart step's was stopped in the frame it started).
TEST_F(CheckupToddler, EveryPraiseIsHeardForAtLeastASecond) {
  int voiced[checkup_view::kToolCount] = {};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    trace.clear();
    director.random().seed(seed);
    start();
    for (int i = 0; i < checkup_view::kToolCount; ++i) {
      ASSERT_TRUE(waitForTool(i)) << "tool " << i;
      const size_t from = mark();
      play(i);
      letGo();
      if (i + 1 < checkup_view::kToolCount)
        ASSERT_TRUE(waitForTool(i + 1)) << "tool " << i + 1;  // each praise comes before the next tool
      else
        wait(1.5);
      voiced[i] += static_cast<int>(praisesSince(from));
    }
    EXPECT_EQ(praisesCutWithin(1.0), std::vector<std::string>{});
  }
  for (int i : {checkup_view::kPill, checkup_view::kCuff, checkup_view::kWire, checkup_view::kStethoscope,
                checkup_view::kMask, checkup_view::kTowel})
    EXPECT_GT(voiced[i], 0) << "no praise heard in step " << i;
  EXPECT_EQ(voiced[checkup_view::kCream], 0);  // the cream step has none
}

// What the player sees of the next tool while a step's pause runs out.
struct Invitation {
  double firstDead = -1;   // seconds from the watch's start to the first invitation with touches off
  bool pulsed = false;     // the tool's size changed from one frame to the next
  bool pointedAt = false;  // the hand was showing
  bool answers = false;    // touches were on at the end
};

// Watches tool `next` frame by frame until it pulses, the hand shows and touches are on (or
// 15 s): a pulse or a showing hand while touches are off is an invitation that goes unanswered.
Invitation watchInvitation(CheckupFixture& f, int next) {
  Invitation seen;
  eng::Sprite* tool = f.view->tools[next];
  double lastScale = tool->scaleX();
  const double began = f.director.time();
  for (int frame = 0; frame < 15 * 60 && !(seen.pulsed && seen.pointedAt && seen.answers); ++frame) {
    f.frames(1);
    const bool pulsing = tool->scaleX() != lastScale;
    lastScale = tool->scaleX();
    const bool pointed = checkup_hint->hand->opacity() > 0;
    seen.pulsed |= pulsing;
    seen.pointedAt |= pointed;
    seen.answers = f.view->touch_listener->isEnabled();
    if ((pulsing || pointed) && !seen.answers && seen.firstDead < 0) seen.firstDead = f.director.time() - began;
  }
  return seen;
}

// The pause after each step keeps its length; the next tool pulses, and the hand points at it,
// only once touches are back (the stethoscope pulsed from 5 s into the ultrasound, touches came
// at 12 s).
TEST_F(CheckupToddler, AToolInvitesATouchOnlyOnceItAnswersIt) {
  start(0);
  {
    SCOPED_TRACE("the pill box from the start");
    const Invitation first = watchInvitation(*this, checkup_view::kPill);
    EXPECT_EQ(first.firstDead, -1);
    EXPECT_TRUE(first.pulsed && first.pointedAt && first.answers);
  }
  for (int step = checkup_view::kPill; step < checkup_view::kTowel; ++step) {
    SCOPED_TRACE(testing::Message() << "after step " << step);
    ASSERT_TRUE(waitForTool(step));
    play(step);
    letGo();
    const Invitation next = watchInvitation(*this, step + 1);
    EXPECT_EQ(next.firstDead, -1) << "invited with touches off";
    EXPECT_TRUE(next.pulsed);
    EXPECT_TRUE(next.pointedAt);
    EXPECT_TRUE(next.answers);
  }
}

// The pill swiped into the mouth at once, before the bar has grown in and before the timed
// first highlight at 1.1 s: the used pill box stays dimmed and still at its bar size, the cuff
// grows in and pulses once touches are back, and the pill box takes no touch.
TEST_F(CheckupToddler, AFastFirstPillLeavesTheBoxUsedAndTheCuffOffered) {
  for (double at : {0.05, 0.3, 0.6, 0.85, 1.2}) {
    SCOPED_TRACE(testing::Message() << "pill swiped at " << at << " s");
    trace.clear();
    start(at);
    down(grip(checkup_view::kPill));
    slide(kPillAtMouth, 3);
    ASSERT_FALSE(view->tool_dragging) << "the pill did not reach the mouth";
    letGo();
    eng::Sprite* box = view->tools[checkup_view::kPill];
    eng::Sprite* cuff = view->tools[checkup_view::kCuff];
    // Half a second for anything to finish growing in, then the box must stay still and dim.
    wait(0.5);
    EXPECT_GE(cuff->scaleX(), 1) << "the cuff is not on the bar yet";
    const double boxScale = box->scaleX();
    int firstPulse = -1, firstLit = -1;
    for (int f = 0; f < 4 * 60; ++f) {
      frames(1);
      if (firstPulse < 0 && box->scaleX() != boxScale) firstPulse = f;
      if (firstLit < 0 && box->opacity() != 150) firstLit = f;
    }
    EXPECT_EQ(firstPulse, -1) << "the used pill box pulses";
    EXPECT_EQ(firstLit, -1) << "the used pill box is offered again";
    EXPECT_EQ(box->numberOfRunningActions(), 0);
    EXPECT_GE(box->scaleX(), 1);
    EXPECT_LE(box->scaleX(), 1.1);
    EXPECT_EQ(cuff->opacity(), 255);
    EXPECT_GE(cuff->scaleX(), 1);
    EXPECT_EQ(cuff->numberOfRunningActions(), 1);  // its pulse
    for (int i = checkup_view::kCream; i <= checkup_view::kMask; ++i) {
      EXPECT_EQ(view->tools[i]->scaleX(), 1) << "tool " << i;
      EXPECT_EQ(view->tools[i]->opacity(), 150) << "tool " << i;
    }
    ASSERT_TRUE(view->touch_listener->isEnabled());
    tap(grip(checkup_view::kPill));
    EXPECT_EQ(logs("which_tool 0"), 1u);
    EXPECT_EQ(view->pill->scaleX(), 0);  // the given pill stays given
  }
}

// The pill taken up early and let go short of the mouth, before or across the timed first
// highlight at 1.1 s: the box never pulses while its pill is in the hand, and afterwards it
// pulses once (the highlight did not stack a second pulse on the let-go's).
TEST_F(CheckupToddler, APillLetGoAroundTheFirstHighlightLeavesTheBoxPulsingOnce) {
  struct Hold {
    double takenAt, letGoAt;
  };
  for (const Hold& h : {Hold{0.2, 0.4}, Hold{0.5, 1.5}, Hold{1.0, 1.2}}) {
    SCOPED_TRACE(testing::Message() << "held from " << h.takenAt << " s to " << h.letGoAt << " s");
    start(h.takenAt);
    eng::Sprite* box = view->tools[checkup_view::kPill];
    down(grip(checkup_view::kPill));
    const double heldScale = box->scaleX();
    bool pulsedWhileHeld = false;
    for (int f = 0; f < std::lround((h.letGoAt - h.takenAt) * 60); ++f) {
      move({200, 300});
      pulsedWhileHeld |= box->scaleX() != heldScale;
    }
    EXPECT_FALSE(pulsedWhileHeld);
    letGo();
    wait(0.5);
    EXPECT_EQ(box->opacity(), 255);
    EXPECT_EQ(box->numberOfRunningActions(), 1);
    play(checkup_view::kPill);
    EXPECT_FALSE(view->tool_dragging) << "the step did not end";
    letGo();
  }
}

// A touch that begins while a tool is still held (the lift of the first finger never arrived):
// the held tool is let go first, so nothing jumps under the new finger and the tool's resting
// depth on the bar is kept.
TEST_F(CheckupToddler, ATouchWhileAToolIsHeldLetsTheHeldToolGoFirst) {
  enum class Lands { Aside, OnTheHeldPicture, OnTheToolsHome };
  struct SecondTouch {
    int tool;
    Lands lands;
  };
  const SecondTouch cases[] = {
      {checkup_view::kPill, Lands::Aside},           {checkup_view::kPill, Lands::OnTheToolsHome},
      {checkup_view::kCuff, Lands::Aside},           {checkup_view::kCuff, Lands::OnTheHeldPicture},
      {checkup_view::kCream, Lands::OnTheToolsHome}, {checkup_view::kWire, Lands::OnTheHeldPicture},
  };
  for (const SecondTouch& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", second touch " << static_cast<int>(c.lands));
    start();
    playTo(c.tool);
    eng::Sprite* tool = view->tools[c.tool];
    eng::Sprite* held = c.tool == checkup_view::kPill ? view->pill : tool;
    down(grip(c.tool));
    slide({300, 450});
    ASSERT_TRUE(view->tool_dragging);
    const eng::Vec2 second = c.lands == Lands::Aside              ? eng::Vec2{650, 450}
                             : c.lands == Lands::OnTheHeldPicture ? held->position()
                                                                  : grip(c.tool);
    down(second);
    move(second + eng::Vec2{-40, 30});
    // Only a touch on the tool, back home, takes it up again.
    const bool takenAgain = c.lands == Lands::OnTheToolsHome;
    EXPECT_EQ(view->tool_dragging, takenAgain);
    if (!takenAgain) {
      EXPECT_EQ(tool->position(), view->tool_home[c.tool]) << "the old tool follows the new finger";
      EXPECT_EQ(tool->localZOrder(), 4);
      EXPECT_FALSE(c.tool == checkup_view::kPill && view->pill->isVisible());
    }
    letGo();
    EXPECT_EQ(tool->position(), view->tool_home[c.tool]);
    EXPECT_EQ(tool->localZOrder(), 4);
    EXPECT_EQ(tool->opacity(), 255);
    play(c.tool);
    EXPECT_FALSE(view->tool_dragging) << "the step did not end";
    letGo();
  }
}

}  // namespace
}  // namespace game::test
