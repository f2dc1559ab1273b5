// SPDX-License-Identifier: GPL-3.0-or-later
// FocusRing: the ring round the item the keyboard's or the switches' focus is on
// (host/child/switch_access.h), drawn by the host above the game like the gate, so the screens
// know nothing of it.
// - Large and high-contrast for a child who sees poorly: a thick sunny band with a dark edge on
//   both sides, kGap points outside the item's box (kept on the screen), so it shows on light and dark
//   pictures alike. While a tool is held it turns sky blue, round the place the tool would go.
// - Animated: it breathes outwards and back by kBreath points every kBreathSeconds, so the
//   eye finds it; the window is presented every frame while it shows.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/base/rect.h"
#include "engine/render/renderer.h"

namespace eng {
class Node;
}

namespace host {

class RoundedBox;

class FocusRing {
 public:
  static constexpr double kGap = 6, kBand = 14, kEdge = 4, kBreath = 8, kBreathSeconds = 1.2;

  FocusRing();
  ~FocusRing();

  void show(std::optional<eng::Rect> box, bool holding);
  bool showing() const { return box_.has_value(); }
  void update(double dt) { clock_ += dt; }
  // Draws into the frame begun on `renderer` (design points).
  void draw(eng::Renderer& renderer);

 private:
  std::unique_ptr<eng::Node> root_;
  std::array<RoundedBox*, 8> bars_{};  // four dark edges, then four bright bands
  std::optional<eng::Rect> box_;
  bool holding_ = false;
  double clock_ = 0;
};

}  // namespace host
