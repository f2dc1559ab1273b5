// SPDX-License-Identifier: GPL-3.0-or-later
// The four characters. Each is drawn in parts on its bones so the scenes' targets land on the
// right feature (see the offsets beside each rig) and animated with real motion: breathing,
// blinking, looking about, a happy bounce, eating, a sleepy face.
#include "skeletons.h"

#include <cmath>
#include <string>

#include "canvas.h"
#include "pictures.h"
#include "rig.h"

namespace assetgen {

using namespace art;

namespace {
// Angles given to cairo are in radians and, with y pointing down, grow clockwise on the screen. So
// an arc from 1.1 to 1.9 times kPi passes over the top of its circle, and one through 0.5 times
// kPi passes under the bottom.
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- shared face and body pieces

void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Color c) {
  // A limb is three strokes over one another: a wide one in the outline colour, the limb's own
  // colour on top, and a pale streak. The first is 2 * kLine wider than the second, so a border of
  // kLine shows on both sides. The path is laid anew before each stroke.
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  line(cr, kOutline, w + 2 * kLine);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  line(cr, c, w);
  // The streak moves left by 0.15 w and is 0.3 w wide, so it lies between the limb's centre line
  // and 0.3 w to the left of it. With w = 50 it is 15 wide and 7.5 off centre. The shift is in x,
  // so it suits limbs that run more up and down than sideways.
  cairo_move_to(cr, x0 - w * 0.15, y0);
  cairo_line_to(cr, x1 - w * 0.15, y1);
  line(cr, withAlpha(kWhite, 0.18), w * 0.3);
}

// The oval and its three finger lines are symmetrical about cx, so one drawing serves for left and
// right hands. With r = 31 the lines stand 10.85 apart and run from about 17 to 5 above the
// centre, inside the oval's half height of 26.
void hand(cairo_t* cr, double cx, double cy, double r) {
  ellipse(cr, cx, cy, r, r * 0.85);
  paint(cr, kSkin, kLine, 0.3, 0.12);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, cx + i * r * 0.35, cy - r * 0.55);
    cairo_line_to(cr, cx + i * r * 0.35, cy - r * 0.15);
    line(cr, withAlpha(kSkinShade, 0.9), 2);
  }
}

// A new look needs three changes that must agree: a case in eye(), a row in kLooks of eyeParts(),
// and its name in the list in Rig::eyes(), which attaches the regions by name.
enum class Eye { Open, Closed, Happy, Squeeze };

// rx and ry are the half sizes of the open eye, and the other looks are derived from the same two
// numbers so that a swap keeps the eye's size and place. Stroke widths are in fixed points and do
// not grow with the eye. cy is y down, as drawn.
void eye(cairo_t* cr, double cx, double cy, double rx, double ry, Eye kind, Color iris, bool lashes) {
  cairo_new_path(cr);
  switch (kind) {
    case Eye::Open:
      ellipse(cr, cx, cy, rx, ry);
      paint(cr, kWhite, 2.5, 0.0, 0.08);
      // The open eye is painted from back to front: white, iris, pupil, large glint, small glint.
      // Iris and pupil share a centre a little right of and below the eye's. For rx 17 and ry 21
      // the iris has radius 12.24 and reaches 14.76 below the centre, so it stays inside the
      // white.
      circle(cr, cx + rx * 0.05, cy + ry * 0.12, rx * 0.72);
      paint(cr, iris, 0, 0.3, 0.3);
      circle(cr, cx + rx * 0.05, cy + ry * 0.12, rx * 0.4);
      paintFlat(cr, rgb(0x2a1a14), 0);
      circle(cr, cx - rx * 0.25, cy - ry * 0.2, rx * 0.28);
      paintFlat(cr, kWhite, 0);
      circle(cr, cx + rx * 0.3, cy + ry * 0.35, rx * 0.12);
      paintFlat(cr, kWhite, 0);
      if (lashes) {
        cairo_new_path(cr);
        // The lash line runs over the top of the eye, at 1.08 rx so that it sits just outside the
        // white's edge sideways.
        cairo_arc(cr, cx, cy + ry * 0.15, rx * 1.08, kPi * 1.12, kPi * 1.88);
        line(cr, kOutline, 4);
        cairo_move_to(cr, cx + rx * 0.95, cy - ry * 0.55);
        cairo_line_to(cr, cx + rx * 1.3, cy - ry * 0.85);
        line(cr, kOutline, 3);
      }
      break;
    case Eye::Closed:
      // Going backwards from 0.9 to 0.1 of kPi takes the arc through the bottom, which gives a
      // lowered lid. A plain cairo_arc with these angles would go round over the top instead.
      cairo_arc_negative(cr, cx, cy - ry * 0.2, rx, kPi * 0.9, kPi * 0.1);
      line(cr, kOutline, 4.5);
      if (lashes) {
        for (int i = 0; i < 3; ++i) {
          // The three lashes stand at 54, 90 and 126 degrees, below the lid. They start on the
          // lid's arc, with the same centre and radius, and end at 1.3 times that radius. They
          // form one path, which is stroked once after the loop.
          double a = kPi * (0.3 + i * 0.2);
          cairo_move_to(cr, cx + rx * std::cos(a), cy - ry * 0.2 + rx * std::sin(a));
          cairo_line_to(cr, cx + rx * 1.3 * std::cos(a), cy - ry * 0.2 + rx * 1.3 * std::sin(a));
        }
        line(cr, kOutline, 2.5);
      }
      break;
    case Eye::Happy:
      // The happy eye is an upper arc, the closed lid turned over. Its centre is lowered by 0.3 ry
      // so that the arch crosses the eye's place instead of sitting above it.
      cairo_arc(cr, cx, cy + ry * 0.3, rx, kPi * 1.1, kPi * 1.9);
      line(cr, kOutline, 5);
      break;
    case Eye::Squeeze:
      // A ">" with its point to the right, which is towards the nose for the left eye. eyeParts()
      // mirrors this look for the right eye.
      cairo_move_to(cr, cx - rx, cy - ry * 0.5);
      cairo_line_to(cr, cx + rx * 0.6, cy);
      cairo_line_to(cr, cx - rx, cy + ry * 0.5);
      line(cr, kOutline, 4.5);
      break;
  }
}

// A character draws just the kinds it names in its mouthParts() call. An animation may key only a
// mouth that was both drawn there and attached to that character's "mouth" slot.
enum class Mouth { Smile, Grin, Oh, Sad, Chew, Open, Pain, Small };

// The shapes are multiples of w around (cx, cy), while the strokes keep fixed widths. A shape that
// grows must still fit the box in mouthParts(), which leaves 0.62 w to the sides, 0.4 w above and
// 0.8 w below.
void mouth(cairo_t* cr, double cx, double cy, double w, Mouth kind) {
  cairo_new_path(cr);
  const Color inside = rgb(0xb8454a), tongue = rgb(0xff8a8a);
  switch (kind) {
    case Mouth::Smile:
      // The control points lie deeper than the curve gets: its lowest point is a quarter of -0.08
      // w plus three quarters of 0.32 w, or 0.22 w below cy. For w = 44 that is about 9.7 points.
      cairo_move_to(cr, cx - w / 2, cy - w * 0.08);
      cairo_curve_to(cr, cx - w / 4, cy + w * 0.32, cx + w / 4, cy + w * 0.32, cx + w / 2, cy - w * 0.08);
      line(cr, kOutline, 4.5);
      break;
    case Mouth::Grin:
    case Mouth::Open:
      // Grin and Open are the same shape with a different depth: the lower lip comes to about 0.38
      // w for Grin and 0.5 w for Open. The tongue's lower edge is at 0.38 w, so it just fits the
      // shallower of the two; moving it down would push it over the grin's lip.
      cairo_move_to(cr, cx - w / 2, cy - w * 0.12);
      cairo_curve_to(cr, cx - w / 2, cy + w * (kind == Mouth::Grin ? 0.55 : 0.7), cx + w / 2,
                     cy + w * (kind == Mouth::Grin ? 0.55 : 0.7), cx + w / 2, cy - w * 0.12);
      cairo_close_path(cr);
      paintFlat(cr, inside, 3.5);
      ellipse(cr, cx, cy + w * 0.28, w * 0.22, w * 0.1);
      paintFlat(cr, tongue, 0);
      break;
    case Mouth::Oh:
      ellipse(cr, cx, cy + w * 0.1, w * 0.22, w * 0.3);
      paintFlat(cr, inside, 3.5);
      break;
    case Mouth::Sad:
      cairo_move_to(cr, cx - w * 0.4, cy + w * 0.2);
      cairo_curve_to(cr, cx - w * 0.2, cy - w * 0.12, cx + w * 0.2, cy - w * 0.12, cx + w * 0.4, cy + w * 0.2);
      line(cr, kOutline, 4.5);
      break;
    case Mouth::Chew:
      // A wavy closed lip line, with a small oval at its left end for a full cheek. The oval
      // reaches 0.54 w from the centre, still within the box's 0.62 w.
      cairo_move_to(cr, cx - w * 0.35, cy);
      cairo_curve_to(cr, cx - w * 0.15, cy + w * 0.18, cx, cy - w * 0.1, cx + w * 0.1, cy + w * 0.08);
      cairo_curve_to(cr, cx + w * 0.2, cy + w * 0.2, cx + w * 0.3, cy, cx + w * 0.35, cy);
      line(cr, kOutline, 4.5);
      ellipse(cr, cx - w * 0.46, cy - w * 0.02, w * 0.08, w * 0.06);
      paintFlat(cr, kSkinShade, 0);
      break;
    case Mouth::Pain:
      cairo_move_to(cr, cx - w * 0.4, cy + w * 0.08);
      // Four segments of 0.2 w each span from -0.4 w to +0.4 w. Odd points go up by 0.06 w and
      // even ones down by 0.08 w, so the zigzag starts and ends low.
      for (int i = 1; i <= 4; ++i) cairo_line_to(cr, cx - w * 0.4 + i * w * 0.2, cy + (i % 2 ? -w * 0.06 : w * 0.08));
      line(cr, kOutline, 4);
      break;
    case Mouth::Small:
      ellipse(cr, cx, cy + w * 0.05, w * 0.12, w * 0.1);
      paintFlat(cr, inside, 3);
      break;
  }
}

// The width follows w, but the arch's height is in fixed points, so a much wider brow would look
// flatter.
void brow(cairo_t* cr, double cx, double cy, double w) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, cy + 3);
  cairo_curve_to(cr, cx - w / 4, cy - 5, cx + w / 4, cy - 5, cx + w / 2, cy + 2);
  line(cr, kHair, 6);
}

// The colour is half transparent so the skin shows through, and there is no outline. Both ovals
// are in one part, so a single slot's alpha fades the two together.
void cheeks(cairo_t* cr, double x1, double x2, double y, double r) {
  for (double x : {x1, x2}) {
    ellipse(cr, x, y, r, r * 0.6);
    setColor(cr, rgb(0xff8f8f, 0.5));
    cairo_fill(cr);
  }
}

// Eyes (four looks) for one side, as parts eye<side>_<look>, all centred on the eye bone.
void eyeParts(Rig& rig, const std::string& side, double cx, double cy, double rx, double ry, Color iris, bool lashes) {
  // The names here become the ends of the region names and must be the ones that Rig::eyes()
  // attaches.
  struct Look {
    const char* name;
    Eye kind;
  };
  static constexpr Look kLooks[] = {{"open", Eye::Open}, {"closed", Eye::Closed}, {"happy", Eye::Happy}, {"squeeze", Eye::Squeeze}};
  // Half sizes of the box, shared by the four looks so that swapping them does not shift the eye.
  // The factors leave room for the lashes and the 8 for stroke widths: rx 17 and ry 21 give 33.5
  // by 38.45, while the lashes end at 1.3 rx, about 22 from the centre.
  const double bw = rx * 1.5 + 8, bh = ry * 1.45 + 8;
  for (auto& l : kLooks) {
    std::string region = "eye" + side + "_" + l.name;
    const Eye kind = l.kind;
    const bool mirror = side == "R" && kind == Eye::Squeeze;
    // The draw function is kept in the rig after this loop has ended, so it captures its values by
    // copy. References to kind or mirror would dangle.
    rig.part(region, cx - bw, cy - bh, cx + bw, cy + bh, [=](cairo_t* cr) {
      if (mirror) {
        cairo_save(cr);
        // Moving by 2 * cx and then flipping x sends x to 2 * cx - x, which leaves the eye's
        // centre where it is. With cx = 48 the left corner at 31 lands on 65. Only the squeeze is
        // mirrored; the open eyes keep their glints on the same side, as under one light.
        cairo_translate(cr, 2 * cx, 0);
        cairo_scale(cr, -1, 1);
      }
      eye(cr, cx, cy, rx, ry, kind, iris, lashes);
      if (mirror) cairo_restore(cr);
    });
  }
}

// The kinds share one box, so changing the mouth does not move it. The box reaches further down
// than up because the open shapes hang below cy. For the mother's w = 44 it runs from 17.6 above
// to 35.2 below.
void mouthParts(Rig& rig, const std::string& prefix, double cx, double cy, double w,
                std::initializer_list<std::pair<const char*, Mouth>> kinds) {
  for (auto& [name, kind] : kinds) {
    // A plain copy for the lambda: before C++20 a structured binding such as kind cannot be
    // captured.
    const Mouth k = kind;
    rig.part(prefix + name, cx - w * 0.62, cy - w * 0.4, cx + w * 0.62, cy + w * 0.8, [=](cairo_t* cr) { mouth(cr, cx, cy, w, k); });
  }
}

// A blink inside an animation: eyes closed from t to t + 0.14 s.
void blink(Rig::Anim& a, double t, const std::string& open = "open") {
  // This writes whole timelines for both eye slots: `open` at 0, closed at t, `open` again at t +
  // 0.14. t must be above 0 to keep the keys in order. A blink at 1.5 ends at 1.64. Pass another
  // look as `open` when the eyes should return to that one.
  for (const char* s : {"L", "R"})
    a.attachment(std::string("eye") + s, {{0, std::string("eye") + s + "_" + open},
                                          {t, std::string("eye") + s + "_closed"},
                                          {t + 0.14, std::string("eye") + s + "_" + open}});
}
// Looks are given once without a side and keyed for both eyes: "happy" becomes "eyeL_happy" and
// "eyeR_happy". A look holds until the next key, so the last one stays to the end of the
// animation.
void eyesAs(Rig::Anim& a, const std::vector<std::pair<double, std::string>>& looks) {
  for (const char* s : {"L", "R"}) {
    std::vector<std::pair<double, std::string>> keys;
    for (auto& [t, l] : looks) keys.push_back({t, std::string("eye") + s + "_" + l});
    a.attachment(std::string("eye") + s, keys);
  }
}

// The three short reactions to a touch without a tool, played over the idle on a track of
// their own: each ends at the setup pose (eyes open, the smile, every bone at rest) within
// 1 s, and keys no slot's colour, so the dress-up slots stay as the scenes left them.
void touchReactions(Rig& r, const std::string& waveBone, const std::string& waveHand, double waveSign) {
  {
    // These reactions rely on names that the four rigs share: the bones "head" and "body", the eye
    // slots, and a "mouth" slot with mouth_smile and mouth_grin. The reference `a` points into the
    // rig's vector of animations and may go stale when another is added, so it is fetched afresh
    // in its own block.
    auto& a = r.anim("Touch_Blink");  // a double blink and a little nod
    eyesAs(a, {{0, "open"}, {0.08, "closed"}, {0.22, "open"}, {0.38, "closed"}, {0.52, "open"}});
    a.rotate("head", {{0, 0}, {0.3, 4}, {0.8, 0}});
  }
  {
    auto& a = r.anim("Touch_Giggle");  // happy eyes, a grin, a bounce
    eyesAs(a, {{0, "happy"}, {0.85, "open"}});
    a.attachment("mouth", {{0, "mouth_grin"}, {0.85, "mouth_smile"}});
    // Two hops of 10 points, at 0.15 and 0.55 s. The body is already down at 0.75; the further key
    // at 1.0 holds it there while the head finishes turning.
    a.translate("body", {{{0, 0, 0}}, {{0.15, 0, 10}}, {{0.35, 0, 0}}, {{0.55, 0, 10}}, {{0.75, 0, 0}}, {{1.0, 0, 0}}});
    a.rotate("head", {{0, 0}, {0.2, 5}, {0.45, -5}, {0.7, 4}, {1.0, 0}});
  }
  {
    auto& a = r.anim("Touch_Wave");  // a wave of one hand, with a smile
    // waveSign sets which way the arm turns, since positive angles turn anticlockwise. The hand
    // turns against the arm, so it seems to flap at the wrist: with waveSign -1 the arm goes to
    // -48 while the hand goes to +15.
    const double up = waveSign * 48, half = waveSign * 20;
    a.rotate(waveBone, {{0, 0}, {0.2, up}, {0.4, half}, {0.6, up}, {0.8, half}, {1.0, 0}});
    a.rotate(waveHand, {{0, 0}, {0.2, -waveSign * 15}, {0.4, waveSign * 10}, {0.6, -waveSign * 15}, {0.8, waveSign * 10}, {1.0, 0}});
    a.attachment("mouth", {{0, "mouth_grin"}, {0.9, "mouth_smile"}});
    blink(a, 0.5);
  }
}

// ---------------------------------------------------------------- the mother
// Root at the scenes' point (384, -90): mouth +12,+752 (feeding box (393, 649)); face 190 wide,
// chin +720, brow +885; belly centre +6,+445 radius ~122 (ultrasound (381, 347)); forearms and
// hands across the top of the belly near +470 (cuff (380, 386), phone (378, 364)).

void buildMom(Rig& r) {
  // Bone heights are y up, while the parts below use the negated value: the mouth bone is at 752
  // and its pictures are centred on -752. The two must be changed together, or a part will turn
  // and scale about the wrong point. The figure is laid out around x = 10, not 0; the eyes at -28
  // and 48 have their middle there.
  r.bone("root", "", 0, 0);
  r.bone("body", "root", 0, 250);
  r.bone("belly", "body", 6, 445);
  r.bone("chest", "body", 10, 650);
  r.bone("head", "chest", 10, 712);
  r.bone("eyeL", "head", -28, 805);
  r.bone("eyeR", "head", 48, 805);
  r.bone("browL", "head", -28, 850);
  r.bone("browR", "head", 48, 850);
  r.bone("mouth", "head", 12, 752);
  // Shoulder, elbow and wrist form a chain, so turning a forearm carries its hand along. The chain
  // hangs from the chest, which hangs from the body, so a bounce of the body moves the arms, the
  // head and the belly as well.
  r.bone("upperArmL", "chest", -122, 665);
  r.bone("forearmL", "upperArmL", -152, 528);
  r.bone("handL", "forearmL", -36, 470);
  r.bone("upperArmR", "chest", 142, 665);
  r.bone("forearmR", "upperArmR", 166, 528);
  r.bone("handR", "forearmR", 54, 470);

  r.part("hair_back", -150, -965, 170, -600, [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -110, -700);
    cairo_curve_to(cr, -170, -820, -120, -960, 10, -962);
    cairo_curve_to(cr, 140, -960, 190, -820, 130, -700);
    cairo_curve_to(cr, 150, -660, 120, -610, 90, -620);
    cairo_curve_to(cr, 60, -650, -40, -650, -70, -620);
    cairo_curve_to(cr, -100, -610, -130, -660, -110, -700);
    cairo_close_path(cr);
    paint(cr, kHair, kLine, 0.25, 0.2);
  });
  // The neck overlaps its neighbours to leave no gap. Its top at -738 is hidden by the head, whose
  // chin is at -718, and its lower end at -678 reaches just below the dip of the torso's neckline
  // at about -679.
  r.part("neck", -22, -742, 42, -676, [](cairo_t* cr) {
    roundRect(cr, -16, -738, 52, 60, 16);
    paint(cr, kSkinShade, kLine, 0.2, 0.1);
  });
  r.part("torso", -195, -712, 215, -140, [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -60, -700);
    cairo_curve_to(cr, -110, -700, -140, -680, -148, -640);
    cairo_curve_to(cr, -170, -500, -190, -300, -188, -145);
    cairo_line_to(cr, 208, -145);
    cairo_curve_to(cr, 210, -300, 190, -500, 168, -640);
    cairo_curve_to(cr, 160, -680, 130, -700, 80, -700);
    cairo_curve_to(cr, 60, -672, -40, -672, -60, -700);
    cairo_close_path(cr);
    paint(cr, kDress, kLine, 0.3, 0.22);
    // neckline trim and a little bow
    cairo_new_path(cr);
    cairo_move_to(cr, -62, -698);
    cairo_curve_to(cr, -40, -668, 60, -668, 82, -698);
    line(cr, kWhite, 6);
    // The bow is two triangles that share the point (10, -668), the second being the first
    // mirrored by s.
    for (int s : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 10, -668);
      cairo_line_to(cr, 10 + s * 18, -680);
      cairo_line_to(cr, 10 + s * 18, -656);
      cairo_close_path(cr);
      paint(cr, kWhite, 2.5);
    }
  });
  r.part("belly", -122, -572, 134, -318, [](cairo_t* cr) {
    // The soft shadow is an oval slightly larger than the belly and 5 points lower, so it shows as
    // a thin rim that is widest underneath. It is drawn first and in the same part, so it grows
    // with the belly when she breathes.
    ellipse(cr, 6, -440, 128, 124);
    setColor(cr, rgb(0x5a3a2e, 0.18));
    cairo_fill(cr);
    ellipse(cr, 6, -445, 124, 122);
    paint(cr, rgb(0xf08aa0), kLine, 0.25, 0.25);
    shine(cr, -44, -505, 34, 16, -30, 0.45);
    heart(cr, 30, -400, 34);
    setColor(cr, withAlpha(kWhite, 0.55));
    cairo_fill(cr);
  });
  for (int s : {-1, 1}) {
    const std::string side = s < 0 ? "L" : "R";
    // The x positions of shoulder, elbow and wrist repeat those of the arm bones above. They must
    // stay equal, so that the pictures turn about their joints.
    const double sx = s < 0 ? -122 : 142, ex = s < 0 ? -152 : 166, hx = s < 0 ? -36 : 54;
    // The elbow lies further out than the shoulder, and the hand further in, so which joint is the
    // left edge depends on the side. Min and max settle it: the left forearm's box runs from -152
    // - 30 = -182 to -36 + 30 = -6.
    r.part("upperArm" + side, std::min(sx, ex) - 44, -700, std::max(sx, ex) + 44, -500, [=](cairo_t* cr) {
      limb(cr, sx, -660, ex, -530, 50, kSkin);
      // The sleeve is painted over the upper end of the arm and hides where it starts.
      ellipse(cr, sx + s * 4, -662, 40, 34);
      paint(cr, kDress, kLine, 0.35, 0.2);
    });
    r.part("forearm" + side, std::min(ex, hx) - 30, -560, std::max(ex, hx) + 30, -440,
           [=](cairo_t* cr) { limb(cr, ex, -528, hx, -472, 46, kSkin); });
    r.part("hand" + side, hx - 38, -504, hx + 38, -434, [=](cairo_t* cr) { hand(cr, hx, -470, 31); });
  }
  r.part("head", -100, -935, 122, -708, [](cairo_t* cr) {
    // The ears go first so that the face covers their inner halves: they are centred 94 from the
    // middle, and the face is 96 wide to each side.
    for (int s : {-1, 1}) {
      ellipse(cr, 10 + s * 94, -806, 16, 22);
      paint(cr, kSkin, kLine, 0.2, 0.1);
    }
    ellipse(cr, 10, -822, 96, 104);
    paint(cr, kSkin, kLine, 0.25, 0.1);
  });
  r.part("cheeks", -70, -790, 92, -754, [](cairo_t* cr) { cheeks(cr, -38, 62, -772, 20); });
  eyeParts(r, "L", -28, -805, 17, 21, rgb(0x6b4a2e), true);
  eyeParts(r, "R", 48, -805, 17, 21, rgb(0x6b4a2e), true);
  r.part("browL", -50, -862, -6, -838, [](cairo_t* cr) { brow(cr, -28, -850, 34); });
  r.part("browR", 26, -862, 70, -838, [](cairo_t* cr) { brow(cr, 48, -850, 34); });
  // This list and the one that attaches mouths to the slot further down must name the same seven;
  // a mouth that is drawn but not attached cannot be keyed.
  mouthParts(r, "mouth_", 12, -752, 44,
             {{"smile", Mouth::Smile}, {"grin", Mouth::Grin}, {"oh", Mouth::Oh}, {"sad", Mouth::Sad},
              {"chew", Mouth::Chew}, {"open", Mouth::Open}, {"pain", Mouth::Pain}});
  r.part("hair_front", -100, -968, 122, -760, [](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -86, -780);
    cairo_curve_to(cr, -100, -880, -60, -960, 14, -962);
    cairo_curve_to(cr, 90, -960, 124, -880, 108, -780);
    cairo_curve_to(cr, 96, -830, 80, -862, 50, -872);
    cairo_curve_to(cr, 30, -850, -10, -846, -30, -872);
    cairo_curve_to(cr, -60, -862, -76, -830, -86, -780);
    cairo_close_path(cr);
    paint(cr, kHair, kLine, 0.3, 0.15);
    shine(cr, -20, -930, 26, 7, -15, 0.35);
    // a flower clip
    for (int i = 0; i < 5; ++i) {
      // Five petals, 72 degrees apart and 9 from the middle. Neighbouring centres are about 10.6
      // apart, less than a petal's width of 16, so the petals overlap into one flower.
      double a = 2 * kPi * i / 5;
      circle(cr, 86 + 9 * std::cos(a), -905 + 9 * std::sin(a), 8);
    }
    paint(cr, rgb(0xffd0e0), 2.5);
    circle(cr, 86, -905, 5);
    paintFlat(cr, kStar, 0);
  });

  // Slots are drawn in the order they are added, from back to front. The back hair must come first
  // and the fringe last, and the forearms and hands come after the belly because they rest on it.
  // Reordering these calls changes what covers what.
  r.picture("hair_back", "head");
  r.picture("neck", "chest");
  r.picture("torso", "body");
  r.picture("belly", "belly");
  for (const char* s : {"L", "R"}) {
    std::string u = std::string("upperArm") + s;
    r.picture(u, u);
  }
  for (const char* s : {"L", "R"}) {
    std::string f = std::string("forearm") + s, h = std::string("hand") + s;
    r.picture(f, f);
    r.picture(h, h);
  }
  r.picture("head", "head");
  r.picture("cheeks", "head");
  r.eyes();
  r.picture("browL", "browL");
  r.picture("browR", "browR");
  // The mouth has several pictures in one slot, so it is built by hand; picture() makes a slot
  // that shows one region of the slot's own name.
  r.slot("mouth", "mouth", "mouth_smile");
  for (const char* m : {"smile", "grin", "oh", "sad", "chew", "open", "pain"}) r.attach("mouth", std::string("mouth_") + m);
  r.picture("hair_front", "head");

  // The body stretches in height alone, from its bone at y = 250 upwards: with depth 0.012 the
  // chest bone at 650 rises by 400 * 0.012 = 4.8 points. The belly's own swelling comes on top of
  // that. First and last keys are equal, so the animation can repeat without a jump.
  auto breathe = [](Rig::Anim& a, double len, double depth) {
    a.scale("body", {{{0, 1, 1}}, {{len / 2, 1, 1 + depth}}, {{len, 1, 1}}});
    a.scale("belly", {{{0, 1, 1}}, {{len / 2, 1 + depth * 1.5, 1 + depth * 1.5}}, {{len, 1, 1}}});
    a.rotate("head", {{0, 0}, {len / 2, 1.5}, {len, 0}});
  };
  {
    auto& a = r.anim("Idel");
    breathe(a, 2.4, 0.012);
  }
  {
    // The same breath and length as "Idel", with the eyes shut from 1.5 to 1.64 s.
    auto& a = r.anim("Idel_EB");
    breathe(a, 2.4, 0.012);
    blink(a, 1.5);
  }
  {
    // The eyes are children of the head, so their own drop of 6 adds to the head's 10. This makes
    // her look down rather than merely lower her head. The forearms get opposite signs because
    // they mirror one another.
    auto& a = r.anim("Down");
    a.rotate("head", {{0, 0}, {0.4, -4}, {1.2, -4}, {1.6, 0}});
    a.translate("head", {{{0, 0, 0}}, {{0.4, 0, -10}}, {{1.2, 0, -10}}, {{1.6, 0, 0}}});
    a.translate("eyeL", {{{0, 0, 0}}, {{0.4, 0, -6}}, {{1.2, 0, -6}}, {{1.6, 0, 0}}});
    a.translate("eyeR", {{{0, 0, 0}}, {{0.4, 0, -6}}, {{1.2, 0, -6}}, {{1.6, 0, 0}}});
    a.rotate("forearmL", {{0, 0}, {0.5, 4}, {1.1, -2}, {1.6, 0}});
    a.rotate("forearmR", {{0, 0}, {0.5, -4}, {1.1, 2}, {1.6, 0}});
  }
  // One body of code for both sides. For "Left", dir is -1: the head turns by +7 degrees, which
  // tips its top to the left, and the eyes slide 7 points left. The eyes arrive at 0.35 s, just
  // before the head at 0.4.
  for (int dir : {-1, 1}) {
    auto& a = r.anim(dir < 0 ? "Left" : "Right");
    a.rotate("head", {{0, 0}, {0.4, -dir * 7.0}, {1.2, -dir * 7.0}, {1.6, 0}});
    for (const char* e : {"eyeL", "eyeR"})
      a.translate(e, {{{0, 0, 0}}, {{0.35, dir * 7.0, 1}}, {{1.2, dir * 7.0, 1}}, {{1.6, 0, 0}}});
    blink(a, 0.9);
  }
  // Without `loop` the face starts with open eyes and returns to open eyes and the smile. For len
  // 1.6 the eyes are happy from 0.16 to 1.472 s and the grin ends at 1.52. With `loop` the happy
  // eyes and the grin are held to the end, so that a repeat does not flicker.
  auto happy = [](Rig::Anim& a, double len, bool loop) {
    a.translate("body", {{{0, 0, 0}}, {{len * 0.25, 0, 12}}, {{len * 0.5, 0, 0}}, {{len * 0.75, 0, 12}}, {{len, 0, 0}}});
    a.rotate("head", {{0, 0}, {len * 0.25, 4}, {len * 0.75, -4}, {len, 0}});
    eyesAs(a, {{0, loop ? "happy" : "open"}, {loop ? len * 0.45 : len * 0.1, "happy"}, {len * 0.5, loop ? "happy" : "happy"}, {len * 0.92, loop ? "happy" : "open"}});
    a.attachment("mouth", {{0, "mouth_grin"}, {len * 0.95, loop ? "mouth_grin" : "mouth_smile"}});
    a.rotate("forearmL", {{0, 0}, {len * 0.25, 6}, {len * 0.5, 0}, {len * 0.75, 6}, {len, 0}});
    a.rotate("forearmR", {{0, 0}, {len * 0.25, -6}, {len * 0.5, 0}, {len * 0.75, -6}, {len, 0}});
    a.alpha("cheeks", {{0, 1}, {len * 0.5, 0.6}, {len, 1}});
  };
  happy(r.anim("Happy"), 1.6, false);
  {
    auto& a = r.anim("Happy_EB");
    happy(a, 2.0, true);
    // The blink goes from happy to closed and back to happy, not through the open look, so the
    // eyes still match at the ends of the loop.
    a.attachment("eyeL", {{0, "eyeL_happy"}, {1.2, "eyeL_closed"}, {1.34, "eyeL_happy"}});
    a.attachment("eyeR", {{0, "eyeR_happy"}, {1.2, "eyeR_closed"}, {1.34, "eyeR_happy"}});
  }
  {
    auto& a = r.anim("Oh");
    a.attachment("mouth", {{0, "mouth_smile"}, {0.15, "mouth_oh"}, {1.2, "mouth_smile"}});
    // The brows rise 10 in the head's space while the head itself rises 6, so they go up about 16
    // in all. The mouth closes at 1.2 s, before brows, eyes and head have settled at 1.4.
    for (const char* b : {"browL", "browR"}) a.translate(b, {{{0, 0, 0}}, {{0.2, 0, 10}}, {{1.1, 0, 10}}, {{1.4, 0, 0}}});
    for (const char* e : {"eyeL", "eyeR"}) a.scale(e, {{{0, 1, 1}}, {{0.2, 1.12, 1.12}}, {{1.1, 1.12, 1.12}}, {{1.4, 1, 1}}});
    a.translate("head", {{{0, 0, 0}}, {{0.2, 0, 6}}, {{1.1, 0, 6}}, {{1.4, 0, 0}}});
  }
  {
    auto& a = r.anim("Pain");
    eyesAs(a, {{0, "open"}, {0.1, "squeeze"}, {1.4, "open"}});
    a.attachment("mouth", {{0, "mouth_smile"}, {0.1, "mouth_pain"}, {1.4, "mouth_smile"}});
    a.rotate("head", {{0, 0}, {0.2, 3}, {0.4, -3}, {0.6, 3}, {0.8, -3}, {1.0, 2}, {1.4, 0}});
    // With the left brow turned clockwise and the right one anticlockwise, the inner ends go down
    // into a frown. "Sad" uses the opposite signs, which lift the inner ends.
    a.rotate("browL", {{0, 0}, {0.15, -12}, {1.3, -12}, {1.5, 0}});
    a.rotate("browR", {{0, 0}, {0.15, 12}, {1.3, 12}, {1.5, 0}});
    a.rotate("forearmL", {{0, 0}, {0.3, 8}, {1.2, 8}, {1.6, 0}});
    a.rotate("forearmR", {{0, 0}, {0.3, -8}, {1.2, -8}, {1.6, 0}});
  }
  {
    // The eyes open at 1.7 s, while the head is still coming upright; head and breath both finish
    // at 2.0.
    auto& a = r.anim("Eye_Close");
    eyesAs(a, {{0, "open"}, {0.2, "closed"}, {1.7, "open"}});
    a.rotate("head", {{0, 0}, {0.5, 5}, {1.5, 5}, {2.0, 0}});
    a.scale("body", {{{0, 1, 1}}, {{1.0, 1, 1.015}}, {{2.0, 1, 1}}});
  }
  {
    auto& a = r.anim("Sad");
    a.attachment("mouth", {{0, "mouth_smile"}, {0.2, "mouth_sad"}, {1.6, "mouth_smile"}});
    a.rotate("browL", {{0, 0}, {0.25, 14}, {1.5, 14}, {1.8, 0}});
    a.rotate("browR", {{0, 0}, {0.25, -14}, {1.5, -14}, {1.8, 0}});
    a.rotate("head", {{0, 0}, {0.4, 4}, {1.4, 4}, {1.8, 0}});
    a.translate("head", {{{0, 0, 0}}, {{0.4, 0, -8}}, {{1.4, 0, -8}}, {{1.8, 0, 0}}});
    a.translate("eyeL", {{{0, 0, 0}}, {{0.4, 0, -4}}, {{1.4, 0, -4}}, {{1.8, 0, 0}}});
    a.translate("eyeR", {{{0, 0, 0}}, {{0.4, 0, -4}}, {{1.4, 0, -4}}, {{1.8, 0, 0}}});
  }
  {
    auto& a = r.anim("Eat");
    // The mouth is open until 0.3 s, chews, and ends on the smile at 0.45 + 4 * 0.3 = 1.65 s. The
    // keys between repeat the same chewing picture; the movement comes from the scale of the mouth
    // bone, which is pressed to 0.8 and stretched to 1.1 in turn.
    std::vector<std::pair<double, std::string>> m = {{0, "mouth_open"}};
    for (int i = 0; i < 5; ++i) {
      m.push_back({0.3 + i * 0.3, "mouth_chew"});
      m.push_back({0.45 + i * 0.3, i == 4 ? "mouth_smile" : "mouth_chew"});
    }
    a.attachment("mouth", m);
    a.scale("mouth", {{{0, 1, 1}}, {{0.45, 1, 0.8}}, {{0.6, 1, 1.1}}, {{0.75, 1, 0.8}}, {{0.9, 1, 1.1}}, {{1.05, 1, 0.8}},
                      {{1.2, 1, 1.1}}, {{1.35, 1, 0.85}}, {{1.6, 1, 1}}});
    a.rotate("head", {{0, 0}, {0.5, 2}, {0.8, -2}, {1.1, 2}, {1.4, -1}, {1.8, 0}});
    eyesAs(a, {{0, "open"}, {0.5, "happy"}, {1.6, "open"}});
  }
  // The sign is -1 because her right hand lies inwards from and below the elbow, at (54, 470)
  // against (166, 528). Turning the forearm by -48 degrees lifts the hand to about 44 above the
  // elbow; +48 would swing it down.
  touchReactions(r, "forearmR", "handR", -1);
}

// ---------------------------------------------------------------- the baby
// Root at (379, 218) in bed (scale 1) and (401, 180) in the tub (scale 0.8): mouth -20,+302
// (bedtime box (368, 517)); head centre 0,+415 radius 175 (shampoo foam over its top); chin
// +245; hands beside the chin at about -/+120,+230; the toys sit in the right hand.

void buildBaby(Rig& r) {
  // The head's bone is at the chin, so the head tilts about its lower edge and not its centre. The
  // head is centred on x = 0 but the face on x = -20: the eyes at -82 and 42, the mouth and the
  // cheeks share that middle. Moving one of them alone would skew the face.
  r.bone("root", "", 0, 0);
  r.bone("body", "root", 0, 40);
  r.bone("armL", "body", -140, 190);
  r.bone("handL", "armL", -120, 232);
  r.bone("armR", "body", 140, 190);
  r.bone("handR", "armR", 120, 232);
  r.bone("head", "body", 0, 245);
  r.bone("eyeL", "head", -82, 378);
  r.bone("eyeR", "head", 42, 378);
  r.bone("mouth", "head", -20, 302);

  const Color onesie = kSkin;  // bare for the bath; the blanket covers it in bed
  r.part("body", -170, -262, 170, 14, [=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -90, -250);
    cairo_curve_to(cr, -150, -246, -168, -200, -164, -120);
    cairo_curve_to(cr, -160, -40, -130, 8, 0, 8);
    cairo_curve_to(cr, 130, 8, 160, -40, 164, -120);
    cairo_curve_to(cr, 168, -200, 150, -246, 90, -250);
    cairo_close_path(cr);
    paint(cr, onesie, kLine, 0.3, 0.15);
    // a round tummy and its button
    ellipse(cr, 0, -90, 96, 70);
    setColor(cr, withAlpha(kSkinShade, 0.35));
    cairo_fill(cr);
    cairo_new_path(cr);
    // Angles 0.3 to 2.8 pass through the bottom of the small circle, so the navel is a curve open
    // at the top.
    cairo_arc(cr, 0, -80, 7, 0.3, 2.8);
    line(cr, kSkinShade, 3);
  });
  for (int s : {-1, 1}) {
    const std::string side = s < 0 ? "L" : "R";
    // The arm goes upwards from the shoulder to the hand beside the chin. The box edges are
    // written out for each side because mirroring swaps left and right: -190 to -90 becomes 90 to
    // 190.
    r.part("arm" + side, s < 0 ? -190 : 90, -252, s < 0 ? -90 : 190, -160, [=](cairo_t* cr) {
      limb(cr, s * 140, -185, s * 122, -226, 46, onesie);
    });
    // A round fist instead of the oval from hand(). The finger lines start at -262, just under the
    // circle's top at -265.
    r.part("hand" + side, s * 120 - 36, -268, s * 120 + 36, -198, [=](cairo_t* cr) {
      circle(cr, s * 120, -234, 31);
      paint(cr, kSkin, kLine, 0.3, 0.12);
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, s * 120 + i * 10, -262);
        cairo_line_to(cr, s * 120 + i * 10, -248);
        line(cr, withAlpha(kSkinShade, 0.9), 2.5);
      }
    });
  }
  r.part("head", -196, -596, 196, -236, [](cairo_t* cr) {
    for (int s : {-1, 1}) {
      ellipse(cr, s * 172, -420, 24, 32);
      paint(cr, kSkin, kLine, 0.2, 0.1);
    }
    circle(cr, 0, -415, 175);
    paint(cr, kSkin, kLine, 0.3, 0.1);
    shine(cr, -80, -520, 40, 18, -30, 0.25);
  });
  r.part("hair", -60, -640, 70, -560, [](cairo_t* cr) {
    // The curl is stroked twice along the same path: 12 wide in the outline colour, then 6 wide in
    // the hair colour, which leaves a 3 point rim on both sides. A change to the curve must be
    // made in both copies.
    cairo_new_path(cr);
    cairo_move_to(cr, -30, -582);
    cairo_curve_to(cr, -40, -630, 30, -640, 30, -600);
    cairo_curve_to(cr, 30, -580, 4, -580, 6, -600);
    line(cr, kOutline, 12);
    cairo_move_to(cr, -30, -582);
    cairo_curve_to(cr, -40, -630, 30, -640, 30, -600);
    cairo_curve_to(cr, 30, -580, 4, -580, 6, -600);
    line(cr, kHair, 6);
  });
  r.part("cheeks", -150, -340, 110, -300, [](cairo_t* cr) { cheeks(cr, -120, 80, -322, 26); });
  eyeParts(r, "L", -82, -378, 24, 28, rgb(0x5a86b8), false);
  eyeParts(r, "R", 42, -378, 24, 28, rgb(0x5a86b8), false);
  mouthParts(r, "mouth_", -20, -302, 40,
             {{"smile", Mouth::Smile}, {"grin", Mouth::Grin}, {"open", Mouth::Open}, {"chew", Mouth::Chew}, {"small", Mouth::Small}});
  r.part("milk_mouth_dirt", -52, -326, 12, -282, [](cairo_t* cr) { drawMilkMark(cr, -20, -305, 64, 44); });
  // k is captured by value because the draw function is kept after the loop has moved on. The
  // numbers 1 to 10 must match the loops that make the slots below.
  for (int k = 1; k <= 10; ++k)
    r.part("pacifier_" + std::to_string(k), -66, -350, 26, -258, [k](cairo_t* cr) { drawPacifier(cr, -20, -312, 84, k); });
  // The toy's box reaches down to -226 and the right fist spans -265 to -203, so the two overlap
  // and the fist can cover the toy's lower end.
  for (int k = 1; k <= 10; ++k)
    r.part("toy_" + std::to_string(k), 62, -352, 188, -226, [k](cairo_t* cr) { drawSleepToy(cr, 125, -289, 120, k); });

  // The arms come before the head and the hands after it, because the hands lie beside the chin.
  // The toys are added just before the right hand, so its fingers are drawn over the toy and seem
  // to hold it.
  r.picture("body", "body");
  r.picture("armL", "armL");
  r.picture("armR", "armR");
  r.picture("head", "head");
  r.picture("hair", "head");
  r.picture("cheeks", "head");
  r.eyes();
  r.slot("mouth", "mouth", "mouth_smile");
  for (const char* m : {"smile", "grin", "open", "chew", "small"}) r.attach("mouth", std::string("mouth_") + m);
  // The milk mark and the pacifiers hang on the mouth bone, so when "Eat" scales that bone they
  // are squeezed along with the mouth.
  r.picture("milk_mouth_dirt", "mouth");
  // Each pacifier has a slot of its own instead of being one of many pictures in a single slot.
  // Slot and region names differ: "Dress/pacifier/3" shows "pacifier_3". The ten are all shown in
  // the setup pose, so choosing one means hiding the other nine.
  for (int k = 1; k <= 10; ++k) {
    std::string s = "Dress/pacifier/" + std::to_string(k);
    r.slot(s, "mouth", "pacifier_" + std::to_string(k));
    r.attach(s, "pacifier_" + std::to_string(k));
  }
  r.picture("handL", "handL");
  for (int k = 1; k <= 10; ++k) {
    std::string s = "Dress/Toy/" + std::to_string(k);
    // Toys hang on the right hand's bone, so they go along with its claps, waves and breathing.
    r.slot(s, "handR", "toy_" + std::to_string(k));
    r.attach(s, "toy_" + std::to_string(k));
  }
  r.picture("handR", "handR");

  // The head sways to one side at a quarter of the breath and to the other at three quarters, 0.6
  // and 1.8 s for len 2.4, while body and hands peak at the half. The ends are at rest, so it can
  // repeat.
  auto breathe = [](Rig::Anim& a, double len) {
    a.scale("body", {{{0, 1, 1}}, {{len / 2, 1.015, 1.02}}, {{len, 1, 1}}});
    a.rotate("head", {{0, 0}, {len / 4, 2}, {len * 0.75, -2}, {len, 0}});
    a.translate("handL", {{{0, 0, 0}}, {{len / 2, 0, 4}}, {{len, 0, 0}}});
    a.translate("handR", {{{0, 0, 0}}, {{len / 2, 0, 4}}, {{len, 0, 0}}});
  };
  breathe(r.anim("Idle"), 2.4);
  {
    auto& a = r.anim("Idle_EB");
    breathe(a, 2.4);
    blink(a, 1.3);
  }
  for (int dir : {-1, 1}) {
    auto& a = r.anim(dir < 0 ? "Idle_Left" : "Idle_Right");
    a.rotate("head", {{0, 0}, {0.4, -dir * 8.0}, {1.2, -dir * 8.0}, {1.6, 0}});
    for (const char* e : {"eyeL", "eyeR"})
      a.translate(e, {{{0, 0, 0}}, {{0.35, dir * 9.0, 2}}, {{1.2, dir * 9.0, 2}}, {{1.6, 0, 0}}});
    blink(a, 0.8);
  }
  {
    auto& a = r.anim("Down");
    a.rotate("head", {{0, 0}, {0.4, 3}, {1.2, 3}, {1.6, 0}});
    a.translate("head", {{{0, 0, 0}}, {{0.4, 0, -8}}, {{1.2, 0, -8}}, {{1.6, 0, 0}}});
    for (const char* e : {"eyeL", "eyeR"}) a.translate(e, {{{0, 0, 0}}, {{0.4, 0, -8}}, {{1.2, 0, -8}}, {{1.6, 0, 0}}});
  }
  {
    auto& a = r.anim("Tap_1");  // claps and giggles
    std::vector<std::array<double, 3>> l = {{0, 0, 0}}, rr = {{0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
      // Three claps, 0.4 s apart: the hands come in by 70 at 0.15, 0.55 and 0.95 s and are back
      // 0.2 s later. The offsets have opposite signs, so the hands, at -120 and 120, go to -50 and
      // 50.
      l.push_back({0.15 + i * 0.4, 70, 10});
      l.push_back({0.35 + i * 0.4, 0, 0});
      rr.push_back({0.15 + i * 0.4, -70, 10});
      rr.push_back({0.35 + i * 0.4, 0, 0});
    }
    a.translate("handL", l);
    a.translate("handR", rr);
    eyesAs(a, {{0, "happy"}, {1.4, "open"}});
    a.attachment("mouth", {{0, "mouth_grin"}, {1.4, "mouth_smile"}});
    a.translate("body", {{{0, 0, 0}}, {{0.2, 0, 6}}, {{0.6, 0, 0}}, {{1.0, 0, 6}}, {{1.4, 0, 0}}});
  }
  {
    auto& a = r.anim("Tap_2");  // bounces and waves
    // The arm bone turns, so the hand and the toy in it swing along without keys of their own.
    a.rotate("armR", {{0, 0}, {0.2, 25}, {0.4, 5}, {0.6, 25}, {0.8, 5}, {1.0, 25}, {1.4, 0}});
    a.translate("body", {{{0, 0, 0}}, {{0.3, 0, 14}}, {{0.6, 0, 0}}, {{0.9, 0, 14}}, {{1.2, 0, 0}}});
    a.rotate("head", {{0, 0}, {0.3, 5}, {0.9, -5}, {1.4, 0}});
    eyesAs(a, {{0, "open"}, {0.2, "happy"}, {1.2, "open"}});
    a.attachment("mouth", {{0, "mouth_open"}, {1.3, "mouth_smile"}});
  }
  {
    auto& a = r.anim("Eat");  // sucks and swallows
    std::vector<std::pair<double, std::string>> m = {{0, "mouth_small"}};
    std::vector<std::array<double, 3>> sc = {{0, 1, 1}};
    for (int i = 0; i < 5; ++i) {
      // Five sucks of 0.36 s. Picture and scale are keyed at the same times, so the mouth is
      // squashed exactly when the chewing picture shows and has its normal size with the small
      // one. The last ends at 0.38 + 4 * 0.36 = 1.82 s, before the smile at 2.0.
      m.push_back({0.2 + i * 0.36, "mouth_chew"});
      m.push_back({0.38 + i * 0.36, "mouth_small"});
      sc.push_back({0.2 + i * 0.36, 1.06, 0.9});
      sc.push_back({0.38 + i * 0.36, 1, 1});
    }
    m.push_back({2.0, "mouth_smile"});
    a.attachment("mouth", m);
    a.scale("mouth", sc);
    eyesAs(a, {{0, "open"}, {0.4, "happy"}, {1.9, "open"}});
    a.rotate("head", {{0, 0}, {1.0, 2}, {2.0, 0}});
  }
  {
    auto& a = r.anim("Sleep");  // eyes shut, slow breath, head tilted
    // This one does not start from the setup pose: the eyes are shut, the head is tilted by 6 and
    // the hands are lowered by 6 from the first key. The values at 0 and 3.2 s are equal, so the
    // sleep repeats smoothly.
    eyesAs(a, {{0, "closed"}});
    a.attachment("mouth", {{0, "mouth_small"}});
    a.rotate("head", {{0, 6}, {1.6, 8}, {3.2, 6}});
    a.scale("body", {{{0, 1, 1}}, {{1.6, 1.02, 1.03}}, {{3.2, 1, 1}}});
    a.translate("handL", {{{0, 0, -6}}, {{1.6, 0, -2}}, {{3.2, 0, -6}}});
    a.translate("handR", {{{0, 0, -6}}, {{1.6, 0, -2}}, {{3.2, 0, -6}}});
  }
  // The left arm waves, since the toys are in the right hand.
  touchReactions(r, "armL", "handL", 1);
}

// ---------------------------------------------------------------- doctor and nurse
// Title screen: doctor at (384, -400), head about +190,+1050 -> (574, 650), right of the mother;
// nurse at (100, -100), head about +50,+560 -> (150, 460). Both stand behind the mother.

struct Person {
  // Heights are y up from the root: headY is the centre of the head and headR its half width.
  // width is a base measure, not the real outline; the torso is 1.16 times as wide at the hip, 290
  // for the doctor's 250. hipY must be below shoulderY.
  double cx, headY, headR, shoulderY, hipY, width;
  Color outfit, trim, hair;
  // coat chooses between the coat with stethoscope and the apron with collar, cap adds to the hair
  // picture, and glasses adds a part and a slot and takes away the lashes.
  bool coat, cap, glasses;
};

// Bones and parts are both worked out from the same Person, with y negated for the parts. For the
// doctor the head turns about 1050 - 0.9 * 92 = 967.2 and the mouth is at 1050 - 0.42 * 92 =
// 1011.36. No animation is made here; the callers add them before writing.
void buildPerson(Rig& r, const Person& p, const std::string& waveAnim) {
  const double cx = p.cx, hy = p.headY, hr = p.headR;
  r.bone("root", "", 0, 0);
  r.bone("body", "root", cx, p.hipY);
  r.bone("chest", "body", cx, p.shoulderY - 40);
  r.bone("head", "chest", cx, hy - hr * 0.9);
  r.bone("eyeL", "head", cx - hr * 0.36, hy + hr * 0.02);
  r.bone("eyeR", "head", cx + hr * 0.36, hy + hr * 0.02);
  r.bone("mouth", "head", cx, hy - hr * 0.42);
  r.bone("armL", "chest", cx - p.width * 0.5, p.shoulderY - 20);
  r.bone("handL", "armL", cx - p.width * 0.58, p.shoulderY - 210);
  r.bone("armR", "chest", cx + p.width * 0.5, p.shoulderY - 20);
  // The right hand is held up, 60 below the shoulder line, while the left one hangs 210 below it.
  // The drawing code repeats these offsets as hx and hyy, and the two must agree.
  r.bone("handR", "armR", cx + p.width * 0.62, p.shoulderY - 60);

  const double w = p.width;
  // The [=] also copies p, though it is a reference. This matters because the callers pass a
  // temporary Person, which is gone by the time they write the rig.
  r.part("torso", cx - w * 0.62, -p.shoulderY - 30, cx + w * 0.62, -p.hipY + 20, [=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.42, -p.shoulderY);
    cairo_curve_to(cr, cx - w * 0.55, -p.shoulderY + 20, cx - w * 0.6, -p.shoulderY + 120, cx - w * 0.58, -p.hipY);
    cairo_line_to(cr, cx + w * 0.58, -p.hipY);
    cairo_curve_to(cr, cx + w * 0.6, -p.shoulderY + 120, cx + w * 0.55, -p.shoulderY + 20, cx + w * 0.42, -p.shoulderY);
    cairo_curve_to(cr, cx + w * 0.2, -p.shoulderY - 20, cx - w * 0.2, -p.shoulderY - 20, cx - w * 0.42, -p.shoulderY);
    cairo_close_path(cr);
    paint(cr, p.outfit, kLine, 0.3, 0.2);
    if (p.coat) {
      // scrubs under the open coat, lapels, a pocket with a pen
      cairo_new_path(cr);
      cairo_move_to(cr, cx - w * 0.16, -p.shoulderY - 8);
      cairo_line_to(cr, cx, -p.shoulderY + 90);
      cairo_line_to(cr, cx + w * 0.16, -p.shoulderY - 8);
      cairo_close_path(cr);
      paint(cr, p.trim, kLine, 0.3, 0.2);
      cairo_move_to(cr, cx, -p.shoulderY + 90);
      cairo_line_to(cr, cx, -p.hipY);
      line(cr, withAlpha(kOutline, 0.6), 3);
      roundRect(cr, cx + w * 0.18, -p.shoulderY + 110, w * 0.22, w * 0.18, 8);
      paint(cr, lighter(p.outfit, 0.3), 2.5);
      roundRect(cr, cx + w * 0.24, -p.shoulderY + 96, 8, 30, 3);
      paintFlat(cr, kTeal, 2);
      // stethoscope round the neck
      cairo_new_path(cr);
      // The tube is laid twice along the same curve, 9 wide and then 5 wide, to give it a 2 point
      // outline.
      cairo_move_to(cr, cx - w * 0.2, -p.shoulderY - 6);
      cairo_curve_to(cr, cx - w * 0.26, -p.shoulderY + 80, cx - w * 0.1, -p.shoulderY + 140, cx - w * 0.08, -p.shoulderY + 150);
      line(cr, kOutline, 9);
      cairo_move_to(cr, cx - w * 0.2, -p.shoulderY - 6);
      cairo_curve_to(cr, cx - w * 0.26, -p.shoulderY + 80, cx - w * 0.1, -p.shoulderY + 140, cx - w * 0.08, -p.shoulderY + 150);
      line(cr, kTeal, 5);
      circle(cr, cx - w * 0.08, -p.shoulderY + 160, 14);
      paint(cr, rgb(0xcfd9e2), 3);
    } else {
      // nurse: white collar, apron with a heart
      roundRect(cr, cx - w * 0.32, -p.shoulderY + 60, w * 0.64, p.shoulderY - p.hipY - 60, 24);
      // The apron starts 60 below the shoulder line and ends at the hip: for the nurse 462 - 120 -
      // 60 = 282 high.
      paint(cr, kWhite, 3, 0.1, 0.1);
      heart(cr, cx, -p.shoulderY + 110, 34);
      paint(cr, kRed, 2.5);
      cairo_new_path(cr);
      cairo_move_to(cr, cx - w * 0.2, -p.shoulderY - 6);
      cairo_curve_to(cr, cx - w * 0.1, -p.shoulderY + 24, cx + w * 0.1, -p.shoulderY + 24, cx + w * 0.2, -p.shoulderY - 6);
      line(cr, kWhite, 10);
    }
  });
  for (int s : {-1, 1}) {
    const std::string side = s < 0 ? "L" : "R";
    // Shoulder, elbow and hand are drawn as two limbs in one picture on one bone, so the bend is
    // fixed and an animation turns the whole arm. The left elbow is slightly out with the hand
    // below it; the right elbow is lower than its hand, which makes a raised forearm.
    const double sx = cx + s * w * 0.5, sy = -p.shoulderY + 20;
    const double hx = s < 0 ? cx - w * 0.58 : cx + w * 0.62, hyy = s < 0 ? -p.shoulderY + 210 : -p.shoulderY + 60;
    const double ex = s < 0 ? sx - 20 : sx + 60, ey = s < 0 ? sy + 100 : sy + 110;
    // The box spans the three joints plus 40 for the limb's half width and outline. For the
    // doctor's right arm, x of 315, 375 and 345 gives 275 to 415. Taking in the elbow is needed
    // because it is the outermost point.
    r.part("arm" + side, std::min({sx, hx, ex}) - 40, std::min({sy, hyy, ey}) - 40, std::max({sx, hx, ex}) + 40,
           std::max({sy, hyy, ey}) + 40, [=](cairo_t* cr) {
             limb(cr, sx, sy, ex, ey, 42, p.outfit);
             limb(cr, ex, ey, hx, hyy, 38, p.outfit);
           });
    r.part("hand" + side, hx - 32, hyy - 32, hx + 32, hyy + 32, [=](cairo_t* cr) { hand(cr, hx, hyy, 26); });
  }
  r.part("neck", cx - 24, -hy + hr * 0.7, cx + 24, -p.shoulderY + 20, [=](cairo_t* cr) {
    // The neck runs from inside the head to 16 below the shoulder line, so both ends are covered.
    // Its height is headY - 0.72 * headR - shoulderY + 16, about 60 for the doctor, and must stay
    // positive when the figures are changed.
    roundRect(cr, cx - 20, -hy + hr * 0.72, 40, hy - hr * 0.72 - p.shoulderY + 16, 12);
    paint(cr, kSkinShade, kLine, 0.2, 0.1);
  });
  r.part("head", cx - hr * 1.25, -hy - hr * 1.1, cx + hr * 1.25, -hy + hr * 1.08, [=](cairo_t* cr) {
    for (int s : {-1, 1}) {
      ellipse(cr, cx + s * hr * 0.96, -hy, hr * 0.18, hr * 0.24);
      paint(cr, kSkin, kLine, 0.2, 0.1);
    }
    ellipse(cr, cx, -hy, hr, hr * 1.04);
    paint(cr, kSkin, kLine, 0.25, 0.1);
  });
  r.part("cheeks", cx - hr * 0.8, -hy - hr * 0.0, cx + hr * 0.8, -hy + hr * 0.4,
         [=](cairo_t* cr) { cheeks(cr, cx - hr * 0.55, cx + hr * 0.55, -hy + hr * 0.2, hr * 0.16); });
  // The eye pictures are centred on the negated height of the eye bones. Lashes are left out
  // behind glasses.
  eyeParts(r, "L", cx - hr * 0.36, -(hy + hr * 0.02), hr * 0.16, hr * 0.2, rgb(0x4a3a2e), !p.glasses);
  eyeParts(r, "R", cx + hr * 0.36, -(hy + hr * 0.02), hr * 0.16, hr * 0.2, rgb(0x4a3a2e), !p.glasses);
  // Smile and grin are the two mouths that touchReactions() and both callers' own animations use;
  // another mouth would have to be added here and attached below.
  mouthParts(r, "mouth_", cx, -(hy - hr * 0.42), hr * 0.42, {{"smile", Mouth::Smile}, {"grin", Mouth::Grin}});
  r.part("hair", cx - hr * 1.15, -hy - hr * 1.35, cx + hr * 1.15, -hy + hr * 0.2, [=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hr * 0.98, -hy - hr * 0.05);
    cairo_curve_to(cr, cx - hr * 1.1, -hy - hr * 1.2, cx + hr * 1.1, -hy - hr * 1.2, cx + hr * 0.98, -hy - hr * 0.05);
    cairo_curve_to(cr, cx + hr * 0.8, -hy - hr * 0.5, cx + hr * 0.3, -hy - hr * 0.62, cx - hr * 0.1, -hy - hr * 0.5);
    cairo_curve_to(cr, cx - hr * 0.5, -hy - hr * 0.7, cx - hr * 0.85, -hy - hr * 0.45, cx - hr * 0.98, -hy - hr * 0.05);
    cairo_close_path(cr);
    paint(cr, p.hair, kLine, 0.3, 0.15);
    // The cap is part of the hair picture, so it lies over the hair and moves with it without a
    // slot of its own.
    if (p.cap) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx - hr * 0.6, -hy - hr * 0.78);
      cairo_line_to(cr, cx - hr * 0.45, -hy - hr * 1.25);
      cairo_line_to(cr, cx + hr * 0.45, -hy - hr * 1.25);
      cairo_line_to(cr, cx + hr * 0.6, -hy - hr * 0.78);
      cairo_curve_to(cr, cx + hr * 0.3, -hy - hr * 0.9, cx - hr * 0.3, -hy - hr * 0.9, cx - hr * 0.6, -hy - hr * 0.78);
      cairo_close_path(cr);
      paint(cr, kWhite, kLine, 0.1, 0.1);
      heart(cr, cx, -hy - hr * 1.03, hr * 0.3);
      paint(cr, kRed, 2.5);
    }
  });

  // The left arm is added before the torso and lies behind it. The right arm and hand come last,
  // so the waving hand passes in front of the body, face and hair.
  r.picture("armL", "armL");
  r.picture("handL", "handL");
  r.picture("neck", "chest");
  r.picture("torso", "body");
  r.picture("head", "head");
  r.picture("cheeks", "head");
  r.eyes();
  r.slot("mouth", "mouth", "mouth_smile");
  r.attach("mouth", "mouth_smile");
  r.attach("mouth", "mouth_grin");
  // The slot is added between mouth and hair, so the frame lies over the eyes and under the hair.
  if (p.glasses) {
    r.part("glasses", cx - hr * 0.8, -hy - hr * 0.3, cx + hr * 0.8, -hy + hr * 0.3, [=](cairo_t* cr) {
      for (int s : {-1, 1}) {
        // The rings are centred on the eyes, with a radius of 0.26 headR around eyes of 0.16 by
        // 0.2. They end 0.1 headR from the middle, which is where the bridge starts and stops.
        circle(cr, cx + s * hr * 0.36, -hy - hr * 0.02, hr * 0.26);
        line(cr, rgb(0x3d4a66), 4.5);
      }
      cairo_move_to(cr, cx - hr * 0.1, -hy - hr * 0.06);
      cairo_curve_to(cr, cx - hr * 0.05, -hy - hr * 0.14, cx + hr * 0.05, -hy - hr * 0.14, cx + hr * 0.1, -hy - hr * 0.06);
      line(cr, rgb(0x3d4a66), 4);
    });
    r.picture("glasses", "head");
  }
  r.picture("hair", "head");
  r.picture("armR", "armR");
  r.picture("handR", "handR");

  (void)waveAnim;
}

// The body stretches upwards from the hip, where its bone is, so the hip stays still while the
// doctor's shoulders rise by (940 - 420) * 0.012, about 6 points. The arms turn slightly opposite
// ways. The movement starts and ends at rest, so it can repeat.
void idleMotion(Rig::Anim& a, double len, double nod) {
  a.scale("body", {{{0, 1, 1}}, {{len / 2, 1, 1.012}}, {{len, 1, 1}}});
  a.rotate("head", {{0, 0}, {len / 4, nod}, {len * 0.75, -nod}, {len, 0}});
  a.rotate("armR", {{0, 0}, {len / 2, 3}, {len, 0}});
  a.rotate("armL", {{0, 0}, {len / 2, -2}, {len, 0}});
}

}  // namespace

// The rig is filled first and written last, since write() can put out only what has been added by
// then. The same order holds for the other three characters.
void rigMom(const std::string& outDir, const std::string& name) {
  Rig r;
  buildMom(r);
  r.write(outDir, name);
}

void rigBaby(const std::string& outDir, const std::string& name) {
  Rig r;
  buildBaby(r);
  r.write(outDir, name);
}

void rigDoctor(const std::string& outDir, const std::string& name) {
  Rig r;
  // The values follow the order of Person's fields, and nothing but that order tells them apart:
  // centre 190, head at 1050 with radius 92, shoulders 940, hip 420, width 250, then the colours
  // and the flags coat, cap, glasses.
  buildPerson(r, {190, 1050, 92, 940, 420, 250, kCoat, kTeal, rgb(0x5a3a2e), true, false, true}, "");
  auto& a = r.anim("Idel");  // breathes, nods kindly, blinks, smiles
  idleMotion(a, 3.0, 3);
  blink(a, 2.1);
  a.attachment("mouth", {{0, "mouth_smile"}, {1.0, "mouth_grin"}, {1.8, "mouth_smile"}});
  // The sign is +1 here because the hand is outwards from and below the arm's bone, by 30 and 40.
  // Turning by 48 degrees brings it to about 50 out and 4 below, so it rises away from the body.
  touchReactions(r, "armR", "handR", 1);
  r.write(outDir, name);
}

void rigNurse(const std::string& outDir, const std::string& name) {
  Rig r;
  buildPerson(r, {50, 560, 80, 462, 120, 200, kNurse, kWhite, rgb(0x4a2e22), false, true, false}, "");
  {
    auto& a = r.anim("Animation_1");  // comes in waving hello
    a.rotate("armR", {{0, 0}, {0.3, 70}, {0.55, 50}, {0.8, 75}, {1.05, 50}, {1.3, 75}, {1.7, 0}});
    a.rotate("handR", {{0, 0}, {0.3, -20}, {0.55, 10}, {0.8, -20}, {1.05, 10}, {1.3, -20}, {1.7, 0}});
    // She starts 30 points low and rises into place by 0.5 s, with a small hop at 0.8. The first
    // key is not at rest, so a repeat would make her drop and come in again.
    a.translate("body", {{{0, 0, -30}}, {{0.5, 0, 0}}, {{0.8, 0, 8}}, {{1.1, 0, 0}}});
    eyesAs(a, {{0, "open"}, {0.4, "happy"}, {1.4, "open"}});
    a.attachment("mouth", {{0, "mouth_grin"}, {1.5, "mouth_smile"}});
  }
  {
    auto& a = r.anim("Animation_2");  // idles: breathing, swaying, blinking
    // Unlike "Animation_1", this starts and ends at rest over 2.6 s and can repeat. The blink is
    // over by 1.84 s, well before the end.
    idleMotion(a, 2.6, 3);
    blink(a, 1.7);
  }
  touchReactions(r, "armR", "handR", 1);
  r.write(outDir, name);
}

}  // namespace assetgen
