// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressBar: a picture of which only a part is drawn, growing with a percentage 0..100.
//
// Contract:
// - The content size is the picture's size; anchor (0.5, 0.5) like a sprite.
// - Per axis, the drawn fraction is a = rate·p + (1 − rate), p = percentage / 100, and the drawn
//   part spans [m·(1 − a), m·(1 − a) + a] of the picture, m being the midpoint (0..1, y up):
//   midpoint (0, 0) with rate (1, 0) fills from the left edge, midpoint (0, 0) with rate (0, 1)
//   from the bottom edge, midpoint (0, 1) with rate (0, 1) from the top edge downwards. The
//   picture is never stretched: the drawn part shows the same pixels it covers when full.
// - Defaults: midpoint (0, 0), rate (1, 0) (a bar filling from the left), 0 %.
// - The percentage is clamped to 0..100 (a non-number is ignored); ProgressTo / ProgressFromTo
//   drive it. Tint and opacity colour the drawn part.
#pragma once

#include <memory>
#include <string>

#include "engine/action/interval_actions.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {

class ProgressBar : public Node, public ProgressTarget {
 public:
  // A bar showing the picture `file` from the texture cache.
  static std::unique_ptr<ProgressBar> create(const std::string& file);
  ProgressBar() { setAnchorPoint({0.5, 0.5}); }

  void setPercentage(double percent) override;
  double percentage() const override { return percent_; }
  // Where the bar grows from, 0..1 of the picture on each axis (y up).
  void setMidpoint(Vec2 m);
  Vec2 midpoint() const { return midpoint_; }
  // How much each axis follows the percentage (0 = always full, 1 = grows with it).
  void setBarChangeRate(Vec2 r);

  // Swaps the picture; the content size becomes its size.
  void setTexture(const std::string& file);
  void setTexture(std::shared_ptr<Texture> texture, std::string file = "");
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::string& imageFile() const { return file_; }

  // The drawn part, as 0..1 fractions of the picture (x right, y up).
  Rect drawnFraction() const;

  void draw(Renderer& renderer, const Affine& nodeToWorld) override;
  void dumpFields(Json& line) const override;

 private:
  std::shared_ptr<Texture> texture_;
  std::string file_;
  double percent_ = 0;
  Vec2 midpoint_{0, 0};
  Vec2 rate_{1, 0};
};

}  // namespace eng
