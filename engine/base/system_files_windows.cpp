// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows forms of system_files.h, over the wide-character calls.
#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <memory>

#include "engine/base/system_files.h"
#include "engine/base/wide_path.h"

namespace eng::sys {

// Converts in two passes: the first call has no buffer and returns the length in wide characters,
// the second fills a string of that length. Passing the byte count means no terminating null is
// counted or written.
std::wstring widen(const std::string& utf8) {
  // A zero length makes the conversion call fail, so empty text is answered before it.
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// The reverse of widen(), with the same two passes; here n counts UTF-8 bytes, so one wide
// character may need several.
std::string narrow(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// Reads the thread's last error, so it has to run before another Windows call can overwrite it.
// Codes not listed become EIO.
int errnoOfLastError() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    default: return EIO;
  }
}

int openWithFlags(const std::string& path, int flags, bool followLinks) {
  // _O_RDONLY is 0 and has no bit to test, so read access is what remains when neither write flag
  // is set.
  const int access = flags & (_O_WRONLY | _O_RDWR);
  const DWORD rights = access == _O_WRONLY ? GENERIC_WRITE : access == _O_RDWR ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  DWORD disposition = OPEN_EXISTING;
  // Tested first so that _O_EXCL wins: with _O_CREAT, _O_EXCL and _O_TRUNC together an existing
  // file is refused, not emptied.
  if ((flags & _O_CREAT) && (flags & _O_EXCL))
    disposition = CREATE_NEW;  // whatever sits at the name, a link above all, makes it fail
  else if ((flags & _O_CREAT) && (flags & _O_TRUNC))
    disposition = CREATE_ALWAYS;
  else if (flags & _O_CREAT)
    disposition = OPEN_ALWAYS;
  else if (flags & _O_TRUNC)
    disposition = TRUNCATE_EXISTING;
  // Others may read and write the file meanwhile, as on POSIX systems, and remove or rename
  // it unless it is held in place (not followed); folders open only with backup semantics.
  const DWORD attributes =
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  HANDLE h = CreateFileW(widen(path).c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | (followLinks ? FILE_SHARE_DELETE : 0), nullptr,
                         disposition, attributes, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = errnoOfLastError();
    return -1;
  }
  // The attributes come from the open handle, not from the path, so they describe the very object
  // that was opened. If they cannot be read, the open is refused as well.
  if (!followLinks) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      CloseHandle(h);
      errno = ELOOP;
      return -1;
    }
  }
  // On success the descriptor owns the handle, and closing the descriptor closes both. The create
  // and truncate flags are left out because CreateFileW has already acted on them; _O_BINARY keeps
  // line ends untranslated.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), (flags & (_O_WRONLY | _O_RDWR | _O_APPEND)) | _O_BINARY);
  // Ownership did not pass, so the handle must be closed here or it would leak.
  if (fd < 0) CloseHandle(h);
  return fd;
}

bool isFolder(int fd) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

int openForReading(const std::string& path) { return openWithFlags(path, _O_RDONLY, true); }

bool makeBlocking(int) { return true; }  // files on Windows never wait

void LocalFreer::operator()(void* p) const { LocalFree(p); }

bool isCurrentUser(void* sid) {
  HANDLE token = nullptr;
  if (!sid || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  DWORD size = 0;
  // This call is expected to fail; it is made for the buffer size it leaves in `size`.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  auto buffer = std::make_unique<char[]>(size);
  // The buffer receives a TOKEN_USER and, behind it, the identifier it points to, so it must live
  // until EqualSid has run. The token itself can be closed before that.
  const bool known = GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  CloseHandle(token);
  return known && EqualSid(static_cast<PSID>(sid), reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid);
}

// Asks about the open handle and ignores the stat argument. A failed query counts as not owned.
bool ownedByUser(int fd, const struct stat&) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &sd) !=
      ERROR_SUCCESS)
    return false;
  // `owner` points into the descriptor `sd`, so this must not be freed before isCurrentUser()
  // returns.
  std::unique_ptr<void, LocalFreer> keep(sd);
  return isCurrentUser(owner);
}

FileIdentity identityOfOpen(int fd, const struct stat&) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info)) return {};
  // Joins the two 32-bit halves of the file index: high 1 and low 2 give 4294967298. The cast
  // comes before the shift, which would otherwise overflow 32 bits.
  return {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

uint64_t processId() { return GetCurrentProcessId(); }

bool processEnded(uint64_t id) {
  // SYNCHRONIZE is the right that the wait below needs.
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process; denied: it runs
  // A handle to a process that has exited but is still held open by someone.
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

bool makePrivateFolder(const std::string& dir) {
  // The folder inherits its parent's permissions: the user's own profile folders are private.
  if (CreateDirectoryW(widen(dir).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return true;
  // Only reached when the folder neither was made nor existed; the last error is still the one
  // from CreateDirectoryW.
  errno = errnoOfLastError();
  return false;
}

}  // namespace eng::sys
