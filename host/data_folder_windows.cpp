// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's checks on Windows: links (symbolic links, junctions: any reparse point) by
// their owner, and scratch folders created exclusively under the user's temporary folder
// (whose access list is the user's own, and is inherited).
#include <windows.h>
// After windows.h:
#include <aclapi.h>

#include <memory>
#include <random>

#include "engine/base/message_text.h"
#include "engine/base/wide_path.h"
#include "host/data_folder.h"

namespace host {

namespace {

// Whether `owner` is the user running the program, or the system or the administrators, who
// can change any folder anyway (the profile's own junctions are the system's).
bool trustedOwner(PSID owner) {
  return IsWellKnownSid(owner, WinLocalSystemSid) || IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
         eng::sys::isCurrentUser(owner);
}

}  // namespace

std::optional<std::string> anotherUsersLink(const std::string& path) {
  // Each prefix of the path up to a separator, then the whole path.
  for (size_t end = path.find_first_of("/\\", 3);; end = path.find_first_of("/\\", end + 1)) {
    const std::string walked = path.substr(0, end);
    const DWORD attributes = GetFileAttributesW(eng::sys::widen(walked).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;  // missing from here on
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      PSID owner = nullptr;
      PSECURITY_DESCRIPTOR sd = nullptr;
      if (GetNamedSecurityInfoW(eng::sys::widen(walked).c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                nullptr, nullptr, nullptr, &sd) == ERROR_SUCCESS) {
        std::unique_ptr<void, eng::sys::LocalFreer> keep(sd);
        if (!trustedOwner(owner))
          return eng::quoteForMessage(walked, eng::kQuotedPathBytes) + " is a link another user owns";
      }
    }
    if (end == std::string::npos) return std::nullopt;
  }
}

std::string makeScratchFolder() {
  wchar_t temp[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  if (n == 0 || n > MAX_PATH) return std::string();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = eng::sys::narrow(temp) + "quillabee-unsaved-" + std::to_string(random() % 1000000000u);
    if (CreateDirectoryW(eng::sys::widen(name).c_str(), nullptr)) return name;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return std::string();
}

std::optional<std::string> cannotWriteIn(const std::string& path) {
  std::random_device random;
  const std::string name = path + "\\.quillabee-write-test-" + std::to_string(random() % 1000000000u);
  const HANDLE h = CreateFileW(eng::sys::widen(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "cannot make a file there (error " + std::to_string(GetLastError()) + ")";
  CloseHandle(h);
  return std::nullopt;
}

}  // namespace host
