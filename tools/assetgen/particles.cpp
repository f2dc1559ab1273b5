// SPDX-License-Identifier: GPL-3.0-or-later
#include "particles.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "canvas.h"
#include "engine/base/pixel_density.h"
#include "util.h"

namespace assetgen {

using namespace art;

namespace {

// Textures are white (or nearly) so that the emitter's colours tint them.
// Textures are drawn in points on a surface of `scale` pixels a point.
std::string starTexture(int scale) {
  Surface s(64 * scale, 64 * scale);
  // Must come before the drawing: from here on coordinates are points, so scale 2 gives the same
  // 64-point star on 128 x 128 pixels.
  cairo_scale(s.cr, scale, scale);
  glow(s.cr, 32, 32, 32, rgb(0xffffff, 0.45));
  star(s.cr, 32, 33, 26, 11, 5);
  cairo_set_line_join(s.cr, CAIRO_LINE_JOIN_ROUND);
  setColor(s.cr, kWhite);
  // Keeps the path, which cairo_fill would clear, so that the outline below follows the same star.
  cairo_fill_preserve(s.cr);
  line(s.cr, rgb(0xfff1c0), 3);
  return pngBytes(s.s);
}

std::string dropTexture(int scale) {
  Surface s(32 * scale, 32 * scale);
  cairo_t* cr = s.cr;
  cairo_scale(cr, scale, scale);
  cairo_move_to(cr, 16, 2);
  cairo_curve_to(cr, 19, 10, 25, 16, 25, 21);
  // Cairo's y runs downward, so angles 0 to pi pass through the bottom: the half circle goes from
  // (25, 21), where the first curve ends, over (16, 30) to (7, 21), where the next begins.
  cairo_arc(cr, 16, 21, 9, 0, 3.14159265);
  cairo_curve_to(cr, 7, 16, 13, 10, 16, 2);
  cairo_close_path(cr);
  setColor(cr, rgb(0xffffff, 0.9));
  cairo_fill(cr);
  ellipse(cr, 13, 21, 2.5, 4);
  setColor(cr, rgb(0xffffff, 1.0));
  cairo_fill(cr);
  return pngBytes(s.s);
}

// Values are written in key order of this list so the file reads like the editor's.
struct Plist {
  // Holds just the key and value pairs, in the order of the calls; done() puts the header and
  // closing tags around them.
  std::string body;
  void real(const char* k, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    body += std::string("\t<key>") + k + "</key>\n\t<real>" + buf + "</real>\n";
  }
  void integer(const char* k, long v) {
    body += std::string("\t<key>") + k + "</key>\n\t<integer>" + std::to_string(v) + "</integer>\n";
  }
  // v goes in unescaped, so it must not contain characters that XML reserves, such as & or <.
  void string(const char* k, const std::string& v) {
    body += std::string("\t<key>") + k + "</key>\n\t<string>" + v + "</string>\n";
  }
  // Adds a channel name to the prefix for each value: "startColor" yields startColorRed,
  // startColorGreen, startColorBlue and startColorAlpha.
  void color(const char* prefix, double r, double g, double b, double a) {
    static const char* ch[] = {"Red", "Green", "Blue", "Alpha"};
    const double v[] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) real((std::string(prefix) + ch[i]).c_str(), v[i]);
  }
  std::string done() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "</dict>\n</plist>\n";
  }
};

// The emit functions fill this by position, so swapping two doubles here would still compile but
// change what their numbers mean.
struct Emitter {
  const char* name;
  const char* texture;
  std::string (*png)(int scale);
  // Times are in seconds and angles in degrees, with 90 pointing up. Each Var is the spread to
  // either side of its value.
  double maxParticles, duration, life, lifeVar, angle, angleVar, speed, speedVar;
  double gravityY, posVarX, posVarY, startSize, startSizeVar, endSize, endSizeVar;
  double rotStart, rotStartVar, rotEnd, rotEndVar;
  // Red, green, blue and alpha. The four emitters end at alpha 0, so their particles fade out
  // instead of vanishing at full strength.
  double sc[4], scVar[4], ec[4], ecVar[4];
  double radial, tangential;
  int blendSrc, blendDst;
};

// scale affects just the texture and its name. Sizes, speeds and positions stay in points, so the
// effect is equally large on screen at each scale.
std::string write(const Emitter& e, int scale) {
  Plist p;
  p.string("configName", e.name);
  p.real("emitterType", 0);
  p.real("maxParticles", e.maxParticles);
  p.real("duration", e.duration);
  p.real("particleLifespan", e.life);
  p.real("particleLifespanVariance", e.lifeVar);
  p.real("angle", e.angle);
  p.real("angleVariance", e.angleVar);
  p.real("speed", e.speed);
  p.real("speedVariance", e.speedVar);
  p.real("gravityx", 0);
  p.real("gravityy", e.gravityY);
  p.real("radialAcceleration", e.radial);
  p.real("radialAccelVariance", 0);
  p.real("tangentialAcceleration", e.tangential);
  p.real("tangentialAccelVariance", 0);
  p.real("sourcePositionx", 0);
  p.real("sourcePositiony", 0);
  p.real("sourcePositionVariancex", e.posVarX);
  p.real("sourcePositionVariancey", e.posVarY);
  p.real("startParticleSize", e.startSize);
  p.real("startParticleSizeVariance", e.startSizeVar);
  p.real("finishParticleSize", e.endSize);
  p.real("finishParticleSizeVariance", e.endSizeVar);
  p.real("rotationStart", e.rotStart);
  p.real("rotationStartVariance", e.rotStartVar);
  p.real("rotationEnd", e.rotEnd);
  p.real("rotationEndVariance", e.rotEndVar);
  p.color("startColor", e.sc[0], e.sc[1], e.sc[2], e.sc[3]);
  p.color("startColorVariance", e.scVar[0], e.scVar[1], e.scVar[2], e.scVar[3]);
  p.color("finishColor", e.ec[0], e.ec[1], e.ec[2], e.ec[3]);
  p.color("finishColorVariance", e.ecVar[0], e.ecVar[1], e.ecVar[2], e.ecVar[3]);
  p.real("maxRadius", 0);
  p.real("maxRadiusVariance", 0);
  p.real("minRadius", 0);
  p.real("minRadiusVariance", 0);
  p.real("rotatePerSecond", 0);
  p.real("rotatePerSecondVariance", 0);
  p.integer("blendFuncSource", e.blendSrc);
  p.integer("blendFuncDestination", e.blendDst);
  p.string("textureFileName", eng::scaledFileName(e.texture, scale));
  // The PNG is compressed first and then encoded as text, so a reader has to undo base64 before
  // gzip.
  std::string data = base64(gzipBytes(e.png(scale)));
  std::string wrapped;
  // Breaks the text into lines of at most 76 characters: 200 would make 76, 76 and 48, as substr()
  // stops at the end by itself.
  for (size_t i = 0; i < data.size(); i += 76) wrapped += "\t\t" + data.substr(i, 76) + "\n";
  p.body += "\t<key>textureImageData</key>\n\t<data>\n" + wrapped + "\t</data>\n";
  return p.done();
}

}  // namespace

// Angle 90 with a spread of 180 covers the full circle. Under gravity -260 a star thrown straight
// up at 230 stops rising after 230 / 260 = 0.88 s, some 102 points up, about when its 0.9 s life
// ends.
std::string emitToolComplete(int scale) {
  // A short burst of golden stars flying out and falling.
  return write({"toolComplete",
                "toolComplete_star.png",
                starTexture,
                40,
                0.15,
                0.9,
                0.3,
                90,
                180,
                230,
                70,
                -260,
                10,
                10,
                40,
                12,
                10,
                4,
                0,
                180,
                360,
                180,
                {1.0, 0.85, 0.3, 1.0},
                {0.0, 0.1, 0.2, 0.0},
                {1.0, 0.6, 0.8, 0.0},
                {0.0, 0.2, 0.2, 0.0},
                0,
                0,
                770,
                771},
               scale);
}

std::string emitFullscreenStars(int scale) {
  // Stars drifting over the whole screen for three seconds, in gold, pink and sky colours.
  return write({"fullscreen_star",
                "fullscreen_star_tex.png",
                starTexture,
                140,
                3.0,
                2.4,
                0.8,
                90,
                30,
                50,
                30,
                -20,
                420,
                540,
                46,
                16,
                14,
                6,
                0,
                90,
                270,
                120,
                {1.0, 0.82, 0.35, 1.0},
                {0.0, 0.2, 0.3, 0.0},
                {1.0, 0.75, 0.9, 0.0},
                {0.0, 0.2, 0.2, 0.0},
                0,
                0,
                770,
                771},
               scale);
}

// The number of stars follows from maxParticles over life: 60 / 0.5 = 120 a second, for 0.12 s, is
// about 14. Changing the life alone therefore changes how many appear.
std::string emitTouchSparkle(int scale) {
  // About fourteen small gold and pink stars thrown out in every direction from the finger, fading
  // fast: a touch on nothing in particular is seen, without a sound and without hiding anything.
  return write({"touch_sparkle",
                "touch_sparkle_star.png",
                starTexture,
                60,
                0.12,
                0.5,
                0.12,
                90,
                180,
                170,
                60,
                -150,
                4,
                4,
                34,
                8,
                10,
                3,
                0,
                90,
                180,
                90,
                {1.0, 0.82, 0.25, 1.0},
                {0.0, 0.1, 0.25, 0.0},
                {1.0, 0.6, 0.75, 0.0},
                {0.0, 0.15, 0.15, 0.0},
                0,
                0,
                770,
                771},
               scale);
}

// The duration of -1 sets no end. In 0.6 s a drop falls about 360 * 0.6 + 520 * 0.36 / 2 = 310
// points, which gives the spray its length; with all rotation at 0 the drops stay upright.
std::string emitShower(int scale) {
  // Water drops falling from the shower head, until the shower is stopped.
  return write({"shower_view1_particle_uppar",
                "shower_drop.png",
                dropTexture,
                220,
                -1,
                0.6,
                0.12,
                270,
                7,
                360,
                60,
                -520,
                64,
                40,
                24,
                6,
                16,
                4,
                0,
                0,
                0,
                0,
                {0.75, 0.92, 1.0, 0.9},
                {0.05, 0.05, 0.0, 0.1},
                {0.6, 0.85, 1.0, 0.0},
                {0.0, 0.0, 0.0, 0.0},
                0,
                0,
                770,
                771},
               scale);
}

}  // namespace assetgen
