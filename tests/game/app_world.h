// SPDX-License-Identifier: GPL-3.0-or-later
// GameWorld: the real game in-process on the headless host's services, a store in a folder of
// the test's own and the silent audio backend, stepped frame by frame; every trace line is kept.
// The shared globals are put back to their start-of-process values first, as a fresh process
// would have them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/null/null_audio.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/scene/director.h"
#include "engine/store/store.h"
#include "game/app/bridge_class.h"
#include "game/app/game_audio.h"
#include "game/app/game_entry.h"
#include "game/app/globals.h"
#include "host/services/host_services_headless.h"
#include "shared_state.h"

namespace game::test {

// A folder under the test temp dir, emptied, named after the running test and `tag`.
inline std::string freshDir(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + tag;
  for (char& c : name)
    if (c == '/') c = '_';
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "quill_game" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The game saves only into a folder that is its user's alone, whatever the umask.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  return dir.string();
}

class GameWorld {
 public:
  explicit GameWorld(const std::string& dataDir, eng::Size frame = {768, 1024}) {
    resetSharedState();
    director.makeCurrent();
    director.trace().setSink([this](const std::string& line) { lines.push_back(eng::Json::parse(line)); });
    director.textures().setAssetDir(QUILL_ASSETS);
    director.setFrameSize(frame);
    director.random().seed(7);
    store = std::make_unique<eng::Store>(dataDir, director.trace());
    audio = std::make_unique<eng::NullAudio>(director.trace(), QUILL_ASSETS);
    director.setStore(store.get());
    director.setAudio(audio.get());
    services = std::make_unique<host::HeadlessHostServices>(director, dataDir, 0);
  }
  ~GameWorld() {
    director.trace().setSink(nullptr);
    BridgeClass::setHost(nullptr);
  }

  void launch() { game::launch(director, *services); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  void wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

  // The trace lines of event `ev`, in order.
  std::vector<eng::Json> events(const std::string& ev) const {
    std::vector<eng::Json> out;
    for (const eng::Json& line : lines)
      if (line["ev"] == ev) out.push_back(line);
    return out;
  }

  eng::RecordingRenderer renderer;
  eng::Director director{renderer};
  std::unique_ptr<eng::Store> store;
  std::unique_ptr<eng::NullAudio> audio;
  std::unique_ptr<host::HeadlessHostServices> services;
  std::vector<eng::Json> lines;
};

}  // namespace game::test
