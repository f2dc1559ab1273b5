// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the user's language from locale and browser names and the environment, and choosing
// the first one the assets have voices for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>

#include "game/app/language.h"

namespace {

namespace fs = std::filesystem;

// Each pair is an input name and the code it must give, with nullptr where no language can be
// read. A script part is dropped but the country after it is kept, so "zh-Hans-CN" gives zh_CN and
// "zh-Hans" only zh. A numeric region goes too: "es-419" gives es.
TEST(Language, CodesFromLocaleAndBrowserNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"es", "es"},
      {"pt_BR.UTF-8", "pt_BR"},
      {"de_DE@euro", "de_DE"},
      {"fr_FR.UTF-8@x", "fr_FR"},
      {"zh-Hans-CN", "zh_CN"},
      {"zh-Hans", "zh"},
      {"es-419", "es"},
      {"en-us", "en_US"},
      {"FR", "fr"},
      {"fil_PH", "fil_PH"},
      {"C", nullptr},
      {"C.UTF-8", nullptr},
      {"POSIX", nullptr},
      {"", nullptr},
      {"1234", nullptr},
      {"english", nullptr},
  };
  for (const auto& [name, want] : cases) {
    const std::optional<std::string> got = game::languageOfLocale(name);
    if (want) {
      EXPECT_EQ(got, std::optional<std::string>(want)) << name;
    } else {
      // The message is built only when the expectation fails, which is when `got` holds a value,
      // so reading through it here is sound.
      EXPECT_FALSE(got) << name << " gave " << *got;
    }
  }
}

TEST(Language, TheSettingsCodeFormIsStrict) {
  for (const char* good : {"es", "pt_BR", "fil", "zh_CN"}) EXPECT_TRUE(game::isLanguageCode(good)) << good;
  for (const char* bad : {"", "e", "espa", "ES", "pt_br", "pt-BR", "pt_BRA", "pt_", "es.UTF-8", "../x", "e s"})
    EXPECT_FALSE(game::isLanguageCode(bad)) << bad;
}

TEST(Language, TheEnvironmentInTheOrderTheCLibraryReadsIt) {
  // LANGUAGE is a colon-separated list whose empty item, between "pt::fr", is skipped. "C" in
  // LC_ALL names no language and does not end the search: LC_MESSAGES still adds de_DE. The pt_BR
  // of LANG is not listed a second time.
  const std::map<std::string, std::string> env = {
      {"LANGUAGE", "pt_BR:pt::fr"}, {"LC_ALL", "C"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "pt_BR.UTF-8"}};
  const auto get = [&](const char* v) -> const char* {
    auto it = env.find(v);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  EXPECT_EQ(game::environmentLanguages(get), (std::vector<std::string>{"pt_BR", "pt", "fr", "de_DE"}));
  EXPECT_TRUE(game::environmentLanguages([](const char*) -> const char* { return nullptr; }).empty());
}

TEST(Language, TheFirstWantedWithVoicesElseEnglish) {
  // The process id keeps test processes running at the same time out of each other's folder; the
  // removal below clears what an earlier process with the same id may have left.
  const fs::path assets = fs::temp_directory_path() / ("quill_language_" + std::to_string(getpid()));
  fs::remove_all(assets);
  // Empty folders are enough, as the choice is made without any clip in them.
  for (const char* code : {"en", "es", "pt", "zh_TW"}) fs::create_directories(assets / "voices" / code);
  // Wanted languages, and what is spoken.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"es"}, "es"},
      {{"pt_BR"}, "pt"},  // the country's own voices, else the language's
      {{"zh_TW", "zh"}, "zh_TW"},
      {{"ja", "fr_FR", "es_MX"}, "es"},  // the first one there is
      {{"ja"}, "en"},
      {{}, "en"},
  };
  for (const auto& [wanted, spoken] : cases) {
    game::chooseLanguage(wanted, assets.string());
    EXPECT_EQ(game::language(), spoken) << (wanted.empty() ? "(nothing)" : wanted.front());
  }
  game::chooseLanguage({"es"}, assets.string());
  EXPECT_EQ(game::voiceFile("perfect.mp3"), "voices/es/perfect.mp3");
  // The chosen language outlives the test, so it is put back before the folder goes.
  game::chooseLanguage({}, assets.string());  // the other tests hear English
  fs::remove_all(assets);
}

}  // namespace
