// SPDX-License-Identifier: GPL-3.0-or-later
#include "english_phones.h"

#include <stdexcept>
#include <string_view>

namespace assetgen {

namespace {

struct Sound {
  std::string_view ipa;     // one IPA symbol or a sequence of them, UTF-8
  std::string_view phones;  // the nearest English phones, space-separated; empty for a mark
};

// Longer sequences first: a diphthong or an affricate is one English phone, not two.
constexpr Sound kSounds[] = {
    // diphthongs and affricates
    {"aɪ", "AY"}, {"ai", "AY"}, {"aʊ", "AW"}, {"au", "AW"}, {"ɔɪ", "OY"}, {"ɔy", "OY"}, {"oɪ", "OY"},
    {"eɪ", "EY"}, {"ei", "EY"}, {"ɛɪ", "EY"}, {"ɛi", "EY"}, {"oʊ", "OW"}, {"əʊ", "OW"}, {"ou", "OW"},
    {"œy", "AW"},
    // nasal vowels, heard as the vowel and an n
    {"ɛ\u0303", "EH N"}, {"ɑ\u0303", "AA N"}, {"ɔ\u0303", "AO N"}, {"œ\u0303", "ER N"}, {"ɐ\u0303", "AH N"},
    {"e\u0303", "EY N"}, {"i\u0303", "IY N"}, {"o\u0303", "OW N"}, {"u\u0303", "UW N"}, {"a\u0303", "AA N"}, {"tʃ", "CH"}, {"tɕ", "CH"}, {"tʂ", "CH"}, {"dʒ", "JH"}, {"dʑ", "JH"}, {"dʐ", "JH"},
    // vowels
    {"a", "AA"}, {"ɑ", "AA"}, {"ɒ", "AA"}, {"æ", "AE"}, {"ɐ", "AH"}, {"ʌ", "AH"}, {"ə", "AH"}, {"ɤ", "AH"},
    {"ɜ", "ER"}, {"ɚ", "ER"}, {"ɝ", "ER"}, {"ø", "ER"}, {"œ", "ER"}, {"e", "EY"}, {"ɛ", "EH"}, {"i", "IY"},
    {"y", "IY"}, {"ɪ", "IH"}, {"ɨ", "IH"}, {"ʏ", "IH"}, {"o", "OW"}, {"ɔ", "AO"}, {"u", "UW"}, {"ɯ", "UW"},
    {"ʉ", "UW"}, {"ʊ", "UH"},
    // consonants
    {"p", "P"}, {"b", "B"}, {"β", "B"}, {"t", "T"}, {"ʈ", "T"}, {"d", "D"}, {"ɖ", "D"}, {"k", "K"},
    {"c", "K"}, {"q", "K"}, {"ɡ", "G"}, {"g", "G"}, {"ɟ", "G"}, {"ɣ", "G"}, {"f", "F"}, {"v", "V"},
    {"ʋ", "V"}, {"θ", "TH"}, {"ð", "DH"}, {"s", "S"}, {"z", "Z"}, {"ʃ", "SH"}, {"ɕ", "SH"}, {"ʂ", "SH"},
    {"ʒ", "ZH"}, {"ʑ", "ZH"}, {"ʐ", "ZH"}, {"x", "HH"}, {"χ", "HH"}, {"ç", "HH"}, {"h", "HH"}, {"ɦ", "HH"},
    {"m", "M"}, {"ɱ", "M"}, {"n", "N"}, {"ɳ", "N"}, {"ɲ", "N Y"}, {"ŋ", "NG"}, {"l", "L"}, {"ɫ", "L"},
    {"ɭ", "L"}, {"ʎ", "L Y"}, {"r", "R"}, {"ɾ", "R"}, {"ɹ", "R"}, {"ɻ", "R"}, {"ʁ", "R"}, {"ʀ", "R"},
    {"ɽ", "R"}, {"j", "Y"}, {"ʝ", "Y"}, {"w", "W"}, {"ɥ", "W"},
    // marks: stress, length, syllables, tones, palatal, aspirated, nasal (after a vowel not
    // above), syllabic, non-syllabic,
    // dental, tie; the glottal stop
    {"ˈ", ""}, {"ˌ", ""}, {"ː", ""}, {"ˑ", ""}, {".", ""}, {"‿", ""}, {"-", ""}, {" ", ""}, {"\n", ""},
    {"ʲ", ""}, {"ʰ", ""}, {"ʼ", ""}, {"ʔ", ""}, {"\u0303", ""}, {"\u0329", ""}, {"\u032f", ""},
    {"\u032a", ""}, {"\u0361", ""}, {"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""},
};

}  // namespace

std::vector<std::string> englishPhones(const std::string& ipa) {
  std::vector<std::string> out;
  std::string_view rest = ipa;
  while (!rest.empty()) {
    const Sound* found = nullptr;
    for (const Sound& s : kSounds)
      if (rest.starts_with(s.ipa) && (!found || s.ipa.size() > found->ipa.size())) found = &s;
    if (!found) {
      size_t n = 1;
      while (n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
      throw std::invalid_argument("no English phone for \"" + std::string(rest.substr(0, n)) + "\" in \"" + ipa + "\"");
    }
    for (std::string_view p = found->phones; !p.empty();) {
      const size_t space = p.find(' ');
      out.emplace_back(p.substr(0, space));
      p = space == std::string_view::npos ? std::string_view() : p.substr(space + 1);
    }
    rest.remove_prefix(found->ipa.size());
  }
  return out;
}

}  // namespace assetgen
