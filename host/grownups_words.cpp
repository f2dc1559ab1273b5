// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups_words.h"

#include <array>
#include <cstddef>

namespace host {

namespace {
// In the order of Word.
constexpr std::array<const char*, static_cast<std::size_t>(Word::Count)> kWords = {
    "Quit", "Web page", "Share", "Settings", "Wait",
    "Music", "Effects", "Voices", "Sound", "On", "Off",
    "Play time", "Display", "Window", "Full screen", "Kiosk", "Language", "Helping hand",
    "Reset progress", "Tap again", "Done",
};
}  // namespace

// Looks a word up by its enum number, so the table must keep the enum's order with one entry for
// each word. Count is past the end and must not be passed.
const char* word(Word w) { return kWords[static_cast<std::size_t>(w)]; }

}  // namespace host
