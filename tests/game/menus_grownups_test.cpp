// SPDX-License-Identifier: GPL-3.0-or-later
// The grown-ups' page, played through the runner: a long press in the title's corner, the
// gate's product on its pad, then the page's controls, with a settings file to read and write.
#include <fstream>
#include <iterator>
#include <regex>

#include "host/grownups_gate.h"
#include "host/grownups_page.h"
#include "host/host_overlay.h"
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
  const std::pair<const char*, const char*> changes[] = {
      {"music-volume", "0.5"}, {"effects-volume", "0.1"}, {"voice-volume", "0"},  {"play-time", "20"},
      {"language", "pt_BR"},   {"assisted-pointer", "on"}, {"display", "kiosk"}, {"mute", "on"},
  };
  for (const auto& [key, value] : changes) script += tapAt(host::GrownupsPage::buttonBox(key, value));
  script += tapAt(host::GrownupsPage::buttonBox("close"));
  const GameRun run = runGame(script, data, settings);
  ASSERT_EQ(run.status, 0);

  std::vector<std::string> calls;
  for (const eng::Json& j : run.events("gate")) calls.push_back(j["call"]);
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "pass"}));
  std::vector<std::string> page;
  for (const eng::Json& j : run.events("grownups"))
    page.push_back(j["call"].get<std::string>() + (j.contains("key") ? " " + j["key"].get<std::string>() + "=" +
                                                                           j["value"].get<std::string>()
                                                                     : ""));
  std::vector<std::string> want = {"open"};
  for (const auto& [key, value] : changes) want.push_back(std::string("set ") + key + "=" + value);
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
            "language = pt_BR\n"
            "assisted-pointer = on\n"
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
  EXPECT_EQ(keys, 5) << "isFirst and the four completion keys, once more";
}

// An activity's panel has a way in too: its last row button asks for the page behind the gate.
TEST(GrownupsPage, TheActivityPanelsGrownUpsButtonOpensTheGate) {
  const GameRun run =
      runGame("wait 4.5\ntap 366 192\nwait 2.5\ntap 384 550\nwait 2.5\ntap 51 968\nwait 1.9\ntap 451 968\nframes 1\n",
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
