// SPDX-License-Identifier: GPL-3.0-or-later
// decodePng on PNGs written by other encoders than ours: every row filter, the kinds of PNG the
// baker never writes, and damage that only the CRCs or the stream's checksum can tell; and the
// spare pixel buffer the decoder writes into.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/spare_pixels.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

constexpr int kW = 37, kH = 23;

// Noisy pixels, so that every filter predicts something different from the raw bytes.
Image noisy() {
  Image img(kW, kH);
  uint32_t seed = 12345;
  for (uint8_t& v : img.rgba) {
    seed = seed * 1103515245 + 12345;
    v = static_cast<uint8_t>((seed >> 16) & 0x3f) + static_cast<uint8_t>(&v - img.rgba.data()) / 3;
  }
  return img;
}

void append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

struct Kind {
  const char* name;
  int colourType;  // PNG_COLOR_TYPE_RGBA or _RGB
  int bitDepth;    // 8 or 16
  int filters;     // PNG_FILTER_* (several: libpng picks per row)
  bool interlaced;
};

// `img` written by libpng as `kind`; the RGB kinds drop the alpha, the 16-bit ones repeat each
// byte (so that stripping back to 8 bits gives it again).
std::vector<uint8_t> writeWithLibpng(const Image& img, const Kind& kind) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, append, nullptr);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kind.filters);
  png_set_IHDR(png, info, kW, kH, kind.bitDepth, kind.colourType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = kind.colourType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  const int bytes = kind.bitDepth / 8;
  std::vector<std::vector<uint8_t>> rows(kH);
  std::vector<png_bytep> pointers;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x)
      for (int c = 0; c < channels; ++c) rows[y].insert(rows[y].end(), bytes, img.at(x, y)[c]);
    pointers.push_back(rows[y].data());
  }
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(PngDecode, EveryFilterAndKindGivesThePixels) {
  const Kind kinds[] = {
      {"rgba, no filter", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_NONE, false},
      {"rgba, sub", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_SUB, false},
      {"rgba, up", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_UP, false},
      {"rgba, average", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_AVG, false},
      {"rgba, paeth", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_PAETH, false},
      {"rgba, adaptive", PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS, false},
      {"rgba, interlaced", PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS, true},
      {"rgb", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, false},
      {"rgba, 16 bits", PNG_COLOR_TYPE_RGBA, 16, PNG_ALL_FILTERS, false},
  };
  const Image img = noisy();
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Decoded into a spare buffer still holding another picture's bytes, as after an upload.
    spare_pixels::give(std::vector<uint8_t>(2 * kW * kH * 4, 0xab));
    std::optional<Image> back = decodePng(writeWithLibpng(img, kind));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, kW);
    ASSERT_EQ(back->height, kH);
    Image expected = img;
    if (kind.colourType == PNG_COLOR_TYPE_RGB)
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) expected.at(x, y)[3] = 255;
    EXPECT_EQ(back->rgba, expected.rgba);
  }
}

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void putBe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Where the chunk of `type` starts (its length field) in `png`.
size_t chunkAt(const std::vector<uint8_t>& png, const char* type) {
  for (size_t at = 8; at + 12 <= png.size(); at += 12 + be32(&png[at]))
    if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
  return 0;
}

void fixCrc(std::vector<uint8_t>& png, size_t at) {
  const uint32_t length = be32(&png[at]);
  putBe32(&png[at + 8 + length], static_cast<uint32_t>(crc32(0, &png[at + 4], length + 4)));
}

// A PNG of kW × `height` RGBA pixels whose zlib stream holds `rows` (each a filter byte, then
// the row), as an encoder that got them wrong would write it.
std::vector<uint8_t> handMade(const std::vector<uint8_t>& rows, int height) {
  std::vector<uint8_t> png = writeWithLibpng(noisy(), {"", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_NONE, false});
  const size_t ihdr = chunkAt(png, "IHDR");
  putBe32(&png[ihdr + 12], static_cast<uint32_t>(height));
  fixCrc(png, ihdr);
  std::vector<uint8_t> out(png.begin(), png.begin() + static_cast<long>(chunkAt(png, "IDAT")));
  uLongf packed = compressBound(rows.size());
  std::vector<uint8_t> data(packed);
  compress(data.data(), &packed, rows.data(), rows.size());
  std::vector<uint8_t> idat(12 + packed);
  putBe32(idat.data(), static_cast<uint32_t>(packed));
  std::memcpy(&idat[4], "IDAT", 4);
  std::memcpy(&idat[8], data.data(), packed);
  out.insert(out.end(), idat.begin(), idat.end());
  fixCrc(out, out.size() - idat.size());
  const size_t iend = chunkAt(png, "IEND");
  out.insert(out.end(), png.begin() + static_cast<long>(iend), png.end());
  return out;
}

TEST(PngDecode, DamageTheChecksumsCatchBreaksThePicture) {
  const std::vector<uint8_t> good = writeWithLibpng(noisy(), {"", PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_NONE, false});
  ASSERT_TRUE(decodePng(good));
  const size_t idat = chunkAt(good, "IDAT");
  const std::vector<uint8_t> row(1 + kW * 4, 0);
  auto rowsOf = [&](int n, uint8_t filter) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < n; ++y) {
      rows.insert(rows.end(), row.begin(), row.end());
      rows[rows.size() - row.size()] = filter;
    }
    return rows;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> png;
  };
  std::vector<Case> broken;
  {
    auto bytes = good;
    bytes[idat + 8 + be32(&good[idat]) / 2] ^= 0x10;
    broken.push_back({"pixel data changed, its CRC left", bytes});
    fixCrc(bytes, idat);
    broken.push_back({"pixel data changed, its CRC made to fit", bytes});
  }
  {
    auto bytes = good;
    bytes[chunkAt(good, "IHDR") + 8] ^= 0x01;
    broken.push_back({"header changed, its CRC left", bytes});
  }
  broken.push_back({"cut inside its header", std::vector<uint8_t>(good.begin(), good.begin() + 28)});
  broken.push_back({"fewer rows than the header says", handMade(rowsOf(kH - 1, 0), kH)});
  broken.push_back({"a row filter that does not exist", handMade(rowsOf(kH, 5), kH)});
  for (const Case& c : broken) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(decodePng(c.png).has_value());
  }
  // An ancillary chunk's bad CRC costs only that chunk, as in libpng.
  std::vector<uint8_t> note = {0, 0, 0, 1, 't', 'E', 'X', 't', 'x', 0, 0, 0, 0};
  auto withNote = good;
  withNote.insert(withNote.begin() + static_cast<long>(idat), note.begin(), note.end());
  EXPECT_TRUE(decodePng(withNote).has_value());
}

using SparePixels = EngineFixture;

// The spare buffer is held only while pictures wait to be decoded into it.
TEST_F(SparePixels, IsKeptWhilePicturesWaitAndLetGoOnceNoneDoes) {
  const std::string dir = ::testing::TempDir() + "spare_pixels_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  director.textures().setAssetDir(dir);
  // RGB pictures, which libpng decodes: the spare buffer is left to the test.
  const std::vector<uint8_t> rgb = writeWithLibpng(noisy(), {"", PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, false});
  for (const char* name : {"a.png", "b.png"}) ASSERT_TRUE(writeFileAtomic(dir + "/" + name, rgb));
  auto a = director.textures().get("a.png");
  auto b = director.textures().get("b.png");
  constexpr size_t kBig = 1 << 20;
  auto spareHeld = [] {
    std::vector<uint8_t> got = spare_pixels::take(1);
    const bool held = got.capacity() >= kBig;
    spare_pixels::give(std::move(got));
    return held;
  };
  spare_pixels::give(std::vector<uint8_t>(kBig));
  director.textures().makeSomePixels(1);  // a; b still waits
  EXPECT_FALSE(a->lazy());
  EXPECT_TRUE(spareHeld());
  director.textures().makeSomePixels(1);  // b; none left
  EXPECT_FALSE(b->lazy());
  EXPECT_FALSE(spareHeld());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng::test
