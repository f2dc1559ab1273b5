// SPDX-License-Identifier: GPL-3.0-or-later
// Instant actions: take no time; several in a row run in the same frame.
#pragma once

#include <functional>
#include <memory>

#include "engine/action/action.h"
#include "engine/base/vec2.h"

namespace eng {

// Actions of zero duration that do their work in update, which a composite calls with 1 when their
// turn comes. What they apply is fixed at construction, and create returns them as a unique_ptr,
// ready to be handed to a Sequence, Spawn or Repeat, which then owns them.
class CallFunc : public ActionInstant {
 public:
  static std::unique_ptr<CallFunc> create(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
  }
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  void update(double) override;

 private:
  // Kept for the action's whole life because a Repeat may run it many times, so whatever it refers
  // to must live as long.
  std::function<void()> fn_;
};

class Show : public ActionInstant {
 public:
  static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
  void update(double) override;
};

class Hide : public ActionInstant {
 public:
  static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
  void update(double) override;
};

class Place : public ActionInstant {
 public:
  static std::unique_ptr<Place> create(Vec2 p) { return std::make_unique<Place>(p); }
  explicit Place(Vec2 p) : to_(p) {}
  void update(double) override;

 private:
  Vec2 to_;
};

// Mirrors a Sprite horizontally (or back).
class FlipX : public ActionInstant {
 public:
  static std::unique_ptr<FlipX> create(bool flipped) { return std::make_unique<FlipX>(flipped); }
  explicit FlipX(bool flipped) : flipped_(flipped) {}
  void update(double) override;

 private:
  bool flipped_;
};

}  // namespace eng
