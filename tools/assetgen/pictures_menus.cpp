// SPDX-License-Identifier: GPL-3.0-or-later
// Title screen, activity selection, overlay panel buttons, the pointing hand and the pieces
// several scenes share (tool bar, side panel, drop, star).
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

using namespace art;

namespace {
// Paints vector pictures with cairo straight onto a context supplied by the caller. Private
// helpers build a path for one icon or motif around a given centre, then hand it to fill and
// stroke routines such as paintFlat, paint and line; the public painters place those motifs on a
// button, card or background. Apart from bee, the public painters take a context, a width, a
// height and an index, which is used only where a picture has variants. The context is the shared
// state: its path, source, fill rule and clip carry over between calls, so order matters and later
// shapes cover earlier ones.
constexpr double kPi = 3.14159265358979323846;

// White icon with the warm outline, as used on every round button.
void iconPaint(cairo_t* cr, double lw = 3.0) { paintFlat(cr, kWhite, lw); }

// The cone is one closed outline, and everything that tells on from off lies to its right. All
// offsets are fractions of s, but stroke widths are fixed, so a much smaller s would make the
// outlines look heavier.
void speakerIcon(cairo_t* cr, double cx, double cy, double s, bool on) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.55, cy - s * 0.18);
  cairo_line_to(cr, cx - s * 0.3, cy - s * 0.18);
  cairo_line_to(cr, cx + s * 0.02, cy - s * 0.45);
  cairo_line_to(cr, cx + s * 0.02, cy + s * 0.45);
  cairo_line_to(cr, cx - s * 0.3, cy + s * 0.18);
  cairo_line_to(cr, cx - s * 0.55, cy + s * 0.18);
  cairo_close_path(cr);
  iconPaint(cr);
  if (on) {
    for (int i = 1; i <= 2; ++i) {
      // The two waves have radii of 0.42 s and 0.62 s. Starting from an empty path matters because
      // cairo_arc otherwise draws a straight line from the current point to the start of the arc.
      cairo_new_path(cr);
      cairo_arc(cr, cx + s * 0.05, cy, s * (0.22 + 0.2 * i), -0.8, 0.8);
      // Each wave is stroked twice along the same arc, first 7.5 wide in the outline colour and
      // then 4 wide in white, which leaves a rim of 1.75 on each side.
      line(cr, kOutline, 7.5);
      cairo_arc(cr, cx + s * 0.05, cy, s * (0.22 + 0.2 * i), -0.8, 0.8);
      line(cr, kWhite, 4);
    }
  } else {
    double x = cx + s * 0.42, r = s * 0.2;
    // Both strokes of the cross are laid down in one path per pass. The whole dark cross is
    // finished before the red one starts, so no dark edge cuts through the red where the arms
    // meet.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - r, cy - r);
      cairo_line_to(cr, x + r, cy + r);
      cairo_move_to(cr, x + r, cy - r);
      cairo_line_to(cr, x - r, cy + r);
      line(cr, pass == 0 ? kOutline : kRed, pass == 0 ? 9 : 5);
    }
  }
}

// Sixteen arcs of 22.5 degrees alternate between the full radius and 0.76 of it. Cairo joins the
// end of one arc to the start of the next with a straight line, and those joins become the flanks
// of the eight teeth.
void gearIcon(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  const int teeth = 8;
  for (int i = 0; i < teeth * 2; ++i) {
    double a0 = kPi * i / teeth, a1 = kPi * (i + 1) / teeth;
    double rr = (i % 2 == 0) ? r : r * 0.76;
    cairo_arc(cr, cx, cy, rr, a0, a1);
  }
  cairo_close_path(cr);
  circle(cr, cx, cy, r * 0.34);
  // The hole is a second loop inside the toothed outline. Even-odd filling leaves it open
  // whichever way the two loops run, whereas the winding rule would fill it if they ran the same
  // way.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  iconPaint(cr);
  // The fill rule belongs to the context and would outlive this call, so it goes back to winding
  // for shapes that rely on overlapping parts merging.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Roof and walls form one outline, with the eaves reaching 0.5 s from the centre and the walls
// 0.34 s. The door starts at 0.12 s and is 0.3 s high, so its foot meets the wall base at 0.42 s;
// change those numbers together.
void houseIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - s * 0.5);
  cairo_line_to(cr, cx + s * 0.5, cy - s * 0.02);
  cairo_line_to(cr, cx + s * 0.34, cy - s * 0.02);
  cairo_line_to(cr, cx + s * 0.34, cy + s * 0.42);
  cairo_line_to(cr, cx - s * 0.34, cy + s * 0.42);
  cairo_line_to(cr, cx - s * 0.34, cy - s * 0.02);
  cairo_line_to(cr, cx - s * 0.5, cy - s * 0.02);
  cairo_close_path(cr);
  iconPaint(cr);
  roundRect(cr, cx - s * 0.1, cy + s * 0.12, s * 0.2, s * 0.3, 4);
  paintFlat(cr, kWarm, 2.5);
}

void gridIcon(cairo_t* cr, double cx, double cy, double s) {
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks the column and i / 2 the row. Cells are 0.4 s wide and start at -0.46
    // s or 0.06 s, so they end at -0.06 s and 0.46 s, leaving a centred gap of 0.12 s.
    double x = cx + (i % 2 ? 0.06 : -0.46) * s, y = cy + (i / 2 ? 0.06 : -0.46) * s;
    roundRect(cr, x, y, s * 0.4, s * 0.4, s * 0.1);
    iconPaint(cr, 2.8);
  }
}

// The three corners average to a point about 0.05 s left of cx, so a caller who wants the triangle
// to look centred has to shift it right.
void playTriangle(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.32, cy - s * 0.45);
  cairo_line_to(cr, cx + s * 0.48, cy);
  cairo_line_to(cr, cx - s * 0.32, cy + s * 0.45);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, kWhite);
  // The fill keeps the path so that the outline can be stroked along the very same triangle.
  cairo_fill_preserve(cr);
  line(cr, kOutline, 4);
}

// A flower for meadows.
void flower(cairo_t* cr, double x, double y, double r, Color petal) {
  // All petals go into one path before it is painted. Their centres are about 1.18 r apart while
  // each has a radius of 0.75 r, so neighbours overlap, and the disc of 0.6 r painted afterwards
  // covers the spot where they meet.
  for (int i = 0; i < 5; ++i) {
    double a = 2 * kPi * i / 5;
    circle(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75);
  }
  paintFlat(cr, petal, 1.5);
  circle(cr, x, y, r * 0.6);
  paintFlat(cr, kStar, 1.5);
}
}  // namespace

// Every position and body size scales with s around the centre, while the outline widths stay
// fixed. The wings come first so that the body covers their roots, and the face comes after the
// stripes so that they cannot cross it.
void bee(cairo_t* cr, double cx, double cy, double s) {
  // Wings, body with stripes, a happy face: the little mascot of the logo.
  ellipse(cr, cx - s * 0.15, cy - s * 0.55, s * 0.32, s * 0.22);
  paint(cr, withAlpha(kWhite, 0.9), 2.5);
  ellipse(cr, cx + s * 0.25, cy - s * 0.5, s * 0.28, s * 0.2);
  paint(cr, withAlpha(kWhite, 0.9), 2.5);
  ellipse(cr, cx, cy, s * 0.62, s * 0.45);
  paint(cr, kStar, 3);
  cairo_save(cr);
  ellipse(cr, cx, cy, s * 0.62, s * 0.45);
  // The stripes are plain bars much taller than the body, and the clip trims them to its curve.
  // Cairo clips can only shrink, so the surrounding save and restore are what let the face and the
  // antenna be drawn outside this shape again.
  cairo_clip(cr);
  for (double dx : {-0.05, 0.28}) {
    cairo_rectangle(cr, cx + dx * s, cy - s, s * 0.14, 2 * s);
    setColor(cr, kOutline);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  FaceStyle f;
  f.eyeR = s * 0.07;
  f.eyeGap = s * 0.26;
  f.mouthW = s * 0.16;
  face(cr, cx - s * 0.33, cy - s * 0.06, f);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.38, cy - s * 0.4);
  cairo_curve_to(cr, cx - s * 0.42, cy - s * 0.6, cx - s * 0.5, cy - s * 0.65, cx - s * 0.58, cy - s * 0.7);
  line(cr, kOutline, 2.5);
  circle(cr, cx - s * 0.6, cy - s * 0.72, s * 0.06);
  paintFlat(cr, kOutline, 0);
}

// ---------------------------------------------------------------- title screen

void paintTitleBackground(cairo_t* cr, int w, int h, int) {
  cairo_rectangle(cr, 0, 0, w, h);
  // The sky covers the whole canvas, so it has to be painted before anything else in this picture.
  fillVertical(cr, rgb(0x9ed8f2), rgb(0xfff1dc));
  // The halo goes under the sun's disc and shares its centre, which is a fraction of the canvas:
  // at 768 by 1024 that is about (630, 123).
  glow(cr, w * 0.82, h * 0.12, 260, rgb(0xfff5c0, 0.9));
  circle(cr, w * 0.82, h * 0.12, 62);
  paint(cr, rgb(0xffd966), 0, 0.4, 0.1);
  // Each row holds x, y and a width, and the height passed on is 0.45 of that width, so the first
  // cloud gets 170 by 76.5. These are absolute coordinates, unlike the hills, and do not follow a
  // change of canvas size.
  const double clouds[][3] = {{120, 150, 170}, {560, 300, 140}, {260, 380, 110}, {690, 520, 120}, {70, 560, 100}};
  for (auto& c : clouds) {
    cloud(cr, c[0], c[1], c[2], c[2] * 0.45);
    fillSoft(cr, withAlpha(kWhite, 0.92), 0.1, 0.06);
  }
  // Rolling hills.
  cairo_move_to(cr, 0, h * 0.70);
  // This is the far ridge. Its path runs down both sides and along the bottom edge, so the fill
  // reaches the foot of the canvas and leaves no strip of sky beneath it.
  cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.55, h * 0.74, w, h * 0.64);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillVertical(cr, rgb(0xa8dc8a), rgb(0x7cc25e));
  cairo_move_to(cr, 0, h * 0.80);
  // The near ridge starts lower, at 0.80 h against 0.70 h, and is painted later, so it overlaps
  // the far one and gives the meadow its depth.
  cairo_curve_to(cr, w * 0.35, h * 0.74, w * 0.7, h * 0.86, w, h * 0.78);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillVertical(cr, rgb(0x94d176), rgb(0x66b04c));
  // The third number is an index into petals and not a size, so it must stay between 0 and 2
  // unless that array grows.
  const double flowers[][3] = {{60, 860, 0}, {150, 930, 1}, {640, 850, 2}, {720, 960, 0}, {540, 980, 1},
                               {250, 990, 2}, {700, 760, 1}, {40, 740, 2}};
  const Color petals[] = {kPink, rgb(0xffffff), rgb(0xc9a7f2)};
  for (auto& f : flowers) flower(cr, f[0], f[1], 9, petals[int(f[2])]);
}

// The shadow has the same size as the banner but sits 6 to the right and 10 lower, so it shows
// only along the right and bottom edges. The bee is placed from the right edge, whereas the trail
// of dots uses fixed coordinates, so a new width moves one and not the other.
void paintTitleLogo(cairo_t* cr, int w, int h, int) {
  // A soft banner behind the word, then the word, then the bee flying off its end.
  roundRect(cr, 20, 40, w - 40, h - 70, 60);
  setColor(cr, rgb(0x5a3a2e, 0.18));
  cairo_fill(cr);
  roundRect(cr, 14, 30, w - 40, h - 70, 60);
  paint(cr, rgb(0xfff4d6), 4, 0.3, 0.1);
  signText(cr, "Quillabee", "Leckerli One", 118, w * 0.47, h * 0.47, rgb(0xffb347), rgb(0xff6f61), kOutline, 7);
  bee(cr, w - 78, 58, 62);
  for (int i = 0; i < 4; ++i) {
    // The sine makes the trail waver around y = 40: the four dots land at about (440, 40), (460,
    // 47.7), (480, 44.1) and (500, 34.5).
    double x = 440 + i * 20, y = 40 + std::sin(i * 1.3) * 8;
    circle(cr, x, y, 3);
    setColor(cr, withAlpha(kOutline, 0.5));
    cairo_fill(cr);
  }
}

// The triangle is moved 6 to the right to offset its weight on the left. With w = 200 its size is
// 84 and its corners average about 4.5 left of the given point, so the shift leaves it close to
// the middle.
void paintPlayButton(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, kGo);
  playTriangle(cr, w / 2.0 + 6, h / 2.0 - 2, w * 0.42);
}

void paintMainSoundOn(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, kBlue);
  speakerIcon(cr, w / 2.0 - 2, h / 2.0 - 2, w * 0.5, true);
}
// The disc has the same centre and radius as in the sound-on picture, so swapping the two changes
// only colour and icon and the button does not jump.
void paintMainSoundOff(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, rgb(0x9aa6b8));
  speakerIcon(cr, w / 2.0 - 4, h / 2.0 - 2, w * 0.5, false);
}
void paintRateButton(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, kWarm);
  star(cr, w / 2.0, h / 2.0, w * 0.3, w * 0.14, 5);
  paintFlat(cr, kStar, 3);
}
void paintMoreApps(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 6, kPurple);
  gridIcon(cr, w / 2.0, h / 2.0 - 2, w * 0.46);
}

// ---------------------------------------------------------------- selection screen

void paintSelectionBackground(cairo_t* cr, int w, int h, int) {
  cairo_rectangle(cr, 0, 0, w, h);
  // The gradient is centred a little above the middle and ends at 0.75 h. On a 768 by 1024 canvas
  // that is 768, while the farthest corner is about 673 away, so the last colour is approached but
  // not fully reached.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.46, 40, w / 2.0, h * 0.46, h * 0.75);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.96, 0.84);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 1.0, 0.83, 0.78);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.66, 0.78);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this releases only the one taken
  // at creation.
  cairo_pattern_destroy(p);
  // Confetti of soft dots, hearts and stars, placed by a fixed table-like rule.
  const Color confetti[] = {kStar, kPink, rgb(0x9fd8f0), rgb(0xc9a7f2), kGo};
  for (int i = 0; i < 46; ++i) {
    // Positions depend on i alone, so each run gives the same picture. The squared term keeps the
    // rows from lining up, and fmod wraps the result into the canvas: with w = 768, i = 5 gives x
    // = 876.5 - 768 = 108.5 and y = 578.
    double x = std::fmod(i * 167.3 + 40, w), y = std::fmod(i * 97.1 + i * i * 3.7, h);
    // With w = 768 the empty zone runs from x = 154 to 614 and from y = 280 to 780. Piece 3 falls
    // at about (542, 325) and is skipped, so fewer than 46 pieces appear.
    if (std::abs(x - w / 2.0) < 230 && y > 280 && y < 780) continue;  // keep the icon's area calm
    Color c = withAlpha(confetti[i % 5], 0.75);
    // Shape repeats every three pieces and colour every five, so a given pairing returns only
    // after fifteen. The branches just build a path, and the shared lines below colour and fill
    // it.
    if (i % 3 == 0)
      star(cr, x, y, 11, 5, 5);
    else if (i % 3 == 1)
      heart(cr, x, y, 18);
    else
      circle(cr, x, y, 6);
    setColor(cr, c);
    cairo_fill(cr);
  }
  // A soft floor.
  cairo_move_to(cr, 0, h * 0.88);
  // Both handles sit at 0.84 h and both ends at 0.88 h, so the floor bulges gently and peaks at
  // 0.85 h in the middle. It is painted last and hides any confetti below that line.
  cairo_curve_to(cr, w * 0.3, h * 0.84, w * 0.7, h * 0.84, w, h * 0.88);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillVertical(cr, rgb(0xf2b6c6), rgb(0xe595ab));
}

// The canvas is left transparent between the rays, and the gradient fades to zero alpha at radius
// w / 2, so the wedges melt away instead of ending in a visible circle.
void paintRays(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 30, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.98, 0.85, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.8, 0);
  const int n = 16;
  for (int i = 0; i < n; ++i) {
    // Rays start every 22.5 degrees and each is 10.125 degrees wide, a little less than half the
    // step, so the gaps are slightly wider than the rays.
    double a0 = 2 * kPi * i / n, a1 = a0 + kPi / n * 0.9;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, p);
  // All sixteen wedges are filled in one go from the same gradient, which keeps their brightness
  // equal at equal distance from the centre.
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void paintHomeButton(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 5, kWarm);
  houseIcon(cr, w / 2.0, h / 2.0 - 2, w * 0.5);
}

namespace {
// The four activity pictures, each on its own coloured card.
void iconFeeding(cairo_t* cr, double cx, double cy) {
  // A plate with a smiling pancake and a glass of juice beside it.
  ellipse(cr, cx - 30, cy + 50, 120, 48);
  // The dish is built from the bottom up: plate, its inner ring, two stacked pancakes, then the
  // topping and the berry. Each layer sits higher than the one before, which is what makes it read
  // as a pile.
  paint(cr, kWhite, 4);
  ellipse(cr, cx - 30, cy + 45, 88, 32);
  line(cr, rgb(0xe8ddd0), 3);
  ellipse(cr, cx - 30, cy + 30, 70, 30);
  paint(cr, rgb(0xf3b85a), 4);
  ellipse(cr, cx - 30, cy + 18, 70, 28);
  paint(cr, rgb(0xf7cf7a), 4);
  blob(cr, cx - 25, cy + 8, 28, 12, 7, 0.2, 3);
  paint(cr, rgb(0xfff6e0), 3);
  circle(cr, cx - 30, cy - 4, 9);
  paint(cr, kRed, 2.5);
  // glass
  cairo_move_to(cr, cx + 70, cy - 70);
  cairo_line_to(cr, cx + 150, cy - 70);
  cairo_line_to(cr, cx + 140, cy + 70);
  cairo_line_to(cr, cx + 80, cy + 70);
  cairo_close_path(cr);
  paint(cr, withAlpha(kWhite, 0.7), 4);
  // The juice follows the taper of the glass and stays 1.1 to 1.4 units inside its edges. At cy -
  // 30 the left wall is at about cx + 72.9 and the juice starts at cx + 74, so a new glass shape
  // needs new juice corners.
  cairo_move_to(cr, cx + 74, cy - 30);
  cairo_line_to(cr, cx + 146, cy - 30);
  cairo_line_to(cr, cx + 139, cy + 64);
  cairo_line_to(cr, cx + 81, cy + 64);
  cairo_close_path(cr);
  paint(cr, kWarm, 0);
  cairo_move_to(cr, cx + 118, cy - 40);
  cairo_line_to(cr, cx + 140, cy - 120);
  // The straw is stroked 12 wide in dark and then 7 wide in red, leaving 2.5 of outline on each
  // side. It comes after the juice and so stays visible where it dips in.
  line(cr, kOutline, 12);
  cairo_move_to(cr, cx + 118, cy - 40);
  cairo_line_to(cr, cx + 140, cy - 120);
  line(cr, kRed, 7);
  shine(cr, cx + 88, cy - 40, 5, 20, 0, 0.7);
  circle(cr, cx + 150, cy - 78, 16);
  paint(cr, rgb(0xffb347), 3);
}
void iconCheckup(cairo_t* cr, double cx, double cy) {
  heart(cr, cx, cy + 5, 190);
  paint(cr, rgb(0xff7b93), 5);
  shine(cr, cx - 45, cy - 40, 22, 12, -30);
  // stethoscope around it
  cairo_new_path(cr);
  // The tube is one curve stroked twice, so the two copies of these points must stay identical or
  // the teal core would slip out of its dark rim.
  cairo_move_to(cr, cx - 95, cy - 110);
  cairo_curve_to(cr, cx - 150, cy + 40, cx - 40, cy + 130, cx + 40, cy + 110);
  cairo_curve_to(cr, cx + 110, cy + 90, cx + 130, cy + 30, cx + 120, cy - 10);
  line(cr, kOutline, 14);
  cairo_move_to(cr, cx - 95, cy - 110);
  cairo_curve_to(cr, cx - 150, cy + 40, cx - 40, cy + 130, cx + 40, cy + 110);
  cairo_curve_to(cr, cx + 110, cy + 90, cx + 130, cy + 30, cx + 120, cy - 10);
  line(cr, kTeal, 8);
  // The chest piece is centred 12 above the end of the tube and has a radius of 26, so it hides
  // the cut end. The small dot near the other end does the same job there.
  circle(cr, cx + 120, cy - 22, 26);
  paint(cr, rgb(0xd9e3ea), 4);
  circle(cr, cx + 120, cy - 22, 13);
  paint(cr, rgb(0xa9b8c4), 3);
  circle(cr, cx - 95, cy - 114, 9);
  paint(cr, kOutline, 0);
  // a white cross
  cairo_rectangle(cr, cx - 12, cy - 30, 24, 64);
  // The two bars overlap in a single path and are filled together. Both are centred on cy + 2, the
  // first spanning -30 to 34 and the second -10 to 14, so the cross stays symmetrical.
  cairo_rectangle(cr, cx - 32, cy - 10, 64, 24);
  setColor(cr, kWhite);
  cairo_fill(cr);
}
void iconBath(cairo_t* cr, double cx, double cy) {
  // bubbles
  const double bub[][3] = {{-90, -40, 30}, {-40, -70, 38}, {20, -55, 32}, {75, -80, 26}, {110, -30, 22}, {-120, 0, 20}};
  // Bubbles are painted before the tub so that its rim hides their lower parts and they seem to
  // rise out of it. Each shine is placed and sized from the bubble's radius, so it suits every
  // size.
  for (auto& b : bub) {
    circle(cr, cx + b[0], cy + b[1], b[2]);
    paint(cr, rgb(0xe9f7ff, 0.95), 3);
    shine(cr, cx + b[0] - b[2] * 0.35, cy + b[1] - b[2] * 0.35, b[2] * 0.3, b[2] * 0.16);
  }
  // tub
  cairo_move_to(cr, cx - 160, cy - 5);
  cairo_line_to(cr, cx + 160, cy - 5);
  cairo_curve_to(cr, cx + 160, cy + 110, cx + 110, cy + 120, cx, cy + 120);
  cairo_curve_to(cr, cx - 110, cy + 120, cx - 160, cy + 110, cx - 160, cy - 5);
  cairo_close_path(cr);
  paint(cr, kWhite, 5);
  // The rim is 344 wide around a tub of 320, so it overhangs by 12 on each side and covers the
  // straight top edge of the tub.
  roundRect(cr, cx - 172, cy - 18, 344, 26, 13);
  paint(cr, rgb(0xf4f4f8), 4);
  for (int s : {-1, 1}) {
    roundRect(cr, cx + s * 100 - 12, cy + 112, 24, 30, 8);
    paint(cr, kStar, 3);
  }
  // duck on the rim
  ellipse(cr, cx + 80, cy - 40, 40, 26);
  paint(cr, kYellow, 4);
  circle(cr, cx + 60, cy - 80, 24);
  paint(cr, kYellow, 4);
  cairo_move_to(cr, cx + 38, cy - 82);
  cairo_line_to(cr, cx + 18, cy - 76);
  cairo_line_to(cr, cx + 38, cy - 70);
  cairo_close_path(cr);
  paintFlat(cr, kWarm, 2.5);
  circle(cr, cx + 56, cy - 88, 4.5);
  paintFlat(cr, kOutline, 0);
}
void iconBedtime(cairo_t* cr, double cx, double cy) {
  // moon with a sleepy face, stars, a baby bottle
  cairo_new_path(cr);
  cairo_arc(cr, cx - 30, cy - 20, 110, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx + 20, cy - 55, 95, 2 * kPi, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  paint(cr, kYellow, 5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FaceStyle f;
  // The face sits well left of the icon's centre, on the side where the moon's body lies, and its
  // sizes are fixed units like the rest of this icon.
  f.eyeR = 9;
  f.eyeGap = 30;
  f.closedEyes = true;
  f.mouthW = 18;
  face(cr, cx - 85, cy + 10, f);
  const double st[][3] = {{90, -100, 22}, {130, -20, 14}, {40, -140, 12}, {-140, -120, 12}};
  for (auto& s : st) {
    star(cr, cx + s[0], cy + s[1], s[2], s[2] * 0.45, 5);
    paint(cr, kStar, 3);
  }
  // bottle
  roundRect(cr, cx + 70, cy + 30, 64, 100, 20);
  paint(cr, withAlpha(kWhite, 0.95), 4);
  // The milk is inset by 4 on the left, right and bottom of the bottle and starts 40 below its
  // top, so the bottle looks partly full.
  roundRect(cr, cx + 74, cy + 70, 56, 56, 16);
  paint(cr, rgb(0xfffbf0), 0);
  roundRect(cr, cx + 66, cy + 18, 72, 20, 8);
  paint(cr, kPink, 3.5);
  cairo_move_to(cr, cx + 88, cy + 20);
  // The teat's path is left open at its base. Cairo closes a path by itself when filling, while a
  // stroke leaves that side without an edge, so no line cuts across the cap.
  cairo_curve_to(cr, cx + 88, cy - 20, cx + 116, cy - 20, cx + 116, cy + 20);
  paint(cr, rgb(0xffd29a), 3.5);
}
}  // namespace

void paintActivityIcon(cairo_t* cr, int w, int h, int index) {
  static constexpr uint32_t kCard[] = {0xffcf87, 0x9fe0c8, 0x9fd8f0, 0x9aa8e8};
  // Index counts from 1, and 0 would give -1 here and read before the table. Values above 4 reuse
  // the card colours in turn, but the switch below gives them all the bedtime picture.
  const Color card = rgb(kCard[(index - 1) % 4]);
  roundRect(cr, 16, 22, w - 28, h - 30, 70);
  setColor(cr, rgb(0x5a3a2e, 0.22));
  cairo_fill(cr);
  // The card is as large as its shadow but 6 further left and 12 higher. The pale line drawn after
  // it runs 20 inside the card on all four sides.
  roundRect(cr, 10, 10, w - 28, h - 30, 70);
  paint(cr, card, 6, 0.45, 0.2);
  roundRect(cr, 30, 30, w - 68, h - 70, 54);
  line(cr, withAlpha(kWhite, 0.7), 5);
  shine(cr, 110, 62, 60, 16, -12, 0.45);
  // The card spans from 10 to w - 18, so its middle lies at w / 2 - 4 and not at the middle of the
  // canvas. The icons hang on this point, and two of them get an extra shift in the switch.
  const double cx = w / 2.0 - 4, cy = h / 2.0 - 4;
  switch (index) {
    case 1: iconFeeding(cr, cx, cy); break;
    case 2: iconCheckup(cr, cx, cy); break;
    case 3: iconBath(cr, cx, cy + 20); break;
    default: iconBedtime(cr, cx + 10, cy + 10); break;
  }
}

namespace {
void arrowButton(cairo_t* cr, int w, int h, bool right) {
  // s mirrors the arrow by flipping the sign of each horizontal offset while the vertical ones
  // stay put. For the right arrow the tip lies at cx + 40 and the notch at cx - 8; for the left
  // they lie at cx - 40 and cx + 8.
  double cx = w / 2.0, cy = h / 2.0, s = right ? 1 : -1;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 34, cy - 36);
  cairo_line_to(cr, cx + s * 4, cy - 36);
  cairo_line_to(cr, cx + s * 40, cy);
  cairo_line_to(cr, cx + s * 4, cy + 36);
  cairo_line_to(cr, cx - s * 34, cy + 36);
  cairo_line_to(cr, cx - s * 8, cy);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 3, 5);
  setColor(cr, rgb(0x5a3a2e, 0.25));
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 34, cy - 36);
  cairo_line_to(cr, cx + s * 4, cy - 36);
  cairo_line_to(cr, cx + s * 40, cy);
  cairo_line_to(cr, cx + s * 4, cy + 36);
  cairo_line_to(cr, cx - s * 34, cy + 36);
  cairo_line_to(cr, cx - s * 8, cy);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  paint(cr, kGo, 5, 0.45, 0.2);
  shine(cr, cx - s * 6, cy - 22, 14, 5, s * 35, 0.55);
}
}  // namespace

void paintNextArrow(cairo_t* cr, int w, int h, int) { arrowButton(cr, w, h, true); }
void paintPrevArrow(cairo_t* cr, int w, int h, int) { arrowButton(cr, w, h, false); }

void paintDoneSticker(cairo_t* cr, int w, int h, int) {
  // A round white sticker with a gold star: this activity has been played to its end.
  circle(cr, w / 2.0, h / 2.0, w / 2.0 - 4);
  paintFlat(cr, kWhite, 4);
  star(cr, w / 2.0, h / 2.0 + 2, w * 0.36, w * 0.16, 5);
  paint(cr, kStar, 3);
  shine(cr, w / 2.0 - w * 0.1, h / 2.0 - h * 0.12, w * 0.06, h * 0.1);
}

void paintLights(cairo_t* cr, int w, int h, int index) {
  // A garland of bulbs on a sagging wire; each frame lights every third bulb, shifted.
  const int n = 11;
  // The wire hangs from y = 22 at both ends and reaches 72 in the middle. Wire and bulbs both use
  // this function, so a changed sag moves them together.
  auto wireY = [&](double t) { return 22 + 50 * std::sin(kPi * t); };
  cairo_move_to(cr, 10, wireY(0));
  // Forty short segments stand in for the curve. The division by 40.0 is needed because i / 40 in
  // integers would be 0 until the last step.
  for (int i = 1; i <= 40; ++i) cairo_line_to(cr, 10 + (w - 20) * i / 40.0, wireY(i / 40.0));
  line(cr, rgb(0x3f7a3a), 3);
  const Color bulbs[] = {kRed, kStar, kGo, kBlue, kPink};
  for (int i = 0; i < n; ++i) {
    double t = (i + 0.5) / n, x = 10 + (w - 20) * t, y = wireY(t) + 22;
    // Frame 0 lights bulbs 0, 3, 6 and 9, frame 1 lights 2, 5 and 8, and frame 2 lights 1, 4, 7
    // and 10. Frame 3 equals frame 0, so three frames make a full cycle.
    bool lit = (i + index) % 3 == 0;
    Color c = bulbs[i % 5];
    // The glow has to come before the socket and the bulb, or its haze would wash over them.
    if (lit) glow(cr, x, y + 4, 34, withAlpha(lighter(c, 0.3), 0.8));
    roundRect(cr, x - 6, y - 18, 12, 10, 3);
    paintFlat(cr, rgb(0x8a9a8a), 2);
    ellipse(cr, x, y + 4, 11, 15);
    paint(cr, lit ? lighter(c, 0.35) : withAlpha(darker(c, 0.25), 0.9), 2.5);
    if (lit) shine(cr, x - 3, y - 2, 3.5, 6, 0, 0.9);
  }
}

// ---------------------------------------------------------------- overlay panel

void paintSettingButton(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 5, kTeal);
  gearIcon(cr, w / 2.0, h / 2.0 - 2, w * 0.27);
}
void paintShareButton(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 5, kWarm);
  double cx = w / 2.0, cy = h / 2.0 - 2, s = w * 0.2;
  // With w = h = 100 the nodes land at (70, 28), (30, 48) and (70, 68), each with a radius of 11.
  // The connecting lines run from centre to centre and are painted first, so the discs hide their
  // ends.
  const double pts[3][2] = {{cx + s, cy - s}, {cx - s, cy}, {cx + s, cy + s}};
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  cairo_line_to(cr, pts[1][0], pts[1][1]);
  cairo_line_to(cr, pts[2][0], pts[2][1]);
  line(cr, kOutline, 8);
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  cairo_line_to(cr, pts[1][0], pts[1][1]);
  cairo_line_to(cr, pts[2][0], pts[2][1]);
  line(cr, kWhite, 4);
  for (auto& p : pts) {
    circle(cr, p[0], p[1], s * 0.55);
    iconPaint(cr, 2.8);
  }
}
void paintMenuButton(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 5, kPurple);
  gridIcon(cr, w / 2.0, h / 2.0 - 2, w * 0.42);
}
void paintGrownupsButton(cairo_t* cr, int w, int h, int) {
  // A padlock: what lies behind is for grown-ups.
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 5, kPurple);
  const double cx = w / 2.0, cy = h / 2.0 - 2, s = w * 0.2;
  cairo_new_sub_path(cr);
  // Cairo's y axis points down, so going from pi to 2 pi passes over the top and gives the upper
  // half of a circle.
  cairo_arc(cr, cx, cy - s * 0.45, s * 0.7, M_PI, 2 * M_PI);
  line(cr, kOutline, 8);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - s * 0.45, s * 0.7, M_PI, 2 * M_PI);
  line(cr, kWhite, 4);
  // The body starts at -0.5 s, just above the shackle's feet at -0.45 s, and is painted last, so
  // it covers their open ends.
  roundRect(cr, cx - s * 1.1, cy - s * 0.5, s * 2.2, s * 1.5, s * 0.3);
  iconPaint(cr, 2.8);
}
void paintSpeakerOn(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 5, kBlue);
  speakerIcon(cr, w / 2.0 - 2, h / 2.0 - 2, w * 0.48, true);
}
void paintSpeakerOff(cairo_t* cr, int w, int h, int) {
  roundButton(cr, w / 2.0, h / 2.0 - 2, w / 2.0 - 5, rgb(0x9aa6b8));
  speakerIcon(cr, w / 2.0 - 4, h / 2.0 - 2, w * 0.48, false);
}

// ---------------------------------------------------------------- shared pieces

void paintHand(cairo_t* cr, int w, int h, int) {
  // Index finger straight up; its tip touches the top edge at 30 % of the width.
  const double tipX = w * 0.3;
  cairo_new_path(cr);
  // finger
  roundRect(cr, tipX - 15, 3, 30, 92, 15);
  // palm with folded fingers
  roundRect(cr, tipX - 18, 66, 84, 74, 26);
  // thumb
  ellipse(cr, tipX - 16, 104, 18, 28);
  setColor(cr, kSkin);
  // Finger, palm and thumb are filled as one path and then stroked, which also draws the edges
  // where they overlap.
  cairo_fill_preserve(cr);
  line(cr, kOutline, 4);
  // Filling the finger again paints over the lines that the palm and thumb left across it, so
  // finger and palm look like one piece.
  roundRect(cr, tipX - 15, 3, 30, 92, 15);
  fillSoft(cr, kSkin, 0.3, 0.05);
  // folded fingers' knuckles
  for (int i = 0; i < 3; ++i) {
    // The knuckles step 16 to the right but are 20 wide, so each covers 4 of the one before, and
    // each sits 3 lower.
    roundRect(cr, tipX + 14 + i * 16, 70 + i * 3, 20, 36, 10);
    paint(cr, kSkin, 3.5, 0.2, 0.12);
  }
  ellipse(cr, tipX, 18, 8, 6);
  setColor(cr, withAlpha(kWhite, 0.6));
  cairo_fill(cr);
  // sleeve cuff
  roundRect(cr, tipX - 16, 132, 82, 34, 12);
  paint(cr, kBlue, 4);
  shine(cr, tipX + 4, 140, 18, 4, 0, 0.5);
}

// Leaves the canvas exactly as it was handed over, while keeping the painters' common signature.
void paintTransparent(cairo_t*, int, int, int) {}

void paintToolBar(cairo_t* cr, int w, int h, int) {
  // The bar is 20 wider than the canvas on each side and runs 40 or more past the bottom, so only
  // its top edge and part of the upper corners can be seen.
  roundRect(cr, -20, 18, w + 40, h + 30, 40);
  setColor(cr, rgb(0x5a3a2e, 0.2));
  cairo_fill(cr);
  roundRect(cr, -20, 10, w + 40, h + 30, 40);
  paint(cr, rgb(0xffd59e), 4, 0.35, 0.18);
  roundRect(cr, 8, 30, w - 16, h - 40, 28);
  fillVertical(cr, rgb(0xfff0d6), rgb(0xffdcae));
  roundRect(cr, 8, 30, w - 16, h - 40, 28);
  line(cr, withAlpha(kOutline, 0.35), 2.5);
  for (int i = 0; i < 24; ++i) {
    // The dots start at 24 and step by 31, so the last one is at 737. The row does not scale with
    // w and suits a bar about 760 wide.
    circle(cr, 24 + i * 31.0, 20, 3.2);
    setColor(cr, withAlpha(kWhite, 0.75));
    cairo_fill(cr);
  }
}

void paintSidePanel(cairo_t* cr, int w, int h, int) {
  // A board coming in from the left edge, rounded on the right, with a soft inner tray.
  roundRect(cr, -40, 10, w + 30, h - 20, 44);
  setColor(cr, rgb(0x5a3a2e, 0.2));
  cairo_fill(cr);
  // The left edge lies 40 outside the canvas, which hides nearly all of the rounding there. The
  // right edge ends at w - 14, and the shadow reaches 4 further and 6 lower.
  roundRect(cr, -40, 4, w + 26, h - 20, 44);
  paint(cr, rgb(0xffc3a0), 4.5, 0.35, 0.2);
  roundRect(cr, 8, 24, w - 46, h - 60, 30);
  fillVertical(cr, rgb(0xfff3e6), rgb(0xffe4cf));
  roundRect(cr, 8, 24, w - 46, h - 60, 30);
  line(cr, withAlpha(kOutline, 0.3), 2.5);
  for (int i = 0; i < 12; ++i) {
    // The hearts run down the strip between the tray, which ends at w - 38, and the board's edge
    // at w - 14. Their y goes from 60 to 742 whatever h is.
    heart(cr, w - 20, 60 + i * 62.0, 14);
    setColor(cr, withAlpha(kWhite, 0.8));
    cairo_fill(cr);
  }
}

void paintDrop(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, 2);
  // The handle directly above the end point makes the curve arrive vertically, so it flows into
  // the round bottom without a kink. The curve on the left mirrors it.
  cairo_curve_to(cr, cx + 4, 12, w - 2.5, h * 0.5, w - 2.5, h * 0.66);
  // The arc starts and ends where the side curves do and dips below 0.66 h by its radius. With w =
  // 24 and h = 32 the radius is 9.5 and the lowest point is about 30.6, so a drop much wider for
  // its height would be cut off.
  cairo_arc(cr, cx, h * 0.66, cx - 2.5, 0, kPi);
  cairo_curve_to(cr, 2.5, h * 0.5, cx - 4, 12, cx, 2);
  cairo_close_path(cr);
  paint(cr, rgb(0x8fd6f5, 0.92), 2.2, 0.45, 0.15);
  shine(cr, cx - 4, h * 0.62, 2.5, 5, 20, 0.9);
}

void paintStarSprite(cairo_t* cr, int w, int h, int) {
  // The halo fills the canvas out to w / 2 while the star reaches only 0.36 w, which leaves a soft
  // ring of light around it.
  glow(cr, w / 2.0, h / 2.0, w / 2.0, rgb(0xfff3b0, 0.55));
  star(cr, w / 2.0, h / 2.0 + 2, w * 0.36, w * 0.16, 5);
  paint(cr, kStar, 2.5, 0.5, 0.1);
}

}  // namespace assetgen
