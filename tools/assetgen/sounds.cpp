// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "util.h"
#include "voice_recorder.h"
#include "voices.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
using Buf = std::vector<float>;

// Rounds to the nearest sample instead of truncating, so a product that lands just under a whole
// number does not lose a sample. Buffer lengths, start offsets and fade widths all go through
// here.
int samples(double seconds) { return int(std::lround(seconds * kRate)); }

// Repeatable noise (xorshift), one generator per sound so sounds do not depend on each other.
struct Noise {
  uint32_t s;
  // The multiplication spreads neighbouring seeds, such as seed and seed + 1 in rub(), far apart.
  // The + 1 keeps seed 0 from giving state 0, which the shifts in next() could not leave.
  explicit Noise(uint32_t seed) : s(seed * 2654435761u + 1u) {}
  // Every call advances the state, so the sequence depends on how many draws came before. Adding
  // or removing a draw changes everything later taken from the same generator.
  double next() {  // -1..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s / 4294967295.0) * 2 - 1;
  }
  double uniform(double a, double b) { return a + (b - a) * (next() * 0.5 + 0.5); }
};

struct OnePole {
  double a, y = 0;
  // The coefficient lies between 0 and 1 for a positive cutoff: the share of the remaining
  // distance to the input that y covers per sample. A higher cutoff brings it nearer to 1, so more
  // passes through.
  OnePole(double cutoff) : a(1 - std::exp(-2 * kPi * cutoff / kRate)) {}
  double low(double x) { return y += a * (x - y); }
  // What the low-pass leaves over. It advances the same y as low(), so one instance should serve
  // one of the two; calling both for one sample would step the filter twice.
  double high(double x) { return x - low(x); }
};

// RBJ band-pass (constant peak gain).
struct BandPass {
  // This band-pass has a zero b1, so there is no such term here or in run(). The x and y fields
  // hold the last two inputs and outputs.
  double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BandPass(double f, double q) { set(f, q); }
  // Recomputes the coefficients but keeps the history, which lets synthCreamSquirt() move the
  // centre frequency on every sample without restarting the filter. Dividing by a0 here saves
  // doing it in run().
  void set(double f, double q) {
    double w = 2 * kPi * f / kRate, al = std::sin(w) / (2 * q), a0 = 1 + al;
    b0 = al / a0;
    b2 = -al / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - al) / a0;
  }
  double run(double x) {
    double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older slot must be filled first; assigning x1 before x2 would put the current input in
    // both and lose the previous one. The same holds for y2 and y1.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Silent before the start, a straight rise to 1 over `attack`, then an exponential fall with
// `decay` as its time constant: at attack + decay the level is about 0.37. It never reaches zero,
// so the caller's length cuts the tail. An attack of 0 is fine, as the dividing branch is then not
// reached.
double env(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Fade in and out over `f` seconds at both ends (no clicks).
void fadeEnds(Buf& b, double f) {
  // Capped at half the buffer so the two ramps do not overlap. With fewer than two samples n is 0
  // and the loop, with its division by n, does not run.
  int n = std::min<int>(samples(f), int(b.size()) / 2);
  for (int i = 0; i < n; ++i) {
    double g = 0.5 - 0.5 * std::cos(kPi * i / n);
    b[i] *= float(g);
    b[b.size() - 1 - i] *= float(g);
  }
}

// A bell / marimba tone: a few decaying partials.
void addBell(Buf& b, double start, double freq, double len, double amp, double bright = 1.0) {
  // The tone is mixed onto what the buffer already holds and may push it past 1, which normalise()
  // later corrects. Whatever falls outside the buffer is dropped; the buffer does not grow.
  int s0 = samples(start), n = samples(len);
  for (int i = 0; i < n && s0 + i < int(b.size()); ++i) {
    double t = double(i) / kRate;
    // The decay constant is 35 % of the length, so the tone has fallen to roughly 6 % where it is
    // cut off.
    double e = env(t, 0.004, len * 0.35);
    // The upper partials fade faster than the fundamental, giving a bright strike and a plain
    // tail. The factor 4.01 leaves the top one slightly out of tune, as in struck metal or wood.
    double v = std::sin(2 * kPi * freq * t) + 0.35 * bright * std::sin(2 * kPi * freq * 2 * t) * std::exp(-t * 6) +
               0.15 * bright * std::sin(2 * kPi * freq * 4.01 * t) * std::exp(-t * 12);
    if (s0 + i >= 0) b[s0 + i] += float(amp * e * v);
  }
}

// Glides from f0 to f1 by summing phase per sample. Using sin(2 * pi * f * t) with a changing f
// would glide twice as far: for 900 to 420 Hz it would end at 2 * 420 - 900 = -60 Hz. `decay` is
// independent of `len`, so it should be clearly shorter if the cut is not to be heard.
void addSine(Buf& b, double start, double f0, double f1, double len, double amp, double attack, double decay) {
  int s0 = samples(start), n = samples(len);
  double ph = 0;
  for (int i = 0; i < n && s0 + i < int(b.size()); ++i) {
    double t = double(i) / kRate, f = f0 + (f1 - f0) * (t / len);
    ph += 2 * kPi * f / kRate;
    if (s0 + i >= 0) b[s0 + i] += float(amp * env(t, attack, decay) * std::sin(ph));
  }
}

// Scale to a common loudness (RMS over the louder parts) without clipping.
void normalise(Buf& b, double targetRms = 0.16, double peak = 0.89) {
  double sum = 0;
  int count = 0;
  double mx = 0;
  for (float v : b) mx = std::max(mx, double(std::abs(v)));
  // A silent buffer is left as it is; going on would divide by zero.
  if (mx <= 0) return;
  // Samples under 5 % of the peak are left out, so pauses and tails do not pull the average down
  // and make a sparse sound come out too loud.
  for (float v : b)
    if (std::abs(v) > mx * 0.05) {
      sum += double(v) * v;
      ++count;
    }
  double rms = count ? std::sqrt(sum / count) : mx;
  // The smaller gain wins. With an RMS of 0.1 and a peak of 1.0 the defaults offer 1.6 and 0.89,
  // so 0.89 is used and the sound stays under its loudness target rather than clipping.
  double g = std::min(targetRms / rms, peak / mx);
  for (float& v : b) v = float(v * g);
}

std::string wavBytes(const Buf& b) {
  std::string out;
  // Values are appended in memory order, which matches the little-endian WAV format only on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  uint32_t dataLen = uint32_t(b.size() * 2);
  out += "RIFF";
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and
  // 8 for the data header make 36, plus the samples.
  u32(36 + dataLen);
  out += "WAVEfmt ";
  // A 16-byte format chunk: PCM, one channel, the sample rate, bytes per second, bytes per frame,
  // bits per sample. The rate * 2 and the 2 both follow from mono 16-bit and must change with it.
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataLen);
  for (float v : b) {
    // Clamped before scaling, because a value beyond 16 bits would wrap to the opposite sign in
    // the cast and be heard as a crack.
    int s = int(std::lround(std::clamp(double(v), -1.0, 1.0) * 32767));
    u16(uint16_t(int16_t(s)));
  }
  return out;
}

}  // namespace

std::vector<float> readWav16(const std::string& bytes) {
  // Skips the 12 bytes of "RIFF", size and "WAVE", then steps from chunk to chunk by their lengths
  // until "data" turns up. The format chunk is passed over unread, so the caller must supply
  // 16-bit mono.
  size_t p = 12;
  while (p + 8 <= bytes.size()) {
    uint32_t len;
    std::memcpy(&len, bytes.data() + p + 4, 4);
    if (bytes.compare(p, 4, "data") == 0) {
      Buf b(len / 2);
      // The buffer is sized from the chunk header, but reading stops at the end of the bytes. A
      // chunk that claims 8 bytes and has 4 gives two samples followed by two zeros.
      for (size_t i = 0; i < b.size() && p + 8 + i * 2 + 1 < bytes.size(); ++i) {
        int16_t s;
        std::memcpy(&s, bytes.data() + p + 8 + i * 2, 2);
        b[i] = s / 32768.0f;
      }
      return b;
    }
    p += 8 + len;
  }
  throw BakeError("no data chunk in WAV");
}

namespace {

// `err` must stay a reference: callers pass the string that run() is given in the same call
// expression, and a copy might be taken before it is filled.
void check(int rc, const std::string& what, const std::string& err) {
  if (rc != 0) throw BakeError(what + " failed (" + std::to_string(rc) + "): " + err);
}

void encode(const Buf& b, const std::string& wav, const std::string& mp3, int kbps) {
  writeFile(wav, wavBytes(b));
  std::string err;
  // Constant bit rate, no replay-gain scan: nothing in the file depends on the time of the run.
  check(run({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", std::to_string(kbps), wav, mp3}, nullptr, &err),
        "lame", err);
}

// Turns an asset name into a single file name for the temporary directory: "a/b c" becomes
// "a_b_c", so no subdirectory is needed.
std::string safeName(std::string s) {
  for (char& c : s)
    if (c == ' ' || c == '/') c = '_';
  return s;
}

// ---------------------------------------------------------------- music

// Notes of a tune: midi pitch, start and length in beats.
struct Note {
  int pitch;
  double beat, len;
};
// Note 69 is 440 Hz and twelve semitones double the frequency, so 81 gives 880 Hz.
double midiHz(int m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); }

// The specs are filled in by position, so reordering these fields would change the tunes without
// necessarily causing a compile error.
struct TuneSpec {
  double seconds;  // exact length
  double bpm;
  int key;  // midi of the tonic
  uint32_t seed;
  double bright;       // bell brightness
  int progression[4];  // scale degrees of the chords (0-based, major scale)
  bool waltz;          // 3/4 time
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// An original, gentle tune: a melody walking a pentatonic scale over a chord progression, a soft
// bass on each bar's root, a light tick on the beats. Everything ends before `seconds` and the file
// is exactly that long.
Buf renderTune(const TuneSpec& s, bool loop) {
  Buf b(samples(s.seconds), 0.0f);
  Noise rng(s.seed);
  const double beat = 60.0 / s.bpm;
  const int perBar = s.waltz ? 3 : 4;
  // Whole bars only; what remains is room for the last notes to ring. 15.31 s of waltz at 84 beats
  // a minute has bars of about 2.143 s, so 7 bars and a tail of about 0.31 s.
  const int bars = int(s.seconds / (beat * perBar));
  static constexpr int kPenta[5] = {0, 2, 4, 7, 9};
  int idx = 5;  // index into a two-octave pentatonic ladder
  for (int bar = 0; bar < bars; ++bar) {
    int degree = s.progression[bar % 4];
    int root = s.key + kMajor[degree] - 12;
    double t0 = bar * perBar * beat;
    bool last = bar == bars - 1;
    // bass and a soft chord
    addSine(b, t0, midiHz(root), midiHz(root), perBar * beat * 0.95, 0.22, 0.01, perBar * beat * 0.5);
    for (int k : {0, 2, 4}) {
      // Chord tones past the seventh degree wrap round and go up an octave, so the chord stacks
      // upwards. Degree 5 gives semitones 9, 12 and 16 above the key.
      int p = s.key + kMajor[(degree + k) % 7] + ((degree + k) >= 7 ? 12 : 0);
      addSine(b, t0, midiHz(p), midiHz(p), perBar * beat * 0.9, 0.035, 0.08, perBar * beat * 0.6);
    }
    // melody: mostly steps, some rests, land on a chord tone at the bar start
    for (int i = 0; i < perBar * 2; ++i) {
      // i counts half beats, so the melody stops halfway through the last bar and leaves the rest
      // to die away.
      if (last && i >= perBar) break;
      // One draw per half beat, taken before the rest is decided, so a rest does not shift the
      // random values of later notes.
      double r = rng.next();
      if (i % 2 == 1 && r < -0.4) continue;  // a rest on some off-beats
      // r is spread evenly over -1 to 1: on the beat that is 40 % down, 35 % up, 15 % repeat and
      // 10 % two up. Off the beat, values under -0.4 have already become rests, so steps down are
      // rarer there.
      int step = r < -0.2 ? -1 : (r < 0.5 ? 1 : (r < 0.8 ? 0 : 2));
      idx = std::clamp(idx + step, 2, 9);
      // idx % 5 picks the scale note and idx / 5 the octave; the + 12 and - 12 cancel. idx 7 gives
      // key + 4 + 12, and the clamp to 2..9 keeps the melody between key + 4 and key + 21.
      int pitch = s.key + 12 + kPenta[idx % 5] + 12 * (idx / 5) - 12;
      double len = (i % 2 == 0 ? 0.9 : 0.5) * beat * (last && i == perBar - 1 ? 2 : 1);
      addBell(b, t0 + i * beat / 2, midiHz(pitch), len * 1.6, 0.2, s.bright);
    }
    // light percussion
    for (int i = 0; i < perBar; ++i) {
      if (last && i > 0) break;
      double t = t0 + i * beat;
      int s0 = samples(t), n = samples(0.05);
      // Each tick has its own generator, so the percussion takes nothing from the melody's draws.
      // With at most 4 beats in a bar, the step of 8 keeps the seeds within a tune distinct.
      Noise tick(s.seed + bar * 8 + i);
      OnePole hp(3000);
      for (int j = 0; j < n && s0 + j < int(b.size()); ++j)
        b[s0 + j] += float(hp.high(tick.next()) * 0.05 * std::exp(-j / (0.012 * kRate)) * (i == 0 ? 1.4 : 1));
      if (i == 0) addSine(b, t, 120, 50, 0.18, 0.25, 0.002, 0.06);
    }
  }
  if (loop) {
    // The last bar holds only its first chord, which dies away before the end: the loop restarts
    // on the opening bar without a jump.
    fadeEnds(b, 0.01);
  } else {
    // A straight fade over the last 0.6 s, reaching zero on the final sample. The short fadeEnds()
    // after it mostly serves the opening.
    int n = samples(0.6);
    for (int i = 0; i < n && i < int(b.size()); ++i) b[b.size() - 1 - i] *= float(double(i) / n);
    fadeEnds(b, 0.005);
  }
  // Comes after the fades so that the level is measured on the sound as it will be heard.
  normalise(b, 0.13, 0.85);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- effects

std::vector<float> synthTap(int) {
  // Two falling sines struck together. They start from zero and the longer one has dropped to
  // about 2 % by its cut, so no fade is applied.
  Buf b(samples(0.16), 0.0f);
  addSine(b, 0, 900, 420, 0.14, 0.8, 0.002, 0.035);
  addSine(b, 0, 1800, 900, 0.05, 0.2, 0.001, 0.01);
  normalise(b);
  return b;
}

// Six bells 70 ms apart, each 0.6 s long, so they ring over one another; the last ends at 0.95 s,
// inside the buffer. High-passed noise adds the shimmer. The unnamed int is there because
// makeSound() passes an index to whichever synthesiser the asset's row holds.
std::vector<float> synthSparkle(int) {
  Buf b(samples(1.0), 0.0f);
  static constexpr int notes[] = {84, 88, 91, 96, 91, 100};
  for (int i = 0; i < 6; ++i) addBell(b, i * 0.07, midiHz(notes[i]), 0.6, 0.3, 0.6);
  Noise n(3);
  OnePole hp(6000);
  for (size_t i = 0; i < b.size(); ++i) b[i] += float(hp.high(n.next()) * 0.05 * env(i / double(kRate), 0.05, 0.25));
  fadeEnds(b, 0.005);
  normalise(b);
  return b;
}

// A soft "uh-uh": two low, round notes going down, quieter than the other effects, so a tool
// that is not the step yet says so without scolding.
std::vector<float> synthNotYet(int) {
  Buf b(samples(0.42), 0.0f);
  addSine(b, 0.0, 523, 500, 0.16, 0.6, 0.02, 0.07);
  addSine(b, 0.2, 392, 370, 0.2, 0.6, 0.02, 0.09);
  fadeEnds(b, 0.01);
  normalise(b, 0.07, 0.5);
  return b;
}

std::vector<float> synthRestChime(int) {
  // Three soft bell notes falling, G5 E5 C5, then the C an octave under: play is nearly over.
  Buf b(samples(2.4), 0.0f);
  static constexpr struct {
    double at;
    int note;
  } kNotes[] = {{0.0, 79}, {0.32, 76}, {0.64, 72}, {0.96, 60}};
  for (const auto& n : kNotes) addBell(b, n.at, midiHz(n.note), 1.3, 0.3, 0.45);
  fadeEnds(b, 0.01);
  normalise(b, 0.08, 0.5);
  return b;
}

namespace {
// The characters' reactions, one voice lower for the mother than for the baby.
Buf blinkSound(double pitch) {
  Buf b(samples(0.35), 0.0f);
  addBell(b, 0.0, 1568 * pitch, 0.25, 0.35, 0.4);
  addBell(b, 0.12, 2093 * pitch, 0.22, 0.3, 0.4);
  fadeEnds(b, 0.005);
  normalise(b, 0.1, 0.7);
  return b;
}
// Five chirps 0.14 s apart whose base falls by 40 Hz each time, from 620 to 460 before scaling.
// Each slides down from 15 % above its base, with a fainter sine about an octave higher.
Buf giggleSound(double pitch) {
  Buf b(samples(0.9), 0.0f);
  for (int i = 0; i < 5; ++i) {
    const double t = i * 0.14, f = (620 - i * 40) * pitch;
    addSine(b, t, f * 1.15, f, 0.1, 0.55, 0.008, 0.03);
    addSine(b, t, f * 2.3, f * 2.0, 0.08, 0.15, 0.005, 0.02);
  }
  fadeEnds(b, 0.005);
  normalise(b, 0.12, 0.75);
  return b;
}
Buf waveSound(double pitch) {
  Buf b(samples(0.8), 0.0f);
  addSine(b, 0.0, 440 * pitch, 700 * pitch, 0.22, 0.5, 0.02, 0.1);
  addSine(b, 0.26, 560 * pitch, 880 * pitch, 0.26, 0.5, 0.02, 0.12);
  addBell(b, 0.5, 1318 * pitch, 0.3, 0.2, 0.5);
  fadeEnds(b, 0.005);
  normalise(b, 0.11, 0.75);
  return b;
}
// Pitch multiplies frequencies and leaves times alone, so the baby's sounds are a little over five
// semitones higher but just as long.
constexpr double kMomPitch = 1.0, kBabyPitch = 1.35;
}  // namespace

std::vector<float> synthMomBlink(int) { return blinkSound(kMomPitch); }
std::vector<float> synthMomGiggle(int) { return giggleSound(kMomPitch); }
std::vector<float> synthMomWave(int) { return waveSound(kMomPitch); }
std::vector<float> synthBabyBlink(int) { return blinkSound(kBabyPitch); }
std::vector<float> synthBabyGiggle(int) { return giggleSound(kBabyPitch); }
std::vector<float> synthBabyWave(int) { return waveSound(kBabyPitch); }

namespace {
// Band-passed noise swelling and fading `rate` times a second, each stroke starting from silence.
// `bubbles` sets both the loudness and the density of the pops on top; 0 leaves them out.
Buf rub(double seconds, double rate, double f, double q, uint32_t seed, double bubbles) {
  Buf b(samples(seconds), 0.0f);
  Noise n(seed);
  BandPass bp(f, q);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = i / double(kRate);
    double am = 0.5 - 0.5 * std::cos(2 * kPi * rate * t);
    b[i] = float(bp.run(n.next()) * am);
  }
  Noise pops(seed + 1);
  // The floor of 0.2 prevents a division by zero when there are no bubbles. Fewer bubbles stretch
  // the gaps: at 0.5 they run from 0.1 to 0.28 s.
  for (double t = 0.05; t < seconds - 0.1; t += pops.uniform(0.05, 0.14) / std::max(0.2, bubbles))
    if (bubbles > 0)
      addSine(b, t, pops.uniform(500, 900), pops.uniform(1200, 1800), 0.05, 0.12 * bubbles, 0.002, 0.015);
  fadeEnds(b, 0.03);
  normalise(b);
  return b;
}
}  // namespace

std::vector<float> synthShampooRub(int) { return rub(0.95, 7, 1800, 1.2, 11, 1.0); }
std::vector<float> synthTowelRub(int) { return rub(0.78, 5.2, 900, 0.8, 12, 0.0); }
std::vector<float> synthCream(int) { return rub(1.05, 4, 600, 1.5, 13, 0.5); }

std::vector<float> synthShower(int) {
  Buf b(samples(5.0), 0.0f);
  Noise n(21);
  OnePole lp(5000), hp(400);
  // Low-pass then high-pass keeps roughly 400 to 5000 Hz. This loop assigns rather than adds, so
  // the drops have to be mixed in after it.
  for (size_t i = 0; i < b.size(); ++i) b[i] = float(hp.high(lp.low(n.next())) * 0.6);
  Noise d(22);
  for (double t = 0.05; t < 4.9; t += d.uniform(0.02, 0.09))
    addSine(b, t, d.uniform(1500, 3000), d.uniform(2500, 4000), 0.02, 0.08, 0.001, 0.006);
  fadeEnds(b, 0.3);
  normalise(b, 0.13);
  return b;
}

std::vector<float> synthEating(int) {
  Buf b(samples(1.3), 0.0f);
  Noise n(31);
  for (int k = 0; k < 4; ++k) {
    double t0 = 0.05 + k * 0.3;
    // A fresh filter for each bite, centred 150 Hz higher than the last, so the four crunches run
    // from 1200 to 1650 Hz and differ slightly.
    BandPass bp(1200 + k * 150, 0.9);
    int s0 = samples(t0);
    for (int i = 0; i < samples(0.16) && s0 + i < int(b.size()); ++i) {
      double t = i / double(kRate);
      double crackle = n.next() * (n.next() > 0.6 ? 1.0 : 0.35);
      b[s0 + i] += float(bp.run(crackle) * env(t, 0.004, 0.05) * 1.2);
    }
    addSine(b, t0, 180, 110, 0.12, 0.3, 0.005, 0.04);
  }
  fadeEnds(b, 0.005);
  normalise(b);
  return b;
}

// Four gulps 0.45 s apart, each a falling tone, a fainter higher one 50 ms later and a short burst
// of filtered noise.
std::vector<float> synthDrinking(int) {
  Buf b(samples(2.0), 0.0f);
  Noise n(41);
  for (int k = 0; k < 4; ++k) {
    double t0 = 0.1 + k * 0.45;
    addSine(b, t0, 420, 240, 0.22, 0.5, 0.01, 0.07);
    addSine(b, t0 + 0.05, 700, 380, 0.12, 0.15, 0.005, 0.04);
    BandPass bp(500, 1.0);
    int s0 = samples(t0);
    for (int i = 0; i < samples(0.2) && s0 + i < int(b.size()); ++i)
      b[s0 + i] += float(bp.run(n.next()) * 0.4 * env(i / double(kRate), 0.01, 0.06));
  }
  fadeEnds(b, 0.01);
  normalise(b);
  return b;
}

namespace {
Buf pour(double seconds, double f, uint32_t seed, double gurgle) {
  Buf b(samples(seconds), 0.0f);
  Noise n(seed);
  BandPass bp(f, 0.7);
  OnePole lp(f * 2);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = i / double(kRate);
    // The product of two slow sines gives an uneven wobble. The gain stays between 0.5 and 1, so
    // the stream does not break off.
    double am = 0.75 + 0.25 * std::sin(2 * kPi * 3.1 * t) * std::sin(2 * kPi * 0.7 * t);
    b[i] = float(lp.low(bp.run(n.next())) * am);
  }
  Noise g(seed + 7);
  // Short rising blips for the gurgle. The `gurgle` factor scales only their pitch: at 0.6 they
  // start between 180 and 300 Hz, which sounds thicker.
  for (double t = 0.1; t < seconds - 0.2; t += g.uniform(0.04, 0.12))
    addSine(b, t, g.uniform(300, 500) * gurgle, g.uniform(700, 1100) * gurgle, 0.04, 0.2, 0.003, 0.012);
  fadeEnds(b, 0.2);
  normalise(b);
  return b;
}
}  // namespace

std::vector<float> synthPourWater(int) { return pour(2.6, 1400, 51, 1.0); }
std::vector<float> synthPourMixture(int) { return pour(1.6, 700, 52, 0.6); }

std::vector<float> synthPowder(int) {
  Buf b(samples(3.6), 0.0f);
  Noise n(61);
  OnePole hp(2500), lp(9000);
  for (size_t i = 0; i < b.size(); ++i) {
    double v = n.next();
    // A second draw decides whether the sample keeps full strength, about 7.5 % of the time, or a
    // quarter of it. The sparse peaks make the hiss grainy.
    double grain = (n.next() > 0.85) ? v : v * 0.25;
    b[i] = float(lp.low(hp.high(grain)) * (0.8 + 0.2 * std::sin(i * 2 * kPi * 2.0 / kRate)));
  }
  fadeEnds(b, 0.3);
  normalise(b, 0.12);
  return b;
}

std::vector<float> synthMixerSwitch(int) {
  Buf b(samples(0.22), 0.0f);
  Noise n(71);
  for (double t0 : {0.0, 0.07}) {
    int s0 = samples(t0);
    OnePole hp(1500);
    // There is no bounds check here: the later click ends at 0.10 s of a 0.22 s buffer. Moving or
    // lengthening the clicks has to keep them inside it.
    for (int i = 0; i < samples(0.03); ++i) b[s0 + i] += float(hp.high(n.next()) * std::exp(-i / (0.004 * kRate)));
    addSine(b, t0, 1400, 900, 0.03, 0.3, 0.001, 0.008);
  }
  normalise(b);
  return b;
}

std::vector<float> synthMixerRun(int) {
  Buf b(samples(2.6), 0.0f);
  Noise n(81);
  OnePole lp(1800);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = i / double(kRate);
    double f = 70 + 60 * std::min(1.0, t / 0.4);
    // ph counts cycles, not radians, so its fractional part is directly the position in the
    // sawtooth. Summing it keeps the wave continuous while the motor climbs from 70 to 130 Hz in
    // the first 0.4 s.
    ph += f / kRate;
    double saw = 2 * (ph - std::floor(ph)) - 1;
    double am = 1 + 0.15 * std::sin(2 * kPi * 11 * t);
    b[i] = float(lp.low(saw * 0.6 + n.next() * 0.3) * am);
  }
  fadeEnds(b, 0.12);
  normalise(b, 0.14);
  return b;
}

std::vector<float> synthCreamSquirt(int) {
  Buf b(samples(1.3), 0.0f);
  Noise n(91);
  BandPass bp(3000, 1.2);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = i / double(kRate);
    // The centre falls from 3500 to 1000 Hz over 0.8 s and then stays there.
    bp.set(3500 - 2500 * std::min(1.0, t / 0.8), 1.2);
    b[i] = float(bp.run(n.next()) * env(t, 0.03, 0.35));
  }
  addSine(b, 0.45, 260, 140, 0.25, 0.3, 0.01, 0.08);
  fadeEnds(b, 0.01);
  normalise(b);
  return b;
}

std::vector<float> synthHeartbeat(int) {
  // Lub-dub, faster and faster.
  Buf b(samples(3.7), 0.0f);
  // The gap shrinks by 14 % per beat down to a floor of 0.42 s: 0.85, 0.73, 0.63, 0.54, 0.47,
  // 0.42. That makes six beats, and starting none after 3.3 s leaves room for the second thump.
  double t = 0.05, gap = 0.85;
  while (t < 3.3) {
    addSine(b, t, 75, 45, 0.16, 0.9, 0.005, 0.05);
    addSine(b, t + 0.16, 90, 55, 0.14, 0.6, 0.005, 0.04);
    t += gap;
    gap = std::max(0.42, gap * 0.86);
  }
  fadeEnds(b, 0.01);
  normalise(b);
  return b;
}

std::vector<float> synthUltrasound(int) {
  Buf b(samples(3.0), 0.0f);
  for (double t = 0.1; t < 2.8; t += 0.5) addSine(b, t, 1046.5, 1046.5, 0.12, 0.35, 0.005, 0.06);
  Noise n(101);
  BandPass bp(400, 0.6);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = i / double(kRate);
    // Added, not assigned, because the beeps are already in the buffer.
    b[i] += float(bp.run(n.next()) * 0.25 * (0.6 + 0.4 * std::sin(2 * kPi * 0.8 * t)));
  }
  fadeEnds(b, 0.15);
  normalise(b);
  return b;
}

std::vector<float> synthOxygen(int) {
  Buf b(samples(3.2), 0.0f);
  Noise n(111);
  OnePole hp(2000), lp(8000);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = i / double(kRate);
    // One breath lasts 1.6 s, so the 3.2 s buffer holds exactly two and ends at the quiet point.
    // The squared sine rises from 0 to 1 and back; the 0.2 below keeps a faint hiss between
    // breaths.
    double breath = std::pow(std::sin(kPi * std::fmod(t, 1.6) / 1.6), 2);
    b[i] = float(lp.low(hp.high(n.next())) * (0.2 + 0.8 * breath));
  }
  fadeEnds(b, 0.15);
  normalise(b, 0.12);
  return b;
}

std::vector<float> synthPressureCuff(int) {
  // The bulb squeezed six times (puffs, closer and closer), a ticking gauge, then the release.
  Buf b(samples(4.0), 0.0f);
  Noise n(121);
  double t = 0.1;
  for (int k = 0; k < 6; ++k) {
    BandPass bp(900, 0.8);
    int s0 = samples(t);
    for (int i = 0; i < samples(0.18); ++i) b[s0 + i] += float(bp.run(n.next()) * env(i / double(kRate), 0.02, 0.05));
    addSine(b, t + 0.02, 160, 110, 0.1, 0.25, 0.01, 0.03);
    // The gaps run 0.42, 0.39, 0.36, 0.33, 0.30, so the last puff starts at 1.9 s and is over well
    // before the release at 3 s. The unchecked write above relies on that.
    t += 0.42 - k * 0.03;
  }
  for (double tk = 0.2; tk < 3.0; tk += 0.25) addSine(b, tk, 2400, 2400, 0.01, 0.12, 0.0005, 0.003);
  OnePole hp(1500);
  for (int i = samples(3.0); i < int(b.size()); ++i) {
    double tt = (i - samples(3.0)) / double(kRate);
    b[i] += float(hp.high(n.next()) * 0.5 * env(tt, 0.05, 0.3));
  }
  fadeEnds(b, 0.02);
  normalise(b);
  return b;
}

// ---------------------------------------------------------------- music

std::vector<float> synthBackgroundMusic(int) {
  // 12 bars at 90 beats a minute: 32 s, a calm loop.
  return renderTune({32.0, 90, 65, 7, 0.6, {0, 5, 3, 4}, false}, true);
}

std::vector<float> synthSong(int index) {
  // Four different tunes; their lengths are the ones the phone's player shows.
  static constexpr TuneSpec kSongs[4] = {
      {14.4, 100, 67, 101, 1.0, {0, 3, 4, 0}, false},
      {15.31, 84, 62, 202, 0.7, {0, 5, 1, 4}, true},
      {8.47, 120, 69, 303, 1.2, {0, 4, 5, 3}, false},
      {15.24, 92, 64, 404, 0.8, {5, 3, 0, 4}, true},
  };
  // Song numbers start at 1, and 5 would wrap back to the first tune. An index of 0 would give a
  // negative subscript.
  return renderTune(kSongs[(index - 1) % 4], false);
}

// ---------------------------------------------------------------- driver

std::vector<std::string> missingSoundTools() {
  std::vector<std::string> missing;
  for (const char* p : {"sox", "soxi", "lame"})
    if (!onPath(p)) missing.push_back(p);
  return missing;
}

double soxiSeconds(const std::string& path) {
  std::string out, err;
  check(run({"soxi", "-D", path}, &out, &err), "soxi " + path, err);
  // soxi -D prints the duration as a plain number of seconds; atof yields 0 if the output is not a
  // number.
  return std::atof(out.c_str());
}

void recordVoice(const Language& l, int clip, const std::string& mp3, const std::string& tmpDir) {
  // Speech, and a soft chime before and after the title's name.
  Buf b = speak(l, clip, tmpDir);
  if (clip == kVoiceClips - 1) {
    static constexpr int chime[] = {72, 76, 79, 84};
    // The silence must be inserted first, since addBell() does not lengthen the buffer. The four
    // notes start within it, by 0.21 s, and ring on under the speech.
    b.insert(b.begin(), samples(0.27), 0.0f);
    for (int i = 0; i < 4; ++i) addBell(b, i * 0.07, midiHz(chime[i]), 0.5, 0.12, 0.6);
    // Starts 0.25 s before the end, counted on the lengthened buffer, and lasts 0.24 s, so it just
    // fits.
    addBell(b, double(b.size()) / kRate - 0.25, midiHz(88), 0.24, 0.1, 0.6);
  }
  fadeEnds(b, 0.005);
  // Peaks well below -1 dBFS: the encoder's ringing adds a little to them.
  normalise(b, 0.16, 0.78);
  encode(b, tmpDir + "/" + l.code + "-" + std::to_string(clip) + ".wav", mp3, 96);
  checkVoice(mp3);
}

void makeSound(const Asset& a, const std::string& outDir, const std::string& tmpDir) {
  const std::string base = tmpDir + "/" + safeName(a.name);
  const std::string mp3 = outDir + "/" + a.name;
  if (a.row->language) {
    // A recording kept in the source tree (scripts/voices makes them), copied as it is.
    const std::string recording = recordingPath(*a.row->language, a.row->clip);
    writeFile(mp3, readFile(recording));
    try {
      checkVoice(mp3);
    } catch (const BakeError& e) {
      // Puts the source recording's path in front, since that is the file to replace, not the copy
      // in the output directory.
      throw BakeError(recording + ": " + e.what());
    }
    return;
  }
  Buf b = a.row->synth(a.index);
  // Decided by the first letter alone: a pattern starting with M or B is encoded at 128 kbit/s,
  // the others at 96.
  const bool music = a.row->pattern[0] == 'M' || a.row->pattern[0] == 'B';
  encode(b, base + ".wav", mp3, music ? 128 : 96);
  if (a.row->pattern == std::string("Music_%d.mp3")) {
    // The player shows fixed lengths; lame pads the end of the last frame, which soxi counts.
    // Trim the synthesised length by half the padding so both the padded and the exact length
    // lie within a few hundredths of the shown length.
    static constexpr double kShown[4] = {14.4, 15.31, 8.47, 15.24};
    // These lengths repeat `seconds` from kSongs in the same order and with the same index rule,
    // so the two tables must change together.
    const double want = kShown[(a.index - 1) % 4];
    double over = soxiSeconds(mp3) - want;
    if (over > 0.02) {
      // If 14.40 s is wanted and the file measures 14.46, the excess is 0.06 and 14.37 s of sound
      // is kept. With the same padding the new file measures about 14.43, so both are 0.03 s off.
      int keep = samples(want - over / 2);
      b.resize(std::max(1, keep));
      int n = samples(0.3);
      // The cut took away the faded ending, so a new 0.3 s fade keeps the shortened tune from
      // stopping abruptly.
      for (int i = 0; i < n && i < int(b.size()); ++i) b[b.size() - 1 - i] *= float(double(i) / n);
      encode(b, base + ".wav", mp3, 128);
    }
    // Measured again whether or not the tune was trimmed, as the padding can change with the
    // length. More than 0.05 s off stops the bake with an error.
    double got = soxiSeconds(mp3);
    if (std::abs(got - want) > 0.05) {
      char msg[128];
      std::snprintf(msg, sizeof msg, "length %.3f s, wanted %.2f s", got, want);
      throw BakeError(msg);
    }
  }
}

}  // namespace assetgen
