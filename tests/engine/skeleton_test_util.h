// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the skeleton tests: a director over the recording renderer, an asset folder in a
// temporary directory that tests write skeleton, atlas and page files into, and the error lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/image.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_node.h"

namespace skeleton_test {

// A 4.x skeleton: a body bone carrying an arm (rotated, unequally scaled) and a hand; three
// slots; animations of one kind each so track tests can tell them apart.
inline constexpr const char* kHeroJson = R"({
  "skeleton": { "spine": "4.1.00" },
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 40 },
    { "name": "arm", "parent": "body", "x": 10, "y": 20, "rotation": 30, "scaleX": 2, "scaleY": 0.5 },
    { "name": "hand", "parent": "arm", "x": 5, "y": 4 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "dress", "bone": "body", "attachment": "dress" },
    { "name": "glow", "bone": "hand", "attachment": "spark", "blend": "additive", "color": "ff8080ff" }
  ],
  "skins": [ { "name": "default", "attachments": {
    "body": { "body": { "path": "hero/body", "x": 20, "rotation": 90, "width": 64, "height": 96 } },
    "dress": { "dress": { "path": "spark", "width": 16, "height": 16 } },
    "glow": { "spark": { "width": 16, "height": 16 } } } } ],
  "animations": {
    "spin": { "bones": { "body": { "rotate": [ { "value": 0 }, { "time": 1, "value": 90 } ] } } },
    "walk": { "bones": { "body": { "translate": [ { "x": 0 }, { "time": 0.5, "x": 10 } ] } } },
    "grow": { "bones": { "arm": { "scale": [ { "x": 1 }, { "time": 2, "x": 3 } ] } } },
    "fade": { "slots": { "glow": { "alpha": [ { "value": 1 }, { "time": 1, "value": 0 } ] },
                         "body": { "attachment": [ { "time": 0.5, "name": null } ] } } }
  }
})";

inline constexpr const char* kHeroAtlas = R"(hero.png
size: 256, 128
filter: Linear, Linear
hero/body
bounds: 2, 2, 60, 90
offsets: 2, 3, 64, 96
spark
bounds: 156, 2, 16, 16
)";

class SkeletonFixture : public ::testing::Test {
 protected:
  SkeletonFixture() {
    director.makeCurrent();
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("quill_skeleton_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    director.textures().setAssetDir(dir.string());
    director.trace().setSink([this](const std::string& line) {
      if (line.find("\"ev\":\"error\"") != std::string::npos) errors.push_back(line);
    });
  }
  ~SkeletonFixture() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void write(const std::string& name, const std::string& content) {
    std::filesystem::path p = dir / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  void writePng(const std::string& name, int w, int h) {
    std::vector<uint8_t> bytes = eng::encodePng(eng::Image(w, h));
    write(name, std::string(bytes.begin(), bytes.end()));
  }
  // The hero skeleton's files under `folder` (relative to the asset folder).
  void writeHero(const std::string& folder = "") {
    std::string prefix = folder.empty() ? "" : folder + "/";
    write(prefix + "hero.json", kHeroJson);
    write(prefix + "hero.atlas", kHeroAtlas);
    writePng(prefix + "hero.png", 256, 128);
  }

  // Puts `node` in a new running scene, named `name`, and returns it.
  eng::SkeletonNode* run(std::unique_ptr<eng::SkeletonNode> node, const std::string& name = "hero") {
    auto scene = eng::Scene::create();
    node->setName(name);
    eng::SkeletonNode* raw = scene->addChild(std::move(node));
    director.runWithScene(std::move(scene));
    return raw;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  const std::vector<eng::RecordingRenderer::Call>& drawFrame() {
    director.draw(768, 1024, true);
    return renderer.calls();
  }
  size_t verticesDrawn() {
    size_t n = 0;
    for (const auto& c : drawFrame()) n += c.vertices.size();
    return n;
  }

  eng::RecordingRenderer renderer;
  eng::Director director{renderer};
  std::filesystem::path dir;
  std::vector<std::string> errors;
};

}  // namespace skeleton_test
