// SPDX-License-Identifier: GPL-3.0-or-later
// HintWatch: what the running scene's hint hand (game::Hand_Indication) shows, as a child would
// read it by watching: where the hand appears, and how far it slides from there. Looked at after
// every frame, it tells the gesture the hand last showed.
//
// Contract:
// - Reads only what can be seen: the hand's place on the screen while it shows (it, its layer
//   and their parents visible, at an opacity and a scale above 0). Positions are in world
//   (design) space, the space of the runner's touches.
// - One showing of the hand is a track: it starts where the hand appears (or where it jumps to,
//   as a one-way slide going back to its start does) and ends when the hand goes out of sight or
//   jumps. Its gesture goes from the track's first point to the point of it farthest from there:
//   a tap where the hand blinks or stays, a drag where it slides (one way, or there and back).
// - `gesture()` offers the track showing now once it has run long enough to have reached its
//   end (a slide takes 1 s), else the last ended one that had for a second after it ended;
//   `forget()` drops the ended one, so that a gesture followed is not offered again unless the
//   hand shows it again. A blink where the last slide seen in the scene started (the touch
//   feedback's reminder on the tool to use) offers that slide again: it points at the tool the
//   slide showed what to do with.
// - A new scene starts from nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/vec2.h"

namespace eng {
class Director;
class Scene;
}  // namespace eng

namespace host {

class HintWatch {
 public:
  struct Gesture {
    eng::Vec2 from, to;
    bool isTap() const;
  };

  // After each frame.
  void look(eng::Director& director);
  std::optional<Gesture> gesture() const;
  void forget() { ended_.reset(); }
  // The last slide seen in this scene.
  const std::optional<Gesture>& lastSlide() const { return lastSlide_; }
  // Frames since the hand last showed, or since the scene came in when it has not shown yet.
  uint64_t framesUnseen() const { return frame_ - lastSeen_; }

 private:
  struct Track {
    eng::Vec2 from, farthest, last;
    long frames = 0;
  };
  void endTrack();
  static bool still(const Track& t);
  static bool settled(const Track& t);  // long enough to have shown its whole gesture

  const eng::Scene* scene_ = nullptr;
  uint64_t frame_ = 0;
  uint64_t lastSeen_ = 0;
  Track track_;
  std::optional<Track> ended_;
  uint64_t endedAt_ = 0;
  std::optional<Gesture> lastSlide_;
};

}  // namespace host
