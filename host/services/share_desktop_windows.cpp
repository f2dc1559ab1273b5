// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures folder and the browser on Windows: the user's Pictures Known Folder, and the
// shell's own way of opening an address (the default browser for a web page or a file://
// page), never through a command line.
#include <windows.h>
// After windows.h:
#include <shellapi.h>
#include <shlobj.h>

#include "engine/base/wide_path.h"
#include "host/known_folder_windows.h"
#include "host/services/share_desktop.h"
#include "host/xdg_folders.h"

namespace host {

std::string defaultPicturesDir() {
  if (std::optional<std::string> pictures = knownFolder(FOLDERID_Pictures)) return *pictures;
  return homeFolder().value_or(".") + "\\Pictures";
}

// Windows' own paths are shown whole: its users know no "~".
std::string friendlyPath(const std::string& path) { return path; }

bool openInBrowser(const std::string& url) {
  // The shell needs COM on the calling thread for some handlers; harmless when it is there.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", eng::sys::widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (SUCCEEDED(com)) CoUninitialize();
  return result > 32;  // its documented success
}

}  // namespace host
