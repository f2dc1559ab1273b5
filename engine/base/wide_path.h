// SPDX-License-Identifier: GPL-3.0-or-later
// Windows only: the program's UTF-8 names as the wide-character calls want them, and back,
// and the few calls the Windows file forms share.
// Included by the *_windows.cpp sources alone.
#pragma once

#include <string>

namespace eng::sys {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
// `path` opened with the open() flags `flags` (O_RDONLY, O_WRONLY, O_RDWR, O_CREAT, O_EXCL,
// O_TRUNC) as a C library descriptor; folders open too (for reading). With `followLinks` false
// a link or other reparse point at `path` is opened itself, and refused with ELOOP, and while
// it is open nobody can rename or remove it. -1 and errno on failure.
int openWithFlags(const std::string& path, int flags, bool followLinks);
// Whether the open `fd` is a folder.
bool isFolder(int fd);
// Frees what a Windows call handed over with LocalAlloc (a security descriptor), for a
// std::unique_ptr.
struct LocalFreer {
  void operator()(void* p) const;
};
// Whether the security identifier `sid` (a PSID) is the user running the program.
bool isCurrentUser(void* sid);
// errno for the last Windows error (GetLastError), for the portable code's messages.
int errnoOfLastError();

}  // namespace eng::sys
