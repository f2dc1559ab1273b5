// SPDX-License-Identifier: GPL-3.0-or-later
// The headless runner in-process, with a small game of the test's own that reports what reaches
// it through `log` lines: touches, keys, ad events, the clock and the life-cycle handlers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/host_services.h"
#include "host/headless_runner.h"
#include "scratch_test.h"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string fmt(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The probe game: one layer named "probe_screen" that logs every touch; the back key asks the
// host for its exit method and logs the clock; ad events are logged.
GameHooks probeGame(std::vector<std::string>& lifecycle) {
  GameHooks g;
  g.launch = [](eng::Director& d, game::HostServices& host) {
    auto scene = eng::Scene::create();
    eng::Layer* layer = scene->addChild(eng::Layer::create());
    layer->setName("probe_screen");
    auto log = [](const std::string& what, const eng::Touch& t) {
      eng::Director::get().trace().log(what + " " + fmt(t.location.x) + " " + fmt(t.location.y));
    };
    auto touch = std::make_unique<eng::TouchListener>();
    touch->onTouchBegan = [log](const eng::Touch& t) {
      log("began", t);
      return true;
    };
    touch->onTouchMoved = [log](const eng::Touch& t) { log("moved", t); };
    touch->onTouchEnded = [log](const eng::Touch& t) { log("ended", t); };
    d.events().addTouchListener(layer, std::move(touch));
    auto keys = std::make_unique<eng::KeyListener>();
    keys->onKeyReleased = [&host](int code) {
      eng::Director::get().trace().log("key " + std::to_string(code) + " clock " + fmt(host.wallClock()));
      host.callHostMethod(game::kHostActivityClass, "popup1", "()V", {});
    };
    d.events().addKeyListener(layer, std::move(keys));
    host.adInit();
    host.adSetListener([&host](const std::string& placement, bool available) {
      eng::Director::get().trace().log("ad received " + placement + " " + (available ? "available" : "not") +
                                       " height " + std::to_string(host.adBannerHeight("")));
    });
    layer->schedule(
        "tick", [](double) { eng::Director::get().trace().log("tick"); }, 0.5);
    d.runWithScene(std::move(scene));
  };
  g.enterBackground = [&lifecycle] { lifecycle.push_back("background"); };
  g.enterForeground = [&lifecycle] { lifecycle.push_back("foreground"); };
  return g;
}

class RunnerTest : public host::test::ScratchTest {
 protected:
  RunnerTest() : ScratchTest("runner") {}
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ScratchTest::SetUp();
  }

  // Runs `script`; returns the trace's `log` texts as "t text" and keeps every line in `lines`.
  std::vector<std::string> run(const std::string& script, std::vector<std::string> extra = {}) {
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args = {"--headless",
                                     "--script",
                                     (dir / "script.txt").string(),
                                     "--trace",
                                     (dir / "trace.jsonl").string(),
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--assets",
                                     dir.string(),
                                     "--seed",
                                     "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    ParsedOptions p = parseOptions(args);
    EXPECT_TRUE(p.options) << p.error;
    std::ostringstream err;
    status = runHeadless(*p.options, probeGame(lifecycle), err);
    errors = err.str();
    lines.clear();
    std::vector<std::string> logs;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      eng::Json j = eng::Json::parse(line);
      lines.push_back(j);
      if (j["ev"] == "log") logs.push_back(fmt(j["t"].get<double>()) + " " + j["text"].get<std::string>());
    }
    return logs;
  }
  std::vector<eng::Json> events(const std::string& ev) const {
    std::vector<eng::Json> out;
    for (const eng::Json& j : lines)
      if (j["ev"] == ev) out.push_back(j);
    return out;
  }

  int status = -1;
  std::string errors;
  std::vector<eng::Json> lines;
  std::vector<std::string> lifecycle;
};

// Frame n is stamped n / 60 s, three decimals.
std::string at(int frame) { return fmt(eng::roundForTrace(frame / 60.0)); }

TEST_F(RunnerTest, TapAndDragDeliverTouchesFrameByFrame) {
  auto logs = run("tap 10 20\ndrag 0.05 0 0 30 0 30 30\n");
  EXPECT_EQ(status, 0) << errors;
  // tap: down in frame 1, up in frame 2. drag: down in frame 3, 3 moves in frames 4..6 (20
  // points each along the 60-point path, each reaching the game in steps of at most 4 points:
  // engine/input), up at the last point in frame 7.
  EXPECT_EQ(logs, (std::vector<std::string>{at(1) + " began 10 20", at(2) + " ended 10 20", at(3) + " began 0 0",
                                            at(4) + " moved 4 0", at(4) + " moved 8 0", at(4) + " moved 12 0",
                                            at(4) + " moved 16 0", at(4) + " moved 20 0", at(5) + " moved 22.5 2.5",
                                            at(5) + " moved 25 5", at(5) + " moved 27.5 7.5", at(5) + " moved 30 10",
                                            at(6) + " moved 30 14", at(6) + " moved 30 18", at(6) + " moved 30 22",
                                            at(6) + " moved 30 26", at(6) + " moved 30 30", at(7) + " ended 30 30"}));
}

TEST_F(RunnerTest, TimeAdvancesOnlyThroughWaitFramesTapAndDrag) {
  auto logs = run("down 5 5\nup 5 5\nkey back\nwait 0.5\nframes 30\n");
  EXPECT_EQ(status, 0) << errors;
  // Queued input is delivered at the next frame; the timer fires once its interval has passed.
  ASSERT_GE(logs.size(), 5u);
  EXPECT_EQ(logs[0], at(1) + " began 5 5");
  EXPECT_EQ(logs[1], at(1) + " ended 5 5");
  EXPECT_EQ(logs[2], at(1) + " key 6 clock " + fmt(1 / 60.0));
  EXPECT_EQ(logs[3], at(30) + " tick");
  EXPECT_EQ(logs[4], at(60) + " tick");
  EXPECT_EQ(logs.size(), 5u);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["t"], 1.0);
}

// The game's logs without the probe's timer ticks.
std::vector<std::string> withoutTicks(std::vector<std::string> logs) {
  std::erase_if(logs, [](const std::string& l) { return l.ends_with(" tick"); });
  return logs;
}

TEST_F(RunnerTest, WithTheAssistedPointerATapHoldsAndTheNextLetsGo) {
  // A `move` with nothing down is the pointer hovering: it carries the held touch.
  auto logs = run("tap 10 20\nmove 12 23\nframes 1\ntap 13 24\nframes 1\n", {"--assisted-pointer"});
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(withoutTicks(logs), (std::vector<std::string>{at(1) + " began 10 20", at(3) + " moved 12 23",
                                                          at(4) + " moved 13 24", at(5) + " ended 13 24"}));
  ASSERT_EQ(events("assist").size(), 2u);
  EXPECT_EQ(events("assist")[1]["why"], "tap");
}

TEST_F(RunnerTest, ThePlayTimeLimitWaitsForTheTouchInHandThenTheGameSleeps) {
  const long limit = 10 * 60 * 60;
  // A touch put down before the limit and held: play winds down for at most 30 s, then the
  // game is given the touch's end and hears nothing more, neither touches nor the back key.
  auto logs = run("wait 599\ndown 5 5\nwait 1\nmove 6 6\nwait 40\nup 6 6\ntap 7 7\nkey back\nwait 1\n",
                  {"--play-time", "10"});
  EXPECT_EQ(status, 0) << errors;
  const long sleep = limit + 30 * 60 - 1;
  EXPECT_EQ(withoutTicks(logs), (std::vector<std::string>{at(599 * 60 + 1) + " began 5 5", at(limit + 1) + " moved 6 6",
                                                          at(sleep + 1) + " ended 6 6"}));
  std::vector<std::string> calls;
  for (const eng::Json& j : events("play_time"))
    calls.push_back(fmt(j["t"].get<double>()) + " " + j["call"].get<std::string>());
  EXPECT_EQ(calls, (std::vector<std::string>{at(0) + " start", at(limit - 60 * 60) + " warn", at(limit) + " limit",
                                             at(sleep) + " sleep", at(sleep + 600) + " wait"}));
}

TEST_F(RunnerTest, ThePlayTimeLimitSleepsOnceTheGameHasRestedASecond) {
  auto logs = run("wait 600\ntap 5 5\nwait 1\ntap 6 6\n", {"--play-time=10"});
  EXPECT_EQ(status, 0) << errors;
  // The limit comes at 600 s; the tap right after it is still play, and a second later, with
  // nothing held, the game sleeps.
  EXPECT_EQ(withoutTicks(logs), (std::vector<std::string>{at(36001) + " began 5 5", at(36002) + " ended 5 5"}));
  ASSERT_EQ(events("play_time").size(), 4u);  // start, warn, limit, sleep
  EXPECT_EQ(events("play_time")[3]["call"], "sleep");
  EXPECT_EQ(events("play_time")[3]["t"].get<double>(), eng::roundForTrace((36002 + 59) / 60.0));
}

TEST_F(RunnerTest, HostMethodsAreTracedAndCanBeRemoved) {
  run("key back\nframes 1\n", {"--epoch", "1000"});
  auto calls = events("host_call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["method"], "popup1");
  EXPECT_EQ(calls[0]["signature"], "()V");
  EXPECT_EQ(calls[0]["args"], eng::Json::array());
  EXPECT_EQ(calls[0]["found"], true);

  auto logs = run("key back\nframes 1\n", {"--epoch", "1000", "--without-host-method", "popup1"});
  calls = events("host_call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["found"], false);
  // The clock is the epoch plus the frames run.
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs[0], at(1) + " key 6 clock " + fmt(1000 + 1 / 60.0));
}

TEST_F(RunnerTest, BannerLinesDriveTheAdPlugIn) {
  auto logs = run("banner 120\nbanner none\nbanner 80\n");
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(logs, (std::vector<std::string>{"0 ad received home available height 120",
                                            "0 ad received home available height 80"}));
  auto ads = events("ad");
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0]["call"], "init");
  EXPECT_EQ(ads[1]["call"], "listener");
}

TEST_F(RunnerTest, BackgroundStopsTheFrameLoopUntilForeground) {
  auto logs = run("frames 20\nbackground\nbackground\nwait 2\ntap 1 1\nforeground\nframes 10\n");
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"background", "foreground"}));
  // No frame ran while away: the timer's half second is 20 frames before and 10 after, and the
  // tap made in the background never arrived.
  EXPECT_EQ(logs, (std::vector<std::string>{at(30) + " tick"}));
}

TEST_F(RunnerTest, DumpWritesNodeLinesOfTheNamedNodes) {
  run("frames 3\ndump\ndump nobody\n");
  auto nodes = events("node");
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]["name"], "probe_screen");
  EXPECT_EQ(nodes[0]["t"], eng::roundForTrace(3 / 60.0));
  EXPECT_EQ(nodes[0]["box"], (eng::Json{0.0, 0.0, 768.0, 1024.0}));
}

TEST_F(RunnerTest, ShotDrawsTheFrameAtTheDeviceSize) {
  // Relative to the script's own folder, where no --shots is given.
  run("shot a.png\nshot missing/b.png\n", {"--frame", "300x400"});
  EXPECT_EQ(status, 0) << errors;
  auto bytes = eng::readFileBytes((dir / "a.png").string());
  ASSERT_TRUE(bytes);
  auto size = eng::pngSize(*bytes);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, (std::pair<int, int>{300, 400}));
  // A picture that cannot be written is an error line, and the run goes on to its end.
  auto errs = events("error");
  ASSERT_EQ(errs.size(), 1u) << eng::Json(errs).dump();
  EXPECT_NE(errs[0]["text"].get<std::string>().find("b.png"), std::string::npos);
}

// Pictures go into the --shots folder and nowhere else.
TEST_F(RunnerTest, ShotsGoIntoTheShotsFolder) {
  fs::create_directories(dir / "pictures" / "sub");
  run("shot a.png\nshot sub/b.png\n", {"--frame", "30x40", "--shots", (dir / "pictures").string()});
  EXPECT_EQ(status, 0) << errors;
  EXPECT_TRUE(fs::exists(dir / "pictures" / "a.png"));
  EXPECT_TRUE(fs::exists(dir / "pictures" / "sub" / "b.png"));
  EXPECT_FALSE(fs::exists(dir / "a.png"));
}

// A sub-folder of the shots folder that is a link to elsewhere is not followed: the file there
// keeps its bytes and the shot is one error naming it.
TEST_F(RunnerTest, AShotDoesNotEscapeTheShotsFolderThroughALinkedSubFolder) {
  fs::create_directories(dir / "pictures");
  fs::create_directories(dir / "target");
  std::ofstream(dir / "target" / "authorized_keys") << "ssh-ed25519 AAAA mine\n";
  fs::create_directory_symlink(dir / "target", dir / "pictures" / "evil");
  run("shot evil/authorized_keys\n", {"--frame", "30x40", "--shots", (dir / "pictures").string()});
  std::ifstream in(dir / "target" / "authorized_keys");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "ssh-ed25519 AAAA mine\n");
  std::vector<std::string> errs;
  for (const eng::Json& j : lines)
    if (j["ev"] == "error") errs.push_back(j["text"]);
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_NE(errs[0].find("evil/authorized_keys"), std::string::npos) << errs[0];
  EXPECT_NE(errs[0].find("link"), std::string::npos) << errs[0];
}

// A trace that can no longer be written (a full disk) stops the run: one line, a failing
// status, where it used to end with status 0 and a cut trace.
TEST_F(RunnerTest, ATraceThatCannotBeWrittenFailsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
  run("frames 2\n", {"--trace", "/dev/full"});
  EXPECT_EQ(status, 1);
  EXPECT_NE(errors.find("cannot write the trace"), std::string::npos) << errors;
  EXPECT_NE(errors.find(std::strerror(ENOSPC)), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(RunnerTest, ABadScriptRunsNothing) {
  run("tap 1 1\nwait forever\n");
  EXPECT_EQ(status, 2);
  EXPECT_NE(errors.find("line 2"), std::string::npos) << errors;
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
  EXPECT_FALSE(fs::exists(dir / "trace.jsonl"));
  EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
}  // namespace host
