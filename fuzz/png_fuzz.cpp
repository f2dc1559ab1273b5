// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files: the size and frame readers and the decoder (the baked pictures' own quick path
// and libpng's for every other kind) on any bytes; a picture that decodes holds exactly the
// pixels its header promises.
#include <vector>

#include "engine/base/image.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const auto header = eng::pngSize(bytes);
  eng::pngFrame(bytes);
  const auto image = eng::decodePng(bytes);
  if (!image) return 0;
  FUZZ_CHECK(header && image->width == header->first && image->height == header->second);
  FUZZ_CHECK(image->rgba.size() == size_t(image->width) * size_t(image->height) * 4);
  return 0;
}
