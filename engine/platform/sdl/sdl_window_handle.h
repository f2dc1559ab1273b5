// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL objects behind eng::sdl::Window, shared by the window and the renderer drawing into
// it (which keeps the window alive as long as it needs it). Included only by platform/sdl code.
#pragma once

#include <SDL.h>

namespace eng::sdl::detail {

struct WindowHandle {
  SDL_Window* window = nullptr;
  WindowHandle() = default;
  WindowHandle(const WindowHandle&) = delete;
  WindowHandle& operator=(const WindowHandle&) = delete;
  ~WindowHandle() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

}  // namespace eng::sdl::detail
