// SPDX-License-Identifier: GPL-3.0-or-later
// Atlas text: the reader, and every region's texture corners on its page.
#include <string_view>

#include "engine/skeleton/atlas.h"
#include "fuzz/fuzz_target.h"

// Parses the input as atlas text; a rejected input must come with an error message, and an
// accepted one has each region's page index, corners and name lookup exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto atlas = eng::Atlas::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!atlas) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  for (const eng::AtlasRegion& r : atlas->regions()) {
    FUZZ_CHECK(r.page >= 0 && static_cast<size_t>(r.page) < atlas->pages().size());
    const eng::AtlasPage& page = atlas->pages()[static_cast<size_t>(r.page)];
    // Pages without a positive size use 1024 instead. The result is dropped.
    r.cornerUVs(page.width > 0 ? page.width : 1024, page.height > 0 ? page.height : 1024);
    FUZZ_CHECK(atlas->findRegion(r.name) != nullptr);
  }
  return 0;
}
