// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's script and command-line parsers, and the path a drag follows.
#include <gtest/gtest.h>

#include "host/options.h"
#include "host/scripts/script.h"
#include "host/scripts/script_expander.h"

namespace host {
namespace {

using T = Command::Type;

TEST(Script, ParsesEveryCommandWithItsLineNumber) {
  const std::string text =
      "# a comment line\n"
      "\n"
      "wait 0.51   # rounded to 31 frames\n"
      "frames 7\n"
      "down 1 2\n"
      "move 3.5 -4\n"
      "up 5 6\n"
      "tap 100 200\n"
      "drag 0.5 0 0 60 0 60 60\n"
      "key back\n"
      "background\n"
      "foreground\n"
      "banner 100\n"
      "banner none\n"
      "dump\n"
      "dump bath_view shampoo\n"
      "shot out/picture.png\n"
      "  quit  \r\n";
  ParsedScript s = parseScript(text);
  ASSERT_FALSE(s.error) << *s.error;
  const T types[] = {T::Wait,       T::Frames,     T::Down,   T::Move,       T::Up,   T::Tap,  T::Drag, T::KeyBack,
                     T::Background, T::Foreground, T::Banner, T::BannerNone, T::Dump, T::Dump, T::Shot, T::Quit};
  ASSERT_EQ(s.commands.size(), std::size(types));
  for (size_t i = 0; i < std::size(types); ++i) {
    EXPECT_EQ(s.commands[i].type, types[i]) << "command " << i;
    EXPECT_EQ(s.commands[i].line, static_cast<int>(i) + 3) << "command " << i;
  }
  EXPECT_EQ(s.commands[0].frames, 31);
  EXPECT_EQ(s.commands[1].frames, 7);
  EXPECT_EQ(s.commands[3].points[0], (eng::Vec2{3.5, -4}));
  EXPECT_EQ(s.commands[6].frames, 30);
  EXPECT_EQ(s.commands[6].points.size(), 3u);
  EXPECT_EQ(s.commands[10].bannerHeight, 100);
  EXPECT_TRUE(s.commands[12].names.empty());
  EXPECT_EQ(s.commands[13].names, (std::vector<std::string>{"bath_view", "shampoo"}));
  EXPECT_EQ(s.commands[14].file, "out/picture.png");
}

// Every key and switch of keyboard and switch play reads back from its own script word (the
// recorder and the monkey write those words), and escape is the back key.
TEST(Script, KeyAndSwitchLinesReadBackAsTheirKeys) {
  std::string text;
  const int count = static_cast<int>(AccessKey::SwitchPress) + 1;
  for (int k = 0; k < count; ++k) text += std::string(accessKeyWord(static_cast<AccessKey>(k))) + "\n";
  text += "key escape\n";
  ParsedScript s = parseScript(text);
  ASSERT_FALSE(s.error) << *s.error;
  ASSERT_EQ(s.commands.size(), static_cast<size_t>(count) + 1);
  for (int k = 0; k < count; ++k) {
    EXPECT_EQ(s.commands[k].type, T::Access) << accessKeyWord(static_cast<AccessKey>(k));
    EXPECT_EQ(s.commands[k].key, static_cast<AccessKey>(k)) << accessKeyWord(static_cast<AccessKey>(k));
  }
  EXPECT_EQ(s.commands.back().type, T::KeyBack);
  for (const char* bad : {"key Enter", "key shift", "key enter now", "switch now", "switch move press", "switch 1"})
    EXPECT_TRUE(parseScript(std::string(bad) + "\n").error) << bad;
}

TEST(Script, WaitRoundsToTheNearestFrame) {
  struct Case {
    double seconds;
    long frames;
  } cases[] = {{0, 0}, {1.0 / 120, 1}, {0.008, 0}, {0.025, 2}, {1, 60}, {2.5, 150}};
  for (const Case& c : cases) EXPECT_EQ(framesFor(c.seconds), c.frames) << c.seconds << " s";
}

TEST(Script, ABadLineIsReportedByNumberAndNothingIsKept) {
  const char* bad[] = {"wait", "wait -1", "wait soon", "wait nan", "frames 1.5", "frames -2", "tap 1", "tap 1 2 3",
                       "down x 2", "drag 1 0 0", "drag 1 0 0 5", "drag -1 0 0 5 5", "key front", "key", "banner -3",
                       "banner", "shot", "shot a b", "quit now", "jump 1 2", "TAP 1 2",
                       // points past the coordinate bound (a drag to 1e308 had traced null positions)
                       "tap 100001 0", "down 0 -100001", "drag 1 -1e308 0 1e308 0", "move 1e309 0",
                       // a picture outside the pictures folder
                       "shot /etc/passwd", "shot ../a.png", "shot a/../../b.png", "shot ..", "shot a/..", "shot a/"};
  for (const char* line : bad) {
    ParsedScript s = parseScript("wait 1\n# fine\n" + std::string(line) + "\ntap 1 2\n");
    ASSERT_TRUE(s.error) << line;
    EXPECT_EQ(s.error->rfind("line 3: ", 0), 0u) << line << " -> " << *s.error;
    EXPECT_TRUE(s.commands.empty()) << line;
  }
}

// What a script says comes back in a message quoted, cut short and with its control
// characters escaped; a line longer than the cap or more lines than the cap are refused.
TEST(Script, MessagesQuoteTheScriptSafelyAndTheSizeIsCapped) {
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"terminal escape", "wait \x1b]0;owned\x07\x1b[2J\n", "\\x1b]0;owned\\x07\\x1b[2J"},
      {"C1 control",
       "wait a\xc2\x9b"
       "31m\n",
       "a\\xc2\\x9b31m"},
      {"invalid UTF-8", "tap 1 1\nwait \xff\xfe\xc3\n", "\"\\xff\\xfe\\xc3\""},
      {"long word", "frames " + std::string(3000, '9') + "\n", "..."},
      {"long line", "wait 1 " + std::string(kMaxLineBytes, ' ') + "\n", "longer than"},
      {"too many lines", std::string(kMaxScriptLines, '\n') + "wait 1\n", "more than"},
  };
  for (const Case& c : cases) {
    ParsedScript s = parseScript(c.text);
    ASSERT_TRUE(s.error) << c.what;
    EXPECT_NE(s.error->find(c.says), std::string::npos) << c.what << ": " << *s.error;
    EXPECT_LT(s.error->size(), 200u) << c.what;
    for (char ch : *s.error) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << c.what;
  }
  // At the caps a script is still fine.
  EXPECT_FALSE(parseScript("frames 1 " + std::string(kMaxLineBytes - 9, ' ') + "\n").error);
  EXPECT_FALSE(parseScript(std::string(kMaxScriptLines - 1, '\n') + "wait 1\n").error);
}

// A byte-order mark at the start is skipped (it used to make the first line an unknown command,
// echoed raw), and only there; the bound on points is inclusive.
TEST(Script, SkipsAByteOrderMarkAndTakesPointsUpToTheBound) {
  ParsedScript s = parseScript("\xef\xbb\xbfwait 1\ntap 100000 -100000\n");
  ASSERT_FALSE(s.error) << *s.error;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].type, Command::Type::Wait);
  EXPECT_EQ(s.commands[1].points[0].x, 100000);
  s = parseScript("wait 1\n\xef\xbb\xbfwait 1\n");
  ASSERT_TRUE(s.error);
  EXPECT_NE(s.error->find("line 2: unknown command \"\\xef\\xbb\\xbfwait\""), std::string::npos) << *s.error;
}

// A run reads the commands one at a time, as parseScript does all at once.
TEST(Script, TheReaderGivesTheCommandsOneAtATime) {
  const std::string text = "wait 1\n\n# note\ndump a b\ntap 1 2\nwait x\ntap 3 4\n";
  ScriptReader reader(text);
  std::vector<int> lines;
  while (std::optional<Command> c = reader.next()) lines.push_back(c->line);
  EXPECT_EQ(lines, (std::vector<int>{1, 4, 5}));
  ASSERT_TRUE(reader.error());
  EXPECT_EQ(reader.errorLine(), 6);
  EXPECT_EQ(reader.error(), parseScript(text).error);
  EXPECT_FALSE(reader.next()) << "nothing past a bad line";
}

TEST(Options, ParsesTheHeadlessCommandLine) {
  ParsedOptions p = parseOptions({"--headless", "--script", "s.txt", "--trace=-", "--data-dir", "/tmp/d", "--assets",
                                  "a", "--seed", "42", "--epoch", "1700000000.5", "--frame", "1080x1920",
                                  "--without-host-method", "popup1", "--without-host-method=ShareImageAndroidJNI"});
  ASSERT_TRUE(p.options) << p.error;
  const Options& o = *p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.script, "s.txt");
  EXPECT_EQ(*o.trace, "-");
  EXPECT_EQ(*o.dataDir, "/tmp/d");
  EXPECT_EQ(*o.assets, "a");
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_DOUBLE_EQ(o.epoch, 1700000000.5);
  EXPECT_EQ(o.frameWidth, 1080);
  EXPECT_EQ(o.frameHeight, 1920);
  EXPECT_EQ(o.withoutHostMethods, (std::vector<std::string>{"popup1", "ShareImageAndroidJNI"}));
  // The largest frame and the latest epoch there are.
  ParsedOptions edge = parseOptions({"--headless", "--frame", "4096x4096", "--epoch", "253402300799", "--shots", "p"});
  ASSERT_TRUE(edge.options) << edge.error;
  EXPECT_EQ(edge.options->frameWidth, 4096);
  EXPECT_EQ(*edge.options->shotsDir, "p");
}

TEST(Options, RejectsWhatCannotBeRun) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--headless", "--seed"},
      {"--headless", "--seed", "-1"},
      {"--headless", "--seed", "12abc"},
      {"--headless", "--epoch", "later"},
      {"--headless", "--frame", "1080"},
      {"--headless", "--frame", "0x100"},
      {"--headless", "--frame", "100x"},
      {"--headless", "--frame", "16384x16384"},  // gigabytes for one picture
      {"--headless", "--frame", "4097x100"},
      {"--headless", "--epoch", "1e300"},  // beyond any 64-bit count of seconds
      {"--headless", "--epoch", "253402300800"},
      {"--headless", "--epoch", "-1"},
      {"--headless", "--shots", ""},
      {"--shots", "pictures"},  // only with --headless
      {"--headless=yes"},
      {"--frame", "100x100"},  // only with --headless
      {"--headless", "--fullscreen"},
      {"--headless", "--record", "r.script"},  // the window only
      {"--kiosk", "--windowed"},
      {"--record", "r.script", "--script", "s.txt"},
      {"--headless", "--full-redraw"},  // the runner draws only for pictures
      {"--play-time-frames", "900"},    // a test's period: only with --headless
      {"--headless", "--play-time-frames", "0"},
      {"--full-redraw=on"},
      {"--language", "pt-BR"},  // a code, not a locale name: pt_BR
      {"--language", "../voices"},
      {"--language", ""},
      {"extra"},
  };
  for (const auto& args : bad) {
    ParsedOptions p = parseOptions(args);
    EXPECT_FALSE(p.options) << args.back();
    EXPECT_FALSE(p.error.empty()) << args.back();
  }
  // The message says what range is sane.
  EXPECT_NE(parseOptions({"--headless", "--frame", "16384x16384"}).error.find("4096"), std::string::npos);
  EXPECT_NE(parseOptions({"--headless", "--epoch", "1e300"}).error.find("9999"), std::string::npos);
}

TEST(Options, HelpListsAParentsOptionsAndHelpAllAddsTheRunners) {
  const std::string brief = usage(), all = usage(true);
  for (const char* name : {"--help", "--help-all", "--version", "--verbose", "--windowed", "--fullscreen", "--kiosk",
                           "--assets", "--data-dir", "--seed", "--trace", "--script", "--record", "--pictures-dir",
                           "--epoch", "--language", "--full-redraw"}) {
    EXPECT_NE(brief.find(name), std::string::npos) << name;
    EXPECT_NE(all.find(name), std::string::npos) << name;
  }
  for (const char* name :
       {"--headless ", "--frame", "--without-host-method", "--monkey", "--shots", "--play-time-frames"}) {
    EXPECT_EQ(brief.find(std::string("  ") + name), std::string::npos) << name << " is the runner's";
    EXPECT_NE(all.find(std::string("  ") + name), std::string::npos) << name;
  }
}

TEST(Options, ShortHelpVersionAndTheWindowsFlagsParse) {
  struct Case {
    std::vector<std::string> args;
    bool help, helpAll, version, verbose;
    bool fullRedraw = false;
  };
  const Case cases[] = {
      {{"-h"}, true, false, false, false},
      {{"--help-all"}, true, true, false, false},
      {{"--version"}, false, false, true, false},
      {{"--verbose", "--fullscreen"}, false, false, false, true},
      {{"--full-redraw"}, false, false, false, false, true},
      // Asking for help never fails on options that need --headless.
      {{"--frame", "10x10", "--help"}, true, false, false, false},
  };
  for (const Case& c : cases) {
    ParsedOptions p = parseOptions(c.args);
    ASSERT_TRUE(p.options) << c.args[0] << ": " << p.error;
    EXPECT_EQ(p.options->help, c.help) << c.args[0];
    EXPECT_EQ(p.options->helpAll, c.helpAll) << c.args[0];
    EXPECT_EQ(p.options->version, c.version) << c.args[0];
    EXPECT_EQ(p.options->verbose, c.verbose) << c.args[0];
    EXPECT_EQ(p.options->fullRedraw, c.fullRedraw) << c.args[0];
  }
  EXPECT_FALSE(parseOptions({"--headless", "--verbose"}).options) << "the runner's trace has the debug lines";
  EXPECT_FALSE(parseOptions({"-x"}).options);
}

TEST(DragPath, OneEvenlySpacedPointPerFrameEndingAtTheLastPoint) {
  // 120 points of path over 12 frames: a step of 10 points, turning the corner at frame 6.
  std::vector<eng::Vec2> path = dragPath({{0, 0}, {60, 0}, {60, 60}}, 12);
  ASSERT_EQ(path.size(), 12u);
  EXPECT_EQ(path[0], (eng::Vec2{10, 0}));
  EXPECT_EQ(path[5], (eng::Vec2{60, 0}));
  EXPECT_EQ(path[6], (eng::Vec2{60, 10}));
  EXPECT_EQ(path[11], (eng::Vec2{60, 60}));
  for (size_t i = 1; i < path.size(); ++i) EXPECT_NEAR((path[i] - path[i - 1]).length(), 10, 1e-9) << i;

  // No time at all still moves once, to the end; a path of no length stays put.
  EXPECT_EQ(dragPath({{0, 0}, {5, 5}}, 0), (std::vector<eng::Vec2>{{5, 5}}));
  EXPECT_EQ(dragPath({{3, 3}, {3, 3}}, 3), (std::vector<eng::Vec2>{{3, 3}, {3, 3}, {3, 3}}));
}

}  // namespace
}  // namespace host
