// SPDX-License-Identifier: GPL-3.0-or-later
#include "english_phones.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

std::string phones(const std::string& ipa) {
  std::string s;
  for (const std::string& p : englishPhones(ipa)) s += (s.empty() ? "" : " ") + p;
  return s;
}

TEST(EnglishPhones, MapsEachSoundToTheNearestEnglishPhone) {
  const struct {
    const char* ipa;  // as espeak-ng writes it
    const char* phones;
  } cases[] = {
      {"pˈɜːfɛkt", "P ER F EH K T"},                    // marks of stress and length dropped
      {"bjˈɛ̃ ʒwˈe", "B Y EH N ZH W EY"},               // a nasal vowel is the vowel and an n
      {"ˈaɪns", "AY N S"},                              // a diphthong is one phone, not two
      {"tʃˈɔk ɟyzˈæl", "CH AO K G IY Z AE L"},           // an affricate too
      {"ˈotʃʲin xʌrʌʃˈo", "OW CH IY N HH AH R AH SH OW"},  // palatal marks dropped
      {"ts.ˈə5n lˈi5", "T S AH N L IY"},                 // syllable dots and tone digits dropped
      {"fspaɲʲˈalɛ", "F S P AA N Y AA L EH"},           // one sound, two phones
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(phones(c.ipa), c.phones) << c.ipa;
}

TEST(EnglishPhones, ASoundWithNoPhoneIsNamed) {
  try {
    englishPhones("paʘa");
    FAIL() << "accepted a click";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"ʘ\""), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace assetgen
