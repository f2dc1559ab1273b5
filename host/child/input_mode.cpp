// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/child/input_mode.h"

#include <cstddef>

namespace host {

namespace {

constexpr const char* kModeWords[] = {"touch", "keyboard", "one-switch", "two-switches"};
constexpr const char* kSourceWords[] = {"key", "tap", "key-or-tap"};

template <class E, size_t N>
std::optional<E> parseWord(const char* const (&words)[N], const std::string& word) {
  for (size_t i = 0; i < N; ++i)
    if (word == words[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

const char* inputModeWord(InputMode m) { return kModeWords[static_cast<int>(m)]; }
std::optional<InputMode> parseInputMode(const std::string& word) { return parseWord<InputMode>(kModeWords, word); }
const char* switchSourceWord(SwitchSource s) { return kSourceWords[static_cast<int>(s)]; }
std::optional<SwitchSource> parseSwitchSource(const std::string& word) {
  return parseWord<SwitchSource>(kSourceWords, word);
}

}  // namespace host
