// SPDX-License-Identifier: GPL-3.0-or-later
// The phone's music player of the feeding scene: its nodes (children of `music_panel`), its
// song table and its buttons. The songs are sound effects; the progress bar runs for the
// song's length and `check_issong_done` returns the player to paused when it is full. While
// a song plays the background music is ducked (game_audio.h).
#include <cstdio>
#include <string>

#include "engine/action/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/label.h"
#include "engine/widgets/progress_bar.h"
#include "game/activities/feeding/food_view.h"
#include "game/app/captions.h"
#include "game/app/game_audio.h"
#include "game/app/hand_indication.h"
#include "game/app/screen_scale.h"

namespace game {

namespace {

constexpr int kMusicPanelZ = 10;  // in the scene

struct PlayerSprite {
  const char* image;
  eng::Vec2 pos;
  int z;
};
constexpr PlayerSprite kHeadphone{"use_headphone.png", {465, 306}, 3};
constexpr PlayerSprite kPhoneBody{"main_phone.png", {620, 588}, 3};
constexpr PlayerSprite kSongIcon{"icon_songs_1.png", {620, 588}, 3};

// Song n is called "Music n", the word in the chosen language.
constexpr const char* kSongWord = "Music";
constexpr float kSongLengths[food_view::kSongCount + 1] = {0, 14.4f, 15.31f, 8.47f, 15.24f};  // seconds
constexpr const char* kSongFileFormat = "Music_%d.mp3";
constexpr const char* kSongIconFormat = "icon_songs_%d.png";

constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";
constexpr eng::Vec2 kSongNamePos{629, 502};
constexpr double kSongNameSize = 20;
constexpr eng::Vec2 kSongTimePos{704, 469};
constexpr double kSongTimeSize = 10;
constexpr int kLabelZ = 4;

constexpr PlayerSprite kNextButton{"song_next.png", {702, 448}, 4};
constexpr PlayerSprite kPrevButton{"song_prev.png", {545, 448}, 4};
constexpr PlayerSprite kPlayButton{"song_play.png", {623, 448}, 4};
constexpr uint8_t kButtonOn = 255, kButtonOff = 150;
constexpr const char* kPlayImage = "song_play.png";
constexpr const char* kPauseImage = "song_pause.png";

constexpr const char* kProgressImage = "song_progress.png";
constexpr eng::Vec2 kProgressPos{616, 482};
constexpr int kProgressZ = 5;
constexpr PlayerSprite kKnob{"progress_Icon.png", {526, 482}, -4000};

constexpr const char* kTapSound = "tap button.mp3";
constexpr const char* kCheckKey = "check_issong_done";

std::string formatted(const char* format, int n) {
  char text[32];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

std::string lengthText(float seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

eng::AudioEngine* audio() { return eng::Director::get().audio(); }

bool hit(const eng::Sprite* button, eng::Vec2 p) {
  return button->opacity() == kButtonOn && button->boundingBox().containsPoint(p);
}

}  // namespace

void food_view::buildMusicPlayer() {
  const ScreenScale s = ScreenScale::current();

  auto panel = eng::Layer::create();
  panel->setName("music_panel");
  panel->setScale(0);
  music_panel = addChild(std::move(panel), kMusicPanelZ);

  auto sprite = [&](const PlayerSprite& p, const char* name, double sx, double sy) {
    auto node = eng::Sprite::create(p.image);
    node->setName(name);
    node->setPosition(s.at(p.pos));
    node->setScale(sx, sy);
    return music_panel->addChild(std::move(node), p.z);
  };
  use_headphone = sprite(kHeadphone, "use_headphone", s.sx, s.sy);
  main_phone = sprite(kPhoneBody, "main_phone", s.sx, s.sy);
  song_icon = sprite(kSongIcon, "song_icon", s.sx, s.sy);

  fillSongTable();

  auto label = [&](const std::string& text, double size, eng::Vec2 pos, const char* name) {
    auto node = eng::Label::create(text, kFont, size);
    node->setName(name);
    node->setPosition(s.at(pos));
    node->setScale(s.sx, s.sy);
    node->setColor({255, 255, 255});
    return music_panel->addChild(std::move(node), kLabelZ);
  };
  song_name_label = label(song_names[which_song], kSongNameSize, kSongNamePos, "song_name_label");
  song_time_label = label(lengthText(song_lengths[which_song]), kSongTimeSize, kSongTimePos, "song_time_label");

  song_next = sprite(kNextButton, "song_next", s.sx, s.sy);
  song_next->setOpacity(kButtonOn);
  song_prev = sprite(kPrevButton, "song_prev", s.sx, s.sy);
  song_prev->setOpacity(kButtonOff);
  song_play = sprite(kPlayButton, "song_play", s.sx, s.sy);

  auto bar = eng::ProgressBar::create(kProgressImage);
  bar->setName("song_progress");
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});  // fills from the left edge
  bar->setPosition(s.at(kProgressPos));
  bar->setPercentage(0);
  song_progress = music_panel->addChild(std::move(bar), kProgressZ);

  // The knob is part of the player's picture set but is never shown.
  progress_icon = sprite(kKnob, "progress_icon", 0, 0);
}

void food_view::fillSongTable() {
  for (int n = 1; n <= kSongCount; ++n) {
    song_names[n] = caption(kSongWord) + " " + std::to_string(n);
    song_lengths[n] = kSongLengths[n];
  }
}

// Only the first button hit acts; a dimmed button is not hit. The touch is taken into the
// panel's space, so a button answers where it is drawn and not at all while the panel is at
// scale 0.
void food_view::musicButtons() {
  const eng::Vec2 p = music_panel->convertToNodeSpace(convertToWorldSpace(touch_point));
  if (hit(song_prev, p)) {
    playSound(kTapSound);
    --which_song;
    eng::Director::get().trace().log(formatted("which_song %d", which_song));
    song_next->setOpacity(kButtonOn);
    showSong();
    if (which_song == 1) {
      song_prev->setOpacity(kButtonOff);
      song_next->setOpacity(kButtonOn);
    }
  } else if (hit(song_next, p)) {
    playSound(kTapSound);
    ++which_song;
    eng::Director::get().trace().log(formatted("which_song %d", which_song));
    song_prev->setOpacity(kButtonOn);
    showSong();
    if (which_song == kSongCount) {
      song_prev->setOpacity(kButtonOn);
      song_next->setOpacity(kButtonOff);
    }
  } else if (hit(song_play, p)) {
    food_hint->HideHand();
    playSound(kTapSound);
    playPressed();
  }
}

void food_view::playPressed() {
  if (song_playing == 0) {
    song_play->setTexture(kPauseImage);
    // The player shows `which_song`: once a song is loaded, play after a change while paused, or
    // after a song has run to its end, starts that song from its beginning instead of resuming
    // the effect that was loaded.
    if (loaded_song != 0 && (loaded_song != which_song || song_percent >= 100)) {
      song_percent = 0;
      startSong();
    } else if (eng::AudioEngine* a = audio()) {
      a->resumeEffect(song_sound_id);
    }
    song_playing = 1;
    setMusicDucked(true);
    song_progress->stopAllActions();
    song_progress->setPercentage(0);
    song_progress->runAction(eng::ProgressFromTo::create(song_lengths[which_song], song_percent, 100));
    scheduleEveryFrame(kCheckKey, [this](double) { check_issong_done(); });
  } else {
    song_play->setTexture(kPlayImage);
    if (eng::AudioEngine* a = audio()) a->pauseEffect(song_sound_id);
    song_playing = 0;
    setMusicDucked(false);
    unschedule(kCheckKey);
    song_progress->stopAllActions();
    song_progress->setPercentage(song_percent);
  }
}

void food_view::showSong() {
  song_icon->setTexture(formatted(kSongIconFormat, which_song));
  song_name_label->setString(song_names[which_song]);
  song_time_label->setString(lengthText(song_lengths[which_song]));

  // The bar starts again for the new song; the old song's run must not carry on under it.
  song_progress->stopAllActions();
  song_progress->setPercentage(0);
  if (song_playing == 1) {
    startSong();
    song_progress->runAction(eng::ProgressTo::create(song_lengths[which_song], 100));
  }
  scheduleEveryFrame(kCheckKey, [this](double) { check_issong_done(); });
}

// Stops the song effect last started (if any) and starts `which_song`'s.
void food_view::startSong() {
  if (song_sound_id != 0)
    if (eng::AudioEngine* a = audio()) a->stopEffect(song_sound_id);
  song_sound_id = playSound(formatted(kSongFileFormat, which_song));
  loaded_song = which_song;
}

void food_view::loadSongPaused() {
  startSong();
  if (eng::AudioEngine* a = audio()) a->pauseEffect(song_sound_id);
}

void food_view::check_issong_done() {
  song_percent = static_cast<float>(song_progress->percentage());
  if (song_percent >= 100) {
    // Once: the finished song is paused, the music comes back, and the check is over.
    song_play->setTexture(kPlayImage);
    if (eng::AudioEngine* a = audio()) a->pauseEffect(song_sound_id);
    song_playing = 0;
    setMusicDucked(false);
    unschedule(kCheckKey);
  }
}

void food_view::onExit() {
  // A song cut off by leaving the scene gives the music back.
  setMusicDucked(false);
  ToolBarActivity::onExit();
}

}  // namespace game
