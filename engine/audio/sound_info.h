// SPDX-License-Identifier: GPL-3.0-or-later
// Sound file inspection without decoding: the length in seconds of a WAV (RIFF PCM or any
// codec with a byte rate) or an MP3 (MPEG-1/2/2.5 audio frames, after an optional ID3v2 tag).
// Used by the headless audio backend so that effects end when the real sound would.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

// The play length of the sound in `bytes`, or nullopt when they are neither a readable WAV nor
// an MP3 with at least one whole audio frame.
std::optional<double> soundDuration(const std::vector<uint8_t>& bytes);

}  // namespace eng
