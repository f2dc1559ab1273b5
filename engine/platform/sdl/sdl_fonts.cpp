// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"

namespace eng {

namespace {

class SdlFonts : public FontRasterizer {
 public:
  SdlFonts(Trace& trace, std::string assetDir) : trace_(trace), assetDir_(std::move(assetDir)) {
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
    int lineHeight = TTF_FontLineSkip(font);
    size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    // SDL_ttf refuses text with no visible width; such a label is empty but keeps its height.
    bool blank = text.find_first_not_of('\n') == std::string::npos;
    if (blank) return Image(0, std::max(TTF_FontHeight(font), lineHeight * static_cast<int>(lines)));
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
  TTF_Font* open(const std::string& file, double size) {
    if (!ready_) return nullptr;
    int points = std::isfinite(size) ? std::clamp(static_cast<int>(std::lround(size)), 1, 1000) : 12;
    auto key = std::make_pair(file, points);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (!broken_.count(file)) {
      f = TTF_OpenFont(joinPath(assetDir_, file).c_str(), points);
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
  bool ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // null for a font that failed
  std::set<std::string> broken_;
};

}  // namespace

std::unique_ptr<FontRasterizer> createSdlFonts(Trace& trace, std::string assetDir) {
  return std::make_unique<SdlFonts>(trace, std::move(assetDir));
}

}  // namespace eng
