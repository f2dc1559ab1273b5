// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/headless_runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <system_error>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "host/engine_services.h"
#include "host/host_services_headless.h"
#include "host/monkey.h"
#include "host/thread_clock.h"

namespace host {

namespace {

constexpr const char* kProgram = "quillabee: ";

std::optional<std::string> readScript(const std::string& path) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  auto bytes = eng::readFileBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

uint64_t clockSeed() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(std::random_device{}()) << 32);
}

// The trace's destination: standard output or a file, written line by line.
class TraceFile {
 public:
  bool open(const std::string& path) {
    if (path == "-") {
      file_ = stdout;
      return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    owned_ = file_ != nullptr;
    return owned_;
  }
  ~TraceFile() {
    if (owned_) std::fclose(file_);
    else if (file_) std::fflush(file_);
  }
  void write(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
  }

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
};

class Runner {
 public:
  Runner(const Options& o, const GameHooks& game, eng::sdl::SdlRenderer& renderer, eng::Director& director,
         HeadlessHostServices& services)
      : options_(o), game_(game), renderer_(renderer), director_(director), services_(services) {}

  // Runs the commands; a `quit` ends them early (still a success).
  void run(const std::vector<Command>& commands) {
    for (const Command& c : commands)
      if (!execute(c)) return;
  }
  // Runs the monkey's commands, each chosen once the one before has run.
  void run(Monkey& monkey) {
    monkey_ = &monkey;
    while (std::optional<Command> c = monkey.next())
      if (!execute(*c)) break;
    monkey_ = nullptr;
  }

 private:
  using T = Command::Type;

  void advance(long frames) {
    if (background_) return;  // the frame loop is stopped
    for (long i = 0; i < frames; ++i) {
      if (!monkey_) {
        director_.step();
        continue;
      }
      const double cpu = threadCpuSeconds();
      const auto wall = std::chrono::steady_clock::now();
      director_.step();
      monkey_->frameTook(threadCpuSeconds() - cpu,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    }
  }
  void touch(eng::TouchPhase phase, eng::Vec2 p) {
    if (!background_) director_.queueTouch(phase, p);
  }

  bool execute(const Command& c) {
    switch (c.type) {
      case T::Wait:
      case T::Frames: advance(c.frames); break;
      case T::Down: touch(eng::TouchPhase::Began, c.points[0]); break;
      case T::Move: touch(eng::TouchPhase::Moved, c.points[0]); break;
      case T::Up: touch(eng::TouchPhase::Ended, c.points[0]); break;
      case T::Tap:
        if (background_) break;
        touch(eng::TouchPhase::Began, c.points[0]);
        advance(1);
        touch(eng::TouchPhase::Ended, c.points[0]);
        advance(1);
        break;
      case T::Drag: drag(c); break;
      case T::KeyBack:
        if (background_) break;
        director_.queueKey(eng::kKeyBack, true);
        director_.queueKey(eng::kKeyBack, false);
        break;
      case T::Background:
        if (!background_) {
          background_ = true;
          if (game_.enterBackground) game_.enterBackground();
        }
        break;
      case T::Foreground:
        if (background_) {
          if (game_.enterForeground) game_.enterForeground();
          background_ = false;
        }
        break;
      case T::Banner: services_.bannerReceived(c.bannerHeight); break;
      case T::BannerNone: services_.bannerWithdrawn(); break;
      case T::Dump:
        for (const eng::Json& line : director_.dumpNamed(c.names)) director_.trace().emit("node", line);
        break;
      case T::Shot: shot(c.file); break;
      case T::Quit: return false;
    }
    return true;
  }

  void drag(const Command& c) {
    if (background_) return;
    touch(eng::TouchPhase::Began, c.points.front());
    advance(1);
    for (eng::Vec2 p : dragPath(c.points, c.frames)) {
      touch(eng::TouchPhase::Moved, p);
      advance(1);
    }
    touch(eng::TouchPhase::Ended, c.points.back());
    advance(1);
  }

  void shot(const std::string& file) {
    director_.draw(options_.frameWidth, options_.frameHeight, true);
    std::optional<eng::Image> image = renderer_.readPixels();
    if (!image) {
      director_.trace().error("cannot draw the picture \"" + file + "\": " + renderer_.lastError());
      return;
    }
    if (!eng::writeFileAtomic(file, eng::encodePng(*image)))
      director_.trace().error("cannot write the picture \"" + file + "\"");
  }

  const Options& options_;
  const GameHooks& game_;
  eng::sdl::SdlRenderer& renderer_;
  eng::Director& director_;
  HeadlessHostServices& services_;
  Monkey* monkey_ = nullptr;  // set while the monkey plays: frames are timed for it
  bool background_ = false;
};

}  // namespace

std::vector<eng::Vec2> dragPath(const std::vector<eng::Vec2>& polyline, long frames) {
  std::vector<eng::Vec2> out;
  if (polyline.empty()) return out;
  frames = std::max(1L, frames);
  double total = 0;
  for (size_t i = 1; i < polyline.size(); ++i) total += (polyline[i] - polyline[i - 1]).length();
  size_t segment = 1;
  double before = 0;  // path length up to the start of `segment`
  for (long i = 1; i <= frames; ++i) {
    if (i == frames || total <= 0) {
      out.push_back(i == frames ? polyline.back() : polyline.front());
      continue;
    }
    double at = total * static_cast<double>(i) / static_cast<double>(frames);
    while (segment + 1 < polyline.size() && before + (polyline[segment] - polyline[segment - 1]).length() < at) {
      before += (polyline[segment] - polyline[segment - 1]).length();
      ++segment;
    }
    eng::Vec2 a = polyline[segment - 1], b = polyline[segment];
    double len = (b - a).length();
    double f = len > 0 ? std::min(1.0, (at - before) / len) : 1.0;
    out.push_back(a + (b - a) * f);
  }
  return out;
}

int runHeadless(const Options& options, const GameHooks& game, std::ostream& err) {
  // Everything that can be wrong with the command line is found before the game starts.
  std::vector<Command> commands;
  if (options.script) {
    std::optional<std::string> text = readScript(*options.script);
    if (!text) {
      err << kProgram << "cannot read the script \"" << *options.script << "\"\n";
      return 2;
    }
    ParsedScript parsed = parseScript(*text);
    if (parsed.error) {
      err << kProgram << "script " << (*options.script == "-" ? "on standard input" : *options.script) << ", "
          << *parsed.error << "\n";
      return 2;
    }
    commands = std::move(parsed.commands);
  }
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
  // The monkey writes its totals on standard output, and a trace only when asked for one.
  TraceFile trace;
  const bool traced = options.trace || !options.monkey;
  if (traced && !trace.open(options.trace.value_or("-"))) {
    err << kProgram << "cannot write the trace to \"" << *options.trace << "\"\n";
    return 2;
  }
  std::ofstream monkeyScript;
  if (options.monkeyScript) {
    monkeyScript.open(*options.monkeyScript, std::ios::trunc);
    if (!monkeyScript) {
      err << kProgram << "cannot write the monkey's script to \"" << *options.monkeyScript << "\"\n";
      return 2;
    }
  }

  auto renderer = eng::sdl::createOffscreenRenderer();
  eng::Director director(*renderer);
  director.makeCurrent();
  const uint64_t seed = options.seed.value_or(clockSeed());
  std::optional<Monkey> monkey;
  if (options.monkey) {
    if (monkeyScript.is_open())
      monkeyScript << "# " << *options.monkey << " monkey events; replay with:\n# quillabee --headless --seed " << seed
                   << " --epoch " << std::setprecision(17) << options.epoch << " --frame " << options.frameWidth << "x"
                   << options.frameHeight << " --script FILE\n";
    monkey.emplace(director, *options.monkey, seed, monkeyScript.is_open() ? &monkeyScript : nullptr);
  }
  director.trace().setSink([&trace, &monkey, traced](const std::string& line) {
    if (traced) trace.write(line);
    if (monkey) monkey->observe(line);
  });
  director.textures().setAssetDir(assets);
  if (!assetsFound) director.trace().error("no asset folder at \"" + assets + "\"");
  director.setFrameSize({static_cast<double>(options.frameWidth), static_cast<double>(options.frameHeight)});
  director.random().seed(seed);
  EngineServices engine(director, assets, dataDir, /*headless=*/true);

  HeadlessHostServices services(director, dataDir, options.epoch);
  for (const std::string& m : options.withoutHostMethods) services.removeHostMethod(m);

  game.launch(director, services);
  if (monkey) {
    Runner(options, game, *renderer, director, services).run(*monkey);
  } else if (options.script) {
    Runner(options, game, *renderer, director, services).run(commands);
  } else {
    director.step();
  }
  director.trace().setSink(nullptr);
  if (monkey) {
    std::cout << monkey->summary() << std::flush;
    return monkey->totals().errors || monkey->totals().stuck ? 1 : 0;
  }
  return 0;
}

}  // namespace host
