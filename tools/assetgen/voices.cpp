// SPDX-License-Identifier: GPL-3.0-or-later
#include "voices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sounds.h"
#include "util.h"

namespace assetgen {

namespace {

// How each synthesiser was chosen (measured with sox and, for English, a speech recogniser):
// - English: festival's HTS voice cmu_us_slt_arctic_hts, a clear female voice; the open-vocabulary
//   recogniser hears all seven praises right from it and none from espeak-ng's formant voice. It
//   is slowed by a tenth and raised a half-tone: slower still, or higher, and the recogniser starts
//   to mishear "awesome" and "very good".
// - Italian: festival's diphone voice lp_diphone, recorded speech, no clipped samples at the
//   stretch used here.
// - Russian: festival's unit-selection voice msu_ru_nsh_clunits, recorded speech; its peaks stay
//   near half scale and it takes no rate, so sox slows it.
// - Hindi: festival's hindi_NSK_diphone fails to load (its phone set file is missing from the
//   package), so espeak-ng speaks it, as every other language here that festival has no voice for.
// espeak-ng runs at amplitude 100: at its louder settings some clips reach full scale and clip.
constexpr Speaker kSlt{Synthesiser::Festival, "voice_cmu_us_slt_arctic_hts", 0.9, 1.0, 1.0};
constexpr Speaker kItalian{Synthesiser::Festival, "voice_lp_diphone", 1.3, 0, 1.0};
constexpr Speaker kRussian{Synthesiser::Festival, "voice_msu_ru_nsh_clunits", 1.0, 0, 0.82};
// Mandarin's syllables each carry a tone that espeak-ng draws out: it needs a quicker rate to
// stay as calm as the others without running long. Its voice is cmn-latn-pinyin: the plain cmn
// voice turns the characters into pinyin and then reads the letters and tone digits by English
// rules (assetgen_read catches that); the pinyin voice reads them as Mandarin, tone sandhi and
// all.
constexpr Speaker espeak(const char* voice, double rate = 105) { return {Synthesiser::Espeak, voice, rate, 60, 1.0}; }

// Each clip starts after a short breath and ends with a little room; none is shorter than a
// calm "well done".
constexpr double kLead = 0.08, kTail = 0.2, kShortest = 0.8, kLongest = 2.5;
constexpr double kPeakDb = -1.0;

}  // namespace

const std::vector<Language>& languages() {
  static const std::vector<Language> all = {
      {"en", "English", kSlt,
       {"Perfect!", "Very good!", "Well done!", "Amazing!", "Excellent!", "Good job!", "Awesome!", "Quillabee!"}, "Quicksand"},
      {"es", "Spanish", espeak("es+f3"),
       {"¡Perfecto!", "¡Muy bien!", "¡Bien hecho!", "¡Increíble!", "¡Excelente!", "¡Buen trabajo!", "¡Genial!",
        "¡Quillabee!"}, "Quicksand"},
      {"fr", "French", espeak("fr+f3"),
       {"Parfait !", "Très bien !", "Bravo !", "Super !", "Excellent !", "Bien joué !", "Génial !", "Quillabee !"}, "Quicksand"},
      {"de", "German", espeak("de+f3"),
       {"Perfekt!", "Sehr gut!", "Gut gemacht!", "Toll!", "Super!", "Prima!", "Klasse!", "Quillabee!"}, "Quicksand"},
      {"pt", "Portuguese", espeak("pt-br+f3"),
       {"Perfeito!", "Muito bem!", "Parabéns!", "Incrível!", "Excelente!", "Boa!", "Fantástico!", "Quillabee!"}, "Quicksand"},
      {"it", "Italian", kItalian,
       {"Perfetto!", "Molto bene!", "Bravo!", "Fantastico!", "Eccellente!", "Ben fatto!", "Bravissimo!",
        "Quillabee!"}, "Quicksand"},
      {"nl", "Dutch", espeak("nl+f3"),
       {"Perfect!", "Heel goed!", "Goed gedaan!", "Geweldig!", "Uitstekend!", "Knap hoor!", "Super!", "Quillabee!"}, "Quicksand"},
      {"pl", "Polish", espeak("pl+f3"),
       {"Idealnie!", "Bardzo dobrze!", "Brawo!", "Wspaniale!", "Doskonale!", "Dobra robota!", "Super!",
        "Quillabee!"}, "Quicksand"},
      {"ru", "Russian", kRussian,
       {"Отлично!", "Очень хорошо!", "Молодец!", "Здорово!", "Прекрасно!", "Умница!", "Супер!", "Квиллаби!"}, "DejaVu Sans"},
      {"tr", "Turkish", espeak("tr+f3"),
       {"Mükemmel!", "Çok güzel!", "Aferin!", "Harika!", "Süper!", "Bravo!", "Çok iyi!", "Quillabee!"}, "Quicksand"},
      {"hi", "Hindi", espeak("hi+f3"),
       {"बहुत बढ़िया!", "बहुत अच्छे!", "शाबाश!", "कमाल है!", "बहुत सुंदर!", "वाह!", "बहुत ख़ूब!", "क्विलाबी!"}, "Lohit Devanagari"},
      {"zh", "Mandarin Chinese", espeak("cmn-latn-pinyin+f3", 140),
       {"太棒了！", "很好！", "做得好！", "真厉害！", "非常好！", "好样的！", "真棒！", "奎拉比！"}, "WenQuanYi Micro Hei"},
  };
  return all;
}

std::string voicePath(const Language& l, int clip) {
  return std::string("voices/") + l.code + "/" + kVoiceClipNames[clip];
}

std::vector<std::string> missingVoiceTools() {
  std::vector<std::string> missing;
  for (const char* p : {"text2wave", "espeak-ng", "sox"})
    if (!onPath(p)) missing.push_back(p);
  return missing;
}

namespace {

void check(int rc, const std::string& what, const std::string& err) {
  if (rc != 0) throw BakeError(what + " failed (" + std::to_string(rc) + "): " + err);
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The synthesiser's own output, at its own rate, in `wav`.
void synthesise(const Language& l, const char* words, const std::string& base, const std::string& wav) {
  const Speaker& s = l.speaker;
  std::string err;
  if (s.synth == Synthesiser::Espeak) {
    check(run({"espeak-ng", "-v", s.voice, "-s", number(s.rate), "-p", number(s.pitch), "-a", "100", "-w", wav, words},
              nullptr, &err),
          "espeak-ng", err);
    return;
  }
  // festival reads the words from a file; the pinned home's start-up file loads no voice of its
  // own, so only the one named here is ever read.
  writeFile(base + "-words.txt", words);
  std::vector<std::string> args = {"text2wave", "-eval", std::string("(") + s.voice + ")"};
  if (std::string(s.voice).ends_with("_hts"))
    args.insert(args.end(), {"-eval", "(set! hts_engine_params (append hts_engine_params '((\"-r\" " +
                                          number(s.rate) + ") (\"-fm\" " + number(s.pitch) + "))))"});
  else if (s.rate != 1.0)
    args.insert(args.end(), {"-eval", "(Parameter.set 'Duration_Stretch " + number(s.rate) + ")"});
  args.insert(args.end(), {"-o", wav, base + "-words.txt"});
  check(run(args, nullptr, &err), "text2wave", err);
  // festival reports a voice it cannot load on standard error and still exits 0.
  if (err.find("ERROR") != std::string::npos) throw BakeError("text2wave " + std::string(s.voice) + ": " + err);
}

}  // namespace

std::vector<float> speak(const Asset& a, const std::string& tmpDir) {
  const Language& l = *a.row->language;
  std::string base = tmpDir + "/" + l.code + "-" + std::to_string(a.row->clip);
  synthesise(l, l.words[a.row->clip], base, base + "-voice.wav");
  // 44.1 kHz mono, the synthesiser's leading and trailing silence cut (only what lies below
  // -60 dB: a higher threshold eats the soft onset of a "v" or an "h"), slowed where the voice
  // has no rate of its own, then padded. No dither, a fixed seed.
  std::vector<std::string> sox = {"sox", "-D", "-R", base + "-voice.wav", "-r", "44100", "-c", "1", "-b", "16",
                                  base + "-44k.wav", "silence", "1", "0.005", "-60d", "reverse", "silence", "1", "0.005",
                                  "-60d", "reverse"};
  if (l.speaker.tempo != 1.0) sox.insert(sox.end(), {"tempo", "-s", number(l.speaker.tempo)});
  sox.insert(sox.end(), {"pad", number(kLead), number(kTail)});
  std::string err;
  check(run(sox, nullptr, &err), "sox", err);
  std::vector<float> b = readWav16(readFile(base + "-44k.wav"));
  const size_t shortest = size_t(std::lround(kShortest * kRate)) + kRate / 50;  // lame's padding aside
  if (b.size() < shortest) b.resize(shortest, 0.0f);
  return b;
}

void checkVoice(const std::string& mp3) {
  // One run of sox's statistics gives the decoded length and both peaks.
  std::string out, err;
  check(run({"sox", mp3, "-n", "stat"}, &out, &err), "sox stat " + mp3, err);
  auto field = [&](const char* name) {
    const size_t at = err.find(name);
    if (at == std::string::npos) throw BakeError("sox stat gave no \"" + std::string(name) + "\": " + err);
    return std::atof(err.c_str() + at + std::strlen(name));
  };
  const double secs = field("Length (seconds):");
  const double peak = std::max(std::abs(field("Maximum amplitude:")), std::abs(field("Minimum amplitude:")));
  const double peakDb = 20 * std::log10(std::max(peak, 1e-9));
  if (secs < kShortest || secs > kLongest || peakDb > kPeakDb) {
    char msg[160];
    std::snprintf(msg, sizeof msg, "%.3f s long (wanted %.1f to %.1f), peak %.2f dBFS (wanted at most %.1f)", secs,
                  kShortest, kLongest, peakDb, kPeakDb);
    throw BakeError(msg);
  }
}

}  // namespace assetgen
