// SPDX-License-Identifier: GPL-3.0-or-later
// The assisted pointer on its own: the pointer's touches in, the game's held touch out.
#include "host/child/assisted_pointer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
namespace {

// One case: the pointer's input as script-like steps, and what the game is handed.
//   down X Y / move X Y / up X Y   the pointer's touch (a move with nothing down: a hover)
//   frames N                       N frames, the game following the touch
//   unclaimed                      one frame in which nothing in the game follows it
struct Case {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> game;  // "began X,Y", "moved X,Y", "ended X,Y"
  std::vector<std::string> why;   // the let-go reasons traced, in order
};

TEST(AssistedPointer, TapsPickUpMovesCarryAndTheNextTapLetsGo) {
  const std::vector<Case> cases = {
      {"a tap holds, the hover carries, a tap lets go where it lands",
       {"down 100 100", "frames 1", "up 100 100", "frames 1", "move 150 120", "move 200 140", "frames 1",
        "down 210 150", "frames 1", "up 212 152", "frames 1", "move 300 300"},
       {"began 100,100", "moved 150,120", "moved 200,140", "moved 210,150", "ended 212,152"},
       {"tap"}},
      {"each drag carries on the same touch; only a tap lets go",
       {"down 100 100", "up 100 100", "frames 1", "down 100 100", "move 200 100", "move 300 100", "up 300 100",
        "frames 1", "down 400 400", "move 420 410", "up 420 410"},
       {"began 100,100", "moved 200,100", "moved 300,100", "moved 400,400", "moved 420,410", "ended 420,410"},
       {"tap"}},
      {"the picking-up touch may itself be a drag; its end does not let go",
       {"down 50 50", "move 80 80", "up 90 90", "frames 1", "down 90 90", "up 90 90"},
       {"began 50,50", "moved 80,80", "moved 90,90", "ended 90,90"},
       {"tap"}},
      {"20 s without a move lets go by itself; a move starts the wait again",
       {"down 10 10", "up 10 10", "frames 1199", "move 20 20", "frames 1199", "move 20 20", "frames 1", "move 30 30"},
       {"began 10,10", "moved 20,20", "ended 20,20"},
       {"idle"}},
      {"a finger resting on the screen is not left alone",
       {"down 10 10", "up 10 10", "frames 1", "down 10 10", "frames 1500", "up 10 10"},
       {"began 10,10", "ended 10,10"},
       {"tap"}},
      {"a touch nothing takes is let go, and the rest of that touch goes nowhere",
       {"down 10 10", "unclaimed", "move 50 50", "up 50 50", "frames 1", "down 60 60", "up 60 60"},
       {"began 10,10", "ended 10,10", "began 60,60"},
       {"unclaimed"}},
  };
  for (const Case& c : cases) {
    eng::Trace trace;
    std::vector<std::string> why;
    trace.setSink([&why](const std::string& line) {
      eng::Json j = eng::Json::parse(line);
      if (j["call"] == "let_go") why.push_back(j["why"]);
    });
    std::vector<std::string> game;
    AssistedPointer pointer(trace, [&game](eng::TouchPhase phase, eng::Vec2 p) {
      const char* word = phase == eng::TouchPhase::Began   ? "began "
                         : phase == eng::TouchPhase::Moved ? "moved "
                                                           : "ended ";
      game.push_back(word + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    });
    for (const std::string& step : c.steps) {
      std::istringstream in(step);
      std::string word;
      double x = 0, y = 0;
      in >> word >> x >> y;
      if (word == "frames")
        for (int i = 0; i < static_cast<int>(x); ++i) pointer.afterFrame(1.0 / 60, true);
      else if (word == "unclaimed")
        pointer.afterFrame(1.0 / 60, false);
      else
        pointer.touch(word == "down"   ? eng::TouchPhase::Began
                      : word == "move" ? eng::TouchPhase::Moved
                                       : eng::TouchPhase::Ended,
                      {x, y});
    }
    EXPECT_EQ(game, c.game) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
}

TEST(AssistedPointer, ReleaseEndsAHeldTouchAtItsLastPoint) {
  eng::Trace trace;
  std::vector<eng::TouchPhase> phases;
  AssistedPointer pointer(trace, [&phases](eng::TouchPhase phase, eng::Vec2) { phases.push_back(phase); });
  pointer.release("gate");
  EXPECT_TRUE(phases.empty());
  pointer.touch(eng::TouchPhase::Began, {5, 5});
  pointer.touch(eng::TouchPhase::Ended, {5, 5});
  ASSERT_TRUE(pointer.holding());
  pointer.release("gate");
  EXPECT_FALSE(pointer.holding());
  EXPECT_EQ(phases, (std::vector<eng::TouchPhase>{eng::TouchPhase::Began, eng::TouchPhase::Ended}));
}

}  // namespace
}  // namespace host
