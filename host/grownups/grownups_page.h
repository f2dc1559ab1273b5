// SPDX-License-Identifier: GPL-3.0-or-later
// GrownupsPage: the grown-ups' settings page, drawn by the host above the game like the gate
// that guards it (host/grownups/host_overlay.h opens it once the gate is passed).
//
// Contract:
// - One row a setting, large buttons, one of them lit: the music, effects and voice levels
//   (five steps, shown as bars: 0, 0.1, 0.2, 0.5, 1), the sound (on / off: the game's mute),
//   the play-time limit (off, 10, 20, 30), the display mode, the language and the helping hand
//   (the assisted pointer), the minutes the browser keeps the screen awake after a touch; then
//   "reset progress", which asks once more (a second tap within
//   kConfirmSeconds) before it runs; and a close button. The back key closes it too. Under the
//   rows, a note when the values hold `unsaved` (the settings are not kept past this run).
// - The language is a cycler, for every language that has voices (Handlers::languages, in
//   their order): the lit one's own name between a "back" and a "next" button, which step to
//   the one before or after it, round the ends (to the first when the lit one is none of them).
// - Its words are in the chosen language (host/grownups/grownups_words.h), each fitted to its
//   room (on two lines where one is too wide); after a change of language (by the page or not)
//   they are written anew. Play times show their unit ("10 min"); the display's row says its
//   change shows from the next start; when the game cannot save, a note at the foot says so.
// - Values are the settings file's (host/grownups/settings_file.h): show(values) lights what they say;
//   a tap on another button calls `onChange(key, value)` and lights it. A level that is none
//   of the steps lights the nearest one. The page keeps no setting of its own.
// - Traced: `grownups` with `call` "open" (with `unsaved` true when the note shows), "close",
//   "set" (`key`, `value`), "reset_ask", "reset".
// - While shown it takes every touch and key, like the gate; it keeps time by update().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/node.h"
#include "host/grownups/grownups_words.h"

namespace eng {
class Label;
}

namespace host {

class RoundedBox;

class GrownupsPage {
 public:
  static constexpr double kConfirmSeconds = 4.0;
  static constexpr eng::Color3B kBackdrop{255, 249, 232};  // opaque, over the margins too
  using Values = std::map<std::string, std::string>;  // settings-file key → value
  struct Handlers {
    std::function<void(const std::string& key, const std::string& value)> onChange;
    std::function<void()> onReset;
    std::function<std::vector<std::string>()> languages;  // the language cycler's choices
  };

  explicit GrownupsPage(eng::Trace& trace) : trace_(trace) {}
  ~GrownupsPage();
  GrownupsPage(const GrownupsPage&) = delete;
  GrownupsPage& operator=(const GrownupsPage&) = delete;

  void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  // Whether the game keeps what it saves; when not, a small note at the page's foot says so.
  void setSaving(bool saving);
  void show(const Values& values);
  void hide();
  bool isShown() const { return shown_; }

  void touch(eng::TouchPhase phase, eng::Vec2 point);
  void backKey(bool pressed);
  void update(double dt);

  // The keys of the rows, top to bottom ("reset" last), and their options' values.
  static std::vector<std::string> keys();
  // The button of `value` in the row of `key` ("reset": its one button; "close"; for the
  // language cycler, "" is the box of the name), in design points; an empty box when there is
  // none.
  static eng::Rect buttonBox(const std::string& key, const std::string& value = "");
  // The value lit in the row of `key` ("" when none).
  std::string lit(const std::string& key) const;

  eng::Node& root() { return *root_; }

 private:
  struct Button {
    std::string key, value;
    eng::Rect box;
    RoundedBox* face = nullptr;
    eng::Label* label = nullptr;
  };
  void build();
  void light();
  Button* buttonAt(eng::Vec2 p);
  void pressed(Button& b);

  eng::Trace& trace_;
  Handlers handlers_;
  std::unique_ptr<eng::Node> root_;
  eng::Label* unsaved_ = nullptr;  // the note that nothing is kept
  std::string builtIn_;            // the language of root_'s words
  std::vector<Button> buttons_;
  Values values_;
  bool shown_ = false;
  bool saving_ = true;
  Button* down_ = nullptr;  // the button a touch began on
  double confirmLeft_ = 0;  // "reset progress" asked once, waiting for the second tap
};

}  // namespace host
