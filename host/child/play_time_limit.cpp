// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/child/play_time_limit.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_engine.h"
#include "game/app/game_audio.h"

namespace host {

namespace {
long frames(double seconds) { return std::lround(seconds / eng::Director::kFrameInterval); }
}  // namespace

bool gameAtRest(eng::Director& director) {
  if (director.isFading() || director.pendingScene() || !director.isDispatchEnabled()) return false;
  eng::Scene* scene = director.runningScene();
  if (!scene) return false;
  for (eng::Node* layer : scene->children())
    for (const eng::TouchListener* l : director.events().touchListenersOf(layer))
      if (!l->isEnabled()) return false;
  return true;
}

PlayTimeLimit::PlayTimeLimit(eng::Director& director, int minutes) : director_(director) {
  if (minutes > 0) setMinutes(minutes);
}

void PlayTimeLimit::setMinutes(int minutes) {
  if (sleeping())
    if (eng::AudioEngine* audio = director_.audio()) audio->setBackgroundMusicVolume(musicVolume_);
  const bool wasOn = state_ != State::Off;
  limit_ = minutes <= 0 ? 0 : shortPeriod_ ? shortPeriod_ : frames(minutes * 60.0);
  // A minute before the end, or as far into a shortened period.
  warnAt_ = limit_ ? limit_ - limit_ * frames(kWarnSeconds) / frames(minutes * 60.0) : 0;
  played_ = rest_ = phase_ = 0;
  warned_ = false;
  state_ = limit_ ? State::Playing : State::Off;
  if (limit_)
    director_.trace().emit("play_time", {{"call", "start"}, {"minutes", minutes}});
  else if (wasOn)
    emit("off");
  keep();
}

void PlayTimeLimit::resume(long frames) {
  if (state_ != State::Playing || frames <= 0) return;
  played_ = std::min(frames, limit_) - 1;
  // Its minute was announced in the earlier run: the moon shows again, the chime does not.
  warned_ = played_ + 1 >= warnAt_;
}

void PlayTimeLimit::shortenPeriods(long frames) {
  shortPeriod_ = frames;
  if (!limit_) return;
  warnAt_ = shortPeriod_ - (limit_ - warnAt_) * shortPeriod_ / limit_;
  limit_ = shortPeriod_;
}

void PlayTimeLimit::afterFrame(bool touchHeld) {
  switch (state_) {
    case State::Off: return;
    case State::Playing:
      if (++played_ % frames(kKeepSeconds) == 0) keep();
      if (played_ == warnAt_ && played_ > 0 && !warned_) {
        warned_ = true;
        emit("warn");
        game::playSound(kChime);
      }
      if (played_ < limit_) return;
      state_ = State::Winding;
      rest_ = phase_ = 0;
      emit("limit");
      keep();
      [[fallthrough]];
    case State::Winding:
      rest_ = !touchHeld && gameAtRest(director_) ? rest_ + 1 : 0;
      if (rest_ >= frames(kSettleSeconds) || ++phase_ >= frames(kMostWindingSeconds)) fallAsleep();
      return;
    case State::Asleep: {
      // The soft music fades out, step by step, over the sleep's last seconds.
      const long left = frames(kSleepSeconds) - ++phase_, fade = frames(kFadeSeconds);
      if (left > 0 && left < fade && left % frames(kFadeStepSeconds) == 0 && musicVolume_ > 0)
        if (eng::AudioEngine* audio = director_.audio())
          audio->setBackgroundMusicVolume(musicVolume_ * kSoftVolume * static_cast<double>(left) / fade);
      if (left > 0) return;
      state_ = State::Waiting;
      if (eng::AudioEngine* audio = director_.audio()) audio->setBackgroundMusicVolume(0);
      emit("wait");
      return;
    }
    case State::Waiting: return;
  }
}

void PlayTimeLimit::fallAsleep() {
  state_ = State::Asleep;
  phase_ = 0;
  emit("sleep");
  if (eng::AudioEngine* audio = director_.audio()) {
    musicVolume_ = audio->backgroundMusicVolume();
    audio->setBackgroundMusicVolume(musicVolume_ * kSoftVolume);
  }
}

void PlayTimeLimit::goOn() {
  if (!sleeping()) return;
  state_ = State::Playing;
  played_ = 0;
  warned_ = false;
  if (eng::AudioEngine* audio = director_.audio()) audio->setBackgroundMusicVolume(musicVolume_);
  emit("go_on");
  keep();
}

void PlayTimeLimit::emit(const char* call) { director_.trace().emit("play_time", {{"call", call}}); }

}  // namespace host
