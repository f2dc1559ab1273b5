// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/raw_sdl.h"

#include <SDL.h>

#include <cmath>
#include <map>

#include "engine/platform/sdl/sdl_batch.h"
#include "engine/platform/sdl/sdl_blend.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace bench {

namespace {

// The design size in points is also the target's size in pixels, so positions need flipping but no
// scaling.
constexpr int kWidth = 768, kHeight = 1024;

}  // namespace

// Calls point into the entries of textures, which works because std::map keeps its elements in
// place as more are added. The calls are therefore only valid until dropTextures runs.
struct RawSdl::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  std::string error, driver;
  struct Picture {
    SDL_Texture* texture;
    bool opaque;
    int w, h;
    bool linear;  // the scale mode set on it now
  };
  std::map<const eng::Texture*, Picture> textures;
  struct Call {
    Picture* picture;  // null: plain colour
    SDL_Texture* texture;
    eng::BlendFunc source;
    SDL_BlendMode blend;
    // Filled in by sampleAsTheEngine once the whole list is known; a call's sampling depends on
    // its neighbours.
    bool linear;
    bool clipped;
    SDL_Rect clip;
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Call> calls;
  bool clears = true;

  // Leaves the calls pointing at destroyed textures, so load clears them straight after. It must
  // run before the renderer is destroyed, since SDL frees a renderer's textures along with it.
  void dropTextures() {
    for (auto& [key, p] : textures)
      if (p.texture) SDL_DestroyTexture(p.texture);
    textures.clear();
  }
};

namespace {

// Compares the source blend rather than the derived SDL mode, so an opaque call and a translucent
// one can share a run. Clip rectangles count only when both calls are clipped.
bool sameRun(const RawSdl::Impl::Call& a, const RawSdl::Impl::Call& b) {
  if (a.texture != b.texture || !(a.source == b.source) || a.clipped != b.clipped) return false;
  return !a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h);
}

// Samples each call where the engine would: the engine gathers consecutive draws with the same
// texture, blend and clip into one batch and samples it nearest when every triangle of it maps
// the texture's pixels one to one onto whole pixels (eng::sdl::exactOnPixels), else linearly.
void sampleAsTheEngine(std::vector<RawSdl::Impl::Call>& calls) {
  for (size_t first = 0; first < calls.size();) {
    size_t end = first + 1;
    while (end < calls.size() && sameRun(calls[first], calls[end])) ++end;
    bool exact = true;
    // A single triangle off the pixel grid turns the whole run linear: with three calls in a run
    // and only the second inexact, all three are sampled linearly. Plain-colour runs skip the
    // test, and drawFrame ignores their flag.
    if (const RawSdl::Impl::Picture* p = calls[first].picture)
      for (size_t i = first; i < end && exact; ++i)
        for (size_t v = 0; v + 3 <= calls[i].vertices.size() && exact; v += 3)
          exact = eng::sdl::exactOnPixels(&calls[i].vertices[v], p->w, p->h);
    for (size_t i = first; i < end; ++i) calls[i].linear = !exact;
    first = end;
  }
}

}  // namespace

// Each failure returns early with the error set and the later handles null, which the destructor
// allows for.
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
  // Read when the renderer is created, so it has to be set first. SDL does not batch by default
  // when a driver is picked by index, as it is below.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // The outer loop keeps the engine's order of preference; a driver that is listed but fails to
  // create a renderer gives way to the next name.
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

RawSdl::~RawSdl() {
  Impl& m = *impl_;
  m.dropTextures();
  if (m.target) SDL_DestroyTexture(m.target);
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  if (m.window) SDL_DestroyWindow(m.window);
  if (m.window || !m.error.empty()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The target is created last, so having it means that the window and renderer exist too.
bool RawSdl::ok() const { return impl_->target != nullptr; }
const std::string& RawSdl::error() const { return impl_->error; }
std::string RawSdl::driver() const { return impl_->driver; }
size_t RawSdl::callCount() const { return impl_->calls.size(); }
bool RawSdl::clearsFrame() const { return impl_->clears; }

// Replaces whatever was loaded before. Pixels are asked for once per distinct texture, however
// many calls use it.
void RawSdl::load(const std::vector<eng::RecordingRenderer::Call>& calls, const PixelsOf& pixelsOf) {
  Impl& m = *impl_;
  m.dropTextures();
  m.calls.clear();
  if (!ok()) return;
  for (const auto& c : calls) {
    Impl::Picture* picture = nullptr;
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
            // Rows are tightly packed at four bytes a pixel: a picture 300 wide has a pitch of
            // 1200.
            SDL_UpdateTexture(t, nullptr, image->rgba.data(), image->width * 4);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
          }
        }
        // A picture without pixels is stored with a null texture, so later calls using it are
        // skipped without asking again. The final true matches the linear mode just set.
        it = m.textures
                 .emplace(c.texture, Impl::Picture{t, t && eng::sdl::isOpaque(*image), t ? image->width : 0,
                                                   t ? image->height : 0, true})
                 .first;
      }
      picture = &it->second;
      texture = picture->texture;
      opaque = picture->opaque;
      if (!texture) continue;  // the engine draws nothing for it either
    }
    // Blending left off where the engine leaves it off, so that both pay for the same work.
    bool opaqueColours = true;
    // One vertex with alpha below 255 is enough to keep blending on for the whole call.
    for (const eng::Vertex& v : c.vertices) opaqueColours = opaqueColours && v.color.a == 255;
    Impl::Call out{
        picture, texture,         c.blend, eng::sdl::drawMode(c.blend, /*custom=*/true, opaque && opaqueColours),
        true,    !c.clip.empty(), {},      {}};
    // Design y grows upwards and SDL's downwards, so the top comes from maxY: a clip from y 100 to
    // 300 becomes y 724, height 200. Edges are rounded rather than the size, so clips that share
    // an edge still meet.
    if (out.clipped) {
      int x0 = static_cast<int>(std::lround(c.clip.minX())), x1 = static_cast<int>(std::lround(c.clip.maxX()));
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
  sampleAsTheEngine(m.calls);
  const Impl::Call* first = m.calls.empty() ? nullptr : &m.calls.front();
  // The target keeps the previous frame's pixels, so the clear may be left out only if the first
  // call overwrites every one of them: textured, unblended, unclipped and covering the full frame.
  m.clears = !(first && first->texture && first->blend == SDL_BLENDMODE_NONE && !first->clipped &&
               eng::sdl::quadCovers(first->vertices, {0, 0, kWidth, kHeight}));
}

void RawSdl::drawFrame() {
  Impl& m = *impl_;
  if (!ok()) return;
  SDL_Renderer* r = m.renderer;
  SDL_SetRenderTarget(r, m.target);
  SDL_RenderSetClipRect(r, nullptr);
  if (m.clears) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  for (const Impl::Call& c : m.calls) {
    SDL_RenderSetClipRect(r, c.clipped ? &c.clip : nullptr);
    if (c.texture) {
      SDL_SetTextureBlendMode(c.texture, c.blend);
      // The scale mode stays on the texture between calls and frames, so it is set only when it
      // changes.
      if (c.picture->linear != c.linear)
        SDL_SetTextureScaleMode(c.texture, c.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      c.picture->linear = c.linear;
    } else
      SDL_SetRenderDrawBlendMode(r, c.blend);
    // Without indices, SDL takes the vertices three at a time as separate triangles.
    SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
  }
  // With batching on, SDL only queues the draws above; reading a pixel forces them to be carried
  // out before this returns. Its value is not used.
  SDL_Rect one{0, 0, 1, 1};
  uint8_t pixel[4];
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

}  // namespace bench
