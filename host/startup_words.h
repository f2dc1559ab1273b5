// SPDX-License-Identifier: GPL-3.0-or-later
// The few words a failed start says to a player in their own language: the message box's
// heading, what to do, and where the message is kept. They are compiled into the program from
// po/ (cmake/startup_words.cmake keeps the entries whose comment begins "At start-up"), not read
// from the asset folder's catalogues like the game's other words, since the asset folder may be
// what is missing. The English words are the keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr const char* kCouldNotStart = "Quillabee could not start.";
inline constexpr const char* kMissingAssetsAdvice =
    "Its pictures and sounds were not found where they were installed. Install Quillabee again, or "
    "start it with --assets FOLDER, naming the folder that holds them.";
inline constexpr const char* kKeptIn = "This message is kept in:";

// One language's start-up words: a message catalogue's bytes (game/app/captions.h reads them).
struct StartupCatalogue {
  const char* code;
  std::string_view bytes;
};
const std::vector<StartupCatalogue>& startupCatalogues();

// `english` in the first of `languages` (codes as game::languageOfLocale gives them, most wanted
// first; "pt_BR" is tried, then "pt") that has it, else `english` itself.
std::string startupWord(const std::string& english, const std::vector<std::string>& languages);

}  // namespace host
