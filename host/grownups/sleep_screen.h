// SPDX-License-Identifier: GPL-3.0-or-later
// SleepScreen: the picture the window shows over the game when the play time is up: the game
// dimmed under a night sky with a moon, "Time for a rest", and, once the sleep is over and the
// game waits for a grown-up, how to go on. In the last minute of play (Soon) only a small moon
// shows, in the top-right corner, over the game that goes on. It takes no input itself (the session routes it).
// Its words are in the chosen language when it shows (host/grownups/grownups_words.h).
#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/node.h"

namespace eng {
class Label;
}

namespace host {

class SleepScreen {
 public:
  // The night sky over the game while it sleeps (and over the margins beside the picture).
  static constexpr eng::Color3B kNight{16, 20, 56};
  static constexpr uint8_t kNightOpacity = 215;  // the game shows faintly through
  SleepScreen();
  ~SleepScreen();

  // Hidden, soon (the small moon alone), asleep (the first line only) or waiting for a
  // grown-up (both lines).
  enum class Show { Hidden, Soon, Asleep, Waiting };
  static constexpr eng::Vec2 kSmallMoonAt{706, 962};
  static constexpr double kSmallMoonSize = 64;
  void show(Show what);
  Show showing() const { return showing_; }

  // What to draw; only while showing.
  eng::Node& root() { return *root_; }

 private:
  void build();

  std::unique_ptr<eng::Node> root_;
  std::string builtIn_;         // the language of root_'s words
  eng::Node* night_ = nullptr;  // the sky, the moon and the words
  eng::Node* smallMoon_ = nullptr;
  eng::Label* grownUps_ = nullptr;
  Show showing_ = Show::Hidden;
};

}  // namespace host
