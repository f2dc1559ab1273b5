// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/message_text.h"

namespace host {

namespace fs = std::filesystem;

// A private folder of this run's, removed with everything in it when the last copy goes.
struct DataFolder::Scratch {
  std::string path;
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

namespace {

// Where the game's files go when even a scratch folder cannot be made: a folder that can never
// be made (/dev/null is no folder), so a save fails with the store's own error and writes nothing.
constexpr const char* kNowhere = "/dev/null/quillabee";

std::string quoted(const std::string& path) { return eng::quoteForMessage(path, eng::kQuotedPathBytes); }

// A fresh private folder under $TMPDIR (when absolute) or /tmp; "" when none can be made.
std::string makeScratch() {
  const char* tmp = std::getenv("TMPDIR");
  const fs::path base = tmp && fs::path(tmp).is_absolute() ? fs::path(tmp) : fs::path("/tmp");
  std::string pattern = (base / "quillabee-unsaved-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) return std::string();  // mode 0700
  return name.data();
}

// Why no file can be made in the folder at `path` (a read-only disk, a folder of the system's),
// found by making one and taking it away again; nullopt when one can.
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

}  // namespace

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
      return quoted(walked.string()) + " is a link another user owns (uid " + std::to_string(st.st_uid) + ")";
  }
  return std::nullopt;
#endif
}

DataFolder DataFolder::settle(const std::optional<std::string>& asked) {
  DataFolder folder;
  if (!asked) {
    folder.unsaved_ = "no data folder (neither HOME nor XDG_DATA_HOME names an absolute path)";
  } else if (std::optional<std::string> link = anotherUsersLink(*asked)) {
    folder.unsaved_ = "the data folder " + quoted(*asked) + " is not safe to save in (" + *link + ")";
  } else {
    errno = 0;
    if (!eng::createPrivateDirectories(*asked)) {
      folder.unsaved_ = "cannot create the data folder " + quoted(*asked) +
                        (errno ? " (" + std::string(std::strerror(errno)) + ")" : std::string());
    } else if (std::optional<std::string> why = cannotWriteIn(*asked)) {
      folder.unsaved_ = "cannot write in the data folder " + quoted(*asked) + " (" + *why + ")";
    } else {
      folder.path_ = *asked;
      return folder;
    }
  }
  folder.unsaved_ += ": the game runs without saving";
  std::string scratch = makeScratch();
  folder.path_ = scratch.empty() ? kNowhere : scratch;
  if (!scratch.empty()) folder.scratch_.reset(new Scratch{std::move(scratch)});
  return folder;
}

}  // namespace host
