// SPDX-License-Identifier: GPL-3.0-or-later
// A running director with one scene and one node, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/null/recording_renderer.h"
#include "engine/scene/director.h"

namespace eng::test {

struct EngineFixture : ::testing::Test {
  RecordingRenderer renderer;
  Director director{renderer};
  Scene* scene = nullptr;
  Node* node = nullptr;
  std::vector<Json> trace;

  EngineFixture() {
    director.makeCurrent();
    director.trace().setSink([this](const std::string& line) { trace.push_back(Json::parse(line)); });
    auto s = Scene::create();
    scene = s.get();
    node = scene->addChild(Node::create());
    director.runWithScene(std::move(s));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  // Trace lines with the given event name.
  std::vector<Json> events(const std::string& ev) const {
    std::vector<Json> out;
    for (const auto& l : trace)
      if (l["ev"] == ev) out.push_back(l);
    return out;
  }
};

}  // namespace eng::test
