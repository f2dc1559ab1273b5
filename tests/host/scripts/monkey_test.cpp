// SPDX-License-Identifier: GPL-3.0-or-later
// The random-touch monkey: its script lines read back as the same commands, a run reaches
// every activity without an error or a broken rule, and the script it writes replays the run
// exactly, to the frame a rule broke at.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/options.h"
#include "host/scripts/monkey.h"
#include "host/scripts/script.h"
#include "tests/host/scratch_test.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using T = Command::Type;

TEST(MonkeyScript, EveryCommandItGivesReadsBackTheSame) {
  auto make = [](T type, long frames, std::vector<eng::Vec2> points) {
    Command c;
    c.type = type;
    c.frames = frames;
    c.points = std::move(points);
    return c;
  };
  const Command cases[] = {
      make(T::Frames, 17, {}),
      make(T::Down, 0, {{-24, 1048}}),
      make(T::Move, 0, {{0, 0}}),
      make(T::Up, 0, {{767, 1}}),
      make(T::Tap, 0, {{366, 192}}),
      // Drags of every length the monkey makes: the seconds must round back to the frames.
      make(T::Drag, 1, {{10, 20}, {30, 40}}),
      make(T::Drag, 29, {{10, 20}, {30, 40}, {50, 60}}),
      make(T::Drag, 150, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}),
      make(T::KeyBack, 0, {}),
      make(T::Background, 0, {}),
      make(T::Foreground, 0, {}),
      make(T::Access, 0, {}),
  };
  for (const Command& c : cases) {
    std::string line = Monkey::formatCommand(c);
    SCOPED_TRACE(line);
    ParsedScript parsed = parseScript(line);
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.commands.size(), 1u);
    const Command& back = parsed.commands[0];
    EXPECT_EQ(back.type, c.type);
    EXPECT_EQ(back.key, c.key);
    if (c.type == T::Frames || c.type == T::Drag) {
      EXPECT_EQ(back.frames, c.frames);
    }
    ASSERT_EQ(back.points.size(), c.points.size());
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(back.points[i].x, c.points[i].x);
      EXPECT_EQ(back.points[i].y, c.points[i].y);
    }
  }
}

TEST(MonkeyOptions, BadCombinationsAreRefused) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--headless", "--monkey", "0"}, "--monkey needs a number of events"},
      {{"--headless", "--monkey", "many"}, "--monkey needs a number of events"},
      {{"--monkey", "10"}, "only applies with --headless"},
      {{"--headless", "--monkey", "10", "--script", "x"}, "do not go together"},
      {{"--headless", "--monkey-script", "x"}, "needs --monkey"},
      {{"--headless", "--monkey-expect-completions", "3"}, "needs --monkey"},
      {{"--headless", "--monkey", "10", "--monkey-expect-completions", "some"}, "needs a number of completions"},
      {{"--rules", "--script", "x"}, "only applies with --headless"},
  };
  for (const auto& c : cases) {
    ParsedOptions p = parseOptions(c.args);
    EXPECT_FALSE(p.options) << c.error;
    EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
  ParsedOptions ok = parseOptions({"--headless", "--monkey=500", "--seed", "3", "--monkey-script", "m.script"});
  ASSERT_TRUE(ok.options) << ok.error;
  EXPECT_EQ(ok.options->monkey, 500);
  EXPECT_EQ(ok.options->monkeyScript, "m.script");
}

class MonkeyRun : public host::test::ScratchTest {
 protected:
  MonkeyRun() : ScratchTest("monkey") {}
  void SetUp() override {
    ScratchTest::SetUp();
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
  }

  // Runs the program in `sub` with the same relative data folder, so traces can be compared.
  int run(const std::string& sub, const std::string& args) {
    std::string cmd = "cd '" + (dir / sub).string() + "' && env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                      QUILL_PROGRAM "' --headless --assets '" QUILL_ASSETS "' --data-dir data " + args +
                      " > out.txt 2> err.txt";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(MonkeyRun, ReachesEveryActivityWithNoErrorAndNoRuleBroken) {
  ASSERT_EQ(run("a", "--seed 11 --monkey 6000 --monkey-script monkey.script"), 0)
      << slurp(dir / "a/out.txt") << slurp(dir / "a/err.txt");
  std::string summary = slurp(dir / "a/out.txt");
  EXPECT_NE(summary.find("monkey: 6000 events"), std::string::npos) << summary;
  for (const char* scene : {"Level_Screen=", "bath_view=", "checkup_view=", "food_view=", "sleeping_baby="})
    EXPECT_NE(summary.find(scene), std::string::npos) << scene << " never entered:\n" << summary;
  EXPECT_NE(summary.find("errors: 0"), std::string::npos) << summary;
  EXPECT_NE(summary.find("rules broken: none"), std::string::npos) << summary;
}

// Following the hint hand it finishes what it starts: every activity, in a modest run.
TEST_F(MonkeyRun, FinishesEveryActivity) {
  const int status = run("a", "--seed 3 --monkey 8000 --monkey-expect-completions 1");
  const std::string summary = slurp(dir / "a/out.txt");
  EXPECT_EQ(status, 0) << summary << slurp(dir / "a/err.txt");
  for (const char* scene : {"bath_view=", "checkup_view=", "food_view=", "sleeping_baby="})
    EXPECT_NE(summary.find(scene), std::string::npos) << scene << " not in the completions:\n" << summary;
  EXPECT_EQ(summary.find("completed fewer than"), std::string::npos) << summary;
}

// The script replays the run exactly, a rule broken on the way included: replayed by the rules
// it breaks at the same frame and stops there, as the monkey did.
TEST_F(MonkeyRun, ItsScriptReplaysTheRunExactlyBrokenRuleAndAll) {
  const int played = run("a", "--seed 12 --monkey 3000 --monkey-script monkey.script --trace trace.jsonl");
  ASSERT_TRUE(played == 0 || played == 1) << slurp(dir / "a/err.txt");
  const std::string summary = slurp(dir / "a/out.txt");
  fs::copy_file(dir / "a/monkey.script", dir / "b/monkey.script");
  const int replayed = run("b", "--seed 12 --rules --script monkey.script --trace trace.jsonl");
  EXPECT_EQ(replayed, played) << summary << slurp(dir / "b/err.txt");
  std::string first = slurp(dir / "a/trace.jsonl"), replay = slurp(dir / "b/trace.jsonl");
  EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 20);
  EXPECT_TRUE(first == replay) << "the replay's trace differs from the monkey's";
  const size_t rule = summary.find("rule ");
  if (played == 1 && rule != std::string::npos && summary.compare(rule, 13, "rules broken:") != 0) {
    const std::string line = summary.substr(rule, summary.find('\n', rule) - rule);
    EXPECT_NE(slurp(dir / "b/err.txt").find(line), std::string::npos)
        << "monkey: " << line << "\nreplay: " << slurp(dir / "b/err.txt");
  }
}

// Played with keys or switches it keeps every rule, and its script (key and switch lines with
// the touches) replays the run exactly.
TEST_F(MonkeyRun, KeysAndSwitchesKeepTheRulesAndReplayExactly) {
  for (const char* mode : {"keyboard", "one-switch", "two-switches"}) {
    SCOPED_TRACE(mode);
    const std::string input = std::string(" --input ") + mode;
    fs::remove_all(dir / "a/data");
    fs::remove_all(dir / "b/data");
    ASSERT_EQ(run("a", "--seed 4 --monkey 1200 --monkey-script monkey.script --trace trace.jsonl" + input), 0)
        << slurp(dir / "a/out.txt") << slurp(dir / "a/err.txt");
    const std::string script = slurp(dir / "a/monkey.script");
    EXPECT_NE(script.find("\nswitch"), std::string::npos);
    EXPECT_NE(script.find("\nkey enter"), std::string::npos);
    fs::copy_file(dir / "a/monkey.script", dir / "b/monkey.script", fs::copy_options::overwrite_existing);
    ASSERT_EQ(run("b", "--seed 4 --rules --script monkey.script --trace trace.jsonl" + input), 0)
        << slurp(dir / "b/err.txt");
    const std::string first = slurp(dir / "a/trace.jsonl");
    EXPECT_NE(first.find("\"ev\":\"focus\",\"call\":\"press\""), std::string::npos);
    EXPECT_TRUE(first == slurp(dir / "b/trace.jsonl")) << "the replay's trace differs from the monkey's";
  }
}

}  // namespace
}  // namespace host
