// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sounds.h"
#include "util.h"

namespace assetgen {

namespace {

// Each clip starts after a short breath and ends with a little room; none is shorter than a
// calm "well done".
constexpr double kLead = 0.08, kTail = 0.2;

// The program each engine runs.
const char* programOf(const std::string& engine) {
  if (engine == "festival") return "text2wave";
  if (engine == "pico") return "pico2wave";
  if (engine == "rhvoice") return "RHVoice-test";
  return "espeak-ng";
}

void check(int rc, const std::string& what, const std::string& err) {
  if (rc != 0) throw BakeError(what + " failed (" + std::to_string(rc) + "): " + err);
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The synthesiser's own output, at its own rate, in `wav`.
void synthesise(const Recipe& r, const std::string& words, const std::string& base, const std::string& wav) {
  std::string err;
  if (r.engine == "espeak-ng") {
    // Amplitude 100: at its louder settings some clips reach full scale and clip.
    check(run({"espeak-ng", "-v", r.voice, "-s", number(r.rate), "-p", number(r.pitch), "-a", "100", "-w", wav, words},
              nullptr, &err),
          "espeak-ng", err);
    return;
  }
  if (r.engine == "pico") {
    check(run({"pico2wave", "-l", r.voice, "-w", wav, words}, nullptr, &err), "pico2wave", err);
    return;
  }
  // festival and RHVoice read the words from a file.
  writeFile(base + "-words.txt", words);
  if (r.engine == "rhvoice") {
    check(run({"RHVoice-test", "-p", r.voice, "-i", base + "-words.txt", "-o", wav}, nullptr, &err), "RHVoice-test",
          err);
    return;
  }
  // The pinned home's start-up file loads no voice of festival's own, so only the one named here
  // is ever read.
  std::vector<std::string> args = {"text2wave", "-eval", "(" + r.voice + ")"};
  if (r.voice.ends_with("_hts"))
    args.insert(args.end(), {"-eval", "(set! hts_engine_params (append hts_engine_params '((\"-r\" " + number(r.rate) +
                                          ") (\"-fm\" " + number(r.pitch) + "))))"});
  else if (r.rate != 1.0 && r.rate != 0)
    args.insert(args.end(), {"-eval", "(Parameter.set 'Duration_Stretch " + number(r.rate) + ")"});
  args.insert(args.end(), {"-o", wav, base + "-words.txt"});
  check(run(args, nullptr, &err), "text2wave", err);
  // festival reports a voice it cannot load on standard error and still exits 0.
  if (err.find("ERROR") != std::string::npos) throw BakeError("text2wave " + r.voice + ": " + err);
}

}  // namespace

std::vector<std::string> missingVoiceTools(const std::vector<const Language*>& langs) {
  std::vector<std::string> missing;
  auto need = [&](const std::string& p) {
    if (!onPath(p) && std::find(missing.begin(), missing.end(), p) == missing.end()) missing.push_back(p);
  };
  for (const Language* l : langs) need(programOf(l->recipe.engine));
  for (const char* p : {"sox", "lame"}) need(p);
  return missing;
}

std::vector<float> speak(const Language& l, int clip, const std::string& tmpDir) {
  const Recipe& r = l.recipe;
  std::string base = tmpDir + "/" + l.code + "-" + std::to_string(clip);
  synthesise(r, r.words[clip], base, base + "-voice.wav");
  // 44.1 kHz mono, the synthesiser's leading and trailing silence cut (only what lies below the
  // recipe's level, -60 dB unless it says otherwise: a higher threshold eats the soft onset of a
  // "v" or an "h"), slowed where the recipe asks, then padded. No dither, a fixed seed.
  const std::string trim = number(r.trim) + "d";
  std::vector<std::string> sox = {"sox",    "-D", "-R", base + "-voice.wav", "-r",    "44100", "-c",
                                  "1",      "-b", "16", base + "-44k.wav",   "silence", "1",   "0.005",
                                  trim,     "reverse",   "silence",          "1",     "0.005", trim,
                                  "reverse"};
  if (r.tempo != 1.0) sox.insert(sox.end(), {"tempo", "-s", number(r.tempo)});
  sox.insert(sox.end(), {"pad", number(kLead), number(kTail)});
  std::string err;
  check(run(sox, nullptr, &err), "sox", err);
  std::vector<float> b = readWav16(readFile(base + "-44k.wav"));
  const size_t shortest = size_t(std::lround(kShortestVoice * kRate)) + kRate / 50;  // lame's padding aside
  if (b.size() < shortest) b.resize(shortest, 0.0f);
  return b;
}

}  // namespace assetgen
