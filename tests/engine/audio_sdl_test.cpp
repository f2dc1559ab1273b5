// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL_mixer backend on SDL's dummy driver: the device fallback, effects ending in real time,
// MP3 decoding.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/sdl/sdl_audio.h"
#include "tests/engine/audio_test_util.h"

namespace eng {
namespace {

using media_test::TempDir;
using media_test::TraceLog;

// Sets an environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty())
      unsetenv(name_);
    else
      setenv(name_, old_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string old_;
};

// Polls until `done` holds or `limit` passes; the dummy device plays in real time.
template <class F>
bool eventually(F done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("short.wav", media_test::makeWav(0.08));
    log.attach(trace);
  }
  TempDir dir;
  Trace trace;
  TraceLog log;
};

TEST_F(SdlAudioTest, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
  std::unique_ptr<AudioEngine> audio;
  {
    ScopedEnv env("SDL_AUDIODRIVER", "no-such-driver");
    audio = createSdlAudio(trace, dir.path());
  }
  auto errors = log.of("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("dummy"), std::string::npos) << errors[0].dump();
  // And sound works through it: an effect plays and ends.
  auto id = audio->playEffect("short.wav");
  EXPECT_TRUE(audio->isEffectPlaying(id));
  EXPECT_TRUE(eventually([&] { return !audio->isEffectPlaying(id); }));
}

TEST_F(SdlAudioTest, EffectEndsAfterPlayingAndPausingHoldsIt) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  auto audio = createSdlAudio(trace, dir.path());
  auto ends = audio->playEffect("short.wav");
  auto held = audio->playEffect("short.wav");
  audio->pauseEffect(held);
  EXPECT_TRUE(eventually([&] { return !audio->isEffectPlaying(ends); }));
  EXPECT_TRUE(audio->isEffectPaused(held));
  audio->resumeEffect(held);
  EXPECT_TRUE(eventually([&] { return !audio->isEffectPlaying(held); }));
  // Channels of ended effects are reused without confusing the old ids with new ones.
  std::vector<AudioEngine::EffectId> many;
  for (int i = 0; i < 40; ++i) many.push_back(audio->playEffect("short.wav", false, 1.0 + 0.01 * i));
  EXPECT_FALSE(audio->isEffectPlaying(ends));
  for (auto id : many) EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
  EXPECT_TRUE(log.of("error").empty());
}

TEST_F(SdlAudioTest, PitchedEffectsPlayFasterOrSlower) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  dir.write("tone.wav", media_test::makeWav(0.4));
  auto audio = createSdlAudio(trace, dir.path());
  auto fast = audio->playEffect("tone.wav", false, 4.0);
  auto slow = audio->playEffect("tone.wav", false, 0.25);
  // The fast copy lasts 0.1 s, the slow one 1.6 s.
  EXPECT_TRUE(eventually([&] { return !audio->isEffectPlaying(fast); }, std::chrono::milliseconds(1200)));
  EXPECT_TRUE(audio->isEffectPlaying(slow));
}

TEST_F(SdlAudioTest, DecodesMp3) {
  // MP3s in the game come from lame; make one the same way.
  std::string wav = dir.file("tone.wav"), mp3 = dir.file("tone.mp3");
  dir.write("tone.wav", media_test::makeWav(0.3, 22050));
  if (std::system(("lame --quiet " + wav + " " + mp3 + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "lame is not installed";
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  auto audio = createSdlAudio(trace, dir.path());
  auto id = audio->playEffect("tone.mp3");
  EXPECT_TRUE(audio->isEffectPlaying(id));
  audio->playBackgroundMusic("tone.mp3");
  EXPECT_TRUE(log.of("error").empty()) << log.lines.back().dump();
  EXPECT_TRUE(eventually([&] { return !audio->isEffectPlaying(id); }));
}

}  // namespace
}  // namespace eng
