// SPDX-License-Identifier: GPL-3.0-or-later
// Outside text quoted in a message for the user: whatever a file, a script, a setting or a
// command line holds reaches the terminal, a message box or a kept error file only through
// quoteForMessage, the one rule every message of the program's follows. The text goes in
// double quotes, cut to a bound, with control characters (C0, DEL and the C1 controls that
// start terminal escapes), the invisible characters that change how a text reads (a byte-order
// mark, the direction marks and overrides: their bytes as \xNN), quotes and backslashes escaped
// (\n, \t, \", \\, \xNN), and every byte that is not part of well-formed UTF-8 shown as \xNN;
// so a line of garbage or a terminal
// escape sequence in it can neither flood nor drive the terminal it is reported on, and the
// quoted text is always valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// How much of a path a message quotes: more than any real one, short enough for a line.
inline constexpr size_t kQuotedPathBytes = 256;

// `text` in double quotes, escaped. It is cut before the first character that would go past
// `maxChars` bytes of input (a character is never split), with "..." added after the quotes.
std::string quoteForMessage(std::string_view text, size_t maxChars = 64);

}  // namespace eng
