// SPDX-License-Identifier: GPL-3.0-or-later
// The phone's music player: the previous/next rules at the ends of the song list, the labels,
// play and pause with the bar running for the song's length, the bar's end, and which song
// play starts after the song was changed.
#include "feeding_fixture.h"

namespace game::test {
namespace {

struct PlayerFixture : FeedingFixture {
  food_view* food = nullptr;

  // The phone given to the mother: the player is open with song 1 loaded and paused.
  void openPlayer() {
    food = startFeeding();
    food->check_opecatity(0, food_view::kPhone);
    drag(kPhoneHome, kPhoneTarget);
    wait(1.1);
    ASSERT_EQ(food->music_panel->scaleX(), 1);
  }
  double percent() const { return food->song_progress->percentage(); }
  eng::Json songId(int n) const { return lastEffect("Music_" + std::to_string(n) + ".mp3")["id"]; }
  size_t taps() const { return effectsOf("tap button.mp3"); }
};

TEST_F(PlayerFixture, PreviousAndNextStopAtTheEndsOfTheList) {
  openPlayer();
  EXPECT_EQ(food->which_song, 1);
  EXPECT_EQ(food->song_prev->opacity(), 150);
  EXPECT_EQ(food->song_next->opacity(), 255);
  EXPECT_EQ(food->song_name_label->string(), "Music 1");
  EXPECT_EQ(food->song_time_label->string(), "14.40");

  const size_t before = taps();
  tap(kPrev);
  EXPECT_EQ(food->which_song, 1);
  EXPECT_EQ(taps(), before);

  struct Shown {
    int song;
    const char* name;
    const char* length;
    uint8_t prev, next;
  };
  const Shown forward[] = {{2, "Music 2", "15.31", 255, 255}, {3, "Music 3", "8.47", 255, 255},
                           {4, "Music 4", "15.24", 255, 150}, {4, "Music 4", "15.24", 255, 150}};
  for (const Shown& s : forward) {
    tap(kNext);
    SCOPED_TRACE(s.song);
    EXPECT_EQ(food->which_song, s.song);
    EXPECT_EQ(food->song_name_label->string(), s.name);
    EXPECT_EQ(food->song_time_label->string(), s.length);
    EXPECT_EQ(food->song_icon->imageFile(), "icon_songs_" + std::to_string(s.song) + ".png");
    EXPECT_EQ(food->song_prev->opacity(), s.prev);
    EXPECT_EQ(food->song_next->opacity(), s.next);
  }
  EXPECT_EQ(countLogs("which_song 4"), 1u);  // the last tap on the dimmed next did nothing
  for (int song = 3; song >= 1; --song) tap(kPrev);
  EXPECT_EQ(food->which_song, 1);
  EXPECT_EQ(food->song_prev->opacity(), 150);
  EXPECT_EQ(food->song_next->opacity(), 255);
  // Paused all along: no song was started by the changes.
  EXPECT_EQ(events("effect", "file", "Music_2.mp3").size(), 0u);
}

TEST_F(PlayerFixture, ResumingHalfwayRunsTheRestOverTheWholeLength) {
  openPlayer();
  const eng::Json id = songId(1);
  tap(kPlay);
  EXPECT_EQ(food->song_playing, 1);
  EXPECT_EQ(food->song_play->imageFile(), "song_pause.png");
  EXPECT_EQ(events("effect_resume", "id", id).size(), 1u);
  wait(7.2 - 1.0 / 60);
  tap(kPlay);  // pauses at the end of the tap's first frame: 7.2 s in
  EXPECT_EQ(food->song_playing, 0);
  EXPECT_EQ(food->song_play->imageFile(), "song_play.png");
  EXPECT_NEAR(food->song_percent, 50, 0.5);
  EXPECT_NEAR(percent(), food->song_percent, 1e-3);
  wait(2);
  EXPECT_NEAR(percent(), food->song_percent, 1e-3);

  const double half = food->song_percent;
  tap(kPlay);
  EXPECT_EQ(events("effect_resume", "id", id).size(), 2u);
  EXPECT_EQ(events("effect", "file", "Music_1.mp3").size(), 1u);  // the same effect, resumed
  // From 50 % to 100 % over all of 14.4 s: a quarter of the bar in 7.2 s.
  wait(7.2 - 2.0 / 60);
  EXPECT_NEAR(percent(), half + 25, 0.5);
  EXPECT_EQ(food->song_playing, 1);
}

TEST_F(PlayerFixture, FullBarPausesAndPlayThenStartsTheSongAgain) {
  openPlayer();
  const eng::Json id = songId(1);
  tap(kPlay);
  wait(14.5);
  EXPECT_EQ(percent(), 100);
  EXPECT_EQ(food->song_percent, 100);
  EXPECT_EQ(food->song_playing, 0);
  EXPECT_EQ(food->song_play->imageFile(), "song_play.png");
  wait(1);
  EXPECT_EQ(events("effect_pause", "id", id).size(), 2u);  // loaded paused, then once at the end

  tap(kPlay);
  EXPECT_EQ(food->song_playing, 1);
  EXPECT_EQ(events("effect", "file", "Music_1.mp3").size(), 2u);
  EXPECT_EQ(events("effect_stop", "id", id).size(), 1u);
  wait(1);
  EXPECT_GT(percent(), 0);
  EXPECT_LT(percent(), 10);
}

// The background music ducks while a song plays and comes back when it pauses, ends or the
// scene is left (the new scene, made while the song still plays, applies the mix as it is then).
TEST_F(PlayerFixture, TheMusicDucksWhileASongPlays) {
  const double level = SoundMix::kMusic, ducked = SoundMix::kMusic * SoundMix::kDucked;
  const struct {
    const char* how;
    double playFor;  // then paused (unless it has ended), or the scene left
    bool leave;
  } cases[] = {{"paused", 2, false}, {"to its end", 15.5, false}, {"left while playing", 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    openPlayer();
    const size_t before = events("music_volume").size();
    tap(kPlay);
    wait(c.playFor);
    if (c.leave) {
      director.replaceScene(food_view::createScene());
      frames(2);
    } else if (food->song_playing == 1) {
      tap(kPlay);
    }
    const std::vector<eng::Json> volumes = events("music_volume");
    ASSERT_GE(volumes.size(), before + 2);
    ASSERT_LE(volumes.size(), before + (c.leave ? 3 : 2));
    EXPECT_NEAR(volumes[before]["value"].get<double>(), ducked, 1e-9);
    EXPECT_NEAR(volumes.back()["value"].get<double>(), level, 1e-9);
  }
}

TEST_F(PlayerFixture, PlayAfterAChangeWhilePausedPlaysTheSongShown) {
  openPlayer();
  const eng::Json first = songId(1);
  tap(kNext);
  tap(kNext);
  EXPECT_EQ(food->which_song, 3);
  tap(kPlay);
  ASSERT_EQ(events("effect", "file", "Music_3.mp3").size(), 1u);
  EXPECT_EQ(events("effect_stop", "id", first).size(), 1u);
  EXPECT_EQ(events("effect_resume").size(), 0u);
  EXPECT_EQ(food->song_sound_id, songId(3).get<unsigned>());
  // The bar runs for song 3's 8.47 s from its start.
  wait(4.235 - 1.0 / 60);
  EXPECT_NEAR(percent(), 50, 0.5);
}

TEST_F(PlayerFixture, ChangeWhilePlayingStartsTheNewSongAndItsOwnBar) {
  openPlayer();
  tap(kNext);  // song 2, 15.31 s
  tap(kPlay);
  wait(1);
  tap(kNext);  // song 3, 8.47 s, while playing
  const eng::Json second = songId(2);
  EXPECT_EQ(events("effect_stop", "id", second).size(), 1u);
  ASSERT_EQ(events("effect", "file", "Music_3.mp3").size(), 1u);
  EXPECT_EQ(food->song_playing, 1);
  wait(8.6);
  EXPECT_EQ(percent(), 100);
  EXPECT_EQ(food->song_playing, 0);
  // The earlier song's run does not carry on under the new one.
  wait(2);
  EXPECT_EQ(percent(), 100);
  EXPECT_EQ(food->song_play->imageFile(), "song_play.png");
}

}  // namespace
}  // namespace game::test
