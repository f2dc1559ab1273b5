// SPDX-License-Identifier: GPL-3.0-or-later
// DataFolder: the folder the game saves in (the store, a screenshot), settled at start. The one
// asked for (--data-dir, the settings file's data-dir, else the XDG data folder of
// host/xdg_folders.h) is made, private (0700), when missing. The game runs without saving, and
// one `error` line of the trace says why, when there is none (no home folder), when it cannot
// be made or nothing can be written in it (a read-only disk), or when a folder on its path is a
// link another user owns (they could turn it to any
// folder of ours between two saves, and have the store write or rename files there): it then
// saves into a scratch folder of its own, private, removed when the program ends, so nothing is
// kept past the run and nothing is written anywhere else. A folder that is there but not safe
// to save in (another user's, or writable by group or others) is the store's to refuse
// (engine/store/store.h), with its own one line.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace host {

class DataFolder {
 public:
  // The folder for `asked` (nullopt: there is none).
  static DataFolder settle(const std::optional<std::string>& asked);

  // Where the game's files go.
  const std::string& path() const { return path_; }
  // Why nothing is kept past this run, as the trace's `error` says it; "" when the game saves.
  const std::string& unsaved() const { return unsaved_; }

 private:
  struct Scratch;
  std::string path_;
  std::string unsaved_;
  std::shared_ptr<const Scratch> scratch_;  // removed with the last copy
};

// The first folder on `path` (itself included) that is a symbolic link owned by a user other
// than the one running the program, said in a few words; nullopt when there is none. Links
// root owns are trusted, as root can change any folder anyway.
std::optional<std::string> anotherUsersLink(const std::string& path);

// A fresh folder private to the user in the system's place for temporary files; "" when none
// can be made.
std::string makeScratchFolder();

// Why no file can be made in the folder at `path` (a read-only disk, a folder of the system's),
// found by making one and taking it away again; nullopt when one can.
std::optional<std::string> cannotWriteIn(const std::string& path);

}  // namespace host
