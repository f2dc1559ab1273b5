#include "engine/render/texture_cache.h"

#include "engine/base/file_io.h"
#include "engine/base/trace.h"

namespace eng {

std::shared_ptr<Texture> TextureCache::placeholder() {
  if (!placeholder_) {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        uint8_t* p = img.at(x, y);
        bool pink = ((x / 8) + (y / 8)) % 2 == 0;
        p[0] = 255;
        p[1] = pink ? 105 : 255;
        p[2] = pink ? 180 : 255;
        p[3] = 255;
      }
    placeholder_ = renderer_.createTexture(img);
  }
  return placeholder_;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
  if (auto it = byName_.find(file); it != byName_.end()) return it->second;
  if (failed_.count(file)) return placeholder();
  auto bytes = readFileBytes(joinPath(assetDir_, file));
  std::optional<Image> image = bytes ? decodePng(*bytes) : std::nullopt;
  if (!image) {
    failed_.insert(file);
    trace_.error(bytes ? "cannot decode image \"" + file + "\"" : "missing image \"" + file + "\"");
    return placeholder();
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
