// SPDX-License-Identifier: GPL-3.0-or-later
// The language the game speaks and writes: its praise and title voices come from the asset
// folder voices/<code>/ (the same file names in every language), its few words on screen from
// that language's catalogue (game/app/captions.h). The host says which languages the user wants,
// most wanted first (the setting or option, else the system's locale or the browser's list); the
// first one the assets have voices for is used, and English when none is.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

inline constexpr const char* kDefaultLanguage = "en";

// A language code as the setting and the option take it: two or three small letters, then
// optionally '_' and two capitals ("pt", "pt_BR", "fil").
bool isLanguageCode(const std::string& code);

// The language code of a locale or browser language name ("pt_BR.UTF-8", "de_DE@euro",
// "zh-Hans-CN", "es-419"): the language, with its country when there is one. Nothing for the
// "C" and "POSIX" locales and for what is not a language name.
std::optional<std::string> languageOfLocale(const std::string& name);

// The languages the environment asks for, most wanted first: each entry of LANGUAGE (a
// colon-separated list), then LC_ALL, LC_MESSAGES and LANG, without repeats.
std::vector<std::string> environmentLanguages(const std::function<const char*(const char*)>& getenv);

// Chooses the language from `wanted` (codes as languageOfLocale gives them): the first that has
// voices in `assetDir`, tried with its country and then without ("pt_BR", then "pt"). When none
// has and the list is not empty, English, with one log line naming the first wanted. Then loads
// the chosen language's captions.
void chooseLanguage(const std::vector<std::string>& wanted, const std::string& assetDir);

// The chosen language's code (English until chooseLanguage runs).
const std::string& language();

// The asset file of a voice clip in the chosen language: "voices/<code>/<clip>".
std::string voiceFile(const std::string& clip);

}  // namespace game
