// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/raw_sdl.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/platform/sdl/sdl_blend.h"

namespace bench {

namespace {

constexpr int kWidth = 768, kHeight = 1024;

}  // namespace

struct RawSdl::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  std::string error, driver;
  std::map<const eng::Texture*, SDL_Texture*> textures;
  struct Call {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    bool clipped;
    SDL_Rect clip;
    std::vector<SDL_Vertex> vertices;
  };
  std::vector<Call> calls;

  void dropTextures() {
    for (auto& [key, t] : textures)
      if (t) SDL_DestroyTexture(t);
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
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  for (const char* name : {"opengl", "opengles2"}) {
    for (int i = 0; i < SDL_GetNumRenderDrivers() && !m.renderer; ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) {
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
        it = m.textures.emplace(c.texture, t).first;
      }
      texture = it->second;
      if (!texture) continue;  // the engine draws nothing for it either
    }
    Impl::Call out{texture, eng::sdl::sdlBlendMode(c.blend, /*custom=*/true), !c.clip.empty(), {}, {}};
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
    if (c.texture) SDL_SetTextureBlendMode(c.texture, c.blend);
    else SDL_SetRenderDrawBlendMode(r, c.blend);
    SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
  }
  SDL_Rect one{0, 0, 1, 1};
  uint8_t pixel[4];
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

}  // namespace bench

namespace bench {

namespace {

// Area of the triangle `t` inside the frame (Sutherland–Hodgman against the four edges).
double areaOnScreen(const eng::Vertex* t) {
  std::vector<std::pair<double, double>> poly{{t[0].x, t[0].y}, {t[1].x, t[1].y}, {t[2].x, t[2].y}};
  auto clip = [&](auto inside, auto cross) {
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      auto a = poly[i], b = poly[(i + 1) % poly.size()];
      bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly.swap(out);
  };
  auto along = [](std::pair<double, double> a, std::pair<double, double> b, double f) {
    return std::pair<double, double>{a.first + (b.first - a.first) * f, a.second + (b.second - a.second) * f};
  };
  clip([](auto p) { return p.first >= 0; }, [&](auto a, auto b) { return along(a, b, (0 - a.first) / (b.first - a.first)); });
  clip([](auto p) { return p.first <= kWidth; },
       [&](auto a, auto b) { return along(a, b, (kWidth - a.first) / (b.first - a.first)); });
  clip([](auto p) { return p.second >= 0; }, [&](auto a, auto b) { return along(a, b, (0 - a.second) / (b.second - a.second)); });
  clip([](auto p) { return p.second <= kHeight; },
       [&](auto a, auto b) { return along(a, b, (kHeight - a.second) / (b.second - a.second)); });
  double area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    auto a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.first * b.second - b.first * a.second;
  }
  return std::abs(area) / 2;
}

}  // namespace

double overdraw(const std::vector<eng::RecordingRenderer::Call>& calls) {
  double area = 0;
  for (const auto& c : calls)
    for (size_t i = 0; i + 2 < c.vertices.size(); i += 3) area += areaOnScreen(&c.vertices[i]);
  return area / (kWidth * kHeight);
}

}  // namespace bench
