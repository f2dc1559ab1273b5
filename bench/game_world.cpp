// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/game_world.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/app/bridge_class.h"
#include "game/app/game_entry.h"
#include "game/app/globals.h"
#include "host/engine_services.h"
#include "host/headless_runner.h"
#include "host/host_services_headless.h"
#include "host/script.h"

namespace bench {

std::string assetDir() { return QUILL_ASSETS; }
std::string momentDir() { return QUILL_MOMENTS; }
std::string e2eDir() { return QUILL_E2E_DIR; }
std::string programPath() { return QUILL_PROGRAM; }
std::string probePath() { return QUILL_PROBE; }
std::string peerStartupPath() { return QUILL_PEER_STARTUP; }

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// The values a fresh process starts with (see game/app/globals.cpp).
void resetSharedState() {
  game::isWhichLevel = 1;
  game::isSound = 1;
  for (bool& open : game::islevelOpen) open = false;
  game::isFoodView = game::ischeckViews = game::isbathView = game::isJuicePop = game::issleepView = false;
  game::heightY = 0;
  game::adShown = false;
  game::BridgeClass::isAdShowing = false;
  game::juice_color = 0;
  game::is_juice_done = 0;
  game::BridgeClass::setHost(nullptr);
}

std::string freshDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quill_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return (std::filesystem::temp_directory_path() / "quill_bench").string();
  return pattern;
}

}  // namespace

GameWorld::GameWorld(Mode mode, uint64_t seed) : dataDir_(freshDataDir()) {
  resetSharedState();
  if (mode == Mode::Drawing) {
    sdl_ = eng::sdl::createOffscreenRenderer(eng::sdl::OffscreenBackend::Accelerated);
    capture_ = std::make_unique<CaptureRenderer>(*sdl_);
    director_ = std::make_unique<eng::Director>(*capture_);
  } else {
    sdl_ = eng::sdl::createOffscreenRenderer();
    director_ = std::make_unique<eng::Director>(*sdl_);
  }
  director_->makeCurrent();
  director_->trace().setSink([this](const std::string& line) {
    if (line.find("\"ev\":\"error\"") != std::string::npos) errors_.push_back(line);
  });
  director_->textures().setAssetDir(assetDir());
  director_->setFrameSize({768, 1024});
  director_->random().seed(seed);
  engine_ = std::make_unique<host::EngineServices>(*director_, assetDir(), dataDir_, /*headless=*/true);
  host_ = std::make_unique<host::HeadlessHostServices>(*director_, dataDir_, 0);
  game::launch(*director_, *host_);
}

GameWorld::~GameWorld() {
  director_->makeCurrent();
  director_->trace().setSink(nullptr);
  game::BridgeClass::setHost(nullptr);
  host_.reset();
  engine_.reset();
  director_.reset();
  capture_.reset();
  sdl_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

std::string GameWorld::sceneName() const {
  eng::Scene* s = director_->runningScene();
  return s ? s->traceName() : std::string();
}

void GameWorld::draw() {
  director_->draw(768, 1024, true);
  sdl_->finish();
}

bool GameWorld::play(const std::string& script, std::string* error) {
  host::ParsedScript parsed = host::parseScript(script);
  if (parsed.error) {
    if (error) *error = *parsed.error;
    return false;
  }
  using T = host::Command::Type;
  auto frames = [&](long n) {
    if (!background_)
      for (long i = 0; i < n; ++i) director_->step();
  };
  auto touch = [&](eng::TouchPhase phase, eng::Vec2 p) {
    if (!background_) director_->queueTouch(phase, p);
  };
  for (const host::Command& c : parsed.commands) {
    switch (c.type) {
      case T::Wait:
      case T::Frames: frames(c.frames); break;
      case T::Down: touch(eng::TouchPhase::Began, c.points[0]); break;
      case T::Move: touch(eng::TouchPhase::Moved, c.points[0]); break;
      case T::Up: touch(eng::TouchPhase::Ended, c.points[0]); break;
      case T::Tap:
        touch(eng::TouchPhase::Began, c.points[0]);
        frames(1);
        touch(eng::TouchPhase::Ended, c.points[0]);
        frames(1);
        break;
      case T::Drag:
        touch(eng::TouchPhase::Began, c.points.front());
        frames(1);
        for (eng::Vec2 p : host::dragPath(c.points, c.frames)) {
          touch(eng::TouchPhase::Moved, p);
          frames(1);
        }
        touch(eng::TouchPhase::Ended, c.points.back());
        frames(1);
        break;
      case T::KeyBack:
        if (!background_) {
          director_->queueKey(eng::kKeyBack, true);
          director_->queueKey(eng::kKeyBack, false);
        }
        break;
      case T::Background:
        if (!background_) game::enterBackground();
        background_ = true;
        break;
      case T::Foreground:
        if (background_) game::enterForeground();
        background_ = false;
        break;
      case T::Banner:
        host_->bannerReceived(c.bannerHeight);
        break;
      case T::BannerNone: host_->bannerWithdrawn(); break;
      case T::Dump:
      case T::Shot: break;
      case T::Quit: return true;
    }
  }
  return true;
}

}  // namespace bench
