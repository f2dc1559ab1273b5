// SPDX-License-Identifier: GPL-3.0-or-later
// The juice kitchen: shelves, the blender (jar, front glass, liquid, base, lid, switch), the milk
// bottle and its stream, the juice stream and the cream whipper.
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

using namespace art;

namespace {
constexpr double kPi = 3.14159265358979323846;

// The jar in its 212 x 278 frame (y down): mouth at y 8, body to y 200, collar to y 238.
constexpr double kTop = 8, kBodyBottom = 200, kCollarBottom = 238;
// The walls lean in evenly: the mouth is 170 wide, the bottom 130, and both are centred on x =
// 106. The blades, lid knob and rim ellipse rely on that centre, some of them as plain numbers, so
// moving the jar means moving those too.
constexpr double kTopL = 21, kTopR = 191, kBotL = 41, kBotR = 171;

// Leaves the closed outline as the current path and paints nothing; the caller fills or strokes
// it. Both callers pass an inset of 0, so the glass fill of the jar and the outline of its front
// share the same edge.
void jarPath(cairo_t* cr, double inset) {
  cairo_new_path(cr);
  cairo_move_to(cr, kTopL + inset, kTop + inset);
  cairo_line_to(cr, kTopR - inset, kTop + inset);
  cairo_line_to(cr, kBotR - inset, kBodyBottom - inset);
  cairo_line_to(cr, kBotL + inset, kBodyBottom - inset);
  cairo_close_path(cr);
}

void stream(cairo_t* cr, double w, double h, double phase, Color c, double alpha) {
  // A wavy vertical ribbon, wider at the bottom where it splashes.
  cairo_new_path(cr);
  // The ribbon is one closed path: 17 points down the left edge, then 17 back up the right edge.
  // Running the second loop backwards keeps the outline from crossing itself.
  const int n = 16;
  for (int i = 0; i <= n; ++i) {
    // The half width grows from 0.22 w at the top to 0.34 w at the bottom, so a ribbon 100 wide
    // goes from 44 to 68 before the sway of up to 3 units is added.
    double y = h * i / n, half = w * (0.22 + 0.12 * i / n);
    double x = w / 2 + 3 * std::sin(i * 0.9 + phase) - half;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  for (int i = n; i >= 0; --i) {
    double y = h * i / n, half = w * (0.22 + 0.12 * i / n);
    // The extra 1.3 in the phase puts the right edge out of step with the left one, so the ribbon
    // swells and narrows instead of merely shifting sideways.
    cairo_line_to(cr, w / 2 + 3 * std::sin(i * 0.9 + phase + 1.3) + half, y);
  }
  cairo_close_path(cr);
  setColor(cr, withAlpha(c, alpha));
  cairo_fill_preserve(cr);
  line(cr, withAlpha(darker(c, 0.15), alpha * 0.8), 2);
  for (int i = 0; i < 4; ++i) {
    // Four highlights sit a quarter of the height apart and move down with the phase; fmod wraps
    // them back to the top. With h = 200 and phase 1.7 they land at 34, 84, 134 and 184.
    double y = std::fmod(phase * 20 + i * h / 4, h);
    ellipse(cr, w / 2 - 2, y, 2, 7);
    setColor(cr, withAlpha(kWhite, 0.7));
    cairo_fill(cr);
  }
}
}  // namespace

// Painted back to front with mostly fixed coordinates; w and h just stretch the wall, the tiles
// and the counter.
void paintJuiceBackground(cairo_t* cr, int w, int h, int) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, rgb(0xfff2d6), kKitchen);
  // checked tiles behind the counter
  for (int y = 560; y < 880; y += 40)
    for (int x = ((y / 40) % 2) * 40; x < w; x += 80) {
      // Odd rows start 40 further right, which makes the checks: row 560 / 40 = 14 starts at x 0,
      // row 15 at x 40. The last row reaches y 880 and is overlapped by the counter painted later.
      cairo_rectangle(cr, x, y, 40, 40);
      setColor(cr, withAlpha(kWhite, 0.45));
      cairo_fill(cr);
    }
  // the recipe board at the top: three round places for the recipe fruits
  roundRect(cr, 170, 50, 428, 170, 40);
  paint(cr, rgb(0xfff8ea), 5, 0.2, 0.1);
  for (double x : {251.22, 389.99, 522.77}) {
    // The subtraction turns a height of 893 counted from the bottom of a 1024 high picture into y
    // = 131 counted from the top.
    circle(cr, x, 1024 - 893, 56);
    paint(cr, rgb(0xffe3c2), 3, 0.1, 0.1);
  }
  // Two plus signs, centred at x 321 and 459, fill the gaps between the three round places.
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, 312 + i * 138, 130);
    cairo_line_to(cr, 330 + i * 138, 130);
    cairo_move_to(cr, 321 + i * 138, 121);
    cairo_line_to(cr, 321 + i * 138, 139);
    line(cr, kWarm, 5);
  }
  // two shelves under the fruits
  for (double top : {424.0, 619.0}) {
    roundRect(cr, 110, top, 560, 26, 12);
    paint(cr, rgb(0xd9a066), 4);
    for (double x : {170.0, 610.0}) {
      cairo_move_to(cr, x, top + 26);
      cairo_line_to(cr, x + 20, top + 56);
      line(cr, rgb(0xb07a4a), 6);
    }
  }
  // counter
  cairo_rectangle(cr, 0, 874, w, h - 874);
  fillVertical(cr, rgb(0xf7a58a), rgb(0xe07f68));
  // Starting 10 units outside the picture on both sides hides the rounded ends. The board spans y
  // 866 to 890 and so covers the seam where the counter begins at 874.
  roundRect(cr, -10, 866, w + 20, 24, 10);
  paint(cr, rgb(0xfff3e0), 3.5);
  for (int x = 40; x < w; x += 180) {
    roundRect(cr, x, 920, 140, 80, 14);
    line(cr, withAlpha(kOutline, 0.35), 3);
    circle(cr, x + 70, 936, 5);
    setColor(cr, withAlpha(kOutline, 0.45));
    cairo_fill(cr);
  }
  // a window with a sun
  roundRect(cr, 30, 250, 120, 140, 20);
  paint(cr, rgb(0xfff8ea), 4);
  roundRect(cr, 42, 262, 96, 116, 12);
  fillVertical(cr, rgb(0x8fd3f4), rgb(0xd8f2fc));
  circle(cr, 110, 296, 18);
  paintFlat(cr, kStar, 0);
  roundRect(cr, 618, 250, 120, 140, 20);
  paint(cr, rgb(0xfff8ea), 4);
  roundRect(cr, 630, 262, 96, 116, 12);
  fillVertical(cr, rgb(0x8fd3f4), rgb(0xd8f2fc));
  cloud(cr, 676, 320, 60, 26);
  fillSoft(cr, kWhite, 0.1, 0.05);
}

void paintBlenderJar(cairo_t* cr, int, int, int) {
  // Collar and blades, the glass body (see-through), the handle.
  roundRect(cr, 46, kBodyBottom - 6, 120, kCollarBottom - kBodyBottom + 6, 12);
  // The collar reaches from y 194 to 238, so its top 6 units lie behind the glass that is painted
  // last.
  paint(cr, rgb(0x7a8aa8), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 106, 186);
  cairo_line_to(cr, 76, 178);
  cairo_move_to(cr, 106, 186);
  cairo_line_to(cr, 136, 194);
  line(cr, rgb(0xb9c6d2), 5);
  cairo_new_path(cr);
  // The handle is stroked twice along the same curve, 16 wide in the outline colour and then 10
  // wide in the light one, which leaves a border of 3 on each side. Change both curves together.
  cairo_move_to(cr, kTopR - 6, 40);
  cairo_curve_to(cr, 222, 50, 222, 150, kBotR + 6, 160);
  line(cr, kOutline, 16);
  cairo_move_to(cr, kTopR - 6, 40);
  cairo_curve_to(cr, 222, 50, 222, 150, kBotR + 6, 160);
  line(cr, rgb(0xdfeaf2), 10);
  // The glass comes last and is only 38 % opaque, so the blades and the ends of the handle stay
  // visible through it.
  jarPath(cr, 0);
  setColor(cr, rgb(0xeaf7fd, 0.38));
  cairo_fill(cr);
}

void paintBlenderJarFront(cairo_t* cr, int, int, int) {
  jarPath(cr, 0);
  line(cr, kOutline, 4.5);
  ellipse(cr, (kTopL + kTopR) / 2, kTop + 2, (kTopR - kTopL) / 2, 8);
  line(cr, kOutline, 3.5);
  shine(cr, kTopL + 24, 100, 7, 70, -5, 0.5);
  for (int i = 0; i < 4; ++i) {
    // Each mark is 36 lower and 1.8 further left than the one before, leaning the same way as the
    // narrowing wall.
    cairo_move_to(cr, kTopR - 26 - i * 1.8, 50 + i * 36.0);
    cairo_line_to(cr, kTopR - 12 - i * 1.8, 50 + i * 36.0);
    line(cr, withAlpha(kOutline, 0.5), 2.5);
  }
}

void paintJarLiquid(cairo_t* cr, int w, int h, int) {
  // White liquid in the jar's body (from jar y 70 to 200); transparent below, so the bar that
  // fills from the bottom starts with the jar's collar.
  const double ox = -16.5, oy = -20.5;  // jar frame -> this picture's frame
  cairo_new_path(cr);
  // Interpolates the wall position at a jar height and steps 6 units inwards. At y 104, halfway
  // down, the left wall is 31 and gives 37, the right wall is 181 and gives 175.
  auto xAt = [&](double y, bool left) {
    double t = (y - kTop) / (kBodyBottom - kTop);
    return left ? kTopL + (kBotL - kTopL) * t + 6 : kTopR + (kBotR - kTopR) * t - 6;
  };
  double y0 = 70, y1 = kBodyBottom - 6;
  cairo_move_to(cr, xAt(y0, true) + ox, y0 + oy);
  cairo_curve_to(cr, 80 + ox, y0 - 8 + oy, 130 + ox, y0 + 8 + oy, xAt(y0, false) + ox, y0 + oy);
  cairo_line_to(cr, xAt(y1, false) + ox, y1 + oy);
  cairo_line_to(cr, xAt(y1, true) + ox, y1 + oy);
  cairo_close_path(cr);
  fillVertical(cr, rgb(0xffffff), rgb(0xeeeeee));
  for (int i = 0; i < 4; ++i) {
    // The added 16.5 and 20.5 cancel ox and oy, so the bubbles are placed directly in this
    // picture's frame: x 60, 82, 104 and 126, with y alternating between 100 and 140.
    circle(cr, 60 + i * 22 + ox + 16.5, 100 + (i % 2) * 40 + oy + 20.5, 4);
    setColor(cr, withAlpha(rgb(0xdddddd), 0.8));
    cairo_fill(cr);
  }
  (void)w;
  (void)h;
}

void paintBlenderBase(cairo_t* cr, int w, int h, int) {
  // The motor housing at the bottom (design y 107..205); the button at (392, 182) sits on it.
  const double top = 226, cx = w / 2.0;
  // The top edge is fixed at y 226 while the lower part is measured from h, so the picture has to
  // be clearly taller than 240 for the housing to have any height.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 80, top);
  cairo_line_to(cr, cx + 80, top);
  cairo_line_to(cr, cx + 104, h - 14);
  cairo_curve_to(cr, cx + 104, h - 2, cx - 104, h - 2, cx - 104, h - 14);
  cairo_close_path(cr);
  paint(cr, rgb(0xe86f8a), 4.5, 0.4, 0.25);
  roundRect(cr, cx - 90, top - 14, 180, 22, 10);
  paint(cr, rgb(0xc9d6e2), 4);
  shine(cr, cx - 60, top + 30, 8, 24, 10, 0.45);
  for (int s : {-1, 1}) {
    roundRect(cr, cx + s * 80 - 14, h - 10, 28, 10, 4);
    paintFlat(cr, kOutline, 0);
  }
}

void paintBlenderLid(cairo_t* cr, int, int, int) {
  // Drawn 13 points lower because the picture sits higher than the jar.
  const double y = kTop + 13;
  roundRect(cr, kTopL - 6, y - 14, kTopR - kTopL + 12, 24, 12);
  paint(cr, rgb(0x7a8aa8), 4);
  roundRect(cr, 86, y - 34, 40, 24, 10);
  paint(cr, rgb(0xe86f8a), 3.5);
  shine(cr, 60, y - 6, 20, 3, 0, 0.5);
}

namespace {
// Both states share the same plate; the knob moves from 22 units off the left edge to 22 off the
// right edge and changes colour.
void switchButton(cairo_t* cr, int w, int h, bool on) {
  roundRect(cr, 3, 3, w - 6, h - 6, 14);
  paint(cr, rgb(0x4a5a78), 3.5);
  double x = on ? w - 22.0 : 22.0;
  circle(cr, x, h / 2.0, 13);
  paint(cr, on ? kGo : kRed, 3, 0.5, 0.2);
  if (on) glow(cr, x, h / 2.0, 20, rgb(0xc8ff9a, 0.5));
}
// The body is the same for both states, so swapping the pictures changes nothing but the neck: a
// cap when closed, a flat ellipse showing the mouth when open.
void milkBottle(cairo_t* cr, int w, int h, bool open) {
  const double cx = w / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 16, 34);
  cairo_line_to(cr, cx + 16, 34);
  cairo_curve_to(cr, cx + 18, 60, w - 8, 62, w - 8, 86);
  cairo_line_to(cr, w - 8, h - 16);
  cairo_curve_to(cr, w - 8, h - 4, 8, h - 4, 8, h - 16);
  cairo_line_to(cr, 8, 86);
  cairo_curve_to(cr, 8, 62, cx - 18, 60, cx - 16, 34);
  cairo_close_path(cr);
  paint(cr, rgb(0xfdfdff), 4, 0.1, 0.12);
  roundRect(cr, 12, 96, w - 24, 40, 10);
  paint(cr, kBlue, 2.5);
  heart(cr, cx, 116, 20);
  setColor(cr, kWhite);
  cairo_fill(cr);
  if (!open) {
    roundRect(cr, cx - 20, 16, 40, 22, 8);
    paint(cr, kBlue, 3.5);
  } else {
    ellipse(cr, cx, 34, 16, 5);
    paint(cr, kWhite, 3);
  }
  shine(cr, 20, 140, 4, 12, 0, 0.5);
}
}  // namespace

void paintBlenderButtonOff(cairo_t* cr, int w, int h, int) { switchButton(cr, w, h, false); }
void paintBlenderButtonOn(cairo_t* cr, int w, int h, int) { switchButton(cr, w, h, true); }
void paintMilkCartonClosed(cairo_t* cr, int w, int h, int) { milkBottle(cr, w, h, false); }
void paintMilkCartonOpen(cairo_t* cr, int w, int h, int) { milkBottle(cr, w, h, true); }
void paintMilkStream(cairo_t* cr, int w, int h, int) { stream(cr, w, h, 0.4, kWhite, 0.95); }
// Each frame index advances the phase by 1.7, which changes the wave and moves the highlights 34
// units down, wrapping at the bottom.
void paintJuiceFlow(cairo_t* cr, int w, int h, int index) { stream(cr, w, h, index * 1.7, kWhite, 0.95); }

void paintWhipper(cairo_t* cr, int w, int h, int) {
  // A cream can; its nozzle bends to the right so it points down when turned 90 degrees.
  const double cx = w / 2.0;
  cairo_new_path(cr);
  // The nozzle is drawn first so that the collar and the can cover its lower end; the star then
  // sits on its tip. The two strokes of 14 and 9 leave a border of 2.5.
  cairo_move_to(cr, cx - 4, 40);
  cairo_curve_to(cr, cx - 4, 10, cx + 20, 4, cx + 34, 12);
  line(cr, kOutline, 14);
  cairo_move_to(cr, cx - 4, 40);
  cairo_curve_to(cr, cx - 4, 10, cx + 20, 4, cx + 34, 12);
  line(cr, kWhite, 9);
  star(cr, cx + 36, 12, 9, 5, 6);
  paint(cr, kWhite, 2.5);
  roundRect(cr, cx - 22, 36, 44, 20, 8);
  paint(cr, rgb(0xc9d6e2), 3.5);
  roundRect(cr, 10, 52, w - 20, h - 60, 20);
  paint(cr, kPink, 4, 0.45, 0.22);
  roundRect(cr, 16, 90, w - 32, 50, 10);
  paint(cr, kWhite, 2.5, 0.1, 0.05);
  blob(cr, cx, 112, 18, 12, 8, 0.12, 4);
  paint(cr, rgb(0xfffaf2), 2.5);
  shine(cr, 22, 80, 4, 20, 0, 0.5);
  (void)kPi;
}

}  // namespace assetgen
