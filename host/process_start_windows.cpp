// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// After windows.h:
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

#include "engine/base/wide_path.h"

#include "host/process_start.h"

namespace host {

namespace {

// The standard stream `which` on the console when it leads nowhere (a window program
// started from Explorer has none; redirected into a file or a pipe, it is kept).
void toConsole(DWORD which, FILE* stream) {
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE || GetFileType(h) == FILE_TYPE_UNKNOWN) {
    FILE* ignored = nullptr;
    freopen_s(&ignored, "CONOUT$", "w", stream);
  }
}

}  // namespace

void startProcess() {
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    toConsole(STD_OUTPUT_HANDLE, stdout);
    toConsole(STD_ERROR_HANDLE, stderr);
  }
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
}

std::string programFile() {
  // Long paths past MAX_PATH: the buffer grows until the name fits.
  for (std::vector<wchar_t> name(MAX_PATH);; name.resize(name.size() * 2)) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return std::string();
    if (n < name.size()) return eng::sys::narrow(std::wstring(name.data(), n));
    if (name.size() > 32768) return std::string();
  }
}

}  // namespace host
