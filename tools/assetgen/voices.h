// SPDX-License-Identifier: GPL-3.0-or-later
// Voices: the spoken praise and the title's name, one set per language in voices/<code>/ under
// the same file names. Each language is spoken by the most natural synthesiser the system ships
// for it: festival's voices made from a real speaker's recordings (an HTS voice for English, a
// diphone voice for Italian, a unit-selection voice for Russian), espeak-ng where there is none.
// The words are what a speaker of the language says to praise a small child, not a word-for-word
// rendering of the English. Every clip is slowed and raised for a child, and is checked after
// encoding: 0.8 to 2.5 s long, peaks at or below -1 dBFS.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

enum class Synthesiser { Festival, Espeak };

struct Speaker {
  Synthesiser synth;
  const char* voice;  // festival: the voice function; espeak-ng: the voice name with its variant
  double rate;        // festival HTS: speed factor; diphone: duration stretch; espeak-ng: words a minute
  double pitch;       // HTS: half-tones up; espeak-ng: its pitch 0..99; others: unused
  double tempo;       // sox tempo factor after the synthesiser (1: none), for voices with no rate control
};

// The clips of a voice set, in the order of a language's words: the seven praises, then the title.
inline constexpr int kVoiceClips = 8;
inline constexpr const char* kVoiceClipNames[kVoiceClips] = {"perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3",
                                                             "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",
                                                             "owsome.mp3",  "title.mp3"};

struct Language {
  const char* code;  // ISO 639-1, the folder's name
  const char* name;  // in English, for the contact sheet and the docs
  Speaker speaker;
  const char* words[kVoiceClips];
  const char* family;  // a font family with the glyphs of the language's script (the contact sheet)
};

const std::vector<Language>& languages();

// The file a clip of a language is baked into: "voices/<code>/<clip>".
std::string voicePath(const Language& l, int clip);

// Programs the voices need; returns the missing ones.
std::vector<std::string> missingVoiceTools();
// Speaks one clip (a Sound row with a language): mono 44.1 kHz samples, the speech trimmed of the
// synthesiser's silences and padded, at least 0.8 s long. tmpDir holds the scratch files.
std::vector<float> speak(const Asset& a, const std::string& tmpDir);
// Throws a BakeError unless the encoded clip at `mp3` is 0.8 to 2.5 s long with peaks at or
// below -1 dBFS.
void checkVoice(const std::string& mp3);

}  // namespace assetgen
