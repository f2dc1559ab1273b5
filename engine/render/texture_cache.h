// SPDX-License-Identifier: GPL-3.0-or-later
// TextureCache: pictures by file name, loaded once from the asset folder and shared.
// A missing or broken picture is replaced by a built-in placeholder (a pink and white
// checkerboard) and logged once per file name; the game goes on. The placeholder has the size
// the picture was painted at when the asset folder's "picture_sizes.txt" (lines "name W H")
// names it, so layout and hit tests stay as they were; else it is 64 × 64.
// A picture baked with its transparent margins cut off keeps the size it was painted at (the
// frame its PNG carries, see PictureFrame) for layout and touch, and draws only its pixels.
// A picture read from a file has its size at once (from the PNG header) and its pixels later,
// so that a scene entered does not stall a frame decoding every picture it shows: worker
// threads decode the pictures side by side as soon as they are asked for (PictureDecoder),
// and the cache hands them to the renderer a few a frame, in the order asked for
// (makeSomePixels); one drawn before its turn is finished as it is drawn. Which frame a
// picture arrives in never depends on the workers' speed, so headless runs stay exact. A picture whose header reads
// but whose pixels do not becomes the placeholder then, logged once as any other.
// Pictures loaded from files are let go once nothing else holds them and a scene has gone
// (see releaseUnused), so memory follows the scene on screen rather than every scene seen.
// Baked pictures come in sets by pixel scale (engine/base/pixel_density.h). The cache loads
// from the set in use (setScale): get("duck.png") at scale 2 reads "duck@2x.png" where that
// file exists, as a texture of scale 2 (the same size in design points), else the 1× file. A
// picture is cached under the file it was read from, so pictures of the old set still held
// when the set changes stay as they are, and scenes built after the change get the new one.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/base/image.h"
#include "engine/base/trace.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/renderer.h"

namespace eng {

class TextureCache {
 public:
  TextureCache(Renderer& renderer, Trace& trace);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void setAssetDir(std::string dir) {
    assetDir_ = std::move(dir);
    bakedSizes_.reset();
    twinExists_.clear();
  }
  const std::string& assetDir() const { return assetDir_; }
  // The set of pictures to load from now on: pixels a design point (1 or 2).
  void setScale(int scale);
  int scale() const { return scale_; }
  // The file to read for the asset `file` (relative to the asset folder) in the set in use:
  // its twin of the current scale where that file exists, else `file` itself.
  std::string fileForScale(const std::string& file);

  // The picture named `file` (relative to the asset folder); never null.
  std::shared_ptr<Texture> get(const std::string& file);
  // True when `file` loaded as a real picture (not the placeholder); decodes it now if it
  // was still waiting.
  bool isLoaded(const std::string& file);
  // Decodes waiting pictures, oldest first, until about `bytes` of PNG data (at least one
  // picture) have been decoded; with none left waiting, lets the spare pixel buffer go
  // (engine/base/spare_pixels.h). The director calls it once a frame.
  void makeSomePixels(size_t bytes);
  // Pictures still waiting to be decoded.
  size_t waiting() const { return waiting_.size(); }
  // Puts a decoded picture into the cache under `name` (e.g. one embedded in another file);
  // a later get(name) returns it.
  std::shared_ptr<Texture> add(const std::string& name, const Image& image);
  // The file name a texture was loaded under (the 2× twin's where it came from that set), or
  // "" for one not from the cache.
  std::string nameOf(const Texture* texture) const;
  // Writes a node's picture into its `node` line: `image`, the file the node asked for, and
  // `drawn`, the file its texture was read from, where that differs (a 2× twin).
  void dumpImage(Json& line, const std::string& file, const Texture* texture) const;
  // The 64 × 64 placeholder, or one of the given size.
  std::shared_ptr<Texture> placeholder();
  std::shared_ptr<Texture> placeholder(int width, int height);
  // Logs `text` as an error the first time `file` (any asset: a skeleton, an atlas, a particle
  // file) is reported unreadable; later reports of the same file are dropped, as for pictures,
  // so a scene entered again does not repeat them.
  void reportBroken(const std::string& file, const std::string& text);
  // Lets go of every picture loaded from a file that nothing outside the cache holds, so the
  // pictures of a scene that has been destroyed leave memory; a later get() loads them again.
  // Pictures put in with add() stay, as there is no file to load them from. The director
  // calls it when a scene has gone.
  void releaseUnused();
  // Pictures held by the cache.
  size_t size() const { return byName_.size(); }
  void clear();

 private:
  Renderer& renderer_;
  Trace& trace_;
  std::string assetDir_;
  std::map<std::string, std::shared_ptr<Texture>> byName_;
  std::map<const Texture*, std::string> names_;
  // Pictures that failed, shared with the decoders of pictures still waiting, which may run
  // (on a draw) after the cache has gone; they report into it.
  struct Failures {
    Trace* trace;
    std::set<std::string> names;
    void report(const std::string& file, const std::string& text);
  };
  std::shared_ptr<Failures> failed_;
  struct Waiting {
    std::weak_ptr<Texture> texture;
    size_t bytes;
  };
  std::deque<Waiting> waiting_;
  PictureDecoder decoder_;
  std::shared_ptr<Texture> enter(const std::string& name, std::shared_ptr<Texture> texture);
  // Loads `file` as a picture of `scale` pixels a point. Null when it cannot be read (reported)
  // or, `optional` (a twin that was not baked), does not exist (not reported).
  std::shared_ptr<Texture> load(const std::string& file, int scale, bool optional);
  int scale_ = 1;
  std::map<std::string, bool> twinExists_;  // by twin file name, for the set in use
  std::set<std::string> fromFiles_;         // names loaded by get(), which releaseUnused may drop
  std::set<std::string> reported_;          // other assets reported by reportBroken()
  std::shared_ptr<Texture> placeholderFor(const std::string& file);
  std::map<std::pair<int, int>, std::shared_ptr<Texture>> placeholders_;
  std::optional<std::map<std::string, std::pair<int, int>>> bakedSizes_;  // read when first needed
};

}  // namespace eng
