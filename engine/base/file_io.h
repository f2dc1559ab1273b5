// File input and output for engine code: whole-file reads, and crash-safe writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The whole file, or nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);

// Writes `bytes` so that a crash at any moment leaves either the old file or the new one:
// a temporary file beside it is written, flushed to disk, renamed over `path`, and the
// directory is synced. Returns false (and leaves the old file in place) on any failure.
bool writeFileAtomic(const std::string& path, const void* bytes, size_t size);
inline bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return writeFileAtomic(path, bytes.data(), bytes.size());
}

// Joins a folder and a relative file name.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace eng
