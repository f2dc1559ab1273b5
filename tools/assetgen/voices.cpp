// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "util.h"

namespace assetgen {

namespace {

// Reads the voice recipe of each language and checks encoded clips against the limits in voices.h.
// languages() builds its table on the first call: for each entry it loads the recipe file and
// hands the text to parseRecipe, which goes line by line and then makes sure nothing required is
// lacking. Two small functions give a clip's place in the bake and in the source tree, and
// checkVoice measures a clip through sox. Problems found here are thrown as BakeError.
constexpr const char* kEngines[] = {"festival", "espeak-ng", "pico", "rhvoice"};

std::string stripped(const std::string& s) {
  // The \r in the set lets a recipe with CRLF line ends parse like any other.
  const size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
  // A blank string is caught first, since substr throws when its start is npos. For "  a b " b is
  // 2 and e is 4, which gives "a b".
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

double numberIn(const std::string& v, const std::string& where) {
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  // On an empty string strtod leaves `end` at the terminator, so emptiness needs its own test.
  // isfinite refuses "inf", "nan" and overflows such as 1e999.
  if (v.empty() || *end != '\0' || !std::isfinite(d)) throw BakeError(where + ": \"" + v + "\" is not a number");
  return d;
}

}  // namespace

Recipe parseRecipe(const std::string& text, const std::string& what) {
  Recipe r;
  bool seen[kVoiceClips] = {};
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string where = what + ":" + std::to_string(n);
    if (stripped(line).empty() || stripped(line)[0] == '#') continue;
    // The first colon splits the line, so a value may hold more of them: "title.mp3: a: b" gives
    // the words "a: b".
    const size_t colon = line.find(':');
    if (colon == std::string::npos) throw BakeError(where + ": no \"key: value\"");
    const std::string key = stripped(line.substr(0, colon)), value = stripped(line.substr(colon + 1));
    if (value.empty()) throw BakeError(where + ": " + key + " has no value");
    const char* const* clip = std::find(kVoiceClipNames, kVoiceClipNames + kVoiceClips, key);
    if (clip != kVoiceClipNames + kVoiceClips) {
      const int c = int(clip - kVoiceClipNames);
      // Repeats are refused for clip names alone; for the settings below, a later line replaces an
      // earlier one.
      if (seen[c]) throw BakeError(where + ": " + key + " given twice");
      seen[c] = true;
      r.words[c] = value;
    } else if (key == "engine") {
      if (std::find(std::begin(kEngines), std::end(kEngines), value) == std::end(kEngines))
        throw BakeError(where + ": unknown engine \"" + value + "\"");
      r.engine = value;
    } else if (key == "voice") {
      r.voice = value;
    } else if (key == "rate") {
      r.rate = numberIn(value, where);
    } else if (key == "pitch") {
      r.pitch = numberIn(value, where);
    } else if (key == "tempo") {
      r.tempo = numberIn(value, where);
      if (r.tempo <= 0) throw BakeError(where + ": the tempo must be above 0");
    } else if (key == "trim") {
      r.trim = numberIn(value, where);
      if (r.trim >= 0) throw BakeError(where + ": the trim level is in dB below full scale");
    } else if (key == "heard") {
      const double h = numberIn(value, where);
      // Tested before the cast to int, so 6.5 is refused rather than cut to 6. The upper bound is
      // 7 because the title, last of the 8 clips, is no praise.
      if (h != std::floor(h) || h < 0 || h > kVoiceClips - 1)
        throw BakeError(where + ": heard is a count of praises, 0 to " + std::to_string(kVoiceClips - 1));
      r.heard = int(h);
    } else if (key == "licence") {
      r.licence = value;
    } else if (key == "attribution") {
      r.attribution = value;
    } else {
      throw BakeError(where + ": unknown key \"" + key + "\"");
    }
  }
  // Pointers into `r`, so the loop sees what was parsed. Numbers left out keep the defaults of
  // Recipe, and a missing attribution is accepted.
  const std::pair<const char*, const std::string*> required[] = {
      {"engine", &r.engine}, {"voice", &r.voice}, {"licence", &r.licence}};
  for (const auto& [key, value] : required)
    if (value->empty()) throw BakeError(what + ": no " + key);
  for (int c = 0; c < kVoiceClips; ++c)
    if (!seen[c]) throw BakeError(what + ": no words for " + kVoiceClipNames[c]);
  return r;
}

const std::vector<Language>& languages() {
  // The order is the game's own list of languages.
  static const std::vector<Language> all = [] {
    std::vector<Language> l = {
        {"en", "English", "en-us", "Quicksand", {}},
        {"es", "Spanish", "es", "Quicksand", {}},
        {"fr", "French", "fr", "Quicksand", {}},
        {"de", "German", "de", "Quicksand", {}},
        {"pt", "Portuguese", "pt-br", "Quicksand", {}},
        {"it", "Italian", "it", "Quicksand", {}},
        {"nl", "Dutch", "nl", "Quicksand", {}},
        {"pl", "Polish", "pl", "Quicksand", {}},
        {"ru", "Russian", "ru", "DejaVu Sans", {}},
        {"tr", "Turkish", "tr", "Quicksand", {}},
        {"hi", "Hindi", "hi", "Lohit Devanagari", {}},
        {"zh", "Mandarin Chinese", "cmn-latn-pinyin", "WenQuanYi Micro Hei", {}},
    };
    // If a recipe throws here, the static stays uninitialised and the next call builds the table
    // anew.
    for (Language& lang : l) {
      const std::string file = std::string(QUILL_VOICES_DIR) + "/" + lang.code + "/recipe";
      lang.recipe = parseRecipe(readFile(file), file);
    }
    return l;
  }();
  return all;
}

// `clip` must be 0 to 7; clip 0 of "en" gives "voices/en/perfect.mp3".
std::string voicePath(const Language& l, int clip) {
  return std::string("voices/") + l.code + "/" + kVoiceClipNames[clip];
}

std::string recordingPath(const Language& l, int clip) {
  return std::string(QUILL_VOICES_DIR) + "/" + l.code + "/" + kVoiceClipNames[clip];
}

void checkVoice(const std::string& mp3) {
  // One run of sox's statistics gives the decoded length and both peaks.
  std::string out, err;
  // sox prints these statistics to standard error, so they are looked for in `err` even on
  // success.
  if (const int rc = run({"sox", mp3, "-n", "stat"}, &out, &err); rc != 0)
    throw BakeError("sox stat " + mp3 + " failed (" + std::to_string(rc) + "): " + err);
  auto field = [&](const char* name) {
    const size_t at = err.find(name);
    if (at == std::string::npos) throw BakeError("sox stat gave no \"" + std::string(name) + "\": " + err);
    return std::atof(err.c_str() + at + std::strlen(name));
  };
  const double secs = field("Length (seconds):");
  const double peak = std::max(std::abs(field("Maximum amplitude:")), std::abs(field("Minimum amplitude:")));
  // Full scale is 1.0: a peak of 0.9 gives about -0.92 dBFS and is refused, while 0.89 gives about
  // -1.01 and passes. The 1e-9 floor keeps log10 away from 0, so the result is never below -180.
  const double peakDb = 20 * std::log10(std::max(peak, 1e-9));
  if (secs < kShortestVoice || secs > kLongestVoice || peakDb > kVoicePeakDb) {
    char msg[160];
    std::snprintf(msg, sizeof msg, "%.3f s long (wanted %.1f to %.1f), peak %.2f dBFS (wanted at most %.1f)", secs,
                  kShortestVoice, kLongestVoice, peakDb, kVoicePeakDb);
    throw BakeError(msg);
  }
}

}  // namespace assetgen
