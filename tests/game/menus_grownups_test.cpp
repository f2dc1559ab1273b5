// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' page, played through the runner: a long press in the title's corner, the
// gate's product on its pad, then the page's controls, with a settings file to read and write.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "game/app/language.h"
#include "host/child/play_time_limit.h"
#include "host/grownups/grownups_gate.h"
#include "host/grownups/grownups_page.h"
#include "host/grownups/host_overlay.h"
#include "menus_run_util.h"

namespace game::test {
namespace {

std::string tapAt(const eng::Rect& box) {
  return "tap " + std::to_string(box.midX()) + " " + std::to_string(box.midY()) + "\n";
}

// Holds the title's top-right corner until the gate asks for the settings.
std::string longPress() {
  const eng::Rect c = host::HostOverlay::kCorner;
  const std::string at = std::to_string(c.midX()) + " " + std::to_string(c.midY());
  return "wait 1.5\ndown " + at + "\nwait " + std::to_string(host::HostOverlay::kLongPressSeconds + 0.1) + "\nup " +
         at + "\nframes 1\n";
}

std::string slurp(const std::string& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GrownupsPage, ItsControlsChangeTheSoundAndTheSettingsFileAndAreRememberedAtTheNextStart) {
  const std::string data = freshDir("data");
  const std::string file = data + "/../grownups.conf";
  const std::string before =
      "# Mia's tablet\n"
      "display = fullscreen\n"
      "\n"
      "music-volume = 0.2\n";
  std::ofstream(file) << before;
  const std::vector<std::string> settings = {"--settings", file};

  // The gate's product follows from the seed: a first run reads it.
  const GameRun asked = runGame(longPress(), data, settings);
  ASSERT_EQ(asked.status, 0);
  const std::vector<eng::Json> gate = asked.events("gate");
  ASSERT_EQ(gate.size(), 1u);
  EXPECT_EQ(gate[0]["for"], "settings");
  std::smatch m;
  const std::string sum = gate[0]["sum"];
  ASSERT_TRUE(std::regex_match(sum, m, std::regex("(\\d) x (\\d)"))) << sum;
  const int answer = std::stoi(m[1]) * std::stoi(m[2]);
  EXPECT_EQ(slurp(file), before) << "nothing changed yet";

  std::string script = longPress();
  for (char digit : std::to_string(answer)) script += tapAt(host::GrownupsGate::keyBox(digit - '0'));
  // The button tapped and the value it sets (the language steps on from English).
  const struct {
    const char *key, *button, *value;
  } changes[] = {
      {"music-volume", "0.5", "0.5"}, {"effects-volume", "0.1", "0.1"}, {"voice-volume", "0", "0"},
      {"play-time", "20", "20"},      {"language", "next", "es"},       {"assisted-pointer", "on", "on"},
      {"stay-awake", "10", "10"},     {"display", "kiosk", "kiosk"},    {"mute", "on", "on"},
  };
  for (const auto& c : changes) script += tapAt(host::GrownupsPage::buttonBox(c.key, c.button));
  script += tapAt(host::GrownupsPage::buttonBox("close"));
  const GameRun run = runGame(script, data, settings);
  ASSERT_EQ(run.status, 0);

  std::vector<std::string> calls;
  for (const eng::Json& j : run.events("gate")) calls.push_back(j["call"]);
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "pass"}));
  std::vector<std::string> page;
  for (const eng::Json& j : run.events("grownups"))
    if (j["call"] != "apply")
      page.push_back(
          j["call"].get<std::string>() +
          (j.contains("key") ? " " + j["key"].get<std::string>() + "=" + j["value"].get<std::string>() : ""));
  std::vector<std::string> want = {"open"};
  for (const auto& c : changes) want.push_back(std::string("set ") + c.key + "=" + c.value);
  want.push_back("close");
  EXPECT_EQ(page, want);
  // The volumes the engine was given after the gate: music, then effects (the louder of the
  // effects and voices), then silence for the mute.
  std::vector<double> music, effects;
  const double passed = num(run.events("gate").back()["t"]);
  for (const eng::Json& j : run.events("music_volume"))
    if (num(j["t"]) >= passed) music.push_back(num(j["value"]));
  for (const eng::Json& j : run.events("effects_volume"))
    if (num(j["t"]) >= passed) effects.push_back(num(j["value"]));
  EXPECT_EQ(music.front(), 0.5);
  EXPECT_EQ(music.back(), 0.0);
  EXPECT_EQ(effects, (std::vector<double>{1.0, 1.0, 0.1, 0.0})) << "one for each change of sound";

  // The file keeps its comment, blank line and order, and holds every change.
  EXPECT_EQ(slurp(file),
            "# Mia's tablet\n"
            "display = kiosk\n"
            "\n"
            "music-volume = 0.5\n"
            "effects-volume = 0.1\n"
            "voice-volume = 0\n"
            "play-time = 20\n"
            "language = es\n"
            "assisted-pointer = on\n"
            "stay-awake = 10\n"
            "mute = on\n");

  // The next start reads it: quiet from the first frame, the title's sound button off; turned
  // on there, the sound comes back at the grown-up's levels, and the file remembers it.
  const GameRun again = runGame("wait 5\ndump sound_button\ntap 700 68\nframes 1\n", data, settings);
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(num(again.events("music_volume").front()["value"]), 0.0);
  EXPECT_EQ(again.nodes("sound_button").at(0)["image"], "Main_Sound_off.png");
  EXPECT_EQ(num(again.events("music_volume").back()["value"]), 0.5);
  EXPECT_EQ(num(again.events("effects_volume").back()["value"]), 0.1);
  EXPECT_NE(slurp(file).find("mute = off\n"), std::string::npos) << slurp(file);
}

// Without --settings nothing is read or written; the changes hold for the run.
TEST(GrownupsPage, WithoutASettingsFileTheChangesHoldForTheRunAndResetAsksTwice) {
  const std::string data = freshDir("data");
  const GameRun asked = runGame(longPress(), data);
  ASSERT_EQ(asked.events("gate").size(), 1u);
  std::smatch m;
  const std::string sum = asked.events("gate")[0]["sum"];
  ASSERT_TRUE(std::regex_match(sum, m, std::regex("(\\d) x (\\d)")));
  std::string script = longPress();
  for (char digit : std::to_string(std::stoi(m[1]) * std::stoi(m[2])))
    script += tapAt(host::GrownupsGate::keyBox(digit - '0'));
  script += tapAt(host::GrownupsPage::buttonBox("music-volume", "1"));
  // Reset asks once more: one tap does nothing, two reset the completion keys.
  script += tapAt(host::GrownupsPage::buttonBox("reset"));
  script += "wait 5\n";
  script += tapAt(host::GrownupsPage::buttonBox("reset"));
  script += tapAt(host::GrownupsPage::buttonBox("reset"));
  const GameRun run = runGame(script, data);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(num(run.events("music_volume").back()["value"]), 1.0);
  std::vector<std::string> calls;
  for (const eng::Json& j : run.events("grownups")) calls.push_back(j["call"]);
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "set", "reset_ask", "reset_ask", "reset"}));
  const double reset = num(run.events("grownups").back()["t"]);
  int keys = 0;
  for (const eng::Json& j : run.events("store_set"))
    if (num(j["t"]) >= reset) ++keys;
  EXPECT_EQ(keys, 6) << "isFirst and the five completion keys, once more";
}

// The runner's first script opens the gate and reads its product (it follows from the seed);
// the script that types it in then opens the page.
std::string passGate(const std::string& data) {
  const GameRun asked = runGame(longPress(), data);
  const std::vector<eng::Json> gate = asked.events("gate");
  if (gate.size() != 1) return "";
  std::smatch m;
  const std::string sum = gate[0]["sum"];
  if (!std::regex_match(sum, m, std::regex("(\\d) x (\\d)"))) return "";
  std::string script = longPress();
  for (char digit : std::to_string(std::stoi(m[1]) * std::stoi(m[2])))
    script += tapAt(host::GrownupsGate::keyBox(digit - '0'));
  return script;
}

double secondsOf(const eng::Json& line) { return num(line["t"]); }

// The title's speaker shows the one mute, whether the page or the speaker itself changed it:
// the page turning the sound off while it is on, and on again after the title turned it off.
TEST(GrownupsPage, TheTitlesSpeakerShowsTheMuteThePageSets) {
  const std::string data = freshDir("data");
  const std::string gate = passGate(data);
  ASSERT_FALSE(gate.empty());
  const std::string dump = "frames 1\ndump sound_button\n";
  const struct {
    const char* before;  // what the title's own speaker does first
    const char* set;     // the page's mute
    const char* image;
  } cases[] = {
      {"", "on", "Main_Sound_off.png"},
      {"wait 5\ntap 700 68\nframes 1\n", "off", "Main_Sound_on.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const GameRun run = runGame(std::string(c.before) + gate + tapAt(host::GrownupsPage::buttonBox("mute", c.set)) +
                                    dump + tapAt(host::GrownupsPage::buttonBox("close")) + dump,
                                data);
    ASSERT_EQ(run.status, 0);
    const std::vector<eng::Json> shown = run.nodes("sound_button");
    ASSERT_EQ(shown.size(), 2u);
    for (const eng::Json& node : shown) EXPECT_EQ(node["image"], c.image);
    EXPECT_EQ(num(run.events("music_volume").back()["value"]), std::string(c.set) == "on" ? 0.0 : 0.2);
  }
}

// A lock outlives the program: the settings file keeps the failed rounds and when the lock
// ends; read back, a lock is never longer than its step (a clock set back), and an hour after
// it began the rounds are forgotten.
TEST(GrownupsGate, ItsLockIsKeptInTheSettingsFileAcrossAStart) {
  const std::string data = freshDir("data");
  const std::string file = data + "/../gate.conf";
  const std::vector<std::string> settings = {"--settings", file};
  constexpr double kEpoch = 1700000000;  // runGame's
  auto lockLines = [](const GameRun& run) {
    std::vector<eng::Json> out;
    for (const eng::Json& j : run.events("gate"))
      if (j["call"] == "lock" || j["call"] == "unlock" || j["call"] == "open") out.push_back(j);
    return out;
  };
  // "11" is wrong whatever the product (4..9 times 4..9 makes no number under 16).
  const std::string wrong = tapAt(host::GrownupsGate::keyBox(1)) + tapAt(host::GrownupsGate::keyBox(1));
  std::ofstream(file) << "# the gate's own lines follow\n";
  const GameRun once = runGame(longPress() + wrong + "frames 1\n", data, settings);
  ASSERT_EQ(once.status, 0);
  EXPECT_EQ(slurp(file).find("gate-rounds"), std::string::npos) << "one wrong answer is no failed round";
  // A first run fails a round.
  const std::string script = longPress() + wrong + wrong + "frames 1\n";
  const GameRun failed = runGame(script, data, settings);
  ASSERT_EQ(failed.status, 0);
  const std::vector<eng::Json> locked = lockLines(failed);
  ASSERT_EQ(locked.size(), 2u);
  EXPECT_EQ(locked[1]["call"], "lock");
  EXPECT_EQ(num(locked[1]["seconds"]), 30.0);
  const double lockedAt = num(locked[1]["t"]);
  const std::string kept = slurp(file);
  EXPECT_NE(kept.find("gate-rounds = 1\n"), std::string::npos) << kept;
  EXPECT_NE(
      kept.find("gate-lock-until = " + std::to_string(static_cast<long>(std::ceil(kEpoch + lockedAt + 30))) + "\n"),
      std::string::npos)
      << kept;

  // Started again with the same epoch, the clock reads earlier than when the lock began (as a
  // clock set back): the gate opens locked, for no more than the 30 s step.
  const GameRun again = runGame(longPress() + "wait 40\n", data, settings);
  ASSERT_EQ(again.status, 0);
  const std::vector<eng::Json> back = lockLines(again);
  ASSERT_GE(back.size(), 2u);
  EXPECT_EQ(back[0]["locked"], true);
  EXPECT_EQ(back[1]["call"], "unlock");
  EXPECT_LE(num(back[1]["t"]), 30.0 + 1e-9);

  // Four rounds failed, the last lock (5 minutes) begun long ago: forgotten at the start, the
  // next failed round locks for 30 s again; begun 10 minutes ago: the next one locks 15.
  for (const auto& [ago, seconds] : {std::pair{3700.0, 30.0}, std::pair{600.0, 900.0}}) {
    std::ofstream(file) << "gate-rounds = 4\ngate-lock-until = " << static_cast<long>(kEpoch - ago + 300) << "\n";
    const GameRun later = runGame(script, data, settings);
    ASSERT_EQ(later.status, 0);
    const std::vector<eng::Json> lines = lockLines(later);
    ASSERT_EQ(lines.size(), 2u) << ago;
    EXPECT_EQ(num(lines[1]["seconds"]), seconds) << ago;
  }
}

// The child's play-time period outlives the program: the settings file keeps how far it has
// gone (every 15 s of play) and when; started again within the hour, the period goes on from
// there (the limit comes as early as it would have, the moon back with no second chime);
// after an hour away, either way on the clock, it is a new one.
TEST(PlayTime, ThePeriodIsKeptInTheSettingsFileAcrossAStart) {
  const std::string data = freshDir("data");
  const std::string file = data + "/../play.conf";
  const std::vector<std::string> settings = {"--settings", file};
  constexpr long kEpoch = 1700000000;  // runGame's
  auto calls = [](const GameRun& run) {
    std::vector<std::pair<std::string, double>> out;
    for (const eng::Json& j : run.events("play_time")) out.push_back({j["call"], secondsOf(j)});
    return out;
  };
  std::ofstream(file) << "play-time = 10\n";
  const GameRun first = runGame("wait 31\n", data, settings);
  ASSERT_EQ(first.status, 0);
  const std::string kept = slurp(file);
  EXPECT_NE(kept.find("play-time-used = 30\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("play-time-used-at = " + std::to_string(kEpoch + 30) + "\n"), std::string::npos) << kept;

  struct Case {
    long used, ago;
    bool goesOn;
  };
  for (const Case& c : {Case{590, 60, true}, Case{600, 60, true}, Case{590, -600, true}, Case{590, 3700, false},
                        Case{590, -3700, false}}) {
    SCOPED_TRACE(std::to_string(c.used) + " s, " + std::to_string(c.ago) + " s ago");
    std::ofstream(file) << "play-time = 10\nplay-time-used = " << c.used << "\nplay-time-used-at = " << kEpoch - c.ago
                        << "\n";
    const GameRun run = runGame("wait 15\n", data, settings);
    ASSERT_EQ(run.status, 0);
    const auto got = calls(run);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].first, "start");
    const bool limited = got.size() >= 2 && got[1].first == "limit";
    EXPECT_EQ(limited, c.goesOn);
    if (limited) {
      EXPECT_NEAR(got[1].second, static_cast<double>(std::max(600 - c.used, 0L)), 0.1);
      ASSERT_GE(got.size(), 3u);
      EXPECT_EQ(got[2].first, "sleep");
    }
    for (const eng::Json& e : run.events("effect")) EXPECT_NE(e["file"], host::PlayTimeLimit::kChime);
  }
}

// A language chosen on the page is spoken at once: every voice after it comes from its folder
// (the checkup played through praises often), and the page, opened again, names it.
TEST(GrownupsPage, ALanguageChosenOnThePageSpeaksTheNextPraise) {
  const std::string data = freshDir("data");
  std::string script = passGate(data);
  ASSERT_FALSE(script.empty());
  // Back from English: the voiced language before it, round the ends when it comes first.
  const std::vector<std::string> voiced = game::languagesWithVoices(QUILL_ASSETS);
  ASSERT_EQ(voiced.size(), 12u);
  const auto en = std::find(voiced.begin(), voiced.end(), "en");
  ASSERT_NE(en, voiced.end());
  const std::string before = en == voiced.begin() ? voiced.back() : *(en - 1);
  script += tapAt(host::GrownupsPage::buttonBox("language", "back"));
  script += tapAt(host::GrownupsPage::buttonBox("close"));
  std::ifstream play(std::string(QUILL_SOURCE_DIR) + "/tests/e2e/checkup_play.script");
  script += std::string(std::istreambuf_iterator<char>(play), {});
  const GameRun run = runGame(script, data);
  ASSERT_EQ(run.status, 0);

  double changed = -1;
  for (const eng::Json& j : run.events("grownups"))
    if (j["call"] == "apply" && j["key"] == "language") {
      EXPECT_EQ(j["value"], before);
      changed = secondsOf(j);
    }
  ASSERT_GE(changed, 0) << "the language was applied";
  size_t praisedBefore = 0, praisedAfter = 0;
  for (const eng::Json& e : run.events("effect")) {
    const std::string file = e["file"];
    if (file.rfind("voices/", 0) != 0) continue;
    if (secondsOf(e) < changed) {
      EXPECT_EQ(file.rfind("voices/en/", 0), 0u) << file;
      ++praisedBefore;
    } else {
      EXPECT_EQ(file.rfind("voices/" + before + "/", 0), 0u) << file;
      ++praisedAfter;
    }
  }
  EXPECT_GE(praisedBefore, 1u) << "the title spoke English";
  EXPECT_GE(praisedAfter, 1u) << "a praise after the change";
}

// The helping hand switched on from the page holds the next tap; a play time set there counts
// from the change: the limit comes that many minutes after it.
TEST(GrownupsPage, TheHelpingHandAndThePlayTimeTakeEffectAtOnce) {
  const std::string data = freshDir("data");
  std::string script = passGate(data);
  ASSERT_FALSE(script.empty());
  script += "wait 2\n";  // so that a limit counted from the launch would come too early
  script += tapAt(host::GrownupsPage::buttonBox("assisted-pointer", "on"));
  script += tapAt(host::GrownupsPage::buttonBox("play-time", "10"));
  script += tapAt(host::GrownupsPage::buttonBox("close"));
  script += "wait 1\ntap 384 600\nwait 600\n";
  const GameRun run = runGame(script, data);
  ASSERT_EQ(run.status, 0);

  std::map<std::string, double> appliedAt;
  for (const eng::Json& j : run.events("grownups"))
    if (j["call"] == "apply") appliedAt[j["key"]] = secondsOf(j);
  ASSERT_EQ(appliedAt.size(), 2u);
  const std::vector<eng::Json> assist = run.events("assist");
  ASSERT_FALSE(assist.empty()) << "the tap went through the assisted pointer";
  EXPECT_EQ(assist.front()["call"], "hold");
  EXPECT_GT(secondsOf(assist.front()), appliedAt["assisted-pointer"]);

  std::vector<std::string> calls;
  for (const eng::Json& j : run.events("play_time")) calls.push_back(j["call"]);
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "start");
  EXPECT_EQ(calls[1], "warn");  // a minute before
  EXPECT_EQ(calls[2], "limit");
  const std::vector<eng::Json> limit = run.events("play_time");
  EXPECT_EQ(num(limit[0]["minutes"]), 10);
  EXPECT_NEAR(secondsOf(limit[1]) - appliedAt["play-time"], 540.0, 0.05);
  EXPECT_NEAR(secondsOf(limit[2]) - appliedAt["play-time"], 600.0, 0.05);
}

// An activity's panel has a way in too: its last row button asks for the page behind the gate.
TEST(GrownupsPage, TheActivityPanelsGrownUpsButtonOpensTheGate) {
  const GameRun run = runGame(
      "wait 4.5\ntap 366 192\nwait 2.5\ntap 384 550\nwait 2.5\ntap 51 968\nwait 1.9\ntap 451 968\nframes 1\n",
      freshDir("data"));
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> gate = run.events("gate");
  ASSERT_EQ(gate.size(), 1u);
  EXPECT_EQ(gate[0]["call"], "open");
  EXPECT_EQ(gate[0]["for"], "settings");
  EXPECT_EQ(run.sceneNames().back(), "food_view");
}

}  // namespace
}  // namespace game::test
