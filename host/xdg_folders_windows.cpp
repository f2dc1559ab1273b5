// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows form of xdg_folders.h: the user's Known Folders stand in for the XDG ones, and
// no variable is read (under Wine the Linux side's XDG_* and HOME reach the program; a real
// Windows has none). Settings: %APPDATA%\Quillabee; progress: %APPDATA%\Quillabee\Progress
// (the uninstaller asks before removing it); what is kept of a failed start, as machine-local
// state: %LOCALAPPDATA%\Quillabee. The home folder is the user's profile folder.
#include <shlobj.h>

#include <cstring>
#include <filesystem>

#include "engine/base/wide_path.h"
#include "host/known_folder_windows.h"
#include "host/xdg_folders.h"

namespace host {

std::optional<std::string> knownFolder(const GUID& id) {
  PWSTR path = nullptr;
  std::optional<std::string> out;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path && *path)
    out = eng::sys::narrow(path);
  CoTaskMemFree(path);
  return out;
}

std::optional<std::string> homeFolder() { return knownFolder(FOLDERID_Profile); }

std::optional<std::string> programFolder(const char* variable, const char*) {
  const bool state = std::strcmp(variable, "XDG_STATE_HOME") == 0;
  std::optional<std::string> base = knownFolder(state ? FOLDERID_LocalAppData : FOLDERID_RoamingAppData);
  if (!base) return std::nullopt;
  std::string folder = *base + "\\Quillabee";
  if (std::strcmp(variable, "XDG_DATA_HOME") == 0) folder += "\\Progress";
  return folder;
}

}  // namespace host
