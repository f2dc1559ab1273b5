// SPDX-License-Identifier: GPL-3.0-or-later
// The headless runner's script parser: any text parses to commands that keep their promises,
// or to one error naming its line, never both.
#include <cmath>
#include <string>

#include "fuzz/fuzz_target.h"
#include "host/scripts/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using T = host::Command::Type;
  host::ParsedScript parsed = host::parseScript(std::string(reinterpret_cast<const char*>(data), size));
  if (parsed.error) {
    FUZZ_CHECK(parsed.error->rfind("line ", 0) == 0);
    return 0;
  }
  for (const host::Command& c : parsed.commands) {
    FUZZ_CHECK(c.line >= 1);
    switch (c.type) {
      case T::Wait:
      case T::Frames: FUZZ_CHECK(c.frames >= 0); break;
      case T::Down:
      case T::Move:
      case T::Up:
      case T::Tap: FUZZ_CHECK(c.points.size() == 1); break;
      case T::Drag: FUZZ_CHECK(c.points.size() >= 2 && c.frames >= 0); break;
      case T::Shot: FUZZ_CHECK(!c.file.empty()); break;
      default: break;
    }
    for (const eng::Vec2& p : c.points) FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
  }
  return 0;
}
