// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay panel: its fresh state, opening and closing with their locks, the sound, level
// and share buttons and the back key.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/own_file.h"
#include "game/menus/capture_writer.h"
#include "panel_fixture.h"

namespace game::test {
namespace {

TEST_F(PanelFixture, NewPanelIsClosedWithTheRowUnderTheSettingsButton) {
  struct Case {
    int sound;
    const char* picture;
    double effects, music;
  };
  for (const Case& c : {Case{1, "Speaker_On.png", 1.0, 0.2}, Case{0, "Speaker_OFF.png", 0.0, 0.0}}) {
    SCOPED_TRACE(c.sound);
    isSound = c.sound;
    isFoodView = ischeckViews = isJuicePop = issleepView = true;
    trace.clear();
    if (panel)
      restart();
    else
      start();
    EXPECT_FALSE(panel->panel_open);
    EXPECT_EQ(panel->name(), "setting_panel");
    EXPECT_EQ(panel->stack_point, eng::Vec2(51, 968));
    EXPECT_EQ(opened(), (std::array<eng::Vec2, 3>{eng::Vec2(151, 968), eng::Vec2(251, 968), eng::Vec2(351, 968)}));
    EXPECT_EQ(row(), stacked());
    EXPECT_EQ(panel->settings_menu->position(), panel->stack_point);
    EXPECT_EQ(enabled(), (Enabled{true, true, true, true}));
    // Settings on top, then share, level and sound under it.
    EXPECT_EQ(panel->settings_menu->localZOrder(), 100);
    EXPECT_EQ(panel->share_menu->localZOrder(), 99);
    EXPECT_EQ(panel->level_menu->localZOrder(), 98);
    EXPECT_EQ(panel->sound_menu->localZOrder(), 97);
    EXPECT_EQ(panel->settings_item->normalImageFile(), "setting.png");
    EXPECT_EQ(panel->share_item->normalImageFile(), "share.png");
    EXPECT_EQ(panel->level_item->normalImageFile(), "Menu.png");
    EXPECT_EQ(panel->sound_item->normalImageFile(), c.picture);
    EXPECT_EQ(panel->sound_item->selectedImageFile(), c.picture);
    EXPECT_EQ(lastValue("effects_volume"), c.effects);
    EXPECT_EQ(lastValue("music_volume"), c.music);
    // The new panel cleared every view flag; its activity set its own.
    EXPECT_TRUE(isbathView);
    EXPECT_FALSE(isFoodView || ischeckViews || isJuicePop || issleepView);
    for (const char* name : {"settings_item", "settings_menu", "share_item", "share_menu", "level_item", "level_menu",
                             "sound_item", "sound_menu"})
      EXPECT_EQ(director.dumpNamed({name}).size(), 1u) << name;
  }
}

TEST_F(PanelFixture, OpeningAndClosingFollowTheStateTable) {
  start();
  press(panel->settings_menu);
  EXPECT_TRUE(panel->panel_open);
  EXPECT_EQ(enabled(), (Enabled{false, false, false, false}));
  EXPECT_EQ(taps(), 1u);
  wait(1.75);
  EXPECT_EQ(enabled(), (Enabled{false, false, false, false}));
  EXPECT_EQ(row(), opened());  // the last jump ended at 1.7 s
  wait(0.1);
  EXPECT_EQ(enabled(), (Enabled{true, true, true, true}));
  EXPECT_DOUBLE_EQ(panel->settings_item->rotation(), -360);

  press(panel->settings_menu);
  EXPECT_FALSE(panel->panel_open);
  EXPECT_EQ(enabled(), (Enabled{false, false, false, false}));
  wait(1.75);
  EXPECT_EQ(row(), stacked());
  EXPECT_EQ(enabled(), (Enabled{false, false, false, false}));
  wait(0.1);
  EXPECT_EQ(enabled(), (Enabled{true, false, false, false}));  // closed: settings only
  EXPECT_DOUBLE_EQ(panel->settings_item->rotation(), 0);
  // A tap where the stacked row lies reaches the settings button, which opens the panel again.
  press(panel->settings_menu);
  EXPECT_TRUE(panel->panel_open);
}

TEST_F(PanelFixture, RowButtonsJumpOutOneAfterAnother) {
  start();
  press(panel->settings_menu);
  const auto at = [&](double t) {
    wait(t);
    return row();
  };
  const auto near = [](eng::Vec2 a, eng::Vec2 b) { return (a - b).length() < 1e-6; };
  auto r = at(0.2);  // still stacked, just starting
  EXPECT_TRUE(near(r[0], panel->stack_point));
  r = at(0.25);  // half way through the level button's jump: half way along, between hops
  EXPECT_NEAR(r[0].x, 101, 1e-6);
  EXPECT_TRUE(near(r[1], panel->stack_point));
  r = at(0.25);  // 0.7 s: level arrived, sound leaves
  EXPECT_TRUE(near(r[0], panel->level_point));
  EXPECT_TRUE(near(r[1], panel->stack_point));
  r = at(1.0);  // 1.7 s: all three arrived
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(r[i], opened()[i])) << i;
}

// The grown-ups button: last in the row, landing as the row is switched on, usable only while
// the panel is open; it asks the host for the grown-ups' page and nothing more.
TEST_F(PanelFixture, TheGrownUpsButtonJoinsTheRowAndAsksTheHostForThePage) {
  int asked = 0;
  host.setGrownupsPage([&] { ++asked; });
  start();
  EXPECT_EQ(panel->grownups_point, eng::Vec2(451, 968));
  EXPECT_EQ(panel->grownups_menu->position(), panel->stack_point);
  EXPECT_EQ(panel->grownups_item->normalImageFile(), "Grownups.png");
  EXPECT_LT(panel->grownups_menu->localZOrder(), panel->sound_menu->localZOrder());
  press(panel->settings_menu);
  wait(1.25);  // the share button is on its way; this one waits its turn
  EXPECT_EQ(panel->grownups_menu->position(), panel->stack_point);
  EXPECT_NE(panel->share_menu->position(), panel->stack_point);
  EXPECT_FALSE(panel->grownups_menu->isEnabled());
  wait(0.55);
  EXPECT_EQ(panel->grownups_menu->position(), panel->grownups_point);
  EXPECT_TRUE(panel->grownups_menu->isEnabled());
  press(panel->grownups_menu);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(taps(), 2u);
  EXPECT_TRUE(panel->panel_open);
  wait(0.3);
  press(panel->settings_menu);  // closing: it goes home with the others, switched off
  wait(1.8);
  EXPECT_EQ(panel->grownups_menu->position(), panel->stack_point);
  EXPECT_FALSE(panel->grownups_menu->isEnabled());
}

TEST_F(PanelFixture, SecondSettingsTapWithinTheLockDoesNothing) {
  start();
  press(panel->settings_menu);
  wait(0.3);
  panel->settingAction();        // still spinning: ignored even without the menu's lock
  for (double t : {0.5, 0.9}) {  // the menu is locked until 1.8 s
    wait(t);
    press(panel->settings_menu);
  }
  EXPECT_TRUE(panel->panel_open);
  EXPECT_EQ(taps(), 1u);
  wait(0.1);
  press(panel->settings_menu);
  EXPECT_FALSE(panel->panel_open);
  EXPECT_EQ(taps(), 2u);
}

TEST_F(PanelFixture, SoundButtonTogglesAndBringsTheGrownUpsLevelsBack) {
  start();
  press(panel->settings_menu);
  wait(1.8);
  press(panel->sound_menu);
  EXPECT_EQ(isSound, 0);
  EXPECT_EQ(panel->sound_item->normalImageFile(), "Speaker_OFF.png");
  EXPECT_EQ(panel->sound_item->selectedImageFile(), "Speaker_On.png");  // the pressed picture stays
  EXPECT_EQ(lastValue("effects_volume"), 0.0);
  EXPECT_EQ(lastValue("music_volume"), 0.0);
  EXPECT_EQ(taps(), 2u);  // played before the volume drops
  wait(0.3);
  press(panel->sound_menu);
  EXPECT_EQ(isSound, 1);
  EXPECT_EQ(panel->sound_item->normalImageFile(), "Speaker_On.png");
  EXPECT_EQ(lastValue("effects_volume"), 1.0);
  EXPECT_EQ(lastValue("music_volume"), 0.2);  // as at launch, never louder
  // The press animation of the panel: 0.1 s each way.
  EXPECT_GT(panel->sound_item->numberOfRunningActions(), 0);
  wait(0.2);
  EXPECT_EQ(panel->sound_item->numberOfRunningActions(), 0);
  EXPECT_DOUBLE_EQ(panel->sound_item->scaleX(), 1.0);
  // The next activity's panel keeps the same levels.
  restart();
  EXPECT_EQ(lastValue("music_volume"), 0.2);

  // A grown-up's own levels are what "on" brings back, whatever they are.
  setSoundMix({0.6, 0.5, 0.25, false});
  for (int i = 0; i < 2; ++i) {
    press(panel->settings_menu);
    wait(1.8);
    press(panel->sound_menu);
    EXPECT_EQ(lastValue("music_volume"), i == 0 ? 0.0 : 0.6);
    EXPECT_EQ(lastValue("effects_volume"), i == 0 ? 0.0 : 0.5);
    press(panel->settings_menu);
    wait(1.8);
  }
}

// The grown-ups' page sets the mix over a panel already up: its speaker follows, either way.
TEST_F(PanelFixture, TheSpeakerShowsTheMuteTheGrownUpsPageSets) {
  start();
  for (const bool muted : {true, false, true}) {
    setSoundMix({0.2, 1.0, 1.0, muted});
    EXPECT_EQ(panel->sound_item->normalImageFile(), muted ? "Speaker_OFF.png" : "Speaker_On.png") << muted;
  }
  // Its own press after that turns it the other way, as the page left it.
  press(panel->settings_menu);
  wait(1.8);
  press(panel->sound_menu);
  EXPECT_EQ(isSound, 1);
  EXPECT_EQ(panel->sound_item->normalImageFile(), "Speaker_On.png");
}

TEST_F(PanelFixture, LevelButtonOpensTheSelectionAfterItsPress) {
  start();
  press(panel->settings_menu);
  wait(1.8);
  press(panel->level_menu);
  EXPECT_EQ(enabled(), (Enabled{true, false, false, false}));
  press(panel->sound_menu);  // during the press: the row is off
  EXPECT_EQ(isSound, 1);
  EXPECT_TRUE(events("scene", "name", "Level_Screen").empty());
  wait(0.2);
  auto scenes = events("scene", "name", "Level_Screen");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["transition"], "none");
}

TEST_F(PanelFixture, BackKeyLeavesWithAFadeFromTwoSecondsOn) {
  start();
  wait(1.9);
  backKey();
  EXPECT_TRUE(events("scene", "name", "Level_Screen").empty());
  EXPECT_TRUE(director.isDispatchEnabled());
  wait(0.2);
  director.queueKey(eng::kKeyBack, true);  // presses alone do nothing
  frames(1);
  EXPECT_TRUE(events("scene", "name", "Level_Screen").empty());
  director.queueKey(eng::kKeyBack, false);
  frames(1);
  auto scenes = events("scene", "name", "Level_Screen");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["transition"], "fade");
  EXPECT_EQ(scenes[0]["duration"], 1.0);
  auto dispatch = events("dispatch");
  ASSERT_FALSE(dispatch.empty());
  EXPECT_EQ(dispatch[0]["enabled"], false);
}

// --------------------------------------------------------------------------------- share

struct ShareFixture : PanelFixture {
  // A 100-pixel banner on a 1000-pixel frame squeezes the scene to 0.9 of its height.
  void showBanner() {
    heightY = 1000;
    BridgeClass::scaleAfterAd();
    host.bannerReceived(100);
    frames(1);
    ASSERT_NEAR(activity->scaleY(), 0.9, 1e-6);
  }
  void openPanel() {
    press(panel->settings_menu);
    wait(1.8);
  }
  std::string shotPath() const { return (dataDir / "ScreenShot.png").string(); }
  std::optional<eng::Image> readShot() const {
    auto bytes = eng::readFileBytes(shotPath());
    if (!bytes) return std::nullopt;
    return eng::decodePng(*bytes);
  }
};

bool isBackdrop(const eng::Image& img, int x, int yFromBottom) {
  const uint8_t* p = img.at(x, img.height - 1 - yFromBottom);
  const eng::Color3B c = test_activity::kBackdrop;
  return std::abs(p[0] - c.r) <= 2 && std::abs(p[1] - c.g) <= 2 && std::abs(p[2] - c.b) <= 2;
}

TEST_F(ShareFixture, CapturesTheSceneAtFullHeightWithoutThePanelOrTheHint) {
  start();
  showBanner();
  bath_hint->Blink({600, 500}, 0, 0, 1, -1);  // the hand fades in and out on the backdrop, 1 s a blink
  const uint64_t blinkStart = director.frame();
  openPanel();
  while ((director.frame() - blinkStart) % 60 != 28) frames(1);  // the press ends at the top of a blink
  ASSERT_GT(bath_hint->hand->opacity(), 200);
  press(panel->share_menu);
  // Captured with the squeeze lifted; the squeeze comes back 0.1 s later.
  EXPECT_DOUBLE_EQ(activity->scaleY(), 1.0);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(events("log", "text", "File path ::  " + shotPath()).size(), 1u);
  // The picture is encoded and written off the frame; the hand-over waits for it.
  EXPECT_TRUE(events("host_call").empty());
  wait(0.1);
  auto shots = events("screenshot");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["file"], shotPath());

  auto img = readShot();
  ASSERT_TRUE(img.has_value());
  ASSERT_EQ(img->width, 768);
  ASSERT_EQ(img->height, 1024);
  // The whole height is the scene: the bottom strip the banner takes on screen is in the picture.
  for (int y : {0, 20, 60, 300, 1000, 1023}) EXPECT_TRUE(isBackdrop(*img, 700, y)) << "y " << y;
  // Where the panel's buttons are on screen the picture shows the scene.
  for (eng::Vec2 p : {panel->stack_point, panel->level_point, panel->sound_point, panel->share_point})
    EXPECT_TRUE(isBackdrop(*img, static_cast<int>(p.x), static_cast<int>(p.y))) << p.x;
  // The tools are drawn where they are (not the backdrop colour); the hand is left out, and the
  // press's own sparkle too.
  EXPECT_FALSE(isBackdrop(*img, 100, 100));
  for (eng::Vec2 p : {eng::Vec2{600, 500}, eng::Vec2{610, 480}, eng::Vec2{590, 520}})
    EXPECT_TRUE(isBackdrop(*img, static_cast<int>(p.x), static_cast<int>(p.y))) << "the hand at " << p.x << ", " << p.y;

  EXPECT_NEAR(activity->scaleY(), 0.9, 1e-6);
  auto calls = events("host_call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["method"], "ShareImageAndroidJNI");
  EXPECT_EQ(calls[0]["args"], eng::Json::array({"ScreenShot.png"}));
  EXPECT_EQ(calls[0]["found"], true);
  frames(5);
  EXPECT_NEAR(activity->scaleY(), 0.9, 1e-6);  // squeezed every frame again
}

TEST_F(ShareFixture, CapturesAtTheResolutionTheSceneIsDrawnAt) {
  // As sharp as the screen shows it; never smaller than the design size.
  struct Case {
    eng::Size frame;
    int width, height;
  };
  const Case cases[] = {
      {{1536, 2048}, 1536, 2048}, {{1200, 1024}, 768, 1024}, {{1152, 2048}, 1152, 1536}, {{384, 512}, 768, 1024}};
  start();
  openPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame.width);
    director.setFrameSize(c.frame);
    press(panel->share_menu);
    wait(0.1);
    auto img = readShot();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, c.width);
    EXPECT_EQ(img->height, c.height);
    // The scene fills it: the backdrop at the corner and the tools where they are.
    const double k = c.width / 768.0;
    EXPECT_TRUE(isBackdrop(*img, static_cast<int>(700 * k), static_cast<int>(1000 * k)));
    EXPECT_FALSE(isBackdrop(*img, static_cast<int>(100 * k), static_cast<int>(100 * k)));
  }
}

TEST_F(ShareFixture, TwoQuickSharesCaptureAndShareTwice) {
  start();
  openPanel();
  press(panel->share_menu);
  press(panel->share_menu);
  wait(0.1);
  EXPECT_EQ(events("screenshot").size(), 2u);
  // Each hand-over finds the file as this run wrote it, though the second capture's write may
  // still have been under way when the first was handed over.
  auto calls = events("host_call", "method", "ShareImageAndroidJNI");
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) EXPECT_EQ(call["found"], true);
}

TEST_F(ShareFixture, MissingHostMethodDoesNothingVisible) {
  host.removeHostMethod("ShareImageAndroidJNI");
  start();
  showBanner();
  openPanel();
  trace.clear();
  press(panel->share_menu);
  wait(0.2);
  auto calls = events("host_call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["found"], false);
  EXPECT_TRUE(events("error").empty());
  EXPECT_NEAR(activity->scaleY(), 0.9, 1e-6);
  EXPECT_TRUE(events("scene").empty());
  EXPECT_EQ(enabled(), (Enabled{true, true, true, true}));
}

TEST_F(ShareFixture, UnwritableFolderSharesNothingAndKeepsTheSqueeze) {
  start();
  showBanner();
  openPanel();
  std::filesystem::remove_all(dataDir);
  {
    std::ofstream blocker(dataDir.string());  // a file where the folder should be
  }
  trace.clear();
  press(panel->share_menu);
  wait(0.2);
  EXPECT_TRUE(events("screenshot").empty());
  EXPECT_EQ(events("error").size(), 1u);
  EXPECT_TRUE(events("host_call").empty());
  EXPECT_NEAR(activity->scaleY(), 0.9, 1e-6);
  std::filesystem::remove(dataDir);
}

// A data folder others may write in is refused for the screenshot as it is for the store:
// nothing is written there and nothing is shared.
TEST_F(ShareFixture, AFolderOthersMayWriteInGetsNoScreenshot) {
  start();
  showBanner();
  openPanel();
  ASSERT_EQ(::chmod(dataDir.c_str(), 0777), 0);
  trace.clear();
  press(panel->share_menu);
  wait(0.2);
  EXPECT_FALSE(std::filesystem::exists(shotPath()));
  ASSERT_EQ(events("error").size(), 1u);
  EXPECT_NE(events("error")[0]["text"].get<std::string>().find("not safe"), std::string::npos);
  EXPECT_TRUE(events("screenshot").empty());
  EXPECT_TRUE(events("host_call").empty());
  ::chmod(dataDir.c_str(), 0700);
}

// The capture writer itself gives the reason a refused folder is refused.
TEST(CaptureWriterRefusal, AFolderOthersMayWriteInIsRefusedWithItsReason) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "quill_capture_refused";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  eng::OwnFiles files;
  CaptureWriter writer;
  const CaptureWriter::Result why = writer.write(files, dir.string(), "shot.png", eng::Image(8, 8)).get();
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("not safe"), std::string::npos) << *why;
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
  std::filesystem::remove_all(dir);
}

TEST_F(ShareFixture, ShareOutsideAnActivityRescalesNothing) {
  // A panel whose scene has not set a view flag (none is set) still captures and shares.
  auto s = eng::Scene::create();
  auto layer = eng::Layer::create();
  layer->setName("plain");
  layer->setScaleY(0.5);
  eng::Layer* plain = s->addChild(std::move(layer));
  panel = plain->addChild(setting_panel::create(), 100);
  director.runWithScene(std::move(s));
  panel->shareAction();
  wait(0.1);
  EXPECT_DOUBLE_EQ(plain->scaleY(), 0.5);
  EXPECT_EQ(events("screenshot").size(), 1u);
  EXPECT_EQ(events("host_call").size(), 1u);
}

}  // namespace
}  // namespace game::test
