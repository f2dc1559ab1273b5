// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL_mixer audio backend for the window.
// - Opens the default sound device; when that fails (no sound card, or a driver that is not
//   there) it quits the audio subsystem, forces SDL's "dummy" driver and opens that instead,
//   so the game never depends on a device. If even that fails it stays silent: every call is
//   still traced and effects end at once.
// - Effects: WAV, MP3 (libmpg123), OGG and the other formats SDL_mixer reads, told by content.
//   Each file is decoded once; a pitch other than 1 plays a resampled copy, cached too.
//   Pan and gain × effects volume are applied per channel; channels are added when all are busy.
// - Music: one track streamed by Mix_Music (format told by the file extension).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"

namespace eng {

// Sound files are read from `assetDir`. Needs no window: SDL's audio subsystem is initialised
// here and released when the engine is destroyed.
std::unique_ptr<AudioEngine> createSdlAudio(Trace& trace, std::string assetDir);

}  // namespace eng
