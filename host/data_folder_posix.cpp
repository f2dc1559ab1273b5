// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's checks on a POSIX system: links by their owner, scratch folders by mkdtemp.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/message_text.h"
#include "host/data_folder.h"

namespace host {

namespace fs = std::filesystem;

// A fresh private folder under $TMPDIR (when absolute) or /tmp; "" when none can be made.
std::string makeScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  const fs::path base = tmp && fs::path(tmp).is_absolute() ? fs::path(tmp) : fs::path("/tmp");
  std::string pattern = (base / "quillabee-unsaved-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) return std::string();  // mode 0700
  return name.data();
}

std::optional<std::string> cannotWriteIn(const std::string& path) {
  std::string pattern = (fs::path(path) / ".quillabee-write-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return std::string(std::strerror(errno));
  ::close(fd);
  ::unlink(name.data());
  return std::nullopt;
}

std::optional<std::string> anotherUsersLink(const std::string& path) {
#ifdef __EMSCRIPTEN__
  // The page's file system has one user.
  (void)path;
  return std::nullopt;
#else
  fs::path walked;
  for (const fs::path& part : fs::path(path)) {
    walked /= part;
    struct stat st {};
    if (::lstat(walked.c_str(), &st) != 0) return std::nullopt;  // missing from here on: nothing to follow
    if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid() && st.st_uid != 0)
      return eng::quoteForMessage(walked.string(), eng::kQuotedPathBytes) + " is a link another user owns (uid " + std::to_string(st.st_uid) + ")";
  }
  return std::nullopt;
#endif
}

}  // namespace host
