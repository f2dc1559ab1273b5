// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite scene as a plain SDL_Renderer program would draw it, with none of the engine: the
// peer the engine's sprite throughput is compared with.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "bench/peer/scene_motion.h"
#include "bench/sprite_scene.h"
#include "engine/base/random.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace bench {

// Makes the disc layouts and pixel images that both in-process drawings of the scene use, then
// draws them through SDL alone. PlainSdlScene's constructor sets up video, window, renderer,
// target and textures in that order, and on failure leaves a message in error_, which turns
// frame() into a no-op. A frame advances t_ and the fountain, then paints backdrop, discs and
// sparkles, in that order, into target_. Disc positions are computed afresh from the fixed layouts
// and t_, so nothing accumulates in layouts_.
std::vector<DiscLayout> discLayouts(int count) {
  // The seed is fixed and the values are drawn one after another, so a smaller count gives the
  // first discs of a larger one. Adding, removing or reordering a draw changes the values that
  // follow it.
  eng::Random random(3);
  std::vector<DiscLayout> layouts;
  layouts.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    DiscLayout s;
    s.x = random.realInRange(32, 736);
    s.y = random.realInRange(32, 992);
    s.rotation = random.realInRange(0, 360);
    s.scaleX = random.realInRange(0.6, 1.2);
    s.scaleY = random.realInRange(0.6, 1.2);
    s.r = static_cast<uint8_t>(random.intInRange(120, 255));
    s.g = static_cast<uint8_t>(random.intInRange(120, 255));
    s.b = static_cast<uint8_t>(random.intInRange(120, 255));
    s.opacity = static_cast<uint8_t>(random.intInRange(160, 255));
    s.byX = random.realInRange(-120, 120);
    s.byY = random.realInRange(-120, 120);
    s.period = random.realInRange(0.8, 2.0);
    s.spin = random.realInRange(1, 4);
    layouts.push_back(s);
  }
  return layouts;
}

eng::Image discImage(int size, uint8_t r, uint8_t g, uint8_t b) {
  eng::Image img(size, size);
  const double radius = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The half pixel measures from pixel centres, so the disc is symmetric; d is near 0 in the
      // middle and 1 at the rim.
      double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius) / radius;
      uint8_t* p = img.at(x, y);
      p[0] = r, p[1] = g, p[2] = b;
      // Alpha stays full out to d = 2/3, then falls linearly to 0 at the rim: d = 0.9 gives 0.3,
      // stored as 76. In the corners d exceeds 1, and the clamp keeps the negative result out of
      // the unsigned cast.
      p[3] = static_cast<uint8_t>(std::clamp((1.0 - d) * 3.0, 0.0, 1.0) * 255);
    }
  return img;
}

eng::Image backdropImage() {
  eng::Image img(kSceneWidth, kSceneHeight);
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    img.rgba[i] = 40, img.rgba[i + 1] = 90, img.rgba[i + 2] = 150, img.rgba[i + 3] = 255;
  return img;
}

namespace {

// Returns null when the texture cannot be created; the caller owns the result. RGBA32 means bytes
// in R, G, B, A order, as the images store them, with rows packed at four bytes a pixel.
SDL_Texture* upload(SDL_Renderer* r, const eng::Image& image) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (t) SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
  return t;
}

// One SDL_RenderCopyEx a sparkle, its alpha set on the texture.
void drawSparks(SDL_Renderer* r, SDL_Texture* texture, const Fountain& fountain) {
  for (const Spark& s : fountain.sparks()) {
    const double size = s.size();
    SDL_SetTextureAlphaMod(texture, static_cast<uint8_t>(255 * s.opacity()));
    // Scene y grows upwards and SDL's downwards, hence the subtraction from the height; half the
    // size turns a centre into a top-left corner.
    SDL_FRect to{static_cast<float>(s.x - size / 2), static_cast<float>(kSceneHeight - s.y - size / 2),
                 static_cast<float>(size), static_cast<float>(size)};
    SDL_RenderCopyExF(r, texture, nullptr, &to, s.turn(), nullptr, SDL_FLIP_NONE);
  }
}

class PlainSdlScene : public SceneDrawing {
 public:
  explicit PlainSdlScene(int count) : layouts_(discLayouts(count)) {
    // SDL picks the video driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("video: ") + SDL_GetError();
      return;
    }
    video_ = true;
    window_ = SDL_CreateWindow("sprites", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // Read when the renderer is created, so it must be set before the loop below. SDL otherwise
    // leaves batching off when a driver is chosen by index.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The order of the names is the order of preference: the first driver that both matches and
    // creates a renderer wins. Without a window the inner loop never runs, r_ stays null and the
    // target check below reports it.
    for (const std::string& name : eng::sdl::acceleratedDrivers()) {
      for (int i = 0; window_ && i < SDL_GetNumRenderDrivers() && !r_; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) {
          r_ = SDL_CreateRenderer(window_, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
          if (r_) backend_ = name;
        }
      }
      if (r_) break;
    }
    target_ = r_ ? SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kSceneWidth, kSceneHeight)
                 : nullptr;
    if (!target_) {
      error_ = std::string("accelerated renderer: ") + SDL_GetError();
      return;
    }
    back_ = upload(r_, backdropImage());
    disc_ = upload(r_, discImage(kSpriteSize, 255, 255, 255));
    spark_ = upload(r_, discImage(kSparkSize, 255, 220, 120));
    // With no blending the backdrop overwrites the whole target, so a frame needs no clear.
    SDL_SetTextureBlendMode(back_, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(spark_, SDL_BLENDMODE_ADD);
    // The backdrop is copied one to one: nearest (SDL's default) gives the same pixels for less
    // work. The discs and sparkles turn and scale, and are filtered.
    for (SDL_Texture* t : {disc_, spark_}) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  ~PlainSdlScene() override {
    // Textures go before the renderer that owns them, since destroying the renderer frees them
    // too. The null checks let this run after a constructor that stopped early, and video_ ensures
    // only a successful initialisation is undone.
    for (SDL_Texture* t : {back_, disc_, spark_, target_})
      if (t) SDL_DestroyTexture(t);
    if (r_) SDL_DestroyRenderer(r_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void frame() override {
    if (!error_.empty()) return;
    t_ += kSceneStep;
    fountain_.step(rng_);
    SDL_SetRenderTarget(r_, target_);
    SDL_RenderCopy(r_, back_, nullptr, nullptr);
    for (const DiscLayout& s : layouts_) {
      const double k = triangle(t_, s.period), w = kSpriteSize * s.scaleX, h = kSpriteSize * s.scaleY;
      const double x = s.x + s.byX * k, y = s.y + s.byY * k;
      // All discs share one texture and its modulation persists between copies, so tint and
      // opacity are set again before each copy.
      SDL_SetTextureColorMod(disc_, s.r, s.g, s.b);
      SDL_SetTextureAlphaMod(disc_, s.opacity);
      // An unscaled disc centred at (100, 100) lands with its left edge at 68 and its top at 1024
      // - 100 - 32 = 892.
      SDL_FRect to{static_cast<float>(x - w / 2), static_cast<float>(kSceneHeight - y - h / 2), static_cast<float>(w),
                   static_cast<float>(h)};
      // The angle is in degrees: with a spin of 2, half a second adds 90.
      SDL_RenderCopyExF(r_, disc_, nullptr, &to, s.rotation + 360 * t_ / s.spin, nullptr, SDL_FLIP_NONE);
    }
    drawSparks(r_, spark_, fountain_);
    SDL_Rect one{0, 0, 1, 1};
    uint8_t pixel[4];
    // Reading back a pixel flushes the batched copies and waits for them to be drawn; its value is
    // not used.
    SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
  }
  std::string backend() const override { return backend_; }
  std::string error() const override { return error_; }

 private:
  std::vector<DiscLayout> layouts_;
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  SDL_Texture *target_ = nullptr, *back_ = nullptr, *disc_ = nullptr, *spark_ = nullptr;
  std::string backend_, error_;
  std::mt19937 rng_{3};
  Fountain fountain_;
  double t_ = 0;
};

}  // namespace

std::unique_ptr<SceneDrawing> plainSdlScene(int count) { return std::make_unique<PlainSdlScene>(count); }

}  // namespace bench
