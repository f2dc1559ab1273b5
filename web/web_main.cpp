// SPDX-License-Identifier: GPL-3.0-or-later
// quillabee in the browser: the game on the page's canvas, one fixed step of 1/60 s per frame.
//
// The same engine, game and host pieces as the desktop window (host/desktop_loop.cpp), started
// the same way (host/program_setup.h: the page's address gives the options, the settings file
// is /data/quillabee.conf, kept with the store), with the browser's ways of running them:
// - The browser drives the frames (requestAnimationFrame): each turn steps the frames that
//   have come due (at most a quarter second's worth) and draws when any did. A hidden tab
//   is the game's background; while it is hidden no frames step.
// - The canvas keeps the size the page gives it (web/shell.html gives it the whole screen);
//   SDL follows that size and the device's pixel ratio, and so does the frame size: the 3:4
//   picture is placed in it and the margins beside it are drawn as the desktop draws them.
// - Assets are preloaded into /assets. The store and the settings file live in /data, a folder
//   kept in the browser's storage (web/pre.js loads it before the game starts); every write of
//   either is synced back to that storage, so progress and the grown-ups' settings (the play
//   time's period too) survive a reload, a closed browser and a new build. A settings file
//   that cannot be read (written by a later build, say) is set aside, so the game still starts.
//   When the storage refuses, the grown-ups' page says that nothing is kept.
// - Sound starts with the first touch or key (the browsers' autoplay rule).
// - With `?trace` in the page's address, every trace line goes to the console, and
//   Module.quillFrames counts the frames run (tests/web reads both); `?seed=N` seeds the
//   random numbers, for a replay.
// - A runner script handed to the page is played through the browser's touch events, each
//   just before its step (web/page_player.h).
// - Leaving the game (a grown-up agreed to exit) goes back to the page before, or reloads.
//   A shared picture goes to the browser's share sheet or is downloaded
//   (web/host_services_web.h); web pages open in a new tab (offline, a toast says they wait).
// - Around the game, the page is an app: kept offline by its service worker (web/offline.js),
//   and on a tablet held awake (for the grown-ups' stay-awake minutes after the last touch, and
//   not while the play time's rest shows), silent while hidden, fullscreen once installed or
//   when the grown-ups' display mode asks, from the next touch; a parent may pinch-zoom the
//   grown-ups' page, and nothing else (web/tablet.js).
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/director_errors.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/scene/director.h"
#include "engine/store/store.h"
#include "game/app/language.h"
#include "host/play_session.h"
#include "host/game_hooks.h"
#include "host/grownups/host_overlay.h"
#include "host/program_setup.h"
#include "web/host_services_web.h"
#include "web/page_player.h"
#include "web/synced_file_ops.h"

namespace {

constexpr const char* kAssetDir = "/assets";
constexpr const char* kDataDir = "/data";  // mounted by web/pre.js
constexpr const char* kSettingsFile = "/data/quillabee.conf";
constexpr double kStep = eng::Director::kFrameInterval;
constexpr double kMaxCatchUp = 0.25;

using Clock = std::chrono::steady_clock;

double realTime() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool traceRequested() {
  return EM_ASM_INT({ return new URLSearchParams(location.search).has('trace') ? 1 : 0; }) != 0;
}

// `?seed=N` in the page's address seeds the game's random numbers (as --seed does for a
// replay); else the clock does.
std::optional<uint64_t> pageSeed() {
  const double n = EM_ASM_DOUBLE({
    var s = new URLSearchParams(location.search).get('seed');
    return s !== null && s.length <= 15 && /^[0-9]+$/.test(s) ? Number(s) : -1;
  });
  if (n >= 0) return static_cast<uint64_t>(n);
  return std::nullopt;
}

// The languages the browser asks for, most wanted first (navigator.languages, else
// navigator.language), as language codes.
std::vector<std::string> browserLanguages() {
  char* joined = reinterpret_cast<char*>(EM_ASM_INT({
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return stringToNewUTF8(list.slice(0, 16).join(" ").slice(0, 512));
  }));
  std::vector<std::string> codes;
  std::string all = joined ? joined : "";
  std::free(joined);
  for (size_t at = 0; at < all.size();) {
    const size_t space = std::min(all.find(' ', at), all.size());
    if (auto code = game::languageOfLocale(all.substr(at, space - at));
        code && std::find(codes.begin(), codes.end(), *code) == codes.end())
      codes.push_back(*code);
    at = space + 1;
  }
  return codes;
}

// The new tab is opened blank (a tab opened with "noopener" cannot be told from a blocked
// one), cut off from this page, then sent to the address.
bool openInNewTab(const std::string& url) {
  return EM_ASM_INT({
    var tab = window.open("about:blank", "_blank");
    if (!tab) return 0;
    tab.opener = null;
    tab.location.href = UTF8ToString($0);
    return 1;
  }, url.c_str()) != 0;
}

// Everything the page runs, for as long as the page is open.
struct WebGame {
  std::unique_ptr<eng::sdl::Window> window;
  std::unique_ptr<eng::sdl::SdlRenderer> renderer;
  std::unique_ptr<host::OverlayRenderer> screen;
  web::SyncedFileOps storeOps;
  std::optional<host::ProgramSetup> setup;
  std::unique_ptr<eng::Director> director;
  // The sound, the store and the fonts, and the grown-ups' settings (host/program_setup.h).
  std::unique_ptr<host::ProgramSetup::Started> program;
  std::unique_ptr<host::HostOverlay> overlay;
  std::unique_ptr<web::WebHostServices> services;
  std::unique_ptr<host::PlaySession> session;
  host::GameHooks game = host::GameHooks::quillabee();
  web::PagePlayer player;

  int pixelW = 768, pixelH = 1024;
  bool paused = false, over = false;
  double lastTouch = emscripten_get_now();  // ms
  int awake = -1;                           // what the page was last told (web/tablet.js)
  std::optional<host::Display> display;     // likewise
  int zoomable = -1;                        // likewise
  Clock::time_point last = Clock::now();
  double due = 0;

  void updateFrameSize() {
    if (renderer->outputSize(pixelW, pixelH))
      director->setFrameSize({static_cast<double>(pixelW), static_cast<double>(pixelH)});
  }

  void handle(const eng::sdl::WindowEvent& e) {
    using T = eng::sdl::WindowEvent::Type;
    switch (e.type) {
      case T::Background:
        if (!paused) {
          paused = true;
          session->background();
        }
        break;
      case T::Foreground:
        if (paused) {
          session->foreground();
          paused = false;
          last = Clock::now();
          due = 0;
        }
        break;
      case T::Resized: updateFrameSize(); break;
      case T::Quit: break;  // a page is closed by the browser, never from inside
      default:
        if (e.type != T::BackKey) lastTouch = emscripten_get_now();
        session->handle(e);
        break;
    }
  }

  void pollEvents() {
    while (auto e = window->poll()) handle(*e);
  }

  void frame() {
    if (over) return;
    const double begun = emscripten_get_now();
    pollEvents();
    if (paused) return;
    due = std::min(due + std::chrono::duration<double>(Clock::now() - last).count(), kMaxCatchUp);
    last = Clock::now();
    int steps = 0;
    for (; due >= kStep && !paused && !session->finished(); due -= kStep, ++steps) {
      // A played script's input for this step goes through the browser's events, then SDL's.
      player.beforeStep(session->frames(), *director, *services);
      pollEvents();
      session->step();
    }
    if (session->finished()) {
      leave();
      return;
    }
    if (steps > 0) director->draw(pixelW, pixelH, false);
    keepAwake();
    showDisplay();
    if (const int shown = overlay->page().isShown(); shown != zoomable) {
      zoomable = shown;
      EM_ASM({ Module.quillZoomable(!!$0); }, shown);
    }
    // Frames run since launch; and for a benchmark that asks (Module.quillFrameLog), each
    // turn's frame count, start (ms) and time spent (ms).
    EM_ASM({
      Module.quillFrames = $0;
      if (Module.quillFrameLog) Module.quillFrameLog.push($0, $1, performance.now() - $1);
    }, static_cast<double>(session->frames()), begun);
  }

  // The screen is kept awake for the grown-ups' minutes after the last touch, and not while
  // the play time's rest shows; the next touch takes it again.
  void keepAwake() {
    const double minutes = program->settings().options().awakeMinutes.value_or(host::kDefaultAwakeMinutes);
    const int wanted =
        !session->childInput().playTime().sleeping() && emscripten_get_now() - lastTouch < minutes * 60000.0;
    if (wanted == awake) return;
    awake = wanted;
    EM_ASM({ Module.quillStayAwake(!!$0); }, wanted);
  }

  // The grown-ups' display mode, taken up by the page at the next touch (web/tablet.js).
  void showDisplay() {
    const host::Display wanted = program->settings().options().display.value_or(host::Display::Windowed);
    if (display == wanted) return;
    display = wanted;
    static const char* kModes[] = {"windowed", "fullscreen", "kiosk"};
    EM_ASM({ Module.quillDisplay(UTF8ToString($0)); }, kModes[static_cast<int>(wanted)]);
  }

  void leave() {
    over = true;
    if (eng::Store* store = director->store()) store->flush();
    emscripten_cancel_main_loop();
    EM_ASM({
      if (history.length > 1) history.back(); else location.reload();
    });
  }
};

void runFrame(void* game) { static_cast<WebGame*>(game)->frame(); }

bool storeKept() {
  return EM_ASM_INT({ return Module.quillStoreKept ? 1 : 0; }) != 0;  // web/pre.js
}

}  // namespace

int main() {
  // The page's options: its address's seed; the rest from the settings file.
  host::Options options;
  options.seed = pageSeed();
  // Lives as long as the page: the browser calls runFrame until the page goes.
  auto* g = new WebGame;
  auto pageHost = [g](bool withSettings) {
    host::ProgramHost host;
    host.defaultAssets = kAssetDir;
    host.defaultDataDir = kDataDir;
    if (withSettings) host.settingsFile = kSettingsFile;
    host.storeOps = &g->storeOps;  // the store's and the settings' writes synced to the browser's storage
    host.languages = browserLanguages();
    return host;
  };
  g->setup = host::ProgramSetup::check(options, pageHost(true), std::cerr);
  if (!g->setup) {
    // Nobody can mend the file in a browser: it is set aside, and the page starts afresh.
    std::rename(kSettingsFile, (std::string(kSettingsFile) + ".unread").c_str());
    g->setup = host::ProgramSetup::check(options, pageHost(true), std::cerr);
  }
  if (!g->setup) return 1;
  std::string error;
  g->window = eng::sdl::Window::open({}, &error);
  if (!g->window) {
    std::fprintf(stderr, "quillabee: cannot open the canvas (%s)\n", error.c_str());
    return 1;
  }
  g->renderer = eng::sdl::createWindowRenderer(*g->window, eng::currentDirectorErrors(), &error);
  if (!g->renderer) {
    std::fprintf(stderr, "quillabee: %s\n", error.c_str());
    return 1;
  }
  g->screen = std::make_unique<host::OverlayRenderer>(*g->renderer);
  g->director = std::make_unique<eng::Director>(*g->screen);
  eng::Director& director = *g->director;
  director.makeCurrent();
  if (traceRequested()) {
    director.trace().setSink([](const std::string& line) { std::puts(line.c_str()); });
  }
  g->updateFrameSize();
  g->program = std::make_unique<host::ProgramSetup::Started>(*g->setup, director);

  g->overlay = std::make_unique<host::HostOverlay>(director.trace(), host::HostOverlay::gateSeed(g->setup->seed()));
  g->screen->setOverlay(g->overlay.get());
  web::WebHostServices::Setup hostSetup;
  hostSetup.dataDir = g->setup->dataDir();
  hostSetup.rateUrl = QUILL_RATE_URL;
  hostSetup.epoch = std::floor(realTime());
  hostSetup.browser = openInNewTab;
  hostSetup.now = realTime;
  g->services = std::make_unique<web::WebHostServices>(director, *g->overlay, std::move(hostSetup));
  const host::Options& kept = g->setup->options();
  g->session = std::make_unique<host::PlaySession>(
      host::PlaySession::Setup{director, g->game, *g->services, *g->overlay, nullptr, std::nullopt, nullptr,
                               kept.assistedPointer.value_or(false), kept.playTimeMinutes.value_or(0)});
  g->program->settings().follow(&g->session->childInput());
  g->program->settings().setKeptCheck(storeKept);
  g->program->launch(g->game, *g->overlay, *g->services);
  g->last = Clock::now();

  emscripten_set_main_loop_arg(runFrame, g, 0, true);
  return 0;
}
