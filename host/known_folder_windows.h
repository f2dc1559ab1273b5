// SPDX-License-Identifier: GPL-3.0-or-later
// Windows only: a Known Folder of the user (FOLDERID_RoamingAppData, FOLDERID_Pictures, ...),
// as UTF-8; nullopt when the system names none.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace host {

std::optional<std::string> knownFolder(const GUID& id);

}  // namespace host
