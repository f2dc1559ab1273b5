// SPDX-License-Identifier: GPL-3.0-or-later
// SleepScreen: the picture the window shows over the game when the play time is up: the game
// dimmed under a night sky with a moon, "Time for a rest", and, once the sleep is over and the
// game waits for a grown-up, how to go on. It takes no input itself (the session routes it).
// Its words are in the chosen language when it shows (host/grownups/grownups_words.h).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace eng {
class Label;
}

namespace host {

class SleepScreen {
 public:
  SleepScreen();
  ~SleepScreen();

  // Hidden, asleep (the first line only) or waiting for a grown-up (both lines).
  enum class Show { Hidden, Asleep, Waiting };
  void show(Show what);
  Show showing() const { return showing_; }

  // What to draw; only while showing.
  eng::Node& root() { return *root_; }

 private:
  void build();

  std::unique_ptr<eng::Node> root_;
  std::string builtIn_;  // the language of root_'s words
  eng::Label* grownUps_ = nullptr;
  Show showing_ = Show::Hidden;
};

}  // namespace host
