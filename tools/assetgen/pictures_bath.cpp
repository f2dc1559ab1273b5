// SPDX-License-Identifier: GPL-3.0-or-later
// The bathroom: background, tub and water layers, bath tools, foam, dirt.
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

using namespace art;

namespace {
// Paints the bathroom scene's pictures with cairo, from the tiled room to bath tools, foam and
// dirt. Painters work back to front: they build a path, fill or outline it, and let later shapes
// cover earlier ones. The tub is split into a back and a front picture, which share one outline
// and one set of constants so that they line up when the water and the baby are drawn between
// them. Many positions are fixed numbers rather than fractions of the width and height, so a
// changed picture size needs a look at the painter too. Scattered details come from fixed
// formulas, so repeated runs give the same picture.
constexpr double kPi = 3.14159265358979323846;

// The tub's outline in its 660 x 300 frame (y down): back rim ellipse and the round body.
constexpr double kTubCx = 330, kRimY = 50, kRimRx = 300, kRimRy = 30, kFrontTop = 80, kBottom = 292;

// Leaves the closed body outline as the current path, for the caller to paint. It runs from the
// left rim (30, 50) down to the bottom centre (330, 292), up to the right rim (630, 50) and
// straight back. Both tub pictures use it, so a change here moves the back and the front wall
// together.
void tubBody(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, kTubCx - kRimRx, kRimY);
  cairo_curve_to(cr, kTubCx - kRimRx, kBottom - 20, kTubCx - 220, kBottom, kTubCx, kBottom);
  cairo_curve_to(cr, kTubCx + 220, kBottom, kTubCx + kRimRx, kBottom - 20, kTubCx + kRimRx, kRimY);
  cairo_close_path(cr);
}
}  // namespace

void paintBathBackground(cairo_t* cr, int w, int h, int) {
  // Tiled wall, a little window, a shelf with bottles, a floor.
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, rgb(0xcdeefa), kBath);
  // Tiles repeat every 64 points, and odd rows start 32 to the left, which gives a brick pattern
  // without a gap at the edge. The last row may run past 72% of the height; the floor painted
  // later covers that part.
  for (int y = 0; y < h * 0.72; y += 64)
    for (int x = (y / 64) % 2 ? -32 : 0; x < w; x += 64) {
      // A 58-point tile set 3 points into its 64-point cell leaves a 6-point joint between
      // neighbours.
      roundRect(cr, x + 3, y + 3, 58, 58, 10);
      setColor(cr, withAlpha(kWhite, 0.35));
      cairo_fill(cr);
    }
  // window with clouds
  roundRect(cr, 470, 90, 220, 200, 30);
  paint(cr, rgb(0xfff8ea), 5);
  roundRect(cr, 488, 108, 184, 164, 20);
  fillVertical(cr, rgb(0x8fd3f4), rgb(0xd8f2fc));
  cloud(cr, 560, 190, 90, 40);
  fillSoft(cr, kWhite, 0.1, 0.05);
  // Both window bars go into one path and are stroked together, so their crossing at (580, 190),
  // the middle of the pane, has no seam.
  cairo_move_to(cr, 580, 108);
  cairo_line_to(cr, 580, 272);
  cairo_move_to(cr, 488, 190);
  cairo_line_to(cr, 672, 190);
  line(cr, rgb(0xfff8ea), 8);
  // shelf with bottles and a plant
  roundRect(cr, 60, 300, 250, 22, 10);
  paint(cr, rgb(0xf3c27a), 4);
  // Each row holds x, height, width and colour. The colour sits in a double, which holds a 24-bit
  // value exactly, and is cast back before use.
  const double bottles[][4] = {{95, 60, 40, 0xf7a1c4}, {150, 80, 36, 0x9fe0c8}, {200, 50, 44, 0xffcf4a}};
  for (auto& b : bottles) {
    // Bottles stand on the shelf's top at y 300, so the top of one is 300 minus its height. The
    // first is 60 high and starts at y 240; its 16-point cap is centred on its width, at x 95 + 20
    // - 8 = 107.
    roundRect(cr, b[0], 300 - b[1], b[2], b[1], 12);
    paint(cr, rgb(uint32_t(b[3])), 3.5);
    roundRect(cr, b[0] + b[2] / 2 - 8, 300 - b[1] - 14, 16, 16, 4);
    paint(cr, kWhite, 3);
    shine(cr, b[0] + 10, 300 - b[1] + 18, 4, 12, 0, 0.6);
  }
  roundRect(cr, 258, 262, 38, 38, 8);
  paint(cr, kWarm, 3.5);
  for (int i = 0; i < 5; ++i) {
    // Fans five leaves about straight up, which is -pi/2 because y points down. The steps of 0.45
    // radians reach 0.9 to either side.
    double a = -kPi / 2 + (i - 2) * 0.45;
    ellipse(cr, 277 + 26 * std::cos(a), 250 + 26 * std::sin(a), 10, 20);
    paint(cr, kGo, 3);
  }
  // floor
  cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
  fillVertical(cr, rgb(0xa9d4e8), rgb(0x8cc3dc));
  for (int x = 0; x < w; x += 96) {
    cairo_move_to(cr, x, h * 0.72);
    cairo_line_to(cr, x - 40, h);
    line(cr, withAlpha(kWhite, 0.35), 3);
  }
  // bath mat
  roundRect(cr, 90, h * 0.8, 250, 70, 30);
  paint(cr, rgb(0xf7a1c4), 4);
}

// Uses the fixed 660 x 300 frame and ignores the size passed in. The feet come first so that the
// body covers their upper parts, and the rim comes after the body so that it hides the body's
// straight top edge.
void paintTub(cairo_t* cr, int, int, int) {
  // Feet, body, the inner back wall (visible above the water), the back rim.
  for (int s : {-1, 1}) {
    cairo_new_path(cr);
    ellipse(cr, kTubCx + s * 200, kBottom - 8, 26, 14);
    paint(cr, kStar, 3.5);
  }
  tubBody(cr);
  paint(cr, rgb(0xfdfdff), 4.5, 0.2, 0.15);
  ellipse(cr, kTubCx, kRimY, kRimRx, kRimRy);
  paint(cr, rgb(0xf2f6fb), 4.5, 0.1, 0.1);
  // The inner wall is a smaller ellipse, 4 points lower than the rim: it spans y 36 to 72 inside
  // the rim's 20 to 80, which leaves the rim's front edge wider than its back.
  ellipse(cr, kTubCx, kRimY + 4, kRimRx - 22, kRimRy - 12);
  fillVertical(cr, rgb(0xd7e6f2), rgb(0xeaf2f9));
}

void paintTubFront(cairo_t* cr, int, int, int) {
  // The front wall from its lip down: drawn over the baby and the water.
  cairo_save(cr);
  // Cuts the full body outline off above y 72, so the opening stays clear for what lies behind
  // this layer. The rectangle reaches past the tub's bottom at 292, so nothing is cut there.
  cairo_rectangle(cr, 0, kFrontTop - 8, 660, 300);
  cairo_clip(cr);
  tubBody(cr);
  paint(cr, rgb(0xfefefe), 4.5, 0.25, 0.2);
  // A cairo clip can be narrowed but not widened, so restoring the saved state is what frees the
  // lip and the decoration from it.
  cairo_restore(cr);
  // the lip
  cairo_new_path(cr);
  cairo_move_to(cr, kTubCx - kRimRx + 6, kFrontTop - 4);
  cairo_curve_to(cr, kTubCx - 150, kFrontTop + 12, kTubCx + 150, kFrontTop + 12, kTubCx + kRimRx - 6, kFrontTop - 4);
  line(cr, kOutline, 9);
  // The same curve is built again because it is stroked twice. The light 5-point line over the
  // dark 9-point one leaves a dark border of 2 points on both sides.
  cairo_move_to(cr, kTubCx - kRimRx + 6, kFrontTop - 4);
  cairo_curve_to(cr, kTubCx - 150, kFrontTop + 12, kTubCx + 150, kFrontTop + 12, kTubCx + kRimRx - 6, kFrontTop - 4);
  line(cr, rgb(0xf6f9fc), 5);
  // decoration: hearts and a stripe
  for (int i = 0; i < 5; ++i) {
    heart(cr, kTubCx - 180 + i * 90, 200, 30);
    paint(cr, i % 2 ? rgb(0x9fd8f0) : kPink, 2.5);
  }
  shine(cr, kTubCx - 200, 150, 40, 8, -8, 0.6);
}

// The water's surface is an ellipse about y 20, and the rectangle below starts at the ellipse's
// middle so that no gap shows between them. The rectangle is 6 points narrower at either side than
// the ellipse.
void paintBackWater(cairo_t* cr, int w, int, int) {
  ellipse(cr, w / 2.0, 20, w / 2.0 - 30, 16);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 6, 0, 60);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.83, 0.96, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.42, 0.74, 0.92, 0.95);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern once it is the source, so this gives up
  // just the reference made here.
  cairo_pattern_destroy(p);
  cairo_rectangle(cr, 36, 20, w - 72, 170);
  setColor(cr, rgb(0x6bbde6, 0.9));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    ellipse(cr, 90 + i * 75.0, 24 + (i % 2) * 6, 22, 3);
    setColor(cr, withAlpha(kWhite, 0.6));
    cairo_fill(cr);
  }
}

void paintFrontWater(cairo_t* cr, int w, int h, int) {
  // Translucent water with a wavy top near y 315 (15 points above this picture's middle) and foam.
  const double top = h / 2.0 - 15;
  cairo_new_path(cr);
  cairo_move_to(cr, 20, top + 6);
  // Thirteen points joined by straight lines form the wave, at most 5 points above or below the
  // top. The ends keep 20 points clear of the picture's sides.
  for (int i = 0; i <= 12; ++i) {
    double x = 20 + (w - 40) * i / 12.0;
    cairo_line_to(cr, x, top + 5 * std::sin(i * 1.4));
  }
  cairo_line_to(cr, w - 20, h);
  cairo_line_to(cr, 20, h);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.56, 0.85, 0.97, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.72, 0.92, 0.85);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 22; ++i) {
    // Spreads the foam without random numbers: fmod wraps x into the range from 30 up to w - 30,
    // and the radius runs from 7 to 15. For i = 4 the radius is 7 + 28 % 9 = 8 and the centre lies
    // 6 points below the water's top. The width must be over 60.
    double x = 30 + std::fmod(i * 53.7, w - 60), r = 7 + (i * 7) % 9;
    circle(cr, x, top + 2 + (i % 3) * 4, r);
    paint(cr, rgb(0xffffff, 0.92), 2, 0.1, 0.1);
  }
}

// Nozzle, cap and body overlap by a few points and are painted downwards, so that the later part
// hides the end of the one above it.
void paintShampoo(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0;
  roundRect(cr, cx - 12, 6, 24, 20, 6);
  paint(cr, kWhite, 3.5);
  roundRect(cr, cx - 24, 22, 48, 18, 7);
  paint(cr, kPurple, 3.5);
  roundRect(cr, 8, 36, w - 16, h - 42, 24);
  paint(cr, rgb(0xf7a1c4), 4, 0.45, 0.2);
  roundRect(cr, 16, 62, w - 32, 44, 12);
  paint(cr, kWhite, 2.5, 0.1, 0.05);
  const double bub[][3] = {{cx - 10, 80, 9}, {cx + 8, 88, 7}, {cx + 2, 74, 5}};
  for (auto& b : bub) {
    circle(cr, b[0], b[1], b[2]);
    paint(cr, rgb(0x9fd8f0), 2);
  }
  shine(cr, 22, 66, 5, 22, 0, 0.6);
}

void paintShampooUse(cairo_t* cr, int w, int h, int) {
  // Bottle upside down in the top half, its nozzle at the picture's centre, foam coming out.
  const double cx = w / 2.0, cy = h / 2.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The bottle is drawn upright about its nozzle and then turned by 0.92 pi, about 166 degrees.
  // Its base, at y 110 before the turn, lands about 107 points above the centre and 27 to the
  // left.
  cairo_rotate(cr, kPi * 0.92);
  roundRect(cr, -10, -6, 20, 16, 5);
  paint(cr, kWhite, 3.5);
  roundRect(cr, -22, 8, 44, 16, 6);
  paint(cr, kPurple, 3.5);
  roundRect(cr, -37, 20, 74, 90, 22);
  paint(cr, rgb(0xf7a1c4), 4, 0.4, 0.2);
  roundRect(cr, -29, 44, 58, 36, 10);
  paint(cr, kWhite, 2.5, 0.1, 0.05);
  cairo_restore(cr);
  // Offsets from the centre and a radius. They are used after the restore, so the foam drops
  // straight down and does not follow the bottle's tilt.
  const double foam[][3] = {{0, 6, 11}, {-10, 16, 8}, {9, 18, 9}, {0, 28, 7}, {-6, 38, 5}};
  for (auto& f : foam) {
    circle(cr, cx + f[0], cy + f[1], f[2]);
    paint(cr, rgb(0xf6fbff), 2.2, 0.1, 0.1);
  }
}

void paintSoap(cairo_t* cr, int w, int h, int) {
  // A soap dish with a pink bar.
  ellipse(cr, w / 2.0, h - 22, w / 2.0 - 6, 16);
  paint(cr, rgb(0x9fd8f0), 3.5);
  roundRect(cr, 18, 20, w - 36, h - 44, 22);
  paint(cr, rgb(0xffb7cf), 4, 0.45, 0.2);
  heart(cr, w / 2.0, 40, 24);
  setColor(cr, withAlpha(kWhite, 0.7));
  cairo_fill(cr);
  shine(cr, 36, 30, 12, 4, -10, 0.6);
}

void paintSoapUse(cairo_t* cr, int w, int h, int) {
  roundRect(cr, 20, 26, w - 40, h - 46, 22);
  paint(cr, rgb(0xffb7cf), 4, 0.45, 0.2);
  heart(cr, w / 2.0, h / 2.0 - 2, 26);
  setColor(cr, withAlpha(kWhite, 0.7));
  cairo_fill(cr);
  // Position and radius of the bubbles. Those on the right and at the bottom are measured from w
  // and h so that they stay at the bar's edge. Writing 22.0 and not 22 makes the values double,
  // since a braced list does not accept an int variable for a double.
  const double bub[][3] = {{18, 22, 12}, {40, 12, 9}, {w - 22.0, 30, 11}, {w - 40.0, h - 14.0, 10}, {30, h - 16.0, 8}};
  for (auto& b : bub) {
    circle(cr, b[0], b[1], b[2]);
    paint(cr, rgb(0xeef9ff, 0.95), 2.2, 0.1, 0.1);
    shine(cr, b[0] - b[2] * 0.3, b[1] - b[2] * 0.3, b[2] * 0.3, b[2] * 0.15);
  }
}

namespace {
// Clips to the rounded rectangle so that the stripes end at its curved corners. Stripes are 7
// high, start 14 below the top and repeat every 26, so the folded towel's 34-point layer gets a
// single one.
void towelStripes(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  roundRect(cr, x, y, w, h, 14);
  cairo_clip(cr);
  for (double yy = y + 14; yy < y + h; yy += 26) {
    cairo_rectangle(cr, x, yy, w, 7);
    setColor(cr, withAlpha(kWhite, 0.65));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}
}  // namespace

void paintTowelFolded(cairo_t* cr, int w, int h, int) {
  // Counts down so that the top layer, i = 0, is painted last. Layers are 34 high but 22 apart, so
  // each lower one shows as a 12-point strip, a little narrower than the one above.
  for (int i = 2; i >= 0; --i) {
    roundRect(cr, 8 + i * 4, 16 + i * 22, w - 16 - i * 8, 34, 14);
    paint(cr, i == 1 ? rgb(0x9fd8f0) : rgb(0x7cc6e8), 3.5);
  }
  towelStripes(cr, 8, 16, w - 16, 34);
  // The stripe covers the inner half of the layer's outline at both ends, so the outline is
  // stroked once more on top.
  roundRect(cr, 8, 16, w - 16, 34, 14);
  line(cr, kOutline, 3.5);
}

void paintTowelUnfold(cairo_t* cr, int w, int h, int) {
  // An uneven closed outline, clockwise from the top left, whose sides bend with w and h. The
  // stripes below keep fixed heights of about 40, 68, 96 and 124, so a much shorter picture would
  // push them off the cloth.
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 16);
  cairo_curve_to(cr, w * 0.4, 4, w * 0.6, 24, w - 14, 12);
  cairo_curve_to(cr, w - 4, h * 0.5, w - 18, h * 0.7, w - 10, h - 14);
  cairo_curve_to(cr, w * 0.6, h - 2, w * 0.4, h - 22, 12, h - 12);
  cairo_curve_to(cr, 22, h * 0.6, 4, h * 0.4, 14, 16);
  cairo_close_path(cr);
  paint(cr, rgb(0x7cc6e8), 4, 0.4, 0.2);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 18, 40 + i * 28.0);
    cairo_curve_to(cr, w * 0.4, 30 + i * 28.0, w * 0.6, 50 + i * 28.0, w - 18, 36 + i * 28.0);
    line(cr, withAlpha(kWhite, 0.7), 6);
  }
  // fringe
  for (int i = 0; i < 9; ++i) {
    cairo_move_to(cr, 20 + i * (w - 40) / 8.0, h - 14);
    cairo_line_to(cr, 18 + i * (w - 40) / 8.0, h - 2);
    line(cr, kOutline, 2.5);
  }
}

void paintShowerStick(cairo_t* cr, int w, int h, int) {
  // Only the lower half shows (the picture's centre sits on the top edge): the pipe comes down,
  // the shower head faces down at the bottom.
  const double cx = w / 2.0;
  // The pipe ends at h - 90, 10 points below the top of the head, which is painted later and hides
  // the joint.
  roundRect(cr, cx - 11, 0, 22, h - 90, 10);
  paint(cr, rgb(0xc9d6e2), 3.5, 0.5, 0.25);
  roundRect(cr, cx - 18, h / 2.0 + 20, 36, 18, 6);
  paint(cr, rgb(0xaebdca), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 24, h - 100);
  cairo_line_to(cr, cx + 24, h - 100);
  cairo_line_to(cr, cx + 64, h - 34);
  cairo_curve_to(cr, cx + 64, h - 10, cx - 64, h - 10, cx - 64, h - 34);
  cairo_close_path(cr);
  paint(cr, rgb(0xd6e1ea), 4, 0.5, 0.25);
  ellipse(cr, cx, h - 30, 60, 14);
  paint(cr, rgb(0x9fb3c4), 3.5);
  for (int i = -3; i <= 3; ++i) {
    circle(cr, cx + i * 14, h - 30 + (i % 2) * 3, 3);
    setColor(cr, rgb(0x5a7a94));
    cairo_fill(cr);
  }
  shine(cr, cx - 30, h - 70, 6, 16, 40, 0.6);
}

void paintToyTool(cairo_t* cr, int w, int h, int) {
  // A rubber duck: the bath's toy box.
  const double cx = w / 2.0;
  // Painted from back to front: body, head, wing, beak, eye and cheek. The body and wing are
  // placed from the bottom of the picture and the head from its top, so a change of height moves
  // them apart or together.
  ellipse(cr, cx + 4, h - 36, 44, 28);
  paint(cr, kYellow, 4, 0.45, 0.2);
  circle(cr, cx - 12, 38, 28);
  paint(cr, kYellow, 4, 0.45, 0.2);
  ellipse(cr, cx + 18, h - 44, 20, 12);
  paint(cr, rgb(0xffd23f), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 36, 40);
  cairo_curve_to(cr, cx - 56, 38, cx - 58, 48, cx - 38, 52);
  cairo_close_path(cr);
  paint(cr, kWarm, 3);
  circle(cr, cx - 18, 30, 5.5);
  paintFlat(cr, kOutline, 0);
  circle(cr, cx - 20, 28, 2);
  paintFlat(cr, kWhite, 0);
  ellipse(cr, cx - 4, 46, 7, 4);
  setColor(cr, kCheek);
  cairo_fill(cr);
  shine(cr, cx - 22, 22, 8, 4, -30, 0.6);
}

void paintShampooBubble(cairo_t* cr, int w, int h, int) {
  // Foam: a cluster of three bubbles.
  const double c[][3] = {{w * 0.38, h * 0.56, w * 0.3}, {w * 0.66, h * 0.6, w * 0.24}, {w * 0.55, h * 0.32, w * 0.22}};
  // Radii are fractions of the width alone, so the bubbles stay round in a picture that is not
  // square. The gloss scales with the radius as well.
  for (auto& b : c) {
    circle(cr, b[0], b[1], b[2]);
    paint(cr, rgb(0xf8fcff, 0.97), 2.2, 0.05, 0.15);
    shine(cr, b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, b[2] * 0.3, b[2] * 0.15, -40, 0.8);
  }
}

void paintSoapBubble(cairo_t* cr, int w, int h, int) {
  // The 4-point margin leaves room for the outline, which reaches 1.25 points beyond the radius.
  const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 4;
  // The gradient's small inner circle sits up and to the left of the centre, which makes the
  // bubble look lit from there. Alpha rises from 0.35 inside to 0.9 at the rim, so the middle
  // stays see-through.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 0.8, 0.92, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0.9, 0.95, 0.8, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.75, 0.9, 1, 0.9);
  circle(cr, cx, cy, r);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  line(cr, rgb(0x7fb6d8, 0.9), 2.5);
  shine(cr, cx - r * 0.38, cy - r * 0.4, r * 0.28, r * 0.13, -40, 0.9);
  circle(cr, cx + r * 0.45, cy + r * 0.35, r * 0.07);
  setColor(cr, withAlpha(kWhite, 0.8));
  cairo_fill(cr);
}

void paintDirt(cairo_t* cr, int w, int h, int index) {
  // Muddy splotches, each a different shape, soft at the edge.
  const double cx = w / 2.0, cy = h / 2.0;
  // The last argument varies with index, so different indexes give different splotches while the
  // same index repeats its own. The darker inner patch uses another formula, for example 18
  // against 8 for index 1, so that it does not echo the outer shape.
  blob(cr, cx, cy, w * 0.4, h * 0.38, 9, 0.28, uint32_t(index * 7 + 1));
  setColor(cr, rgb(0x8a5a3a, 0.75));
  cairo_fill(cr);
  blob(cr, cx - 4, cy - 3, w * 0.26, h * 0.24, 7, 0.3, uint32_t(index * 13 + 5));
  setColor(cr, rgb(0x6e4328, 0.6));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    // Three specks around the splotch, 2.1 radians or about 120 degrees apart, with radii 3.5, 4.5
    // and 5.5. The index turns the whole group.
    double a = index * 1.7 + i * 2.1;
    circle(cr, cx + std::cos(a) * w * 0.42, cy + std::sin(a) * h * 0.4, 3.5 + i);
    setColor(cr, rgb(0x8a5a3a, 0.7));
    cairo_fill(cr);
  }
}

}  // namespace assetgen
