// SPDX-License-Identifier: GPL-3.0-or-later
// The game's files handed to SDL's libraries (music and sounds to SDL_mixer, fonts to SDL_ttf)
// as streams the engine opened itself, so that they get the engine's safe reading
// (engine/base/safe_read.h): a FIFO, a device or a file over its kind's cap is refused before
// SDL sees it.
//
// - openFileStream streams from the open file (what SDL reads is read from disk as it goes);
//   the stream owns the file and closes it when SDL frees the stream.
// - memoryStream reads from bytes the caller keeps alive for as long as the stream is used.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/safe_read.h"

namespace eng::sdl {

// nullptr, with `why` said, when the file is refused or cannot be opened.
SDL_RWops* openFileStream(const std::string& path, FileKind kind, std::string* why);

SDL_RWops* memoryStream(const std::vector<uint8_t>& bytes);

}  // namespace eng::sdl
