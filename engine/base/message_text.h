// SPDX-License-Identifier: GPL-3.0-or-later
// Input quoted in a message for the user: whatever a file, a script or a command line holds
// reaches the terminal only in quotes, cut to a sane length, with control characters and
// backslashes escaped (\n, \t, \xNN), so a line of garbage or a terminal escape sequence in
// a file cannot flood or drive the terminal it is reported on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// `text` in double quotes, escaped, and cut after `maxChars` bytes of input with "..." added.
std::string quoteForMessage(std::string_view text, size_t maxChars = 64);

}  // namespace eng
