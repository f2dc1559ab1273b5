// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/message_text.h"

#include <cstdio>

namespace eng {

namespace {

// The length of the well-formed UTF-8 character at the start of `s`, or 0 when its first byte
// starts none: a stray continuation byte, a cut sequence, an overlong form, a surrogate or a
// code point past U+10FFFF.
size_t characterLength(std::string_view s) {
  auto byte = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the second byte's range
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // no overlong form
    if (lead == 0xed) high = 0x9f;  // no surrogate
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;   // no overlong form
    if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

// Whether the three-byte character at `s` is one that shows nothing yet changes how the text
// around it reads: the byte-order mark (U+FEFF, a zero-width space) and the marks, embeddings,
// overrides and isolates that turn the text's direction (U+200E, U+200F, U+202A..U+202E,
// U+2066..U+2069), which can make a quoted word look like another.
bool isInvisibleFormat(std::string_view s) {
  const auto b = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
  if (b(0) == 0xef) return b(1) == 0xbb && b(2) == 0xbf;
  if (b(0) != 0xe2) return false;
  if (b(1) == 0x80) return b(2) == 0x8e || b(2) == 0x8f || (b(2) >= 0xaa && b(2) <= 0xae);
  return b(1) == 0x81 && b(2) >= 0xa6 && b(2) <= 0xa9;
}

}  // namespace

std::string quoteForMessage(std::string_view text, size_t maxChars) {
  std::string out = "\"";
  auto escape = [&out](unsigned char c) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
  };
  size_t at = 0;
  while (at < text.size()) {
    const size_t length = characterLength(text.substr(at));
    if (at + (length ? length : 1) > maxChars) break;
    const auto c = static_cast<unsigned char>(text[at]);
    if (length == 0) {
      escape(c);  // not UTF-8: the byte itself
    } else if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[at + 1]) <= 0x9f) {
      // U+0080..U+009F, the C1 controls (U+009B starts an escape sequence on some terminals).
      escape(c);
      escape(static_cast<unsigned char>(text[at + 1]));
    } else if (length == 3 && isInvisibleFormat(text.substr(at, 3))) {
      for (size_t i = 0; i < 3; ++i) escape(static_cast<unsigned char>(text[at + i]));
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      escape(c);
    } else {
      out.append(text.substr(at, length));
    }
    at += length ? length : 1;
  }
  out += '"';
  if (at < text.size()) out += "...";
  return out;
}

}  // namespace eng
