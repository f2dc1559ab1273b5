// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels a frame shades (RenderStats::shadedPixels): the clipped area of every triangle
// drawn, the same on the recording backend and on SDL's, in frame pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/platform/null/recording_renderer.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace eng {
namespace {

// A quad with corners bottom-left, bottom-right, top-right, top-left, turned by `degrees`
// about its centre.
void quad(Renderer& r, double cx, double cy, double w, double h, double degrees = 0) {
  const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
  Vertex v[4];
  const double corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  for (int i = 0; i < 4; ++i) {
    v[i].x = static_cast<float>(cx + corners[i][0] * c - corners[i][1] * s);
    v[i].y = static_cast<float>(cy + corners[i][0] * s + corners[i][1] * c);
    v[i].color = {255, 255, 255, 255};
  }
  r.drawQuad(nullptr, v, BlendFunc::normal());
}

struct Case {
  const char* what;
  std::function<void(Renderer&)> draw;
  double designArea;  // in design points of the 768 × 1024 frame
};

const Case kCases[] = {
    {"inside the frame", [](Renderer& r) { quad(r, 200, 300, 100, 50); }, 5000},
    {"half off the left edge", [](Renderer& r) { quad(r, 0, 300, 100, 50); }, 2500},
    {"past every edge", [](Renderer& r) { quad(r, 384, 512, 2000, 3000); }, 768.0 * 1024},
    {"turned over a corner", [](Renderer& r) { quad(r, 0, 0, 100, 100, 45); }, 2500},
    {"layers each count", [](Renderer& r) { quad(r, 200, 300, 100, 50), quad(r, 200, 300, 100, 50); }, 10000},
    {"clipped",
     [](Renderer& r) {
       r.pushClip({150, 250, 20, 30});
       quad(r, 200, 300, 100, 100);
       r.popClip();
       quad(r, 600, 600, 10, 10);
     },
     600 + 100},
    {"a clip reaching past the frame",
     [](Renderer& r) {
       r.pushClip({-100, -100, 300, 300});
       quad(r, 0, 0, 100, 100);
       r.popClip();
     },
     2500},
    {"nested clips intersect",
     [](Renderer& r) {
       r.pushClip({0, 0, 100, 100});
       r.pushClip({50, 50, 100, 100});
       quad(r, 50, 50, 100, 100);
       r.popClip();
       r.popClip();
     },
     2500},
    {"a clip with nothing inside",
     [](Renderer& r) {
       r.pushClip({0, 0, 100, 100});
       r.pushClip({200, 200, 100, 100});
       quad(r, 100, 100, 400, 400);
       r.popClip();
       r.popClip();
     },
     0},
};

TEST(ShadedPixels, CountsTheClippedAreaOfEveryDrawOnEachBackend) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<Renderer> recording = std::make_unique<RecordingRenderer>();
  std::unique_ptr<Renderer> software = sdl::createOffscreenRenderer(
      [](const std::string& message) { ADD_FAILURE() << message; }, sdl::OffscreenBackend::Software);
  // Half the design size in pixels: a design point covers a quarter of a pixel.
  for (const Case& c : kCases)
    for (Renderer* r : {recording.get(), software.get()}) {
      r->beginFrame(384, 512, 768, 1024, true);
      c.draw(*r);
      EXPECT_NEAR(r->stats().shadedPixels, c.designArea / 4, 0.01) << c.what << " on " << r->name();
      r->beginFrame(384, 512, 768, 1024, true);
      EXPECT_EQ(r->stats().shadedPixels, 0) << "a new frame starts from nothing: " << r->name();
    }
}

}  // namespace
}  // namespace eng
