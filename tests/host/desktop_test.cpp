// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's own parts, without a window: the settings file, the grown-ups gate and
// the session that routes input to it, sharing into the pictures folder, and recording a
// session as a script that replays at the same frames.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

#include "engine/base/file_io.h"
#include "engine/platform/null/null_audio.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/host_services.h"
#include "game/app/bridge_class.h"
#include "host/desktop_session.h"
#include "host/grownups_gate.h"
#include "host/host_overlay.h"
#include "host/host_services_desktop.h"
#include "host/overlay_input.h"
#include "host/page_address.h"
#include "host/recorder.h"
#include "host/replay.h"
#include "host/script.h"
#include "host/settings_file.h"
#include "host/share_desktop.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using eng::TouchPhase;

// Makes an empty folder for one test. Process id, test name and tag go into the path, so parallel
// runs and two folders in one test never collide. It needs a running test, since the name comes
// from gtest's current test, and whoever calls it removes the folder.
fs::path freshDir(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() /
                 ("quill_desktop_" + std::to_string(getpid()) + "_" + info->name() + "_" + tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  // Keeps the name as a bare pointer, so pass a string literal or something else that outlives the
  // object.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer getenv returns may go stale
    // once the environment changes.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set at all, which the destructor restores with unsetenv
  // rather than with an empty value.
  std::optional<std::string> old_;
};

// ---------------------------------------------------------------------------- settings file

TEST(SettingsFile, FillsWhatTheCommandLineLeftUnset) {
  // A fixed HOME makes the expansion of "~/Drawings" further down predictable.
  ScopedEnv home("HOME", "/home/parent");
  ParsedOptions parsed = parseOptions({"--data-dir", "/cli/data"});
  ASSERT_TRUE(parsed.options);
  Options o = *parsed.options;
  // The lines differ on purpose: a comment, a blank line, spaces around both key and value, and no
  // spaces at all must all be read the same way.
  const std::string text =
      "# set up for Mia\n"
      "\n"
      "  display = kiosk  \n"
      "data-dir=/from/file\n"
      "pictures-dir = ~/Drawings\n"
      "assisted-pointer = on\n"
      "play-time = 20\n"
      "language = pt_BR\n";
  EXPECT_EQ(applySettings(text, o), std::nullopt);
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
  // The file's "off" for play time loses to the 10 given on the command line, while its "off" for
  // the pointer is taken and stored as false, which is not the same as unset.
  EXPECT_EQ(applySettings("play-time = off\nassisted-pointer = off\n", limited), std::nullopt);
  EXPECT_EQ(limited.playTimeMinutes, 10);
  EXPECT_EQ(limited.assistedPointer, false);
  // "off" becomes 0 minutes, a set value that a file can no longer fill. The number 0 itself is
  // refused in the loop below, as is 15, which is not one of the offered lengths.
  EXPECT_EQ(parseOptions({"--play-time=off"}).options->playTimeMinutes, 0);
  EXPECT_EQ(parseOptions({"--assisted-pointer"}).options->assistedPointer, true);
  for (const char* bad : {"15", "0", "-10", "10min", ""})
    EXPECT_FALSE(parseOptions({"--play-time", bad}).options) << bad;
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
      {"language = French\n", "1: language must be a code such as en or pt_BR, not \"French\""},
      {"language = pt_br\n", "1: language must be a code"},
  };
  for (const auto& [text, want] : bad) {
    Options o;
    std::optional<std::string> err = applySettings(text, o);
    ASSERT_TRUE(err) << text;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and a row may give just the beginning of the message.
    EXPECT_EQ(err->rfind(want, 0), 0u) << *err;
    // The "set twice" row has a good display line before the bad one, and display must still be
    // unset: one bad line keeps the good ones from being applied too.
    EXPECT_FALSE(o.display) << text;
  }
}

// A setting already in the text is changed in place, with its indentation and its spacing around
// "=" kept. A commented-out line does not count as the setting, a new key goes at the end, and a
// missing final newline is added first, so "mute = off" does not run into "play-time = 20".
TEST(SettingsFile, AChangeKeepsEveryOtherLineAsItWas) {
  const std::string text =
      "# Mia's tablet\n"
      "display = fullscreen\n"
      "\n"
      "  music-volume=0.2\n"
      "# music-volume = 1 (too loud)\n"
      "mute = off";
  const std::pair<std::pair<const char*, const char*>, std::string> cases[] = {
      {{"music-volume", "0.5"}, "# Mia's tablet\ndisplay = fullscreen\n\n  music-volume=0.5\n# music-volume = 1 (too loud)\nmute = off\n"},
      {{"mute", "on"}, "# Mia's tablet\ndisplay = fullscreen\n\n  music-volume=0.2\n# music-volume = 1 (too loud)\nmute = on\n"},
      {{"play-time", "20"}, "# Mia's tablet\ndisplay = fullscreen\n\n  music-volume=0.2\n# music-volume = 1 (too loud)\nmute = off\nplay-time = 20\n"},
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
  // The second write has to read back the first and add to it, so both lines are expected in the
  // file in the order they were written.
  ASSERT_EQ(writeSetting(file.string(), "mute", "on"), std::nullopt);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "language = pt_BR\nmute = on\n");
  fs::remove_all(dir);
}

TEST(SettingsFile, LivesInTheConfigFolderAndMayBeMissing) {
  fs::path dir = freshDir("config");
  ScopedEnv config("XDG_CONFIG_HOME", dir.string());
  EXPECT_EQ(settingsFilePath(), (dir / "quillabee" / "quillabee.conf").string());
  Options o;
  // No file exists yet, and that is no error: the options simply stay as they are.
  EXPECT_EQ(applySettingsFile(settingsFilePath(), o), std::nullopt);
  fs::create_directories(dir / "quillabee");
  std::ofstream(dir / "quillabee" / "quillabee.conf") << "display = windowd\n";
  std::optional<std::string> err = applySettingsFile(settingsFilePath(), o);
  ASSERT_TRUE(err);
  // Reading from a file puts the path and the word "line" before the message that applySettings
  // gives for plain text.
  EXPECT_EQ(err->rfind(settingsFilePath() + ", line 1: display must be", 0), 0u) << *err;
  fs::remove_all(dir);
}

// The settings file is read with caps, like a script: a link to a device or a FIFO is refused
// without blocking, so is a file too large or with too many lines; a file of another user's
// (a link to their secrets) is never quoted, and the user's own is quoted cut and escaped.
TEST(SettingsFile, IsReadWithinBoundsAndQuotedOnlyWhenItIsTheUsers) {
  fs::path dir = freshDir("bounds");
  const fs::path file = dir / "quillabee.conf";
  // Only root can hand a file to another user. For anyone else the last case keeps the user's own
  // file and expects its text to be quoted instead.
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* says;
    // Text that must not turn up in the message, or null when the case has nothing to hide.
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
      {"escapes in the user's own",
       [&] { std::ofstream(file) << "\x1b[2J" << std::string(500, 'z') << "\n"; }, "\\x1b[2Jzzz", "\x1b"},
      {"another user's", [&] {
         std::ofstream(file) << "root-password-is-hunter2\n";
         if (root) ::chown(file.c_str(), 65534, 65534);
       }, root ? "not quoted" : "hunter2", root ? "hunter2" : nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing a symbolic link takes away the link and not its target, and removing a name that is
    // not there is no error, so every case starts from an empty folder.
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

// -------------------------------------------------------------------------------- the gate

// A director with no pixels, current, and every trace line kept.
struct Stage {
  Stage() {
    director.makeCurrent();
    // Each trace line is parsed as it arrives, so tests can look at fields instead of comparing
    // text.
    director.trace().setSink([this](const std::string& line) { lines.push_back(eng::Json::parse(line)); });
  }
  std::vector<eng::Json> gateLines() const {
    std::vector<eng::Json> out;
    for (const eng::Json& j : lines)
      if (j["ev"] == "gate") out.push_back(j);
    return out;
  }
  eng::RecordingRenderer renderer;
  eng::Director director{renderer};
  std::vector<eng::Json> lines;
};

eng::Vec2 centre(const eng::Rect& r) { return {r.midX(), r.midY()}; }

// Presses and releases at one point, straight on the gate with no frame in between. Tests that
// need the full input route use SessionRig::tap instead.
void tapOn(GrownupsGate& gate, eng::Vec2 p) {
  gate.touch(TouchPhase::Began, p);
  gate.touch(TouchPhase::Ended, p);
}

// Taps `number` digit by digit on the gate's pad.
void typeOn(GrownupsGate& gate, int number) {
  for (char digit : std::to_string(number)) tapOn(gate, centre(GrownupsGate::keyBox(digit - '0')));
}

// Reduces the trace to the order of the gate's events, which shows what happened as well as what
// did not: a dropped request leaves no entry.
std::vector<std::string> gateCalls(const Stage& stage) {
  std::vector<std::string> calls;
  for (const eng::Json& j : stage.gateLines()) calls.push_back(j["call"]);
  return calls;
}

TEST(GrownupsGate, OnlyTheRightProductLetsTheRequestThrough) {
  Stage stage;
  // The last argument seeds the choice of products, so a run asks the same ones each time.
  GrownupsGate gate(stage.director.trace(), 11);
  int passed = 0;
  for (int round = 0; round < 2; ++round) {
    gate.open("popup1", [&] { ++passed; });
    ASSERT_TRUE(gate.isOpen());
    const GrownupsGate::Sum s = gate.sum();
    // Factors from 4 to 9 give products from 16 to 81, always two digits. The tests below rely on
    // that when they split an answer into tens and units, and one more than the answer, at most
    // 82, still has two.
    EXPECT_TRUE(s.a >= 4 && s.a <= 9 && s.b >= 4 && s.b <= 9) << s.a << " x " << s.b;
    switch (round) {
      case 0: gate.backKey(true), gate.backKey(false); break;  // the back key
      case 1: tapOn(gate, {20, 20}); break;                    // outside the card
    }
    EXPECT_FALSE(gate.isOpen()) << round;
  }
  EXPECT_EQ(passed, 0);

  // A touch that slides off a key types nothing; a tap on the card between keys neither.
  gate.open("popup1", [&] { ++passed; });
  const eng::Vec2 five = centre(GrownupsGate::keyBox(5));
  // The finger goes down on the 5 but comes up 200 points to the side, so the key under the press
  // must not count.
  gate.touch(TouchPhase::Began, five);
  gate.touch(TouchPhase::Moved, {five.x + 200, five.y});
  gate.touch(TouchPhase::Ended, {five.x + 200, five.y});
  tapOn(gate, {GrownupsGate::cardBox().midX(), GrownupsGate::cardBox().maxY() - 10});
  EXPECT_EQ(gate.entry(), "");
  EXPECT_TRUE(gate.isOpen());
  // One digit is not an answer; a second request while open is dropped; the right product
  // runs the first one, once.
  const int answer = gate.sum().answer();
  // For 42 this taps 4 and then 2. The gate judges by itself after the second digit; there is no
  // key to confirm.
  tapOn(gate, centre(GrownupsGate::keyBox(answer / 10)));
  EXPECT_EQ(gate.entry(), std::to_string(answer / 10));
  int second = 0;
  gate.open("open_url", [&] { ++second; });
  tapOn(gate, centre(GrownupsGate::keyBox(answer % 10)));
  EXPECT_FALSE(gate.isOpen());
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(second, 0);
  // Two cancelled rounds come first, then one open and one pass. The request made while the gate
  // was open left no line of its own.
  EXPECT_EQ(gateCalls(stage), (std::vector<std::string>{"open", "cancel", "open", "cancel", "open", "pass"}));

  // The card says what it guards.
  using G = GrownupsGate::Guard;
  const std::pair<const char*, G> guards[] = {{"popup1", G::Quit},        {"quit", G::Quit},
                                              {"open_url", G::WebPage},   {"rate", G::WebPage},
                                              {"ShareImageAndroidJNI", G::Share}, {"settings", G::Settings}};
  for (const auto& [what, guard] : guards) EXPECT_EQ(GrownupsGate::guardOf(what), guard) << what;
}

TEST(GrownupsGate, TwoWrongAnswersInARowLockItForThirtySeconds) {
  Stage stage;
  GrownupsGate gate(stage.director.trace(), 5);
  // Moves only the gate's clock, at 60 frames to the second, so the waits below are exact frame
  // counts.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) gate.update(eng::Director::kFrameInterval);
  };
  bool passed = false;
  gate.open("settings", [&] { passed = true; });
  const GrownupsGate::Sum first = gate.sum();
  typeOn(gate, first.answer() + 1);  // a wrong answer: a second try at once, on a new product
  ASSERT_TRUE(gate.isOpen());
  EXPECT_FALSE(gate.isLocked());
  // Comparing both factors shows that a new product was drawn, so the first answer cannot simply
  // be corrected by one.
  EXPECT_FALSE(gate.sum().a == first.a && gate.sum().b == first.b);
  EXPECT_EQ(gate.entry(), "");
  gate.backKey(false);  // closing does not forget the wrong answer
  gate.open("settings", [&] { passed = true; });
  typeOn(gate, gate.sum().answer() + 1);
  ASSERT_TRUE(gate.isLocked());
  EXPECT_TRUE(gate.isOpen()) << "the calm wait card stays up";

  // Locked: the pad takes nothing, and reopening shows the wait, until 30 s have gone.
  const int answer = gate.sum().answer();
  frames(60);
  typeOn(gate, answer);
  EXPECT_FALSE(passed);
  EXPECT_EQ(gate.entry(), "");
  // The wait card closes like the ordinary one, and the lock keeps running down while no card is
  // shown.
  tapOn(gate, {20, 20});
  EXPECT_FALSE(gate.isOpen());
  frames(60 * 27);
  gate.open("settings", [&] { passed = true; });
  EXPECT_TRUE(gate.isLocked());
  typeOn(gate, gate.sum().answer());
  EXPECT_FALSE(passed);
  // The lock lasts 1800 frames. 60 and 1620 have gone, so these 119 bring it to 1799, still
  // locked, and the single frame after them ends it.
  frames(30 * 60 - 60 - 27 * 60 - 1);
  EXPECT_TRUE(gate.isLocked());
  frames(1);
  ASSERT_FALSE(gate.isLocked());
  ASSERT_TRUE(gate.isOpen()) << "the card open when the lock ends asks a new product";
  typeOn(gate, gate.sum().answer());
  EXPECT_TRUE(passed);
  // Entry 7, counted from 0, is the third opening: open, wrong, cancel, open, wrong, lock and
  // cancel come before it. An opening during the lock says so in its trace line.
  const eng::Json locked = stage.gateLines().at(7);
  EXPECT_EQ(locked["call"], "open");
  EXPECT_EQ(locked["locked"], true);
  EXPECT_EQ(gateCalls(stage), (std::vector<std::string>{"open", "wrong", "cancel", "open", "wrong", "lock", "cancel",
                                                        "open", "unlock", "pass"}));

  // 20 s without an answer close it.
  gate.open("rate", nullptr);
  frames(20 * 60 - 1);
  EXPECT_TRUE(gate.isOpen());
  frames(1);
  EXPECT_FALSE(gate.isOpen());
  EXPECT_EQ(gateCalls(stage).back(), "timeout");

  // The same seed asks the same products: a replay meets the gate it recorded.
  GrownupsGate a(stage.director.trace(), 99), b(stage.director.trace(), 99);
  a.open("x", nullptr);
  b.open("x", nullptr);
  // Packs both factors into one number, so 4 and 7 become 47 and a single comparison covers the
  // pair in order.
  EXPECT_EQ(a.sum().a * 10 + a.sum().b, b.sum().a * 10 + b.sum().b);
}

// A toddler at the gate: taps anywhere, mostly on the card, through the same input route as
// the runner's and the window's. Over 10,000 openings few pass, and none while it is locked.
TEST(GrownupsGate, RandomTappingRarelyPassesAndNeverThroughALock) {
  Stage stage;
  stage.director.trace().setSink(nullptr);  // ten thousand openings: the lines are not needed
  stage.director.runWithScene(eng::Scene::create());
  // The overlay's seed and the generator's below are both fixed, so a failure can be repeated with
  // the same standard library.
  HostOverlay overlay(stage.director.trace(), 2024);
  // The child's input has the assisted pointer off and queues its touches on the director. The
  // overlay input sits in front of it and decides whether the gate or the child gets a touch.
  ChildInput child(stage.director, false, 0,
                   [&](TouchPhase phase, eng::Vec2 p) { stage.director.queueTouch(phase, p); });
  OverlayInput input(stage.director, overlay, child);
  std::mt19937_64 random(77);
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto frame = [&] {
    stage.director.step();
    input.afterFrame();
  };
  const eng::Rect card = GrownupsGate::cardBox();
  constexpr int kAttempts = 10000, kTapsAtMost = 30;
  int passes = 0, passedLocked = 0, lockedOpenings = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    overlay.openGrownupsPage();
    const bool lockedAtOpen = overlay.gate().isLocked();
    lockedOpenings += lockedAtOpen;
    for (int tap = 0; tap < kTapsAtMost && overlay.gate().isOpen(); ++tap) {
      // Nine taps in ten land on the card, where the keys are. The rest fall anywhere on the 768
      // by 1024 screen and may close the gate.
      const eng::Vec2 p = real(0, 1) < 0.9 ? eng::Vec2{real(card.minX(), card.maxX()), real(card.minY(), card.maxY())}
                                           : eng::Vec2{real(0, 768), real(0, 1024)};
      // Read before the tap, so that a pass is judged by the state the tap met and not by the one
      // it left behind.
      const bool locked = overlay.gate().isLocked();
      input.touch(TouchPhase::Began, p);
      frame();
      input.touch(TouchPhase::Ended, p);
      frame();
      // The page showing is the sign that the gate let the request through. It is hidden again so
      // that it is not counted a second time on the next tap.
      if (overlay.page().isShown()) {
        ++passes;
        passedLocked += locked;
        overlay.page().hide();
      }
      overlay.update(real(0, 1.5));  // a pause between taps
    }
    overlay.update(real(0, 8));  // and between tries
  }
  // At most 400 of the 10,000 openings may pass.
  EXPECT_LE(passes, kAttempts * 4 / 100);
  // Without this check, finding no pass through a lock would prove nothing, since the lock might
  // never have come up.
  EXPECT_GT(lockedOpenings, 0) << "the toddler never met the lock";
  EXPECT_EQ(passedLocked, 0);
}

// ----------------------------------------------------------------------------- the session

// A game of one layer that records what reaches it and makes the host calls the real game
// makes: the exit request on the back key's release, sharing and "more apps" on taps at
// the top of the screen.
struct TinyGame {
  std::vector<std::string> heard;
  // Null until the launch hook has run. The listeners use it, and they exist only from then on.
  game::HostServices* host = nullptr;

  // The hooks capture this object by address, so it has to stay in place and outlive them.
  GameHooks hooks() {
    GameHooks h;
    h.launch = [this](eng::Director& director, game::HostServices& services) {
      host = &services;
      auto scene = eng::Scene::create();
      auto layer = eng::Layer::create();
      auto touch = std::make_unique<eng::TouchListener>();
      // Cuts coordinates to whole numbers: 100.25 is heard as 100.
      auto word = [](eng::Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); };
      touch->onTouchBegan = [this, word](const eng::Touch& t) {
        heard.push_back("began " + word(t.location));
        return true;
      };
      touch->onTouchMoved = [this, word](const eng::Touch& t) { heard.push_back("moved " + word(t.location)); };
      touch->onTouchEnded = [this, word](const eng::Touch& t) {
        heard.push_back("ended " + word(t.location));
        // Only a touch that ends above 1000 shares, which is why the sharing tests tap at a height
        // of 1010 and the others stay lower.
        if (t.location.y > 1000) host->callHostMethod(game::kHostActivityClass, "ShareImageAndroidJNI",
                                                      "(Ljava/lang/String;)V", {"ScreenShot.png"});
      };
      auto keys = std::make_unique<eng::KeyListener>();
      // Only the release is listened to, so one press and release of the back key is heard as a
      // single "back".
      keys->onKeyReleased = [this](int) {
        heard.push_back("back");
        host->callHostMethod(game::kHostActivityClass, "popup1", "()V", {});
      };
      // Both listeners are tied to the layer through its raw pointer, so this must come before the
      // layer is moved into the scene and the local pointer becomes null.
      director.events().addTouchListener(layer.get(), std::move(touch));
      director.events().addKeyListener(layer.get(), std::move(keys));
      scene->addChild(std::move(layer));
      director.runWithScene(std::move(scene));
    };
    h.enterBackground = [this] { heard.push_back("background"); };
    h.enterForeground = [this] { heard.push_back("foreground"); };
    return h;
  }
};

// A whole session without a window: stage, overlay, services, game and session are wired together,
// the browser and the clock are replaced, and events go in as the window would send them. Input is
// handed over first and the game hears it once frames are stepped.
struct SessionRig {
  explicit SessionRig(Recorder* recorder = nullptr, std::optional<Timeline> replay = std::nullopt,
                      std::string rateUrl = "https://rate.example/", std::string pagesDir = "",
                      bool assistedPointer = false, int playTimeMinutes = 0)
      : data(freshDir("data")), pictures(freshDir("pictures")), overlay(stage.director.trace(), 3) {
    DesktopHostServices::Setup setup;
    setup.dataDir = data.string();
    setup.picturesDir = pictures.string();
    setup.rateUrl = rateUrl;
    setup.pagesDir = pagesDir;
    setup.epoch = 1700000000;
    // Notes the address instead of starting a browser and reports success, so tests can check
    // exactly what would have been opened.
    setup.browser = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    // A clock that stands still makes the name of a shared picture predictable and puts two shares
    // into the same second.
    setup.now = [] { return 1714582205.0; };
    services = std::make_unique<DesktopHostServices>(stage.director, overlay, setup);
    hooks = game.hooks();
    session = std::make_unique<DesktopSession>(DesktopSession::Setup{stage.director, hooks, *services, overlay,
                                                                     recorder, std::move(replay), nullptr,
                                                                     assistedPointer, playTimeMinutes});
    // The rig launches the game itself, after the session is built, so the game's host pointer and
    // listeners are ready before the first frame.
    hooks.launch(stage.director, *services);
  }
  ~SessionRig() {
    fs::remove_all(data);
    fs::remove_all(pictures);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session->step();
  }
  // Only hands the event over without stepping, so a test can place several events before one
  // frame.
  void touch(eng::sdl::WindowEvent::Type type, eng::Vec2 p) {
    eng::sdl::WindowEvent e;
    e.type = type;
    e.point = p;
    session->handle(e);
  }
  // A frame passes after the press and another after the release, so the two halves arrive in
  // separate steps.
  void tap(eng::Vec2 p) {
    touch(eng::sdl::WindowEvent::Type::TouchBegan, p);
    frames(1);
    touch(eng::sdl::WindowEvent::Type::TouchEnded, p);
    frames(1);
  }
  void back() {
    eng::sdl::WindowEvent e;
    e.type = eng::sdl::WindowEvent::Type::BackKey;
    e.pressed = true;
    session->handle(e);
    e.pressed = false;
    session->handle(e);
    frames(1);
  }
  // Taps the gate's answer (`off` more than it: a wrong one).
  void answerGate(int off = 0) {
    // The digits are taken once, before the first tap. They stay right even though the gate may
    // draw a new product after the last one.
    for (char digit : std::to_string(overlay.gate().sum().answer() + off))
      tap(centre(GrownupsGate::keyBox(digit - '0')));
  }

  // Members are built in this order and destroyed in reverse: the overlay needs the stage's trace,
  // the hooks point into the game, and the session goes before the services it uses.
  Stage stage;
  fs::path data, pictures;
  HostOverlay overlay;
  TinyGame game;
  GameHooks hooks;
  std::vector<std::string> opened;
  std::unique_ptr<DesktopHostServices> services;
  std::unique_ptr<DesktopSession> session;
};

TEST(DesktopSession, WhileTheGateIsOpenTheGameHearsNothing) {
  SessionRig rig;
  rig.frames(1);
  rig.back();  // the game asks to exit: the gate opens
  ASSERT_TRUE(rig.overlay.gate().isOpen());
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"back"}));
  // The tap that closes the gate is used up by it, so the list of what the game heard does not
  // grow.
  rig.tap({100, 100});  // on the backdrop, outside the card: the gate closes
  EXPECT_FALSE(rig.overlay.gate().isOpen());
  rig.back();
  // Only one wrong answer is given in this test. A second in a row would lock the gate, and the
  // right answer at the end could not get through.
  rig.answerGate(1);
  rig.tap({100, 100});
  EXPECT_FALSE(rig.overlay.gate().isOpen());
  EXPECT_FALSE(rig.session->finished()) << "a wrong answer let the exit through";
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"back", "back"}));
  rig.tap({200, 200});  // the gate is shut again: the game has its input back
  EXPECT_EQ(rig.game.heard.back(), "ended 200,200");

  rig.back();
  rig.answerGate();
  EXPECT_TRUE(rig.session->finished());
  EXPECT_EQ(rig.game.heard.back(), "back");
}

TEST(DesktopSession, ATouchHeldWhenTheGateOpensEndsForTheGame) {
  SessionRig rig;
  using T = eng::sdl::WindowEvent::Type;
  rig.touch(T::TouchBegan, {300, 300});
  rig.frames(1);
  rig.touch(T::TouchMoved, {310, 320});
  rig.frames(1);
  rig.services->requestQuit();  // the window's close button in kiosk mode
  // Gives the gate time to open, and the game's held touch ends by itself.
  rig.frames(2);
  rig.touch(T::TouchMoved, {330, 340});  // the same finger, now the gate's
  rig.touch(T::TouchEnded, {330, 340});
  rig.frames(1);
  // The touch ends at 310,320, the last place the game knew of, and not at 330,340, where the
  // finger was really lifted. The game is never left with a touch that does not end.
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"began 300,300", "moved 310,320", "ended 310,320"}));
  EXPECT_TRUE(rig.overlay.gate().isOpen());
  rig.answerGate();
  EXPECT_TRUE(rig.session->finished());
}

TEST(DesktopSession, TheAssistedPointerFollowsTheHoverAndLetsGoWhenTheGateOpens) {
  SessionRig rig(nullptr, std::nullopt, "https://rate.example/", "", /*assistedPointer=*/true);
  using T = eng::sdl::WindowEvent::Type;
  // With the assisted pointer a tap only puts the touch down. It stays down and follows the hover
  // until the next tap, so no "ended 300,300" is heard here.
  rig.tap({300, 300});
  rig.touch(T::Hover, {320, 330});
  rig.frames(1);
  rig.services->requestQuit();
  rig.frames(1);
  rig.touch(T::Hover, {400, 400});  // the gate is up: the game hears no more
  rig.frames(1);
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"began 300,300", "moved 320,330", "ended 320,330"}));
  rig.tap({100, 100});  // outside the card: the gate closes
  // The first of these two taps takes hold again and the second lets go, which is why the end is
  // heard at 210,210.
  rig.tap({200, 200});
  rig.tap({210, 210});
  EXPECT_EQ(rig.game.heard.back(), "ended 210,210");
}

TEST(DesktopSession, WhenPlayTimeIsUpTheGameSleepsUntilAGrownUpLetsItGoOn) {
  SessionRig rig(nullptr, std::nullopt, "https://rate.example/", "", false, /*playTimeMinutes=*/10);
  // Ten minutes at 60 frames a second, 36,000 frames, bring play exactly to its limit.
  rig.frames(10 * 60 * 60);
  rig.tap({300, 300});  // the limit has come: a last tap while play winds down
  rig.frames(60);
  EXPECT_EQ(rig.overlay.sleep().showing(), SleepScreen::Show::Asleep);
  rig.tap({310, 310});  // asleep: nothing happens
  // In the first seconds of sleep even the back key opens nothing. Ten seconds later the screen is
  // waiting, and the same key does bring up the gate.
  rig.back();
  EXPECT_FALSE(rig.overlay.gate().isOpen());
  rig.frames(10 * 60);
  EXPECT_EQ(rig.overlay.sleep().showing(), SleepScreen::Show::Waiting);
  rig.back();  // the back key asks the gate to quit; a wrong answer keeps the game asleep
  ASSERT_TRUE(rig.overlay.gate().isOpen());
  rig.answerGate(1);
  rig.tap({40, 40});  // off the card: the gate closes
  EXPECT_FALSE(rig.overlay.gate().isOpen());
  EXPECT_FALSE(rig.session->finished());
  rig.tap({40, 40});  // a tap opens the gate to go on
  ASSERT_TRUE(rig.overlay.gate().isOpen());
  // This request came from a tap, so the right answer wakes the game. Had it come from the back
  // key, it would have quit.
  rig.answerGate();
  EXPECT_EQ(rig.overlay.sleep().showing(), SleepScreen::Show::Hidden);
  rig.tap({330, 330});
  // Nothing touched or pressed during the sleep appears, neither the tap at 310,310 nor the back
  // key.
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"began 300,300", "ended 300,300", "began 330,330", "ended 330,330"}));
  EXPECT_FALSE(rig.session->finished());
}

TEST(DesktopSession, OffTheScreenNothingSoundsAndEverythingGoesOnWhereItWas) {
  SessionRig rig;
  eng::Director& director = rig.stage.director;
  eng::NullAudio audio(director.trace(), QUILL_ASSETS);
  director.setAudio(&audio);
  audio.playBackgroundMusic("Background_BG.mp3", false);
  // Two copies of one effect: the first is left playing and the second is paused by the game, so
  // coming back must tell the host's pause from the game's own.
  const auto playing = audio.playEffect("voices/en/Excellent.mp3");
  const auto heldByGame = audio.playEffect("voices/en/Excellent.mp3");
  audio.pauseEffect(heldByGame);
  rig.frames(6);
  // The 0.1 s are the six frames just stepped. The same figure is expected after the return, so
  // the 600 frames off the screen may not cost the effect anything.
  const double left = audio.effect(playing)->remaining - 0.1;  // seconds of it still to hear

  rig.session->background();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FALSE(audio.isEffectPlaying(playing));
  EXPECT_TRUE(audio.effect(playing)->paused);
  EXPECT_TRUE(audio.isEffectPaused(heldByGame));
  // What the game starts meanwhile waits too, and time off the screen is not played away.
  const auto meanwhile = audio.playEffect("voices/en/Excellent.mp3");
  EXPECT_TRUE(audio.effect(meanwhile)->paused);
  // The director is stepped directly, so ten seconds pass for the audio while the session is in
  // the background.
  for (int i = 0; i < 600; ++i) director.step();
  ASSERT_NE(audio.effect(playing), nullptr);

  rig.session->foreground();
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_TRUE(audio.isEffectPlaying(playing));
  EXPECT_TRUE(audio.isEffectPlaying(meanwhile));
  EXPECT_TRUE(audio.isEffectPaused(heldByGame)) << "an effect the game paused stays paused";
  EXPECT_NEAR(audio.effect(playing)->remaining, left, 1e-9);
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"background", "foreground"}));
  // The audio is a local object, so it is detached before it goes out of scope.
  director.setAudio(nullptr);
}

TEST(DesktopSession, OnlyTheGamesOwnPageIsOfferedToTheBrowser) {
  SessionRig rig;
  // An address that is not the game's own page is dropped before the gate, so a grown-up is never
  // asked about it.
  rig.services->openUrl("https://elsewhere.example/");
  rig.frames(1);
  EXPECT_FALSE(rig.overlay.gate().isOpen()) << "a foreign address reached the gate";
  rig.services->openUrl(game::BridgeClass::moreGamesUrl());
  rig.frames(1);
  EXPECT_TRUE(rig.overlay.gate().isOpen());
}

TEST(DesktopSession, SharingAfterTheGateCopiesThePictureAndSaysWhere) {
  SessionRig rig;
  std::ofstream(rig.data / "ScreenShot.png") << "picture bytes";
  rig.tap({384, 1010});  // the game shares
  ASSERT_TRUE(rig.overlay.gate().isOpen());
  EXPECT_TRUE(fs::is_empty(rig.pictures)) << "shared before a grown-up agreed";
  rig.answerGate();
  // Built from the same time as the rig's clock, so it is the name the share must have used.
  const std::string name = sharedPictureName(1714582205.0);
  ASSERT_TRUE(fs::exists(rig.pictures / name));
  EXPECT_EQ(*eng::readFileBytes((rig.pictures / name).string()),
            (std::vector<uint8_t>{'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', 'b', 'y', 't', 'e', 's'}));
  EXPECT_TRUE(rig.overlay.toastShowing());
  EXPECT_NE(rig.overlay.toastText().find(name), std::string::npos) << rig.overlay.toastText();
  // One frame more than the message's full time on screen.
  rig.frames(static_cast<int>(HostOverlay::kToastSeconds * 60) + 1);
  EXPECT_FALSE(rig.overlay.toastShowing());

  // Again in the same second: a second file, the first one kept.
  rig.tap({384, 1010});
  rig.answerGate();
  // Cuts the four characters of ".png" to put the number in front of the extension.
  EXPECT_TRUE(fs::exists(rig.pictures / (name.substr(0, name.size() - 4) + " (2).png")));
  std::vector<std::string> shared;
  for (const eng::Json& j : rig.stage.lines)
    if (j["ev"] == "share") shared.push_back(j.value("file", ""));
  EXPECT_EQ(shared.size(), 2u);

  // The rating prompt goes to the rating page once a grown-up agrees.
  rig.services->rateShow(true);
  // Asking for a rating opens nothing by itself. The address goes out only after the answer below.
  EXPECT_TRUE(rig.opened.empty());
  rig.answerGate();
  EXPECT_EQ(rig.opened, (std::vector<std::string>{"https://rate.example/"}));
}

TEST(DesktopSession, TheGamesOwnPagesOpenFromTheInstalledAboutPageAfterTheGate) {
  // These characters must be escaped in a file address, so the test fails if a path is passed on
  // as it stands.
  const fs::path share = freshDir("share d'été");  // a space, a quote and two non-ASCII letters
  fs::create_directories(share / "about");
  std::ofstream(share / "about" / "index.html") << "<title>About</title>";
  std::string encoded = "file://";
  // Builds the expected address byte by byte: a space becomes %20, a quote %27, and each byte of a
  // letter outside ASCII is escaped separately. The unsigned type keeps such bytes in range for
  // isalnum and at two hex digits.
  for (unsigned char c : (share / "about" / "index.html").string()) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    encoded += std::isalnum(c) || std::strchr("/-._~", c) ? std::string(1, static_cast<char>(c)) : std::string(hex);
  }
  SessionRig rig(nullptr, std::nullopt, "about/index.html#feedback", share.string());
  const std::string moreGames = game::BridgeClass::moreGamesUrl();
  rig.services->openUrl(moreGames);
  rig.frames(1);
  rig.answerGate();
  rig.services->rateShow(true);
  rig.frames(1);
  rig.answerGate();
  // A build that sets a real web address opens it as it is.
  const std::string expected = moreGames.find("://") != std::string::npos ? moreGames : encoded;
  EXPECT_EQ(rig.opened, (std::vector<std::string>{expected, encoded + "#feedback"}));
  // The way back drops the fragment and undoes the escapes, giving the plain path on disk.
  EXPECT_EQ(pageFile(encoded + "#feedback"), (share / "about" / "index.html").string());

  // Not installed: nothing reaches the browser.
  fs::remove_all(share / "about");
  rig.services->rateShow(true);
  rig.frames(1);
  rig.answerGate();
  // The gate was answered correctly, but with the page gone the count stays at the two earlier
  // openings.
  EXPECT_EQ(rig.opened.size(), 2u);
  fs::remove_all(share);
}

TEST(SharePicture, NamesNeverOverwriteAndFailuresLeaveNothing) {
  fs::path dir = freshDir("share");
  fs::path src = dir / "ScreenShot.png";
  std::ofstream(src) << "new";
  // Local time, so the name is what the parent's clock said.
  ScopedEnv tz("TZ", "UTC");
  // Makes the C library take up the new TZ, so the local time in the name is UTC here.
  tzset();
  // The fraction of a second is dropped and not rounded: 5.7 seconds gives 05.
  EXPECT_EQ(sharedPictureName(1714582205.7), "Quillabee 2024-05-01 16.50.05.png");

  fs::path out = dir / "Pictures" / "deeper";  // made when missing
  fs::create_directories(out);
  // Takes the name the share is about to want, with other contents, so that an overwrite would
  // show.
  std::ofstream(out / "Quillabee 2024-05-01 16.50.05.png") << "old";
  ShareResult r = sharePicture(src.string(), out.string(), 1714582205);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fs::path(r.path).filename(), "Quillabee 2024-05-01 16.50.05 (2).png");
  EXPECT_EQ(*eng::readFileBytes((out / "Quillabee 2024-05-01 16.50.05.png").string()),
            (std::vector<uint8_t>{'o', 'l', 'd'}));

  EXPECT_FALSE(sharePicture((dir / "missing.png").string(), out.string(), 0).ok);
  if (geteuid() != 0) {  // root writes anywhere
    fs::path locked = dir / "locked";
    fs::create_directories(locked);
    // Without write permission the copy has to fail. The result then carries a reason, and no
    // partial file stays in the folder.
    chmod(locked.c_str(), 0500);
    ShareResult denied = sharePicture(src.string(), locked.string(), 0);
    EXPECT_FALSE(denied.ok);
    EXPECT_FALSE(denied.error.empty());
    EXPECT_TRUE(fs::is_empty(locked));
    chmod(locked.c_str(), 0700);
  }
  ScopedEnv home("HOME", dir.string());
  EXPECT_EQ(friendlyPath((dir / "Pictures" / "a.png").string()), "~/Pictures/a.png");
  fs::remove_all(dir);
}

TEST(SharePicture, OnlyAFileOfTheDataFolderLeaves) {
  SessionRig rig;
  // The file really exists one level above the data folder, so the refusal is due to where it lies
  // and not to its being missing.
  std::ofstream(rig.data.parent_path() / "secret.txt") << "not the game's";
  rig.services->callHostMethod(game::kHostActivityClass, "ShareImageAndroidJNI", "(Ljava/lang/String;)V",
                               {"../secret.txt"});
  // Even the right answer does not help: the check on the path is separate from the gate.
  rig.answerGate();
  EXPECT_TRUE(fs::is_empty(rig.pictures));
  EXPECT_EQ(rig.overlay.toastText(), "Could not save the picture");
  fs::remove(rig.data.parent_path() / "secret.txt");
}

// ------------------------------------------------------------------------ record and replay

TEST(Recording, ReplaysEveryInputBeforeTheSameStep) {
  fs::path dir = freshDir("record");
  const std::string file = (dir / "session.script").string();
  std::vector<std::string> live;
  {
    std::string error;
    // The seed and the start time go into the header line of the script, which is checked further
    // down.
    std::unique_ptr<Recorder> recorder = Recorder::open(file, 42, 1700000000, &error);
    ASSERT_TRUE(recorder) << error;
    // Declared after the recorder it points to, so it is destroyed first. Both are gone at the end
    // of this block, before the file is read.
    SessionRig rig(recorder.get());
    using T = eng::sdl::WindowEvent::Type;
    rig.frames(30);
    rig.touch(T::TouchBegan, {100.25, 200.5});
    rig.touch(T::TouchMoved, {110, 210});  // two events before one step
    rig.frames(3);
    // Coordinates are written in short form, so 120.0004 is expected as plain 120 in the script,
    // while 100.25 keeps its fraction.
    rig.touch(T::TouchEnded, {120.0004, 220});
    rig.frames(1);
    rig.session->background();
    rig.session->foreground();
    rig.back();  // opens the gate; the answer goes to the gate, and is recorded too
    rig.answerGate();
    rig.frames(5);
    // Passes on the final frame count, so the frames stepped after the last input are not lost.
    recorder->finish(rig.session->frames());
    live = rig.game.heard;
    EXPECT_TRUE(rig.session->finished());
  }
  const std::vector<uint8_t> bytes = *eng::readFileBytes(file);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("#@ --seed 42 --epoch 1700000000\n"), std::string::npos) << text;
  // Steps without input are gathered into one "frames" line. The press and the move stand together
  // with none between them, because both came before the same step.
  EXPECT_NE(text.find("frames 30\ndown 100.25 200.5\nmove 110 210\nframes 3\nup 120 220\n"), std::string::npos)
      << text;

  // Played back, the same steps hear the same things, the gate included.
  ParsedScript parsed = parseScript(text);
  ASSERT_FALSE(parsed.error) << *parsed.error;
  // The replaying rig seeds its gate as the recording one did, so the same product is asked and
  // the recorded taps hit the right keys.
  SessionRig replay(nullptr, layOut(parsed.commands));
  // The cap keeps a failing replay from running forever. The recording took 44 frames, well below
  // it.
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
    // The extra text is added to the header line, so the script carries the option it was recorded
    // with.
    std::unique_ptr<Recorder> recorder = Recorder::open(file, 42, 1700000000, &error, "--assisted-pointer");
    ASSERT_TRUE(recorder) << error;
    SessionRig rig(recorder.get(), std::nullopt, "https://rate.example/", "", /*assistedPointer=*/true);
    rig.tap({100, 100});
    rig.touch(eng::sdl::WindowEvent::Type::Hover, {150, 160});
    rig.frames(2);
    rig.tap({150, 160});
    recorder->finish(rig.session->frames());
    live = rig.game.heard;
  }
  // The second tap gives only an end, because the first one left the touch held and the hover
  // moved it.
  EXPECT_EQ(live, (std::vector<std::string>{"began 100,100", "moved 150,160", "ended 150,160"}));
  const std::vector<uint8_t> bytes = *eng::readFileBytes(file);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("#@ --seed 42 --epoch 1700000000 --assisted-pointer\n"), std::string::npos) << text;
  ParsedScript parsed = parseScript(text);
  ASSERT_FALSE(parsed.error) << *parsed.error;
  // The rig is given the option by hand. Without it each recorded tap would be a full press and
  // release, and the list would differ.
  SessionRig replay(nullptr, layOut(parsed.commands), "https://rate.example/", "", true);
  for (int i = 0; i < 100 && !replay.session->finished(); ++i) replay.session->step();
  EXPECT_EQ(replay.game.heard, live);
  fs::remove_all(dir);
}

TEST(Replay, LaysOutTheScriptAsTheHeadlessRunnerRunsIt) {
  // At 60 frames a second the half-second wait puts the tap on frames 30 and 31. The tap and the
  // three-second wait in the background take no frames, the drag of 0.05 s is three moves of 10
  // points, and the wait after "quit" counts for nothing.
  ParsedScript p = parseScript(
      "wait 0.5\ntap 10 20\nkey back\nbackground\ntap 1 1\nwait 3\nforeground\n"
      "drag 0.05 0 0 30 0\ndump a\nquit\nwait 9\n");
  ASSERT_FALSE(p.error);
  Timeline t = layOut(p.commands);
  using K = TimedInput::Kind;
  // Phase and x are compared for touches only, so the other rows hold placeholders there.
  struct Want {
    long frame;
    K kind;
    TouchPhase phase;
    double x;
  };
  const std::vector<Want> want = {
      {30, K::Touch, TouchPhase::Began, 10}, {31, K::Touch, TouchPhase::Ended, 10},
      {32, K::BackKey, {}, 0},               {32, K::Background, {}, 0},  // time stands still:
      {32, K::Foreground, {}, 0},                                         // the tap is dropped
      {32, K::Touch, TouchPhase::Began, 0},  {33, K::Touch, TouchPhase::Moved, 10},
      {34, K::Touch, TouchPhase::Moved, 20}, {35, K::Touch, TouchPhase::Moved, 30},
      {36, K::Touch, TouchPhase::Ended, 30}, {37, K::Dump, {}, 0},
      {37, K::Quit, {}, 0},
  };
  // Stops the test when the lengths differ, since the loop uses one index for both lists.
  ASSERT_EQ(t.inputs.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(t.inputs[i].frame, want[i].frame) << i;
    EXPECT_EQ(t.inputs[i].kind, want[i].kind) << i;
    if (want[i].kind == K::Touch) {
      EXPECT_EQ(t.inputs[i].phase, want[i].phase) << i;
      EXPECT_DOUBLE_EQ(t.inputs[i].point.x, want[i].x) << i;
    }
  }
  // The timeline ends on the frame of the "quit", not after the nine seconds that follow it in the
  // script.
  EXPECT_EQ(t.frames, 37);
}

}  // namespace
}  // namespace host
