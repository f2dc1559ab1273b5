// SPDX-License-Identifier: GPL-3.0-or-later
// The few words the host's own cards show (the grown-ups gate and page), in one table so that
// they can be translated in one place. Everything else on those cards is digits and pictures.
#pragma once

namespace host {

enum class Word {
  Quit, WebPage, Share, Settings, Wait,
  Music, Effects, Voices, Sound, On, Off,
  PlayTime, Display, Window, Fullscreen, Kiosk, Language, Pointer,
  Reset, Again, Done,
  Count
};

// The word as shown.
const char* word(Word w);

}  // namespace host
