// SPDX-License-Identifier: GPL-3.0-or-later
// The voice recorder's synthesis (voicegen, run by scripts/voices; never by the bake): a clip's
// words spoken by its language's engine, trimmed of the engine's silences, slowed where the
// recipe asks and padded.
#pragma once

#include <string>
#include <vector>

#include "voices.h"

namespace assetgen {

// Programs the recipes of `langs` need; returns the missing ones.
std::vector<std::string> missingVoiceTools(const std::vector<const Language*>& langs);
// Speaks one clip of a language: mono 44.1 kHz samples, the speech trimmed of the synthesiser's
// silences and padded, at least 0.8 s long. tmpDir holds the scratch files.
std::vector<float> speak(const Language& l, int clip, const std::string& tmpDir);

}  // namespace assetgen
