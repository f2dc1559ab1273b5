// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/grownups_words.h"

#include <array>
#include <cstddef>

#include "engine/widgets/label.h"
#include "game/app/captions.h"

namespace host {

namespace {
// In the order of Word.
constexpr std::array<const char*, static_cast<std::size_t>(Word::Count)> kWords = {
    "Quit",        "Web page", "Share",     "Settings",        "Wait",
    "Not quite",   "Music",    "Effects",   "Voices",          "Sound",
    "On",          "Off",      "Play time", "Display",         "Window",
    "Full screen", "Kiosk",    "Language",  "Helping hand",    "Reset progress",
    "Tap again",   "Done",     "English",   "Time for a rest", "Grown-ups: tap to go on",
    // The grown-ups' page, when the browser keeps nothing.
    "This browser does not keep these settings",
    // The grown-ups' page: the minutes the screen stays awake after the last touch.
    "Screen awake",
};
}  // namespace

std::string word(Word w) { return game::caption(kWords[static_cast<std::size_t>(w)]); }

void fitWidth(eng::Label& label, double maxWidth) {
  const double w = label.contentSize().width;
  label.setScale(w > maxWidth && w > 0 ? maxWidth / w : 1.0);
}

}  // namespace host
