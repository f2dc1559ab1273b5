// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/services/page_address.h"

#include <cstdio>
#include <filesystem>

#include "host/options.h"

namespace host {

namespace {

constexpr const char* kFileScheme = "file://";

bool unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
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
  const std::string file = (std::filesystem::absolute(pagesDir) / path).lexically_normal().string();
  std::string address = kFileScheme;
  for (unsigned char c : file) {
    if (unreserved(c)) {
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
  const std::string path = address.substr(scheme.size(), address.find('#') - scheme.size());
  std::string file;
  for (size_t i = 0; i < path.size(); ++i) {
    int hi = 0, lo = 0;
    if (path[i] == '%' && i + 2 < path.size() && (hi = hexDigit(path[i + 1])) >= 0 &&
        (lo = hexDigit(path[i + 2])) >= 0) {
      file += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      file += path[i];
    }
  }
  return file;
}

std::string defaultPagesDir() { return std::filesystem::path(defaultAssetDir(nullptr)).parent_path().string(); }

}  // namespace host
