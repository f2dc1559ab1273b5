// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the SDL renderer backend: choosing the accelerated driver, and falling back to
// the software renderer (see sdl_backend.h).
#include <SDL.h>

#include <cstring>
#include <utility>

#include "engine/platform/sdl/sdl_backend.h"

namespace eng::sdl {

namespace {

// Index of the render driver called `name`, or -1.
int driverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

// An accelerated renderer for `window`, the first of acceleratedDrivers() that works.
SDL_Renderer* createAccelerated(SDL_Window* window, bool vsync, std::string& driver) {
  // SDL turns batching off for a renderer created by driver index unless this hint asks for it,
  // and reads the hint at creation, so it is set before the loop.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  for (const std::string& name : acceleratedDrivers()) {
    int index = driverIndex(name.c_str());
    // An index of -1 must not reach SDL_CreateRenderer, which would take it as leave to pick a
    // driver itself.
    if (index < 0) continue;
    if (SDL_Renderer* r = SDL_CreateRenderer(window, index, flags)) {
      // Written only on success, so the caller's name stays as it was when no driver works.
      driver = name;
      return r;
    }
  }
  return nullptr;
}

std::shared_ptr<Backend> startSoftware(std::string& error) {
  auto b = std::make_shared<Backend>();
  b->surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  // Without a surface the renderer is not attempted, so the one test below catches both failures
  // and SDL_GetError tells which.
  if (b->surface) b->renderer = SDL_CreateSoftwareRenderer(b->surface);
  if (!b->renderer) {
    error = std::string("software renderer: ") + SDL_GetError();
    return nullptr;
  }
  b->name = "software";
  return b;
}

// The accelerated renderer on a hidden window of the offscreen video driver (EGL). The
// environment's SDL_VIDEODRIVER wins unless `force` is set.
std::shared_ptr<Backend> startOffscreenAccelerated(bool force, std::string& error) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", force ? SDL_HINT_OVERRIDE : SDL_HINT_NORMAL);
  // Offscreen nothing reads SDL's events, so SIGINT and SIGTERM keep ending the process.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("video: ") + SDL_GetError();
    return nullptr;
  }
  auto handle = std::make_shared<detail::WindowHandle>();  // quits the subsystem when done
  const char* driver = SDL_GetCurrentVideoDriver();
  // Reached when SDL_VIDEODRIVER=dummy wins over the unforced hint; startOffscreenBackend can then
  // still fall back to software.
  if (driver && std::strcmp(driver, "dummy") == 0) {
    error = "the dummy video driver has no accelerated renderer";
    return nullptr;
  }
  handle->window = SDL_CreateWindow("Quillabee", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!handle->window) {
    error = std::string("offscreen window: ") + SDL_GetError();
    return nullptr;
  }
  auto b = std::make_shared<Backend>();
  b->window = handle;
  b->renderer = createAccelerated(handle->window, false, b->name);
  if (!b->renderer) {
    error = std::string("accelerated renderer: ") + SDL_GetError();
    return nullptr;
  }
  // Set only for accelerated renderers; SdlTexture::get reads linearFilter to choose a new
  // texture's scale mode.
  b->customBlend = true;
  b->linearFilter = true;
  return b;
}

}  // namespace

// The renderer goes first because it draws into the surface or the window. The window is shared,
// so the reset only drops this backend's hold on it.
Backend::~Backend() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  window.reset();
}

std::vector<std::string> acceleratedDrivers() {
  std::vector<std::string> names;
  // The hinted driver comes first and is not repeated below: "opengles2" gives opengles2, opengl;
  // no hint, or "software", gives opengl, opengles2.
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked && std::strcmp(asked, "software") != 0)
    names.emplace_back(asked);
  for (const char* name : {"opengl", "opengles2"})
    if (names.empty() || names.front() != name) names.emplace_back(name);
  return names;
}

std::shared_ptr<Backend> startWindowBackend(std::shared_ptr<detail::WindowHandle> window, std::string& error) {
  auto b = std::make_shared<Backend>();
  // The parameter is empty after this move, so the code below reaches the window through b. The
  // caller must pass a handle with an open window.
  b->window = std::move(window);
  b->renderer = createAccelerated(b->window->window, true, b->name);
  if (b->renderer) {
    b->customBlend = true;
    b->linearFilter = true;
  } else {
    b->renderer = SDL_CreateRenderer(b->window->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    b->name = "software";
  }
  if (!b->renderer) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  return b;
}

std::shared_ptr<Backend> startOffscreenBackend(OffscreenBackend wanted, std::string& error) {
  // Kept apart from `error` so that a software fallback that succeeds does not leave the
  // accelerated failure behind in it.
  std::string accelError;
  std::shared_ptr<Backend> b;
  if (wanted != OffscreenBackend::Software)
    b = startOffscreenAccelerated(wanted == OffscreenBackend::Accelerated, accelError);
  // Accelerated never falls back and Software never tries acceleration; any other value tries both
  // in that order.
  if (!b && wanted != OffscreenBackend::Accelerated) b = startSoftware(error);
  // If software was tried and failed, its message stands. `error` should come in empty, since text
  // already there hides accelError.
  if (!b && error.empty()) error = accelError;
  return b;
}

}  // namespace eng::sdl
