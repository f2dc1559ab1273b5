// SPDX-License-Identifier: GPL-3.0-or-later
// The UTF-8 byte-order mark (EF BB BF) some editors put at the start of a text file: a text the
// user writes (a settings file, a script) is read without it, so that its first line means what
// it shows.
#pragma once

#include <string_view>

namespace eng {

inline std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xef\xbb\xbf";
  return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

}  // namespace eng
