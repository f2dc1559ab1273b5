// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_file_stream.h"

#include <unistd.h>

#include <cstdio>

namespace eng::sdl {

// Wraps an opened file or a block of bytes as an SDL stream, passing ownership of the descriptor
// from UniqueFd to the FILE and then to the stream, so that a failure at either step closes it
// exactly once.
SDL_RWops* openFileStream(const std::string& path, FileKind kind, std::string* why) {
  UniqueFd fd = openRegularFile(path, kind, why);
  if (!fd.valid()) return nullptr;
  std::FILE* f = ::fdopen(fd.get(), "rb");
  if (!f) {
    if (why) *why = "cannot read it as a stream";
    return nullptr;
  }
  fd.release();  // the stream closes it from now on
  SDL_RWops* stream = SDL_RWFromFP(f, SDL_TRUE);
  if (!stream) {
    std::fclose(f);
    if (why) *why = SDL_GetError();
  }
  return stream;
}

SDL_RWops* memoryStream(const std::vector<uint8_t>& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace eng::sdl
