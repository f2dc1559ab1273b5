// SPDX-License-Identifier: GPL-3.0-or-later
// English phones for any language's words: espeak-ng's phonemes of them (its --ipa output) mapped
// sound by sound to the nearest of the 39 phones of the US English recogniser's model (ARPAbet:
// AA, AE, ..., ZH), so that the recogniser can be asked which of a language's words it hears.
// Stress, length, syllable and tone marks carry no phone of their own and are dropped.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Throws std::invalid_argument naming the first IPA symbol the table has no phone for.
std::vector<std::string> englishPhones(const std::string& ipa);

}  // namespace assetgen
