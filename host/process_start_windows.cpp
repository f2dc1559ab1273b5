// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// After windows.h:
#include <fcntl.h>
#include <io.h>

#include <cstdio>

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

}  // namespace host
