// SPDX-License-Identifier: GPL-3.0-or-later
// What sharing does alike on every system; where the pictures folder is and how a page is
// opened are the system's (share_desktop_posix.cpp, share_desktop_windows.cpp).
#include "host/services/share_desktop.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/base/file_io.h"
#include "engine/base/own_file.h"

namespace host {

namespace fs = std::filesystem;

// Copies one picture out of the data folder into another folder, under a name made from the local
// time. sharePicture reads the source through OwnFiles before touching the destination, so a
// refused or empty picture leaves no new folder behind. It then makes the folder and tries names
// until an exclusive create succeeds. Each failure returns early with `ok` false and `error`
// filled in.
std::string sharedPictureName(double seconds) {
  std::time_t t = static_cast<std::time_t>(std::floor(seconds));
  std::tm local{};
  localtime_r(&t, &local);
  char buf[64];
  std::strftime(buf, sizeof buf, "Quillabee %Y-%m-%d %H.%M.%S.png", &local);
  return buf;
}

ShareResult sharePicture(const eng::OwnFiles& written, const std::string& dataDir, const std::string& file,
                         const std::string& dir, double seconds) {
  ShareResult r;
  std::string why;
  auto bytes = written.read(dataDir, file, eng::FileKind::Picture, &why);
  if (!bytes || bytes->empty()) {
    const std::string source = eng::joinPath(dataDir, file);
    r.error = "there is no picture to share at \"" + source + "\"" + (why.empty() ? "" : " (" + why + ")");
    return r;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The folder itself is tested, not the result of create_directories, which is also false when
  // the folder was already there.
  if (!fs::is_directory(dir, ec)) {
    r.error = "cannot make the folder \"" + dir + "\"";
    return r;
  }
  const std::string name = sharedPictureName(seconds);
  // Drops the four characters of ".png", so that a number can go before the ending.
  const std::string stem = name.substr(0, name.size() - 4);
  for (int n = 1; n < 1000; ++n) {
    std::string file = n == 1 ? name : stem + " (" + std::to_string(n) + ").png";
    std::string path = (fs::path(dir) / file).string();
    if (eng::createFileExclusive(path, *bytes)) {
      r.ok = true;
      r.path = path;
      return r;
    }
    // Only a taken name is worth another number; a full disk or a forbidden folder would fail for
    // the other names too.
    if (errno != EEXIST) {
      r.error = "cannot write \"" + path + "\": " + std::strerror(errno);
      return r;
    }
  }
  r.error = "too many pictures named \"" + stem + "\" in \"" + dir + "\"";
  return r;
}

}  // namespace host
