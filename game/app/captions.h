// SPDX-License-Identifier: GPL-3.0-or-later
// The few words the game and its host show on screen (the music player's song names, the
// grown-ups' gate, the notes after sharing), in the chosen language. Each language's words are
// a message catalogue in the asset folder, locale/<code>.mo, compiled from po/<code>.po when the
// assets are baked; the English words are the keys. Catalogues are read by the game itself
// rather than the C library's gettext: the game picks its language on its own (the setting,
// the option, the locale or the browser's list), the browser build has no gettext, and the C
// library's would translate only for a locale that is installed on the machine.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The translations of a catalogue's bytes (the .mo format, either byte order), English word
// → translation; nothing when the bytes are no catalogue or point outside themselves. The
// header entry (the empty key) and untranslated entries are left out; of plural forms the
// first is kept.
std::optional<std::map<std::string, std::string>> readCatalogue(const std::string& bytes);

// Loads locale/<code>.mo from `assetDir` for the captions (English has none; a catalogue that
// is missing or broken leaves the English words, with one error line for a broken one).
void loadCaptions(const std::string& assetDir, const std::string& code);

// The words in the chosen language, or `english` itself when there is no translation.
std::string caption(const std::string& english);

// Fonts in the asset folder for the scripts the game's own fonts lack (Cyrillic, Devanagari,
// Chinese), in the order a string that needs one tries them (eng::FontRasterizer).
inline const std::vector<std::string> kFallbackFonts = {"Comfortaa-Bold.ttf", "NotoSansDevanagari-Bold.ttf",
                                                        "NotoSansCJKsc-Bold.otf"};

}  // namespace game
