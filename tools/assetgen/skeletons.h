// SPDX-License-Identifier: GPL-3.0-or-later
// The four characters as skeletons: skeleton JSON (4.x spelling), a texture atlas (new spelling)
// and one packed atlas page each.
#pragma once

#include <string>

namespace assetgen {

void rigMom(const std::string& outDir, const std::string& name);
void rigBaby(const std::string& outDir, const std::string& name);
void rigDoctor(const std::string& outDir, const std::string& name);
void rigNurse(const std::string& outDir, const std::string& name);

}  // namespace assetgen
