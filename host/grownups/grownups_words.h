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
  Unsaved,
  StayAwake,
  Count
};

// The word as shown, in the chosen language (game/app/captions.h). LanguageName is the chosen
// language's own name ("English", "Русский").
std::string word(Word w);

// Shrinks `label` (evenly) to at most `maxWidth` points wide, and gives a label that fits its
// own size back: a word is as long as its language makes it, and every card fits its words to
// their room this one way.
void fitWidth(eng::Label& label, double maxWidth);

}  // namespace host
