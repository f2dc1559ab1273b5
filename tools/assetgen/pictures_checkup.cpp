// SPDX-License-Identifier: GPL-3.0-or-later
// The doctor's checkup: instruments, the blood-pressure display, the ultrasound monitor, the big
// stethoscope view, the oxygen mask, cream and towel.
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

using namespace art;

namespace {
// Draws the checkup scene's pictures with cairo, one function per picture, on the context and size
// it is handed. Shapes go down back to front, so a later shape hides the loose ends of earlier
// ones; swapping two steps usually exposes a joint. Tubes, chest piece and probe are shared
// helpers, so that the small tool pictures and the large in-use ones match. Coordinates start at
// the top left with y down, and positions counted from the bottom or the centre are converted
// first. The index selects a variant in the tool, face and heart-trace painters and is ignored
// elsewhere.
constexpr double kPi = 3.14159265358979323846;
constexpr Color kSteel = rgb(0xcfd9e2);
constexpr Color kTube = rgb(0x2fa4a9);

// Turns the current path into an outlined tube by running line() over the same route twice: first
// 4 wider in the outline colour, then at width w on top. That leaves a 2 unit border on either
// side, so w = 5 gives 9 under 5. The caller must have built the path already.
void tube(cairo_t* cr, Color c, double w) {
  // The route is copied before the first line() so that it can be appended again for the second.
  // The copy belongs to this function and has to be destroyed here.
  cairo_path_t* p = cairo_copy_path(cr);
  line(cr, kOutline, w + 4);
  cairo_append_path(cr, p);
  line(cr, c, w);
  cairo_path_destroy(p);
}

// Everything scales from r: the inner disc is 0.62 r and the highlight sits up and to the left of
// the centre. The tool picture uses r = 16, which gives an inner disc of 9.92, and
// paintStethoscopeUse uses r = 28.
void chestPiece(cairo_t* cr, double cx, double cy, double r) {
  circle(cr, cx, cy, r);
  paint(cr, kSteel, 3.5, 0.5, 0.25);
  circle(cr, cx, cy, r * 0.62);
  paint(cr, rgb(0xe9eff4), 2.5, 0.3, 0.2);
  shine(cr, cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.12);
}

void probeHead(cairo_t* cr, double cx, double cy, double s, double angle) {
  // A handheld ultrasound probe: rounded handle, a wider head; the tip at (cx, cy) pointing along
  // `angle` (radians, 0 = up).
  cairo_save(cr);
  // Translating before rotating makes the tip the pivot, so the probe can be tilted without its
  // tip leaving (cx, cy). The outline below is then written with the tip at the origin and the
  // handle running towards positive y. A negative angle swings the handle to the right.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, -s * 0.34, 0);
  cairo_curve_to(cr, -s * 0.34, -s * 0.06, s * 0.34, -s * 0.06, s * 0.34, 0);
  cairo_line_to(cr, s * 0.2, s * 0.45);
  cairo_line_to(cr, s * 0.16, s * 1.0);
  cairo_curve_to(cr, s * 0.16, s * 1.1, -s * 0.16, s * 1.1, -s * 0.16, s * 1.0);
  cairo_line_to(cr, -s * 0.2, s * 0.45);
  cairo_close_path(cr);
  paint(cr, rgb(0xf4f7fb), 3.5, 0.4, 0.25);
  roundRect(cr, -s * 0.3, -s * 0.02, s * 0.6, s * 0.14, s * 0.06);
  paintFlat(cr, kTeal, 2.5);
  // Undoes the shift and the rotation; without it whatever the caller draws next would be tilted
  // too.
  cairo_restore(cr);
}
}  // namespace

// Valve, collar and body overlap downwards: the collar starts at y 24 inside the valve, which ends
// at 32, and the body starts at 34 inside the collar, which ends at 38.
void paintOxygenTank(cairo_t* cr, int w, int h, int) {
  const double cx = w / 2.0;
  roundRect(cr, cx - 16, 6, 32, 26, 6);
  paint(cr, kSteel, 3);
  roundRect(cr, cx - 26, 24, 52, 14, 5);
  paint(cr, rgb(0xaebdca), 3);
  roundRect(cr, 8, 34, w - 16, h - 44, 36);
  paint(cr, rgb(0x6cc7a8), 4, 0.45, 0.25);
  roundRect(cr, 16, 90, w - 32, 60, 10);
  paint(cr, kWhite, 2.5, 0.1, 0.05);
  // The cross is two bars in a single path, filled together. Both are centred on (cx, 120), as 100
  // + 40 / 2 and 114 + 12 / 2 agree, and that is also the middle of the label, which spans y 90 to
  // 150.
  cairo_rectangle(cr, cx - 6, 100, 12, 40);
  cairo_rectangle(cr, cx - 20, 114, 40, 12);
  setColor(cr, kTeal);
  cairo_fill(cr);
  shine(cr, 22, 70, 6, 26, 0, 0.5);
}

// The tissue comes first because its base at y 40 must disappear behind the box, whose top edge is
// at 36. The dark slot is painted over the box afterwards.
void paintTissueBox(cairo_t* cr, int w, int h, int) {
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2.0 - 10, 40);
  cairo_curve_to(cr, w / 2.0 - 30, 20, w / 2.0 - 6, 2, w / 2.0 + 6, 10);
  cairo_curve_to(cr, w / 2.0 + 22, 0, w / 2.0 + 34, 24, w / 2.0 + 14, 40);
  cairo_close_path(cr);
  paint(cr, kWhite, 3, 0.1, 0.1);
  roundRect(cr, 8, 36, w - 16, h - 42, 14);
  paint(cr, rgb(0x9fe0c8), 4, 0.4, 0.2);
  ellipse(cr, w / 2.0, 44, 26, 6);
  paintFlat(cr, rgb(0x5a8a7a), 0);
  for (int i = 0; i < 3; ++i) {
    heart(cr, 30 + i * 25.0, h - 28, 16);
    setColor(cr, withAlpha(kWhite, 0.8));
    cairo_fill(cr);
  }
}

// Values 1 to 5 have their own case and any other index gives the oxygen mask. Some cases follow w
// and h, but the cuff and the stethoscope use fixed coordinates, so a change of the picture's size
// would not move or scale them.
void paintCheckupTool(cairo_t* cr, int w, int h, int index) {
  const double cx = w / 2.0;
  switch (index) {
    case 1: {  // pill box with pills
      roundRect(cr, 14, 34, w - 28, h - 46, 16);
      paint(cr, kWhite, 4, 0.2, 0.15);
      roundRect(cr, 10, 20, w - 20, 24, 10);
      paint(cr, kRed, 3.5);
      cairo_rectangle(cr, cx - 6, 54, 12, 32);
      cairo_rectangle(cr, cx - 16, 64, 32, 12);
      setColor(cr, kRed);
      cairo_fill(cr);
      // The pills sit to the left and right of the cross: k = -1 covers cx - 42 to cx - 18 and k =
      // 1 covers cx + 18 to cx + 42, while the cross reaches 16 from the centre.
      for (int k : {-1, 1}) {
        roundRect(cr, cx + k * 30 - 12, 84, 24, 12, 6);
        paint(cr, k < 0 ? kGo : kBlue, 2.5);
      }
      break;
    }
    case 2: {  // blood pressure cuff with bulb
      roundRect(cr, 10, 20, 72, 56, 18);
      paint(cr, kBlue, 4, 0.4, 0.2);
      roundRect(cr, 18, 30, 56, 14, 6);
      paintFlat(cr, rgb(0xffffff, 0.6), 0);
      // The hose starts on the cuff's lower edge, y 20 + 56 = 76, and ends inside the bulb, which
      // is painted next and hides that end.
      cairo_move_to(cr, 46, 76);
      cairo_curve_to(cr, 46, 100, 80, 96, 88, 78);
      tube(cr, rgb(0x3d4a66), 4);
      ellipse(cr, 90, 66, 14, 20);
      paint(cr, rgb(0x3d4a66), 3.5);
      circle(cr, 34, 92, 12);
      paint(cr, kWhite, 3);
      cairo_move_to(cr, 34, 92);
      cairo_line_to(cr, 40, 86);
      line(cr, kRed, 2);
      break;
    }
    case 3: {  // cream jar with a lid
      roundRect(cr, 16, 48, w - 32, h - 60, 18);
      paint(cr, kPink, 4, 0.45, 0.2);
      // The lid spans y 30 to 54 and so covers the top 6 units of the jar, which starts at 48.
      roundRect(cr, 12, 30, w - 24, 24, 10);
      paint(cr, kWhite, 3.5);
      heart(cr, cx, 76, 28);
      setColor(cr, withAlpha(kWhite, 0.85));
      cairo_fill(cr);
      shine(cr, 30, 62, 5, 12, 0, 0.6);
      break;
    }
    case 4: {  // ultrasound probe with its cable
      cairo_move_to(cr, cx, 96);
      cairo_curve_to(cr, cx + 30, 104, cx + 40, 80, cx + 44, 60);
      tube(cr, rgb(0x8a9aa8), 5);
      probeHead(cr, cx - 6, 18, 70, -0.3);
      break;
    }
    case 5: {  // stethoscope
      // One curve pair makes the U between the ear tips; a second tube leaves its lowest point,
      // (56, 76). Its far end at (80, 90) lies about 7 units from the chest piece's centre, well
      // within the radius of 16, so the chest piece must be painted after it.
      cairo_move_to(cr, 30, 16);
      cairo_curve_to(cr, 20, 60, 44, 76, 56, 76);
      cairo_curve_to(cr, 68, 76, 92, 60, 82, 16);
      tube(cr, kTube, 5);
      cairo_move_to(cr, 56, 76);
      cairo_curve_to(cr, 56, 96, 70, 100, 80, 90);
      tube(cr, kTube, 5);
      for (double x : {30.0, 82.0}) {
        circle(cr, x, 14, 6);
        paint(cr, rgb(0x3d4a66), 2.5);
      }
      chestPiece(cr, 84, 84, 16);
      break;
    }
    default: {  // oxygen mask
      // The hose starts at y 74, above the mask's lower edge at 80, so the mask painted over it
      // makes the hose seem to come out from beneath.
      cairo_move_to(cr, cx, 74);
      cairo_curve_to(cr, cx, 96, cx - 30, 100, cx - 40, 106);
      tube(cr, rgb(0x9fd8f0), 6);
      cairo_move_to(cr, cx - 30, 34);
      cairo_curve_to(cr, cx - 40, 8, cx + 40, 8, cx + 30, 34);
      cairo_curve_to(cr, cx + 34, 60, cx + 14, 80, cx, 80);
      cairo_curve_to(cr, cx - 14, 80, cx - 34, 60, cx - 30, 34);
      cairo_close_path(cr);
      paint(cr, rgb(0xdff3fb, 0.95), 4, 0.4, 0.15);
      circle(cr, cx, 54, 11);
      paint(cr, kGo, 3);
      // Two separate strokes in one path, so that both straps get the same line() call. They run
      // from the sides of the mask to 6 units short of the picture's edges.
      cairo_move_to(cr, cx - 30, 36);
      cairo_line_to(cr, 6, 28);
      cairo_move_to(cr, cx + 30, 36);
      cairo_line_to(cr, w - 6, 28);
      line(cr, kGo, 4);
      shine(cr, cx - 14, 30, 8, 4, -20, 0.7);
      break;
    }
  }
}

void paintPill(cairo_t* cr, int w, int h, int) {
  cairo_save(cr);
  roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
  // The clip keeps both colours inside the capsule, so the right half can be a plain rectangle.
  // The preserving form leaves the capsule as the current path for the paint() that follows.
  cairo_clip_preserve(cr);
  paint(cr, kGo, 0, 0.45, 0.15);
  cairo_rectangle(cr, w / 2.0, 0, w / 2.0, h);
  fillSoft(cr, kBlue, 0.45, 0.15);
  cairo_restore(cr);
  // The outline waits until the clip is gone, since the clip would cut away the outer half of the
  // stroke. The path is therefore built again with the same numbers.
  roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
  line(cr, kOutline, 3);
  shine(cr, 16, 9, 8, 2.5, 0, 0.75);
}

void paintPressureScreen(cairo_t* cr, int w, int h, int) {
  // A friendly monitor: a bar gauge on the left, the round window for the face at (222, 111).
  roundRect(cr, 8, 12, w - 16, h - 20, 30);
  paint(cr, rgb(0xf4f7fb), 4.5, 0.3, 0.2);
  roundRect(cr, 24, 30, 120, h - 60, 16);
  paint(cr, rgb(0x2f3f55), 3);
  const Color bars[] = {kGo, kGo, kStar, kStar, kWarm, kRed};
  for (int i = 0; i < 6; ++i) {
    // Bars are stacked upwards from the bottom and grow wider: i = 0 is 40 wide at y h - 52, i = 5
    // is 80 wide at h - 172. The widest ends at x 118, inside the panel's right edge at 144. The
    // top bar stays within the panel only if h is above 202.
    roundRect(cr, 38, h - 52 - i * 24.0, 40 + i * 8.0, 16, 6);
    paintFlat(cr, bars[i], 0);
  }
  // The 111 counts from the bottom edge, hence h - 111. Whatever is laid over this window has to
  // use the same centre.
  circle(cr, 222, h - 111, 56);
  paint(cr, rgb(0xdff3ea), 4, 0.3, 0.1);
  for (int i = 0; i < 3; ++i) {
    circle(cr, 160 + i * 20.0, h - 24, 6);
    paint(cr, i == 0 ? kRed : kTeal, 2);
  }
}

// Index 2 gets a mouth 34 wide instead of 26, with openMouth and closedEyes set; other values all
// give the same calmer face. The radius comes from w alone, so the picture should be at least as
// high as it is wide.
void paintHappyFace(cairo_t* cr, int w, int h, int index) {
  circle(cr, w / 2.0, h / 2.0, w / 2.0 - 4);
  paint(cr, kStar, 3.5, 0.45, 0.15);
  FaceStyle f;
  f.eyeR = 6;
  f.eyeGap = 28;
  f.mouthW = index == 2 ? 34 : 26;
  f.openMouth = index == 2;
  f.closedEyes = index == 2;
  face(cr, w / 2.0, h / 2.0 - 8, f);
}

void paintCreamOnBelly(cairo_t* cr, int w, int h, int) {
  // Each row is x, y, size and the number handed to blob() last. The table holds doubles, hence
  // the cast. Coordinates are fixed and the largest spot comes first, so the smaller ones lie on
  // top where they meet it. Its highlight lands at (91.8, 61.8), as 0.3 * 44 = 13.2 is taken off
  // both coordinates.
  const double spots[][4] = {{105, 75, 44, 1}, {62, 58, 26, 2},   {150, 60, 28, 3},
                             {70, 104, 24, 4}, {142, 100, 26, 5}, {105, 32, 22, 6}};
  for (auto& s : spots) {
    blob(cr, s[0], s[1], s[2], s[2] * 0.8, 9, 0.18, uint32_t(s[3]));
    paint(cr, rgb(0xfffaf5, 0.95), 2, 0.05, 0.12);
    shine(cr, s[0] - s[2] * 0.3, s[1] - s[2] * 0.3, s[2] * 0.25, s[2] * 0.12, -30, 0.9);
  }
  (void)w;
  (void)h;
}

// Has the same side margins, bottom edge, colour and heart size as the jar in paintCheckupTool, so
// the two read as one object; keep them in step. The dark opening goes over the jar's top edge,
// then the large dollop, then the small one.
void paintCreamInUse(cairo_t* cr, int w, int h, int) {
  // The open jar with a swirl of cream on top.
  roundRect(cr, 16, 56, w - 32, h - 68, 18);
  paint(cr, kPink, 4, 0.45, 0.2);
  ellipse(cr, w / 2.0, 56, w / 2.0 - 16, 12);
  paint(cr, rgb(0xd06a8c), 3);
  blob(cr, w / 2.0, 44, 30, 20, 8, 0.15, 9);
  paint(cr, rgb(0xfffaf5), 3, 0.05, 0.12);
  blob(cr, w / 2.0 + 4, 26, 16, 12, 7, 0.15, 10);
  paint(cr, rgb(0xfffaf5), 3, 0.05, 0.12);
  heart(cr, w / 2.0, 90, 28);
  setColor(cr, withAlpha(kWhite, 0.85));
  cairo_fill(cr);
}

void paintUltrasoundMonitor(cairo_t* cr, int w, int h, int) {
  // Screen on the left (its centre at (94, 355) counted from the bottom), the cart to the right.
  const double sy = h - 355;
  // The cart starts at x 150 and the screen's casing reaches x 190, so the cart must come first to
  // pass behind it.
  roundRect(cr, 150, sy - 40, w - 160, 300, 26);
  paint(cr, rgb(0xe3ecf2), 4, 0.3, 0.2);
  roundRect(cr, 4, sy - 100, 186, 200, 26);
  paint(cr, rgb(0xf4f7fb), 4.5, 0.3, 0.2);
  roundRect(cr, 16, sy - 86, 156, 172, 16);
  // The gradient's centre is the middle of the glass: 16 + 156 / 2 = 94 across and sy - 86 + 172 /
  // 2 = sy down. The glass corners lie about 116 from there, beyond the outer radius of 100, and
  // take the last colour stop because cairo pads gradients by default.
  cairo_pattern_t* p = cairo_pattern_create_radial(94, sy, 10, 94, sy, 100);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.24, 0.32);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.1, 0.16);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source, so this releases only the one made here.
  cairo_pattern_destroy(p);
  for (int i = 0; i < 4; ++i) {
    circle(cr, 196 + i * 30.0, sy + 20, 9);
    paint(cr, i % 2 ? kTeal : kStar, 2.5);
  }
  roundRect(cr, 190, sy + 60, 120, 40, 10);
  paint(cr, rgb(0xcfd9e2), 3);
  // As h - sy is 355 by definition, the post is 135 tall and ends at h - 40 for any height.
  roundRect(cr, 210, sy + 180, 30, h - sy - 220, 8);
  paint(cr, kSteel, 3);
  for (double x : {200.0, 290.0}) {
    circle(cr, x, h - 22, 14);
    paint(cr, rgb(0x3d4a66), 3);
  }
}

void paintUltrasoundBaby(cairo_t* cr, int w, int h, int) {
  // A baby curled up, in the soft grey-gold of an ultrasound picture.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 5, w / 2.0, h / 2.0, w / 2.0);
  // Both stops have the same colour and differ in alpha alone, so the glow fades out at the radius
  // w / 2 without shifting in hue.
  cairo_pattern_add_color_stop_rgba(p, 0, 0.9, 0.85, 0.7, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.85, 0.7, 0);
  cairo_new_path(cr);
  ellipse(cr, w / 2.0, h / 2.0, w / 2.0, h / 2.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  const Color glowc = rgb(0xf3e6c0, 0.95);
  // Positions are fractions of the picture but radii are fixed, so at another size the parts would
  // drift apart or crowd together. The face comes after head, body and arm and shares the head's
  // x, 0.38 w.
  circle(cr, w * 0.38, h * 0.4, 30);
  paint(cr, glowc, 2, 0.2, 0.1);
  ellipse(cr, w * 0.6, h * 0.58, 40, 30);
  paint(cr, glowc, 2, 0.2, 0.1);
  ellipse(cr, w * 0.45, h * 0.72, 16, 9);
  paint(cr, glowc, 2, 0.2, 0.1);
  FaceStyle f;
  f.eyeR = 3.5;
  f.eyeGap = 16;
  f.mouthW = 8;
  f.closedEyes = true;
  f.eye = rgb(0x6a5a4a);
  face(cr, w * 0.38, h * 0.38, f);
  heart(cr, w * 0.78, h * 0.25, 18);
  setColor(cr, rgb(0xff7b93, 0.9));
  cairo_fill(cr);
}

void paintCongratulations(cairo_t* cr, int w, int h, int) {
  // A card with a heart frame around a sleeping baby, ribbons and stars.
  roundRect(cr, 24, 40, w - 48, h - 70, 50);
  setColor(cr, rgb(0x5a3a2e, 0.2));
  cairo_fill(cr);
  roundRect(cr, 18, 30, w - 48, h - 70, 50);
  paint(cr, rgb(0xfff4f7), 5, 0.3, 0.1);
  // The card runs from x 18 to w - 30, so its middle is w / 2 - 6; that is where the -6 here and
  // in the face comes from. The 240 heart inside the 300 one leaves the pink frame.
  heart(cr, w / 2.0 - 6, h / 2.0 - 4, 300);
  paint(cr, rgb(0xff9fbf), 5, 0.4, 0.15);
  heart(cr, w / 2.0 - 6, h / 2.0 - 2, 240);
  paint(cr, rgb(0xffe6ee), 3, 0.2, 0.1);
  // baby face
  circle(cr, w / 2.0 - 6, h / 2.0 - 16, 62);
  paint(cr, kSkin, 4, 0.3, 0.12);
  cairo_new_path(cr);
  // The curl starts just inside the head, whose top is at h / 2 - 78, so it looks rooted there.
  cairo_move_to(cr, w / 2.0 - 14, h / 2.0 - 76);
  cairo_curve_to(cr, w / 2.0 - 20, h / 2.0 - 100, w / 2.0 + 10, h / 2.0 - 100, w / 2.0 + 2, h / 2.0 - 80);
  line(cr, kHair, 5);
  FaceStyle f;
  f.eyeR = 8;
  f.eyeGap = 44;
  f.mouthW = 24;
  f.closedEyes = true;
  face(cr, w / 2.0 - 6, h / 2.0 - 22, f);
  // ribbon
  cairo_move_to(cr, 60, h - 88);
  cairo_curve_to(cr, 160, h - 60, w - 160, h - 60, w - 72, h - 88);
  cairo_line_to(cr, w - 60, h - 50);
  cairo_curve_to(cr, w - 160, h - 24, 160, h - 24, 48, h - 50);
  cairo_close_path(cr);
  paint(cr, kTeal, 4);
  for (int i = 0; i < 5; ++i) {
    // The stars stand at fixed x 100, 170, 240, 310 and 380 and alternate between h - 58 and h -
    // 54; a wider card would need new numbers to stay centred.
    star(cr, 100 + i * 70.0, h - 58 + (i % 2) * 4, 12, 5.5, 5);
    paintFlat(cr, kStar, 2);
  }
  // The .0 in w - 80.0 matters: a plain int expression with w in it would be a narrowing
  // conversion inside these braces, which C++ rejects.
  const double st[][3] = {{60, 80, 22}, {w - 80.0, 90, 26}, {90, 200, 14}, {w - 70.0, 230, 16}};
  for (auto& s : st) {
    star(cr, s[0], s[1], s[2], s[2] * 0.45, 5);
    paint(cr, kStar, 3);
  }
}

void paintBigRays(cairo_t* cr, int w, int h, int) { paintRays(cr, w, h, 0); }

// The disc's top edge is at cy + 10 - 135 = cy - 125, so it covers the start of both tubes at cy -
// 120. The ear pieces likewise sit over the far ends.
void paintStethoscopeLong(cairo_t* cr, int w, int h, int) {
  // The big chest piece as a round display, its tube curling up to the ear pieces.
  const double cx = w / 2.0, cy = h / 2.0;
  cairo_move_to(cr, cx, cy - 120);
  cairo_curve_to(cr, cx, cy - 170, cx - 60, cy - 190, cx - 80, cy - 200);
  tube(cr, kTube, 10);
  cairo_move_to(cr, cx, cy - 120);
  cairo_curve_to(cr, cx, cy - 170, cx + 60, cy - 190, cx + 80, cy - 200);
  tube(cr, kTube, 10);
  for (int k : {-1, 1}) {
    circle(cr, cx + k * 82, cy - 204, 12);
    paint(cr, rgb(0x3d4a66), 3);
  }
  circle(cr, cx, cy + 10, 135);
  paint(cr, kSteel, 5, 0.5, 0.25);
  circle(cr, cx, cy + 10, 112);
  paint(cr, rgb(0x243246), 4, 0.15, 0.1);
  shine(cr, cx - 70, cy - 70, 30, 12, -40, 0.5);
}

// The whole trace is built for every index and a clip reveals part of it, so the peaks stay put
// between frames. With w = 220, index 2 gives shown = 100 and reveals x 0 to 110; index 4 reveals
// everything.
void paintHeartRate(cairo_t* cr, int w, int h, int index) {
  // A green trace in the lower band; each frame draws further to the right.
  const double base = h - 34;
  // Must agree with the 4.0 below. Each index then uncovers one whole beat, and the dot lands
  // where the trace is back on the base line. With 6 beats, index 1 would stop halfway through a
  // beat, off the line.
  const int beats = 4;
  const double shown = (w - 20) * index / 4.0;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 10 + shown, h);
  cairo_clip(cr);
  cairo_move_to(cr, 10, base);
  for (int b = 0; b < beats; ++b) {
    double x0 = 10 + b * (w - 20) / double(beats);
    double d = (w - 20) / double(beats);
    // With w = 220 a beat is 50 wide; the first runs flat to x 25, has its 44 high spike at 39, is
    // level again at 48 and ends at 60, where the second begins.
    cairo_line_to(cr, x0 + d * 0.3, base);
    cairo_line_to(cr, x0 + d * 0.4, base - 10);
    cairo_line_to(cr, x0 + d * 0.5, base + 10);
    cairo_line_to(cr, x0 + d * 0.58, base - 44);
    cairo_line_to(cr, x0 + d * 0.68, base + 18);
    cairo_line_to(cr, x0 + d * 0.76, base);
    cairo_line_to(cr, x0 + d, base);
  }
  line(cr, rgb(0x6cff8a, 0.35), 10);
  // The same trace is built again for a narrow bright line over the wide translucent one, which
  // makes it glow. Change both loops together.
  cairo_move_to(cr, 10, base);
  for (int b = 0; b < beats; ++b) {
    double x0 = 10 + b * (w - 20) / double(beats);
    double d = (w - 20) / double(beats);
    cairo_line_to(cr, x0 + d * 0.3, base);
    cairo_line_to(cr, x0 + d * 0.4, base - 10);
    cairo_line_to(cr, x0 + d * 0.5, base + 10);
    cairo_line_to(cr, x0 + d * 0.58, base - 44);
    cairo_line_to(cr, x0 + d * 0.68, base + 18);
    cairo_line_to(cr, x0 + d * 0.76, base);
    cairo_line_to(cr, x0 + d, base);
  }
  line(cr, rgb(0x7dff9a), 4);
  cairo_restore(cr);
  // Drawn after the restore, because the clip's right edge passes through the dot's centre and
  // would hide its right half.
  circle(cr, 10 + shown, base, 6);
  paintFlat(cr, kWhite, 0);
}

void paintHeart(cairo_t* cr, int w, int h, int) {
  heart(cr, w / 2.0, h / 2.0 + 2, w - 10);
  paint(cr, rgb(0xff5c7a), 3.5, 0.45, 0.2);
  shine(cr, w * 0.3, h * 0.3, 8, 4, -35, 0.75);
}

void paintOxygenMaskUse(cairo_t* cr, int w, int h, int) {
  // The mask cup at (+312, +302) from the centre (y up), its tube running down-left to the tank.
  const double cx = w / 2.0 + 312, cy = h / 2.0 - 302;
  cairo_move_to(cr, w / 2.0 - 40, h / 2.0 + 10);
  // The hose ends 2 units above the mask's lower edge at cy + 46, so that the mask overlaps the
  // joint.
  cairo_curve_to(cr, w / 2.0 + 120, h / 2.0 + 80, cx - 60, cy + 200, cx, cy + 44);
  tube(cr, rgb(0x9fd8f0), 9);
  // straps
  cairo_move_to(cr, cx - 46, cy - 6);
  cairo_curve_to(cr, cx - 70, cy - 20, cx - 80, cy - 40, cx - 84, cy - 50);
  cairo_move_to(cr, cx + 46, cy - 6);
  cairo_curve_to(cr, cx + 70, cy - 20, cx + 80, cy - 40, cx + 84, cy - 50);
  line(cr, kGo, 5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 46, cy - 10);
  cairo_curve_to(cr, cx - 56, cy - 56, cx + 56, cy - 56, cx + 46, cy - 10);
  cairo_curve_to(cr, cx + 50, cy + 24, cx + 22, cy + 46, cx, cy + 46);
  cairo_curve_to(cr, cx - 22, cy + 46, cx - 50, cy + 24, cx - 46, cy - 10);
  cairo_close_path(cr);
  paint(cr, rgb(0xdff3fb, 0.85), 4, 0.4, 0.15);
  circle(cr, cx, cy + 14, 14);
  paint(cr, kGo, 3);
  shine(cr, cx - 20, cy - 22, 10, 5, -20, 0.7);
}

void paintUltrasoundWire(cairo_t* cr, int w, int h, int) {
  // Probe at the left end, its tip 50 points above the centre line at x 49; cable to the right.
  const double tipX = 49, tipY = h / 2.0 - 50;
  // The cable starts near the handle's end: with size 76 and angle -0.35 the handle reaches about
  // 26 right and 71 down from the tip. Changing the size or angle below means moving this point
  // too.
  cairo_move_to(cr, tipX + 22, tipY + 78);
  cairo_curve_to(cr, tipX + 120, tipY + 160, 300, h - 20, w - 4, h / 2.0 + 20);
  tube(cr, rgb(0x8a9aa8), 6);
  probeHead(cr, tipX, tipY, 76, -0.35);
}

void paintStethoscopeUse(cairo_t* cr, int w, int h, int) {
  const double px = 49, py = h / 2.0 - 60;
  // The start is about 23 units from the chest piece's centre, within its radius of 28, and is
  // hidden once that is painted on top.
  cairo_move_to(cr, px + 16, py + 16);
  cairo_curve_to(cr, px + 120, py + 150, 320, h - 10, w - 4, h / 2.0 + 30);
  tube(cr, kTube, 7);
  chestPiece(cr, px, py, 28);
}

void paintTowelImage(cairo_t* cr, int w, int h, int) {
  // A soft folded cloth (the tissue that wipes).
  cairo_new_path(cr);
  // Four curves run clockwise along the top, right, bottom and left and return to the starting
  // point. Their control points lie off the straight edges, which gives the cloth its wavy border.
  cairo_move_to(cr, 14, 20);
  cairo_curve_to(cr, w * 0.4, 8, w * 0.6, 26, w - 12, 16);
  cairo_curve_to(cr, w - 4, h * 0.4, w - 16, h * 0.7, w - 10, h - 14);
  cairo_curve_to(cr, w * 0.6, h - 4, w * 0.4, h - 20, 12, h - 12);
  cairo_curve_to(cr, 20, h * 0.6, 4, h * 0.4, 14, 20);
  cairo_close_path(cr);
  paint(cr, rgb(0xfdfcff), 3.5, 0.1, 0.12);
  cairo_move_to(cr, 20, h * 0.45);
  cairo_curve_to(cr, w * 0.4, h * 0.38, w * 0.6, h * 0.55, w - 20, h * 0.45);
  line(cr, rgb(0xd9e6f0), 3);
  heart(cr, w * 0.72, h * 0.72, 16);
  setColor(cr, withAlpha(kPink, 0.8));
  cairo_fill(cr);
  (void)kPi;
}

}  // namespace assetgen
