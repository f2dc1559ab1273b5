// SPDX-License-Identifier: GPL-3.0-or-later
// The few words the host's own cards show (the grown-ups gate and page, the sleeping screen),
// in one table so that they can be translated in one place (po/quillabee.pot: the English words
// are the catalogue's keys). Everything else on those cards is digits and pictures.
#pragma once

#include <string>

namespace eng {
class Label;
}

namespace host {

enum class Word {
  Quit,
  WebPage,
  Share,
  Settings,
  Wait,
  NotQuite,
  Music,
  Effects,
  Voices,
  Sound,
  On,
  Off,
  PlayTime,
  Display,
  Window,
  Fullscreen,
  Kiosk,
  Language,
  Pointer,
  Reset,
  Again,
  Done,
  LanguageName,
  Rest,
  GoOn,
  Minutes,
  FromNextStart,
  NotSaving,
  Unsaved,
  StayAwake,
  Count
};

// The word as shown, in the chosen language (game/app/captions.h). LanguageName is the chosen
// language's own name ("English", "Русский").
std::string word(Word w);

// Fits `label` to at most `maxWidth` points wide: as it is when it fits, or shrunk when it fits
// at kLeastTextScale; else, given a `maxHeight` that holds two lines, broken at the space that
// makes its longer line shortest; and then shrunk (evenly) only as far as it must be to fit both. A word is as long as its
// language makes it, and every card fits its words to their room this one way. The text is
// written with `\n` between words only at the break.
void fitWidth(eng::Label& label, double maxWidth, double maxHeight = 0);
// Text is shrunk no further than this from its row's size when it can be helped (every word of
// the grown-ups' page is written short enough for it).
inline constexpr double kLeastTextScale = 0.8;

}  // namespace host
