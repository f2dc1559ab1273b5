// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds: synthesised effects and music (code), spoken words (voices.h, recorded once by
// voicegen), all encoded to MP3 with lame. The external programs run as subprocesses with fixed
// options, so the bytes are the same on every run.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

inline constexpr int kRate = 44100;

// Synthesised effects, each matching its name.
std::vector<float> synthTap(int);
std::vector<float> synthSparkle(int);
std::vector<float> synthShampooRub(int);
std::vector<float> synthTowelRub(int);
std::vector<float> synthShower(int);
std::vector<float> synthEating(int);
std::vector<float> synthDrinking(int);
std::vector<float> synthPourWater(int);
std::vector<float> synthPourMixture(int);
std::vector<float> synthPowder(int);
std::vector<float> synthMixerSwitch(int);
std::vector<float> synthMixerRun(int);
std::vector<float> synthCream(int);
std::vector<float> synthCreamSquirt(int);
std::vector<float> synthHeartbeat(int);
std::vector<float> synthUltrasound(int);
std::vector<float> synthOxygen(int);
std::vector<float> synthPressureCuff(int);
// The touch feedback: a tool that is not the step yet, and the characters' reactions.
std::vector<float> synthNotYet(int);
std::vector<float> synthRestChime(int);  // the play time's last minute
std::vector<float> synthMomBlink(int);
std::vector<float> synthMomGiggle(int);
std::vector<float> synthMomWave(int);
std::vector<float> synthBabyBlink(int);
std::vector<float> synthBabyGiggle(int);
std::vector<float> synthBabyWave(int);
// Music: the background loop and the phone's four songs.
std::vector<float> synthBackgroundMusic(int);
std::vector<float> synthSong(int index);

// Programs the sounds need; returns the missing ones.
std::vector<std::string> missingSoundTools();
// Makes one sound file (synthesised, music, or a voice's recording copied) in outDir, using tmpDir
// for scratch files.
void makeSound(const Asset& a, const std::string& outDir, const std::string& tmpDir);
// Records one clip of a language (voicegen): spoken, the title with its chime, encoded to `mp3`
// and checked as the bake checks it.
void recordVoice(const Language& l, int clip, const std::string& mp3, const std::string& tmpDir);
// The samples of a 16-bit mono WAV file's bytes (as sox writes it), -1..1.
std::vector<float> readWav16(const std::string& bytes);
// Length in seconds as soxi reports it (the phone's player shows the song table's lengths).
double soxiSeconds(const std::string& path);

}  // namespace assetgen
