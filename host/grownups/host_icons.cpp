// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/host_icons.h"

#include "host/grownups/rounded_box.h"

namespace host {

namespace {

// Builds an icon from a table of parts: partsOf() gives each part as fractions of the icon's size,
// and makeIcon() scales them by the wanted size and adds one rounded box for each to a common
// root. The boxes are added in the table's order, so a background has to stand before the details
// that lie on it.
struct Part {
  double x, y, w, h, radius;  // fractions of the icon's size, (x, y) the part's centre
  eng::Color3B color;
  double rotation = 0;
};

constexpr eng::Color3B kWood{170, 110, 60}, kBrass{250, 210, 90}, kSea{80, 150, 230}, kLand{120, 200, 110},
    kSky{170, 220, 250}, kSun{255, 200, 60}, kSteel{130, 130, 160}, kFace{255, 255, 255}, kHand{74, 46, 110};

std::vector<Part> partsOf(Icon icon) {
  switch (icon) {
    case Icon::Door:
      return {{0.5, 0.5, 0.62, 0.96, 0.08, kWood},
              {0.5, 0.5, 0.5, 0.84, 0.05, {200, 140, 80}},
              {0.68, 0.48, 0.12, 0.12, 0.06, kBrass}};
    case Icon::Globe:
      return {{0.5, 0.5, 0.96, 0.96, 0.48, kSea},
              {0.5, 0.5, 0.40, 0.96, 0.20, {120, 180, 240}},
              {0.5, 0.5, 0.96, 0.06, 0.03, kLand},
              {0.36, 0.68, 0.30, 0.16, 0.08, kLand},
              {0.64, 0.32, 0.26, 0.18, 0.09, kLand}};
    case Icon::Photo:
      return {{0.5, 0.5, 0.96, 0.76, 0.08, kSteel},
              {0.5, 0.5, 0.86, 0.64, 0.04, kSky},
              {0.68, 0.64, 0.18, 0.18, 0.09, kSun},
              {0.5, 0.26, 0.86, 0.16, 0.04, kLand}};
    case Icon::Gear: {
      std::vector<Part> parts;
      // Each bar sticks out at both ends, so four bars at 0, 45, 90 and 135 degrees make eight
      // teeth. They are 0.96 long and the disc added next is 0.74 wide, which leaves 0.11 of tooth
      // showing at each end.
      for (int i = 0; i < 4; ++i) parts.push_back({0.5, 0.5, 0.22, 0.96, 0.05, kSteel, i * 45.0});
      parts.push_back({0.5, 0.5, 0.74, 0.74, 0.37, kSteel});
      parts.push_back({0.5, 0.5, 0.30, 0.30, 0.15, kFace});
      return parts;
    }
    case Icon::Clock:
      // The upright hand spans y 0.49 to 0.83 and the flat one x 0.47 to 0.73, so both start by
      // the centre, where the last small disc covers their joint.
      return {{0.5, 0.5, 0.96, 0.96, 0.48, kSky},
              {0.5, 0.5, 0.84, 0.84, 0.42, kFace},
              {0.5, 0.66, 0.06, 0.34, 0.03, kHand},
              {0.6, 0.5, 0.26, 0.06, 0.03, kHand},
              {0.5, 0.5, 0.10, 0.10, 0.05, kHand}};
  }
  return {};
}

}  // namespace

std::unique_ptr<eng::Node> makeIcon(Icon icon, double size) {
  auto root = eng::Node::create();
  root->setContentSize({size, size});
  root->setAnchorPoint({0.5, 0.5});
  for (const Part& p : partsOf(icon)) {
    RoundedBox* box = root->addChild(RoundedBox::create({p.w * size, p.h * size}, p.radius * size, p.color));
    // A RoundedBox ignores its anchor from its constructor on, which would make the position its
    // lower-left corner. Parts are given by their centre, so this is turned off: at size 100 the
    // door's knob is centred on (68, 48).
    box->setIgnoreAnchorForPosition(false);
    box->setAnchorPoint({0.5, 0.5});
    box->setPosition({p.x * size, p.y * size});
    box->setRotation(p.rotation);
  }
  return root;
}

}  // namespace host
