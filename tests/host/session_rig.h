// SPDX-License-Identifier: GPL-3.0-or-later
// A session of the window program without a window: a director with no pixels (Stage), a
// tiny game that records what reaches it, and the session routing input to it through the
// host's overlay (SessionRig).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/null/recording_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/bridge_class.h"
#include "game/app/host_services.h"
#include "host/grownups/grownups_gate.h"
#include "host/grownups/host_overlay.h"
#include "host/play_session.h"
#include "host/services/host_services_desktop.h"
#include "tests/host/scratch_test.h"

namespace host::test {

namespace fs = std::filesystem;

// A director with no pixels, current, and every trace line kept.
struct Stage {
  // The sink captures this, so a Stage has to stay where it was built: a copied or moved one would
  // leave the director writing to the old object's lines.
  Stage() {
    director.makeCurrent();
    director.trace().setSink([this](const std::string& line) { lines.push_back(eng::Json::parse(line)); });
  }
  std::vector<eng::Json> gateLines() const {
    std::vector<eng::Json> out;
    for (const eng::Json& j : lines)
      if (j["ev"] == "gate") out.push_back(j);
    return out;
  }
  eng::RecordingRenderer renderer;
  // Built from the renderer, so it must stay declared after it: members are constructed in order
  // of declaration and destroyed in reverse.
  eng::Director director{renderer};
  std::vector<eng::Json> lines;
};

inline eng::Vec2 centre(const eng::Rect& r) { return {r.midX(), r.midY()}; }

// A game of one layer that records what reaches it and makes the host calls the real game
// makes: the exit request on the back key's release, sharing and "more apps" on taps at
// the top of the screen.
struct TinyGame {
  // What reached the game, in order of arrival, as plain words such as "began 12,40", "back" or
  // "background", so a test can compare the whole list.
  std::vector<std::string> heard;
  // Null until the launch hook runs. The touch and key handlers use it unchecked, which holds
  // because launch sets it before it registers them.
  game::HostServices* host = nullptr;

  // The hooks capture this, so the TinyGame must outlive them and must not move. Nothing happens
  // to the director until launch is called.
  GameHooks hooks() {
    GameHooks h;
    h.launch = [this](eng::Director& director, game::HostServices& services) {
      host = &services;
      auto scene = eng::Scene::create();
      auto layer = eng::Layer::create();
      auto touch = std::make_unique<eng::TouchListener>();
      // The casts cut towards zero, so a touch at (12.9, 40.2) is recorded as "12,40" and tests
      // need not match fractions.
      auto word = [](eng::Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
      };
      touch->onTouchBegan = [this, word](const eng::Touch& t) {
        heard.push_back("began " + word(t.location));
        return true;
      };
      touch->onTouchMoved = [this, word](const eng::Touch& t) { heard.push_back("moved " + word(t.location)); };
      touch->onTouchEnded = [this, word](const eng::Touch& t) {
        heard.push_back("ended " + word(t.location));
        if (t.location.y > 1000)
          host->callHostMethod(game::kHostActivityClass, "ShareImageAndroidJNI", "(Ljava/lang/String;)V",
                               {"ScreenShot.png"});
      };
      auto keys = std::make_unique<eng::KeyListener>();
      keys->onKeyReleased = [this](int) {
        heard.push_back("back");
        host->callHostMethod(game::kHostActivityClass, "popup1", "()V", {});
      };
      // The listeners are tied to the layer by raw pointer, so this comes before the layer is
      // moved into the scene. The move hands over ownership but leaves the object at the same
      // address; layer.get() afterwards would be null.
      director.events().addTouchListener(layer.get(), std::move(touch));
      director.events().addKeyListener(layer.get(), std::move(keys));
      scene->addChild(std::move(layer));
      director.runWithScene(std::move(scene));
    };
    h.enterBackground = [this] { heard.push_back("background"); };
    h.enterForeground = [this] { heard.push_back("foreground"); };
    return h;
  }
};

// Member order matters here. The overlay is built from the stage's trace, so the stage comes
// first; the services and the session refer to the stage, overlay, game and hooks, so they come
// last and are destroyed first.
struct SessionRig {
  explicit SessionRig(Recorder* recorder = nullptr, std::optional<Timeline> replay = std::nullopt,
                      std::string rateUrl = "https://rate.example/", std::string pagesDir = "",
                      bool assistedPointer = false, int playTimeMinutes = 0)
      : data(freshDir("data")), pictures(freshDir("pictures")), overlay(stage.director.trace(), 3) {
    DesktopHostServices::Setup setup;
    setup.dataDir = data.string();
    setup.picturesDir = pictures.string();
    setup.rateUrl = rateUrl;
    setup.pagesDir = pagesDir;
    setup.epoch = 1700000000;
    // Stands in for a browser: the address is kept in `opened` and the call reports success, so no
    // test starts a real one.
    setup.browser = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    // A fixed clock, so a name made from the time of sharing is the same on every run.
    setup.now = [] { return 1714582205.0; };
    services = std::make_unique<DesktopHostServices>(stage.director, overlay, setup);
    hooks = game.hooks();
    session = std::make_unique<PlaySession>(PlaySession::Setup{stage.director, hooks, *services, overlay, recorder,
                                                               std::move(replay), nullptr, assistedPointer,
                                                               playTimeMinutes});
    // Launched last, when the services and the session exist, so a test finds the tiny game's
    // scene in place as soon as the rig is built.
    hooks.launch(stage.director, *services);
  }
  ~SessionRig() {
    fs::remove_all(data);
    fs::remove_all(pictures);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session->step();
  }
  // Only hands the event to the session; no frame runs until the caller asks for one with
  // frames().
  void touch(eng::sdl::WindowEvent::Type type, eng::Vec2 p) {
    eng::sdl::WindowEvent e;
    e.type = type;
    e.point = p;
    session->handle(e);
  }
  // A frame runs after the press and another after the release, so the two never fall into the
  // same step and a tap costs two frames.
  void tap(eng::Vec2 p) {
    touch(eng::sdl::WindowEvent::Type::TouchBegan, p);
    frames(1);
    touch(eng::sdl::WindowEvent::Type::TouchEnded, p);
    frames(1);
  }
  // Unlike a tap, press and release arrive with no frame between them. The tiny game answers the
  // release alone, so one call gives one "back".
  void back() {
    eng::sdl::WindowEvent e;
    e.type = eng::sdl::WindowEvent::Type::BackKey;
    e.pressed = true;
    session->handle(e);
    e.pressed = false;
    session->handle(e);
    frames(1);
  }
  // Taps the gate's answer (`off` more than it: a wrong one).
  void answerGate(int off = 0) {
    // The sum is read once, before the first tap, so a gate that changes on the way does not alter
    // the digits still to come. An answer of 12 taps keys 1 and 2 and takes four frames. The
    // answer plus `off` must not be negative: a minus sign has no key.
    for (char digit : std::to_string(overlay.gate().sum().answer() + off))
      tap(centre(GrownupsGate::keyBox(digit - '0')));
  }

  Stage stage;
  fs::path data, pictures;
  HostOverlay overlay;
  TinyGame game;
  GameHooks hooks;
  // Addresses the services asked to open, oldest first.
  std::vector<std::string> opened;
  std::unique_ptr<DesktopHostServices> services;
  std::unique_ptr<PlaySession> session;
};

}  // namespace host::test
