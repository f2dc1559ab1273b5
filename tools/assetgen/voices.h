// SPDX-License-Identifier: GPL-3.0-or-later
// Voices: the spoken praise and the title's name, one set per language in voices/<code>/ under
// the same file names. The clips are recordings kept in the source tree's voices/<code>/, made
// once by scripts/voices from the language's recipe (voices/<code>/recipe: the synthesiser, its
// voice and settings, the licence of what it speaks, and each clip's words); the bake copies
// them and checks each: 0.8 to 2.5 s long, peaks at or below -1 dBFS. The words are what a
// speaker of the language says to praise a small child, not a word-for-word rendering of the
// English.
#pragma once

#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

// The clips of a voice set, in the order of a language's words: the seven praises, then the title.
inline constexpr int kVoiceClips = 8;
inline constexpr const char* kVoiceClipNames[kVoiceClips] = {"perfect.mp3", "Vary_Good.mp3", "Well_Done.mp3",
                                                             "amzing.mp3",  "Excellent.mp3", "GOOD_JOB.mp3",
                                                             "owsome.mp3",  "title.mp3"};

// What the bake accepts of a clip: its length in seconds, its highest peak in dBFS.
inline constexpr double kShortestVoice = 0.8, kLongestVoice = 2.5, kVoicePeakDb = -1.0;

// How a language's clips are spoken, as its recipe file gives it.
struct Recipe {
  std::string engine;   // festival, espeak-ng, pico or rhvoice
  std::string voice;    // festival: the voice function; espeak-ng: voice+variant; pico: language; rhvoice: profile
  double rate = 0;      // festival HTS: speed factor; diphone: duration stretch; espeak-ng: words a minute
  double pitch = 0;     // festival HTS: half-tones up; espeak-ng: its pitch 0..99
  double tempo = 1;     // sox tempo factor after the synthesiser (1: none)
  double trim = -60;    // the level in dB below which the synthesiser's leading and trailing output is cut
  std::string licence;  // an SPDX expression for the clips
  std::string attribution;  // who must be named with them, where their licence asks it
  int heard = 6;            // of the 7 praises, how many the listening test must pick right (below
                            // 6 only for a voice known to fall short that nothing better may replace)
  std::string words[kVoiceClips];
};

struct Language {
  const char* code;    // ISO 639-1, the folder's name
  const char* name;    // in English, for the contact sheet and the docs
  const char* phones;  // the espeak-ng voice whose phonemes (--ipa) stand for the words in the listening test
  const char* family;  // a font family with the glyphs of the language's script (the contact sheet)
  Recipe recipe;       // read from voices/<code>/recipe
};

// Every language, with its recipe read from the source tree's voices/ (throws a BakeError when one
// is missing or malformed).
const std::vector<Language>& languages();
// A recipe's text parsed ("key: value" lines, '#' comments); throws a BakeError naming `what`
// and the line at fault.
Recipe parseRecipe(const std::string& text, const std::string& what);

// The file a clip of a language is baked into: "voices/<code>/<clip>"; its recording in the
// source tree is the same path under the project's root.
std::string voicePath(const Language& l, int clip);
std::string recordingPath(const Language& l, int clip);

// Throws a BakeError unless the encoded clip at `mp3` is 0.8 to 2.5 s long with peaks at or
// below -1 dBFS.
void checkVoice(const std::string& mp3);

}  // namespace assetgen
