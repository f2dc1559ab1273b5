// SPDX-License-Identifier: GPL-3.0-or-later
// Atlas: the texture-packer text format that goes with a skeleton (pages of packed regions).
//
// Contract:
// - Both spellings are read: the old one (`xy`, `size`, `orig`, `offset`, `rotate: true`) and
//   the new one (`bounds`, `offsets`, `rotate: degrees`, `pma`), several pages, blank lines
//   between pages, indented or not. Unknown keys are ignored.
// - A malformed known field (wrong count, not a number, an impossible rotation) or a region
//   without a position and size, or a control character (the file is not text), makes the
//   whole text unreadable: parse() gives nullopt and an error naming the line. Nothing half-read is ever returned.
// - Regions keep the atlas's own integers (pixels, y down in the page); cornerUVs() turns
//   them into texture coordinates once the page's size is known.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AtlasPage {
  std::string name;  // the image file, relative to the atlas file's folder
  int width = 0;     // 0 when the file leaves the size out: use the image's own size
  int height = 0;
  bool pma = false;  // colours premultiplied by alpha
};

struct AtlasRegion {
  std::string name;
  int page = 0;
  int x = 0, y = 0;                           // top-left in the page, y counted down
  int width = 0, height = 0;                  // packed size, in the image's own orientation
  int offsetX = 0, offsetY = 0;               // packed rectangle's bottom-left in the original, y up
  int originalWidth = 0, originalHeight = 0;  // untrimmed size
  int degrees = 0;                            // stored turned this far counter-clockwise: 0, 90, 180, 270
  int index = -1;

  struct UV {
    float u = 0, v = 0;
  };
  // Texture coordinates of the image's corners bottom-left, top-left, top-right, bottom-right
  // (image orientation) on a page of `pageWidth` × `pageHeight` pixels.
  std::array<UV, 4> cornerUVs(int pageWidth, int pageHeight) const;
};

class Atlas {
 public:
  // Reads atlas text; on malformed input nullopt, with the reason (and line) in `error`.
  static std::optional<Atlas> parse(std::string_view text, std::string* error = nullptr);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  // The first region of that name (frames of one name differ by index), or null.
  const AtlasRegion* findRegion(std::string_view name) const;

 private:
  std::vector<AtlasPage> pages_;
  std::vector<AtlasRegion> regions_;
};

}  // namespace eng
