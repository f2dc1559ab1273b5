#include "host/desktop_loop.h"

#include "engine/base/file_io.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <system_error>
#include <thread>

#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/scene/director.h"
#include "host/engine_services.h"
#include "host/host_services_desktop.h"

namespace host {

namespace {

constexpr const char* kProgram = "quillabee: ";
constexpr double kStep = eng::Director::kFrameInterval;
constexpr double kMaxCatchUp = 0.25;  // seconds of frames stepped at most per loop turn

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

int runDesktop(const Options& options, const GameHooks& game, std::ostream& err) {
  const std::string assets = options.assets.value_or(defaultAssetDir(nullptr));
  if (options.assets && !std::filesystem::is_directory(assets)) {
    err << kProgram << "no asset folder at \"" << assets << "\"\n";
    return 2;
  }
  const bool assetsFound = std::filesystem::is_directory(assets);
  const std::string dataDir = options.dataDir.value_or(defaultDataDir());
  if (!eng::createPrivateDirectories(dataDir)) {
    err << kProgram << "cannot create the data folder \"" << dataDir << "\"\n";
    return 2;
  }
  std::FILE* traceFile = nullptr;
  if (options.trace && *options.trace != "-" && !(traceFile = std::fopen(options.trace->c_str(), "w"))) {
    err << kProgram << "cannot write the trace to \"" << *options.trace << "\"\n";
    return 2;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceCloser(traceFile, [](std::FILE* f) {
    return f ? std::fclose(f) : 0;
  });

  std::string error;
  std::unique_ptr<eng::sdl::Window> window = eng::sdl::Window::open({options.fullscreen, "Quillabee"}, &error);
  if (!window) {
    err << kProgram << "cannot open a window (" << error
        << "); run it headless (quillabee --headless --script FILE) or under a virtual display (xvfb-run quillabee)\n";
    return 2;
  }
  std::unique_ptr<eng::sdl::SdlRenderer> renderer = eng::sdl::createWindowRenderer(*window, &error);
  if (!renderer) {
    err << kProgram << error << "\n";
    return 2;
  }

  eng::Director director(*renderer);
  director.makeCurrent();
  if (options.trace) {
    std::FILE* out = traceFile ? traceFile : stdout;
    director.trace().setSink([out](const std::string& line) {
      std::fputs(line.c_str(), out);
      std::fputc('\n', out);
    });
  }
  director.textures().setAssetDir(assets);
  if (!assetsFound) director.trace().error("no asset folder at \"" + assets + "\" (bake the assets with make)");
  int pixelW = 768, pixelH = 1024;
  auto updateFrameSize = [&] {
    if (renderer->outputSize(pixelW, pixelH))
      director.setFrameSize({static_cast<double>(pixelW), static_cast<double>(pixelH)});
  };
  updateFrameSize();
  director.random().seed(options.seed.value_or(
      static_cast<uint64_t>(Clock::now().time_since_epoch().count()) ^ std::random_device{}()));
  EngineServices engine(director, assets, dataDir, /*headless=*/false);

  DesktopHostServices services(director.trace(), dataDir);
  game.launch(director, services);

  bool running = true, paused = window->isMinimized();
  Clock::time_point last = Clock::now();
  double due = 0;  // seconds of game time owed to real time
  auto handle = [&](const eng::sdl::WindowEvent& e) {
    using T = eng::sdl::WindowEvent::Type;
    switch (e.type) {
      case T::TouchBegan: director.queueTouch(eng::TouchPhase::Began, e.point); break;
      case T::TouchMoved: director.queueTouch(eng::TouchPhase::Moved, e.point); break;
      case T::TouchEnded: director.queueTouch(eng::TouchPhase::Ended, e.point); break;
      case T::BackKey: director.queueKey(eng::kKeyBack, e.pressed); break;
      case T::Background:
        if (!paused) {
          paused = true;
          if (game.enterBackground) game.enterBackground();
        }
        break;
      case T::Foreground:
        if (paused) {
          if (game.enterForeground) game.enterForeground();
          paused = false;
          last = Clock::now();
          due = 0;
        }
        break;
      case T::Resized: updateFrameSize(); break;
      case T::Quit: running = false; break;
    }
  };

  while (running) {
    if (paused) {
      handle(window->wait());
      continue;
    }
    while (auto e = window->poll()) handle(*e);
    if (!running || paused) continue;
    due = std::min(due + secondsSince(last), kMaxCatchUp);
    last = Clock::now();
    int steps = 0;
    for (; due >= kStep && !services.exitRequested(); due -= kStep, ++steps) director.step();
    if (services.exitRequested()) running = false;
    if (steps > 0) {
      director.draw(pixelW, pixelH, false);  // presents; vsync paces the loop
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(kStep - due));
    }
  }
  director.trace().setSink(nullptr);
  return 0;
}

}  // namespace host
