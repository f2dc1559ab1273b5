// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/data_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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

}  // namespace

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
  std::string scratch = makeScratchFolder();
  folder.path_ = scratch.empty() ? kNowhere : scratch;
  if (!scratch.empty()) folder.scratch_.reset(new Scratch{std::move(scratch)});
  return folder;
}

}  // namespace host
