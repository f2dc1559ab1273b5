// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/message_text.h"

#include <cstdio>

namespace eng {

// Copies the text byte by byte into quotes, escaping what could act on a terminal and letting
// other bytes, UTF-8 included, through unchanged.
std::string quoteForMessage(std::string_view text, size_t maxChars) {
  std::string out = "\"";
  // The limit counts input bytes; escapes can make the result longer.
  const std::string_view shown = text.substr(0, maxChars);
  auto escape = [&out](unsigned char c) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    const auto next = i + 1 < shown.size() ? static_cast<unsigned char>(shown[i + 1]) : 0;
    if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
      // U+0080..U+009F, the C1 controls (U+009B starts an escape sequence on some terminals).
      escape(c);
      escape(next);
      // Both bytes are used up here: c2 9b becomes \xc2\x9b.
      ++i;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\' || c == '"') {
      // Escaping the backslash keeps a typed \n distinct from a real line break.
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      escape(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  // The dots stand outside the quotes, so they cannot be taken for input.
  if (text.size() > maxChars) out += "...";
  return out;
}

}  // namespace eng
