// SPDX-License-Identifier: GPL-3.0-or-later
// What a player sees when the game cannot start. Started from a terminal, the error lines on
// standard error are enough. Started from the desktop's menu there is no terminal, so the
// same text also shows in a small message box and is kept in
// $XDG_STATE_HOME/quillabee/last-error.txt (~/.local/state/quillabee/last-error.txt) for a
// bug report; the file is replaced by each such error. The box and the file say, in the
// player's language (host/startup_words.h), that the game could not start and, when the
// program knows it, what to do; then the lines as the program wrote them (in English, for a
// bug report), outside text in them already quoted by eng::quoteForMessage (as every message
// of the program's is); the box last names the kept file quoted the same way.
#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace host {

// Where the report goes; `system()` is the real one (a terminal test of standard error,
// SDL's message box, the state folder). Tests pass their own.
struct StartupErrorReport {
  bool toTerminal = true;
  std::function<bool(const std::string& title, const std::string& text)> showBox;
  std::string stateDir;  // the folder of last-error.txt
  std::vector<std::string> languages;  // the player's, most wanted first (system(): the locale's)

  static StartupErrorReport system();
};

// $XDG_STATE_HOME/quillabee, or ~/.local/state/quillabee; "" when there is neither (no file is kept).
std::string defaultStateDir();

// Reports `text` (the error lines the program wrote) as above, with `advice` (an English key of
// host/startup_words.h, or "") above them. Nothing happens for an empty text or on a terminal.
// Returns the file written, or "" when none was.
std::string reportStartupError(const std::string& text, const StartupErrorReport& report,
                               const std::string& advice = "");

// A stream that writes through to `out` at once and keeps a copy of everything written, so
// the lines a failed start wrote can be shown again once it has failed.
class TeeStream : public std::ostream {
 public:
  explicit TeeStream(std::ostream& out) : std::ostream(&buf_), buf_(out) {}
  const std::string& text() const { return buf_.copy; }

 private:
  struct Buf : std::streambuf {
    explicit Buf(std::ostream& o) : out(o) {}
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    std::ostream& out;
    std::string copy;
  };
  Buf buf_;
};

}  // namespace host
