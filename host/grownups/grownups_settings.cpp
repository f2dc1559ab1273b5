// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/grownups_settings.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/director.h"
#include "game/app/language.h"
#include "host/grownups/grownups_gate.h"
#include "host/grownups/settings_file.h"

namespace host {

namespace {

// Holds the options in force during a run and carries each change to where it takes effect. A
// change from the page enters by set(), which first has remember() check it, merge it into
// options_ and write it to the file, and then hands the merged options to the game or the child's
// input. The game's mute, the gate's lock and the play-time period come in through listeners that
// call remember() directly. values() goes the other way, turning options and defaults into the
// page's words. stopListening() must run before the object goes, since the listeners hold a
// pointer to it.
std::string fraction(double v) {
  char text[32];
  // %g drops trailing zeros, so 0.5 gives "0.5" and 1.0 gives "1", the same text as the page's
  // steps. The page compares these as strings.
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

GrownupsSettings::GrownupsSettings(eng::Trace& trace, const Options& options, std::optional<std::string> file,
                                   std::string assetDir, eng::FileOps* ops)
    : trace_(trace),
      options_(options),
      file_(std::move(file)),
      assetDir_(std::move(assetDir)),
      ops_(ops ? ops : &eng::FileOps::system()) {}

// Options never set fall back to the game's own levels, and to sound on.
game::SoundMix GrownupsSettings::mix() const {
  game::SoundMix m;
  m.music = options_.musicVolume.value_or(game::SoundMix::kMusic);
  m.effects = options_.effectsVolume.value_or(game::SoundMix::kEffects);
  m.voice = options_.voiceVolume.value_or(game::SoundMix::kVoice);
  m.muted = options_.mute.value_or(false);
  return m;
}

// Computed anew on each call, so it follows every change. GrownupsPage has no rows for
// "play-with", "scan-seconds" and "switch"; it keeps them in its copy without drawing them.
GrownupsPage::Values GrownupsSettings::values() const {
  // Indexed by the number of the Display value, so the order here must match that enum.
  static const char* kDisplays[] = {"windowed", "fullscreen", "kiosk"};
  const game::SoundMix m = mix();
  const int minutes = options_.playTimeMinutes.value_or(0);
  GrownupsPage::Values values = {
      {"music-volume", fraction(m.music)},
      {"effects-volume", fraction(m.effects)},
      {"voice-volume", fraction(m.voice)},
      {"mute", onOff(m.muted)},
      {"play-time", minutes == 0 ? "off" : std::to_string(minutes)},
      {"display", kDisplays[static_cast<int>(options_.display.value_or(Display::Windowed))]},
      {"language", game::language()},
      {"assisted-pointer", onOff(options_.assistedPointer.value_or(false))},
      {"stay-awake", std::to_string(options_.awakeMinutes.value_or(kDefaultAwakeMinutes))},
      {"play-with", inputModeWord(options_.input.value_or(InputMode::Touch))},
      {"scan-seconds", std::to_string(options_.scanSeconds.value_or(static_cast<int>(SwitchAccess::kDefaultPace)))},
      {"switch", switchSourceWord(options_.switchSource.value_or(SwitchSource::KeyOrTap))},
  };
  if (kept_ && !kept_()) values["unsaved"] = "yes";
  return values;
}

// The option is stored first because the branches read options_, not `value`. If remember()
// refuses the text, they apply what was in force before. Keys without a branch, such as "display"
// and "stay-awake", are only remembered, and so are those of the child's input while none is
// followed.
void GrownupsSettings::set(const std::string& key, const std::string& value) {
  remember(key, value);
  if (key == "music-volume" || key == "effects-volume" || key == "voice-volume" || key == "mute") {
    game::setSoundMix(mix());
    game::applySoundMix();
  } else if (key == "language" && options_.language) {
    game::chooseLanguage({*options_.language}, assetDir_);
    // Traces the language the game settled on, which may differ from the one asked for.
    applied(key, game::language());
  } else if (key == "assisted-pointer" && child_) {
    const bool on = options_.assistedPointer.value_or(false);
    child_->setAssisted(on);
    applied(key, onOff(on));
  } else if ((key == "play-with" || key == "scan-seconds" || key == "switch") && child_) {
    child_->setSwitchPlay(options_.input, options_.scanSeconds, options_.switchSource);
    applied(key, value);
  } else if (key == "play-time" && child_) {
    const int minutes = options_.playTimeMinutes.value_or(0);
    child_->playTime().setMinutes(minutes);
    applied(key, minutes == 0 ? "off" : std::to_string(minutes));
  }
}

void GrownupsSettings::applied(const std::string& key, const std::string& value) {
  trace_.emit("grownups", {{"call", "apply"}, {"key", key}, {"value", value}});
}

std::vector<std::string> GrownupsSettings::languages() const { return game::languagesWithVoices(assetDir_); }

// Parses the line "key = value" into an empty Options, so exactly the fields that the key sets are
// filled. A refused value changes neither options_ nor the file. The options change before the
// write, so a failed write leaves them changed.
void GrownupsSettings::remember(const std::string& key, const std::string& value) {
  // The same words as the settings file, so the file's own reader takes them.
  Options changed;
  if (auto error = applySettings(key + " = " + value + "\n", changed)) {
    trace_.error("grown-ups' setting " + key + ": " + *error);
    return;
  }
  // An unset field leaves the old value alone. A setting missing from the list below would reach
  // the file but not options_.
  auto take = [](auto& field, const auto& from) {
    if (from) field = from;
  };
  take(options_.musicVolume, changed.musicVolume);
  take(options_.effectsVolume, changed.effectsVolume);
  take(options_.voiceVolume, changed.voiceVolume);
  take(options_.mute, changed.mute);
  take(options_.playTimeMinutes, changed.playTimeMinutes);
  take(options_.display, changed.display);
  take(options_.language, changed.language);
  take(options_.assistedPointer, changed.assistedPointer);
  take(options_.awakeMinutes, changed.awakeMinutes);
  take(options_.input, changed.input);
  take(options_.scanSeconds, changed.scanSeconds);
  take(options_.switchSource, changed.switchSource);
  take(options_.gateRounds, changed.gateRounds);
  take(options_.gateLockUntil, changed.gateLockUntil);
  take(options_.playTimeUsed, changed.playTimeUsed);
  take(options_.playTimeUsedAt, changed.playTimeUsedAt);
  if (!file_) return;
  if (auto error = writeSetting(*file_, key, value, *ops_)) trace_.error("settings: " + *error);
}

void GrownupsSettings::listen() {
  game::setSoundMix(mix());
  // Calls remember() and not set(), as the game already has the new mute and needs no mix handed
  // back.
  game::setSoundMixListener([this](const game::SoundMix& m) { remember("mute", onOff(m.muted)); });
}

void GrownupsSettings::keepGateLock(GrownupsGate& gate, std::function<double()> now) {
  gate.setLockListener([this, now](int rounds, double left) {
    remember("gate-rounds", std::to_string(rounds));
    // Stored as a moment on the clock, so the lock keeps running while the program is closed.
    // Rounding up keeps it from ending early: 1000.2 + 30 is written as 1031. With no time left
    // only the rounds are written.
    if (left > 0) remember("gate-lock-until", std::to_string(static_cast<int64_t>(std::ceil(now() + left))));
  });
  const int rounds = options_.gateRounds.value_or(0);
  if (rounds <= 0) return;
  // The lock began one step before it ends: that was the last try.
  const double at = now(), until = static_cast<double>(options_.gateLockUntil.value_or(0));
  // Passes the seconds left and the seconds since the last try. With a step of 60, an end at 1060
  // and a clock at 1020, that is 40 left and 1060 - 60 = 1000, so 20 gone. The first is negative
  // once the lock has run out.
  gate.restoreLock(rounds, until - at, at - (until - GrownupsGate::lockSecondsAfter(rounds)));
}

void GrownupsSettings::follow(ChildInput* child) {
  // The input followed before must stop reporting, or two of them would write the same keys.
  if (child_) child_->playTime().setKeeper(nullptr);
  child_ = child;
  keepChildsPlayTime();
}

void GrownupsSettings::keepPlayTime(std::function<double()> now) {
  now_ = std::move(now);
  keepChildsPlayTime();
}

// Does nothing until both the child and the clock are there, so follow() and keepPlayTime() may
// come in either order.
void GrownupsSettings::keepChildsPlayTime() {
  if (!child_ || !now_) return;
  PlayTimeLimit& limit = child_->playTime();
  const double at = now_();
  // The difference is taken without its sign, so a clock set back by an hour or more counts as a
  // rest too. Seconds become frames here: at 60 frames a second, 600 seconds are 36000 frames.
  if (!resumed_ && options_.playTimeUsed &&
      std::abs(at - static_cast<double>(options_.playTimeUsedAt.value_or(0))) < kRestSeconds)
    limit.resume(std::lround(static_cast<double>(*options_.playTimeUsed) / eng::Director::kFrameInterval));
  // Set even when nothing was put back, so an input followed later does not get the old period
  // again.
  resumed_ = true;
  limit.setKeeper([this](long frames) {
    // Nothing is written while no period was ever kept and none runs.
    const int64_t seconds = frames / std::lround(1.0 / eng::Director::kFrameInterval);
    if (seconds == 0 && options_.playTimeUsed.value_or(0) == 0) return;
    remember("play-time-used", std::to_string(seconds));
    remember("play-time-used-at", std::to_string(static_cast<int64_t>(std::floor(now_()))));
  });
}

void GrownupsSettings::stopListening() {
  game::setSoundMixListener(nullptr);
  // Only the keeper is removed; the child stays followed, so set() still reaches it.
  if (child_) child_->playTime().setKeeper(nullptr);
}

}  // namespace host
