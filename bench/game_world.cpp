// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/game_world.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/app/bridge_class.h"
#include "game/app/game_entry.h"
#include "host/engine_services.h"
#include "host/scripts/script.h"
#include "host/scripts/script_expander.h"
#include "host/services/host_services_headless.h"
#include "tests/game/shared_state.h"

namespace bench {

// These six macros are settled when this file is compiled. Each must expand to something a
// std::string can be made from, such as a quoted path, or the file does not build.
std::string assetDir() { return QUILL_ASSETS; }
std::string momentDir() { return QUILL_MOMENTS; }
std::string e2eDir() { return QUILL_E2E_DIR; }
std::string programPath() { return QUILL_PROGRAM; }
std::string probePath() { return QUILL_PROBE; }
std::string peerStartupPath() { return QUILL_PEER_STARTUP; }

// Binary mode keeps the bytes as they are. A file that fails to open puts nothing into the stream,
// so an empty file and an unreadable one give the same result.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// mkdtemp writes over the six X's in place, so it needs the string's own writable buffer, and
// afterwards `pattern` is the name of the folder it made.
std::string freshDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quill_bench_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return (std::filesystem::temp_directory_path() / "quill_bench").string();
  return pattern;
}

}  // namespace

// The order matters: the capture refers to the SDL renderer and the director to one of the two, so
// each is made after what it refers to. The trace sink, the asset folder, the frame size and the
// seed are set before launch, so the game's first scene already runs under them.
GameWorld::GameWorld(Mode mode, uint64_t seed, eng::Size frame) : dataDir_(freshDataDir()) {
  game::test::resetSharedState();
  if (mode == Mode::Drawing) {
    sdl_ = eng::sdl::createOffscreenRenderer(eng::currentDirectorErrors(), eng::sdl::OffscreenBackend::Accelerated);
    capture_ = std::make_unique<CaptureRenderer>(*sdl_);
    director_ = std::make_unique<eng::Director>(*capture_);
  } else {
    // capture_ stays null here, so capture() returns null for a headless world.
    sdl_ = eng::sdl::createOffscreenRenderer(eng::currentDirectorErrors());
    director_ = std::make_unique<eng::Director>(*sdl_);
  }
  director_->makeCurrent();
  // The sink holds `this`, which is one reason a world cannot be copied. It matches the raw text
  // of the line, so the spacing of the trace format counts.
  director_->trace().setSink([this](const std::string& line) {
    if (line.find("\"ev\":\"error\"") != std::string::npos) errors_.push_back(line);
  });
  director_->textures().setAssetDir(assetDir());
  director_->setFrameSize(frame);
  director_->random().seed(seed);
  engine_ = std::make_unique<host::EngineServices>(*director_, assetDir(), dataDir_, /*headless=*/true);
  host_ = std::make_unique<host::HeadlessHostServices>(*director_, dataDir_, 0);
  game::launch(*director_, *host_);
}

// Everything goes in the reverse of the order it was made, and by hand rather than by the members'
// own destruction, so that the data folder is removed only after its users are gone.
GameWorld::~GameWorld() {
  director_->makeCurrent();
  director_->trace().setSink(nullptr);
  game::BridgeClass::setHost(nullptr);
  host_.reset();
  engine_.reset();
  director_.reset();
  capture_.reset();
  sdl_.reset();
  // With an error code a failed removal is ignored; an exception leaving a destructor would end
  // the program.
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

bool GameWorld::play(const std::string& script, std::string* error, const std::function<void()>& step) {
  host::ParsedScript parsed = host::parseScript(script);
  if (parsed.error) {
    if (error) *error = *parsed.error;
    return false;
  }
  // The headless runner's steps, without its pictures and dumps.
  struct Steps : host::ScriptSteps {
    // A local struct of a member function may use the world's private members. Both references
    // need only last for this call.
    GameWorld& w;
    const std::function<void()>& step;
    Steps(GameWorld& world, const std::function<void()>& stepper) : w(world), step(stepper) {}
    void touch(eng::TouchPhase phase, eng::Vec2 p) override { w.director_->queueTouch(phase, p); }
    void frames(long n) override {
      // An empty std::function tests false, so without a stepper the director steps the frame
      // itself.
      for (long i = 0; i < n; ++i) step ? step() : w.director_->step();
    }
    void keyBack() override {
      // Press and release are queued together, with no frame stepped between them.
      w.director_->queueKey(eng::kKeyBack, true);
      w.director_->queueKey(eng::kKeyBack, false);
    }
    void background() override { game::enterBackground(); }
    void foreground() override { game::enterForeground(); }
    void banner(int height) override { w.host_->bannerReceived(height); }
    void bannerNone() override { w.host_->bannerWithdrawn(); }
    void dump(const std::vector<std::string>&) override {}
    void shot(const std::string&) override {}
  } steps(*this, step);
  host::ScriptExpander expander;
  // A command that returns false ends the script early, yet the result is still true: it only says
  // that the script parsed. A caller that needs a certain scene must check sceneName(), as the
  // entry benchmark does.
  for (const host::Command& c : parsed.commands)
    if (!expander.play(c, steps)) break;
  return true;
}

}  // namespace bench
