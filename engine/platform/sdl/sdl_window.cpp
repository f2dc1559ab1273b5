// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/image.h"
#include "engine/base/safe_read.h"
#include "engine/platform/sdl/sdl_window_handle.h"
#include "engine/render/frame_placement.h"
#include "engine/scene/director.h"

namespace eng::sdl {

// --- the single touch ---------------------------------------------------------------------

std::optional<WindowEvent> SingleTouch::down(Source source, int64_t id, Vec2 point) {
  if (active_) return std::nullopt;
  active_ = true;
  source_ = source;
  id_ = id;
  last_ = point;
  return WindowEvent{WindowEvent::Type::TouchBegan, point, false};
}

std::optional<WindowEvent> SingleTouch::move(Source source, int64_t id, Vec2 point) {
  if (!owns(source, id)) return std::nullopt;
  last_ = point;
  return WindowEvent{WindowEvent::Type::TouchMoved, point, false};
}

std::optional<WindowEvent> SingleTouch::up(Source source, int64_t id, Vec2 point) {
  if (!owns(source, id)) return std::nullopt;
  active_ = false;
  last_ = point;
  return WindowEvent{WindowEvent::Type::TouchEnded, point, false};
}

std::optional<WindowEvent> SingleTouch::cancel() {
  if (!active_) return std::nullopt;
  active_ = false;
  return WindowEvent{WindowEvent::Type::TouchEnded, last_, false};
}

// --- the window ---------------------------------------------------------------------------

namespace {

// The largest 3:4 portrait window that fits the display's usable area with a margin for the
// window's decorations.
void fitPortrait(int& w, int& h) {
  SDL_Rect usable{0, 0, 768, 1024};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 768, 1024};
  double maxH = usable.h * 0.92, maxW = usable.w * 0.92;
  double height = std::min(maxH, maxW * 4.0 / 3.0);
  h = std::max(256, static_cast<int>(std::floor(height / 4.0)) * 4);
  w = h * 3 / 4;
}

constexpr int kLeastW = 192, kLeastH = 256;

// A window's last place, where a display still shows its middle (the displays may have changed
// since): its size held to that display's usable area. Else (x, y, w, h) stay as they are.
void keptPlace(const WindowPlace& place, int& x, int& y, int& w, int& h) {
  const SDL_Point middle{place.x + place.width / 2, place.y + place.height / 2};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0 || !SDL_PointInRect(&middle, &usable)) continue;
    w = std::clamp(place.width, kLeastW, std::max(kLeastW, usable.w));
    h = std::clamp(place.height, kLeastH, std::max(kLeastH, usable.h));
    x = std::clamp(place.x, usable.x, usable.x + std::max(0, usable.w - w));
    y = std::clamp(place.y, usable.y, usable.y + std::max(0, usable.h - h));
    return;
  }
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

WindowEvent::Key playKey(const SDL_Keysym& k) {
  using K = WindowEvent::Key;
  switch (k.sym) {
    case SDLK_RIGHT: return K::Right;
    case SDLK_LEFT: return K::Left;
    case SDLK_UP: return K::Up;
    case SDLK_DOWN: return K::Down;
    case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? K::ShiftTab : K::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return K::Enter;
    case SDLK_SPACE: return K::Space;
    default: return K::Other;
  }
}

// The window's icon from a PNG file (decoded by the engine: the browser build has no image
// library); a missing or broken file leaves the desktop's default icon.
void setIcon(SDL_Window* window, const std::string& file) {
  const auto bytes = readFile(file, FileKind::Picture);
  std::optional<Image> image = bytes ? decodePng(*bytes) : std::nullopt;
  if (!image || image->empty()) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                         image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return std::unique_ptr<Window>();
  };
  // The mouse and the touchscreen are one touch: never turn mouse input into touches; touches
  // turned into mouse input are filtered out in translate().
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Closing the window is a request the program may turn down (kiosk mode), not a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (options.kiosk) SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
  // On Windows the system would also close the window on Alt+F4 itself; in a kiosk the key
  // alone asks (below), once, as the grabbed keyboard has it do on every system.
  if (options.kiosk) SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
  auto handle = std::make_shared<detail::WindowHandle>();  // quits the subsystem when done
  // The offscreen driver's window is drawn and presented like any other, only never shown:
  // asked for by name, it runs the real program where no display is (the idle benchmark).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "dummy") == 0)
    return fail(std::string("no display: the \"") + driver + "\" video driver shows no window");

  int w = 768, h = 1024;
  fitPortrait(w, h);
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (options.place) keptPlace(*options.place, x, y, w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen || options.kiosk) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  handle->window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
  if (!handle->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(handle->window, kLeastW, kLeastH);
  if (!options.iconFile.empty()) setIcon(handle->window, options.iconFile);
  if (options.kiosk) {
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowKeyboardGrab(handle->window, SDL_TRUE);
  }
  auto window = std::unique_ptr<Window>(new Window(std::move(handle)));
  window->kiosk_ = options.kiosk;
  return window;
}

Window::~Window() = default;

void Window::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(handle_->window) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(handle_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::optional<WindowPlace> Window::windowedPlace() const {
  const Uint32 flags = SDL_GetWindowFlags(handle_->window);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return std::nullopt;
  WindowPlace p;
  SDL_GetWindowPosition(handle_->window, &p.x, &p.y);
  SDL_GetWindowSize(handle_->window, &p.width, &p.height);
  return p;
}

Size Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(handle_->window, &w, &h);
  return {static_cast<double>(w), static_cast<double>(h)};
}

std::optional<Vec2> Window::touchPoint(double x, double y, bool begins) const {
  const FramePlacement placement = FramePlacement::fit(size(), Director::kDesignSize);
  if (begins) return placement.designPoint({x, y});
  return placement.clampedDesignPoint({x, y});
}

std::optional<WindowEvent> Window::translate(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  using T = WindowEvent::Type;
  using Src = SingleTouch::Source;
  // Fingers come in fractions of the window, the mouse in window points.
  auto finger = [&](const SDL_TouchFingerEvent& f, bool begins) {
    const Size s = size();
    return touchPoint(f.x * s.width, f.y * s.height, begins);
  };
  auto mouse = [&](int x, int y, bool begins) { return touchPoint(x, y, begins); };
  switch (e.type) {
    case SDL_QUIT: return WindowEvent{T::Quit, {}, false, false};
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      if (auto p = mouse(e.button.x, e.button.y, true)) return touch_.down(Src::Mouse, 0, *p);
      return std::nullopt;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // A hover over a margin is held at the picture's edge, as a touch straying there is.
      if (!(e.motion.state & SDL_BUTTON_LMASK))
        return touch_.active() ? std::nullopt
                               : std::optional<WindowEvent>(WindowEvent{WindowEvent::Type::Hover,
                                                                        *mouse(e.motion.x, e.motion.y, false), false});
      return touch_.move(Src::Mouse, 0, *mouse(e.motion.x, e.motion.y, false));
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return touch_.up(Src::Mouse, 0, *mouse(e.button.x, e.button.y, false));
    case SDL_FINGERDOWN:
      if (auto p = finger(e.tfinger, true)) return touch_.down(Src::Finger, e.tfinger.fingerId, *p);
      return std::nullopt;
    case SDL_FINGERMOTION: return touch_.move(Src::Finger, e.tfinger.fingerId, *finger(e.tfinger, false));
    case SDL_FINGERUP: return touch_.up(Src::Finger, e.tfinger.fingerId, *finger(e.tfinger, false));
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // With the keyboard held the window manager never sees Alt+F4: it is ours to ask about.
      if (kiosk_ && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT))
        return WindowEvent{T::Quit, {}, false, true};
      // F11 goes in and out of fullscreen; a kiosk stays fullscreen. The size change that
      // follows comes as Resized.
      if (!kiosk_ && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        toggleFullscreen();
        return std::nullopt;
      }
      if (e.key.repeat) return std::nullopt;
      if (!isBackKey(e.key.keysym.sym)) {
        // Modifier keys alone are no press of a switch.
        const bool modifier = e.key.keysym.sym >= SDLK_LCTRL && e.key.keysym.sym <= SDLK_RGUI;
        if (e.type != SDL_KEYDOWN || modifier) return std::nullopt;
        WindowEvent k{T::Key, {}, true};
        k.key = playKey(e.key.keysym);
        return k;
      }
      return WindowEvent{T::BackKey, {}, e.type == SDL_KEYDOWN};
    case SDL_APP_WILLENTERBACKGROUND:
      if (minimized_) return std::nullopt;
      minimized_ = true;
      return WindowEvent{T::Background, {}, false};
    case SDL_APP_DIDENTERFOREGROUND:
      if (!minimized_) return std::nullopt;
      minimized_ = false;
      return WindowEvent{T::Foreground, {}, false};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (minimized_) return std::nullopt;
          minimized_ = true;
          return WindowEvent{T::Background, {}, false};
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (!minimized_) return std::nullopt;
          minimized_ = false;
          return WindowEvent{T::Foreground, {}, false};
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowEvent{T::Resized, {}, false};
        case SDL_WINDOWEVENT_FOCUS_LOST: return touch_.cancel();
        case SDL_WINDOWEVENT_CLOSE: return WindowEvent{T::Quit, {}, false, true};
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

std::optional<WindowEvent> Window::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A touch in progress ends before the app leaves the screen, so the game never keeps a
    // finger "down" across a pause.
    bool leaving = (e.type == SDL_WINDOWEVENT &&
                    (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)) ||
                   e.type == SDL_APP_WILLENTERBACKGROUND;
    if (leaving && touch_.active() && !minimized_) {
      SDL_PushEvent(&e);  // handled again on the next poll, after the touch has ended
      return touch_.cancel();
    }
    if (auto out = translate(&e)) return out;
  }
  return std::nullopt;
}

WindowEvent Window::wait() {
  for (;;) {
    if (auto out = poll()) return *out;
    SDL_WaitEvent(nullptr);
  }
}

}  // namespace eng::sdl
