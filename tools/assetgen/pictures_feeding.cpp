// SPDX-License-Identifier: GPL-3.0-or-later
// The mother's room (feeding and checkup), the feeding tools, the big glass of juice and its parts,
// and the phone with its music player.
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

using namespace art;

namespace {
// Draws the feeding scene's pictures with cairo: the room, the small tools, a large glass and a
// phone with its player buttons. The glass is split into separate layers that share one frame and
// one set of rim and foot constants, so they fit when stacked at the same origin; the cream is the
// exception, with an offset of its own. Within a picture, shapes are painted from back to front.
// The painters keep no state between calls, and the song picture is the one that looks at its
// index.
constexpr double kPi = 3.14159265358979323846;

// The big glass, in its 165 x 308 frame (y down): rim at y 70, foot at y 300.
constexpr double kRimY = 70, kFootY = 300, kRimL = 16, kRimR = 149, kFootL = 36, kFootR = 129;

// Leaves the closed outline as the current path for the caller to fill or stroke. The inset moves
// every edge inwards. The foot is one curve whose control points are at y 300 while its ends are
// at 286, so with no inset the glass really bottoms out at 286 + 0.75 * 14 = 296.5.
void glassPath(cairo_t* cr, double inset) {
  cairo_new_path(cr);
  cairo_move_to(cr, kRimL + inset, kRimY + inset);
  cairo_line_to(cr, kRimR - inset, kRimY + inset);
  cairo_line_to(cr, kFootR - inset, kFootY - 14 - inset);
  cairo_curve_to(cr, kFootR - inset, kFootY - inset, kFootL + inset, kFootY - inset, kFootL + inset,
                 kFootY - 14 - inset);
  cairo_close_path(cr);
}

// Shared by the tool picture and the large phone, which differ in size and corner radius but keep
// the same body colour and outline.
void phoneBody(cairo_t* cr, double x, double y, double w, double h, double r) {
  roundRect(cr, x, y, w, h, r);
  paint(cr, rgb(0x4a5a78), 4, 0.35, 0.25);
}
}  // namespace

// Wall, floor and skirting follow w and h, but the window, pictures and plant have fixed
// positions. The window's centre, x 384, and the mirrored frames at 30 and 648 assume a picture
// 768 wide.
void paintRoomBackground(cairo_t* cr, int w, int h, int) {
  // A warm room with a big window centred behind the mother, curtains, pictures and a plant.
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, rgb(0xffeccc), kKitchen);
  for (int x = 0; x < w; x += 48) {
    cairo_rectangle(cr, x, 0, 20, h * 0.78);
    setColor(cr, withAlpha(kWhite, 0.25));
    cairo_fill(cr);
  }
  const double wx = 384, wy = 250, ww = 440, wh = 420;
  roundRect(cr, wx - ww / 2 - 16, wy - wh / 2 - 16, ww + 32, wh + 32, 40);
  paint(cr, rgb(0xfff8ea), 5);
  roundRect(cr, wx - ww / 2, wy - wh / 2, ww, wh, 28);
  fillVertical(cr, rgb(0x8fd3f4), rgb(0xe0f5fd));
  cloud(cr, wx - 90, wy - 80, 130, 56);
  fillSoft(cr, kWhite, 0.1, 0.05);
  cloud(cr, wx + 110, wy - 20, 100, 44);
  fillSoft(cr, kWhite, 0.1, 0.05);
  // The hill's edge starts 70 above the sill on the left and ends 100 above it on the right. It is
  // painted before the bars, so that they cross it.
  cairo_move_to(cr, wx - ww / 2, wy + wh / 2 - 70);
  cairo_curve_to(cr, wx - 60, wy + wh / 2 - 120, wx + 80, wy + wh / 2 - 60, wx + ww / 2, wy + wh / 2 - 100);
  cairo_line_to(cr, wx + ww / 2, wy + wh / 2);
  cairo_line_to(cr, wx - ww / 2, wy + wh / 2);
  cairo_close_path(cr);
  fillVertical(cr, rgb(0xa8dc8a), rgb(0x86c86a));
  cairo_move_to(cr, wx, wy - wh / 2);
  cairo_line_to(cr, wx, wy + wh / 2);
  cairo_move_to(cr, wx - ww / 2, wy);
  cairo_line_to(cr, wx + ww / 2, wy);
  line(cr, rgb(0xfff8ea), 12);
  // curtains
  for (int s : {-1, 1}) {
    // s mirrors one curtain to both sides: x0 is 154 for s = -1 and 614 for s = 1. Offsets
    // multiplied by +s point away from the window and those with -s point into it.
    double x0 = wx + s * (ww / 2 + 10);
    cairo_move_to(cr, x0 - s * 70, wy - wh / 2 - 40);
    cairo_line_to(cr, x0 + s * 40, wy - wh / 2 - 40);
    cairo_line_to(cr, x0 + s * 50, wy + wh / 2 + 90);
    cairo_curve_to(cr, x0 + s * 10, wy + wh / 2 + 60, x0 - s * 20, wy + 40, x0 - s * 70, wy - wh / 2 - 40);
    cairo_close_path(cr);
    paint(cr, rgb(0xf7a1c4), 4, 0.35, 0.2);
  }
  // Painted after the curtains to cover their top edge at y 0. The rod starts at y 250 - 210 - 56
  // = -16 and is 22 high, so just its lowest 6 units are inside the picture.
  roundRect(cr, wx - ww / 2 - 90, wy - wh / 2 - 56, ww + 180, 22, 11);
  paint(cr, rgb(0xd9a066), 3.5);
  // a framed heart and a framed star
  roundRect(cr, 30, 520, 90, 110, 14);
  paint(cr, rgb(0xf3c27a), 4);
  heart(cr, 75, 575, 46);
  paint(cr, kRed, 3);
  roundRect(cr, 648, 520, 90, 110, 14);
  paint(cr, rgb(0xf3c27a), 4);
  star(cr, 693, 575, 28, 12, 5);
  paint(cr, kStar, 3);
  // floor and skirting
  cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
  fillVertical(cr, rgb(0xe2b27a), rgb(0xc98f55));
  // The strip reaches from 10 above the floor line to 4 below it and hides the seam between wall
  // and floor. The board lines start at its lower edge.
  cairo_rectangle(cr, 0, h * 0.78 - 10, w, 14);
  setColor(cr, rgb(0xfff3e0));
  cairo_fill(cr);
  for (int x = 0; x < w; x += 120) {
    cairo_move_to(cr, x, h * 0.78 + 4);
    cairo_line_to(cr, x - 60, h);
    line(cr, withAlpha(rgb(0xa8703a), 0.35), 3);
  }
  // plant in the corner
  roundRect(cr, 660, 700, 70, 70, 14);
  paint(cr, kWarm, 4);
  for (int i = 0; i < 6; ++i) {
    // Fans the leaves evenly about straight up, which is -pi / 2 with y down. The 2.5 is the
    // middle of 0 to 5, so the angles run from 0.95 radians left to 0.95 right, which puts the
    // centres about 39 units either side of x 695, the pot's middle.
    double a = -kPi / 2 + (i - 2.5) * 0.38;
    ellipse(cr, 695 + 48 * std::cos(a), 680 + 40 * std::sin(a), 14, 30);
    paint(cr, kGo, 3);
  }
}

void paintPhoneTool(cairo_t* cr, int w, int h, int) {
  phoneBody(cr, 8, 6, w - 16, h - 12, 16);
  roundRect(cr, 15, 20, w - 30, h - 44, 8);
  fillVertical(cr, rgb(0x8fd3f4), rgb(0xc9a7f2));
  // a music note on the screen
  circle(cr, w / 2.0 - 8, h / 2.0 + 14, 8);
  paintFlat(cr, kWhite, 2);
  // The stem stands at w / 2, the right edge of the note's head, whose centre is 8 to the left
  // with a radius of 8. Change them together.
  cairo_move_to(cr, w / 2.0, h / 2.0 + 14);
  cairo_line_to(cr, w / 2.0, h / 2.0 - 18);
  cairo_line_to(cr, w / 2.0 + 14, h / 2.0 - 12);
  line(cr, kWhite, 4);
  circle(cr, w / 2.0, h - 14, 5);
  paintFlat(cr, rgb(0x9aa6b8), 1.5);
  shine(cr, 24, 36, 4, 14, 0, 0.45);
}

void paintGlassTool(cairo_t* cr, int w, int h, int) {
  cairo_move_to(cr, 10, 14);
  cairo_line_to(cr, w - 10, 14);
  cairo_line_to(cr, w - 20, h - 8);
  cairo_line_to(cr, 20, h - 8);
  cairo_close_path(cr);
  paint(cr, rgb(0xe8f6fc, 0.8), 4, 0.3, 0.1);
  // The rim's half width, w / 2 - 10, makes it meet both upper corners of the glass. It is stroked
  // without a fill, so the glass stays see-through.
  ellipse(cr, w / 2.0, 14, w / 2.0 - 10, 6);
  line(cr, kOutline, 3);
  shine(cr, 24, 60, 5, 30, 0, 0.75);
  shine(cr, w - 26.0, 48, 3, 14, 0, 0.5);
}

void paintFoodBowl(cairo_t* cr, int w, int h, int) {
  ellipse(cr, w / 2.0, 34, w / 2.0 - 8, 14);
  paint(cr, rgb(0xffe08a), 3.5);
  cairo_move_to(cr, 8, 34);
  cairo_curve_to(cr, 8, h - 4, w - 8, h - 4, w - 8, 34);
  // This curve is the bowl's front rim. It sags from y 34 to 34 + 0.75 * 14 = 44.5, which leaves
  // the upper part of the food, painted earlier, visible behind it.
  cairo_curve_to(cr, w - 8, 48, 8, 48, 8, 34);
  cairo_close_path(cr);
  paint(cr, rgb(0x7cc6e8), 4, 0.45, 0.2);
  for (int i = 0; i < 3; ++i) {
    heart(cr, 40 + i * 30.0, 66, 16);
    setColor(cr, withAlpha(kWhite, 0.85));
    cairo_fill(cr);
  }
  // a spoon resting in it
  cairo_move_to(cr, w / 2.0 + 10, 30);
  cairo_line_to(cr, w - 10, 4);
  line(cr, kOutline, 8);
  cairo_move_to(cr, w / 2.0 + 10, 30);
  cairo_line_to(cr, w - 10, 4);
  line(cr, rgb(0xcfd9e2), 4);
}

void paintPanelArrow(cairo_t* cr, int w, int h, int) {
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2.0, 6);
  cairo_line_to(cr, w - 8, h - 14);
  cairo_curve_to(cr, w - 20, h - 4, 20, h - 4, 8, h - 14);
  cairo_close_path(cr);
  // Rounds the tip, which cairo's default miter join would draw out to a sharp point. The setting
  // is made on cr without a save, so it is not undone here.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  paint(cr, kGo, 4, 0.45, 0.2);
  shine(cr, w / 2.0 - 6, 26, 5, 10, 30, 0.55);
}

// The rear layer of the glass, filled at 0.45 alpha so that what lies behind shows through. The
// rim ellipse is centred at x 82.5 with a half width of 66.5 and so touches both rim corners.
void paintBigGlass(cairo_t* cr, int, int, int) {
  glassPath(cr, 0);
  paint(cr, rgb(0xeaf7fd, 0.45), 4, 0.3, 0.05);
  ellipse(cr, (kRimL + kRimR) / 2, kRimY, (kRimR - kRimL) / 2, 9);
  line(cr, kOutline, 3.5);
}

void paintGlassStraw(cairo_t* cr, int, int, int) {
  // From inside the glass up out of the rim to the top-left corner.
  const double x0 = 100, y0 = 250, x1 = 18, y1 = 6;
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  line(cr, kOutline, 15);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  line(cr, kWhite, 10);
  cairo_save(cr);
  {
    // Clip to the straw: the quad 5 points either side of its axis.
    double dx = x1 - x0, dy = y1 - y0, l = std::hypot(dx, dy), nx = -dy / l * 5, ny = dx / l * 5;
    cairo_move_to(cr, x0 + nx, y0 + ny);
    cairo_line_to(cr, x1 + nx, y1 + ny);
    cairo_line_to(cr, x1 - nx, y1 - ny);
    cairo_line_to(cr, x0 - nx, y0 - ny);
    cairo_close_path(cr);
    cairo_clip(cr);
  }
  // Nine stripes, at t = 0 to 0.96, about 31 units apart. Each is longer than the straw is wide,
  // so the clip trims its ends flush with the sides.
  for (double t = 0; t < 1; t += 0.12) {
    double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    cairo_move_to(cr, x - 8, y + 4);
    cairo_line_to(cr, x + 8, y - 6);
    line(cr, kRed, 5);
  }
  cairo_restore(cr);
}

void paintGlassDrink(cairo_t* cr, int, int, int) {
  // The juice: white so that the game's tint gives its colour.
  glassPath(cr, 7);
  cairo_new_path(cr);
  cairo_move_to(cr, kRimL + 9, kRimY + 14);
  // The surface lies 14 below the rim, at y 84; one control point is 8 above that and the other 8
  // below, which makes a gentle wave. The sides stay 9 inside the glass at the rim and 7 at the
  // foot, clear of its outline.
  cairo_curve_to(cr, 60, kRimY + 6, 110, kRimY + 22, kRimR - 9, kRimY + 14);
  cairo_line_to(cr, kFootR - 7, kFootY - 20);
  cairo_curve_to(cr, kFootR - 7, kFootY - 8, kFootL + 7, kFootY - 8, kFootL + 7, kFootY - 20);
  cairo_close_path(cr);
  fillVertical(cr, rgb(0xffffff), rgb(0xe0e0e0));
  for (int i = 0; i < 5; ++i) {
    // The remainder scatters the bubbles without a random source, so every run gives the same
    // picture: x is 50, 73, 96, 119 and 72 while y climbs in steps of 30 from 120.
    circle(cr, 50 + (i * 23) % 70, 120 + i * 30.0, 4);
    setColor(cr, withAlpha(kWhite, 0.8));
    cairo_fill(cr);
  }
}

// The layer for in front of the drink: outline, highlights and rim have no solid fill, so the
// juice shows through. It uses the same path and rim ellipse as paintBigGlass, so that the lines
// coincide.
void paintGlassFront(cairo_t* cr, int, int, int) {
  glassPath(cr, 0);
  line(cr, kOutline, 4);
  shine(cr, kRimL + 22, 150, 6, 60, -4, 0.55);
  shine(cr, kRimR - 24, 120, 3, 26, 4, 0.4);
  ellipse(cr, (kRimL + kRimR) / 2, kRimY, (kRimR - kRimL) / 2, 9);
  line(cr, withAlpha(kWhite, 0.9), 3);
  // a fruit slice on the rim
  cairo_new_path(cr);
  // With y down, pi to 2 pi is the upper half of a circle; 0.05 pi more at either end adds 9
  // degrees, so the slice is a little over a half. Closing the path draws the straight cut, and
  // the flesh below repeats the angles with radius 15.
  cairo_arc(cr, kRimR - 6, kRimY - 2, 22, kPi * 0.95, kPi * 2.05);
  cairo_close_path(cr);
  paint(cr, rgb(0xffa23a), 3);
  cairo_new_path(cr);
  cairo_arc(cr, kRimR - 6, kRimY - 2, 15, kPi * 0.95, kPi * 2.05);
  cairo_close_path(cr);
  paintFlat(cr, rgb(0xffd27a), 0);
}

void paintIceCream(cairo_t* cr, int, int, int) {
  // A whipped cream swirl on the rim; drawn 14 points lower because the picture sits higher.
  const double y = kRimY + 14;
  // Rows are x, y and width, from the bottom tier up, so that each narrower tier overlaps the one
  // beneath it. With y = 84 they sit at 76, 50 and 28. The width also sets the height, at 0.42 of
  // it, and serves as blob()'s last argument.
  const double tiers[][3] = {{82, y - 8, 62}, {82, y - 34, 46}, {84, y - 56, 30}};
  for (auto& t : tiers) {
    blob(cr, t[0], t[1], t[2], t[2] * 0.42, 10, 0.1, uint32_t(t[2]));
    paint(cr, rgb(0xfffaf2), 3.5, 0.05, 0.12);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 84, y - 70);
  cairo_curve_to(cr, 80, y - 82, 92, y - 86, 90, y - 94);
  line(cr, kOutline, 4);
  circle(cr, 86, y - 72, 10);
  paint(cr, kRed, 3);
  shine(cr, 82, y - 76, 3, 2);
  for (int i = 0; i < 6; ++i) {
    // The sprinkles alternate between two heights 12 apart, with the colour switching in step, so
    // pink is always in the upper row.
    roundRect(cr, 52 + i * 11, y - 30 - (i % 2) * 12, 6, 3, 1.5);
    paintFlat(cr, i % 2 ? kPink : kBlue, 0);
  }
}

void paintHeadphoneNotice(cairo_t* cr, int w, int h, int) {
  roundRect(cr, 6, 6, w - 12, h - 30, 30);
  paint(cr, kWhite, 4, 0.15, 0.1);
  // The tail begins at h - 26, just above the bubble's lower edge at h - 24, so its white fill
  // wipes out the outline there and the two shapes merge.
  cairo_move_to(cr, 40, h - 26);
  cairo_line_to(cr, 30, h - 4);
  cairo_line_to(cr, 62, h - 26);
  paintFlat(cr, kWhite, 0);
  const double cx = w / 2.0, cy = h / 2.0 - 6;
  // cairo_arc would draw a line from any current point to the arc's start, so the path is cleared
  // first. The arc is then laid twice, 10 wide and 6 wide, for an outlined band.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + 10, 36, kPi, 2 * kPi);
  line(cr, kOutline, 10);
  cairo_arc(cr, cx, cy + 10, 36, kPi, 2 * kPi);
  line(cr, kPurple, 6);
  for (int s : {-1, 1}) {
    // Each pad is centred 38 from the middle and covers the end of the band, which is at 36.
    roundRect(cr, cx + s * 38 - 13, cy + 4, 26, 36, 10);
    paint(cr, kPurple, 3.5);
  }
  for (int i = 0; i < 2; ++i) {
    circle(cr, cx - 6 + i * 18, cy + 12 - i * 8, 4);
    paintFlat(cr, kWarm, 1.5);
  }
}

void paintMainPhone(cairo_t* cr, int w, int h, int) {
  // The screen spans x 17..233, y 40..400 of the picture (the player's nodes land inside it).
  phoneBody(cr, 4, 4, w - 8, h - 8, 40);
  roundRect(cr, 17, 40, w - 34, 360, 20);
  fillVertical(cr, rgb(0x7a6ad8), rgb(0x3d3a78));
  roundRect(cr, w / 2.0 - 26, 18, 52, 8, 4);
  paintFlat(cr, rgb(0x2f3a50), 0);
  circle(cr, w / 2.0, h - 20, 10);
  paint(cr, rgb(0x6a7a98), 2.5);
  // a soft band behind the controls
  roundRect(cr, 25, 296, w - 50, 96, 16);
  setColor(cr, withAlpha(kWhite, 0.12));
  cairo_fill(cr);
  for (int i = 0; i < 8; ++i) {
    // A fixed scatter made with remainders: x falls between 40 and 199 and y between 60 and 123,
    // which keeps the stars well above the control band.
    star(cr, 40 + (i * 47) % 170, 60 + (i * 29) % 70, 4, 1.8, 5);
    setColor(cr, withAlpha(kWhite, 0.6));
    cairo_fill(cr);
  }
  shine(cr, 30, 60, 5, 30, 0, 0.25);
}

// Index counts from 1, and 0 would point before the start of kArt. The background repeats after
// four, but the motif does not: index 5 has the colour of 1 and shows the rainbow, like anything
// else outside 1 to 3.
void paintSongIcon(cairo_t* cr, int w, int h, int index) {
  static constexpr uint32_t kArt[] = {0xffd166, 0x7cc6e8, 0xff9fbf, 0x9fe0a8};
  const Color bg = rgb(kArt[(index - 1) % 4]);
  roundRect(cr, 6, 6, w - 12, h - 12, 26);
  paint(cr, bg, 4, 0.45, 0.2);
  const double cx = w / 2.0, cy = h / 2.0;
  switch (index) {
    case 1:  // sun
      for (int i = 0; i < 10; ++i) {
        // Ten rays, 36 degrees apart. They start 34 from the centre, which leaves a gap around the
        // disc of radius 28.
        double a = i * kPi / 5;
        cairo_move_to(cr, cx + 34 * std::cos(a), cy + 34 * std::sin(a));
        cairo_line_to(cr, cx + 50 * std::cos(a), cy + 50 * std::sin(a));
        line(cr, kWarm, 6);
      }
      circle(cr, cx, cy, 28);
      paint(cr, kStar, 3.5);
      {
        FaceStyle f;
        f.eyeR = 4;
        f.eyeGap = 18;
        f.mouthW = 12;
        face(cr, cx, cy - 4, f);
      }
      break;
    case 2:  // moon and stars
      cairo_new_path(cr);
      cairo_arc(cr, cx - 6, cy, 38, 0, 2 * kPi);
      // Starts the second circle without a line joining it to the end of the first.
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, cx + 14, cy - 12, 32, 2 * kPi, 0);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      paint(cr, kYellow, 3.5);
      // The fill rule belongs to cr and would carry over to the stars and later shapes, so it is
      // set back to cairo's default.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      star(cr, cx + 34, cy + 24, 10, 4.5, 5);
      paint(cr, kWhite, 2);
      star(cr, cx + 30, cy - 34, 7, 3, 5);
      paint(cr, kWhite, 2);
      break;
    case 3:  // heart with notes
      heart(cr, cx, cy + 6, 74);
      paint(cr, kRed, 3.5);
      for (int s : {-1, 1}) {
        circle(cr, cx + s * 42, cy - 30, 7);
        paintFlat(cr, kWhite, 2);
        cairo_move_to(cr, cx + s * 42 + 6, cy - 30);
        cairo_line_to(cr, cx + s * 42 + 6, cy - 56);
        line(cr, kWhite, 3.5);
      }
      break;
    default:  // rainbow
      for (int i = 0; i < 4; ++i) {
        const Color c[] = {kRed, kStar, kGo, kBlue};
        cairo_new_path(cr);
        // The radii are 52, 41, 30 and 19; with strokes 10 wide, that leaves a gap of 1 between
        // bands. The clouds are painted afterwards to lie over the feet of the arcs.
        cairo_arc(cr, cx, cy + 26, 52 - i * 11, kPi, 2 * kPi);
        line(cr, c[i], 10);
      }
      cloud(cr, cx - 42, cy + 26, 44, 22);
      paint(cr, kWhite, 2.5);
      cloud(cr, cx + 42, cy + 26, 44, 22);
      paint(cr, kWhite, 2.5);
      break;
  }
  // a note in the corner: every picture is a song
  circle(cr, w - 34, h - 26, 7);
  paintFlat(cr, kWhite, 2);
  cairo_move_to(cr, w - 28, h - 26);
  cairo_line_to(cr, w - 28, h - 50);
  cairo_line_to(cr, w - 18, h - 46);
  line(cr, kWhite, 3.5);
}

namespace {
void smallButton(cairo_t* cr, int w, int h, Color c) {
  circle(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
  paint(cr, c, 3, 0.45, 0.2);
}
// x is the middle of the triangle's width, not its centroid. It is s wide and 1.2 s high, so s =
// 20 gives 20 by 24. dir is 1 to point right and -1 to point left.
void triangle(cairo_t* cr, double x, double cy, double s, double dir) {
  cairo_move_to(cr, x - dir * s * 0.5, cy - s * 0.6);
  cairo_line_to(cr, x + dir * s * 0.5, cy);
  cairo_line_to(cr, x - dir * s * 0.5, cy + s * 0.6);
  cairo_close_path(cr);
  paintFlat(cr, kWhite, 0);
}
}  // namespace

void paintSongNext(cairo_t* cr, int w, int h, int) {
  smallButton(cr, w, h, kTeal);
  // The two arrowheads cover w / 2 - 10 to w / 2 + 2 and w / 2 to w / 2 + 12, an overlap of 2 that
  // joins them into one sign. paintSongPrev mirrors these offsets and should change with them.
  triangle(cr, w / 2.0 - 4, h / 2.0, 12, 1);
  triangle(cr, w / 2.0 + 6, h / 2.0, 12, 1);
}
void paintSongPrev(cairo_t* cr, int w, int h, int) {
  smallButton(cr, w, h, kTeal);
  triangle(cr, w / 2.0 + 4, h / 2.0, 12, -1);
  triangle(cr, w / 2.0 - 6, h / 2.0, 12, -1);
}
void paintSongPlay(cairo_t* cr, int w, int h, int) {
  smallButton(cr, w, h, kGo);
  // The shift of 2 to the right offsets the triangle's weight, which lies towards its base;
  // centred by width it would look too far left.
  triangle(cr, w / 2.0 + 2, h / 2.0, 20, 1);
}
void paintSongPause(cairo_t* cr, int w, int h, int) {
  smallButton(cr, w, h, kWarm);
  for (int s : {-1, 1}) {
    // Each bar is 7 wide and centred 6 from the middle, so the gap between them is 5.
    roundRect(cr, w / 2.0 + s * 6 - 3.5, h / 2.0 - 10, 7, 20, 3);
    paintFlat(cr, kWhite, 0);
  }
}
void paintSongProgress(cairo_t* cr, int w, int h, int) {
  roundRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2.0);
  fillVertical(cr, rgb(0xffe066), rgb(0xff8a3d));
}
void paintProgressKnob(cairo_t* cr, int w, int h, int) {
  circle(cr, w / 2.0, h / 2.0, w / 2.0 - 2);
  paint(cr, kWhite, 2);
}

}  // namespace assetgen
