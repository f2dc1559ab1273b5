// SPDX-License-Identifier: GPL-3.0-or-later
// The words on screen in the chosen language: reading message catalogues, the baked ones for
// every language, and the song names of the phone's player.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "feeding_fixture.h"
#include "game/app/captions.h"
#include "game/app/language.h"

namespace game::test {
namespace {

// A catalogue of `entries` (English, translation) in one byte order; the header first, as the
// compiler writes it.
std::string catalogue(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
  std::vector<std::pair<std::string, std::string>> all = {{"", "Content-Type: text/plain; charset=UTF-8\n"}};
  all.insert(all.end(), entries.begin(), entries.end());
  const uint32_t n = static_cast<uint32_t>(all.size()), originals = 28, translations = 28 + 8 * n;
  std::string head, strings;
  uint32_t at = 28 + 16 * n;
  std::string tableO, tableT;
  auto word = [&](std::string& to, uint32_t v) {
    if (bigEndian) v = __builtin_bswap32(v);
    to.append(reinterpret_cast<const char*>(&v), 4);
  };
  for (int which = 0; which < 2; ++which)
    for (const auto& e : all) {
      const std::string& s = which == 0 ? e.first : e.second;
      word(which == 0 ? tableO : tableT, static_cast<uint32_t>(s.size()));
      word(which == 0 ? tableO : tableT, at);
      strings += s + '\0';
      at += static_cast<uint32_t>(s.size()) + 1;
    }
  for (uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) word(head, v);
  return head + tableO + tableT + strings;
}

TEST(Captions, CataloguesInEitherByteOrderAndWhatIsNoCatalogue) {
  for (bool big : {false, true}) {
    const auto read = readCatalogue(catalogue({{"Music", "Música"}, {"Ask a grown-up", ""}, {"a\0b", "x\0y"}}, big));
    ASSERT_TRUE(read) << big;
    // The header and the untranslated entry are left out; of plural forms the first is kept.
    EXPECT_EQ(*read, (std::map<std::string, std::string>{{"Music", "Música"}, {"a", "x"}})) << big;
  }
  const std::string good = catalogue({{"Music", "Musik"}});
  std::string pastTheEnd = good;
  pastTheEnd[28 + 8 + 7] = '\x7f';  // the second original's offset far past the end
  std::string unterminated = good.substr(0, good.size() - 1);
  std::string huge = good;
  std::memset(huge.data() + 8, 0xff, 4);  // a count no file this size can hold
  for (const std::string& bad : {std::string(), std::string("\xde\x12\x04\x95"), good.substr(0, 20), pastTheEnd,
                                 unterminated, huge, std::string(64, 'x')})
    EXPECT_FALSE(readCatalogue(bad)) << bad.size();
}

// The English words of the template (po/quillabee.pot), one `msgid "..."` line each.
std::vector<std::string> templateWords() {
  std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/po/quillabee.pot");
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("msgid \"", 0) != 0 || line == "msgid \"\"") continue;
    std::string w;
    for (size_t i = 7; i + 1 < line.size(); ++i) {
      if (line[i] == '\\' && i + 2 < line.size()) {
        ++i;
        w += line[i] == 'n' ? '\n' : line[i];
      } else {
        w += line[i];
      }
    }
    words.push_back(w);
  }
  return words;
}

TEST(Captions, EveryBakedLanguageTranslatesEveryWordAndEnglishIsItself) {
  const std::vector<std::string> words = templateWords();
  ASSERT_GE(words.size(), 9u);
  for (const char* code : {"es", "fr", "de", "pt", "it", "nl", "pl", "ru", "tr", "hi", "zh"}) {
    // Each word has an entry (a translation may be the English word itself, as "min" in Spanish).
    std::ifstream in(std::string(QUILL_ASSETS) + "/locale/" + code + ".mo", std::ios::binary);
    const std::optional<std::map<std::string, std::string>> catalogue =
        readCatalogue(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(catalogue) << code;
    for (const std::string& w : words) EXPECT_TRUE(catalogue->count(w)) << code << ": " << w;
    chooseLanguage({code}, QUILL_ASSETS);
    EXPECT_NE(caption("Music"), "Music") << code;
  }
  chooseLanguage({"ru"}, QUILL_ASSETS);
  EXPECT_EQ(caption("Music"), "Музыка");
  EXPECT_EQ(caption("not a caption"), "not a caption");
  chooseLanguage({}, QUILL_ASSETS);
  for (const std::string& w : words) EXPECT_EQ(caption(w), w);
}

struct SongNames : FeedingFixture {};

TEST_F(SongNames, ThePlayerNamesTheSongsInTheChosenLanguage) {
  chooseLanguage({"de"}, QUILL_ASSETS);
  food_view* food = startFeeding();
  EXPECT_EQ(food->song_names[1], "Musik 1");
  EXPECT_EQ(food->song_names[4], "Musik 4");
  chooseLanguage({}, QUILL_ASSETS);
}

}  // namespace
}  // namespace game::test
