// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a session as a script, and replaying it in the window at the same frames as the
// headless runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/file_io.h"
#include "host/scripts/recorder.h"
#include "host/scripts/replay.h"
#include "host/scripts/script.h"
#include "tests/host/session_rig.h"

namespace host {
namespace {

using namespace host::test;
using eng::TouchPhase;
namespace fs = std::filesystem;

TEST(Recording, ReplaysEveryInputBeforeTheSameStep) {
  fs::path dir = freshDir("record");
  const std::string file = (dir / "session.script").string();
  // Kept outside the block because the rig and the recorder both end with it, and the file is read
  // back only once the recorder is gone.
  std::vector<std::string> live;
  {
    std::string error;
    std::unique_ptr<Recorder> recorder = Recorder::open(file, 42, 1700000000, &error);
    ASSERT_TRUE(recorder) << error;
    // The rig holds a bare pointer to the recorder. Declared after it, the rig is destroyed first,
    // so the pointer stays good for the rig's whole life.
    SessionRig rig(recorder.get());
    using T = eng::sdl::WindowEvent::Type;
    rig.frames(30);
    rig.touch(T::TouchBegan, {100.25, 200.5});
    rig.touch(T::TouchMoved, {110, 210});  // two events before one step
    rig.frames(3);
    // The extra 0.0004 must not reach the script: the line expected below is "up 120 220", while
    // 100.25 and 200.5 keep their fractions.
    rig.touch(T::TouchEnded, {120.0004, 220});
    rig.frames(1);
    rig.session->background();
    rig.session->foreground();
    rig.back();  // opens the gate; the answer goes to the gate, and is recorded too
    rig.answerGate();
    rig.frames(5);
    recorder->finish(rig.session->frames());
    live = rig.game.heard;
    EXPECT_TRUE(rig.session->finished());
  }
  const std::vector<uint8_t> bytes = *eng::readFileBytes(file);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("#@ --seed 42 --epoch 1700000000\n"), std::string::npos) << text;
  // No frames line stands between down and move, which is how the script says that both came
  // before the same step.
  EXPECT_NE(text.find("frames 30\ndown 100.25 200.5\nmove 110 210\nframes 3\nup 120 220\n"), std::string::npos) << text;

  // Played back, the same steps hear the same things, the gate included.
  ParsedScript parsed = parseScript(text);
  ASSERT_FALSE(parsed.error) << *parsed.error;
  SessionRig replay(nullptr, layOut(parsed.commands));
  // The cap makes a replay that never finishes fail the checks below instead of hanging the test.
  for (int i = 0; i < 100 && !replay.session->finished(); ++i) replay.session->step();
  EXPECT_EQ(replay.game.heard, live);
  EXPECT_TRUE(replay.services->exitRequested());
  fs::remove_all(dir);
}

TEST(Recording, AnAssistedSessionReplaysWithItsHoverAndItsOption) {
  fs::path dir = freshDir("record");
  const std::string file = (dir / "session.script").string();
  std::vector<std::string> live;
  {
    std::string error;
    std::unique_ptr<Recorder> recorder = Recorder::open(file, 42, 1700000000, &error, "--assisted-pointer");
    ASSERT_TRUE(recorder) << error;
    SessionRig rig(recorder.get(), std::nullopt, "https://rate.example/", "", /*assistedPointer=*/true);
    rig.tap({100, 100});
    // No button is held here; the hover has to reach the game as a move of the touch that the
    // first tap began.
    rig.touch(eng::sdl::WindowEvent::Type::Hover, {102, 103});
    rig.frames(2);
    rig.tap({102, 103});
    recorder->finish(rig.session->frames());
    live = rig.game.heard;
  }
  // Two taps and a hover make one touch: the first tap begins it, the hover moves it and the
  // second tap ends it.
  EXPECT_EQ(live, (std::vector<std::string>{"began 100,100", "moved 102,103", "ended 102,103"}));
  const std::vector<uint8_t> bytes = *eng::readFileBytes(file);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("#@ --seed 42 --epoch 1700000000 --assisted-pointer\n"), std::string::npos) << text;
  ParsedScript parsed = parseScript(text);
  ASSERT_FALSE(parsed.error) << *parsed.error;
  // The option is passed by hand, since the timeline is laid out from the parsed commands alone.
  SessionRig replay(nullptr, layOut(parsed.commands), "https://rate.example/", "", true);
  for (int i = 0; i < 100 && !replay.session->finished(); ++i) replay.session->step();
  EXPECT_EQ(replay.game.heard, live);
  fs::remove_all(dir);
}

TEST(Replay, LaysOutTheScriptAsTheHeadlessRunnerRunsIt) {
  // At 60 frames a second, wait 0.5 puts the tap at frame 30. The tap fills frames 30 and 31, so
  // the back key falls on 32. The drag of 0.05 s is 3 frames, hence moves of 10 points each.
  ParsedScript p = parseScript(
      "wait 0.5\ntap 10 20\nkey back\nbackground\ntap 1 1\nwait 3\nforeground\n"
      "drag 0.05 0 0 30 0\ndump a\nquit\nwait 9\n");
  ASSERT_FALSE(p.error);
  Timeline t = layOut(p.commands);
  using K = TimedInput::Kind;
  struct Want {
    long frame;
    K kind;
    TouchPhase phase;
    double x;
  };
  const std::vector<Want> want = {
      {30, K::Touch, TouchPhase::Began, 10},
      {31, K::Touch, TouchPhase::Ended, 10},
      {32, K::BackKey, {}, 0},
      {32, K::Background, {}, 0},  // time stands still:
      {32, K::Foreground, {}, 0},  // the tap is dropped
      {32, K::Touch, TouchPhase::Began, 0},
      {33, K::Touch, TouchPhase::Moved, 10},
      {34, K::Touch, TouchPhase::Moved, 20},
      {35, K::Touch, TouchPhase::Moved, 30},
      {36, K::Touch, TouchPhase::Ended, 30},
      {37, K::Dump, {}, 0},
      {37, K::Quit, {}, 0},
  };
  // Asserted rather than expected, because the loop indexes both lists by the length of the wanted
  // one.
  ASSERT_EQ(t.inputs.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(t.inputs[i].frame, want[i].frame) << i;
    EXPECT_EQ(t.inputs[i].kind, want[i].kind) << i;
    // Phase and point mean something only for touches; the other rows hold mere fillers there.
    if (want[i].kind == K::Touch) {
      EXPECT_EQ(t.inputs[i].phase, want[i].phase) << i;
      EXPECT_DOUBLE_EQ(t.inputs[i].point.x, want[i].x) << i;
    }
  }
  // The wait 9 after quit would add 540 frames; the total stays at the frame of the quit.
  EXPECT_EQ(t.frames, 37);
}

}  // namespace
}  // namespace host
