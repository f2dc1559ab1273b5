// SPDX-License-Identifier: GPL-3.0-or-later
// SDL window: the desktop program's one portrait window and its input, in platform-neutral form.
//
// - Titled "Quillabee", with the game's icon, 3:4 portrait, as large as fits the screen's
//   usable area, or where it was last (WindowOptions::place, windowedPlace()); resizable to any shape, the picture keeping its proportions in it
//   (FramePlacement). Fullscreen on request; F11 goes in and out of fullscreen (not in kiosk
//   mode).
// - Mouse and touchscreen both act as the one touch of the game: touches come out in design
//   points (origin bottom-left, y up). A touch that begins in a margin beside the picture goes
//   nowhere; one that began in the picture and strays into a margin is held at its edge. SDL's mouse events synthesised
//   from touches are ignored and touches synthesised from the mouse are turned off, so nothing arrives twice; while one
//   pointer is down, any other (a second finger, the mouse) is ignored.
// - Escape and the system back button are the back key (pressed and released, no auto-repeat).
// - Minimising (or the system sending the app to the background) and restoring come out as
//   Background / Foreground, once each per change.
// - Quit says who asks: the user closing the window (its close button, or Alt+F4 in kiosk
//   mode, where the keyboard is held) or the system (a signal, logging out).
// - Kiosk mode: fullscreen, no mouse cursor, and the keyboard held so that the system's
//   shortcuts (switching windows, the desktop's menu) come to the window instead.
// No SDL type appears here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/vec2.h"

namespace eng::sdl {

struct WindowEvent {
  enum class Type { TouchBegan, TouchMoved, TouchEnded, Hover, BackKey, Key, Background, Foreground, Resized, Quit };
  // Key: a key pressed (not released, not repeated) for keyboard and switch play.
  enum class Key { Right, Left, Up, Down, Tab, ShiftTab, Enter, Space, Other };
  Type type = Type::Quit;
  Vec2 point;            // touches and Hover (the mouse moving with no button down): design points
  bool pressed = false;  // BackKey: pressed (true) or released (false)
  bool byUser = false;   // Quit: the user closed the window, rather than the system asking
  Key key = Key::Other;  // Key
};

// Folds the pointer streams of a window (the mouse and every finger) into the game's single
// touch. Points are design points.
class SingleTouch {
 public:
  enum class Source { Mouse, Finger };
  // Each returns the event to hand to the game, if any.
  std::optional<WindowEvent> down(Source source, int64_t id, Vec2 point);
  std::optional<WindowEvent> move(Source source, int64_t id, Vec2 point);
  std::optional<WindowEvent> up(Source source, int64_t id, Vec2 point);
  // Ends the touch in progress at its last point (the window lost focus or was minimised).
  std::optional<WindowEvent> cancel();
  bool active() const { return active_; }

 private:
  bool owns(Source source, int64_t id) const { return active_ && source_ == source && id_ == id; }
  bool active_ = false;
  Source source_ = Source::Mouse;
  int64_t id_ = 0;
  Vec2 last_;
};

// A window's size and its top-left corner, in screen points.
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
};

struct WindowOptions {
  // Where the window goes (its last place): kept when its middle is on a display and it fits
  // there (shrunk to the display's usable area, at least the smallest window), else the
  // largest portrait window that fits, centred.
  std::optional<WindowPlace> place;
  bool fullscreen = false;
  bool kiosk = false;  // implies fullscreen
  std::string title = "Quillabee";
  std::string iconFile;  // a PNG for the window's icon; none when empty or unreadable
};

namespace detail {
struct WindowHandle;
}

class Window {
 public:
  // Opens the window; null with `error` set when there is no display or SDL cannot open one
  // (the dummy video driver has none; the offscreen one opens a window nobody sees).
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The next event waiting, or nullopt when there is none.
  std::optional<WindowEvent> poll();
  // Blocks until an event for the game arrives (used while minimised, when no frames run).
  WindowEvent wait();

  // The window's size in screen points (touch coordinates are relative to it).
  Size size() const;
  // Its size and place while it is a window (not full screen, not minimised), to open it there
  // next time; nullopt otherwise.
  std::optional<WindowPlace> windowedPlace() const;
  bool isMinimized() const { return minimized_; }

  const std::shared_ptr<detail::WindowHandle>& handle() const { return handle_; }

 private:
  explicit Window(std::shared_ptr<detail::WindowHandle> handle) : handle_(std::move(handle)) {}
  // Takes an SDL_Event (kept opaque so that no SDL type shows here).
  std::optional<WindowEvent> translate(const void* sdlEvent);
  // The design point under window point (x, y) for a touch (touches map here and nowhere
  // else): none for one that `begins` in a margin, else held inside the picture.
  std::optional<Vec2> touchPoint(double x, double y, bool begins) const;
  void toggleFullscreen();

  std::shared_ptr<detail::WindowHandle> handle_;
  SingleTouch touch_;
  bool minimized_ = false;
  bool kiosk_ = false;
};

}  // namespace eng::sdl
