#include "engine/render/texture_cache.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"

namespace eng {

namespace {
constexpr int kPlaceholderSide = 64;
constexpr int kMaxPlaceholderSide = 4096;
}  // namespace

std::shared_ptr<Texture> TextureCache::placeholder() { return placeholder(kPlaceholderSide, kPlaceholderSide); }

std::shared_ptr<Texture> TextureCache::placeholder(int width, int height) {
  width = std::clamp(width, 1, kMaxPlaceholderSide);
  height = std::clamp(height, 1, kMaxPlaceholderSide);
  auto& slot = placeholders_[{width, height}];
  if (!slot) {
    Image img(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t* p = img.at(x, y);
        bool pink = ((x / 8) + (y / 8)) % 2 == 0;
        p[0] = 255;
        p[1] = pink ? 105 : 255;
        p[2] = pink ? 180 : 255;
        p[3] = 255;
      }
    slot = renderer_.createTexture(img);
  }
  return slot;
}

std::shared_ptr<Texture> TextureCache::placeholderFor(const std::string& file) {
  if (!bakedSizes_) {
    bakedSizes_.emplace();
    if (auto bytes = readFileBytes(joinPath(assetDir_, "picture_sizes.txt"))) {
      std::istringstream in(std::string(bytes->begin(), bytes->end()));
      std::string name;
      int w, h;
      while (in >> std::quoted(name) >> w >> h) (*bakedSizes_)[name] = {w, h};
    }
  }
  auto it = bakedSizes_->find(file);
  return it == bakedSizes_->end() ? placeholder() : placeholder(it->second.first, it->second.second);
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
  if (auto it = byName_.find(file); it != byName_.end()) return it->second;
  if (failed_.count(file)) return placeholderFor(file);
  auto bytes = readFileBytes(joinPath(assetDir_, file));
  std::optional<Image> image = bytes ? decodePng(*bytes) : std::nullopt;
  if (!image) {
    failed_.insert(file);
    trace_.error(bytes ? "cannot decode image \"" + file + "\"" : "missing image \"" + file + "\"");
    return placeholderFor(file);
  }
  auto texture = add(file, *image);
  fromFiles_.insert(file);
  return texture;
}

bool TextureCache::isLoaded(const std::string& file) {
  get(file);
  return byName_.count(file) > 0;
}

std::shared_ptr<Texture> TextureCache::add(const std::string& name, const Image& image) {
  auto tex = renderer_.createTexture(image);
  fromFiles_.erase(name);
  if (auto it = byName_.find(name); it != byName_.end()) names_.erase(it->second.get());
  byName_[name] = tex;
  names_[tex.get()] = name;
  failed_.erase(name);
  return tex;
}

std::string TextureCache::nameOf(const Texture* texture) const {
  auto it = names_.find(texture);
  return it == names_.end() ? std::string() : it->second;
}

void TextureCache::reportBroken(const std::string& file, const std::string& text) {
  if (reported_.insert(file).second) trace_.error(text);
}

void TextureCache::releaseUnused() {
  for (auto it = fromFiles_.begin(); it != fromFiles_.end();) {
    auto found = byName_.find(*it);
    if (found != byName_.end() && found->second.use_count() > 1) {
      ++it;
      continue;
    }
    if (found != byName_.end()) {
      names_.erase(found->second.get());
      byName_.erase(found);
    }
    it = fromFiles_.erase(it);
  }
}

void TextureCache::clear() {
  fromFiles_.clear();
  byName_.clear();
  names_.clear();
  failed_.clear();
  reported_.clear();
}

}  // namespace eng
