// SPDX-License-Identifier: GPL-3.0-or-later
// The bedroom (bed, blanket, bedside tables, lamp, tools, night) and the milk station (powder tin,
// spoon, baby bottle and its layers, jug, streams).
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

using namespace art;

namespace {
// Paints the bedroom and the milk station with cairo, back to front within each picture. Objects
// that appear in several states or places, such as the lamp, spoon, jug and feeding bottle, have
// one helper that takes the state, so their pictures share a shape and can be swapped without a
// jump. The milk station's bottle is split into layers, back, contents, front and cap, which must
// agree on one frame. Painters for an animated or graded series use the index to set a level,
// angle or phase, and the milk and jug levels count from 1. Stars, dots and powder are scattered
// by formula, so repeated runs match.
constexpr double kPi = 3.14159265358979323846;
constexpr Color kMilk = rgb(0xfffdf6);
// The alpha of 0.55 lets what lies behind the plastic show through.
constexpr Color kPlastic = rgb(0xeef8fd, 0.55);

// The baby bottle of the milk station, in its 170 x 344 frame (y down): body x 15..155 from y 104
// to 334, neck (threads) y 82..104, opening at y 82.
constexpr double kBodyL = 15, kBodyR = 155, kBodyTop = 104, kBodyBottom = 334, kNeckTop = 82;

// Leaves the body's outline as the current path. The inset is taken from each side and from the
// corner radius, so an inset shape stays parallel to the outer one: 0 gives 140 x 230 with radius
// 34, and 10 gives 120 x 210 with radius 24. It must stay below 34 to keep a radius.
void bottleBody(cairo_t* cr, double inset) {
  cairo_new_path(cr);
  roundRect(cr, kBodyL + inset, kBodyTop + inset, kBodyR - kBodyL - 2 * inset, kBodyBottom - kBodyTop - 2 * inset,
            34 - inset);
}

// Feeding bottle seen upright: teat on top, a ring, the body with a milk level 0..1.
void feedingBottle(cairo_t* cr, double cx, double top, double w, double h, double level) {
  // Positions are fractions of the given box, so the same bottle serves as a tool picture and as a
  // small label on the powder tin. With top 0 and h 100 the ring starts near y 28 and the body at
  // y 38.
  const double ringY = top + h * 0.28, bodyY = ringY + h * 0.1;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.18, ringY);
  cairo_curve_to(cr, cx - w * 0.2, top + h * 0.12, cx - w * 0.08, top, cx, top);
  cairo_curve_to(cr, cx + w * 0.08, top, cx + w * 0.2, top + h * 0.12, cx + w * 0.18, ringY);
  cairo_close_path(cr);
  paint(cr, rgb(0xffd29a, 0.95), 3, 0.4, 0.15);
  roundRect(cr, cx - w * 0.4, ringY - 2, w * 0.8, h * 0.12, 6);
  paint(cr, kPink, 3);
  roundRect(cr, cx - w * 0.42, bodyY, w * 0.84, h - (bodyY - top) - 3, w * 0.2);
  paint(cr, kPlastic, 3.5, 0.2, 0.05);
  if (level > 0) {
    // The milk's surface, measured within a body that is shortened by 4 points at top and bottom.
    // With top 0, h 100 and level 0.5 it is 38 + 54 * 0.5 + 4 = 69; level 1 puts it 4 points below
    // the body's top.
    double y0 = bodyY + (h - (bodyY - top) - 8) * (1 - level) + 4;
    cairo_save(cr);
    // Clips to a shape 4 points inside the body, so that the milk has rounded corners and does not
    // cover the outline. The rectangle drawn next is larger than the body on purpose of the clip,
    // which trims it.
    roundRect(cr, cx - w * 0.42 + 4, bodyY + 4, w * 0.84 - 8, h - (bodyY - top) - 11, w * 0.17);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - w, y0, 2 * w, h);
    fillVertical(cr, kMilk, rgb(0xf4ecd8));
    cairo_restore(cr);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, cx + w * 0.18, bodyY + 16 + i * (h * 0.14));
    cairo_line_to(cr, cx + w * 0.34, bodyY + 16 + i * (h * 0.14));
    line(cr, withAlpha(kBlue, 0.7), 2.5);
  }
  shine(cr, cx - w * 0.26, bodyY + h * 0.2, 3.5, h * 0.12, 0, 0.7);
}

// Draws both lamp states with the same base and shade, so switching between them changes the
// colours and the light but moves nothing.
void lamp(cairo_t* cr, int w, bool on) {
  // Base ends at y 133 (the table top); the shade above.
  const double cx = w / 2.0;
  if (on) {
    // The glow and the cone of light go down before the base, stem and shade, which would
    // otherwise be tinted by them.
    glow(cr, cx, 58, 64, rgb(0xfff2a8, 0.85));
    cairo_move_to(cr, cx - 30, 80);
    cairo_line_to(cr, cx + 30, 80);
    cairo_line_to(cr, cx + 56, 150);
    cairo_line_to(cr, cx - 56, 150);
    cairo_close_path(cr);
    setColor(cr, rgb(0xfff2a8, 0.35));
    cairo_fill(cr);
  }
  ellipse(cr, cx, 126, 30, 8);
  paint(cr, rgb(0xb07a4a), 3.5);
  roundRect(cr, cx - 5, 80, 10, 46, 4);
  paint(cr, rgb(0xd9a066), 3);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 24, 18);
  cairo_line_to(cr, cx + 24, 18);
  cairo_line_to(cr, cx + 42, 84);
  cairo_curve_to(cr, cx + 20, 92, cx - 20, 92, cx - 42, 84);
  cairo_close_path(cr);
  paint(cr, on ? rgb(0xffe27a) : rgb(0xc9a7f2), 4, 0.4, 0.2);
  for (int i = 0; i < 3; ++i) {
    star(cr, cx - 18 + i * 18, 54 + (i % 2) * 8, 6, 2.6, 5);
    setColor(cr, on ? withAlpha(kWarm, 0.8) : withAlpha(kWhite, 0.8));
    cairo_fill(cr);
  }
}

// Paints a blanket whose upper edge peaks at about top: the corners lie at top + 20 and the
// curve's controls at top - 6, which puts its middle at top + 0.5. The hem lies 4 points above the
// picture's bottom.
void blanketBase(cairo_t* cr, int w, int h, double top, Color c) {
  cairo_new_path(cr);
  cairo_move_to(cr, 20, top + 20);
  cairo_curve_to(cr, w * 0.3, top - 6, w * 0.7, top - 6, w - 20, top + 20);
  cairo_curve_to(cr, w - 6, h * 0.6, w - 30, h - 30, w - 40, h - 4);
  cairo_line_to(cr, 40, h - 4);
  cairo_curve_to(cr, 30, h - 30, 6, h * 0.6, 20, top + 20);
  cairo_close_path(cr);
  paint(cr, c, 4.5, 0.3, 0.2);
}

void blanketDots(cairo_t* cr, int w, int h, double top) {
  for (int i = 0; i < 18; ++i) {
    // Wraps multiples of two step sizes into the blanket's inner area, x from 60 up to w - 60 and
    // y from top + 50 up to h - 20. With w 640, i = 3 gives x = 60 + 291 = 351. The width must be
    // over 120 and the height over top + 70, or the fmod range is no longer positive.
    double x = 60 + std::fmod(i * 97.0, w - 120), y = top + 50 + std::fmod(i * 53.0, h - top - 70);
    if (i % 2)
      star(cr, x, y, 10, 4.5, 5);
    else
      heart(cr, x, y, 16);
    setColor(cr, withAlpha(kWhite, 0.75));
    cairo_fill(cr);
  }
}
}  // namespace

void paintBedroomBackground(cairo_t* cr, int w, int h, int) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, rgb(0xd6e0f6), kDay);
  for (int i = 0; i < 30; ++i) {
    // The i * i term makes the vertical step grow, so the stars do not fall into straight diagonal
    // rows. They keep to the upper 70% of the wall, clear of the floor.
    double x = std::fmod(i * 131.0 + 30, w), y = std::fmod(i * 71.0 + i * i * 2.3, h * 0.7);
    star(cr, x, y, 8, 3.5, 5);
    setColor(cr, withAlpha(kWhite, 0.6));
    cairo_fill(cr);
  }
  // window with the evening sky and the moon
  roundRect(cr, 520, 60, 200, 220, 100);
  paint(cr, rgb(0xfff8ea), 5);
  roundRect(cr, 536, 76, 168, 188, 84);
  fillVertical(cr, kNight, rgb(0x8a7ac8));
  cairo_new_path(cr);
  cairo_arc(cr, 640, 140, 30, 0, 2 * kPi);
  // Starts a separate sub-path, as the second arc would otherwise be joined to the first circle by
  // a straight line.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 654, 128, 26, 2 * kPi, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  paintFlat(cr, kYellow, 0);
  // The fill rule stays in the context until it is changed, so cairo's default is put back before
  // the next shapes are filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (int i = 0; i < 5; ++i) {
    star(cr, 570 + i * 28.0, 200 - (i % 2) * 30, 5, 2.2, 5);
    paintFlat(cr, kWhite, 0);
  }
  // a mobile of stars over the bed
  cairo_move_to(cr, 140, 0);
  cairo_line_to(cr, 140, 60);
  line(cr, kOutline, 3);
  cairo_move_to(cr, 70, 60);
  cairo_line_to(cr, 210, 60);
  line(cr, rgb(0xd9a066), 5);
  for (int i = 0; i < 3; ++i) {
    double x = 80 + i * 60.0, y = 110 + (i % 2) * 30;
    // The string ends 16 points above the star's centre. The star reaches 18 points and is painted
    // after it, so the end is hidden.
    cairo_move_to(cr, x, 60);
    cairo_line_to(cr, x, y - 16);
    line(cr, kOutline, 2);
    star(cr, x, y, 18, 8, 5);
    paint(cr, i == 1 ? kPink : kStar, 3);
  }
  // floor and rug
  cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
  fillVertical(cr, rgb(0xb9a5d6), rgb(0x9a86c0));
  ellipse(cr, w / 2.0, h * 0.9, 300, 60);
  paint(cr, rgb(0xf7c1d6), 4);
}

void paintBed(cairo_t* cr, int w, int h, int) {
  // Headboard behind the baby's head (design y ~630 = y 244 here), mattress and pillow.
  roundRect(cr, 40, 20, w - 80, 330, 120);
  paint(cr, rgb(0xf3c27a), 5, 0.35, 0.2);
  heart(cr, w / 2.0, 110, 90);
  paint(cr, rgb(0xf7a1c4), 4);
  for (int s : {-1, 1}) {
    // With s = -1 the post's centre comes out at x 40 and with s = 1 at w - 40, the headboard's
    // two side edges. The knobs below repeat the same expression and must move with it.
    roundRect(cr, w / 2.0 + s * (w / 2.0 - 40) - 22, 0, 44, h - 30, 22);
    paint(cr, rgb(0xe0a860), 4);
    circle(cr, w / 2.0 + s * (w / 2.0 - 40), 10, 26);
    paint(cr, rgb(0xf3c27a), 4);
  }
  // The mattress hides the lower part of the headboard and posts, the pillow then overlaps the
  // mattress, and the footboard, placed from the bottom of the picture, comes last and covers the
  // mattress's end.
  roundRect(cr, 70, 300, w - 140, 380, 40);
  paint(cr, rgb(0xfdfdff), 4.5, 0.1, 0.12);
  ellipse(cr, w / 2.0, 250, 230, 110);
  paint(cr, rgb(0xeaf2ff), 4.5, 0.25, 0.12);
  ellipse(cr, w / 2.0, 246, 200, 80);
  line(cr, withAlpha(rgb(0xc9d7f2), 0.9), 3);
  // footboard
  roundRect(cr, 50, h - 130, w - 100, 110, 40);
  paint(cr, rgb(0xf3c27a), 5, 0.35, 0.2);
  for (int i = 0; i < 4; ++i) {
    circle(cr, 170 + i * 127.0, h - 76, 16);
    paint(cr, i % 2 ? kPink : rgb(0x9fd8f0), 3);
  }
}

void paintBlanketClosed(cairo_t* cr, int w, int h, int) {
  // Folded down over the legs: a thick fold with its seam, the top well below the hands.
  blanketBase(cr, w, h, 150, rgb(0x9fc8f0));
  blanketDots(cr, w, h, 150);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, 196);
  cairo_curve_to(cr, w * 0.3, 176, w * 0.7, 176, w - 24, 196);
  line(cr, kOutline, 4);
  cairo_move_to(cr, 24, 196);
  cairo_curve_to(cr, w * 0.3, 176, w * 0.7, 176, w - 24, 196);
  line(cr, rgb(0xd2e6fa), 12);
}

void paintBlanketOpen(cairo_t* cr, int w, int h, int) {
  // Spread over the baby up to below its hands, with a turned-down cuff.
  blanketBase(cr, w, h, 104, rgb(0xa7b8f0));
  // The pattern's top is 150 although the blanket starts at 104. Dots therefore begin at y 200,
  // below the cuff, whose lower edge does not pass 160.
  blanketDots(cr, w, h, 150);
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 124);
  // Repeats the upper edge that blanketBase draws for a top of 104: corners at 124 and controls at
  // 98. If that top changes, these numbers must change with it or the cuff leaves the blanket's
  // edge.
  cairo_curve_to(cr, w * 0.3, 98, w * 0.7, 98, w - 20, 124);
  cairo_line_to(cr, w - 22, 160);
  cairo_curve_to(cr, w * 0.7, 136, w * 0.3, 136, 22, 160);
  cairo_close_path(cr);
  paint(cr, rgb(0xfdfdff), 4, 0.1, 0.12);
  for (int i = 0; i < 8; ++i) {
    // Half a sine wave lifts the middle buttons to follow the cuff's bow: the outer ones sit near
    // y 134 and the middle ones near 126.
    circle(cr, 70 + i * 72.0, 136 - 10 * std::sin(kPi * (i + 0.5) / 8), 5);
    setColor(cr, kPink);
    cairo_fill(cr);
  }
}

// Both tables run past the outer side and the bottom of the picture, where the surface cuts them
// off, so their rounded outer corners do not show. The slab on top starts 8 points above the body
// and hides the body's upper edge.
void paintLampTable(cairo_t* cr, int w, int h, int) {
  // Left table top at y 220 (design 200, under the lamp), right at y 199 (design 221, tissues).
  roundRect(cr, -20, 220, 132, h - 200, 14);
  paint(cr, rgb(0xe0a860), 4.5, 0.35, 0.2);
  roundRect(cr, -24, 212, 140, 22, 10);
  paint(cr, rgb(0xf3c27a), 4);
  circle(cr, 56, 262, 7);
  paint(cr, kWhite, 2.5);
  roundRect(cr, w - 128, 199, 148, h - 180, 14);
  paint(cr, rgb(0xe0a860), 4.5, 0.35, 0.2);
  roundRect(cr, w - 132, 191, 156, 22, 10);
  paint(cr, rgb(0xf3c27a), 4);
  circle(cr, w - 56, 244, 7);
  paint(cr, kWhite, 2.5);
}

void paintBabyBottleTool(cairo_t* cr, int w, int h, int) { feedingBottle(cr, w / 2.0, 4, w - 8, h - 8, 0.85); }

// Draws the pacifier with the shared helper on a round backing. The item's index is fixed at 2,
// and the picture's own index is ignored.
void paintPacifierTool(cairo_t* cr, int w, int h, int) {
  circle(cr, w / 2.0, h / 2.0, w / 2.0 - 6);
  paint(cr, rgb(0xfff0d0), 3.5, 0.5, 0.15);
  drawPacifier(cr, w / 2.0, h / 2.0 - 10, w * 0.78, 2);
}

void paintTeddyTool(cairo_t* cr, int w, int h, int) {
  circle(cr, w / 2.0, h / 2.0, w / 2.0 - 6);
  paint(cr, rgb(0xd8d2f5), 3.5, 0.5, 0.15);
  drawSleepToy(cr, w / 2.0, h / 2.0 - 4, w * 0.8, 1);
}

// The two lamp painters must be given the same picture size: the lamp is centred on the width but
// its heights are fixed.
void paintLampOff(cairo_t* cr, int w, int, int) { lamp(cr, w, false); }
void paintLampOn(cairo_t* cr, int w, int, int) { lamp(cr, w, true); }

void drawMilkMark(cairo_t* cr, double cx, double cy, double w, double h) {
  // A milky smudge round the mouth with two little drips.
  blob(cr, cx, cy, w * 0.42, h * 0.3, 9, 0.18, 77);
  setColor(cr, rgb(0xffffff, 0.92));
  cairo_fill_preserve(cr);
  line(cr, rgb(0xe8e0d0, 0.9), 1.5);
  for (int s : {-1, 1}) {
    // The drips reach from 0.18 to 0.46 of the height below the centre. Their upper parts overlap
    // the smudge, so they look attached to it.
    ellipse(cr, cx + s * w * 0.18, cy + h * 0.32, w * 0.06, h * 0.14);
    setColor(cr, rgb(0xffffff, 0.92));
    cairo_fill(cr);
  }
}

// Raising the centre by 3 points keeps the drips inside: their lowest point is at 0.96 of the
// height, less 3.
void paintMilkMark(cairo_t* cr, int w, int h, int) { drawMilkMark(cr, w / 2.0, h / 2.0 - 3, w, h); }

void paintThumbPanel(cairo_t* cr, int w, int h, int) {
  // The shadow comes first, 6 points lower than the panel and 4 wider at the right. Both start at
  // x -40 with a radius of 40, which puts their left corners outside the picture, so the panel
  // looks attached to the screen's left side.
  roundRect(cr, -40, 10, w + 30, h - 20, 40);
  setColor(cr, rgb(0x5a3a2e, 0.2));
  cairo_fill(cr);
  roundRect(cr, -40, 4, w + 26, h - 20, 40);
  paint(cr, rgb(0xb8a8e8), 4.5, 0.35, 0.2);
  roundRect(cr, 6, 22, w - 40, h - 56, 26);
  fillVertical(cr, rgb(0xf3efff), rgb(0xe2dcfa));
  for (int i = 0; i < 10; ++i) {
    star(cr, w - 16, 50 + i * 62.0, 7, 3, 5);
    setColor(cr, withAlpha(kWhite, 0.85));
    cairo_fill(cr);
  }
}

void paintNightOverlay(cairo_t* cr, int w, int h, int) {
  cairo_rectangle(cr, 0, 0, w, h);
  // The darkness grows from alpha 0.38 around a point a little above the middle to 0.72 at 0.7 of
  // the height away. Gradients in cairo carry their last colour on outwards by default, so the
  // corners stay at the darkest value.
  cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.5, h * 0.45, 60, w * 0.5, h * 0.45, h * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.12, 0.16, 0.36, 0.38);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.1, 0.26, 0.72);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 40; ++i) {
    // Wraps the stars into the top 40% of the picture; the squared term breaks up regular rows, as
    // on the bedroom wall.
    double x = std::fmod(i * 173.0 + 11, w), y = std::fmod(i * 89.0 + i * i * 1.7, h * 0.4);
    star(cr, x, y, 3 + (i % 3), 1.4 + (i % 3) * 0.5, 5);
    setColor(cr, rgb(0xfff6c0, 0.9));
    cairo_fill(cr);
  }
}

void paintFeedingBottle(cairo_t* cr, int w, int h, int index) {
  // Indexes 1 to 4 give levels 0, 0.3, 0.6 and 0.9. Level 0 makes feedingBottle skip the milk, so
  // the first picture is an empty bottle. The 3.0 keeps the division from being done in integers.
  feedingBottle(cr, w / 2.0, 2, w - 8, h - 6, (index - 1) / 3.0 * 0.9);
}

void paintMilkStationBackground(cairo_t* cr, int w, int h, int) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, rgb(0xfff4e8), rgb(0xffe2cc));
  // Dots sit 70 points apart, and odd rows move right by half of that. They stop at 70% of the
  // height, above the counter's edge.
  for (int y = 0; y < h * 0.7; y += 70)
    for (int x = (y / 70 % 2) * 35; x < w; x += 70) {
      circle(cr, x, y, 8);
      setColor(cr, withAlpha(kWhite, 0.6));
      cairo_fill(cr);
    }
  // the counter the station stands on
  cairo_rectangle(cr, 0, h * 0.76, w, h * 0.24);
  fillVertical(cr, rgb(0x9fd8c8), rgb(0x7cc0ae));
  // The counter's front edge runs 10 points past both sides of the picture, so its rounded ends
  // are not seen, and it hides the line where wall and counter meet.
  roundRect(cr, -10, h * 0.76 - 10, w + 20, 26, 12);
  paint(cr, rgb(0xfff3e0), 3.5);
  // a shelf with a little clock and a heart
  roundRect(cr, 440, 170, 260, 20, 10);
  paint(cr, rgb(0xd9a066), 3.5);
  circle(cr, 500, 130, 34);
  paint(cr, kWhite, 4);
  cairo_move_to(cr, 500, 130);
  cairo_line_to(cr, 500, 108);
  cairo_move_to(cr, 500, 130);
  cairo_line_to(cr, 516, 136);
  line(cr, kOutline, 3.5);
  heart(cr, 640, 140, 50);
  paint(cr, kPink, 3.5);
}

void paintPowderTin(cairo_t* cr, int w, int h, int) {
  // Open tin: the top opening at y 8..30 shows the powder.
  roundRect(cr, 10, 18, w - 20, h - 24, 22);
  paint(cr, rgb(0xffcf87), 4.5, 0.45, 0.2);
  // The rim lies over the tin's top edge, and the powder is a flatter shape inside it, so a ring
  // of the rim stays visible all round.
  ellipse(cr, w / 2.0, 20, w / 2.0 - 10, 14);
  paint(cr, rgb(0xe6e0d0), 4);
  blob(cr, w / 2.0, 22, w / 2.0 - 24, 9, 10, 0.12, 5);
  paintFlat(cr, kMilk, 0);
  roundRect(cr, 22, 64, w - 44, 96, 16);
  paint(cr, kWhite, 3);
  // The bottle on the label is the shared drawing at 40 x 80, from y 72 to 152, which fits in the
  // label's 64 to 160.
  feedingBottle(cr, w / 2.0, 72, 40, 80, 0.8);
  for (int i = 0; i < 4; ++i) {
    star(cr, 36 + i * 34.0, h - 22, 6, 2.6, 5);
    setColor(cr, withAlpha(kWhite, 0.9));
    cairo_fill(cr);
  }
}

namespace {
// The handle starts at x 50 and the bowl, painted later, reaches x 60, so the joint is covered.
// The powder adds a heap over the hollow and changes nothing else, which lets the two spoon
// pictures replace each other in place.
void spoon(cairo_t* cr, int w, int h, bool powder) {
  const double cy = h / 2.0;
  roundRect(cr, 50, cy - 8, w - 60, 16, 8);
  paint(cr, kPink, 3.5);
  ellipse(cr, 32, cy, 28, 22);
  paint(cr, rgb(0xf4f7fb), 4, 0.45, 0.2);
  ellipse(cr, 32, cy, 20, 14);
  paintFlat(cr, rgb(0xd6e1ea), 0);
  if (powder) {
    blob(cr, 32, cy - 4, 22, 14, 8, 0.15, 12);
    paint(cr, kMilk, 2.5, 0.05, 0.1);
  }
  shine(cr, 24, cy - 10, 6, 3, -20, 0.7);
}
}  // namespace

void paintSpoon(cairo_t* cr, int w, int h, int) { spoon(cr, w, h, false); }
void paintSpoonWithPowder(cairo_t* cr, int w, int h, int) { spoon(cr, w, h, true); }

void paintBottleFront(cairo_t* cr, int, int, int) {
  // Threads of the neck, the see-through body's outline, marks and gloss.
  for (int i = 0; i < 3; ++i) {
    roundRect(cr, 52, kNeckTop + i * 7.0, 66, 6, 3);
    paint(cr, rgb(0xdde9f0, 0.8), 2);
  }
  bottleBody(cr, 0);
  // The body is stroked and not filled, so the back layer, powder, water or milk beneath this
  // picture stay visible through it.
  line(cr, kOutline, 4.5);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, kBodyR - 30, kBodyTop + 40 + i * 36.0);
    cairo_line_to(cr, kBodyR - 12, kBodyTop + 40 + i * 36.0);
    line(cr, withAlpha(kBlue, 0.7), 3);
  }
  shine(cr, kBodyL + 22, 210, 7, 70, 0, 0.5);
  heart(cr, 70, 270, 26);
  setColor(cr, withAlpha(kPink, 0.8));
  cairo_fill(cr);
}

void paintBottleBack(cairo_t* cr, int, int, int) {
  // The neck reaches 8 points into the body so that the two join without a gap. Its fill is
  // translucent, as is the body's, so the scene behind the bottle shows through.
  roundRect(cr, 50, kNeckTop, 70, kBodyTop - kNeckTop + 8, 6);
  setColor(cr, kPlastic);
  cairo_fill(cr);
  bottleBody(cr, 0);
  fillVertical(cr, rgb(0xe4f2fa, 0.7), rgb(0xd2e8f4, 0.75));
}

void paintBottlePowder(cairo_t* cr, int w, int h, int) {
  // Powder heaped in the body (bottle y 212..330 = this picture's 156..296, 15 points right).
  cairo_save(cr);
  // Moves the body from the bottle's frame into this picture's, 15 points left and 44 up, and
  // shrinks it by 4 on each side to stay inside the outline. The clip's bottom is at y 64 + 222 =
  // 286 here, which is 330 in the bottle's frame.
  roundRect(cr, kBodyL - 15 + 4, kBodyTop - 44 + 4, kBodyR - kBodyL - 8, kBodyBottom - kBodyTop - 8, 30);
  cairo_clip(cr);
  // The blob gives the heap its uneven top, and the rectangle from its middle down fills the rest
  // of the body. Both are wider than the bottle, so the clip decides their sides.
  blob(cr, w / 2.0, 226, w / 2.0 + 20, 78, 12, 0.06, 3);
  setColor(cr, rgb(0xfff3d6));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 226, w, h);
  setColor(cr, rgb(0xfff3d6));
  cairo_fill(cr);
  cairo_restore(cr);
}

namespace {
void bottleLiquid(cairo_t* cr, int w, int h, Color c) {
  // Fills the body from its bottom up to y 14 of this 140 x 180 picture (bottle y 117).
  cairo_save(cr);
  // The clip starts 40 points above the picture, so its upper corners fall outside and just the
  // lower ones round the liquid off. Its sides stay 4 points inside the picture.
  roundRect(cr, 4, -40, w - 8, h - 4 + 40, 30);
  cairo_clip(cr);
  cairo_move_to(cr, 0, 16);
  cairo_curve_to(cr, w * 0.3, 10, w * 0.7, 22, w, 14);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillVertical(cr, c, darker(c, 0.08));
  cairo_restore(cr);
}
}  // namespace

// Water and milk use the same shape, so mixing the bottle changes its colour and not its level.
// The water is translucent, the milk opaque.
void paintBottleWater(cairo_t* cr, int w, int h, int) { bottleLiquid(cr, w, h, rgb(0x9fdcf5, 0.8)); }
void paintBottleMilk(cairo_t* cr, int w, int h, int) { bottleLiquid(cr, w, h, kMilk); }

void paintBottleCap(cairo_t* cr, int w, int, int) {
  // Teat above, the screw ring at y 56..84 (it covers the bottle's threads when on the neck).
  const double cx = w / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 22, 58);
  cairo_curve_to(cr, cx - 26, 30, cx - 12, 6, cx, 6);
  cairo_curve_to(cr, cx + 12, 6, cx + 26, 30, cx + 22, 58);
  cairo_close_path(cr);
  paint(cr, rgb(0xffd29a, 0.95), 3.5, 0.4, 0.15);
  // The ring is painted after the teat, whose flat base at y 58 lies under it. Its 72 points are
  // wider than the 66-point threads of paintBottleFront, which lets it cover them.
  roundRect(cr, cx - 36, 54, 72, 32, 10);
  paint(cr, kPink, 4, 0.45, 0.2);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, cx - 26 + i * 13, 60);
    cairo_line_to(cr, cx - 26 + i * 13, 80);
    line(cr, withAlpha(kWhite, 0.6), 3);
  }
  shine(cr, cx - 10, 22, 3, 10, 10, 0.7);
}

namespace {
// The water jug in its own frame: body centre (0, 0), spout tip at (58, -62) (y down).
void jugShape(cairo_t* cr, double level) {
  cairo_new_path(cr);
  cairo_move_to(cr, -44, -62);
  cairo_line_to(cr, 40, -62);
  cairo_line_to(cr, 58, -66);
  cairo_line_to(cr, 50, -48);
  cairo_curve_to(cr, 58, 0, 56, 60, 46, 74);
  cairo_curve_to(cr, 20, 82, -20, 82, -46, 74);
  cairo_curve_to(cr, -56, 60, -58, 0, -44, -62);
  cairo_close_path(cr);
  // The outline is needed for the fill, the clip and the final stroke, while cairo_fill and
  // cairo_clip clear the current path. The copy belongs to this function and must be released by
  // cairo_path_destroy after its last use, so an early return added in between would leak it.
  cairo_path_t* body = cairo_copy_path(cr);
  setColor(cr, rgb(0xeef8fd, 0.6));
  cairo_fill(cr);
  if (level > 0) {
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    // The water's surface in the jug's own frame: level 0.85 gives 72 - 102 = -30, and lower
    // levels move it down. The rectangle reaches beyond the jug's bottom, and the clip gives it
    // the jug's shape.
    double y0 = 72 - 120 * level;
    cairo_rectangle(cr, -80, y0, 160, 200);
    setColor(cr, rgb(0x8fd6f5, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_append_path(cr, body);
  line(cr, kOutline, 4.5);
  cairo_path_destroy(body);
  cairo_new_path(cr);
  cairo_move_to(cr, -46, -40);
  cairo_curve_to(cr, -92, -40, -92, 40, -48, 40);
  line(cr, kOutline, 16);
  // The handle's curve is stroked twice, 16 dark and then 10 blue, which leaves a dark border of 3
  // points along either side.
  cairo_move_to(cr, -46, -40);
  cairo_curve_to(cr, -92, -40, -92, 40, -48, 40);
  line(cr, rgb(0x9fd8f0), 10);
  shine(cr, -30, 0, 6, 40, 0, 0.5);
}
}  // namespace

void paintJug(cairo_t* cr, int w, int h, int) {
  cairo_save(cr);
  // Shifts the jug to the right because its handle reaches much further to the left of the body's
  // centre than the spout does to the right.
  cairo_translate(cr, w / 2.0 + 8, h / 2.0 + 12);
  jugShape(cr, 0.85);
  cairo_restore(cr);
}

void paintJugPouring(cairo_t* cr, int, int, int index) {
  // The jug turns about its spout, which stays at (222, 158) - design (405, 402) when the jug is at
  // (313, 400), just above the bottle's neck - and empties.
  const double t = (index - 1) / 6.0;
  // Starts at 15 degrees and reaches 75 before the series ends. Index 3 gives t = 1/3 and about 47
  // degrees; from index 5 on, where t * 1.6 is over 1, the angle is held at 75 while the water
  // goes on sinking.
  const double angle = (15 + 60 * std::min(1.0, t * 1.6)) * kPi / 180;
  cairo_save(cr);
  cairo_translate(cr, 222, 158);
  cairo_scale(cr, 0.92, 0.92);
  cairo_rotate(cr, angle);
  // Transforms act on the drawing in reverse order: this one first moves the spout's tip at (58,
  // -66) to the origin, then the rotation and scale act about it, and the first translate puts it
  // in place. With another order the tip would wander as the angle changes.
  cairo_translate(cr, -58, 66);
  // The level falls from 0.85 at index 1 to 0 at index 7, where jugShape leaves the water out.
  jugShape(cr, 0.85 * (1 - t));
  cairo_restore(cr);
}

void paintWaterFlow(cairo_t* cr, int w, int h, int index) {
  // Moves the wave along by 1.9 radians for each index, so successive pictures show the stream
  // wobbling.
  const double phase = index * 1.9;
  cairo_new_path(cr);
  const int n = 16;
  for (int i = 0; i <= n; ++i) {
    // Half the stream's width grows from 0.2 of the picture's at the top to 0.3 at the bottom, so
    // the stream widens as it falls.
    double y = h * i / n, half = w * (0.2 + 0.1 * i / n);
    double x = w / 2 + 3 * std::sin(i * 0.9 + phase) - half;
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  // Goes back up the right side so that the two edges form one closed outline. The extra 1.2 in
  // the phase keeps this edge from copying the left one, which makes the stream swell and narrow.
  for (int i = n; i >= 0; --i) {
    double y = h * i / n, half = w * (0.2 + 0.1 * i / n);
    cairo_line_to(cr, w / 2 + 3 * std::sin(i * 0.9 + phase + 1.2) + half, y);
  }
  cairo_close_path(cr);
  setColor(cr, rgb(0x8fd6f5, 0.85));
  cairo_fill_preserve(cr);
  line(cr, rgb(0x5aaed6, 0.8), 2);
  for (int i = 0; i < 4; ++i) {
    // The glints move 23 points down with each index and wrap to the top at the picture's height.
    ellipse(cr, w / 2.0 - 3, std::fmod(index * 23 + i * 50.0, h), 2, 8);
    setColor(cr, withAlpha(kWhite, 0.75));
    cairo_fill(cr);
  }
}

void paintPowderFall(cairo_t* cr, int w, int h, int index) {
  // A falling column of powder specks; the two frames alternate the specks.
  for (int i = 0; i < 40; ++i) {
    // Wraps the specks into y 3 up to h - 3, shifted by 18 for each index; with i = 1 and index 1
    // a tall enough picture gets 37 + 18 + 3 = 58. The height must be over 6.
    double y = std::fmod(i * 37.0 + index * 18.0, h - 6) + 3;
    // The sideways reach grows from about 6 points at the top to nearly 20 at the bottom, so the
    // powder spreads as it falls.
    double x = w / 2.0 + std::sin(i * 2.3 + index) * (6 + y / h * 14);
    circle(cr, x, y, 2.5 + (i % 3));
    setColor(cr, rgb(0xfff3d6, 0.95));
    cairo_fill_preserve(cr);
    line(cr, rgb(0xd9c8a0, 0.8), 1);
  }
}

}  // namespace assetgen
