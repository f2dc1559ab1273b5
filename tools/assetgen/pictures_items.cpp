// SPDX-License-Identifier: GPL-3.0-or-later
// The families of ten: bath toys, cuddly toys, foods, pacifiers, and the six fruits. Each family is a
// parameter table plus a few shape functions, so every item differs and all share one look.
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

using namespace art;

namespace {
// Draws small cartoon pictures onto a cairo context, building a path for a shape and then painting
// or stroking it. Later shapes cover earlier ones, so the order of statements is the stacking
// order and moving a block changes what is hidden. The painters that take w and h choose a centre
// and a size, then mostly hand over to a family function that measures in u, one hundredth of that
// size. Item numbers start at 1 and lead either to a switch, whose default draws the last item, or
// to a table row. Nothing is kept between calls except what is left in the cairo context.
constexpr double kPi = 3.14159265358979323846;

// The white glint sits up and to the left inside the dot. With r = 5 it has radius 2 and its
// centre is about 2.5 from the middle, so its far edge reaches about 4.5 and stays within the dark
// circle.
void eyeDot(cairo_t* cr, double x, double y, double r) {
  circle(cr, x, y, r);
  paintFlat(cr, rgb(0x3a2a22), 0);
  circle(cr, x - r * 0.35, y - r * 0.35, r * 0.4);
  paintFlat(cr, kWhite, 0);
}
// (x, y) is the middle of the line between the mouth's corners, and the curve hangs below it. The
// control points lie 0.45 w down, so the curve's lowest point is about 0.34 w below y.
void smile(cairo_t* cr, double x, double y, double w) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 4, y + w * 0.45, x + w / 4, y + w * 0.45, x + w / 2, y);
  // The floor keeps tiny mouths visible: w = 8 would give a stroke of 1.28 and gets 1.8 instead.
  // The proportional width takes over from w = 11.25.
  line(cr, rgb(0x3a2a22), std::max(1.8, w * 0.16));
}
// Filled without an outline, so it blends into the face; call it after the face is painted, or the
// face will cover it.
void cheek(cairo_t* cr, double x, double y, double r) {
  ellipse(cr, x, y, r, r * 0.65);
  setColor(cr, kCheek);
  cairo_fill(cr);
}

// A list button: a soft rounded square behind the item.
void itemButton(cairo_t* cr, int w, int h, Color base) {
  // The shadow goes down first. It has the size of the face but lies 2 to the right and 4 lower,
  // so only a strip at the right and bottom stays visible. These margins and the corner radius are
  // fixed and do not scale with w and h.
  roundRect(cr, 7, 9, w - 12, h - 12, 24);
  setColor(cr, rgb(0x5a3a2e, 0.22));
  cairo_fill(cr);
  roundRect(cr, 5, 5, w - 12, h - 12, 24);
  paint(cr, base, 3.5, 0.5, 0.15);
  shine(cr, 28, 16, 14, 4, -10, 0.55);
}

// ---------------------------------------------------------------- bath toys
void bathToy(cairo_t* cr, double cx, double cy, double s, int i) {
  // s = size of the box the toy fills; every toy is drawn facing left, floating.
  const double u = s / 100.0;
  // Offsets from (cx, cy) are in u, so a toy scales with s, while outline widths given as plain
  // numbers keep their weight. Cases cover 1 to 9; 10 and any other number fall to the penguin.
  switch (i) {
    case 1: {  // rubber duck
      // Body, head, beak, eye and wing are stacked in this order: the head overlaps the body, and
      // the beak is rooted inside the head's circle so that no gap shows between them.
      ellipse(cr, cx + 6 * u, cy + 16 * u, 40 * u, 26 * u);
      paint(cr, kYellow, 3.5);
      circle(cr, cx - 12 * u, cy - 16 * u, 24 * u);
      paint(cr, kYellow, 3.5);
      cairo_move_to(cr, cx - 32 * u, cy - 14 * u);
      cairo_curve_to(cr, cx - 52 * u, cy - 14 * u, cx - 52 * u, cy - 2 * u, cx - 32 * u, cy - 4 * u);
      cairo_close_path(cr);
      paint(cr, kWarm, 3);
      eyeDot(cr, cx - 18 * u, cy - 22 * u, 4.5 * u);
      ellipse(cr, cx + 20 * u, cy + 8 * u, 16 * u, 9 * u);
      paint(cr, rgb(0xffd23f), 2.5);
      break;
    }
    case 2: {  // sail boat
      cairo_move_to(cr, cx - 44 * u, cy + 8 * u);
      cairo_line_to(cr, cx + 44 * u, cy + 8 * u);
      cairo_curve_to(cr, cx + 34 * u, cy + 34 * u, cx - 34 * u, cy + 34 * u, cx - 44 * u, cy + 8 * u);
      cairo_close_path(cr);
      paint(cr, kRed, 3.5);
      cairo_move_to(cr, cx, cy - 42 * u);
      cairo_line_to(cr, cx, cy + 8 * u);
      line(cr, kOutline, 4 * u);
      // The mast's stroke is 4u wide and so reaches 2u to each side of cx. Both sails begin 3u
      // away from cx, which keeps their fills off the mast.
      cairo_move_to(cr, cx + 3 * u, cy - 40 * u);
      cairo_line_to(cr, cx + 36 * u, cy + 2 * u);
      cairo_line_to(cr, cx + 3 * u, cy + 2 * u);
      cairo_close_path(cr);
      paint(cr, kWhite, 3);
      cairo_move_to(cr, cx - 3 * u, cy - 30 * u);
      cairo_line_to(cr, cx - 28 * u, cy + 2 * u);
      cairo_line_to(cr, cx - 3 * u, cy + 2 * u);
      cairo_close_path(cr);
      paint(cr, kStar, 3);
      circle(cr, cx - 20 * u, cy + 18 * u, 5 * u);
      paint(cr, kWhite, 2);
      break;
    }
    case 3: {  // fish
      // The tail is painted before the body. Its front point at 26u lies inside the body, which
      // ends at 32u, so the joint is hidden.
      cairo_move_to(cr, cx + 26 * u, cy);
      cairo_line_to(cr, cx + 46 * u, cy - 20 * u);
      cairo_line_to(cr, cx + 46 * u, cy + 20 * u);
      cairo_close_path(cr);
      paint(cr, kWarm, 3.5);
      ellipse(cr, cx - 4 * u, cy, 36 * u, 26 * u);
      paint(cr, rgb(0xffa64d), 3.5);
      for (int k = 0; k < 2; ++k) {
        // cairo_arc joins the arc to the current point with a straight line if there is one, so
        // the path is emptied first. The angles run from -1 to 1 radian around the rightward
        // direction, so the marks bulge towards the tail.
        cairo_new_path(cr);
        cairo_arc(cr, cx + (2 + k * 12) * u, cy, 14 * u, -1.0, 1.0);
        line(cr, withAlpha(kWhite, 0.7), 3 * u);
      }
      eyeDot(cr, cx - 20 * u, cy - 6 * u, 5 * u);
      smile(cr, cx - 28 * u, cy + 8 * u, 8 * u);
      break;
    }
    case 4: {  // turtle
      // Loops over -1 and 1 draw mirrored pairs: k multiplies the horizontal offset only. Feet and
      // head come before the shell so that the shell overlaps them.
      for (int k : {-1, 1}) {
        ellipse(cr, cx + k * 26 * u, cy + 22 * u, 10 * u, 7 * u);
        paint(cr, rgb(0x9bd86a), 3);
      }
      circle(cr, cx - 40 * u, cy + 2 * u, 15 * u);
      paint(cr, rgb(0x9bd86a), 3.5);
      eyeDot(cr, cx - 44 * u, cy - 2 * u, 3.5 * u);
      cairo_new_path(cr);
      // With y pointing down, cairo's angles grow clockwise, so pi to 2 pi is the upper half of
      // the circle. Closing the path adds the flat underside at cy + 16u.
      cairo_arc(cr, cx + 4 * u, cy + 16 * u, 38 * u, kPi, 2 * kPi);
      cairo_close_path(cr);
      paint(cr, kGo, 3.5);
      for (int k = -1; k <= 1; ++k) {
        circle(cr, cx + 4 * u + k * 20 * u, cy + 2 * u - std::abs(k) * 0 * u, 7 * u);
        setColor(cr, withAlpha(rgb(0x3f8a3a), 0.6));
        cairo_fill(cr);
      }
      break;
    }
    case 5: {  // whale with a spout
      // One closed outline that starts and ends at the left side: over the back, up along the
      // tail, down under it, and back along the belly. Each curve starts where the last one ended,
      // so a moved end point affects both neighbours.
      cairo_move_to(cr, cx - 42 * u, cy + 4 * u);
      cairo_curve_to(cr, cx - 42 * u, cy - 34 * u, cx + 30 * u, cy - 34 * u, cx + 30 * u, cy + 4 * u);
      cairo_curve_to(cr, cx + 40 * u, cy - 4 * u, cx + 46 * u, cy - 16 * u, cx + 48 * u, cy - 6 * u);
      cairo_curve_to(cr, cx + 46 * u, cy + 10 * u, cx + 40 * u, cy + 24 * u, cx + 10 * u, cy + 26 * u);
      cairo_curve_to(cr, cx - 20 * u, cy + 28 * u, cx - 42 * u, cy + 22 * u, cx - 42 * u, cy + 4 * u);
      cairo_close_path(cr);
      paint(cr, kBlue, 3.5);
      ellipse(cr, cx - 10 * u, cy + 14 * u, 26 * u, 9 * u);
      paint(cr, rgb(0xbfe6f5), 0);
      eyeDot(cr, cx - 24 * u, cy - 4 * u, 4.5 * u);
      // The three jets share a starting point and fan out by 12u at the top, the middle one going
      // straight up.
      for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, cx - 4 * u, cy - 28 * u);
        cairo_line_to(cr, cx - 4 * u + k * 12 * u, cy - 46 * u);
        line(cr, kWater, 4 * u);
      }
      break;
    }
    case 6: {  // frog
      ellipse(cr, cx, cy + 12 * u, 38 * u, 26 * u);
      paint(cr, rgb(0x7fd36a), 3.5);
      // Each eye is finished inside the loop: a green bump, the white, then the pupil, 1u lower
      // than the white's centre. The glint in eyeDot is not mirrored, so both eyes seem lit from
      // the same side.
      for (int k : {-1, 1}) {
        circle(cr, cx + k * 18 * u, cy - 16 * u, 13 * u);
        paint(cr, rgb(0x7fd36a), 3.5);
        circle(cr, cx + k * 18 * u, cy - 16 * u, 8 * u);
        paint(cr, kWhite, 2);
        eyeDot(cr, cx + k * 18 * u, cy - 15 * u, 4 * u);
        cheek(cr, cx + k * 24 * u, cy + 8 * u, 6 * u);
      }
      smile(cr, cx, cy + 6 * u, 26 * u);
      break;
    }
    case 7: {  // octopus
      // Each arm is stroked twice along the same curve, 12u in the outline colour and then 7u in
      // purple, which leaves a rim of 2.5u on both sides. The two curves must stay identical. The
      // head is painted afterwards and covers the upper ends.
      for (int k = 0; k < 5; ++k) {
        double x = cx + (k - 2) * 15 * u;
        cairo_move_to(cr, x, cy + 6 * u);
        cairo_curve_to(cr, x - 6 * u, cy + 26 * u, x + 8 * u, cy + 30 * u, x + 2 * u, cy + 40 * u);
        line(cr, kOutline, 12 * u);
        cairo_move_to(cr, x, cy + 6 * u);
        cairo_curve_to(cr, x - 6 * u, cy + 26 * u, x + 8 * u, cy + 30 * u, x + 2 * u, cy + 40 * u);
        line(cr, kPurple, 7 * u);
      }
      ellipse(cr, cx, cy - 8 * u, 34 * u, 30 * u);
      paint(cr, kPurple, 3.5);
      eyeDot(cr, cx - 12 * u, cy - 8 * u, 5 * u);
      eyeDot(cr, cx + 12 * u, cy - 8 * u, 5 * u);
      smile(cr, cx, cy + 4 * u, 12 * u);
      break;
    }
    case 8: {  // beach ball
      circle(cr, cx, cy, 38 * u);
      paint(cr, kWhite, 3.5);
      const Color seg[] = {kRed, kStar, kBlue};
      for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        circle(cr, cx, cy, 38 * u);
        // The clip trims the wedge to the ball. The wedge's radius is 40u against the ball's 38u,
        // so its own curved edge never shows. cairo can only narrow a clip, hence the save and
        // restore around each wedge; without them the outline drawn later would be cut as well.
        cairo_clip(cr);
        cairo_move_to(cr, cx, cy);
        // Each wedge spans 60 degrees and they start 120 degrees apart, so white from the base
        // circle shows between them. For k = 1 the wedge runs from 120 to 180 degrees. The move to
        // the centre beforehand gives the wedge its first straight side.
        cairo_arc(cr, cx, cy, 40 * u, k * 2 * kPi / 3, k * 2 * kPi / 3 + kPi / 3);
        cairo_close_path(cr);
        setColor(cr, seg[k]);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      // The wedges have covered the inner half of the first outline, so it is stroked again on
      // top.
      circle(cr, cx, cy, 38 * u);
      line(cr, kOutline, 3.5);
      circle(cr, cx, cy, 7 * u);
      paint(cr, kWhite, 2.5);
      shine(cr, cx - 14 * u, cy - 18 * u, 10 * u, 5 * u);
      break;
    }
    case 9: {  // starfish
      star(cr, cx, cy, 42 * u, 20 * u, 5);
      // The join style belongs to the drawing state and not to the path, so it can be set after
      // the star is built, as long as that happens before the outline is stroked.
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      paint(cr, rgb(0xff8c7a), 3.5);
      eyeDot(cr, cx - 8 * u, cy - 4 * u, 4 * u);
      eyeDot(cr, cx + 8 * u, cy - 4 * u, 4 * u);
      smile(cr, cx, cy + 5 * u, 10 * u);
      for (int k = 0; k < 5; ++k) {
        // Starts straight up and steps by 72 degrees, putting one dot in each fifth of the star.
        // Their distance of 28u lies between the star's inner 20u and outer 42u.
        double a = -kPi / 2 + k * 2 * kPi / 5;
        circle(cr, cx + 28 * u * std::cos(a), cy + 28 * u * std::sin(a), 2.5 * u);
        setColor(cr, withAlpha(kWhite, 0.8));
        cairo_fill(cr);
      }
      break;
    }
    default: {  // penguin
      // The white belly reaches up to 16u above cy and the eyes sit at 18u above it, near its top
      // edge. The feet come last and overlap the bottom of the body, which ends at cy + 44u.
      ellipse(cr, cx, cy + 4 * u, 30 * u, 40 * u);
      paint(cr, rgb(0x3d4a66), 3.5);
      ellipse(cr, cx, cy + 12 * u, 20 * u, 28 * u);
      paint(cr, kWhite, 0);
      eyeDot(cr, cx - 9 * u, cy - 18 * u, 4 * u);
      eyeDot(cr, cx + 9 * u, cy - 18 * u, 4 * u);
      cairo_move_to(cr, cx - 7 * u, cy - 10 * u);
      cairo_line_to(cr, cx + 7 * u, cy - 10 * u);
      cairo_line_to(cr, cx, cy - 2 * u);
      cairo_close_path(cr);
      paint(cr, kWarm, 2.5);
      for (int k : {-1, 1}) {
        ellipse(cr, cx + k * 12 * u, cy + 44 * u, 10 * u, 5 * u);
        paint(cr, kWarm, 2.5);
      }
      break;
    }
  }
}

// ---------------------------------------------------------------- cuddly toys (table + one shape)
enum class Ears { Round, Long, Big, Pointy, Floppy, Tufts, None };
// One row of looks for plush(). The flags switch on extra steps there; they do not describe an
// item completely, because plush() also tests the item number for the owl, the star and the bow.
struct Plush {
  uint32_t fur, inner;  // head colour, muzzle / inner ear colour
  Ears ears;
  bool trunk, mane, patches;
};
// Row n - 1 belongs to item n. If rows are reordered, the tests for 8, 9 and 10 in plush() have to
// move with them, or the beak, star shape and bow end up on other toys.
constexpr Plush kPlush[10] = {
    {0xc8875a, 0xf2d2b0, Ears::Round, false, false, false},   // 1 teddy bear
    {0xf7c1d6, 0xffe6ee, Ears::Long, false, false, false},    // 2 bunny
    {0xa9b8d6, 0xd6def0, Ears::Big, true, false, false},      // 3 elephant
    {0xffb066, 0xffe2c0, Ears::Pointy, false, false, false},  // 4 kitten
    {0xe8cfa6, 0xfff1dc, Ears::Floppy, false, false, false},  // 5 puppy
    {0xffffff, 0x4a4a5a, Ears::Round, false, false, true},    // 6 panda
    {0xffc94d, 0xfff0c0, Ears::Round, false, true, false},    // 7 lion
    {0xb0906a, 0xf6e6c8, Ears::Tufts, false, false, false},   // 8 owl
    {0xffe066, 0xfff6c0, Ears::None, false, false, false},    // 9 star
    {0x9fe0c8, 0xe6fff6, Ears::Round, false, false, false},   // 10 frog-green bear
};

// Paints from back to front: body, mane, most ears, head, hanging ears, eye surrounds and muzzle,
// eyes and cheeks, then trunk, beak or nose. The head is a circle of radius r around (cx, cy), and
// the parts around it are placed in fractions of r.
void plush(cairo_t* cr, double cx, double cy, double s, int i) {
  // The number must be at least 1, since the remainder of a negative value stays negative and 0
  // would index row -1. Numbers above 10 wrap to a row, yet the tests on i below do not wrap: 18
  // takes the owl's row without its beak.
  const Plush& p = kPlush[(i - 1) % 10];
  const double u = s / 100.0, r = 30 * u;
  const Color fur = rgb(p.fur), inner = rgb(p.inner);
  // This item has neither head nor ears and returns before those steps; from its row it uses just
  // the fur colour.
  if (i == 9) {  // a soft star with a face
    star(cr, cx, cy, 46 * u, 24 * u, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint(cr, fur, 3.5);
    eyeDot(cr, cx - 9 * u, cy - 2 * u, 4 * u);
    eyeDot(cr, cx + 9 * u, cy - 2 * u, 4 * u);
    cheek(cr, cx - 15 * u, cy + 8 * u, 5 * u);
    cheek(cr, cx + 15 * u, cy + 8 * u, 5 * u);
    smile(cr, cx, cy + 6 * u, 10 * u);
    return;
  }
  // body peeking below the head
  ellipse(cr, cx, cy + 32 * u, 24 * u, 16 * u);
  paint(cr, fur, 3.5);
  if (p.mane) {
    // About 1.4 times the head's radius and painted before it, so that only a ring remains visible
    // around the face.
    blob(cr, cx, cy - 4 * u, r * 1.45, r * 1.4, 12, 0.12, 7);
    paint(cr, rgb(0xd9822b), 3.5);
  }
  // These ears go under the head, which hides their inner ends and makes them look attached.
  switch (p.ears) {
    case Ears::Round:
      for (int k : {-1, 1}) {
        // The ear's centre is about 1.17 r from the head's centre and its radius is 0.38 r, so it
        // starts at about 0.79 r and the head covers the part up to r. The smaller inner circle
        // lies almost entirely outside the head.
        circle(cr, cx + k * r * 0.8, cy - r * 0.85, r * 0.38);
        paint(cr, p.patches ? rgb(0x4a4a5a) : fur, 3.5);
        if (!p.patches) {
          circle(cr, cx + k * r * 0.8, cy - r * 0.85, r * 0.2);
          paintFlat(cr, inner, 0);
        }
      }
      break;
    case Ears::Long:
      for (int k : {-1, 1}) {
        // The ears run from 0.75 r to 2.15 r above the centre, which is up to 64.5u: higher than
        // the 50u that half of s would suggest.
        ellipse(cr, cx + k * r * 0.42, cy - r * 1.45, r * 0.26, r * 0.7);
        paint(cr, fur, 3.5);
        ellipse(cr, cx + k * r * 0.42, cy - r * 1.4, r * 0.12, r * 0.5);
        paintFlat(cr, rgb(0xff9fbf), 0);
      }
      break;
    case Ears::Big:
      for (int k : {-1, 1}) {
        ellipse(cr, cx + k * r * 1.05, cy - r * 0.1, r * 0.55, r * 0.72);
        paint(cr, fur, 3.5);
        ellipse(cr, cx + k * r * 1.05, cy - r * 0.1, r * 0.32, r * 0.48);
        paintFlat(cr, rgb(0xf7b8c8), 0);
      }
      break;
    case Ears::Pointy:
      for (int k : {-1, 1}) {
        // Both base corners lie just within the head's circle, at about 0.996 r and 0.86 r from
        // its centre, so the head hides the base edge and leaves the tip at about 1.54 r showing.
        cairo_move_to(cr, cx + k * r * 0.95, cy - r * 0.3);
        cairo_line_to(cr, cx + k * r * 0.75, cy - r * 1.35);
        cairo_line_to(cr, cx + k * r * 0.15, cy - r * 0.85);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        paint(cr, fur, 3.5);
      }
      break;
    case Ears::Floppy: break;  // drawn after the head
    case Ears::Tufts:
      for (int k : {-1, 1}) {
        cairo_move_to(cr, cx + k * r * 0.9, cy - r * 0.5);
        cairo_line_to(cr, cx + k * r * 0.95, cy - r * 1.25);
        cairo_line_to(cr, cx + k * r * 0.35, cy - r * 0.9);
        cairo_close_path(cr);
        paint(cr, darker(fur, 0.2), 3.5);
      }
      break;
    case Ears::None: break;
  }
  circle(cr, cx, cy, r);
  paint(cr, fur, 3.5);
  // Hanging ears lie across the sides of the face, from 0.65 r to 1.25 r, so they can only be
  // painted once the head is there.
  if (p.ears == Ears::Floppy) {
    for (int k : {-1, 1}) {
      ellipse(cr, cx + k * r * 0.95, cy + r * 0.05, r * 0.3, r * 0.62);
      paint(cr, rgb(0xb07a4a), 3.5);
    }
  }
  // The patches share the eyes' horizontal position of 0.4 r and must come before eyeDot, or they
  // would cover the eyes.
  if (p.patches) {
    for (int k : {-1, 1}) {
      ellipse(cr, cx + k * r * 0.4, cy - r * 0.05, r * 0.28, r * 0.34);
      paintFlat(cr, rgb(0x4a4a5a), 0);
    }
  }
  if (i == 8) {  // owl: big eye discs and a beak
    for (int k : {-1, 1}) {
      circle(cr, cx + k * r * 0.42, cy - r * 0.1, r * 0.38);
      paint(cr, inner, 2.5);
    }
  } else if (!p.trunk) {
    // The muzzle is left out for the owl, which has eye discs, and for the trunk, which takes its
    // place. With patches the row's inner colour is dark, so white is used instead.
    ellipse(cr, cx, cy + r * 0.38, r * 0.46, r * 0.34);
    paintFlat(cr, p.patches ? kWhite : inner, 0);
  }
  eyeDot(cr, cx - r * 0.4, cy - r * 0.1, r * 0.14);
  eyeDot(cr, cx + r * 0.4, cy - r * 0.1, r * 0.14);
  cheek(cr, cx - r * 0.62, cy + r * 0.35, r * 0.16);
  cheek(cr, cx + r * 0.62, cy + r * 0.35, r * 0.16);
  if (p.trunk) {
    cairo_move_to(cr, cx, cy + r * 0.1);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.9, cx + r * 0.4, cy + r * 1.1, cx + r * 0.55, cy + r * 0.8);
    // A wide outline stroke under a narrower fur stroke on the same curve: 0.42 r against 0.28 r
    // leaves a rim of 0.07 r on each side. Change both curves together.
    line(cr, kOutline, r * 0.42);
    cairo_move_to(cr, cx, cy + r * 0.1);
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.9, cx + r * 0.4, cy + r * 1.1, cx + r * 0.55, cy + r * 0.8);
    line(cr, fur, r * 0.28);
  } else if (i == 8) {
    cairo_move_to(cr, cx - r * 0.12, cy + r * 0.2);
    cairo_line_to(cr, cx + r * 0.12, cy + r * 0.2);
    cairo_line_to(cr, cx, cy + r * 0.45);
    cairo_close_path(cr);
    paint(cr, kWarm, 2.5);
  } else {
    ellipse(cr, cx, cy + r * 0.24, r * 0.13, r * 0.09);
    paintFlat(cr, rgb(0x3a2a22), 0);
    smile(cr, cx, cy + r * 0.42, r * 0.34);
  }
  if (i == 10) {  // a little bow
    for (int k : {-1, 1}) {
      // Two triangles meet at a point just below the chin, at 1.02 r. They are painted last so
      // that the knot lies over both head and body.
      cairo_move_to(cr, cx, cy + r * 1.02);
      cairo_line_to(cr, cx + k * r * 0.38, cy + r * 0.84);
      cairo_line_to(cr, cx + k * r * 0.38, cy + r * 1.22);
      cairo_close_path(cr);
      paint(cr, kPink, 2.5);
    }
  }
}

// ---------------------------------------------------------------- foods
void plate(cairo_t* cr, double cx, double cy, double u) {
  // The plate's centre is 18u below cy, so food drawn around cy rests on it. Unlike food(), this
  // takes the unit u and not the full size, as bowl() and bowlTop() do.
  ellipse(cr, cx, cy + 18 * u, 48 * u, 22 * u);
  paint(cr, kWhite, 3.5, 0.1, 0.12);
  ellipse(cr, cx, cy + 16 * u, 36 * u, 15 * u);
  line(cr, rgb(0xe6dccf), 2.5);
}
// Here cy is the height of the rim, not the middle. The control points are 40u down, which brings
// the bottom of the curve to 30u below the rim.
void bowl(cairo_t* cr, double cx, double cy, double u, Color c) {
  cairo_move_to(cr, cx - 44 * u, cy);
  cairo_curve_to(cr, cx - 44 * u, cy + 40 * u, cx + 44 * u, cy + 40 * u, cx + 44 * u, cy);
  cairo_close_path(cr);
  paint(cr, c, 3.5);
  shine(cr, cx - 24 * u, cy + 12 * u, 8 * u, 4 * u, 30, 0.55);
}
// Call it after bowl() with the same cx, cy and u: its half width of 44u matches the rim, so the
// ellipse meets the bowl's corners and hides the straight top edge.
void bowlTop(cairo_t* cr, double cx, double cy, double u, Color fill) {
  ellipse(cr, cx, cy, 44 * u, 12 * u);
  paint(cr, fill, 3.5, 0.2, 0.1);
}

// Works like bathToy(): cases 1 to 9, with the yogurt for 10 and any other number. Plates and
// bowls are drawn before what lies on or in them.
void food(cairo_t* cr, double cx, double cy, double s, int i) {
  const double u = s / 100.0;
  switch (i) {
    case 1: {  // sandwich
      cairo_move_to(cr, cx - 40 * u, cy + 26 * u);
      cairo_line_to(cr, cx + 40 * u, cy + 26 * u);
      cairo_line_to(cr, cx, cy - 34 * u);
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      paint(cr, rgb(0xf3d09a), 3.5);
      cairo_move_to(cr, cx - 34 * u, cy + 18 * u);
      cairo_curve_to(cr, cx - 10 * u, cy + 8 * u, cx + 10 * u, cy + 24 * u, cx + 34 * u, cy + 14 * u);
      line(cr, kGo, 7 * u);
      cairo_move_to(cr, cx - 30 * u, cy + 10 * u);
      cairo_line_to(cr, cx + 30 * u, cy + 8 * u);
      line(cr, rgb(0xff8f8f), 6 * u);
      cairo_move_to(cr, cx - 26 * u, cy + 2 * u);
      cairo_line_to(cr, cx + 26 * u, cy);
      line(cr, kStar, 5 * u);
      // The fillings reach the slanted sides: at 10u below cy the triangle is about 29.3u wide to
      // each side, while the stroke there starts 30u out. Tracing the triangle again puts a clean
      // edge over their ends.
      cairo_move_to(cr, cx - 40 * u, cy + 26 * u);
      cairo_line_to(cr, cx + 40 * u, cy + 26 * u);
      cairo_line_to(cr, cx, cy - 34 * u);
      cairo_close_path(cr);
      line(cr, kOutline, 3.5);
      break;
    }
    case 2: {  // pizza slice
      cairo_move_to(cr, cx - 38 * u, cy - 28 * u);
      cairo_curve_to(cr, cx - 10 * u, cy - 40 * u, cx + 20 * u, cy - 38 * u, cx + 40 * u, cy - 26 * u);
      cairo_line_to(cr, cx, cy + 40 * u);
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      paint(cr, rgb(0xffd166), 3.5);
      // Only the back edge is traced again, left open, so the thick crust stroke does not run down
      // the sides of the slice.
      cairo_move_to(cr, cx - 38 * u, cy - 28 * u);
      cairo_curve_to(cr, cx - 10 * u, cy - 40 * u, cx + 20 * u, cy - 38 * u, cx + 40 * u, cy - 26 * u);
      line(cr, rgb(0xd9913f), 9 * u);
      const double pep[][2] = {{-14, -14}, {12, -16}, {0, 6}, {-6, -28}, {22, -28}};
      for (auto& p : pep) {
        circle(cr, cx + p[0] * u, cy + p[1] * u, 6 * u);
        paint(cr, kRed, 2);
      }
      break;
    }
    case 3: {  // soup
      bowl(cr, cx, cy + 2 * u, u, rgb(0x9fd8f0));
      bowlTop(cr, cx, cy + 2 * u, u, rgb(0xffb347));
      for (int k = 0; k < 3; ++k) {
        circle(cr, cx - 16 * u + k * 16 * u, cy + 2 * u, 4 * u);
        paintFlat(cr, kGo, 0);
      }
      for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, cx + k * 14 * u, cy - 14 * u);
        // The control points pull 6u left and then 6u right while both ends share the same x,
        // which gives each wisp of steam its S shape.
        cairo_curve_to(cr, cx + k * 14 * u - 6 * u, cy - 24 * u, cx + k * 14 * u + 6 * u, cy - 30 * u, cx + k * 14 * u,
                       cy - 40 * u);
        line(cr, withAlpha(rgb(0xb0a0a0), 0.7), 3 * u);
      }
      break;
    }
    case 4: {  // salad
      bowl(cr, cx, cy + 2 * u, u, kWhite);
      const double leaf[][3] = {{-24, -4, 16}, {0, -10, 18}, {22, -4, 16}, {-10, -2, 12}, {12, -2, 12}};
      for (auto& l : leaf) {
        // Each entry is x, y and radius, flattened to 0.7 in height. The last argument differs
        // from leaf to leaf, and adding 40 keeps it positive before the conversion to unsigned: x
        // = -24 gives 16. A leaf placed further left than -40 would need a larger offset.
        blob(cr, cx + l[0] * u, cy + l[1] * u, l[2] * u, l[2] * 0.7 * u, 7, 0.2, uint32_t(l[0] + 40));
        paint(cr, kGo, 2.5);
      }
      circle(cr, cx - 8 * u, cy - 10 * u, 7 * u);
      paint(cr, kRed, 2);
      circle(cr, cx + 16 * u, cy - 12 * u, 6 * u);
      paint(cr, kRed, 2);
      ellipse(cr, cx + 2 * u, cy - 2 * u, 8 * u, 4 * u);
      paint(cr, rgb(0xfff3b0), 2);
      break;
    }
    case 5: {  // spaghetti
      plate(cr, cx, cy, u);
      blob(cr, cx, cy + 4 * u, 30 * u, 16 * u, 9, 0.15, 11);
      paint(cr, rgb(0xffe08a), 3);
      for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, cx - 14 * u + k * 7 * u, cy + 4 * u, 10 * u, kPi * 1.1, kPi * 1.9);
        line(cr, rgb(0xe0b04a), 2 * u);
      }
      for (int k = -1; k <= 1; ++k) {
        // The outer two meatballs are set 3u lower than the middle one, so the row follows the
        // mound.
        circle(cr, cx + k * 13 * u, cy - 2 * u + std::abs(k) * 3 * u, 6.5 * u);
        paint(cr, rgb(0xb5543a), 2.5);
      }
      break;
    }
    case 6: {  // fried egg with toast
      plate(cr, cx, cy, u);
      roundRect(cr, cx + 2 * u, cy - 18 * u, 34 * u, 34 * u, 8 * u);
      paint(cr, rgb(0xe6a35a), 3);
      roundRect(cr, cx + 7 * u, cy - 13 * u, 24 * u, 24 * u, 6 * u);
      paintFlat(cr, rgb(0xf8d9a0), 0);
      blob(cr, cx - 14 * u, cy + 2 * u, 24 * u, 16 * u, 8, 0.15, 21);
      paint(cr, kWhite, 3);
      circle(cr, cx - 14 * u, cy, 9 * u);
      paint(cr, rgb(0xffc21a), 2.5);
      shine(cr, cx - 17 * u, cy - 3 * u, 3 * u, 2 * u);
      break;
    }
    case 7: {  // pancakes with butter and syrup
      plate(cr, cx, cy + 6 * u, u);
      // Built from the bottom up, with centres at 12u, 1u and -10u relative to cy, so each pancake
      // covers the back of the one below. Syrup and butter follow because they lie on the top one.
      for (int k = 0; k < 3; ++k) {
        ellipse(cr, cx, cy + 12 * u - k * 11 * u, 34 * u, 11 * u);
        paint(cr, rgb(0xf0b45a), 3);
      }
      cairo_move_to(cr, cx - 30 * u, cy - 12 * u);
      cairo_curve_to(cr, cx - 20 * u, cy - 24 * u, cx + 20 * u, cy - 24 * u, cx + 30 * u, cy - 12 * u);
      cairo_line_to(cr, cx + 24 * u, cy + 2 * u);
      cairo_line_to(cr, cx + 20 * u, cy - 8 * u);
      cairo_close_path(cr);
      paintFlat(cr, rgb(0xb5651d, 0.85), 0);
      roundRect(cr, cx - 8 * u, cy - 26 * u, 16 * u, 10 * u, 3 * u);
      paint(cr, rgb(0xfff3a0), 2);
      break;
    }
    case 8: {  // rice bowl with broccoli
      bowl(cr, cx, cy + 2 * u, u, kPink);
      blob(cr, cx, cy - 2 * u, 40 * u, 14 * u, 11, 0.12, 31);
      paint(cr, kWhite, 3);
      for (int k : {-1, 1}) {
        circle(cr, cx + k * 14 * u, cy - 12 * u, 9 * u);
        paint(cr, rgb(0x4fa83a), 2.5);
        // The second, lighter circle is shifted 6u to the right on both sides, so the two florets
        // are copies and not mirror images.
        circle(cr, cx + k * 14 * u + 6 * u, cy - 16 * u, 7 * u);
        paint(cr, rgb(0x5cbf45), 2.5);
      }
      ellipse(cr, cx, cy - 8 * u, 9 * u, 6 * u);
      paint(cr, kWarm, 2);
      break;
    }
    case 9: {  // corn on the cob
      cairo_save(cr);
      // Moving the origin first and rotating second makes the cob turn around its own centre, so
      // the rest can be drawn upright around (0, 0). The angle of -0.6 radians is about 34 degrees
      // anticlockwise and leans the top to the left. The restore below ends this coordinate
      // system.
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, -0.6);
      for (int k : {-1, 1}) {
        cairo_move_to(cr, 0, 34 * u);
        cairo_curve_to(cr, k * 30 * u, 20 * u, k * 26 * u, -10 * u, k * 12 * u, -20 * u);
        cairo_line_to(cr, 0, 10 * u);
        cairo_close_path(cr);
        paint(cr, kGo, 3);
      }
      ellipse(cr, 0, -6 * u, 16 * u, 38 * u);
      paint(cr, rgb(0xffd84d), 3.5);
      // Seven rows of three kernels, centred on the cob at -6u. The outermost are 27u from its
      // middle, within its half height of 38u, so no clip is needed.
      for (int row = -3; row <= 3; ++row)
        for (int col = -1; col <= 1; ++col) {
          circle(cr, col * 7 * u, -6 * u + row * 9 * u, 3 * u);
          setColor(cr, withAlpha(kWhite, 0.45));
          cairo_fill(cr);
        }
      cairo_restore(cr);
      break;
    }
    default: {  // yogurt cup with berries
      cairo_move_to(cr, cx - 32 * u, cy - 14 * u);
      cairo_line_to(cr, cx + 32 * u, cy - 14 * u);
      cairo_line_to(cr, cx + 24 * u, cy + 36 * u);
      cairo_line_to(cr, cx - 24 * u, cy + 36 * u);
      cairo_close_path(cr);
      paint(cr, rgb(0xc9a7f2), 3.5);
      cairo_rectangle(cr, cx - 28 * u, cy + 4 * u, 56 * u, 10 * u);
      setColor(cr, withAlpha(kWhite, 0.7));
      cairo_fill(cr);
      blob(cr, cx, cy - 16 * u, 34 * u, 12 * u, 9, 0.12, 41);
      paint(cr, kWhite, 3);
      const double ber[][3] = {{-12, -24, 7}, {4, -28, 8}, {16, -20, 6}};
      for (auto& b : ber) {
        circle(cr, cx + b[0] * u, cy + b[1] * u, b[2] * u);
        // The colour follows from the side: x = -12 is red, 4 and 16 are blue. Moving a berry
        // across the middle also changes its colour.
        paint(cr, b[0] > 0 ? kBlue : kRed, 2);
      }
      break;
    }
  }
}

// ---------------------------------------------------------------- pacifiers (table + one shape)
enum class Shield { Round, Heart, Butterfly, Oval, Flower, Star, Cloud, Square, Bow, Bear };
// One row of looks for drawPacifier(): the outline to use and the colours of its three parts. No
// item number is tested there, so a row can be changed or moved on its own.
struct Pacifier {
  Shield shield;
  uint32_t plate, button, ring;
};
constexpr Pacifier kPacifier[10] = {
    {Shield::Round, 0x9fd8f0, 0xffffff, 0x4a90d9},     {Shield::Heart, 0xff9fbf, 0xffffff, 0xe86f8a},
    {Shield::Butterfly, 0xc9a7f2, 0xffe066, 0xa77bd6}, {Shield::Oval, 0x9fe0a8, 0xffffff, 0x6cc04a},
    {Shield::Flower, 0xffcf4a, 0xff8a3d, 0xff8a3d},    {Shield::Star, 0xffe066, 0xffffff, 0x2fa4a9},
    {Shield::Cloud, 0xffffff, 0x9fd8f0, 0x7cc6e8},     {Shield::Square, 0xff8a8a, 0xffffff, 0xe94b4b},
    {Shield::Bow, 0xf7a1c4, 0xffffff, 0xa77bd6},       {Shield::Bear, 0xe0b083, 0xfff1dc, 0xb07a4a},
};

// Only builds the path; the caller paints it, which lets one paint call serve all shapes. Several
// shapes consist of overlapping pieces in a single path, so circle and ellipse have to add to it
// and not start afresh. There is no default: a new Shield value needs its own case or nothing is
// added.
void shieldPath(cairo_t* cr, Shield s, double cx, double cy, double r) {
  switch (s) {
    case Shield::Round: circle(cr, cx, cy, r); break;
    case Shield::Heart: heart(cr, cx, cy + r * 0.05, r * 2.1); break;
    case Shield::Butterfly:
      for (int k : {-1, 1}) {
        ellipse(cr, cx + k * r * 0.55, cy - r * 0.2, r * 0.55, r * 0.62);
        ellipse(cr, cx + k * r * 0.5, cy + r * 0.45, r * 0.42, r * 0.4);
      }
      break;
    case Shield::Oval: ellipse(cr, cx, cy, r * 1.15, r * 0.78); break;
    case Shield::Flower:
      for (int k = 0; k < 6; ++k) {
        double a = k * kPi / 3;
        // Six petals of radius 0.5 r sit 0.55 r from the middle, which leaves a tiny gap at the
        // very centre. The button, with radius 0.34 r, covers it.
        circle(cr, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.5);
      }
      break;
    case Shield::Star: star(cr, cx, cy, r * 1.15, r * 0.62, 5); break;
    case Shield::Cloud: cloud(cr, cx, cy, r * 2.3, r * 1.4); break;
    case Shield::Square: roundRect(cr, cx - r, cy - r * 0.85, r * 2, r * 1.7, r * 0.45); break;
    case Shield::Bow:
      // A figure of eight drawn in one go: out along the top left, back along the bottom left to
      // the centre, then the same on the right.
      cairo_move_to(cr, cx, cy);
      cairo_curve_to(cr, cx - r * 0.6, cy - r * 1.1, cx - r * 1.3, cy - r * 0.6, cx - r * 1.1, cy);
      cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.6, cx - r * 0.6, cy + r * 1.1, cx, cy);
      cairo_curve_to(cr, cx + r * 0.6, cy - r * 1.1, cx + r * 1.3, cy - r * 0.6, cx + r * 1.1, cy);
      cairo_curve_to(cr, cx + r * 1.3, cy + r * 0.6, cx + r * 0.6, cy + r * 1.1, cx, cy);
      cairo_close_path(cr);
      break;
    case Shield::Bear:
      circle(cr, cx, cy, r * 0.85);
      circle(cr, cx - r * 0.72, cy - r * 0.65, r * 0.36);
      circle(cr, cx + r * 0.72, cy - r * 0.65, r * 0.36);
      break;
  }
}
}  // namespace

// cy is the centre of the shield, not of the whole drawing. The ring's outer edge reaches 1.65 r
// below it, about 0.56 of size plus a thin outline, while a round shield rises only 0.34 of size
// above it. Callers that want it to look centred must shift it up. The index must be at least 1.
void drawPacifier(cairo_t* cr, double cx, double cy, double size, int index) {
  // Front view: the ring hangs below, the shield with two air holes, the button in the middle.
  const Pacifier& p = kPacifier[(index - 1) % 10];
  const double r = size * 0.34;
  // Drops any path the caller left behind, which would otherwise be stroked together with the
  // ring.
  cairo_new_path(cr);
  circle(cr, cx, cy + r * 0.95, r * 0.55);
  // The ring's outline is a stroke wider by 3 beneath the coloured one, showing 1.5 on the inside
  // and the outside. The shield is painted afterwards and covers the top of the ring.
  line(cr, kOutline, r * 0.3 + 3);
  circle(cr, cx, cy + r * 0.95, r * 0.55);
  line(cr, rgb(p.ring), r * 0.3);
  shieldPath(cr, p.shield, cx, cy, r);
  paint(cr, rgb(p.plate, 0.95), 3, 0.45, 0.15);
  for (int k : {-1, 1}) {
    // The holes span 0.43 r to 0.67 r from the middle and so stay clear of the button at 0.34 r.
    // Their colour is derived from the plate, so it follows changes in the table.
    ellipse(cr, cx + k * r * 0.55, cy + r * 0.05, r * 0.12, r * 0.17);
    paintFlat(cr, withAlpha(darker(rgb(p.plate), 0.4), 0.8), 0);
  }
  circle(cr, cx, cy, r * 0.34);
  paint(cr, rgb(p.button), 2.5, 0.5, 0.15);
  shine(cr, cx - r * 0.45, cy - r * 0.45, r * 0.22, r * 0.1, -35, 0.7);
}

// size sets the scale and is not a strict bounding box: the bunny's ears reach 0.645 of size above
// cy, so leave room there.
void drawSleepToy(cairo_t* cr, double cx, double cy, double size, int index) { plush(cr, cx, cy, size, index); }

void paintBathToy(cairo_t* cr, int w, int h, int index) {
  // A little ripple under the toy, then the toy.
  ellipse(cr, w / 2.0, h - 16, w / 2.0 - 10, 9);
  setColor(cr, rgb(0x7fd0f0, 0.55));
  cairo_fill(cr);
  // The shorter side sets the size, so the toy keeps its proportions in an oblong picture. The
  // ripple is placed by fixed distances from the edges and does not scale with the toy.
  bathToy(cr, w / 2.0, h / 2.0 - 2, std::min(w, h) * 0.95, index);
}

void paintBathToyButton(cairo_t* cr, int w, int h, int index) {
  itemButton(cr, w, h, rgb(0xbfe6f5));
  // The button's face runs from 5 to w - 7, so its middle is w / 2 - 1: for w = 100 that is 49.
  // The toy's size depends on w alone, which suits buttons about as tall as they are wide.
  bathToy(cr, w / 2.0 - 1, h / 2.0 - 2, w * 0.72, index);
}

void paintSleepToyButton(cairo_t* cr, int w, int h, int index) {
  itemButton(cr, w, h, rgb(0xd8d2f5));
  plush(cr, w / 2.0 - 1, h / 2.0 - 2, w * 0.72, index);
}

void paintPacifierButton(cairo_t* cr, int w, int h, int index) {
  itemButton(cr, w, h, rgb(0xfff0d0));
  // Lifted by 10 to make room for the ring. On a 100 by 100 button the size is 80 and the ring
  // ends about 46 below the centre at 40, so near 86, inside the face that ends at 93.
  drawPacifier(cr, w / 2.0 - 1, h / 2.0 - 10, w * 0.8, index);
}

void paintFood(cairo_t* cr, int w, int h, int index) { food(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.98, index); }

// ---------------------------------------------------------------- fruits
void paintFruit(cairo_t* cr, int w, int h, int index) {
  // The centre is 4 below the middle of the picture, giving room for leaves and stalks at the top.
  // u is taken from the shorter side, so the fruit is not stretched.
  const double cx = w / 2.0, cy = h / 2.0 + 4, u = std::min(w, h) / 100.0;
  // Draws a leaf that turns around its base: the ellipse runs from -2u to 22u along the rotated
  // axis, so (x, y) is where it is attached. Negative angles point it upwards. The save and
  // restore keep the turn from affecting later shapes.
  auto leaf = [&](double x, double y, double a) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    ellipse(cr, 10 * u, 0, 12 * u, 5.5 * u);
    paint(cr, kGo, 2.5);
    cairo_restore(cr);
  };
  // Cases cover 1 to 5; 6 and any other number give the watermelon.
  switch (index) {
    case 1: {  // strawberry
      cairo_move_to(cr, cx, cy + 40 * u);
      cairo_curve_to(cr, cx - 50 * u, cy + 6 * u, cx - 40 * u, cy - 34 * u, cx, cy - 28 * u);
      cairo_curve_to(cr, cx + 40 * u, cy - 34 * u, cx + 50 * u, cy + 6 * u, cx, cy + 40 * u);
      cairo_close_path(cr);
      paint(cr, kRed, 3.5);
      for (int k = 0; k < 9; ++k) {
        // The cosine of steps of 2.4 radians scatters the seeds sideways while k % 3 puts them in
        // three rows, giving the same pattern on each run. For k = 4, x is about -17.7u and y is
        // 6u below cy.
        ellipse(cr, cx + std::cos(k * 2.4) * (10 + k * 2) * u, cy - 6 * u + (k % 3) * 12 * u, 1.8 * u, 3 * u);
        paintFlat(cr, kYellow, 0);
      }
      // The angles run from -27 to about -157 degrees, fanning the leaves from right to left over
      // the top.
      for (int k = 0; k < 5; ++k) leaf(cx, cy - 30 * u, -kPi * 0.15 - k * kPi * 0.18);
      shine(cr, cx - 18 * u, cy - 12 * u, 5 * u, 10 * u, 20);
      break;
    }
    case 2: {  // banana
      cairo_move_to(cr, cx - 40 * u, cy - 26 * u);
      cairo_curve_to(cr, cx - 36 * u, cy + 30 * u, cx + 20 * u, cy + 40 * u, cx + 44 * u, cy + 4 * u);
      cairo_curve_to(cr, cx + 24 * u, cy + 20 * u, cx - 16 * u, cy + 12 * u, cx - 28 * u, cy - 30 * u);
      cairo_close_path(cr);
      paint(cr, rgb(0xffdf4d), 3.5);
      // The stalk covers the short straight edge that closes the outline between the two curves.
      roundRect(cr, cx - 44 * u, cy - 38 * u, 12 * u, 12 * u, 3 * u);
      paint(cr, rgb(0x8a6a3a), 2.5);
      break;
    }
    case 3: {  // orange
      circle(cr, cx, cy, 38 * u);
      paint(cr, rgb(0xffa23a), 3.5);
      for (int k = 0; k < 12; ++k) {
        // Steps of 2.1 radians go around without repeating within the twelve dots, on a ring
        // slightly wider than it is high.
        circle(cr, cx + std::cos(k * 2.1) * 24 * u, cy + std::sin(k * 2.1) * 22 * u, 1.6 * u);
        paintFlat(cr, withAlpha(darker(rgb(0xffa23a), 0.25), 0.6), 0);
      }
      leaf(cx + 2 * u, cy - 36 * u, -0.5);
      shine(cr, cx - 16 * u, cy - 16 * u, 9 * u, 5 * u);
      break;
    }
    case 4: {  // apple
      // Starts and ends in the dip at the top, and the right half mirrors the left; change control
      // points in pairs. The stalk begins at the same dip.
      cairo_move_to(cr, cx, cy - 24 * u);
      cairo_curve_to(cr, cx - 24 * u, cy - 40 * u, cx - 48 * u, cy - 14 * u, cx - 40 * u, cy + 12 * u);
      cairo_curve_to(cr, cx - 32 * u, cy + 42 * u, cx - 10 * u, cy + 42 * u, cx, cy + 34 * u);
      cairo_curve_to(cr, cx + 10 * u, cy + 42 * u, cx + 32 * u, cy + 42 * u, cx + 40 * u, cy + 12 * u);
      cairo_curve_to(cr, cx + 48 * u, cy - 14 * u, cx + 24 * u, cy - 40 * u, cx, cy - 24 * u);
      cairo_close_path(cr);
      paint(cr, rgb(0x8fd34a), 3.5);
      cairo_move_to(cr, cx, cy - 24 * u);
      cairo_line_to(cr, cx + 4 * u, cy - 40 * u);
      line(cr, kOutline, 4 * u);
      leaf(cx + 4 * u, cy - 36 * u, -0.4);
      shine(cr, cx - 20 * u, cy - 8 * u, 6 * u, 11 * u, 15);
      break;
    }
    case 5: {  // grapes
      const double g[][2] = {{-18, -18}, {0, -20}, {18, -18}, {-10, -2}, {10, -2},
                             {-18, 14},  {0, 14},  {18, 14},  {-8, 30},  {8, 30}};
      // The table runs from the top row down, so lower grapes overlap the ones above: rows are 16u
      // apart and a grape is 23u across. Each glint is drawn with its grape so that the next one
      // can cover it.
      for (auto& p : g) {
        circle(cr, cx + p[0] * u, cy + p[1] * u, 11.5 * u);
        paint(cr, kPurple, 2.8);
        shine(cr, cx + p[0] * u - 4 * u, cy + p[1] * u - 4 * u, 3 * u, 2 * u);
      }
      cairo_move_to(cr, cx, cy - 30 * u);
      cairo_line_to(cr, cx + 2 * u, cy - 42 * u);
      line(cr, kOutline, 4 * u);
      leaf(cx + 2 * u, cy - 38 * u, -0.3);
      break;
    }
    default: {  // watermelon slice
      cairo_new_path(cr);
      // Going from pi down to 0 passes through the downward direction, so this is the lower half
      // of the circle; cairo_arc with the same angles would give the upper half. The flesh repeats
      // it with 38u instead of 46u, which leaves 8u of rind.
      cairo_arc_negative(cr, cx, cy - 12 * u, 46 * u, kPi, 0);
      cairo_close_path(cr);
      paint(cr, kGo, 3.5);
      cairo_new_path(cr);
      cairo_arc_negative(cr, cx, cy - 12 * u, 38 * u, kPi, 0);
      cairo_close_path(cr);
      paintFlat(cr, rgb(0xff6b7a), 0);
      for (int k = 0; k < 6; ++k) {
        // Spreads the seeds from 27 to 153 degrees, evenly about straight down, which keeps them
        // away from the flat top edge.
        double a = kPi * (0.15 + k * 0.14);
        ellipse(cr, cx + std::cos(a) * 22 * u, cy - 12 * u + std::sin(a) * 20 * u, 2.5 * u, 4 * u);
        paintFlat(cr, rgb(0x3a2a22), 0);
      }
      break;
    }
  }
}

}  // namespace assetgen
