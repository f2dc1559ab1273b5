// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/headless_runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/audio/audio_engine.h"
#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/message_text.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/damage_check.h"
#include "engine/scene/director.h"
#include "engine/scene/director_errors.h"
#include "host/child/child_input.h"
#include "host/grownups/host_overlay.h"
#include "host/grownups/overlay_input.h"
#include "host/program_setup.h"
#include "host/scripts/monkey.h"
#include "host/scripts/monkey_rules.h"
#include "host/scripts/script_expander.h"
#include "host/services/host_services_headless.h"
#include "host/thread_clock.h"

namespace host {

namespace {

// The trace's destination: standard output or a file, written line by line. The first write
// that fails (a full disk, a closed pipe) is remembered, and nothing more is written.
class TraceFile {
 public:
  bool open(const std::string& path) {
    if (path == "-") {
      file_ = stdout;
      return true;
    }
    file_ = std::fopen(path.c_str(), "wb");
    owned_ = file_ != nullptr;
    return owned_;
  }
  ~TraceFile() { close(); }
  void write(const std::string& line) {
    if (!file_ || error_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF)
      error_ = errno ? errno : EIO;
  }
  // Flushes (and closes a file of its own); false when anything written was lost.
  bool close() {
    if (file_ && !error_ && std::fflush(file_) != 0) error_ = errno ? errno : EIO;
    if (owned_ && std::fclose(file_) != 0 && !error_) error_ = errno ? errno : EIO;
    file_ = nullptr;
    owned_ = false;
    return !error_;
  }
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  int error_ = 0;
};

class Runner : private ScriptSteps {
 public:
  // With `rules`, they are checked after every frame, and the run stops at the first broken.
  // With `damage`, every frame is drawn and checked by it, and the run stops at the first
  // frame that differs.
  Runner(const Options& o, const GameHooks& game, eng::sdl::SdlRenderer& renderer, eng::Director& director,
         HeadlessHostServices& services, HostOverlay& overlay, GrownupsSettings& settings, const TraceFile& trace,
         std::string shotsDir, MonkeyRules* rules, eng::DamageCheck* damage)
      : options_(o),
        game_(game),
        renderer_(renderer),
        director_(director),
        services_(services),
        overlay_(overlay),
        settings_(settings),
        trace_(trace),
        shotsDir_(std::move(shotsDir)),
        rules_(rules),
        damage_(damage),
        child_(director, o.assistedPointer.value_or(false), o.playTimeMinutes.value_or(0),
               [this](eng::TouchPhase phase, eng::Vec2 p) {
                 director_.queueTouch(phase, p);
                 if (rules_) rules_->touchQueued(phase, p);
               }),
        input_(director, overlay, child_) {
    if (o.playTimeFrames) child_.playTime().shortenPeriods(*o.playTimeFrames);
    child_.setSwitchPlay(o.input, o.scanSeconds, o.switchSource);
    settings_.follow(&child_);
  }
  ~Runner() { settings_.follow(nullptr); }
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs the commands of a checked script, each read as it comes; a `quit` or a trace that
  // can no longer be written ends them early.
  void run(std::string_view script) {
    ScriptReader reader(script);
    while (std::optional<Command> c = reader.next())
      if (!execute(*c) || trace_.failed() || stopped()) return;
  }
  // Runs the monkey's commands, each chosen once the one before has run.
  void run(Monkey& monkey) {
    monkey_ = &monkey;
    while (std::optional<Command> c = monkey.next())
      if (!execute(*c) || trace_.failed() || stopped()) break;
    monkey_ = nullptr;
  }
  // The first damage-tracked frame that differed from the whole one.
  const std::optional<eng::DamageCheck::Mismatch>& mismatch() const { return mismatch_; }

 private:
  // A broken rule or a frame that differs ends the run.
  bool stopped() const { return (rules_ && rules_->broken()) || mismatch_; }

  void frames(long n) override {
    for (long i = 0; i < n && !stopped(); ++i) {
      if (rules_) rules_->beforeFrame();
      if (!monkey_) {
        director_.step();
      } else {
        const double cpu = threadCpuSeconds();
        const auto wall = std::chrono::steady_clock::now();
        director_.step();
        monkey_->frameTook(threadCpuSeconds() - cpu,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
      }
      input_.afterFrame();
      if (rules_) rules_->afterFrame();
      if (damage_) mismatch_ = damage_->check();
    }
  }
  // The script's touches are the player's: they reach the game as the window's would.
  void touch(eng::TouchPhase phase, eng::Vec2 p) override { input_.touch(phase, p); }
  void keyBack() override {
    input_.backKey(true);
    input_.backKey(false);
  }
  void accessKey(AccessKey k) override { input_.accessKey(k); }
  void background() override {
    if (game_.enterBackground) game_.enterBackground();
    if (eng::AudioEngine* audio = director_.audio()) audio->pauseOutput();  // as the window does
  }
  void foreground() override {
    if (eng::AudioEngine* audio = director_.audio()) audio->resumeOutput();
    if (game_.enterForeground) game_.enterForeground();
  }
  void banner(int height) override { services_.bannerReceived(height); }
  void bannerNone() override { services_.bannerWithdrawn(); }
  void dump(const std::vector<std::string>& names) override {
    for (const eng::Json& line : director_.dumpNamed(names)) director_.trace().emit("node", line);
  }

  bool execute(const Command& c) { return expander_.play(c, *this); }

  void shot(const std::string& name) override {
    const std::string file = eng::joinPath(shotsDir_, name);
    director_.draw(options_.frameWidth, options_.frameHeight, true, eng::Director::DrawMode::ChangesPresented);
    // The host's own cards, as the window shows them: over the finished scene, which stays
    // kept for the next frame.
    renderer_.finishScene();
    overlay_.draw(renderer_);
    std::optional<eng::Image> image = renderer_.readPixels();
    if (!image) {
      director_.trace().error("cannot draw the picture " + eng::quoteForMessage(file, eng::kQuotedPathBytes) + ": " +
                              renderer_.lastError());
      return;
    }
    // Below the shots folder only: a link in a sub-folder of it is not followed elsewhere.
    std::string why;
    if (!eng::writeFileBelow(shotsDir_, name, eng::encodePng(*image), &why))
      director_.trace().error("cannot write the picture " + eng::quoteForMessage(file, eng::kQuotedPathBytes) + ": " +
                              why);
  }

  const Options& options_;
  const GameHooks& game_;
  eng::sdl::SdlRenderer& renderer_;
  eng::Director& director_;
  HeadlessHostServices& services_;
  HostOverlay& overlay_;
  GrownupsSettings& settings_;
  const TraceFile& trace_;
  const std::string shotsDir_;
  MonkeyRules* rules_;
  eng::DamageCheck* damage_;
  std::optional<eng::DamageCheck::Mismatch> mismatch_;
  Monkey* monkey_ = nullptr;  // set while the monkey plays: frames are timed for it
  ScriptExpander expander_;
  ChildInput child_;
  OverlayInput input_;  // after child_, which it routes to
};

// The runner's start: a settings file only when given one, no locale (the option alone), so
// that a script gives the same trace everywhere.
ProgramHost runnerHost(const Options& options) {
  ProgramHost host;
  host.settingsFile = options.settingsFile;
  host.defaultAssets = defaultAssetDir(nullptr);
  host.missingAssetsHint = " (bake the assets with make)";
  host.defaultDataDir = defaultDataDir();
  host.headless = true;
  return host;
}

// Why what was written to `out` is lost, once it is flushed; nullopt when it all went out.
std::optional<std::string> lostOutput(std::ostream& out) {
  errno = 0;
  if (out.flush()) return std::nullopt;
  return errno ? std::strerror(errno) : "the write failed";
}

// The monkey's totals and the rule broken, if one was, on standard output; its exit status.
int reportMonkey(const Monkey& monkey, const std::optional<MonkeyRules::Break>& broken, const Options& options,
                 uint64_t seed, std::ostream& err) {
  std::cout << monkey.summary();
  if (broken) {
    std::cout << MonkeyRules::describe(*broken) << "\n";
    if (options.monkeyScript)
      std::cout << "replay: quillabee --headless --seed " << seed << " --epoch " << std::setprecision(17)
                << options.epoch << " --data-dir NEW_EMPTY_DIR --rules --script "
                << eng::quoteForMessage(*options.monkeyScript, eng::kQuotedPathBytes) << "\n";
  } else {
    std::cout << "rules broken: none\n";
  }
  const std::string unfinished = monkey.fewerCompletionsThan(options.monkeyExpectCompletions);
  if (!unfinished.empty())
    std::cout << "completed fewer than " << options.monkeyExpectCompletions << " times: " << unfinished << "\n";
  if (std::optional<std::string> why = lostOutput(std::cout)) {
    err << kProgramPrefix << "cannot write the monkey's totals to standard output: " << *why << "\n";
    return 1;
  }
  return monkey.totals().errors || monkey.totals().stuck || broken || !unfinished.empty() ? 1 : 0;
}

}  // namespace

int runHeadless(const Options& given, const GameHooks& game, std::ostream& err) {
  // Everything that can be wrong with the command line is found before the game starts.
  std::optional<ProgramSetup> setup = ProgramSetup::check(given, runnerHost(given), err);
  if (!setup) return 2;
  const Options& options = setup->options();
  // Pictures go into one folder: --shots, else the script's own.
  const std::string shotsDir = shotsFolder(options.shotsDir, options.script.value_or("-"));
  // The monkey writes its totals on standard output, and a trace only when asked for one.
  TraceFile trace;
  const bool traced = options.trace || !options.monkey;
  if (traced && !trace.open(options.trace.value_or("-"))) {
    err << kProgramPrefix << "cannot write the trace to " << eng::quoteForMessage(*options.trace, eng::kQuotedPathBytes)
        << "\n";
    return 2;
  }
  std::ofstream monkeyScript;
  if (options.monkeyScript) {
    monkeyScript.open(*options.monkeyScript, std::ios::trunc | std::ios::binary);
    if (!monkeyScript) {
      err << kProgramPrefix << "cannot write the monkey's script to "
          << eng::quoteForMessage(*options.monkeyScript, eng::kQuotedPathBytes) << "\n";
      return 2;
    }
  }

  auto renderer = eng::sdl::createOffscreenRenderer(eng::currentDirectorErrors());
  eng::Director director(*renderer);
  director.makeCurrent();
  const uint64_t seed = setup->seed();
  std::optional<Monkey> monkey;
  if (options.monkey) {
    if (monkeyScript.is_open())
      monkeyScript << "# " << *options.monkey << " monkey events; replay with:\n# quillabee --headless --seed " << seed
                   << " --epoch " << std::setprecision(17) << options.epoch << " --frame " << options.frameWidth << "x"
                   << options.frameHeight << " --data-dir NEW_EMPTY_DIR --rules --script FILE\n";
    monkey.emplace(director, *options.monkey, seed, monkeyScript.is_open() ? &monkeyScript : nullptr);
    monkey->playWithKeys(options.input.value_or(InputMode::Touch) != InputMode::Touch);
    // The monkey times the game's frames: the GL stack, which the window starts before its
    // first frame, is started here too rather than in the frame of the first screenshot.
    renderer->start();
  }
  // The monkey always plays by the rules; a script only when asked to.
  std::optional<MonkeyRules> rules;
  if (options.monkey || options.rules) rules.emplace(director);
  director.trace().setSink([&trace, &monkey, &rules, traced](const std::string& line) {
    if (traced) trace.write(line);
    if (monkey) monkey->observe(line);
    if (rules) rules->observe(line);
  });
  director.setFrameSize({static_cast<double>(options.frameWidth), static_cast<double>(options.frameHeight)});
  ProgramSetup::Started program(*setup, director);

  HeadlessHostServices services(director, setup->dataDir(), options.epoch);
  for (const std::string& m : options.withoutHostMethods) services.removeHostMethod(m);
  HostOverlay overlay(director.trace(), HostOverlay::gateSeed(seed));
  program.launch(game, overlay, services);
  MonkeyRules* checked = rules ? &*rules : nullptr;
  std::optional<eng::DamageCheck> damage;
  if (options.checkDamage) damage.emplace(director, options.frameWidth, options.frameHeight, options.checkDamage);
  std::optional<Runner> runner;
  if (monkey || options.script)
    runner.emplace(options, game, *renderer, director, services, overlay, program.settings(), trace, shotsDir, checked,
                   damage ? &*damage : nullptr);
  if (monkey) {
    runner->run(*monkey);
  } else if (setup->script()) {
    runner->run(*setup->script());
  } else {
    director.step();
  }
  program.stop();
  if (!trace.close()) {
    const std::string where = options.trace.value_or("-") == "-"
                                  ? std::string("standard output")
                                  : eng::quoteForMessage(*options.trace, eng::kQuotedPathBytes);
    err << kProgramPrefix << "cannot write the trace to " << where << ": " << std::strerror(trace.error())
        << "; the run was stopped\n";
    return 1;
  }
  const std::optional<MonkeyRules::Break> broken = rules ? rules->broken() : std::nullopt;
  if (monkeyScript.is_open()) {
    std::optional<std::string> why = lostOutput(monkeyScript);
    monkeyScript.close();
    if (why || !monkeyScript) {
      err << kProgramPrefix << "cannot write the monkey's script to "
          << eng::quoteForMessage(*options.monkeyScript, eng::kQuotedPathBytes) << ": "
          << why.value_or(std::strerror(errno ? errno : EIO)) << "\n";
      return 1;
    }
  }
  if (monkey) return reportMonkey(*monkey, broken, options, seed, err);
  if (broken) {
    err << kProgramPrefix << MonkeyRules::describe(*broken) << "\n";
    return 1;
  }
  if (runner && runner->mismatch()) {
    err << kProgramPrefix << eng::DamageCheck::describe(*runner->mismatch()) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace host
