// SPDX-License-Identifier: GPL-3.0-or-later
// The handful of POSIX C calls the portable tests use, in their Windows forms, given to every
// test source of the Windows build (-include): environment variables (set for the process, so
// SDL sees them too), a fresh private folder from a template, and the 48-bit random numbers a
// test shuffles with (the same sequence as glibc's, so a seeded shuffle is the same order).
#pragma once

#include <direct.h>
#include <process.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name)) return 0;
  return _putenv_s(name, value) == 0 ? 0 : -1;
}
inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

inline char* mkdtemp(char* pattern) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name(pattern);
    if (name.size() < 6 || name.compare(name.size() - 6, 6, "XXXXXX") != 0) {
      errno = EINVAL;
      return nullptr;
    }
    static uint32_t counter = 0;
    const uint32_t r = static_cast<uint32_t>(_getpid()) * 2654435761u + ++counter * 40503u;
    for (int i = 0; i < 6; ++i) name[name.size() - 6 + i] = "abcdefghijklmnopqrstuvwxyz0123456789"[(r >> (i * 5)) % 36];
    if (_mkdir(name.c_str()) == 0) {
      std::memcpy(pattern, name.data(), name.size());
      return pattern;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

inline uint64_t& rand48State() {
  static uint64_t state = 0x1234abcd330eULL;
  return state;
}
inline void srand48(long seed) { rand48State() = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330e; }
inline long lrand48() {
  uint64_t& x = rand48State();
  x = (0x5deece66dULL * x + 0xb) & ((1ULL << 48) - 1);
  return static_cast<long>(x >> 17);
}
