// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows forms of file_io.h's system calls. What differs from the POSIX forms:
// - Files open binary, through the wide-character calls (names are UTF-8).
// - The temporary is created with CREATE_NEW, which fails on whatever sits at its name, and a
//   reparse point there is not followed.
// - fsync is FlushFileBuffers; a folder cannot be flushed, so syncing one does nothing and the
//   rename is made with MOVEFILE_WRITE_THROUGH instead. The rename replaces the old file
//   (MoveFileExW with MOVEFILE_REPLACE_EXISTING), retried for a moment while another program
//   (a virus scanner, an indexer) holds the old file open.
// - Stale temporaries belong to processes that have ended, told through a process handle.
// - A folder can be trusted when the user owns it and its access list lets nobody else (but
//   the system and the administrators, who can anyway) write, add or remove files in it.
#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/base/file_io.h"
#include "engine/base/system_files.h"
#include "engine/base/wide_path.h"

namespace eng {

int FileOps::open(const std::string& path, int flags, mode_t) { return sys::openWithFlags(path, flags, !(flags & _O_EXCL)); }
ssize_t FileOps::write(int fd, const void* bytes, size_t size) {
  return ::_write(fd, bytes, static_cast<unsigned>(size > (1u << 30) ? (1u << 30) : size));
}
int FileOps::fsync(int fd) {
  if (sys::isFolder(fd)) return 0;  // see above: the rename is written through instead
  if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd)))) return 0;
  errno = sys::errnoOfLastError();
  return -1;
}
int FileOps::close(int fd) { return ::_close(fd); }
int FileOps::rename(const std::string& from, const std::string& to) {
  const std::wstring a = sys::widen(from), b = sys::widen(to);
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 20) break;
    Sleep(10);
  }
  errno = sys::errnoOfLastError();
  return -1;
}
int FileOps::unlink(const std::string& path) {
  if (DeleteFileW(sys::widen(path).c_str())) return 0;
  errno = sys::errnoOfLastError();
  return -1;
}

int sys::removeStaleTemporariesAt(int, const std::string& dir, const std::string& file) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(sys::widen(joinPath(dir, "*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  int removed = 0;
  do {
    const std::string name = sys::narrow(found.cFileName);
    const uint64_t pid = temporaryWriter(name, file);
    // Still running (or another user's): its save may be in progress.
    if (pid == 0 || pid == processId() || !processEnded(pid)) continue;
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) continue;
    const std::string path = joinPath(dir, name);
    // Only the user's own: opened as itself (a link is removed, never followed) and checked.
    const int fd = openWithFlags(path, _O_RDONLY, false);
    struct stat st {};
    const bool own = fd >= 0 && ownedByUser(fd, st);
    if (fd >= 0) ::_close(fd);
    if (own && DeleteFileW(sys::widen(path).c_str())) ++removed;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return removed;
}

int removeStaleTemporaries(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return sys::removeStaleTemporariesAt(-1, ".", path);
  return sys::removeStaleTemporariesAt(-1, path.substr(0, slash + 1), path.substr(slash + 1));
}

int removeStaleTemporariesIn(const std::string& dir) { return sys::removeStaleTemporariesAt(-1, dir, std::string()); }

namespace {

// Whether `sid` is one that may write anywhere anyway: the system, the administrators, the
// installer's service; or the folder's creator placeholder, which stands for the owner.
bool mayWriteAnyway(PSID sid) {
  for (WELL_KNOWN_SID_TYPE type : {WinLocalSystemSid, WinBuiltinAdministratorsSid, WinCreatorOwnerSid}) {
    if (IsWellKnownSid(sid, type)) return true;
  }
  // NT SERVICE\TrustedInstaller: S-1-5-80-956008885-...; any service SID is the system's.
  const SID_IDENTIFIER_AUTHORITY* authority = GetSidIdentifierAuthority(sid);
  const SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  return std::memcmp(authority, &nt, sizeof nt) == 0 && *GetSidSubAuthorityCount(sid) > 0 &&
         *GetSidSubAuthority(sid, 0) == SECURITY_SERVICE_ID_BASE_RID;
}

std::string nameOf(PSID sid) {
  wchar_t name[256], domain[256];
  DWORD nameSize = 256, domainSize = 256;
  SID_NAME_USE use;
  if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use))
    return sys::narrow(std::wstring(domain) + L"\\" + name);
  return "an unknown account";
}

}  // namespace

std::optional<std::string> untrustedFolderReason(const std::string& dir) {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (GetNamedSecurityInfoW(sys::widen(dir).c_str(), SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &dacl, nullptr,
                            &sd) != ERROR_SUCCESS)
    return std::nullopt;  // missing, or unreadable: as on POSIX systems, nothing to say
  std::unique_ptr<void, sys::LocalFreer> keep(sd);
  if (!sys::isCurrentUser(owner) && !mayWriteAnyway(owner)) return "it belongs to another user (" + nameOf(owner) + ")";
  if (!dacl) return std::string("its access list lets everyone write into it (it has none)");
  constexpr ACCESS_MASK kWrites = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | FILE_WRITE_DATA |
                                  FILE_APPEND_DATA | WRITE_DAC | WRITE_OWNER | DELETE | GENERIC_WRITE | GENERIC_ALL;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(dacl, i, &entry)) continue;
    const auto* header = static_cast<ACE_HEADER*>(entry);
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE)) continue;
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    PSID who = const_cast<DWORD*>(&allowed->SidStart);
    if ((allowed->Mask & kWrites) && !sys::isCurrentUser(who) && !mayWriteAnyway(who))
      return "its access list lets " + nameOf(who) + " write into it";
  }
  return std::nullopt;
}

bool writeFileBelow(const std::string& root, const std::string& relative, const std::vector<uint8_t>& bytes,
                    std::string* why, FileIdentity* written) {
  // The folders on the way are checked for links, and the last one is held open (not to be
  // renamed or removed meanwhile) while the file is written in it.
  std::string folder, name;
  UniqueFd dir;
  if (splitBelow(relative, &folder, &name)) dir = openFolderBelow(root, folder);
  if (!dir.valid()) {
    const int err = errno;
    if (why)
      *why = "cannot open the folder of " + joinPath(root, relative) + ": " +
             (err == ELOOP ? "a link is on the way, which is not followed" : std::strerror(err));
    return false;
  }
  return writeFileAtomic(joinPath(root, relative), bytes.data(), bytes.size(), FileOps::system(), why, written);
}

}  // namespace eng
