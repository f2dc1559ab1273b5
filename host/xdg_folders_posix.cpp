// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/xdg_folders.h"

#include <cstdlib>
#include <filesystem>

namespace host {

namespace {

// Works out the program's folder from environment variables. One that is unset, empty or relative
// counts as missing, and programFolder then falls back from the given variable to the home folder.
std::optional<std::string> absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !std::filesystem::path(value).is_absolute()) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<std::string> homeFolder() { return absoluteVariable("HOME"); }

// With XDG_STATE_HOME unset, HOME "/home/a" and ".local/state", the result is
// "/home/a/.local/state/quillabee". Nothing is created on disk.
std::optional<std::string> programFolder(const char* variable, const char* underHome) {
  std::filesystem::path base;
  if (std::optional<std::string> given = absoluteVariable(variable))
    base = *given;
  else if (std::optional<std::string> home = homeFolder())
    base = std::filesystem::path(*home) / underHome;
  else
    return std::nullopt;
  return (base / "quillabee").string();
}

}  // namespace host
