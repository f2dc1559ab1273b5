// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {
// Builds cairo paths and paints them for the baked pictures. The shape functions append subpaths
// to the context's current path and draw nothing; a painting function then sets a source and fills
// or strokes that path, which leaves it empty. Gradient painters measure the path first, so the
// shape must be complete before they are called. The cairo context is the shared state: colour,
// line width, cap and join stay as last set, except where a function wraps its work in cairo_save
// and cairo_restore. The larger helpers, such as face and roundButton, run several of these
// build-and-paint rounds from back to front.
constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A small repeatable generator for wobbles (not the engine's: the baker must not depend on it).
struct Lcg {
  uint32_t s;
  double next() {
    // Unsigned overflow is the modulus here: the product wraps at 2^32, so a given seed yields the
    // same sequence on every platform.
    s = s * 1664525u + 1013904223u;
    // Dropping the low 8 bits, the least random ones of such a generator, leaves 24 bits; dividing
    // by 2^24 gives a value in [0, 1).
    return (s >> 8) / 16777216.0;
  }
};

// Measures the bare path without line width. An empty path yields four zeros, which collapses a
// gradient built on them.
void extents(cairo_t* cr, double& x0, double& y0, double& x1, double& y1) {
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
}
}  // namespace

// Interpolates alpha along with the colour and does not clamp t: 0 gives a, 1 gives b, and values
// outside that range extrapolate. lighter and darker clamp before calling.
Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color lighter(Color c, double t) {
  Color w = kWhite;
  // White takes c's alpha so that lightening leaves the opacity alone. A channel of 0.4 with t =
  // 0.35 becomes 0.4 + 0.6 * 0.35 = 0.61.
  w.a = c.a;
  return mix(c, w, clamp01(t));
}
Color darker(Color c, double t) {
  // Shade towards a warm dark rather than grey, so shadows stay friendly.
  Color d = rgb(0x6a3a3a, c.a);
  return mix(c, d, clamp01(t));
}
Color withAlpha(Color c, double a) {
  c.a = a;
  return c;
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, or the corner arcs would overlap: 40 by 20 with r
  // = 15 uses 10, giving semicircular ends.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // With y down, growing angles run clockwise on screen. cairo_arc joins its start to the current
  // point with a straight line, and those joins form the sides.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would put the context into an error state that stops later drawing, so a
  // degenerate ellipse adds nothing to the path.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // The path is already stored in device space, so undoing the scale keeps its shape while a later
  // stroke gets an even width instead of a stretched pen.
  cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) { ellipse(cr, cx, cy, r, r); }

void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotDeg) {
  // Rounded star: quadratic-looking joins via curves through the inner points.
  cairo_new_sub_path(cr);
  const int n = points * 2;
  for (int i = 0; i <= n; ++i) {
    // Tips and inner points alternate 180 / points degrees apart, 36 for five points. With rotDeg
    // = -90 the first tip points up, because y grows downwards.
    double a = (rotDeg + 180.0 * i / points) * kPi / 180.0;
    double r = (i % 2 == 0) ? rOut : rIn;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
  double s = size / 2;
  cairo_new_sub_path(cr);
  // Starts at the bottom tip, runs up the left lobe to the notch, and returns by the mirrored
  // curve.
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 1.0, cy - s * 0.95, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.95, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, int lumps, double wobble, uint32_t seed) {
  Lcg g{seed * 2654435761u + 12345u};
  const int n = std::max(3, lumps);
  std::vector<double> rad(n);
  // Radii fall within 1 - wobble to 1 + wobble, so 0.1 gives 0.9 to 1.1 times rx and ry. Drawing
  // them up front lets neighbouring segments reuse the same points.
  for (auto& r : rad) r = 1.0 + wobble * (g.next() * 2 - 1);
  cairo_new_sub_path(cr);
  auto pt = [&](int i, double& x, double& y) {
    double a = 2 * kPi * i / n;
    x = cx + rx * rad[i % n] * std::cos(a);
    y = cy + ry * rad[i % n] * std::sin(a);
  };
  // Smooth closed curve through the points (Catmull-Rom to Bezier).
  for (int i = 0; i < n; ++i) {
    double x0, y0, x1, y1, x2, y2, x3, y3;
    // Adding n - 1 instead of subtracting 1 keeps the index from going negative: for i = 0 and n =
    // 8 it is 7.
    pt((i + n - 1) % n, x0, y0);
    pt(i, x1, y1);
    pt((i + 1) % n, x2, y2);
    pt((i + 2) % n, x3, y3);
    if (i == 0) cairo_move_to(cr, x1, y1);
    // The tangent at a point is half the distance between its neighbours, and a Bezier handle is a
    // third of the tangent, hence the sixth. Adjoining segments share that tangent, so no corner
    // shows.
    cairo_curve_to(cr, x1 + (x2 - x0) / 6, y1 + (y2 - y0) / 6, x2 - (x3 - x1) / 6, y2 - (y3 - y1) / 6, x2, y2);
  }
  cairo_close_path(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h) {
  // Bumps on top, a flat-ish bottom.
  double r = h * 0.5;
  cairo_new_sub_path(cr);
  // This is exactly where the first arc begins, so no stray line appears. The last arc ends at the
  // same height, cy + h / 2, and closing the path draws the flat bottom.
  cairo_move_to(cr, cx - w / 2 + r * 0.6, cy + h / 2);
  cairo_arc(cr, cx - w / 2 + r * 0.6, cy + h / 2 - r * 0.6, r * 0.6, kPi / 2, 1.5 * kPi);
  cairo_arc(cr, cx - w * 0.17, cy - h * 0.05, r * 0.85, kPi * 1.1, kPi * 1.8);
  cairo_arc(cr, cx + w * 0.12, cy - h * 0.15, r * 0.95, kPi * 1.15, kPi * 1.9);
  cairo_arc(cr, cx + w / 2 - r * 0.6, cy + h / 2 - r * 0.6, r * 0.6, 1.5 * kPi, 2.5 * kPi);
  cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, Color top, Color bottom) {
  double x0, y0, x1, y1;
  extents(cr, x0, y0, x1, y1);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference since cairo_set_source, so this releases just the local
  // one.
  cairo_pattern_destroy(p);
}

namespace {
// Sets the source and leaves the path untouched, so the caller decides whether to fill it away or
// preserve it for an outline.
void softSource(cairo_t* cr, Color base, double light, double shade) {
  double x0, y0, x1, y1;
  extents(cr, x0, y0, x1, y1);
  // Light from the top left: the gradient runs a little diagonally.
  double dx = (x1 - x0) * 0.25;
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x0 + dx, y1);
  Color a = lighter(base, light), b = base, c = darker(base, shade);
  cairo_pattern_add_color_stop_rgba(p, 0.0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(p, 0.45, b.r, b.g, b.b, b.a);
  cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}
}  // namespace

void fillSoft(cairo_t* cr, Color base, double light, double shade) {
  softSource(cr, base, light, shade);
  cairo_fill(cr);
}

void paint(cairo_t* cr, Color base, double lw, double light, double shade) {
  softSource(cr, base, light, shade);
  cairo_fill_preserve(cr);
  if (lw > 0) {
    // A translucent base gets an outline of matching opacity but at least 0.6, so it stays
    // readable: alpha 0.3 gives 0.6, 0.8 stays 0.8.
    line(cr, withAlpha(kOutline, base.a < 1 ? std::max(base.a, 0.6) : 1.0), lw);
  } else {
    // The preserving fill kept the path; without this it would leak into the next shape.
    cairo_new_path(cr);
  }
}

void paintFlat(cairo_t* cr, Color base, double lw) {
  setColor(cr, base);
  cairo_fill_preserve(cr);
  if (lw > 0)
    line(cr, kOutline, lw);
  else
    cairo_new_path(cr);
}

void line(cairo_t* cr, Color c, double w) {
  setColor(cr, c);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Color inner) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  // Keeping inner's colour at the outer stop makes the opacity alone fade, without a shift in hue.
  cairo_pattern_add_color_stop_rgba(p, 1, inner.r, inner.g, inner.b, 0);
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Rotating after translating turns the ellipse about its own centre. Negative angles lean its
  // right end upwards.
  cairo_rotate(cr, angleDeg * kPi / 180);
  cairo_new_path(cr);
  ellipse(cr, 0, 0, rx, ry);
  setColor(cr, withAlpha(kWhite, alpha));
  cairo_fill(cr);
  cairo_restore(cr);
}

void face(cairo_t* cr, double cx, double cy, const FaceStyle& s) {
  const double ex = s.eyeGap / 2;
  cairo_new_path(cr);
  for (int side : {-1, 1}) {
    double x = cx + side * ex;
    if (s.closedEyes) {
      cairo_new_path(cr);
      // From 1.1 to 1.9 pi the arc passes over the top, giving an eye that bulges upwards.
      cairo_arc(cr, x, cy + s.eyeR * 0.3, s.eyeR, kPi * 1.1, kPi * 1.9);
      line(cr, s.eye, std::max(1.5, s.eyeR * 0.45));
    } else {
      circle(cr, x, cy, s.eyeR);
      setColor(cr, s.eye);
      cairo_fill(cr);
      circle(cr, x - s.eyeR * 0.35, cy - s.eyeR * 0.35, s.eyeR * 0.38);
      setColor(cr, kWhite);
      cairo_fill(cr);
    }
    if (s.cheeks) {
      ellipse(cr, x + side * s.eyeR * 1.2, cy + s.eyeR * 2.2, s.eyeR * 1.3, s.eyeR * 0.85);
      setColor(cr, kCheek);
      cairo_fill(cr);
    }
  }
  double my = cy + s.eyeR * 2.0;
  if (s.openMouth) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s.mouthW / 2, my);
    // Handles 0.8 mouthW down pull the middle of the curve three quarters of that, 0.6 mouthW: 8.4
    // pixels for a width of 14.
    cairo_curve_to(cr, cx - s.mouthW / 2, my + s.mouthW * 0.8, cx + s.mouthW / 2, my + s.mouthW * 0.8,
                   cx + s.mouthW / 2, my);
    cairo_close_path(cr);
    setColor(cr, rgb(0xc0504d));
    cairo_fill_preserve(cr);
    line(cr, s.eye, std::max(1.2, s.eyeR * 0.3));
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s.mouthW / 2, my);
    cairo_curve_to(cr, cx - s.mouthW / 4, my + s.mouthW * 0.45, cx + s.mouthW / 4, my + s.mouthW * 0.45,
                   cx + s.mouthW / 2, my);
    line(cr, s.eye, std::max(1.5, s.eyeR * 0.4));
  }
}

void signText(cairo_t* cr, const std::string& text, const char* family, double size, double cx, double cy, Color top,
              Color bottom, Color outline, double outlineW) {
  cairo_save(cr);
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text.c_str(), &te);
  // Subtracting the bearing centres the ink rather than the pen origin: width 100, bearing 4 and
  // cx = 200 give x = 146, so the ink spans 150 to 250.
  double x = cx - te.width / 2 - te.x_bearing;
  double y = cy - te.height / 2 - te.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // Outline first (twice as wide, behind), then the gradient fill on top.
  setColor(cr, outline);
  // The inner half of the stroke is covered by the fill, leaving outlineW visible outside the
  // letters.
  cairo_set_line_width(cr, outlineW * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  fillVertical(cr, top, bottom);
  cairo_restore(cr);
}

void toyText(cairo_t* cr, const std::string& text, double size, double x, double y, Color c) {
  cairo_save(cr);
  cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  setColor(cr, c);
  // Here x and y are the left end of the baseline, not the centre as in signText.
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Color base) {
  // Soft drop shadow, the body with its outline, an inner rim and the gloss.
  circle(cr, cx + 2, cy + 4, r);
  setColor(cr, rgb(0x5a3a2e, 0.25));
  cairo_fill(cr);
  circle(cr, cx, cy, r - 1);
  paint(cr, base, kLine, 0.45, 0.25);
  circle(cr, cx, cy, r * 0.84);
  line(cr, withAlpha(lighter(base, 0.6), 0.8), 2.5);
  shine(cr, cx - r * 0.35, cy - r * 0.45, r * 0.38, r * 0.18, -35, 0.6);
}

}  // namespace art
