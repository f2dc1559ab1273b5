// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/scene/director.h"
#include "game/app/captions.h"

namespace game {

namespace {

// The game's language: set once at launch by the host, read by every voice played after.
std::string chosen = kDefaultLanguage;

// True for an empty string as well, so callers check the length themselves. Only ASCII letters
// pass, whatever the C locale.
bool lower(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; });
}
bool upper(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= 'A' && c <= 'Z'; });
}

bool hasVoices(const std::string& assetDir, const std::string& code) {
  // With the error code, a missing or unreadable folder gives false instead of an exception.
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(assetDir) / "voices" / code, ec);
}

}  // namespace

bool isLanguageCode(const std::string& code) {
  const size_t bar = code.find('_');
  const std::string lang = code.substr(0, bar);
  if (lang.size() < 2 || lang.size() > 3 || !lower(lang)) return false;
  if (bar == std::string::npos) return true;
  const std::string country = code.substr(bar + 1);
  // "pt_" fails here on its empty country, and "pt_BR_x" on the length of "BR_x".
  return country.size() == 2 && upper(country);
}

std::optional<std::string> languageOfLocale(const std::string& name) {
  // The encoding and the modifier do not name a language.
  std::string s = name.substr(0, name.find_first_of(".@"));
  std::replace(s.begin(), s.end(), '-', '_');
  const size_t bar = s.find('_');
  std::string lang = s.substr(0, bar);
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // Lowered, "C" is one letter and "POSIX" five, so the length rule rejects both.
  if (!isLanguageCode(lang)) return std::nullopt;  // also "C" and "POSIX"
  // A country is two letters; a browser's script or region number ("zh-Hans", "es-419") is not one.
  if (bar != std::string::npos) {
    // Takes the part between the first two bars: "Hans" from "zh_Hans_CN". Without a second bar
    // the count is far too large, and substr stops at the end of the string.
    std::string country = s.substr(bar + 1, s.find('_', bar + 1) - bar - 1);
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (isLanguageCode(lang + "_" + country)) return lang + "_" + country;
    // "zh-Hans-CN": the country comes after the script.
    const size_t last = s.rfind('_');
    if (last != bar) {
      country = s.substr(last + 1);
      std::transform(country.begin(), country.end(), country.begin(),
                     [](unsigned char c) { return char(std::toupper(c)); });
      if (isLanguageCode(lang + "_" + country)) return lang + "_" + country;
    }
  }
  return lang;
}

std::vector<std::string> environmentLanguages(const std::function<const char*(const char*)>& getenv) {
  std::vector<std::string> names;
  if (const char* list = getenv("LANGUAGE")) {
    std::string all = list;
    // For "de:fr" `at` goes 0, 3, 6 and the loop ends past the size of 5. Empty entries are
    // collected too, and languageOfLocale() drops them below.
    for (size_t at = 0; at <= all.size();) {
      const size_t colon = std::min(all.find(':', at), all.size());
      names.push_back(all.substr(at, colon - at));
      at = colon + 1;
    }
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = getenv(var)) names.push_back(v);
  // Repeats are judged on the finished codes, so "de_DE.UTF-8" and "de_DE" count once, while
  // "pt_BR" and "pt" both stay.
  std::vector<std::string> codes;
  for (const std::string& n : names)
    if (auto code = languageOfLocale(n); code && std::find(codes.begin(), codes.end(), *code) == codes.end())
      codes.push_back(*code);
  return codes;
}

void chooseLanguage(const std::vector<std::string>& wanted, const std::string& assetDir) {
  // Resetting first means a later call that finds no voices goes back to English rather than
  // keeping the earlier choice.
  chosen = kDefaultLanguage;
  // The lambda is called on the spot so that its return leaves both loops at the first match, yet
  // the captions are still loaded afterwards.
  [&] {
    for (const std::string& code : wanted) {
      const std::string lang = code.substr(0, code.find('_'));
      // For {"pt_BR", "de"} the order tried is "pt_BR", "pt", "de": a language without its country
      // comes before the next wish. A code with no country is merely looked up twice.
      for (const std::string& c : {code, lang})
        if (hasVoices(assetDir, c)) {
          chosen = c;
          return;
        }
    }
    if (!wanted.empty())
      if (eng::Director* director = eng::Director::current())
        director->trace().log("language \"" + wanted.front() + "\" has no voices; speaking English");
  }();
  loadCaptions(assetDir, chosen);
}

const std::string& language() { return chosen; }

// The path is built from the current choice at each call, and whether the clip exists is not
// checked.
std::string voiceFile(const std::string& clip) { return "voices/" + chosen + "/" + clip; }

}  // namespace game
