// SPDX-License-Identifier: GPL-3.0-or-later
// Shared drawing helpers for the baker's pictures: the palette, rounded shapes, soft gradients,
// outlines, highlights and faces. Every picture is drawn with these so the whole game shares one
// picture-book look: big soft shapes, a warm dark outline, light from the top left.
//
// Coordinates are cairo's: pixels of the picture, origin at the top-left, y down. Design points of
// the game (y up) are converted by the caller where a picture must line up with a target.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace art {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

constexpr Color rgb(uint32_t hex, double a = 1.0) {
  return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, a};
}
Color mix(Color a, Color b, double t);
Color lighter(Color c, double t = 0.35);  // towards white
Color darker(Color c, double t = 0.2);    // towards the warm outline brown
Color withAlpha(Color c, double a);

// The palette (art direction). Names say where a colour belongs.
inline constexpr Color kOutline = rgb(0x5a3a2e);
inline constexpr Color kSkin = rgb(0xf6c9a8);
inline constexpr Color kSkinShade = rgb(0xe7a98a);
inline constexpr Color kHair = rgb(0x6b3f2a);
inline constexpr Color kDress = rgb(0xe86f8a);
inline constexpr Color kCoat = rgb(0xf4f7fb);
inline constexpr Color kTeal = rgb(0x2fa4a9);
inline constexpr Color kNurse = rgb(0x7cc6e8);
inline constexpr Color kBath = rgb(0xbfe6f5);
inline constexpr Color kKitchen = rgb(0xffe6b8);
inline constexpr Color kClinic = rgb(0xdff3ea);
inline constexpr Color kNight = rgb(0x2f3f73);
inline constexpr Color kDay = rgb(0xc9d7f2);
inline constexpr Color kStar = rgb(0xffcf4a);
inline constexpr Color kGo = rgb(0x6cc04a);
inline constexpr Color kWarm = rgb(0xff8a3d);
inline constexpr Color kWhite = rgb(0xffffff);
inline constexpr Color kCheek = rgb(0xff8f8f, 0.45);
inline constexpr Color kRed = rgb(0xe94b4b);
inline constexpr Color kBlue = rgb(0x4a90d9);
inline constexpr Color kPink = rgb(0xf7a1c4);
inline constexpr Color kPurple = rgb(0xa77bd6);
inline constexpr Color kYellow = rgb(0xffe066);
inline constexpr Color kWater = rgb(0x7fd0f0);

inline constexpr double kLine = 3.5;  // outline width on tools and characters

void setColor(cairo_t* cr, Color c);

// Paths (they only build the current path).
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotDeg = -90);
void heart(cairo_t* cr, double cx, double cy, double size);  // size = width
// A lumpy round blob (clouds, foam, dirt, cream); `seed` makes each one different but repeatable.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, int lumps, double wobble, uint32_t seed);
// A cloud: a flat-bottomed cluster of circles.
void cloud(cairo_t* cr, double cx, double cy, double w, double h);

// Painting. Each consumes the current path.
// Soft top-left-lit gradient of `base` over the path's extents, then the outline.
void paint(cairo_t* cr, Color base, double line = kLine, double light = 0.35, double shade = 0.18);
// Flat fill plus outline.
void paintFlat(cairo_t* cr, Color base, double line = kLine);
// Fill only, soft gradient, no outline.
void fillSoft(cairo_t* cr, Color base, double light = 0.3, double shade = 0.15);
// Vertical gradient fill between two colours over the path's extents.
void fillVertical(cairo_t* cr, Color top, Color bottom);
// Radial glow: `inner` at the centre fading to transparent at radius r (fills a circle).
void glow(cairo_t* cr, double cx, double cy, double r, Color inner);
// A white gloss highlight (shiny things: bottles, bubbles, buttons).
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double angleDeg = -30, double alpha = 0.7);
// Stroke the current path with a colour and width (round caps and joins).
void line(cairo_t* cr, Color c, double w);

// Faces, for toys, icons and pictures (the characters draw their own).
struct FaceStyle {
  double eyeR = 6;     // eye radius
  double eyeGap = 22;  // distance between eye centres
  double mouthW = 14;  // smile width
  bool cheeks = true;
  bool closedEyes = false;  // happy / sleeping arcs
  bool openMouth = false;   // a round open smile
  Color eye = rgb(0x3a2a22);
};
void face(cairo_t* cr, double cx, double cy, const FaceStyle& s);

// Text for the logo and signs: centred on (cx, cy), with a thick outline and a gradient fill.
void signText(cairo_t* cr, const std::string& text, const char* family, double size, double cx, double cy, Color top,
              Color bottom, Color outline, double outlineW);
void toyText(cairo_t* cr, const std::string& text, double size, double x, double y, Color c);

// Round button background used by every menu and panel button (90..130 points).
void roundButton(cairo_t* cr, double cx, double cy, double r, Color base);

}  // namespace art
