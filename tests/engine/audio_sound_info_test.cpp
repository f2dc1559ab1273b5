// SPDX-License-Identifier: GPL-3.0-or-later
// Sound lengths read from file headers, which the headless backend uses to end effects.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sound_info.h"
#include "engine/base/file_io.h"
#include "tests/engine/audio_test_util.h"

namespace eng {
namespace {

using Bytes = std::vector<uint8_t>;

// `count` silent MPEG audio frames with the given 4-byte header.
Bytes frames(int count, std::array<uint8_t, 4> header, size_t length) {
  // `length` must equal the frame size that the header implies, because a reader finds the next
  // frame by jumping that far. The bytes after the header stay zero.
  Bytes out;
  for (int i = 0; i < count; ++i) {
    Bytes f(length, 0);
    std::copy(header.begin(), header.end(), f.begin());
    out.insert(out.end(), f.begin(), f.end());
  }
  return out;
}
// A frame here takes 144 * 128000 / 44100 = 417.96 bytes, rounded down as no padding is set.
constexpr std::array<uint8_t, 4> kMpeg1L3{0xFF, 0xFB, 0x90, 0x00};  // 128 kbit/s, 44.1 kHz: 417 bytes
// This kind holds half as many samples, so the factor is 72: 72 * 64000 / 22050 = 208.98, rounded
// down to 208.
constexpr std::array<uint8_t, 4> kMpeg2L3{0xFF, 0xF3, 0x80, 0x00};  // 64 kbit/s, 22.05 kHz: 208 bytes

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The size is stored seven bits to a byte with the top bit clear, and leaves out the 10-byte
// header. A body of 1000 is written as 0, 0, 7, 104, since 7 * 128 + 104 = 1000.
Bytes id3v2(size_t bodySize) {
  Bytes tag = {'I',
               'D',
               '3',
               4,
               0,
               0,
               uint8_t((bodySize >> 21) & 0x7F),
               uint8_t((bodySize >> 14) & 0x7F),
               uint8_t((bodySize >> 7) & 0x7F),
               uint8_t(bodySize & 0x7F)};
  tag.resize(10 + bodySize, 0xFF);  // a body full of sync-like bytes must be skipped, not parsed
  return tag;
}

Bytes infoFrame() {
  Bytes f = frames(1, kMpeg1L3, 417);
  // The marker sits after the 4-byte header and 32 bytes of side information, where a stereo
  // MPEG-1 frame carries it. Such a frame describes the stream and must not add to the length.
  std::copy_n("Info", 4, f.begin() + 36);
  return f;
}

// The start value is fixed, so each run tests the same bytes. The middle bits are taken because
// the low bits of such a generator repeat quickly.
Bytes garbage(size_t n) {
  Bytes out(n);
  uint32_t x = 12345;
  for (auto& b : out) b = uint8_t((x = x * 1103515245u + 12345u) >> 16);
  return out;
}

TEST(SoundInfo, LengthsFromHeaders) {
  Bytes wav = media_test::makeWav(0.5);
  Bytes wavLying = wav;
  // Offset 40 holds the low byte of the data size in the 44-byte header makeWav writes. The field
  // now claims over 16 million bytes where 8000 follow, and the length must come from those: 8000
  // / 16000 = 0.5 s.
  wavLying[40] = 0xFF, wavLying[41] = 0xFF, wavLying[42] = 0xFF;  // data size beyond the file
  Bytes tagV1 = {'T', 'A', 'G'};
  tagV1.resize(128, ' ');
  // Samples per frame over sample rate. Both come to about 26.12 ms, but a reader that took 1152
  // samples for MPEG-2 would double its length.
  const double mpeg1 = 1152.0 / 44100, mpeg2 = 576.0 / 22050;
  // An empty `seconds` means that no length may be reported. That includes a single header with no
  // second frame where the first one says it should be.
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<double> seconds;
  } cases[] = {
      {"wav", wav, 0.5},
      {"wav whose size field overstates its data", wavLying, 0.5},
      {"mpeg-1 layer 3", frames(100, kMpeg1L3, 417), 100 * mpeg1},
      {"mpeg-2 layer 3", frames(50, kMpeg2L3, 208), 50 * mpeg2},
      {"id3v2 tag and encoder info frame", cat({id3v2(1000), infoFrame(), frames(100, kMpeg1L3, 417)}), 100 * mpeg1},
      {"junk before the first frame, id3v1 tag after", cat({Bytes(37, 0), frames(10, kMpeg1L3, 417), tagV1}),
       10 * mpeg1},
      {"empty", {}, std::nullopt},
      {"truncated wav header", Bytes(wav.begin(), wav.begin() + 30), std::nullopt},
      {"garbage", garbage(20000), std::nullopt},
      {"one lone sync pattern", cat({Bytes(100, 0), Bytes{0xFF, 0xFB, 0x90, 0x00}, Bytes(100, 0)}), std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = soundDuration(c.bytes);
    // Must stop the test on a mismatch, since the next lines dereference both values.
    ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.name;
    if (got) {
      // One frame too many or too few would be off by 0.026 s, far beyond this tolerance.
      EXPECT_NEAR(*got, *c.seconds, 1e-9) << c.name;
    }
  }
}

TEST(SoundInfo, LengthOfAnEncodedMp3) {
  media_test::TempDir dir;
  dir.write("tone.wav", media_test::makeWav(1.0, 22050));
  // A non-zero status covers both a missing encoder and a failed run, and either one skips the
  // test.
  if (std::system(("lame --quiet " + dir.file("tone.wav") + " " + dir.file("tone.mp3") + " 2>/dev/null").c_str()))
    GTEST_SKIP() << "lame is not installed";
  auto bytes = readFileBytes(dir.file("tone.mp3"));
  ASSERT_TRUE(bytes);
  auto seconds = soundDuration(*bytes);
  ASSERT_TRUE(seconds);
  // The encoder pads the start and rounds up to whole frames.
  EXPECT_NEAR(*seconds, 1.0, 0.1);
}

}  // namespace
}  // namespace eng
