// SPDX-License-Identifier: GPL-3.0-or-later
#include <png.h>
#include <zlib.h>
#ifdef QUILL_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <cstdlib>
#include <cstring>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/spare_pixels.h"

namespace eng {

namespace {

struct ReadCursor {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* cur = static_cast<ReadCursor*>(png_get_io_ptr(png));
  if (cur->pos + n > cur->bytes->size()) png_error(png, "truncated PNG");
  std::memcpy(out, cur->bytes->data() + cur->pos, n);
  cur->pos += n;
}

void writeToVector(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void quietWarning(png_structp, png_const_charp) {}
// Broken pictures are reported once by the caller; libpng's own message would only repeat it.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

std::optional<std::pair<int, int>> pngSize(const std::vector<uint8_t>& b) {
  if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  auto be32 = [&](size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
  return std::make_pair(int(w), int(h));
}

namespace {

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;  // signature, then IHDR's length, type, data, CRC
constexpr size_t kFrameData = 16;

}  // namespace

std::optional<PictureFrame> pngFrame(const std::vector<uint8_t>& b) {
  std::optional<std::pair<int, int>> size = pngSize(b);
  if (!size) return std::nullopt;
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t length = be32(&b[at]);
    if (length > b.size() - at - 12) return std::nullopt;
    const uint8_t* type = &b[at + 4];
    if (std::memcmp(type, "IDAT", 4) == 0) return std::nullopt;
    if (std::memcmp(type, "trIm", 4) == 0 && length == kFrameData) {
      const uint8_t* d = &b[at + 8];
      PictureFrame f{int(be32(d) & 0x7fffffff), int(be32(d + 4) & 0x7fffffff), int(be32(d + 8) & 0x7fffffff),
                     int(be32(d + 12) & 0x7fffffff)};
      // A frame that does not hold the pixels is ignored: the picture is drawn as it is.
      if (int64_t(f.offsetX) + size->first > f.width || int64_t(f.offsetY) + size->second > f.height)
        return std::nullopt;
      return f;
    }
    at += 12 + length;
  }
  return std::nullopt;
}

std::vector<uint8_t> withPngFrame(const std::vector<uint8_t>& bytes, const PictureFrame& f) {
  if (!pngSize(bytes) || bytes.size() < kHeaderEnd) return bytes;
  std::vector<uint8_t> chunk;
  putBe32(chunk, kFrameData);
  const size_t typeAt = chunk.size();
  chunk.insert(chunk.end(), {'t', 'r', 'I', 'm'});
  for (int v : {f.width, f.height, f.offsetX, f.offsetY}) putBe32(chunk, static_cast<uint32_t>(v));
  putBe32(chunk, static_cast<uint32_t>(crc32(0, chunk.data() + typeAt, static_cast<uInt>(chunk.size() - typeAt))));
  std::vector<uint8_t> out(bytes.begin(), bytes.begin() + kHeaderEnd);
  out.insert(out.end(), chunk.begin(), chunk.end());
  out.insert(out.end(), bytes.begin() + kHeaderEnd, bytes.end());
  return out;
}

namespace {

#ifdef QUILL_LIBDEFLATE
// The Paeth predictor of the PNG filters: whichever of left, above and upper-left is nearest
// to left + above - upper-left.
uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes row filter `type` on `row` (`n` bytes, 4 a pixel) given the row above, already
// unfiltered (all zero for the first); false for an unknown filter.
bool unfilter(uint8_t type, uint8_t* row, const uint8_t* up, size_t n) {
  constexpr size_t kPixel = 4;
  switch (type) {
    case 0: return true;
    case 1:
      for (size_t i = kPixel; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - kPixel]);
      return true;
    case 2:
      for (size_t i = 0; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + up[i]);
      return true;
    case 3:
      for (size_t i = 0; i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((i >= kPixel ? row[i - kPixel] : 0) + up[i]) / 2);
      return true;
    case 4:
      for (size_t i = 0; i < n; ++i)
        row[i] = static_cast<uint8_t>(
            row[i] + paeth(i >= kPixel ? row[i - kPixel] : 0, up[i], i >= kPixel ? up[i - kPixel] : 0));
      return true;
    default: return false;
  }
}

// The pictures the baker writes (8-bit RGBA, not interlaced), inflated in one pass over the
// whole zlib stream, which is about twice as fast as libpng's inflate. The CRCs and the
// stream's checksum are checked as libpng checks them. nullopt for a broken picture; for a PNG
// of any other kind nullopt with `other` set, for libpng to decode.
std::optional<Image> decodeBakedPng(const std::vector<uint8_t>& b, bool& other) {
  other = false;
  if (b.size() < kHeaderEnd) return std::nullopt;
  const int width = int(be32(&b[16])), height = int(be32(&b[20]));
  const uint8_t* ihdr = &b[24];  // bit depth, colour type, compression, filter, interlace
  if (ihdr[0] != 8 || ihdr[1] != 6 || ihdr[2] != 0 || ihdr[3] != 0 || ihdr[4] != 0) {
    other = true;
    return std::nullopt;
  }
  std::vector<uint8_t> stream;
  bool ended = false;
  for (size_t at = 8; !ended;) {
    if (at + 12 > b.size()) return std::nullopt;
    const uint32_t length = be32(&b[at]);
    if (length > b.size() - at - 12) return std::nullopt;
    const uint8_t* type = &b[at + 4];
    // As libpng does: a critical chunk (first letter upper case) that fails its CRC breaks
    // the picture; an ancillary one is only passed over.
    const bool critical = (type[0] & 0x20) == 0;
    if (critical && libdeflate_crc32(0, type, length + 4) != be32(&b[at + 8 + length])) return std::nullopt;
    if (std::memcmp(type, "IDAT", 4) == 0) stream.insert(stream.end(), type + 4, type + 4 + length);
    ended = std::memcmp(type, "IEND", 4) == 0;
    at += 12 + length;
  }
  // The rows are inflated into the picture's own buffer (the spare one where it can be, see
  // spare_pixels.h), each behind its filter byte, then moved down over those bytes as they are
  // unfiltered: one buffer, written once.
  const size_t rowBytes = size_t(width) * 4;
  Image image;
  image.width = width;
  image.height = height;
  std::vector<uint8_t>& px = image.rgba;
  px = spare_pixels::take((rowBytes + 1) * size_t(height));
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  if (!inflater) return std::nullopt;
  const libdeflate_result result = libdeflate_zlib_decompress(inflater, stream.data(), stream.size(), px.data(),
                                                              px.size(), nullptr);
  libdeflate_free_decompressor(inflater);
  if (result != LIBDEFLATE_SUCCESS) return std::nullopt;
  const std::vector<uint8_t> none(rowBytes, 0);
  for (size_t y = 0; y < size_t(height); ++y) {
    const uint8_t filter = px[(rowBytes + 1) * y];
    uint8_t* row = &px[rowBytes * y];
    std::memmove(row, row + y + 1, rowBytes);
    if (!unfilter(filter, row, y > 0 ? row - rowBytes : none.data(), rowBytes)) return std::nullopt;
  }
  px.resize(rowBytes * size_t(height));
  return image;
}
#endif

}  // namespace

std::optional<Image> decodePng(const std::vector<uint8_t>& bytes) {
  if (!pngSize(bytes)) return std::nullopt;
#ifdef QUILL_LIBDEFLATE
  bool other = false;
  std::optional<Image> baked = decodeBakedPng(bytes, other);
  if (!other) return baked;
#endif
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  ReadCursor cur{&bytes, 0};
  Image image;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &cur, readFromMemory);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image = Image(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
  rows.resize(image.height);
  for (int y = 0; y < image.height; ++y) rows[y] = image.at(0, y);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

std::vector<uint8_t> encodePng(const Image& image, PngCompression compression) {
  std::vector<uint8_t> out;
  if (image.empty()) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  std::vector<png_const_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) rows[y] = image.at(0, y);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, writeToVector, nullptr);
  png_set_compression_level(png, compression == PngCompression::Compact ? 6 : 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_rows(png, const_cast<png_bytepp>(rows.data()), image.height);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool writePngFile(const Image& image, const std::string& path) {
  std::vector<uint8_t> bytes = encodePng(image);
  return !bytes.empty() && writeFileAtomic(path, bytes);
}

}  // namespace eng
