// SPDX-License-Identifier: GPL-3.0-or-later
// Backend: the SDL objects one SdlRenderer draws with, and how they are started
// (sdl_renderer_startup.cpp). A window's renderer is the first accelerated driver that works
// (acceleratedDrivers), with vsync, else SDL's software renderer on the window. A headless one
// is the accelerated renderer on a hidden window of the offscreen video driver, else the
// software renderer on a surface of its own, as OffscreenBackend asks. Textures hold the
// backend too, so that they are destroyed before the renderer whatever order their owners go
// in. Included only by platform/sdl code.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/error_sink.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/sdl_window_handle.h"

namespace eng::sdl {

struct Backend {
  std::shared_ptr<detail::WindowHandle> window;  // the game's window, or our hidden one
  SDL_Surface* surface = nullptr;                // software renderer's base surface
  SDL_Renderer* renderer = nullptr;
  std::string name;
  bool customBlend = false;   // composed blend modes work (not on the software renderer)
  bool linearFilter = false;  // textures can be sampled linearly (not on the software renderer)
  ErrorSink errors;           // the renderer's: what fails while drawing is reported here

  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  ~Backend();
};

// The renderer of an open window; null, with `error` set, when SDL can make none.
std::shared_ptr<Backend> startWindowBackend(std::shared_ptr<detail::WindowHandle> window, std::string& error);

// A headless backend of the kind `wanted` asks for; null, with `error` set (the software
// renderer's failure when it was tried, else the accelerated one's), when none starts.
std::shared_ptr<Backend> startOffscreenBackend(OffscreenBackend wanted, std::string& error);

}  // namespace eng::sdl
