// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: the title logo's bee on a rounded sky tile, the same drawing at every
// size (the desktop's icon set, the window's icon).
#include "canvas.h"
#include "pictures.h"

namespace assetgen {

using namespace art;

void paintAppIcon(cairo_t* cr, int w, int h, int) {
  // Drawn on a 128-unit tile and scaled, so outlines keep their weight at every size.
  constexpr double kTile = 128;
  cairo_save(cr);
  cairo_scale(cr, w / kTile, h / kTile);
  roundRect(cr, 4, 4, kTile - 8, kTile - 8, 28);
  fillVertical(cr, rgb(0x9ed8f2), rgb(0xfff1dc));
  roundRect(cr, 4, 4, kTile - 8, kTile - 8, 28);
  line(cr, kOutline, 3);
  // The bee spans 1.28 of its size across and 1.22 down (wings and antenna included), a
  // little left of and above its body's centre: centred on the tile.
  const double s = 74;
  bee(cr, kTile / 2 + 0.02 * s, kTile / 2 + 0.16 * s, s);
  cairo_restore(cr);
}

}  // namespace assetgen
