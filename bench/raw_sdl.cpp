// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/raw_sdl.h"

#include <SDL.h>

#include <cmath>
#include <map>

#include "engine/platform/sdl/sdl_blend.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace bench {

namespace {

// Turns a recorded draw list into ready SDL textures, vertices, clips and blend modes, then
// replays it with little work beyond the SDL calls themselves. The constructor makes the window,
// the renderer and the target in that order and stops at the first failure, leaving a message;
// load() and drawFrame() do no SDL work unless the target exists. load() replaces what was loaded
// before, and drawFrame() leaves the converted list as it is, so one load serves many frames.
constexpr int kWidth = 768, kHeight = 1024;

}  // namespace

struct RawSdl::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  std::string error, driver;
  struct Picture {
    SDL_Texture* texture;
    bool opaque;
  };
  // Owns the textures; the calls below only borrow them. A picture without pixels is kept as a
  // null texture, so its pixels are asked for once a load.
  std::map<const eng::Texture*, Picture> textures;
  struct Call {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    bool clipped;
    SDL_Rect clip;
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Call> calls;

  // Leaves the pointers held in `calls` dangling, so load() empties that list straight after.
  void dropTextures() {
    for (auto& [key, p] : textures)
      if (p.texture) SDL_DestroyTexture(p.texture);
    textures.clear();
  }
};

RawSdl::RawSdl() : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    m.error = std::string("video: ") + SDL_GetError();
    return;
  }
  m.window = SDL_CreateWindow("raw", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!m.window) {
    m.error = std::string("window: ") + SDL_GetError();
    return;
  }
  // SDL reads this hint when it creates a renderer, so it has to be set before the loop below.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // The outer loop keeps the order of preference and the inner one finds SDL's index for the name.
  // A driver that cannot make a renderer is passed over for the next.
  for (const std::string& name : eng::sdl::acceleratedDrivers()) {
    for (int i = 0; i < SDL_GetNumRenderDrivers() && !m.renderer; ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) {
        m.renderer = SDL_CreateRenderer(m.window, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (m.renderer) m.driver = name;
      }
    }
    if (m.renderer) break;
  }
  if (!m.renderer) {
    m.error = std::string("accelerated renderer: ") + SDL_GetError();
    return;
  }
  m.target = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  if (!m.target) m.error = std::string("target: ") + SDL_GetError();
}

// Textures go before their renderer, which would free them itself, and the renderer before its
// window.
RawSdl::~RawSdl() {
  Impl& m = *impl_;
  m.dropTextures();
  if (m.target) SDL_DestroyTexture(m.target);
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  if (m.window) SDL_DestroyWindow(m.window);
  if (m.window || !m.error.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RawSdl::ok() const { return impl_->target != nullptr; }
const std::string& RawSdl::error() const { return impl_->error; }
std::string RawSdl::driver() const { return impl_->driver; }
size_t RawSdl::callCount() const { return impl_->calls.size(); }

void RawSdl::load(const std::vector<eng::RecordingRenderer::Call>& calls, const PixelsOf& pixelsOf) {
  Impl& m = *impl_;
  m.dropTextures();
  m.calls.clear();
  if (!ok()) return;
  for (const auto& c : calls) {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (c.texture) {
      auto it = m.textures.find(c.texture);
      if (it == m.textures.end()) {
        std::shared_ptr<const eng::Image> image = pixelsOf(c.texture);
        SDL_Texture* t = nullptr;
        if (image && !image->empty()) {
          t = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width,
                                image->height);
          if (t) {
            SDL_UpdateTexture(t, nullptr, image->rgba.data(), image->width * 4);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
          }
        }
        it = m.textures.emplace(c.texture, Impl::Picture{t, t && eng::sdl::isOpaque(*image)}).first;
      }
      texture = it->second.texture;
      opaque = it->second.opaque;
      if (!texture) continue;  // the engine draws nothing for it either
    }
    // Blending left off where the engine leaves it off, so that both pay for the same work.
    bool opaqueColours = true;
    for (const eng::Vertex& v : c.vertices) opaqueColours = opaqueColours && v.color.a == 255;
    Impl::Call out{texture, eng::sdl::drawMode(c.blend, /*custom=*/true, opaque && opaqueColours), !c.clip.empty(), {}, {}};
    if (out.clipped) {
      int x0 = static_cast<int>(std::lround(c.clip.minX())), x1 = static_cast<int>(std::lround(c.clip.maxX()));
      // The engine's y runs up and SDL's down, so the top edge comes from maxY: a clip from y 100
      // to 300 gives y0 = 724, y1 = 924 and a height of 200. Edges are rounded, not sizes, so
      // clips that share an edge still meet exactly.
      int y0 = static_cast<int>(std::lround(kHeight - c.clip.maxY()));
      int y1 = static_cast<int>(std::lround(kHeight - c.clip.minY()));
      out.clip = {x0, y0, x1 - x0, y1 - y0};
    }
    out.vertices.reserve(c.vertices.size());
    for (const eng::Vertex& v : c.vertices) {
      SDL_Vertex s;
      s.position = {v.x, static_cast<float>(kHeight) - v.y};
      s.color = {v.color.r, v.color.g, v.color.b, v.color.a};
      s.tex_coord = {v.u, v.v};
      out.vertices.push_back(s);
    }
    m.calls.push_back(std::move(out));
  }
}

void RawSdl::drawFrame() {
  Impl& m = *impl_;
  if (!ok()) return;
  SDL_Renderer* r = m.renderer;
  SDL_SetRenderTarget(r, m.target);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const Impl::Call& c : m.calls) {
    SDL_RenderSetClipRect(r, c.clipped ? &c.clip : nullptr);
    // SDL takes the blend mode from the texture, or from the renderer when there is none. It is
    // set for each call because calls sharing a texture may blend differently.
    if (c.texture) SDL_SetTextureBlendMode(c.texture, c.blend);
    else SDL_SetRenderDrawBlendMode(r, c.blend);
    SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
  }
  SDL_Rect one{0, 0, 1, 1};
  uint8_t pixel[4];
  // With batching on, the calls above may only be queued; the read-back forces them out. The
  // pixel's value is not used.
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

}  // namespace bench
