// SPDX-License-Identifier: GPL-3.0-or-later
// The audio contract shared by both backends (run against each), and the headless backend's
// clock: effects end when their sound would, paused time not counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "engine/audio/audio_engine.h"
#include "engine/platform/null/null_audio.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/scene/director.h"
#include "tests/engine/audio_test_util.h"

namespace eng {
namespace {

using media_test::TempDir;
using media_test::TraceLog;

// One row of the table that drives AudioContract. `make` builds an engine that reports to the
// given trace and reads its sounds from the given folder, and the caller owns what it returns.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<AudioEngine>(Trace&, std::string)> make;
};

// gtest finds this by argument-dependent lookup when it prints a test parameter. Without it the
// struct would be shown as raw bytes.
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

// A row added here runs through the whole contract. The name becomes part of the test's name, so
// it must be unique and made of letters, digits and underscores.
const Backend kBackends[] = {
    {"null", [](Trace& t, std::string dir) { return createNullAudio(t, std::move(dir)); }},
    {"sdl", [](Trace& t, std::string dir) { return createSdlAudio(t, std::move(dir)); }},
};

// Builds a fresh engine, folder and trace per test. Members are destroyed in reverse order, so the
// engine goes first, while the trace and folder it was given still exist.
class AudioContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // With overwrite at 0, a driver already chosen in the environment wins. It has to be set
    // before the engine is made.
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);  // no sound card needed
    // Thirty seconds is far longer than a test takes, so on a backend that plays in real time the
    // effect cannot run out between two checks.
    dir.write("long.wav", media_test::makeWav(30.0));
    // The file exists but holds one repeated byte, which separates "cannot be decoded" from
    // "cannot be found".
    dir.write("broken.mp3", std::vector<uint8_t>(4000, 0x5A));
    // The log is attached before the engine is made so that errors raised while opening it are
    // caught by the check below.
    log.attach(trace);
    audio = GetParam().make(trace, dir.path());
    ASSERT_TRUE(log.of("error").empty()) << log.of("error")[0].dump();
  }
  TempDir dir;
  Trace trace;
  TraceLog log;
  std::unique_ptr<AudioEngine> audio;
};

TEST_P(AudioContract, IdsAreUniqueAndNonZeroEvenForSoundsThatCannotPlay) {
  std::set<AudioEngine::EffectId> ids;
  // Failing names appear twice on purpose: a repeated failure must also get a new id, not the one
  // remembered from the first.
  for (const char* file : {"long.wav", "missing.wav", "broken.mp3", "long.wav", "missing.wav"}) {
    AudioEngine::EffectId id = audio->playEffect(file);
    EXPECT_NE(id, AudioEngine::kNoEffect);
    EXPECT_TRUE(ids.insert(id).second) << "id reused: " << id;
  }
  // A stopped id is not handed out again either.
  audio->stopAllEffects();
  // The set still holds the ids from before the stop, so a backend that restarts its numbering
  // fails here.
  EXPECT_TRUE(ids.insert(audio->playEffect("long.wav")).second);
}

TEST_P(AudioContract, MissingOrUndecodableSoundPlaysNothingAndLogsOncePerFile) {
  auto missing = audio->playEffect("missing.wav");
  audio->playEffect("missing.wav");
  auto broken = audio->playEffect("broken.mp3");
  audio->playEffect("broken.mp3");
  EXPECT_FALSE(audio->isEffectPlaying(missing));
  EXPECT_FALSE(audio->isEffectPlaying(broken));
  auto errors = log.of("error");
  // Four failed calls give two errors, one per file, in the order the files were first asked for.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("missing.wav"), std::string::npos);
  EXPECT_NE(errors[1]["text"].get<std::string>().find("broken.mp3"), std::string::npos);
  // The calls are traced all the same.
  EXPECT_EQ(log.of("effect").size(), 4u);
}

TEST_P(AudioContract, PauseResumeStopFollowTheEffectsState) {
  auto id = audio->playEffect("long.wav");
  EXPECT_TRUE(audio->isEffectPlaying(id));
  // Paused and playing exclude each other: a paused effect answers false to isEffectPlaying,
  // though it has not ended.
  audio->pauseEffect(id);
  EXPECT_TRUE(audio->isEffectPaused(id));
  EXPECT_FALSE(audio->isEffectPlaying(id));
  audio->pauseEffect(id);  // twice: still paused, resumable
  // One resume undoes two pauses, so pausing is a state and not a counter.
  audio->resumeEffect(id);
  EXPECT_TRUE(audio->isEffectPlaying(id));
  audio->stopEffect(id);
  EXPECT_FALSE(audio->isEffectPlaying(id));
  EXPECT_FALSE(audio->isEffectPaused(id));
}

TEST_P(AudioContract, CallsOnStoppedFailedAndUnknownIdsAreHarmless) {
  auto alive = audio->playEffect("long.wav");
  auto stopped = audio->playEffect("long.wav");
  audio->stopEffect(stopped);
  auto failed = audio->playEffect("missing.wav");
  // Covers an id that was stopped, one whose sound never loaded, the "no effect" value and two
  // numbers that were not handed out, the last being the largest 32-bit value.
  const AudioEngine::EffectId unknown[] = {stopped, failed, AudioEngine::kNoEffect, 987654u, 0xffffffffu};
  for (auto id : unknown) {
    audio->pauseEffect(id);
    audio->resumeEffect(id);
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id)) << id;
    EXPECT_FALSE(audio->isEffectPaused(id)) << id;
    EXPECT_EQ(audio->effectOutputVolume(id), 0.0) << id;
  }
  // The one live effect was not touched by any of it.
  EXPECT_TRUE(audio->isEffectPlaying(alive));
  EXPECT_EQ(log.of("effect_pause").size(), std::size(unknown));
  // The loop makes five stop calls and `stopped` was stopped once before it, so six are traced.
  // Calls on dead ids are logged like the others.
  EXPECT_EQ(log.of("effect_stop").size(), std::size(unknown) + 1);
}

TEST_P(AudioContract, StopAllEndsPlayingAndPausedEffects) {
  auto a = audio->playEffect("long.wav");
  auto b = audio->playEffect("long.wav", true);
  // One effect is left playing and one looping but paused, since a stop that walks only the
  // audible effects would miss the second.
  audio->pauseEffect(b);
  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(a));
  EXPECT_FALSE(audio->isEffectPaused(b));
  // If stopping had left the paused effect in place, this would bring it back.
  audio->resumeEffect(b);
  EXPECT_FALSE(audio->isEffectPlaying(b));
}

TEST_P(AudioContract, EffectsVolumeScalesPlayingAndFutureEffects) {
  // The arguments after the file are loop, pitch, pan and gain, so this effect has a gain of 0.5
  // of its own.
  auto half = audio->playEffect("long.wav", false, 1.0, 0.0, 0.5);
  auto paused = audio->playEffect("long.wav");
  audio->pauseEffect(paused);
  EXPECT_NEAR(audio->effectOutputVolume(half), 0.5, 0.01);
  audio->setEffectsVolume(0.4);
  // Output is gain times effects volume: 0.5 * 0.4 = 0.2. The tolerance leaves room for mixers
  // with whole volume steps, such as SDL_mixer's 0 to 128, where 0.4 becomes 51/128 = 0.398.
  EXPECT_NEAR(audio->effectOutputVolume(half), 0.2, 0.01);
  // A paused effect follows the volume too, so it does not come back at the old loudness.
  EXPECT_NEAR(audio->effectOutputVolume(paused), 0.4, 0.01);
  auto later = audio->playEffect("long.wav");
  EXPECT_NEAR(audio->effectOutputVolume(later), 0.4, 0.01);
  audio->setEffectsVolume(0);
  EXPECT_EQ(audio->effectOutputVolume(later), 0.0);
  audio->setEffectsVolume(7.5);  // clamped
  EXPECT_EQ(audio->effectsVolume(), 1.0);
  // The effect's own gain is kept apart from the shared volume. It survives the trip through 0 and
  // gives 0.5 * 1.0 again.
  EXPECT_NEAR(audio->effectOutputVolume(half), 0.5, 0.01);
}

TEST_P(AudioContract, SoundsAreReadOnce) {
  auto first = audio->playEffect("long.wav");
  // With the file gone, the second call can succeed only from what the first one kept in memory.
  std::filesystem::remove(dir.file("long.wav"));
  auto second = audio->playEffect("long.wav");
  EXPECT_TRUE(audio->isEffectPlaying(first));
  EXPECT_TRUE(audio->isEffectPlaying(second));
  EXPECT_TRUE(log.of("error").empty());
}

TEST_P(AudioContract, EveryCallIsTraced) {
  audio->playBackgroundMusic("long.wav");
  audio->setBackgroundMusicVolume(0.2);
  auto id = audio->playEffect("long.wav", false, 1.0, -0.25, 0.75);
  audio->pauseEffect(id);
  audio->resumeEffect(id);
  audio->stopEffect(id);
  audio->setEffectsVolume(1.0);
  audio->stopAllEffects();
  std::vector<Json> expected = {
      {{"t", 0}, {"ev", "music"}, {"file", "long.wav"}, {"loop", true}},
      {{"t", 0}, {"ev", "music_volume"}, {"value", 0.2}},
      {{"t", 0},
       {"ev", "effect"},
       {"file", "long.wav"},
       {"id", id},
       {"loop", false},
       {"pitch", 1},
       {"pan", -0.25},
       {"gain", 0.75}},
      {{"t", 0}, {"ev", "effect_pause"}, {"id", id}},
      {{"t", 0}, {"ev", "effect_resume"}, {"id", id}},
      {{"t", 0}, {"ev", "effect_stop"}, {"id", id}},
      {{"t", 0}, {"ev", "effects_volume"}, {"value", 1}},
      {{"t", 0}, {"ev", "effects_stop_all"}},
  };
  // The whole list is compared, so an extra, missing or reordered line fails, an error line
  // included. The time stays 0 because nothing advances the trace's frame.
  EXPECT_EQ(log.lines, expected);
  EXPECT_EQ(audio->backgroundMusicFile(), "long.wav");
  EXPECT_EQ(audio->backgroundMusicVolume(), 0.2);
}

TEST_P(AudioContract, MissingMusicLogsOnce) {
  audio->playBackgroundMusic("nothing.mp3");
  audio->playBackgroundMusic("nothing.mp3");
  // As with effects, the error comes once per file while both calls are traced.
  EXPECT_EQ(log.of("error").size(), 1u);
  EXPECT_EQ(log.of("music").size(), 2u);
}

// The last argument names the instances after their backend instead of by index.
INSTANTIATE_TEST_SUITE_P(Backends, AudioContract, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the headless backend's clock ---------------------------------------------------------

class NullAudioClock : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("half.wav", media_test::makeWav(0.5));
    audio = std::make_unique<NullAudio>(trace, dir.path());
  }
  // Jumps the trace to an absolute time at 60 frames a second, without waiting. Rounding matters:
  // 0.45 * 60 must give frame 27 even if the product falls just short.
  void at(double seconds) { trace.setFrame(static_cast<uint64_t>(std::lround(seconds * 60))); }
  TempDir dir;
  Trace trace;
  std::unique_ptr<NullAudio> audio;
};

TEST_F(NullAudioClock, EffectEndsWhenItsSoundWould) {
  auto id = audio->playEffect("half.wav");
  at(0.45);
  EXPECT_TRUE(audio->isEffectPlaying(id));
  // The end itself counts as over: half a second is frame 30, and on that frame the effect has
  // already stopped.
  at(0.5);
  EXPECT_FALSE(audio->isEffectPlaying(id));
  // Ended: resuming does not bring it back.
  audio->resumeEffect(id);
  EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(NullAudioClock, PausedTimeDoesNotCount) {
  auto id = audio->playEffect("half.wav");
  at(0.2);
  audio->pauseEffect(id);
  // 0.2 s were played before the pause, so 0.3 s remain however long it lasts. Resumed at 100, the
  // effect has played 0.45 s at 100.25 and ends at 100.3.
  at(100);
  EXPECT_TRUE(audio->isEffectPaused(id));
  audio->resumeEffect(id);
  at(100.25);
  EXPECT_TRUE(audio->isEffectPlaying(id));
  at(100.3);
  EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(NullAudioClock, PitchChangesTheLengthAndLoopsNeverEnd) {
  // Length is divided by pitch: 0.5 / 2.0 = 0.25 s for the fast copy and 0.5 / 0.5 = 1.0 s for the
  // slow one.
  auto fast = audio->playEffect("half.wav", false, 2.0);
  auto slow = audio->playEffect("half.wav", false, 0.5);
  auto loop = audio->playEffect("half.wav", true);
  at(0.25);
  EXPECT_FALSE(audio->isEffectPlaying(fast));
  EXPECT_TRUE(audio->isEffectPlaying(slow));
  at(1.0);
  EXPECT_FALSE(audio->isEffectPlaying(slow));
  at(3600);
  EXPECT_TRUE(audio->isEffectPlaying(loop));
  audio->stopEffect(loop);
  EXPECT_FALSE(audio->isEffectPlaying(loop));
}

TEST_F(NullAudioClock, MusicKeepsPlayingWhenLoopedAndEndsOtherwise) {
  audio->playBackgroundMusic("half.wav", true);
  at(10);
  EXPECT_TRUE(audio->isMusicPlaying());
  // Replaces the looping music and starts counting from 10, so the end falls at 10.5, between the
  // two checks below.
  audio->playBackgroundMusic("half.wav", false);
  at(10.4);
  EXPECT_TRUE(audio->isMusicPlaying());
  at(10.6);
  EXPECT_FALSE(audio->isMusicPlaying());
  audio->setBackgroundMusicVolume(-3);
  EXPECT_EQ(audio->musicOutputVolume(), 0.0);
}

TEST(NullAudioInTheDirector, EffectsEndOnTheFrameTheirSoundWould) {
  TempDir dir;
  dir.write("half.wav", media_test::makeWav(0.5));
  RecordingRenderer renderer;
  Director director(renderer);
  director.makeCurrent();
  auto audio = createNullAudio(director.trace(), dir.path());
  // The director gets a plain pointer; the test keeps ownership of the engine.
  director.setAudio(audio.get());
  auto id = audio->playEffect("half.wav");
  // Here the director advances the clock. Twenty-nine steps leave the effect playing and the
  // thirtieth, at 0.5 s, ends it.
  for (int frame = 1; frame < 30; ++frame) {
    director.step();
    ASSERT_TRUE(audio->isEffectPlaying(id)) << "frame " << frame;
  }
  director.step();
  EXPECT_FALSE(audio->isEffectPlaying(id));
}

}  // namespace
}  // namespace eng
