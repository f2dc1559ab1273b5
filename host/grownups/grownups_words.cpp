// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/grownups_words.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/widgets/label.h"
#include "game/app/captions.h"

namespace host {

namespace {
// In the order of Word.
constexpr std::array<const char*, static_cast<std::size_t>(Word::Count)> kWords = {
    "Quit",
    "Web page",
    "Share",
    "Settings",
    "Wait",
    "Not quite",
    "Music",
    "Effects",
    "Voices",
    "Sound",
    "On",
    "Off",
    "Play time",
    "Display",
    "Window",
    "Full screen",
    "Locked full screen",
    "Language",
    "Tap to pick up, tap to drop",
    "Reset progress",
    "Tap again",
    "Done",
    "English",
    "Time for a rest",
    "Grown-ups: tap to go on",
    "min",
    "from the next start",
    "Progress is not being saved: the data folder cannot be written.",
    // The grown-ups' page, when the browser keeps nothing.
    "This browser does not keep these settings",
    // The grown-ups' page: the minutes the screen stays awake after the last touch.
    "Screen awake",
};
}  // namespace

std::string word(Word w) { return game::caption(kWords[static_cast<std::size_t>(w)]); }

void fitWidth(eng::Label& label, double maxWidth, double maxHeight) {
  std::string text = label.string();
  std::replace(text.begin(), text.end(), '\n', ' ');
  label.setString(text);
  if (label.contentSize().width * kLeastTextScale > maxWidth && maxHeight > 0) {
    // The break that leaves the narrowest two lines, when they are narrower than one.
    std::string best = text;
    double bestW = label.contentSize().width;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
      std::string two = text;
      two[at] = '\n';
      label.setString(two);
      if (label.contentSize().width < bestW) {
        best = two;
        bestW = label.contentSize().width;
      }
    }
    label.setString(best);
  }
  const eng::Size size = label.contentSize();
  double scale = 1.0;
  if (size.width > maxWidth && size.width > 0) scale = maxWidth / size.width;
  if (maxHeight > 0 && size.height * scale > maxHeight && size.height > 0) scale = maxHeight / size.height;
  label.setScale(scale);
}

}  // namespace host
