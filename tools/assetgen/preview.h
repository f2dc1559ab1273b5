// SPDX-License-Identifier: GPL-3.0-or-later
// Scene previews for reviewing the art against the scenes' positions and touch targets.
#pragma once

#include <string>

namespace assetgen {

// Reads a finished bake in `assets` and writes preview-*.png into `dir`.
void writePreviews(const std::string& assets, const std::string& dir);

}  // namespace assetgen
