// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_message_box.h"

#include <SDL.h>

namespace eng::sdl {

// Blocks the caller in SDL's modal error box until the user dismisses it.
bool showErrorBox(const std::string& title, const std::string& text) {
  // SDL reports success as 0; null means no parent window.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace eng::sdl
