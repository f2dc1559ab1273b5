// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/startup_error.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/file_io.h"
#include "engine/base/message_text.h"
#include "engine/platform/sdl/sdl_message_box.h"
#include "game/app/language.h"
#include "host/startup_words.h"
#include "host/xdg_folders.h"

namespace host {

// Gives a failed start a message box and a kept file when there is no terminal to read. system()
// gathers the surroundings, and reportStartupError puts the message together, writes it and then
// shows it. TeeStream can supply the text, since it records what it passes on to another stream.
StartupErrorReport StartupErrorReport::system() {
  StartupErrorReport r;
  r.toTerminal = isatty(STDERR_FILENO) == 1;
  r.showBox = eng::sdl::showErrorBox;
  r.stateDir = defaultStateDir();
  r.languages = game::environmentLanguages([](const char* v) { return std::getenv(v); });
  return r;
}

// The empty string stands for no folder, and reportStartupError then skips the file.
std::string defaultStateDir() { return programFolder("XDG_STATE_HOME", ".local/state").value_or(""); }

std::string reportStartupError(const std::string& text, const StartupErrorReport& report, const std::string& advice) {
  if (text.empty() || report.toTerminal) return std::string();
  std::string message = startupWord(kCouldNotStart, report.languages) + "\n\n";
  if (!advice.empty()) message += startupWord(advice, report.languages) + "\n\n";
  message += text;
  std::string file;
  if (!report.stateDir.empty() && eng::createPrivateDirectories(report.stateDir)) {
    const std::string path = (std::filesystem::path(report.stateDir) / "last-error.txt").string();
    // `file` is set only after a successful write, so the box never names a file that was not
    // kept.
    if (eng::writeFileAtomic(path, message.data(), message.size())) file = path;
  }
  // Added after the write, so this note is in the box but not in the file.
  if (!file.empty())
    message += "\n" + startupWord(kKeptIn, report.languages) + "\n" + eng::quoteForMessage(file, eng::kQuotedPathBytes) + "\n";
  if (report.showBox) report.showBox("Quillabee", message);
  return file;
}

// The buffer has no put area, so single characters arrive here one by one. An eof carries no
// character; not_eof answers it with a value that does not mean failure.
int TeeStream::Buf::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  copy.push_back(static_cast<char>(c));
  out.put(static_cast<char>(c));
  return c;
}

// Takes a whole run of characters at once, where the default would go through overflow for each.
std::streamsize TeeStream::Buf::xsputn(const char* s, std::streamsize n) {
  copy.append(s, static_cast<size_t>(n));
  out.write(s, n);
  return n;
}

}  // namespace host
