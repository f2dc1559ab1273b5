// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "engine/widgets/widget_util.h"

namespace eng {

namespace {
// Turns a percentage, a midpoint and a rate per axis into one rectangle of fractions, which draw()
// uses for both the place on the node and the texture coordinates, so the two stay in step. The
// setters keep these inputs within range, and a midpoint or rate component that is not finite
// leaves the old value in place.
double clampUnit(double v, double fallback) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : fallback; }
}  // namespace

std::unique_ptr<ProgressBar> ProgressBar::create(const std::string& file) {
  auto bar = std::make_unique<ProgressBar>();
  bar->setTexture(file);
  return bar;
}

void ProgressBar::setPercentage(double percent) {
  // NaN has to be caught before the clamp, which would pass it through; infinities simply clamp to
  // 0 or 100.
  if (std::isnan(percent)) return;
  percent_ = std::clamp(percent, 0.0, 100.0);
}

void ProgressBar::setMidpoint(Vec2 m) { midpoint_ = {clampUnit(m.x, midpoint_.x), clampUnit(m.y, midpoint_.y)}; }

void ProgressBar::setBarChangeRate(Vec2 r) { rate_ = {clampUnit(r.x, rate_.x), clampUnit(r.y, rate_.y)}; }

void ProgressBar::setTexture(const std::string& file) { setTexture(Director::get().textures().get(file), file); }

void ProgressBar::setTexture(std::shared_ptr<Texture> texture, std::string file) {
  texture_ = std::move(texture);
  file_ = std::move(file);
  // A null texture resets the content size to the default Size.
  setContentSize(texture_ ? Size(texture_->width(), texture_->height()) : Size());
}

Rect ProgressBar::drawnFraction() const {
  double p = percent_ / 100.0;
  double ax = rate_.x * p + (1 - rate_.x), ay = rate_.y * p + (1 - rate_.y);
  // At 25 % with midpoint (0.5, 0) and rate (1, 0), ax is 0.25 and ay is 1. The part starts at x =
  // 0.5 * 0.75 = 0.375 and ends at 0.625, over the full height, so it grows both ways from the
  // middle.
  return {midpoint_.x * (1 - ax), midpoint_.y * (1 - ay), ax, ay};
}

void ProgressBar::draw(Renderer& renderer, const Affine& m) {
  if (!texture_ || opacity() == 0) return;
  Rect f = drawnFraction();
  // At 0 % an axis with rate 1 has no extent, so nothing is drawn.
  if (f.empty()) return;
  Size s = contentSize();
  Rect local(f.minX() * s.width, f.minY() * s.height, f.size.width * s.width, f.size.height * s.height);
  // v runs down the picture while y runs up.
  UvRect uv{static_cast<float>(f.minX()), static_cast<float>(1 - f.maxY()), static_cast<float>(f.maxX()),
            static_cast<float>(1 - f.minY())};
  drawImageRect(renderer, m, texture_.get(), local, uv, tinted(color(), opacity()));
}

void ProgressBar::dumpFields(Json& line) const {
  Director::get().textures().dumpImage(line, file_, texture_.get());
  line["percent"] = roundForTrace(percent_);
}

}  // namespace eng
