// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"
#include "engine/platform/sdl/sdl_file_stream.h"

namespace eng {

namespace {

class SdlFonts : public FontRasterizer {
 public:
  SdlFonts(Trace& trace, std::string assetDir, std::vector<std::string> fallbacks)
      : trace_(trace), assetDir_(std::move(assetDir)), fallbacks_(std::move(fallbacks)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) trace_.error(std::string("text rendering is not available: ") + TTF_GetError());
  }
  ~SdlFonts() override {
    for (auto& [key, f] : fonts_)
      if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
  }

  std::optional<Image> render(const std::string& text, const std::string& fontFile, double size) override {
    TTF_Font* font = open(fontFile, size);
    if (!font) return std::nullopt;
    if (!covers(font, text))
      for (const std::string& fallback : fallbacks_)
        if (TTF_Font* f = openQuietly(fallback, size); f && covers(f, text)) {
          font = f;
          break;
        }
    int lineHeight = TTF_FontLineSkip(font);
    size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    // SDL_ttf refuses text with no visible width; such a label is empty but keeps its height.
    bool blank = text.find_first_not_of('\n') == std::string::npos;
    if (blank) return Image(0, std::max(TTF_FontHeight(font), lineHeight * static_cast<int>(lines)));
    TTF_SetFontScriptName(font, scriptOf(text));  // refused by a build without a shaper: then as it is
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) {
      trace_.error("text cannot be rendered in " + fontFile + ": " + TTF_GetError());
      return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
      trace_.error(std::string("text picture cannot be converted: ") + SDL_GetError());
      return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(image.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
  }

 private:
  // Calls `f` with each character of `text` (UTF-8) but the line breaks, until it returns false.
  template <class F>
  static bool everyCharacter(const std::string& text, F f) {
    for (size_t i = 0; i < text.size();) {
      const auto c = static_cast<unsigned char>(text[i]);
      const int extra = c < 0x80 ? 0 : c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
      Uint32 code = extra == 0 ? c : c & (0x3f >> extra);
      for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3f);
      i += 1 + extra;
      if (code != '\n' && !f(code)) return false;
    }
    return true;
  }

  // Whether `font` has a glyph for every character of `text` but the line breaks.
  static bool covers(TTF_Font* font, const std::string& text) {
    return everyCharacter(text, [font](Uint32 code) { return TTF_GlyphIsProvided32(font, code) != 0; });
  }

  // The script the shaper must be told of for `text` to be laid out right: Devanagari puts a
  // vowel sign before the consonant it follows in the text and joins conjuncts, which the
  // shaper does only when it knows the script (unknown, the default, suits the rest).
  static const char* scriptOf(const std::string& text) {
    const char* script = "Zzzz";
    everyCharacter(text, [&script](Uint32 code) {
      if (code >= 0x0900 && code <= 0x097f) script = "Deva";
      return code < 0x0900 || code > 0x097f;
    });
    return script;
  }

  // A fallback is the game's choice, not a file the text asked for: one that is missing is
  // passed over without an error of its own.
  TTF_Font* openQuietly(const std::string& file, double size) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(joinPath(assetDir_, file), ec)) return nullptr;
    return open(file, size);
  }

  TTF_Font* open(const std::string& file, double size) {
    if (!ready_) return nullptr;
    int points = std::isfinite(size) ? std::clamp(static_cast<int>(std::lround(size)), 1, 1000) : 12;
    auto key = std::make_pair(file, points);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (!broken_.count(file)) {
      // Read once, safely, for every size: each size reads from the same bytes.
      auto bytes = fontBytes_.find(file);
      std::string why;
      if (bytes == fontBytes_.end())
        bytes = fontBytes_.emplace(file, readFile(joinPath(assetDir_, file), FileKind::Font, &why)).first;
      if (bytes->second)
        f = TTF_OpenFontRW(sdl::memoryStream(*bytes->second), 1, points);
      else
        TTF_SetError("%s", why.c_str());
      if (f) {
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
      } else {
        // A font that cannot be opened at one size cannot be opened at any: report it once.
        broken_.insert(file);
        trace_.error("font cannot be opened: " + file + " (" + TTF_GetError() + ")");
      }
    }
    fonts_.emplace(key, f);
    return f;
  }

  Trace& trace_;
  std::string assetDir_;
  std::vector<std::string> fallbacks_;
  bool ready_ = false;
  // The files' bytes, which the fonts read from for as long as they are open.
  std::map<std::string, std::optional<std::vector<uint8_t>>> fontBytes_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // null for a font that failed
  std::set<std::string> broken_;
};

}  // namespace

std::unique_ptr<FontRasterizer> createSdlFonts(Trace& trace, std::string assetDir, std::vector<std::string> fallbacks) {
  return std::make_unique<SdlFonts>(trace, std::move(assetDir), std::move(fallbacks));
}

}  // namespace eng
