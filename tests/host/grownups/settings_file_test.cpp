// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: read under the command line, written back line for line, bounded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/file_io.h"
#include "engine/base/message_text.h"
#include "host/grownups/settings_file.h"
#include "tests/host/scratch_test.h"

namespace host {
namespace {

using namespace host::test;
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------- settings file

TEST(SettingsFile, FillsWhatTheCommandLineLeftUnset) {
  ScopedEnv home("HOME", "/home/parent");
  ParsedOptions parsed = parseOptions({"--data-dir", "/cli/data"});
  ASSERT_TRUE(parsed.options);
  Options o = *parsed.options;
  const std::string text =
      "# set up for Mia\n"
      "\n"
      "  display = kiosk  \n"
      "data-dir=/from/file\n"
      "pictures-dir = ~/Drawings\n"
      "assisted-pointer = on\n"
      "play-time = 20\n"
      "play-with = one-switch\n"
      "scan-seconds = 4\n"
      "switch = tap\n"
      "language = pt_BR\n";
  EXPECT_EQ(applySettings(text, o), std::nullopt);
  EXPECT_EQ(o.input, InputMode::OneSwitch);
  EXPECT_EQ(o.scanSeconds, 4);
  EXPECT_EQ(o.switchSource, SwitchSource::Tap);
  EXPECT_EQ(o.display, Display::Kiosk);
  EXPECT_EQ(o.assistedPointer, true);
  EXPECT_EQ(o.playTimeMinutes, 20);
  EXPECT_EQ(*o.dataDir, "/cli/data");  // the command line wins
  EXPECT_EQ(*o.picturesDir, "/home/parent/Drawings");
  EXPECT_FALSE(o.assets);
  EXPECT_EQ(o.language, "pt_BR");
  Options spanish = *parseOptions({"--language", "es"}).options;
  EXPECT_EQ(applySettings("language = fr\n", spanish), std::nullopt);
  EXPECT_EQ(spanish.language, "es");

  Options windowed = *parseOptions({"--windowed"}).options;
  EXPECT_EQ(applySettings("display = fullscreen\n", windowed), std::nullopt);
  EXPECT_EQ(windowed.display, Display::Windowed);

  Options limited = *parseOptions({"--play-time", "10"}).options;
  EXPECT_EQ(applySettings("play-time = off\nassisted-pointer = off\n", limited), std::nullopt);
  EXPECT_EQ(limited.playTimeMinutes, 10);
  EXPECT_EQ(limited.assistedPointer, false);
  EXPECT_EQ(parseOptions({"--play-time=off"}).options->playTimeMinutes, 0);
  EXPECT_EQ(parseOptions({"--assisted-pointer"}).options->assistedPointer, true);
  for (const char* bad : {"15", "0", "-10", "10min", ""})
    EXPECT_FALSE(parseOptions({"--play-time", bad}).options) << bad;
  Options keys = *parseOptions({"--input", "keyboard"}).options;
  EXPECT_EQ(applySettings("play-with = two-switches\n", keys), std::nullopt);
  EXPECT_EQ(keys.input, InputMode::Keyboard);
  for (const char* bad : {"switch", "one_switch", "Keyboard", ""})
    EXPECT_FALSE(parseOptions({"--input", bad}).options) << bad;
  for (const char* bad : {"0", "6", "1.5", "two"}) EXPECT_FALSE(parseOptions({"--scan-seconds", bad}).options) << bad;
}

TEST(SettingsFile, ABadLineIsNamedAndChangesNothing) {
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"# mode\ndisplay = big\n", "2: display must be windowed, fullscreen or kiosk, not \"big\""},
      {"volume = 3\n", "1: unknown setting \"volume\""},
      {"kiosk\n", "1: expected \"key = value\""},
      {"display = kiosk\n# again\ndisplay = kiosk\n", "3: display is set twice"},
      {"assets =\n", "1: assets needs a folder"},
      {"music-volume = 2\n", "1: music-volume must be a fraction from 0 to 1, not \"2\""},
      {"mute = maybe\n", "1: mute must be on or off"},
      {"assisted-pointer = yes\n", "1: assisted-pointer must be on or off"},
      {"play-time = 15\n", "1: play-time must be off, 10, 20 or 30"},
      {"play-with = mouse\n", "1: play-with must be touch, keyboard, one-switch or two-switches, not \"mouse\""},
      {"scan-seconds = 0\n", "1: scan-seconds must be a whole number from 1 to 5"},
      {"switch = foot\n", "1: switch must be key, tap or key-or-tap"},
      {"language = French\n", "1: language must be a code such as en or pt_BR, not \"French\""},
      {"language = pt_br\n", "1: language must be a code"},
      {"gate-rounds = -1\n", "1: gate-rounds must be a whole number from 0 to 1000000, not \"-1\""},
      {"gate-lock-until = 1.7e9\n", "1: gate-lock-until must be seconds since 1970, a whole number"},
      {"window = 600x800\n", "1: window must be WIDTHxHEIGHT+X+Y such as 600x800+40+30, not \"600x800\""},
      {"play-time-used = 5.5\n", "1: play-time-used must be seconds, a whole number"},
      {"play-time-used-at = -3\n", "1: play-time-used-at must be seconds since 1970, a whole number"},
  };
  for (const auto& [text, want] : bad) {
    Options o;
    std::optional<std::string> err = applySettings(text, o);
    ASSERT_TRUE(err) << text;
    EXPECT_EQ(err->rfind(want, 0), 0u) << *err;
    EXPECT_FALSE(o.display) << text;
    // Skipping (the window's way): the same words, and the good line after it still counts.
    Options lenient;
    std::vector<std::string> skipped;
    EXPECT_EQ(applySettings(text + "mute = on\n", lenient, true, &skipped), std::nullopt) << text;
    ASSERT_EQ(skipped.size(), 1u) << text;
    EXPECT_EQ(skipped[0], *err);
    EXPECT_EQ(lenient.mute, true) << text;
  }
}

// The window's last place: read as it is written, a screen left of or above the main one
// included; anything else is no place.
TEST(SettingsFile, TheWindowsPlaceReadsAsItIsWritten) {
  const std::pair<const char*, std::optional<WindowPlace>> cases[] = {
      {"600x800+40+30", WindowPlace{600, 800, 40, 30}},
      {"480x640+-1200+-20", WindowPlace{480, 640, -1200, -20}},
      {"0x800+0+0", std::nullopt},
      {"600x800+40", std::nullopt},
      {"600x800-40-30", std::nullopt},
      {"600 x 800+1+1", std::nullopt},
      {"600x800+1+1+1", std::nullopt},
      {"999999x800+0+0", std::nullopt},
      {"x+0+0", std::nullopt},
  };
  for (const auto& [text, want] : cases) {
    EXPECT_EQ(parseWindowPlace(text), want) << text;
    if (want) {
      EXPECT_EQ(windowPlaceText(*want), text);
    }
  }
}

TEST(SettingsFile, AChangeKeepsEveryOtherLineAsItWas) {
  const std::string text =
      "# Mia's tablet\n"
      "display = fullscreen\n"
      "\n"
      "  music-volume=0.2\n"
      "# music-volume = 1 (too loud)\n"
      "mute = off";
  const std::pair<std::pair<const char*, const char*>, std::string> cases[] = {
      {{"music-volume", "0.5"},
       "# Mia's tablet\ndisplay = fullscreen\n\n  music-volume=0.5\n# music-volume = 1 (too loud)\nmute = off\n"},
      {{"mute", "on"},
       "# Mia's tablet\ndisplay = fullscreen\n\n  music-volume=0.2\n# music-volume = 1 (too loud)\nmute = on\n"},
      {{"play-time", "20"},
       "# Mia's tablet\ndisplay = fullscreen\n\n  music-volume=0.2\n# music-volume = 1 (too loud)\nmute = "
       "off\nplay-time = 20\n"},
  };
  for (const auto& [change, want] : cases) {
    const std::string changed = withSetting(text, change.first, change.second);
    EXPECT_EQ(changed, want) << change.first;
    Options o;
    EXPECT_EQ(applySettings(changed, o), std::nullopt) << changed;  // still a good file
  }
  // Written to a file that is not there yet, with its folder.
  fs::path dir = freshDir("write");
  const fs::path file = dir / "quillabee" / "quillabee.conf";
  ASSERT_EQ(writeSetting(file.string(), "language", "pt_BR"), std::nullopt);
  ASSERT_EQ(writeSetting(file.string(), "mute", "on"), std::nullopt);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "language = pt_BR\nmute = on\n");
  fs::remove_all(dir);
}

TEST(SettingsFile, LivesInTheConfigFolderAndMayBeMissing) {
  fs::path dir = freshDir("config\x1b[2J");
  ScopedEnv config("XDG_CONFIG_HOME", dir.string());
  const std::string path = (dir / "quillabee" / "quillabee.conf").string();
  EXPECT_EQ(settingsFilePath(), path);
  Options o;
  EXPECT_EQ(applySettingsFile(path, o), std::nullopt);
  fs::create_directories(dir / "quillabee");
  std::ofstream(path) << "display = windowd\n";
  std::optional<std::string> err = applySettingsFile(path, o);
  ASSERT_TRUE(err);
  // The file's own path is quoted like the rest (it used to be written raw).
  EXPECT_EQ(err->rfind(eng::quoteForMessage(path, eng::kQuotedPathBytes) + ", line 1: display must be", 0), 0u) << *err;
  EXPECT_EQ(err->find('\x1b'), std::string::npos) << *err;
  fs::remove_all(dir);
}

// The base folder rules: absolute paths only (a relative XDG_CONFIG_HOME or HOME is ignored),
// and with no home there is no settings file at all, never one under the working folder.
TEST(SettingsFile, FollowsTheBaseFolderRules) {
  struct Case {
    const char* what;
    std::optional<std::string> config, home;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"an absolute XDG_CONFIG_HOME", "/cfg", "/home/p", "/cfg/quillabee/quillabee.conf"},
      {"a relative one is ignored", "cfg", "/home/p", "/home/p/.config/quillabee/quillabee.conf"},
      {"an empty one is ignored", "", "/home/p", "/home/p/.config/quillabee/quillabee.conf"},
      {"no home", std::nullopt, std::nullopt, std::nullopt},
      {"a relative home", "cfg", ".", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv config("XDG_CONFIG_HOME", c.config);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(settingsFilePath(), c.path);
    // "~/" in a folder needs a home too.
    Options o;
    std::optional<std::string> err = applySettings("data-dir = ~/games\n", o);
    if (c.home && c.home->front() == '/') {
      EXPECT_EQ(err, std::nullopt);
      EXPECT_EQ(o.dataDir, *c.home + "/games");
    } else {
      ASSERT_TRUE(err);
      EXPECT_NE(err->find("HOME names none"), std::string::npos) << *err;
    }
  }
}

// A byte-order mark some editors write at the start is skipped (it used to make the first line
// an unknown setting, echoed raw), and kept when the file is written back.
TEST(SettingsFile, SkipsAByteOrderMark) {
  const std::string text = "\xef\xbb\xbfmute = on\nlanguage = es\n";
  Options o;
  EXPECT_EQ(applySettings(text, o), std::nullopt);
  EXPECT_EQ(o.mute, true);
  EXPECT_EQ(withSetting(text, "mute", "off"), "\xef\xbb\xbfmute = off\nlanguage = es\n");
}

// The settings file is read with caps, like a script: a link to a device or a FIFO is refused
// without blocking, so is a file too large or with too many lines; a file of another user's
// (a link to their secrets) is never quoted, and the user's own is quoted cut and escaped.
TEST(SettingsFile, IsReadWithinBoundsAndQuotedOnlyWhenItIsTheUsers) {
  fs::path dir = freshDir("bounds");
  const fs::path file = dir / "quillabee.conf";
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* says;
    const char* never;
  };
  const Case cases[] = {
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); }, "not a regular file", nullptr},
      {"a link to a FIFO",
       [&] {
         ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
         fs::create_symlink(dir / "fifo", file);
       },
       "not a regular file", nullptr},
      {"too large", [&] { std::ofstream(file) << std::string(kMaxSettingsBytes + 1, '#'); }, "larger than", nullptr},
      {"too many lines", [&] { std::ofstream(file) << std::string(kMaxSettingsLines + 1, '\n') << "display = x\n"; },
       "more than", nullptr},
      {"escapes in the user's own", [&] { std::ofstream(file) << "\x1b[2J" << std::string(500, 'z') << "\n"; },
       "\\x1b[2Jzzz", "\x1b"},
      {"another user's",
       [&] {
         std::ofstream(file) << "root-password-is-hunter2\n";
         if (root) ::chown(file.c_str(), 65534, 65534);
       },
       root ? "not quoted" : "hunter2", root ? "hunter2" : nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    fs::remove(dir / "fifo");
    c.make();
    Options o;
    std::optional<std::string> err = applySettingsFile(file.string(), o);
    ASSERT_TRUE(err);
    EXPECT_NE(err->find(c.says), std::string::npos) << *err;
    if (c.never) {
      EXPECT_EQ(err->find(c.never), std::string::npos) << *err;
    }
    EXPECT_LT(err->size(), 300u) << *err;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace host
