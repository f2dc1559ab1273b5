// SPDX-License-Identifier: GPL-3.0-or-later
// How the child plays (the grown-ups' page's "Play with", the command line's --input): by
// touch, with a keyboard, one switch (the focus moves by itself) or two switches (one moves it,
// one presses); and what counts as the switch. Their words are the command line's and the
// settings file's.
#pragma once

#include <optional>
#include <string>

namespace host {

enum class InputMode { Touch, Keyboard, OneSwitch, TwoSwitches };
// "touch", "keyboard", "one-switch", "two-switches"
const char* inputModeWord(InputMode m);
std::optional<InputMode> parseInputMode(const std::string& word);

// What counts as the switch in the switch modes: a key, a tap or click anywhere, or either.
enum class SwitchSource { Key, Tap, KeyOrTap };
// "key", "tap", "key-or-tap"
const char* switchSourceWord(SwitchSource s);
std::optional<SwitchSource> parseSwitchSource(const std::string& word);

}  // namespace host
