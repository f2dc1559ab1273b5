// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's session, driven frame by frame: the gate takes over the game's input, the
// assisted pointer and the play-time limit route it, and what leaves the game waits for the gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/platform/null/null_audio.h"
#include "host/services/page_address.h"
#include "host/services/share_desktop.h"
#include "tests/host/session_rig.h"

namespace host {
namespace {

using namespace host::test;
using eng::TouchPhase;
namespace fs = std::filesystem;

TEST(PlaySession, WhileTheGateIsOpenTheGameHearsNothing) {
  SessionRig rig;
  rig.frames(1);
  rig.back();  // the game asks to exit: the gate opens
  ASSERT_TRUE(rig.overlay.gate().isOpen());
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"back"}));
  rig.tap({100, 100});  // on the backdrop, outside the card: the gate closes
  EXPECT_FALSE(rig.overlay.gate().isOpen());
  rig.back();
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

TEST(PlaySession, ATouchHeldWhenTheGateOpensEndsForTheGame) {
  SessionRig rig;
  using T = eng::sdl::WindowEvent::Type;
  rig.touch(T::TouchBegan, {300, 300});
  rig.frames(1);
  rig.touch(T::TouchMoved, {302, 303});
  rig.frames(1);
  rig.services->requestQuit();  // the window's close button in kiosk mode
  rig.frames(2);
  rig.touch(T::TouchMoved, {330, 340});  // the same finger, now the gate's
  rig.touch(T::TouchEnded, {330, 340});
  rig.frames(1);
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"began 300,300", "moved 302,303", "ended 302,303"}));
  EXPECT_TRUE(rig.overlay.gate().isOpen());
  rig.answerGate();
  EXPECT_TRUE(rig.session->finished());
}

TEST(PlaySession, TheAssistedPointerFollowsTheHoverAndLetsGoWhenTheGateOpens) {
  SessionRig rig(nullptr, std::nullopt, "https://rate.example/", "", /*assistedPointer=*/true);
  using T = eng::sdl::WindowEvent::Type;
  rig.tap({300, 300});
  rig.touch(T::Hover, {302, 303});
  rig.frames(1);
  rig.services->requestQuit();
  rig.frames(1);
  rig.touch(T::Hover, {400, 400});  // the gate is up: the game hears no more
  rig.frames(1);
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"began 300,300", "moved 302,303", "ended 302,303"}));
  rig.tap({100, 100});  // outside the card: the gate closes
  rig.tap({200, 200});
  rig.tap({210, 210});
  EXPECT_EQ(rig.game.heard.back(), "ended 210,210");
}

TEST(PlaySession, WhenPlayTimeIsUpTheGameSleepsUntilAGrownUpLetsItGoOn) {
  SessionRig rig(nullptr, std::nullopt, "https://rate.example/", "", false, /*playTimeMinutes=*/10);
  rig.frames(10 * 60 * 60);
  rig.tap({300, 300});  // the limit has come: a last tap while play winds down
  rig.frames(60);
  EXPECT_EQ(rig.overlay.sleep().showing(), SleepScreen::Show::Asleep);
  rig.tap({310, 310});  // asleep: nothing happens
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
  rig.answerGate();
  EXPECT_EQ(rig.overlay.sleep().showing(), SleepScreen::Show::Hidden);
  rig.tap({330, 330});
  EXPECT_EQ(rig.game.heard,
            (std::vector<std::string>{"began 300,300", "ended 300,300", "began 330,330", "ended 330,330"}));
  EXPECT_FALSE(rig.session->finished());
}

TEST(PlaySession, ThePlayTimesLastMinuteIsAnnouncedAndTheSleepMusicFadesOut) {
  SessionRig rig(nullptr, std::nullopt, "https://rate.example/", "", false, /*playTimeMinutes=*/10);
  eng::Director& director = rig.stage.director;
  eng::NullAudio audio(director.trace(), QUILL_ASSETS);
  director.setAudio(&audio);
  audio.playBackgroundMusic("Background_BG.mp3", true);
  audio.setBackgroundMusicVolume(0.2);
  auto calls = [&](const char* call) {
    std::vector<double> at;
    for (const eng::Json& j : rig.stage.lines)
      if (j["ev"] == "play_time" && j["call"] == call) at.push_back(j["t"].get<double>());
    return at;
  };
  auto chimes = [&] {
    int n = 0;
    for (const eng::Json& j : rig.stage.lines) n += j["ev"] == "effect" && j["file"] == PlayTimeLimit::kChime;
    return n;
  };
  rig.frames(9 * 60 * 60 - 1);
  EXPECT_TRUE(calls("warn").empty());
  EXPECT_EQ(rig.overlay.sleep().showing(), SleepScreen::Show::Hidden);
  rig.frames(1);
  // A minute before the end: a chime once and the small moon, while play goes on.
  ASSERT_EQ(calls("warn").size(), 1u);
  EXPECT_EQ(chimes(), 1);
  EXPECT_EQ(rig.overlay.sleep().showing(), SleepScreen::Show::Soon);
  rig.tap({300, 300});
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"began 300,300", "ended 300,300"}));
  rig.frames(60 * 60 + 60);  // to the limit, then a second at rest
  ASSERT_EQ(calls("sleep").size(), 1u);
  EXPECT_EQ(rig.overlay.sleep().showing(), SleepScreen::Show::Asleep);
  EXPECT_EQ(chimes(), 1);

  // Asleep: soft, then a fade in small steps over the last seconds, to silence as the wait begins.
  rig.frames(static_cast<int>(PlayTimeLimit::kSleepSeconds * 60));
  ASSERT_EQ(calls("wait").size(), 1u);
  const double slept = calls("sleep")[0], waited = calls("wait")[0];
  std::vector<std::pair<double, double>> music;  // (t, volume) from the sleep on
  for (const eng::Json& j : rig.stage.lines)
    if (j["ev"] == "music_volume" && j["t"].get<double>() >= slept)
      music.emplace_back(j["t"].get<double>(), j["value"].get<double>());
  ASSERT_GE(music.size(), 10u);
  EXPECT_NEAR(music.front().second, 0.06, 1e-9);
  EXPECT_GE(music[1].first, waited - PlayTimeLimit::kFadeSeconds) << "soft for a while first";
  for (size_t i = 1; i < music.size(); ++i) {
    EXPECT_LT(music[i].second, music[i - 1].second) << i;
    EXPECT_LE(music[i - 1].second - music[i].second, 0.06 / 10) << "a step, not a drop, at " << music[i].first;
  }
  EXPECT_EQ(music.back(), (std::pair<double, double>{waited, 0.0}));

  // Play going on through the gate counts a new period, with its own last minute.
  rig.tap({40, 40});
  rig.answerGate();
  rig.frames(9 * 60 * 60);
  EXPECT_EQ(calls("warn").size(), 2u);
  EXPECT_EQ(chimes(), 2);
  director.setAudio(nullptr);
}

TEST(PlaySession, OffTheScreenNothingSoundsAndEverythingGoesOnWhereItWas) {
  SessionRig rig;
  eng::Director& director = rig.stage.director;
  eng::NullAudio audio(director.trace(), QUILL_ASSETS);
  director.setAudio(&audio);
  audio.playBackgroundMusic("Background_BG.mp3", false);
  const auto playing = audio.playEffect("voices/en/Excellent.mp3");
  const auto heldByGame = audio.playEffect("voices/en/Excellent.mp3");
  audio.pauseEffect(heldByGame);
  rig.frames(6);
  const double left = audio.effect(playing)->remaining - 0.1;  // seconds of it still to hear

  rig.session->background();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FALSE(audio.isEffectPlaying(playing));
  EXPECT_TRUE(audio.effect(playing)->paused);
  EXPECT_TRUE(audio.isEffectPaused(heldByGame));
  // What the game starts meanwhile waits too, and time off the screen is not played away.
  const auto meanwhile = audio.playEffect("voices/en/Excellent.mp3");
  EXPECT_TRUE(audio.effect(meanwhile)->paused);
  for (int i = 0; i < 600; ++i) director.step();
  ASSERT_NE(audio.effect(playing), nullptr);

  rig.session->foreground();
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_TRUE(audio.isEffectPlaying(playing));
  EXPECT_TRUE(audio.isEffectPlaying(meanwhile));
  EXPECT_TRUE(audio.isEffectPaused(heldByGame)) << "an effect the game paused stays paused";
  EXPECT_NEAR(audio.effect(playing)->remaining, left, 1e-9);
  EXPECT_EQ(rig.game.heard, (std::vector<std::string>{"background", "foreground"}));
  director.setAudio(nullptr);
}

TEST(PlaySession, OnlyTheGamesOwnPageIsOfferedToTheBrowser) {
  SessionRig rig;
  rig.services->openUrl("https://elsewhere.example/");
  rig.frames(1);
  EXPECT_FALSE(rig.overlay.gate().isOpen()) << "a foreign address reached the gate";
  rig.services->openUrl(game::BridgeClass::moreGamesUrl());
  rig.frames(1);
  EXPECT_TRUE(rig.overlay.gate().isOpen());
}

TEST(PlaySession, SharingAfterTheGateCopiesThePictureAndSaysWhere) {
  SessionRig rig;
  const std::string bytes = "picture bytes";
  ASSERT_TRUE(rig.stage.director.ownFiles().write(rig.data.string(), "ScreenShot.png",
                                                  std::vector<uint8_t>(bytes.begin(), bytes.end())));
  rig.tap({384, 1010});  // the game shares
  ASSERT_TRUE(rig.overlay.gate().isOpen());
  EXPECT_TRUE(fs::is_empty(rig.pictures)) << "shared before a grown-up agreed";
  rig.answerGate();
  const std::string name = sharedPictureName(1714582205.0);
  ASSERT_TRUE(fs::exists(rig.pictures / name));
  EXPECT_EQ(*eng::readFileBytes((rig.pictures / name).string()),
            (std::vector<uint8_t>{'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', 'b', 'y', 't', 'e', 's'}));
  EXPECT_TRUE(rig.overlay.toastShowing());
  EXPECT_NE(rig.overlay.toastText().find(name), std::string::npos) << rig.overlay.toastText();
  // Whole for its four seconds, then gone after its fade.
  rig.frames(static_cast<int>(HostOverlay::kToastSeconds * 60) - 1);
  EXPECT_TRUE(rig.overlay.toastShowing());
  rig.frames(static_cast<int>(HostOverlay::kToastFade * 60) + 2);
  EXPECT_FALSE(rig.overlay.toastShowing());

  // Again in the same second: a second file, the first one kept.
  rig.tap({384, 1010});
  rig.answerGate();
  EXPECT_TRUE(fs::exists(rig.pictures / (name.substr(0, name.size() - 4) + " (2).png")));
  std::vector<std::string> shared;
  for (const eng::Json& j : rig.stage.lines)
    if (j["ev"] == "share") shared.push_back(j.value("file", ""));
  EXPECT_EQ(shared.size(), 2u);

  // The rating prompt goes to the rating page once a grown-up agrees.
  rig.services->rateShow(true);
  EXPECT_TRUE(rig.opened.empty());
  rig.answerGate();
  EXPECT_EQ(rig.opened, (std::vector<std::string>{"https://rate.example/"}));
}

TEST(PlaySession, TheGamesOwnPagesOpenFromTheInstalledAboutPageAfterTheGate) {
  const fs::path share = freshDir("share d'été");  // a space, a quote and two non-ASCII letters
  fs::create_directories(share / "about");
  std::ofstream(share / "about" / "index.html") << "<title>About</title>";
  std::string encoded = "file://";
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
  EXPECT_EQ(pageFile(encoded + "#feedback"), (share / "about" / "index.html").string());

  // Not installed: nothing reaches the browser.
  fs::remove_all(share / "about");
  rig.services->rateShow(true);
  rig.frames(1);
  rig.answerGate();
  EXPECT_EQ(rig.opened.size(), 2u);
  fs::remove_all(share);
}

}  // namespace
}  // namespace host
