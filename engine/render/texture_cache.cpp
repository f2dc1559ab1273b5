// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "engine/base/file_io.h"
#include "engine/base/pixel_density.h"
#include "engine/base/safe_read.h"
#include "engine/base/spare_pixels.h"
#include "engine/base/trace.h"

namespace eng {

namespace {
constexpr int kPlaceholderSide = 64;
// Also the limit in load(): a larger picture is decoded at once, since its failure could not be
// covered later by a checkerboard of the same size.
constexpr int kMaxPlaceholderSide = 4096;

// The placeholder's pink and white checkerboard.
Image checkerboard(int width, int height) {
  Image img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = img.at(x, y);
      // Squares are 8 pixels wide: at (8, 0) the sum is 1, odd, so white; at (8, 8) it is 2, so
      // pink again.
      bool pink = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = 255;
      p[1] = pink ? 105 : 255;
      p[2] = pink ? 180 : 255;
      p[3] = 255;
    }
  return img;
}
}  // namespace

// The name is recorded even when `trace` is null; only the log line depends on it.
void TextureCache::Failures::report(const std::string& file, const std::string& text) {
  if (names.insert(file).second && trace) trace->error(text);
}

TextureCache::TextureCache(Renderer& renderer, Trace& trace)
    : renderer_(renderer), trace_(trace), failed_(std::make_shared<Failures>(Failures{&trace, {}})) {}

// Sources of lazy textures held elsewhere share `failed_` and may still run, so the pointer is
// cleared to keep them from logging through it.
TextureCache::~TextureCache() { failed_->trace = nullptr; }

std::shared_ptr<Texture> TextureCache::placeholder() { return placeholder(kPlaceholderSide, kPlaceholderSide); }

// Made once per clamped size and kept outside `byName_`, so nameOf() gives "" for a placeholder,
// which is how isLoaded() tells it apart.
std::shared_ptr<Texture> TextureCache::placeholder(int width, int height) {
  width = std::clamp(width, 1, kMaxPlaceholderSide);
  height = std::clamp(height, 1, kMaxPlaceholderSide);
  auto& slot = placeholders_[{width, height}];
  if (!slot) slot = renderer_.createTexture(checkerboard(width, height));
  return slot;
}

std::shared_ptr<Texture> TextureCache::placeholderFor(const std::string& file) {
  if (!bakedSizes_) {
    // Set before reading, so a missing list leaves an empty map and is not looked for again until
    // setAssetDir() resets it.
    bakedSizes_.emplace();
    if (auto bytes = readFile(joinPath(assetDir_, "picture_sizes.txt"), FileKind::Data)) {
      std::istringstream in(std::string(bytes->begin(), bytes->end()));
      std::string name;
      int w, h;
      while (in >> std::quoted(name) >> w >> h) (*bakedSizes_)[name] = {w, h};
    }
  }
  auto it = bakedSizes_->find(file);
  return it == bakedSizes_->end() ? placeholder() : placeholder(it->second.first, it->second.second);
}

void TextureCache::setScale(int scale) {
  scale = std::max(scale, 1);
  if (scale == scale_) return;
  scale_ = scale;
  twinExists_.clear();
}

std::string TextureCache::fileForScale(const std::string& file) {
  if (scale_ == 1) return file;
  std::string twin = scaledFileName(file, scale_);
  // The disk is asked only when the entry is new; later calls reuse the answer.
  auto [it, fresh] = twinExists_.try_emplace(twin, false);
  if (fresh) {
    std::error_code error;
    it->second = std::filesystem::is_regular_file(joinPath(assetDir_, twin), error);
  }
  return it->second ? twin : file;
}

// Tries the twin in the cache, then the twin on disk, then the 1× picture in the same order, then
// the placeholder. A twin that failed to load is not read again, and the 1× picture is used
// instead.
std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
  if (scale_ > 1) {
    std::string twin = scaledFileName(file, scale_);
    if (auto it = byName_.find(twin); it != byName_.end()) return it->second;
    if (fileForScale(file) == twin && !failed_->names.count(twin)) {
      if (auto texture = load(twin, scale_, true)) return texture;
    }
  }
  // Looked up before the failures: a picture whose pixels failed late stays cached, with a
  // checkerboard as its pixels.
  if (auto it = byName_.find(file); it != byName_.end()) return it->second;
  if (failed_->names.count(file)) return placeholderFor(file);
  if (auto texture = load(file, 1, false)) return texture;
  return placeholderFor(file);
}

std::shared_ptr<Texture> TextureCache::load(const std::string& file, int scale, bool optional) {
  auto bytes = readFile(joinPath(assetDir_, file), FileKind::Picture);
  if (!bytes && optional) return nullptr;
  std::optional<std::pair<int, int>> size = bytes ? pngSize(*bytes) : std::nullopt;
  if (!size) {
    // Reported once; the caller puts the 1× picture (for a twin) or the placeholder in its place.
    failed_->report(file, bytes ? "cannot decode image \"" + file + "\"" : "missing image \"" + file + "\"");
    return nullptr;
  }
  const int width = size->first, height = size->second;
  // Read here because `bytes` is moved into the decoder's job below.
  const std::optional<PictureFrame> frame = pngFrame(*bytes);
  std::shared_ptr<Texture> texture;
  if (width > kMaxPlaceholderSide || height > kMaxPlaceholderSide) {
    // Too big to stand in for with a placeholder of its size: decoded at once, as it must be.
    std::optional<Image> image = decodePng(*bytes);
    if (!image) {
      failed_->report(file, "cannot decode image \"" + file + "\"");
      return nullptr;
    }
    texture = renderer_.createTexture(*image);
  } else {
    auto png = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    const size_t packed = png->size();
    // The source captures the job and `failed_` by value and not the cache, so it can run after
    // the cache is destroyed.
    texture = renderer_.createTexture(width, height,
                                      [job = decoder_.submit(std::move(png)), file, width, height, failed = failed_] {
                                        std::optional<Image> image = job->take();
                                        // Layout already uses the size from the header, so decoded
                                        // pixels of another size count as a failure.
                                        if (image && image->width == width && image->height == height)
                                          return SourcedPixels(std::move(*image), job->outline());
                                        failed->report(file, "cannot decode image \"" + file + "\"");
                                        return SourcedPixels(checkerboard(width, height));
                                      });
    // Held weakly, so waiting for its turn does not keep a picture alive that nobody uses.
    waiting_.push_back({texture, packed});
  }
  texture->setScale(scale);
  if (frame) texture->setFrame(*frame);
  fromFiles_.insert(file);
  return enter(file, std::move(texture));
}

bool TextureCache::isLoaded(const std::string& file) {
  std::shared_ptr<Texture> texture = get(file);
  // A decoding failure is recorded only when the source runs, so the pixels are made before
  // `names` is checked.
  texture->makePixels();
  const std::string name = nameOf(texture.get());
  return !name.empty() && !failed_->names.count(name);
}

// The budget is checked before each picture, so the last may overrun it: with 100 bytes allowed
// and three pictures of 60, two are made. Skipped entries cost nothing.
void TextureCache::makeSomePixels(size_t bytes) {
  size_t done = 0;
  while (!waiting_.empty() && done < bytes) {
    Waiting next = waiting_.front();
    waiting_.pop_front();
    std::shared_ptr<Texture> texture = next.texture.lock();
    if (!texture || !texture->lazy()) continue;  // let go, or drawn already
    texture->makePixels();
    done += next.bytes;
  }
  if (waiting_.empty()) spare_pixels::drop();  // no picture left to decode into it
}

std::shared_ptr<Texture> TextureCache::add(const std::string& name, const Image& image) {
  // Taken off the file list so that releaseUnused() keeps it, and off the failures so that
  // isLoaded() accepts it.
  fromFiles_.erase(name);
  failed_->names.erase(name);
  return enter(name, renderer_.createTexture(image));
}

// Keeps the two maps in step. The replaced texture's address is forgotten first, since a later
// texture could be allocated there and would be given the old name.
std::shared_ptr<Texture> TextureCache::enter(const std::string& name, std::shared_ptr<Texture> texture) {
  if (auto it = byName_.find(name); it != byName_.end()) names_.erase(it->second.get());
  byName_[name] = texture;
  names_[texture.get()] = name;
  return texture;
}

// The pointer serves only as a key and is never dereferenced.
std::string TextureCache::nameOf(const Texture* texture) const {
  auto it = names_.find(texture);
  return it == names_.end() ? std::string() : it->second;
}

void TextureCache::dumpImage(Json& line, const std::string& file, const Texture* texture) const {
  if (file.empty()) return;
  line["image"] = file;
  std::string drawn = nameOf(texture);
  // A placeholder has no name, so no `drawn` is written for it.
  if (!drawn.empty() && drawn != file) line["drawn"] = std::move(drawn);
}

void TextureCache::reportBroken(const std::string& file, const std::string& text) {
  if (reported_.insert(file).second) trace_.error(text);
}

void TextureCache::releaseUnused() {
  for (auto it = fromFiles_.begin(); it != fromFiles_.end();) {
    auto found = byName_.find(*it);
    // The cache's own reference counts as one, so more than one means somebody else holds the
    // picture.
    if (found != byName_.end() && found->second.use_count() > 1) {
      ++it;
      continue;
    }
    if (found != byName_.end()) {
      // Goes first, as erasing from `byName_` invalidates `found` and may free the texture.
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
  // With the failures forgotten, the next get() reads those files again and may log them again.
  failed_->names.clear();
  reported_.clear();
  waiting_.clear();
  twinExists_.clear();
}

}  // namespace eng
