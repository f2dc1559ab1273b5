// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/services/page_address.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "host/options.h"

namespace host {

namespace {

// Converts between the game's page names and file addresses. pageAddress places a relative name
// under the pages folder and escapes it; pageFile undoes this, so that a caller can check that the
// file exists. The two must stay in step over the escapes and over the '/' put before a Windows
// drive.
constexpr const char* kFileScheme = "file://";

// '/' is included so that folder separators stay as they are; bytes above ASCII fall outside and
// get escaped.
bool unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

// "C:/..." (or "/C:/..." when `from` is 1): a Windows path with its drive.
bool hasDrive(const std::string& path, size_t from = 0) {
  return path.size() >= from + 3 && std::isalpha(static_cast<unsigned char>(path[from])) && path[from + 1] == ':' &&
         path[from + 2] == '/';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string pageAddress(const std::string& url, const std::string& pagesDir) {
  if (url.find("://") != std::string::npos || pagesDir.empty()) return url;
  const size_t hash = url.find('#');
  const std::string path = url.substr(0, hash), fragment = hash == std::string::npos ? "" : url.substr(hash);
  // With '/' between names on every system; a Windows drive ("C:/...") follows a '/' of its own.
  std::string file = (std::filesystem::absolute(pagesDir) / path).lexically_normal().generic_string();
  const bool drive = hasDrive(file);
  if (drive) file.insert(0, "/");
  std::string address = kFileScheme;
  for (size_t i = 0; i < file.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    // In "/C:/pages" index 2 is the drive's colon, the one colon left unescaped.
    if (unreserved(c) || (drive && i == 2)) {
      address += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      address += escaped;
    }
  }
  return address + fragment;
}

std::string pageFile(const std::string& address) {
  const std::string scheme = kFileScheme;
  if (address.rfind(scheme, 0) != 0) return std::string();
  // Without a '#' the count wraps to a huge number, which substr cuts to the end of the string.
  const std::string path = address.substr(scheme.size(), address.find('#') - scheme.size());
  std::string file;
  for (size_t i = 0; i < path.size(); ++i) {
    int hi = 0, lo = 0;
    // The length test comes first so both digits can be read. "%20" gives 2 * 16 + 0 = 32, a
    // space; a '%' without two hex digits after it is kept as it is.
    if (path[i] == '%' && i + 2 < path.size() && (hi = hexDigit(path[i + 1])) >= 0 &&
        (lo = hexDigit(path[i + 2])) >= 0) {
      file += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      file += path[i];
    }
  }
  if (file.size() > 1 && file[0] == '/' && hasDrive(file, 1)) file.erase(0, 1);
  return file;
}

std::string defaultPagesDir() { return std::filesystem::path(defaultAssetDir(nullptr)).parent_path().string(); }

}  // namespace host
