// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite scene's discs as text, for the peers that run as programs of their own: a first
// line "disc-layouts COUNT", then one disc a line, its fields in DiscLayout's order separated
// by spaces, the reals with 17 significant digits so that they read back exactly. The LÖVE
// peer reads the same lines in Lua; the SFML peer reads them with parseLayouts.
#pragma once

#include <cstdio>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "bench/sprite_scene.h"

namespace bench {

inline std::string formatLayouts(const std::vector<DiscLayout>& layouts) {
  std::string text = "disc-layouts " + std::to_string(layouts.size()) + "\n";
  char line[512];
  for (const DiscLayout& s : layouts) {
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g %.17g %d %d %d %d %.17g %.17g %.17g %.17g\n", s.x, s.y,
                  s.rotation, s.scaleX, s.scaleY, s.r, s.g, s.b, s.opacity, s.byX, s.byY, s.period, s.spin);
    text += line;
  }
  return text;
}

// The discs of `in`; nullopt when it is not a whole list of them.
inline std::optional<std::vector<DiscLayout>> parseLayouts(std::istream& in) {
  std::string tag;
  size_t count = 0;
  if (!(in >> tag >> count) || tag != "disc-layouts") return std::nullopt;
  std::vector<DiscLayout> layouts(count);
  for (DiscLayout& s : layouts) {
    int r = 0, g = 0, b = 0, opacity = 0;
    if (!(in >> s.x >> s.y >> s.rotation >> s.scaleX >> s.scaleY >> r >> g >> b >> opacity >> s.byX >> s.byY >>
          s.period >> s.spin))
      return std::nullopt;
    for (int channel : {r, g, b, opacity})
      if (channel < 0 || channel > 255) return std::nullopt;
    s.r = static_cast<uint8_t>(r), s.g = static_cast<uint8_t>(g), s.b = static_cast<uint8_t>(b);
    s.opacity = static_cast<uint8_t>(opacity);
  }
  return layouts;
}

}  // namespace bench
