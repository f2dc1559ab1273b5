// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule by which outside text is quoted in the program's messages.
#include "engine/base/message_text.h"

#include <gtest/gtest.h>

namespace {

// Pins down how eng::quoteForMessage turns arbitrary bytes into one quoted, printable line. A
// table compares exact output for escapes, for UTF-8 that is kept or refused, and for cuts at a
// bound; a second test feeds in every byte value and checks only the range of the characters that
// come out.
TEST(MessageText, QuotesEscapesAndCutsOutsideText) {
  struct Case {
    const char* what;
    std::string text;
    size_t bound;
    std::string quoted;
  };
  // A literal is split after a hex escape when the next character is itself a hex digit: "\x9b2J"
  // would read \x9b2 as one escape. In the cut cases, bound 3 falls inside the two-byte é of
  // "ab\xc3\xa9", so the cut moves back to "ab".
  const Case cases[] = {
      {"plain", "/home/ana/assets", 64, "\"/home/ana/assets\""},
      {"quotes and backslashes", "a\"b\\c", 64, "\"a\\\"b\\\\c\""},
      {"newline and tab", "a\nb\tc", 64, "\"a\\nb\\tc\""},
      {"a terminal escape", "\x1b[2Jx\x07", 64, "\"\\x1b[2Jx\\x07\""},
      {"DEL", "a\x7f", 64, "\"a\\x7f\""},
      {"a C1 control (CSI)", "a\xc2\x9b" "2J", 64, "\"a\\xc2\\x9b2J\""},
      {"UTF-8 kept", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x9d", 64, "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x9d\""},
      {"a byte-order mark", "\xef\xbb\xbfwait", 64, "\"\\xef\\xbb\\xbfwait\""},
      {"a direction override", "a\xe2\x80\xae" "b\xe2\x81\xa6", 64, "\"a\\xe2\\x80\\xaeb\\xe2\\x81\\xa6\""},
      {"other punctuation kept", "a\xe2\x80\x94" "b", 64, "\"a\xe2\x80\x94" "b\""},
      {"a stray continuation byte", "a\x80z", 64, "\"a\\x80z\""},
      {"a lead byte cut short", "a\xe2\x82", 64, "\"a\\xe2\\x82\""},
      {"an overlong form", "\xc0\xaf", 64, "\"\\xc0\\xaf\""},
      {"an overlong three-byte form", "\xe0\x80\xaf", 64, "\"\\xe0\\x80\\xaf\""},
      {"a surrogate", "\xed\xa0\x80", 64, "\"\\xed\\xa0\\x80\""},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 64, "\"\\xf4\\x90\\x80\\x80\""},
      {"cut at the bound", "abcdef", 4, "\"abcd\"..."},
      {"exactly the bound", "abcd", 4, "\"abcd\""},
      {"a character is never split", "ab\xc3\xa9", 3, "\"ab\"..."},
      {"a C1 control is never split", "ab\xc2\x9b", 3, "\"ab\"..."},
      {"empty", "", 64, "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::quoteForMessage(c.text, c.bound), c.quoted) << c.what;
}

TEST(MessageText, AnyBytesGiveOnePrintableLineOfValidUtf8) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  // Doubling the run puts 0xff before 0x00 as well. No lead byte is followed by a continuation
  // byte here, so nothing past ASCII forms a character.
  const std::string quoted = eng::quoteForMessage(every + every, 1024);
  for (unsigned char c : quoted) {
    EXPECT_GE(c, 0x20) << quoted;
    EXPECT_NE(c, 0x7f) << quoted;
    EXPECT_LT(c, 0x80) << "every byte past ASCII here is a stray one: " << quoted;
  }
}

}  // namespace
