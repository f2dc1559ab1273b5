// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/captions.h"

#include <cstring>
#include <filesystem>

#include "engine/base/safe_read.h"
#include "engine/scene/director.h"

namespace game {

namespace {

// A catalogue is a few kilobytes; a file far larger is none.
constexpr std::uintmax_t kMaxCatalogueBytes = 1 << 20;

// The chosen language's translations: set at launch, read by every caption after.
std::map<std::string, std::string> captions;

}  // namespace

std::optional<std::map<std::string, std::string>> readCatalogue(const std::string& bytes) {
  const auto word = [&](size_t at, bool swap) -> std::optional<uint32_t> {
    if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return swap ? __builtin_bswap32(v) : v;
  };
  const std::optional<uint32_t> magic = word(0, false);
  if (!magic || (*magic != 0x950412de && *magic != 0xde120495)) return std::nullopt;
  const bool swap = *magic == 0xde120495;
  const auto count = word(8, swap), originals = word(12, swap), translations = word(16, swap);
  if (!count || !originals || !translations) return std::nullopt;
  // The string at entry i of a table: its length and offset, the bytes and a closing NUL inside.
  const auto string = [&](uint32_t table, uint32_t i) -> std::optional<std::string> {
    const auto length = word(size_t(table) + size_t(i) * 8, swap),
               offset = word(size_t(table) + size_t(i) * 8 + 4, swap);
    if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset <= *length) return std::nullopt;
    return bytes.substr(*offset, *length);
  };
  if (*count > bytes.size() / 16) return std::nullopt;
  std::map<std::string, std::string> out;
  for (uint32_t i = 0; i < *count; ++i) {
    std::optional<std::string> english = string(*originals, i), translated = string(*translations, i);
    if (!english || !translated) return std::nullopt;
    // A plural entry holds its forms one after another, NUL-separated.
    english->resize(std::strlen(english->c_str()));
    translated->resize(std::strlen(translated->c_str()));
    if (!english->empty() && !translated->empty()) out[*english] = *translated;
  }
  return out;
}

void loadCaptions(const std::string& assetDir, const std::string& code) {
  captions.clear();
  const std::string file = (std::filesystem::path(assetDir) / "locale" / (code + ".mo")).string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  std::optional<std::map<std::string, std::string>> read;
  if (auto bytes = eng::readFile(file, eng::FileKind::Data); bytes && bytes->size() <= kMaxCatalogueBytes)
    read = readCatalogue(std::string(bytes->begin(), bytes->end()));
  if (read) {
    captions = std::move(*read);
  } else if (eng::Director* director = eng::Director::current()) {
    director->trace().error("locale/" + code + ".mo is no message catalogue; the words stay in English");
  }
}

std::string caption(const std::string& english) {
  const auto it = captions.find(english);
  return it == captions.end() ? english : it->second;
}

}  // namespace game
