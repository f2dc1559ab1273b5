// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_hear ASSETS_DIR [CODE...]: every language (or those named)'s voices are intelligible to a listener who knows the
// language's words. A speech recogniser with its general US English model (pocketsphinx) hears
// each baked praise on a 16 kHz mono copy:
// - every language, forced choice: the recogniser picks what it hears among the language's seven
//   praises and its numbers from one to ten, each spelt in English phones from espeak-ng's
//   phonemes of the words (english_phones.h); a language with fewer than 6 of its 7 praises
//   picked right fails (or fewer than its recipe's `heard`, for a voice known to fall short that
//   nothing we may ship can replace). Each language's phone error is printed too: the edit distance from the
//   phones the recogniser hears with no word list at all to the praise's own, over all its
//   praises' phones (a measure to compare voices by, not a limit: an English model hears other
//   languages' sounds as the nearest English ones).
// - English, open vocabulary: with no word list of ours, the recogniser must transcribe each
//   praise exactly.
// The title is left out: its name is no word of any language, so no recogniser can know it.
// Without the recogniser or espeak-ng the check is skipped (exit status 77) and says so.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "english_phones.h"
#include "util.h"
#include "voices.h"

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

constexpr int kPraises = kVoiceClips - 1;
constexpr int kNumbers = 10;
// The recogniser's US English model (Debian's pocketsphinx-en-us): its sounds, en-us/, and its
// phone model for hearing with no word list.
const std::string kModel = "/usr/share/pocketsphinx/model/en-us";

// "Very good!" -> "very good": what the recogniser writes for the words.
std::string transcript(const std::string& words) {
  std::string out;
  for (char c : words) {
    if (std::isalpha(static_cast<unsigned char>(c)))
      out += char(std::tolower(static_cast<unsigned char>(c)));
    else if (c == ' ' && !out.empty() && out.back() != ' ')
      out += ' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string> split(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

std::string joined(const std::vector<std::string>& w) {
  std::string s;
  for (const auto& x : w) s += (s.empty() ? "" : " ") + x;
  return s;
}

size_t editDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// A language's choices: its praises, then its numbers, each as English phones.
struct Choices {
  std::vector<std::string> words;
  std::vector<std::vector<std::string>> phones;
};

Choices choicesOf(const Language& l) {
  Choices c;
  for (int i = 0; i < kPraises; ++i) c.words.push_back(l.recipe.words[i]);
  for (int n = 1; n <= kNumbers; ++n) c.words.push_back(std::to_string(n));
  for (const std::string& w : c.words) {
    std::string ipa, err;
    if (run({"espeak-ng", "-q", "--ipa", "-v", l.phones, w}, &ipa, &err) != 0)
      throw BakeError("espeak-ng --ipa -v " + std::string(l.phones) + " \"" + w + "\": " + err);
    try {
      c.phones.push_back(englishPhones(ipa));
    } catch (const std::invalid_argument& e) {
      throw BakeError(std::string(l.code) + ": " + e.what());
    }
  }
  return c;
}

struct Heard {
  std::string picked;                // the choice the recogniser picked, or what it transcribed
  std::vector<std::string> phones;   // what it hears with no word list
  std::string error;                 // why the clip could not be heard
};

std::string recognise(std::vector<std::string> args, const std::string& wav, std::string& error) {
  args.insert(args.begin(), {"pocketsphinx_continuous", "-hmm", kModel + "/en-us", "-logfn", "/dev/null"});
  args.insert(args.end(), {"-infile", wav});
  std::string out, err;
  if (run(args, &out, &err) != 0) error = "pocketsphinx_continuous failed: " + err;
  return joined(split(out));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen_hear ASSETS_DIR [CODE...]\n");
    return 2;
  }
  for (const char* p : {"pocketsphinx_continuous", "sox", "espeak-ng"})
    if (!onPath(p)) {
      std::printf("assetgen_hear: skipped: %s is not installed (scripts/setup installs it)\n", p);
      return 77;
    }
  const fs::path scratch = fs::temp_directory_path() / ("assetgen_hear_" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  pinToolEnvironment(scratch.string());

  // Each language's choices as a pronouncing dictionary and a grammar of one choice.
  std::vector<Language> langs;
  for (const Language& l : languages())
    if (argc == 2 || std::find_if(argv + 2, argv + argc, [&](const char* a) { return a == std::string(l.code); }) != argv + argc)
      langs.push_back(l);
  std::vector<Choices> choices;
  for (const Language& l : langs) {
    choices.push_back(choicesOf(l));
    std::string dict, gram = "#JSGF V1.0;\ngrammar choices;\npublic <choice> = ";
    for (size_t i = 0; i < choices.back().words.size(); ++i) {
      dict += "c" + std::to_string(i) + " " + joined(choices.back().phones[i]) + "\n";
      gram += (i ? " | c" : "c") + std::to_string(i);
    }
    writeFile((scratch / (std::string(l.code) + ".dict")).string(), dict);
    writeFile((scratch / (std::string(l.code) + ".gram")).string(), gram + ";\n");
  }

  // Every praise of every language heard by choice and as phones (English's also openly), on a
  // few threads.
  std::vector<Heard> picked(langs.size() * kPraises), open(kPraises);
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i; (i = next++) < picked.size();) {
      const Language& l = langs[i / kPraises];
      const int c = int(i % kPraises);
      const std::string base = (scratch / (std::string(l.code) + "-" + std::to_string(c))).string();
      const std::string wav = base + ".wav";
      Heard& h = picked[i];
      std::string err;
      // No dither and a fixed seed: the recogniser hears the same samples on every run.
      if (run({"sox", "-D", "-R", std::string(argv[1]) + "/" + voicePath(l, c), "-r", "16000", "-c", "1", "-b", "16", wav},
              nullptr, &err) != 0) {
        h.error = "sox failed: " + err;
        continue;
      }
      const std::string d = (scratch / l.code).string();
      h.picked = recognise({"-jsgf", d + ".gram", "-dict", d + ".dict"}, wav, h.error);
      h.phones = split(recognise({"-allphone", kModel + "-phone.lm.bin", "-lw", "2.0", "-beam", "1e-10",
                                  "-pbeam", "1e-10"},
                                 wav, h.error));
      std::erase(h.phones, "SIL");
      if (std::string(l.code) == "en") open[c].picked = recognise({}, wav, open[c].error);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 4u); ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  fs::remove_all(scratch);

  int failed = 0, passed = 0;
  for (size_t li = 0; li < langs.size(); ++li) {
    const Language& l = langs[li];
    const Choices& ch = choices[li];
    int right = 0;
    size_t edits = 0, phones = 0;
    std::string wrong;
    for (int c = 0; c < kPraises; ++c) {
      const Heard& h = picked[li * kPraises + c];
      edits += editDistance(h.phones, ch.phones[c]);
      phones += ch.phones[c].size();
      if (h.error.empty() && h.picked == "c" + std::to_string(c)) {
        ++right;
        continue;
      }
      std::string as = h.error;
      if (as.empty() && h.picked.size() > 1 && h.picked[0] == 'c') as = "\"" + ch.words[std::stoul(h.picked.substr(1))] + "\"";
      wrong += "\n    " + voicePath(l, c) + ": \"" + ch.words[c] + "\" heard as " + (as.empty() ? "nothing" : as);
    }
    const bool ok = right >= l.recipe.heard;
    const std::string floor = l.recipe.heard < 6 ? " (a weak voice: " + std::to_string(l.recipe.heard) + " needed)" : "";
    std::printf("%s %s (%s %s): %d of %d picked right%s, phone error %.0f%%%s\n", ok ? "ok  " : "FAIL", l.code,
                l.recipe.engine.c_str(), l.recipe.voice.c_str(), right, kPraises, floor.c_str(),
                100.0 * edits / std::max<size_t>(phones, 1), wrong.c_str());
    ok ? ++passed : ++failed;
  }
  // English: the words transcribed exactly with no list of ours.
  const auto en = std::find_if(langs.begin(), langs.end(), [](const Language& l) { return l.code == std::string("en"); });
  for (int c = 0; en != langs.end() && c < kPraises; ++c) {
    const std::string want = transcript(en->recipe.words[c]);
    const bool ok = open[c].error.empty() && open[c].picked == want;
    std::printf("%s %s, open vocabulary: \"%s\" heard as \"%s\"%s\n", ok ? "ok  " : "FAIL", voicePath(*en, c).c_str(),
                want.c_str(), open[c].picked.c_str(), open[c].error.c_str());
    ok ? ++passed : ++failed;
  }
  std::printf("assetgen_hear: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
