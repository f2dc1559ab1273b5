// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

using Ev = Button::TouchEventType;

// A list at (100, 200) showing 80 × 300 of a 80 × 600 column of ten 50 × 60 buttons, tags
// 1..10, centred at x 40 and y 40 + 60·(tag − 1) in the list's content. It starts scrolled to the
// top, so in design space button `tag` is centred at (140, 60·tag − 120) and tags 6..10 show fully.
struct Lists : EngineFixture {
  ListView* list = nullptr;
  std::vector<Button*> buttons;
  std::vector<std::pair<int, Ev>> heard;
  std::vector<std::string> below;

  Lists() {
    director.textures().add("toy.png", Image(50, 60));
    auto l = std::make_unique<TouchListener>();
    l->onTouchBegan = [this](const Touch&) {
      below.push_back("began");
      return true;
    };
    director.events().addTouchListener(node, std::move(l));
    list = scene->addChild(ListView::create(), 8);
    list->setPosition(100, 200);
    list->setBounceEnabled(true);
    for (int tag = 1; tag <= 10; ++tag) {
      Button* b = list->addItem(Button::create("toy.png"), 8);
      b->setTag(tag);
      b->setPosition(40, 40 + 60 * (tag - 1));
      b->addTouchEventListener([this](Button* sender, Ev ev) { heard.emplace_back(sender->tag(), ev); });
      buttons.push_back(b);
    }
    list->setContentSize({80, 300});
    list->setInnerContainerSize({80, 600});
  }
  void touch(TouchPhase phase, Vec2 p) {
    director.queueTouch(phase, p);
    frames(1);
  }
  double offset() const { return list->scrollOffset(); }
};

TEST_F(Lists, StartsAtTheTopAndATapOnAButtonGivesBeganAndEnded) {
  EXPECT_DOUBLE_EQ(offset(), -300);
  touch(TouchPhase::Began, {140, 240});
  touch(TouchPhase::Ended, {140, 240});
  EXPECT_EQ(heard, (std::vector<std::pair<int, Ev>>{{6, Ev::Began}, {6, Ev::Ended}}));
  EXPECT_DOUBLE_EQ(offset(), -300);
  EXPECT_TRUE(below.empty());  // the list swallows what lands on it
}

TEST_F(Lists, ADragScrollsTheListAndCancelsTheButton) {
  touch(TouchPhase::Began, {140, 240});
  touch(TouchPhase::Moved, {141, 245});  // within the threshold: still a tap
  EXPECT_DOUBLE_EQ(offset(), -300);
  // Reached in steps of 3.75: the button hears them up to the one past the threshold (252.5),
  // then the list cancels it and follows the finger from there.
  touch(TouchPhase::Moved, {141, 260});
  touch(TouchPhase::Moved, {141, 400});
  EXPECT_DOUBLE_EQ(offset(), -300 + (260 - 248.75) + 140);
  touch(TouchPhase::Ended, {141, 400});
  EXPECT_EQ(heard,
            (std::vector<std::pair<int, Ev>>{
                {6, Ev::Began}, {6, Ev::Moved}, {6, Ev::Moved}, {6, Ev::Moved}, {6, Ev::Moved}, {6, Ev::Cancelled}}));
  frames(120);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_GE(offset(), -300);
  EXPECT_LE(offset(), 0);

  // The content moved up by the scroll: button 4 is now fully inside the visible area.
  heard.clear();
  double y4 = 200 + offset() + 40 + 60 * 3;
  ASSERT_GT(y4 - 30, 200);
  touch(TouchPhase::Began, {140, y4});
  touch(TouchPhase::Ended, {140, y4});
  EXPECT_EQ(heard, (std::vector<std::pair<int, Ev>>{{4, Ev::Began}, {4, Ev::Ended}}));
}

TEST_F(Lists, ButtonsOutsideTheVisibleAreaCannotBeTouched) {
  touch(TouchPhase::Began, {140, 120});  // button 4's centre, below the list's bottom edge
  touch(TouchPhase::Ended, {140, 120});
  touch(TouchPhase::Began, {140, 205});  // button 5's top, inside the list
  touch(TouchPhase::Ended, {140, 205});
  touch(TouchPhase::Began, {140, 195});  // button 5's part cut off below the list
  touch(TouchPhase::Ended, {140, 195});
  EXPECT_EQ(heard, (std::vector<std::pair<int, Ev>>{{5, Ev::Began}, {5, Ev::Ended}}));
  EXPECT_EQ(below, (std::vector<std::string>{"began", "began"}));
}

TEST_F(Lists, ChildrenAreClippedToTheVisibleArea) {
  director.draw(768, 1024, true);
  int buttonCalls = 0;
  for (const auto& c : renderer.calls())
    if (c.texture == director.textures().get("toy.png").get()) {
      ++buttonCalls;
      EXPECT_EQ(c.clip, Rect(100, 200, 80, 300));
    }
  EXPECT_GT(buttonCalls, 0);

  list->setScale(2, 0.5);
  director.draw(768, 1024, true);
  for (const auto& c : renderer.calls()) {
    if (c.texture == director.textures().get("toy.png").get()) {
      EXPECT_EQ(c.clip, Rect(100, 200, 160, 150));
    }
  }
}

TEST_F(Lists, BounceLetsTheListBePulledPastAnEndAndSpringsBack) {
  touch(TouchPhase::Began, {140, 400});
  touch(TouchPhase::Moved, {140, 380});  // pulling down at the top: followed from 392, the step before the threshold
  touch(TouchPhase::Moved, {140, 300});
  EXPECT_NEAR(offset(), -300 - (392 - 300) * 0.5, 1e-9);  // half the finger's pace past the end
  touch(TouchPhase::Ended, {140, 300});
  frames(60);
  EXPECT_DOUBLE_EQ(offset(), -300);
  EXPECT_FALSE(list->isScrolling());

  list->setBounceEnabled(false);
  touch(TouchPhase::Began, {140, 400});
  touch(TouchPhase::Moved, {140, 380});
  touch(TouchPhase::Moved, {140, 300});
  EXPECT_DOUBLE_EQ(offset(), -300);
  touch(TouchPhase::Ended, {140, 300});
  // And at the other end.
  list->jumpToBottom();
  touch(TouchPhase::Began, {140, 300});
  touch(TouchPhase::Moved, {140, 330});
  touch(TouchPhase::Moved, {140, 400});
  EXPECT_DOUBLE_EQ(offset(), 0);
  touch(TouchPhase::Ended, {140, 400});
}

TEST_F(Lists, AFlickGlidesOnAfterReleaseAndSettlesWithinTheEnds) {
  touch(TouchPhase::Began, {140, 240});
  for (int i = 1; i <= 4; ++i) touch(TouchPhase::Moved, {140, 240.0 + 20 * i});
  touch(TouchPhase::Ended, {140, 320});
  double atRelease = offset();
  frames(5);
  EXPECT_GT(offset(), atRelease + 5);  // still moving up after the finger left
  for (int i = 0; i < 600 && list->isScrolling(); ++i) frames(1);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_LE(offset(), 0);
  EXPECT_GE(offset(), -300);

  // A long hard flick runs into the bottom end and springs back to it.
  touch(TouchPhase::Began, {140, 210});
  for (int i = 1; i <= 5; ++i) touch(TouchPhase::Moved, {140, 210.0 + 55 * i});
  touch(TouchPhase::Ended, {140, 485});
  for (int i = 0; i < 600 && list->isScrolling(); ++i) frames(1);
  EXPECT_DOUBLE_EQ(offset(), 0);
}

TEST_F(Lists, TheScrollBarShowsWhileScrollingAtItsOpacity) {
  auto barDrawn = [&] {
    director.draw(768, 1024, true);
    for (const auto& c : renderer.calls())
      if (c.texture == nullptr) return true;
    return false;
  };
  EXPECT_FALSE(barDrawn());
  touch(TouchPhase::Began, {140, 240});
  touch(TouchPhase::Moved, {140, 260});
  touch(TouchPhase::Moved, {140, 280});
  EXPECT_TRUE(barDrawn());
  touch(TouchPhase::Ended, {140, 280});
  frames(180);
  EXPECT_FALSE(barDrawn());  // faded after the list came to rest

  list->setScrollBarOpacity(0);
  touch(TouchPhase::Began, {140, 240});
  touch(TouchPhase::Moved, {140, 260});
  touch(TouchPhase::Moved, {140, 280});
  EXPECT_FALSE(barDrawn());
}

TEST_F(Lists, ResizingRealignsTheTop) {
  list->setContentSize({80, 650});  // taller than the content: the container grows to fit
  EXPECT_EQ(list->innerContainerSize(), Size(80, 650));
  EXPECT_DOUBLE_EQ(offset(), 0);
  list->setContentSize({80, 200});
  EXPECT_DOUBLE_EQ(offset(), -400);
}

// A button on its own, outside any list.
struct Buttons : EngineFixture {
  Button* button = nullptr;
  std::vector<Ev> heard;
  int below = 0;
  Buttons() {
    director.textures().add("b.png", Image(40, 20));
    auto l = std::make_unique<TouchListener>();
    l->onTouchBegan = [this](const Touch&) { return ++below, true; };
    director.events().addTouchListener(node, std::move(l));
    button = scene->addChild(Button::create("b.png"), 5);
    button->setPosition(100, 100);
    // A far move reaches the button in short steps: consecutive moves are kept as one.
    button->addTouchEventListener([this](Button*, Ev ev) {
      if (ev != Ev::Moved || heard.empty() || heard.back() != Ev::Moved) heard.push_back(ev);
    });
  }
  void touch(TouchPhase phase, Vec2 p) {
    director.queueTouch(phase, p);
    frames(1);
  }
};

TEST_F(Buttons, ReportEveryPhaseAndSwallowTheTouch) {
  touch(TouchPhase::Began, {110, 105});
  touch(TouchPhase::Moved, {112, 104});
  EXPECT_TRUE(button->isHighlighted());
  touch(TouchPhase::Ended, {112, 104});
  EXPECT_EQ(heard, (std::vector<Ev>{Ev::Began, Ev::Moved, Ev::Ended}));
  EXPECT_EQ(below, 0);

  heard.clear();  // ending off the button cancels
  touch(TouchPhase::Began, {110, 105});
  touch(TouchPhase::Moved, {200, 105});
  EXPECT_FALSE(button->isHighlighted());
  touch(TouchPhase::Ended, {200, 105});
  EXPECT_EQ(heard, (std::vector<Ev>{Ev::Began, Ev::Moved, Ev::Cancelled}));
}

TEST_F(Buttons, DisabledOrMissedButtonsLetTheTouchThrough) {
  touch(TouchPhase::Began, {130, 100});  // beside it
  touch(TouchPhase::Ended, {130, 100});
  button->setEnabled(false);
  touch(TouchPhase::Began, {100, 100});
  touch(TouchPhase::Ended, {100, 100});
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(below, 2);

  button->setEnabled(true);
  touch(TouchPhase::Began, {100, 100});
  button->setEnabled(false);  // while the finger is down: the touch ends as cancelled
  touch(TouchPhase::Ended, {100, 100});
  EXPECT_EQ(heard, (std::vector<Ev>{Ev::Began, Ev::Cancelled}));

  button->setName("toy_button");
  auto lines = director.dumpNamed({"toy_button"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["image"], "b.png");
  EXPECT_EQ(lines[0]["enabled"], false);
}

}  // namespace
}  // namespace eng::test
