// SPDX-License-Identifier: GPL-3.0-or-later
// Image: RGBA pixels, 8 bits a channel, rows from the top, not premultiplied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// PNG decoding and encoding (libpng). Decoding converts any PNG to RGBA; nullopt when the
// bytes are not a readable PNG.
std::optional<Image> decodePng(const std::vector<uint8_t>& bytes);
// How hard encodePng works. Both leave the rows unfiltered: for flat-coloured art that is
// both smaller and much quicker to decode than libpng's adaptive filters.
enum class PngCompression {
  Fast,     // zlib level 1: a screenshot in about 15 ms rather than 80
  Compact,  // zlib level 6: for pictures encoded once and decoded often (on the baked art level 9
            // saves only about 5 % and takes twice as long)
};
std::vector<uint8_t> encodePng(const Image& image, PngCompression compression = PngCompression::Fast);
// Encodes `image` as PNG (Fast) and writes it crash-safely (temporary file, sync, rename);
// false on any failure, the old file then left in place.
bool writePngFile(const Image& image, const std::string& path);
// Width and height read from a PNG's header alone; nullopt when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::vector<uint8_t>& bytes);

// Where a picture whose fully transparent margins were cut off sits in the picture it was cut
// from: that picture's size, and the offset of the kept pixels from its bottom-left corner, in
// pixels. A picture never cut is its own frame at offset 0.
struct PictureFrame {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  bool operator==(const PictureFrame&) const = default;
};

// The frame a PNG carries in its "trIm" chunk (before the pixel data; see docs/formats.md), if
// it carries one that holds the PNG's own pixels; nullopt otherwise.
std::optional<PictureFrame> pngFrame(const std::vector<uint8_t>& bytes);
// The PNG `bytes` with `frame` put in a "trIm" chunk right after its header.
std::vector<uint8_t> withPngFrame(const std::vector<uint8_t>& bytes, const PictureFrame& frame);

}  // namespace eng
