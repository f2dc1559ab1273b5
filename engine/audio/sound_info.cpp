// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/sound_info.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Works out a sound's play length from its headers alone. soundDuration tries the WAV reader
// first, which divides the bytes of the data chunk by the byte rate, and turns to the MP3 reader
// when that gives nothing. The MP3 reader steps from frame header to frame header, adds up the
// samples and divides by the sample rate. The two share no state, and they check the buffer's
// bounds before calling the header helpers, which do not.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

std::optional<double> wavDuration(const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  uint32_t byteRate = 0;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    uint64_t size = le32(chunk + 4);
    size_t body = pos + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > b.size()) return std::nullopt;
      byteRate = le32(b.data() + body + 8);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The rate comes from the fmt chunk, so a data chunk that precedes it cannot be timed.
      if (byteRate == 0) return std::nullopt;
      // Streamed files may carry a size larger than what was written: count what is there.
      uint64_t present = std::min<uint64_t>(size, b.size() - body);
      // 88200 bytes at 44100 bytes a second give 2.0 seconds.
      return static_cast<double>(present) / byteRate;
    }
    // Chunks start at even offsets: a body of 5 bytes is followed by a pad byte that its size
    // leaves out.
    pos = body + size + (size & 1);
  }
  return std::nullopt;
}

struct FrameHeader {
  int version;  // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
  int layer;    // 1..3
  int sampleRate;
  int samples;  // per frame
  size_t length;
};

constexpr int kBitrates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer 1
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer 2
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer 3
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2/2.5 layer 1
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2/2.5 layers 2, 3
};
constexpr int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

// Needs 4 readable bytes at `p`. FF FB 90 gives version bits 3 (MPEG-1), layer bits 1 (layer 3),
// bitrate index 9 (128 kbit/s) and rate index 0 (44100 Hz).
std::optional<FrameHeader> parseFrameHeader(const uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  int versionBits = (p[1] >> 3) & 3, layerBits = (p[1] >> 1) & 3;
  int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3, padding = (p[2] >> 1) & 1;
  // Reserved values have no table entry, and bitrate index 0 is free format, where the header does
  // not tell the frame's length.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return std::nullopt;
  FrameHeader h{};
  h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  h.layer = 4 - layerBits;
  h.sampleRate = kSampleRates[h.version == 1 ? 0 : h.version == 2 ? 1 : 2][rateIndex];
  int table = h.version == 1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
  long bitrate = kBitrates[table][bitrateIndex] * 1000L;
  if (h.layer == 1) {
    h.samples = 384;
    // Layer 1 is measured in slots of 4 bytes, so rounding and padding come before the
    // multiplication.
    h.length = static_cast<size_t>((12 * bitrate / h.sampleRate + padding) * 4);
  } else {
    h.samples = (h.layer == 3 && h.version != 1) ? 576 : 1152;
    long factor = h.samples / 8;  // 144 for 1152 samples, 72 for 576
    // The division drops the fraction: 144 * 128000 / 44100 is 417 bytes, or 418 with padding.
    h.length = static_cast<size_t>(factor * bitrate / h.sampleRate + padding);
  }
  if (h.length < 4) return std::nullopt;
  return h;
}

bool sameStream(const FrameHeader& a, const FrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

// A frame that holds the encoder's summary ("Xing" / "Info") instead of sound.
bool isInfoFrame(const uint8_t* frame, size_t length) {
  size_t n = std::min<size_t>(length, 64);
  // The marker's offset depends on version and channel count, so the start of the frame is
  // searched instead of one fixed place.
  for (size_t i = 4; i + 4 <= n; ++i)
    if (std::memcmp(frame + i, "Xing", 4) == 0 || std::memcmp(frame + i, "Info", 4) == 0) return true;
  return false;
}

std::optional<double> mp3Duration(const std::vector<uint8_t>& b) {
  size_t pos = 0;
  if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
    // The tag size has 7 bits a byte: 00 00 02 01 is 2 * 128 + 1 = 257, so audio starts at 267, or
    // at 277 with a footer.
    size_t tag = (size_t(b[6] & 0x7F) << 21) | (size_t(b[7] & 0x7F) << 14) | (size_t(b[8] & 0x7F) << 7) |
                 size_t(b[9] & 0x7F);
    pos = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
  }
  std::optional<FrameHeader> first;
  uint64_t samples = 0;
  bool locked = false;  // the previous frame was valid, so the next header is expected here
  while (pos + 4 <= b.size()) {
    auto h = parseFrameHeader(b.data() + pos);
    // A frame cut off by the end of the data, or one of another stream than the first, does not
    // count.
    bool fits = h && pos + h->length <= b.size() && (!first || sameStream(*first, *h));
    if (fits && !locked) {
      // Outside a run of frames a sync pattern may be chance: the next header must confirm it,
      // unless the frame ends the data.
      size_t next = pos + h->length;
      if (next + 4 <= b.size()) {
        auto n = parseFrameHeader(b.data() + next);
        fits = n && sameStream(*h, *n);
      }
    }
    if (!fits) {
      // After a mismatch the scan moves one byte at a time, and the next candidate needs
      // confirming again.
      locked = false;
      ++pos;
      continue;
    }
    if (!first) {
      first = h;
      // Only the first frame can be the summary; counting it would add one frame of silence to the
      // length.
      if (isInfoFrame(b.data() + pos, h->length)) {
        pos += h->length;
        locked = true;
        continue;
      }
    }
    samples += static_cast<uint64_t>(h->samples);
    pos += h->length;
    locked = true;
  }
  if (!first || samples == 0) return std::nullopt;
  // 100 frames of 1152 samples at 44100 Hz last about 2.61 seconds.
  return static_cast<double>(samples) / first->sampleRate;
}

}  // namespace

std::optional<double> soundDuration(const std::vector<uint8_t>& bytes) {
  if (auto d = wavDuration(bytes)) return d;
  return mp3Duration(bytes);
}

}  // namespace eng
