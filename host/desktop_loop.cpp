// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/desktop_loop.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <thread>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/message_text.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/scene/director.h"
#include "engine/scene/director_errors.h"
#include "game/app/language.h"
#include "host/frame_pacer.h"
#include "host/grownups/settings_file.h"
#include "host/play_session.h"
#include "host/program_setup.h"
#include "host/scripts/script.h"
#include "host/services/host_services_desktop.h"
#include "host/services/page_address.h"
#include "host/services/share_desktop.h"

namespace host {

namespace {

static_assert(FramePacer::kStep == eng::Director::kFrameInterval);

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double realTime() { return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(); }

// The window's start: its own settings file and folders, the system's locale.
ProgramHost windowHost() {
  ProgramHost host;
  host.settingsFile = settingsFilePath();
  host.skipBadSettings = true;
  host.defaultAssets = defaultAssetDir(nullptr);
  host.assetPlaces = assetPlaces(nullptr);
  host.needsAssets = true;
  host.defaultDataDir = defaultDataDir();
  host.languages = game::environmentLanguages([](const char* v) { return std::getenv(v); });
  return host;
}

// The window's size and place as it closes, kept in the settings file for the next start (not
// when it closes full screen: the last window's place stays).
void rememberPlace(const eng::sdl::Window& window, const Options& options, eng::Trace& trace) {
  const std::optional<eng::sdl::WindowPlace> now = window.windowedPlace();
  const std::optional<std::string> file = settingsFilePath();
  if (!now || !file) return;
  const WindowPlace place{now->width, now->height, now->x, now->y};
  if (options.windowPlace == place) return;
  if (std::optional<std::string> error = writeSetting(*file, "window", windowPlaceText(place))) trace.error(*error);
}

// What a recording needs to replay the same besides its seed and epoch: the options that change
// what the input does.
std::string recordedPlayOptions(const Options& options) {
  std::string play = options.assistedPointer.value_or(false) ? "--assisted-pointer" : "";
  if (const int minutes = options.playTimeMinutes.value_or(0))
    play += (play.empty() ? "" : " ") + std::string("--play-time ") + std::to_string(minutes);
  if (options.input && *options.input != InputMode::Touch) {
    play += (play.empty() ? "" : " ") + std::string("--input ") + inputModeWord(*options.input);
    if (options.scanSeconds) play += " --scan-seconds " + std::to_string(*options.scanSeconds);
    if (options.switchSource) play += std::string(" --switch ") + switchSourceWord(*options.switchSource);
  }
  return play;
}

// The window's frames: its size followed, its events handed to the session, the steps paced
// from real time, and what changed drawn and presented.
class WindowLoop {
 public:
  WindowLoop(eng::sdl::Window& window, eng::sdl::SdlRenderer& renderer, eng::Director& director)
      : window_(window), renderer_(renderer), director_(director) {
    updateFrameSize();
  }

  // A replay's `shot`: the frame as the window shows it, the host's layer included.
  // Written below `dir` without following a link there, as the runner's.
  void shot(HostOverlay& overlay, const std::string& dir, const std::string& name) {
    director_.draw(pixelW_, pixelH_, true, eng::Director::DrawMode::ChangesPresented);
    renderer_.finishScene();
    overlay.draw(renderer_);
    std::optional<eng::Image> image = renderer_.readPixels();
    std::string why = "it could not be drawn";
    if (!image || !eng::writeFileBelow(dir, name, eng::encodePng(*image), &why))
      director_.trace().error("cannot write the picture " +
                              eng::quoteForMessage(eng::joinPath(dir, name), eng::kQuotedPathBytes) + ": " + why);
  }

  // Until the window is closed or the session has finished.
  void run(PlaySession& session, DesktopHostServices& services, const HostOverlay& overlay) {
    paused_ = window_.isMinimized();
    last_ = Clock::now();
    while (running_) {
      if (paused_) {
        handle(window_.wait(), session, services);
        continue;
      }
      while (auto e = window_.poll()) handle(*e, session, services);
      if (!running_ || paused_) continue;
      const int steps = pacer_.stepsFor(secondsSince(last_));
      last_ = Clock::now();
      for (int i = 0; i < steps && !session.finished(); ++i) session.step();
      if (session.finished()) running_ = false;
      if (steps > 0) {
        // Presents what changed (the overlay on top); a frame with no change presents nothing
        // unless it must (see presentNext_). The pacer keeps the steps at 60 a second.
        const bool overlayShows = overlay.showing();
        director_.draw(pixelW_, pixelH_, false,
                       overlayShows || presentNext_ ? eng::Director::DrawMode::ChangesPresented
                                                    : eng::Director::DrawMode::Changes);
        presentNext_ = overlayShows;
      } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(pacer_.untilNext()));
      }
    }
  }

 private:
  void updateFrameSize() {
    if (renderer_.outputSize(pixelW_, pixelH_))
      director_.setFrameSize({static_cast<double>(pixelW_), static_cast<double>(pixelH_)});
  }

  void handle(const eng::sdl::WindowEvent& e, PlaySession& session, DesktopHostServices& services) {
    using T = eng::sdl::WindowEvent::Type;
    switch (e.type) {
      case T::Background:
        if (!paused_) {
          paused_ = true;
          session.background();
        }
        break;
      case T::Foreground:
        if (paused_) {
          session.foreground();
          paused_ = false;
          presentNext_ = true;
          last_ = Clock::now();
          pacer_.restart();
        }
        break;
      case T::Resized: updateFrameSize(); break;
      case T::Quit:
        // Closing the window leaves the game, so a grown-up is asked first (in kiosk mode
        // also for the system's quit keys); a quit from the system itself is never refused.
        if (e.byUser && !session.replaying())
          services.requestQuit();
        else
          running_ = false;
        break;
      default: session.handle(e); break;
    }
  }

  eng::sdl::Window& window_;
  eng::sdl::SdlRenderer& renderer_;
  eng::Director& director_;
  int pixelW_ = 768, pixelH_ = 1024;
  bool running_ = true, paused_ = false;
  // The next frame is presented even when nothing in the scene changed: the first one, the one
  // after a return to the foreground, and the one after the overlay showed (to take it away).
  bool presentNext_ = true;
  Clock::time_point last_;
  FramePacer pacer_;
};

}  // namespace

int runDesktop(const Options& given, const GameHooks& game, std::ostream& err, std::string* advice) {
  std::optional<ProgramSetup> setup = ProgramSetup::check(given, windowHost(), err, advice);
  if (!setup) return 2;
  const Options& options = setup->options();
  std::FILE* traceFile = nullptr;
  if (options.trace && *options.trace != "-" && !(traceFile = std::fopen(options.trace->c_str(), "wb"))) {
    err << kProgramPrefix << "cannot write the trace to " << eng::quoteForMessage(*options.trace, eng::kQuotedPathBytes)
        << "\n";
    return 2;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceCloser(traceFile,
                                                              [](std::FILE* f) { return f ? std::fclose(f) : 0; });

  std::string error;
  const double epoch = options.epochGiven ? options.epoch : std::floor(realTime());
  std::unique_ptr<Recorder> recorder;
  if (options.record &&
      !(recorder = Recorder::open(*options.record, setup->seed(), epoch, &error, recordedPlayOptions(options)))) {
    err << kProgramPrefix << error << "\n";
    return 2;
  }

  const Display display = options.display.value_or(Display::Windowed);
  eng::sdl::WindowOptions windowOptions;
  if (options.windowPlace) {
    const WindowPlace& p = *options.windowPlace;
    windowOptions.place = eng::sdl::WindowPlace{p.x, p.y, p.width, p.height};
  }
  windowOptions.fullscreen = display != Display::Windowed;
  windowOptions.kiosk = display == Display::Kiosk;
  windowOptions.iconFile = (std::filesystem::path(setup->assets()) / "quillabee_icon.png").string();
  std::unique_ptr<eng::sdl::Window> window = eng::sdl::Window::open(windowOptions, &error);
  if (!window) {
    err << kProgramPrefix << "cannot open a window (" << error
        << "); run it headless (quillabee --headless --script FILE) or under a virtual display (xvfb-run quillabee)\n";
    return 2;
  }
  std::unique_ptr<eng::sdl::SdlRenderer> renderer = eng::sdl::createWindowRenderer(
      *window, eng::currentDirectorErrors(), &error);
  if (!renderer) {
    err << kProgramPrefix << error << "\n";
    return 2;
  }
  // The host's own layer (the grown-ups gate, toasts) goes on top of every frame shown.
  OverlayRenderer screen(*renderer);
  eng::Director director(screen);
  director.makeCurrent();
  director.setDamageTracking(!options.fullRedraw);
  if (options.trace) {
    std::FILE* out = traceFile ? traceFile : stdout;
    director.trace().setSink([out](const std::string& line) {
      // Line by line, so that a program reading the trace sees each moment as it happens.
      std::fputs(line.c_str(), out);
      std::fputc('\n', out);
      std::fflush(out);
    });
  }
  director.trace().echoLogs(options.verbose);
  WindowLoop loop(*window, *renderer, director);
  ProgramSetup::Started program(*setup, director);

  HostOverlay overlay(director.trace(), HostOverlay::gateSeed(setup->seed()));
  screen.setOverlay(&overlay);
  DesktopHostServices::Setup hostSetup;
  hostSetup.dataDir = setup->dataDir();
  hostSetup.picturesDir = options.picturesDir.value_or(defaultPicturesDir());
  hostSetup.rateUrl = QUILL_RATE_URL;
  hostSetup.pagesDir = defaultPagesDir();
  hostSetup.epoch = epoch;
  hostSetup.browser = openInBrowser;
  hostSetup.now = realTime;
  DesktopHostServices services(director, overlay, std::move(hostSetup));

  // A replay's pictures go into the script's own folder, as the runner's do.
  const std::string shotsDir = shotsFolder(std::nullopt, options.script.value_or("-"));
  auto shot = [&](const std::string& name) { loop.shot(overlay, shotsDir, name); };
  std::optional<Timeline> replay;
  if (setup->script()) replay = layOut(parseScript(*setup->script()).commands);
  PlaySession session({director, game, services, overlay, recorder.get(), std::move(replay), shot,
                       options.assistedPointer.value_or(false), options.playTimeMinutes.value_or(0)});
  session.childInput().setSwitchPlay(options.input, options.scanSeconds, options.switchSource);
  program.settings().follow(&session.childInput());
  program.launch(game, overlay, services);

  loop.run(session, services, overlay);
  rememberPlace(*window, options, director.trace());
  if (recorder) recorder->finish(session.frames());
  program.stop();
  return 0;
}

}  // namespace host
