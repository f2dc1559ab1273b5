// SPDX-License-Identifier: GPL-3.0-or-later
// What leaves the game on the desktop, once a grown-up has let it through: a picture copied
// into the user's pictures folder, a web address handed to the user's browser.
//
// - The pictures folder: the one `xdg-user-dir PICTURES` names, unless it names the home
//   folder itself (its answer when none is set up) or fails; then ~/Pictures.
// - A shared picture is named "Quillabee YYYY-MM-DD HH.MM.SS.png" after the local time; when
//   that name is taken, " (2)", " (3)", ... go before ".png". An existing file is never
//   overwritten (the new file is created exclusively), and a failed copy leaves no part-file.
// - Web addresses go to `xdg-open`, started without a shell and not waited for.
// - On Windows (share_desktop_windows.cpp) the pictures folder is the Pictures Known Folder,
//   addresses go to the shell (ShellExecuteW) and paths are shown whole.
#pragma once

#include <string>

#include "engine/base/own_file.h"

namespace host {

std::string defaultPicturesDir();

// "Quillabee 2024-05-01 18.30.05.png" for `seconds` since 1970, in local time.
std::string sharedPictureName(double seconds);

struct ShareResult {
  bool ok = false;
  std::string path;   // where the picture went
  std::string error;  // why it did not
};

// Copies the picture `file` of the data folder into `dir` (created when missing) under
// sharedPictureName(seconds). Only the very file the game last wrote there leaves it
// (`written`, the director's: engine/base/own_file.h): whatever was put in its place since is
// refused.
ShareResult sharePicture(const eng::OwnFiles& written, const std::string& dataDir, const std::string& file,
                         const std::string& dir, double seconds);

// `path` for people to read: the home folder written as "~".
std::string friendlyPath(const std::string& path);

// Starts `xdg-open url` (Windows: the shell opens it); false when it cannot be started.
bool openInBrowser(const std::string& url);

}  // namespace host
