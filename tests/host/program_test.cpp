// SPDX-License-Identifier: GPL-3.0-or-later
// The quillabee program itself, run as a user runs it.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/trace.h"
#include "scratch_test.h"

namespace {

namespace fs = std::filesystem;

class ProgramTest : public host::test::ScratchTest {
 protected:
  ProgramTest() : ScratchTest("program") {}

  // Runs the program with `args` (and `env` before it); returns its exit status.
  // Its standard error is a file, as when started from a menu: a start-up error's record goes
  // to the test's own state folder.
  int run(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy") {
    std::string cmd = "XDG_STATE_HOME='" + (dir / "state").string() + "' env " + env + " '" QUILL_PROGRAM "' " + args +
                      " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    int status = std::system(cmd.c_str());
    out = slurp(dir / "out");
    err = slurp(dir / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string headless(const std::string& script, const std::string& more = "") {
    std::ofstream(dir / "script.txt") << script;
    return "--headless --seed 7 --data-dir '" + (dir / "data").string() + "' --script '" +
           (dir / "script.txt").string() + "' " + more;
  }
  static std::vector<eng::Json> parseLines(const std::string& text) {
    std::vector<eng::Json> v;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) v.push_back(eng::Json::parse(line));
    return v;
  }

  std::string out, err;
};

TEST_F(ProgramTest, AScriptGivesTheExpectedTrace) {
  ASSERT_EQ(run(headless("wait 0.5\ntap 100 100\ndump main_screen\nquit\nwait 10\n")), 0) << err;
  std::vector<eng::Json> lines = parseLines(out);
  ASSERT_FALSE(lines.empty());
  // The launch's first scene, at once and with no transition.
  EXPECT_EQ(lines[0]["t"], 0.0);
  std::vector<eng::Json> scenes, nodes;
  double last = 0;
  for (const eng::Json& j : lines) {
    ASSERT_TRUE(j.contains("t") && j.contains("ev")) << j.dump();
    // Time stamps are frames / 60 with three decimals, in order.
    double t = j["t"].get<double>();
    EXPECT_GE(t, last) << j.dump();
    EXPECT_DOUBLE_EQ(t, eng::roundForTrace(std::round(t * 60) / 60)) << j.dump();
    last = t;
    if (j["ev"] == "scene") scenes.push_back(j);
    if (j["ev"] == "node") nodes.push_back(j);
  }
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes[0].dump(), R"({"t":0.0,"ev":"scene","name":"main_screen","transition":"none","duration":0})");
  // 30 frames of wait and 2 of tap; `quit` ends the run before the last wait.
  ASSERT_EQ(nodes.size(), 1u) << out;
  EXPECT_EQ(nodes[0]["t"], 0.533);
  EXPECT_EQ(nodes[0]["name"], "main_screen");
  EXPECT_EQ(nodes[0]["parent"], nullptr);
  EXPECT_EQ(last, 0.533);
}

TEST_F(ProgramTest, WithoutAScriptItRunsOneFrame) {
  ASSERT_EQ(run("--headless --trace '" + (dir / "t.jsonl").string() + "' --data-dir '" + (dir / "data").string() + "'"),
            0)
      << err;
  EXPECT_TRUE(out.empty()) << out;
  std::vector<eng::Json> lines = parseLines(slurp(dir / "t.jsonl"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const eng::Json& j) { return j["ev"] == "scene"; }), 1);
  for (const eng::Json& j : lines) EXPECT_LE(j["t"].get<double>(), 0.017) << "past the first frame: " << j.dump();
  EXPECT_TRUE(fs::is_directory(dir / "data"));
}

TEST_F(ProgramTest, ABadScriptLineIsNamedAndNothingRuns) {
  ASSERT_EQ(run(headless("wait 1\n\ntap 1 2\ndrag 1 0 0\n", "--trace '" + (dir / "t.jsonl").string() + "'")), 2);
  EXPECT_NE(err.find("line 4"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_FALSE(fs::exists(dir / "t.jsonl"));
}

TEST_F(ProgramTest, BadCommandLinesGiveOneLineAndStatusTwo) {
  for (const char* args : {"--headless --frame 12", "--nonsense", "--headless --script /nonexistent/script.txt",
                           "--headless --assets /nonexistent/assets"}) {
    EXPECT_EQ(run(args), 2) << args;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << args << ": " << err;
    EXPECT_TRUE(out.empty()) << args;
  }
}

// The window and the runner start the same way, so a bad asset folder, from the command line or
// from a settings file's `assets =` line, gives one and the same line from both, with its
// terminal escapes and stray bytes shown escaped (the window used to print them raw, to the
// terminal, the message box and last-error.txt alike).
TEST_F(ProgramTest, TheWindowAndTheRunnerSayTheSameOfABadAssetFolder) {
  const std::string bad = "/nonexistent/\x1b]0;owned\x07\x1b[2J\xff" + std::string(300, 'a');
  const std::string shown = "\"/nonexistent/\\x1b]0;owned\\x07\\x1b[2J\\xff";
  const fs::path config = dir / "config", settings = config / "quillabee" / "quillabee.conf";
  fs::create_directories(settings.parent_path());
  const std::string data = "--data-dir '" + (dir / "data").string() + "' ";
  // (No display: the window's message box fails at once, its kept file still written.)
  const std::string env = "-u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + config.string() +
                          "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  struct Case {
    const char* what;
    std::string args;      // for both
    std::string runner;    // the runner's more
    std::string settings;  // the settings file
  };
  const Case cases[] = {
      {"--assets", data + "--assets '" + bad + "'", "", ""},
      {"the settings file's assets", data, "--settings '" + settings.string() + "'", "# mine\nassets = " + bad + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(settings, std::ios::trunc) << c.settings;
    EXPECT_EQ(run("--headless " + c.runner + " " + c.args, env), 2);
    const std::string runner = err;
    EXPECT_EQ(run(c.args, env), 2);
    EXPECT_EQ(err, runner);
    EXPECT_EQ(err.rfind("quillabee: no asset folder at " + shown, 0), 0u) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    EXPECT_EQ(err.find('\xff'), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("\"...\n"), std::string::npos) << "cut to a bound: " << err;
    EXPECT_EQ(slurp(dir / "state" / "quillabee" / "last-error.txt"), "Quillabee could not start.\n\n" + err);
    fs::remove(dir / "state" / "quillabee" / "last-error.txt");
  }
}

// Scripts are read with caps: only a regular file or standard input, a bounded size, and one
// short line of message whatever the file holds. A device or a FIFO used to grow memory
// without end or block for ever, and a long line was echoed whole.
TEST_F(ProgramTest, ScriptsAreReadWithinBoundsAndReportedInOneShortLine) {
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir / "big.script";
  { std::ofstream(big) << "wait 1\n"; }
  fs::resize_file(big, (64u << 20) + 1);
  std::ofstream(dir / "long.script") << "wait " << std::string(5 << 20, 'x') << "\n";
  std::ofstream(dir / "secret.script") << "hunter2 is the password\n";
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((dir / "secret.script").c_str(), 65534, 65534), 0);
  }
  struct Case {
    const char* what;
    std::string script;  // after --script
    const char* says;
    const char* never = nullptr;
  };
  const Case cases[] = {
      {"a device", "/dev/zero", "not a regular file"},
      {"a FIFO nobody writes", fifo.string(), "not a regular file"},
      {"a folder", dir.string(), "not a regular file"},
      {"over the size cap", big.string(), "larger than"},
      {"standard input without end", "- < /dev/zero", "larger than"},
      {"a line of megabytes", (dir / "long.script").string(), "longer than"},
      {"another user's file", (dir / "secret.script").string(), root ? "not quoted" : "hunter2",
       root ? "hunter2" : nullptr},
  };
  // Should reading ever grow unbounded or block again, the run ends by these instead of taking
  // the machine's memory or hanging (the sanitizers reserve far more address space than this).
#if defined(__SANITIZE_ADDRESS__)
  const std::string bounds = "timeout 60";
#else
  const std::string bounds = "timeout 60 prlimit --as=4000000000";
#endif
  // The runner and the window's replay read scripts alike (the window refuses before it opens).
  for (const char* mode : {"--headless ", ""})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode) + c.what);
      EXPECT_EQ(run(std::string(mode) + "--data-dir '" + (dir / "data").string() + "' --script " + c.script,
                    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + bounds),
                2);
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
      if (c.never) {
        EXPECT_EQ(err.find(c.never), std::string::npos) << err;
      }
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err.substr(0, 400);
      EXPECT_LT(err.size(), 600u);
    }
}

// Every output the runner writes is checked to its close: a trace whose reader went away (it
// used to end the run by SIGPIPE, status 141 with no word), or the monkey's script or totals on
// a full disk (they used to be lost with status 0), is status 1 and one line naming it.
TEST_F(ProgramTest, AnOutputThatCannotBeWrittenIsStatusOneAndOneLine) {
  std::string dumps = "wait 1\n";
  for (int i = 0; i < 2000; ++i) dumps += "dump\n";
  std::ofstream(dir / "dumps.script") << dumps;
  const std::string data = "--headless --seed 7 --data-dir '" + (dir / "data").string() + "' ";
  struct Case {
    const char* what;
    std::string run;  // the shell command line, the program given as "Q"
    const char* says;
  };
  const Case cases[] = {
      {"a closed trace pipe",
       "Q " + data + "--script '" + (dir / "dumps.script").string() +
           "' | head -c 10 > /dev/null; exit ${PIPESTATUS[0]}",
       "cannot write the trace to standard output: Broken pipe"},
      {"the monkey's script on a full disk", "Q " + data + "--monkey 50 --monkey-script /dev/full > /dev/null",
       "cannot write the monkey's script to \"/dev/full\": No space left on device"},
      {"the monkey's totals on a full disk", "Q " + data + "--monkey 50 > /dev/full",
       "cannot write the monkey's totals to standard output: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string line = c.run;
    line.replace(line.find('Q'), 1, "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" QUILL_PROGRAM "'");
    std::ofstream(dir / "run.sh", std::ios::trunc) << line << "\n";
    const int status = std::system(
        ("bash '" + (dir / "run.sh").string() + "' 2> '" + (dir / "err").string() + "'").c_str());
    err = slurp(dir / "err");
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << err;
    EXPECT_EQ(err.rfind(std::string("quillabee: ") + c.says, 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

// With no home and no data folder named, the game keeps nothing: it runs without saving, with
// one error saying so, and makes nothing in the working folder (it used to make ./.local/share
// there); a relative XDG_DATA_HOME is ignored, as the base folder rules ask.
TEST_F(ProgramTest, WithNoHomeTheGameRunsWithoutSavingAndMakesNothingHere) {
  std::ofstream(dir / "script.txt") << "frames 2\n";
  const fs::path here = dir / "here";
  fs::create_directory(here);
  for (const std::string& data : {std::string("-u XDG_DATA_HOME"), std::string("XDG_DATA_HOME=rel")}) {
    SCOPED_TRACE(data);
    ASSERT_EQ(
        run("--headless --seed 7 --script '" + (dir / "script.txt").string() + "'",
            "-u HOME " + data + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy sh -c 'cd \"$0\" && exec \"$@\"' '" +
                here.string() + "'"),
        0)
        << err;
    int errors = 0;
    for (const eng::Json& line : parseLines(out))
      if (line["ev"] == "error") {
        ++errors;
        EXPECT_EQ(std::string(line["text"]).rfind("no data folder", 0), 0u) << line.dump();
        EXPECT_NE(std::string(line["text"]).find("the game runs without saving"), std::string::npos) << line.dump();
      }
    EXPECT_EQ(errors, 1) << out;
    EXPECT_TRUE(fs::is_empty(here)) << "nothing made in the working folder";
  }
}

TEST_F(ProgramTest, HelpAndVersionPrintOnStandardOutput) {
  ASSERT_EQ(run("--version"), 0) << err;
  EXPECT_EQ(out.rfind("quillabee " QUILL_VERSION "\n", 0), 0u) << out;
  EXPECT_NE(out.find("GPL"), std::string::npos) << out;
  ASSERT_EQ(run("-h"), 0) << err;
  const std::string brief = out;
  EXPECT_NE(brief.find("--fullscreen"), std::string::npos) << brief;
  EXPECT_EQ(brief.find("--without-host-method"), std::string::npos) << brief;
  ASSERT_EQ(run("--help"), 0) << err;
  EXPECT_EQ(out, brief);
  ASSERT_EQ(run("--help-all"), 0);
  for (const char* name : {"--headless", "--fullscreen", "--assets", "--data-dir", "--script", "--trace", "--seed",
                           "--epoch", "--frame", "--without-host-method", "--shots"})
    EXPECT_NE(out.find(name), std::string::npos) << name;
  EXPECT_TRUE(err.empty()) << err;
}

TEST_F(ProgramTest, ShotWritesAPngOfTheFrame) {
  std::string png = (dir / "shot.png").string();
  ASSERT_EQ(run(headless("frames 2\nshot shot.png\n", "--frame 240x320")), 0) << err;
  auto bytes = eng::readFileBytes(png);
  ASSERT_TRUE(bytes);
  std::optional<eng::Image> img = eng::decodePng(*bytes);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 240);
  EXPECT_EQ(img->height, 320);
  // No temporary file left beside it (its name ends in the program's process id).
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().rfind("shot.png.tmp", 0), std::string::npos) << entry.path();
}

// On a screen wider than the picture, the veils of the gate and of the grown-ups' page lie over
// the margins beside it too (they used to stay as bright as the game's own edges around a
// dimmed game).
TEST_F(ProgramTest, TheGateAndThePageCoverTheMarginsToo) {
  // The corner held 3 s opens the gate; 16 (4 x 4 with seed 1) and then 42 open the page.
  const std::string open = "wait 4.2\ndown 708 964\nwait 3.2\nup 708 964\nwait 0.5\n";
  const std::string answer =
      "tap 250 575\nwait 0.3\ntap 250 363\nwait 0.5\ntap 250 469\nwait 0.3\ntap 384 575\nwait 1\n";
  std::ofstream(dir / "script.txt") << "wait 4.2\nshot game.png\n" << open.substr(9) << "shot gate.png\n" << answer
                                    << "shot page.png\n";
  ASSERT_EQ(run("--headless --seed 1 --frame 1536x1024 --data-dir '" + (dir / "data").string() + "' --script '" +
                (dir / "script.txt").string() + "'"),
            0)
      << err;
  auto pixel = [&](const char* shot, int x, int y) {
    std::optional<std::vector<uint8_t>> bytes = eng::readFileBytes((dir / shot).string());
    std::optional<eng::Image> img = bytes ? eng::decodePng(*bytes) : std::nullopt;
    if (!img) ADD_FAILURE() << "no picture " << shot;
    return img ? std::array<int, 3>{img->at(x, y)[0], img->at(x, y)[1], img->at(x, y)[2]} : std::array<int, 3>{};
  };
  for (const auto& [x, y] : {std::pair{20, 500}, std::pair{1500, 100}}) {
    const std::array<int, 3> game = pixel("game.png", x, y), gate = pixel("gate.png", x, y), page = pixel("page.png", x, y);
    for (int c = 0; c < 3; ++c) {
      EXPECT_LT(gate[c], game[c] * 0.5 + 20) << "the gate dims the margin at " << x << ", " << y;
      EXPECT_NEAR(page[c], (std::array<int, 3>{255, 249, 232})[c], 1) << "the page covers the margin at " << x;
    }
  }
}

// How sharp a picture is: the mean squared difference of neighbouring pixels' brightness. A
// picture enlarged from fewer pixels spreads each edge over more of them, which lowers it.
double gradientEnergy(const eng::Image& img) {
  auto luma = [&](int x, int y) {
    const uint8_t* p = img.at(x, y);
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
  };
  double sum = 0;
  for (int y = 0; y + 1 < img.height; ++y)
    for (int x = 0; x + 1 < img.width; ++x) {
      const double dx = luma(x + 1, y) - luma(x, y), dy = luma(x, y + 1) - luma(x, y);
      sum += dx * dx + dy * dy;
    }
  return sum / (double(img.width - 1) * (img.height - 1));
}

TEST_F(ProgramTest, ADenseFrameDrawsThe2xSetSharperThanThe1xEnlarged) {
  // The same title at 1536 × 2048, once from the baked assets and once from a folder holding
  // only their 1× files (so the 1× pictures are enlarged), and at the design size.
  const fs::path lowSet = dir / "assets-1x";
  fs::create_directories(lowSet);
  for (const auto& e : fs::directory_iterator(QUILL_ASSETS))
    if (e.path().filename().string().find("@2x.") == std::string::npos)
      fs::create_symlink(e.path(), lowSet / e.path().filename());
  struct Run {
    std::string frame, assets;
    std::vector<eng::Json> logo;  // the title logo's node line
    double energy = 0;
  };
  Run runs[] = {{"1536x2048", QUILL_ASSETS, {}}, {"1536x2048", lowSet.string(), {}}, {"768x1024", QUILL_ASSETS, {}}};
  for (Run& r : runs) {
    ASSERT_EQ(run(headless("wait 2\ndump title_logo title_bg\nshot s.png\n",
                           "--frame " + r.frame + " --assets '" + r.assets + "'")),
              0)
        << err;
    for (const eng::Json& l : parseLines(out)) {
      EXPECT_NE(l["ev"], "error") << l.dump();
      if (l["ev"] == "node") r.logo.push_back(l);
    }
    auto bytes = eng::readFileBytes((dir / "s.png").string());
    ASSERT_TRUE(bytes);
    std::optional<eng::Image> img = eng::decodePng(*bytes);
    ASSERT_TRUE(img);
    r.energy = gradientEnergy(*img);
  }
  const Run &sharp = runs[0], &enlarged = runs[1], &design = runs[2];
  ASSERT_EQ(sharp.logo.size(), 2u);
  ASSERT_EQ(enlarged.logo.size(), 2u);
  ASSERT_EQ(design.logo.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::string image = sharp.logo[i]["image"];
    EXPECT_EQ(sharp.logo[i]["drawn"], image.substr(0, image.size() - 4) + "@2x.png");
    EXPECT_FALSE(enlarged.logo[i].contains("drawn"));
    EXPECT_FALSE(design.logo[i].contains("drawn"));
    // Layout is in design points whatever the set.
    EXPECT_EQ(sharp.logo[i]["box"], design.logo[i]["box"]);
    EXPECT_EQ(enlarged.logo[i]["box"], design.logo[i]["box"]);
  }
  std::printf("gradient energy: 2x set %.2f, 1x enlarged %.2f, 1x at the design size %.2f\n", sharp.energy,
              enlarged.energy, design.energy);
  EXPECT_GT(sharp.energy, 1.2 * enlarged.energy);
}

// Two users: the attacker (uid 65534, run through setpriv) can write into the data folder of
// a game run by root, and plants a link named like the temporary file of the game's next save
// (the name is predictable: a shell's process id is the one the program gets when it execs)
// pointing at a private file of root's. The game must never write through it: it refuses the
// folder with one error, runs without saving and exits normally.
TEST_F(ProgramTest, AnotherUsersLinksInTheDataFolderAreNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run the attacker as a second user (uid 65534)";
  if (!::getpwuid(65534)) GTEST_SKIP() << "this machine has no second user (uid 65534) to act as the attacker";
  if (::access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "setpriv (util-linux) is missing: cannot act as a second user";
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path victim = dir / "victim";
  std::ofstream(victim) << "secret\n";
  fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
  struct Folder {
    const char* name;
    bool attackersOwn;  // else root's, writable by all (like /tmp)
  };
  for (const Folder& f : {Folder{"shared", false}, Folder{"theirs", true}}) {
    SCOPED_TRACE(f.name);
    const fs::path data = dir / f.name;
    fs::create_directory(data);
    if (f.attackersOwn) {
      ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
      ::chmod(data.c_str(), 0755);
    } else {
      ::chmod(data.c_str(), 01777);
    }
    std::ofstream(dir / "script.txt") << "frames 2\n";
    const fs::path trace = dir / (std::string(f.name) + ".jsonl");
    const std::string plant =
        "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c 'for p in \"$1\" \"$1.0\"; do "
        "ln -s \"$2\" \"$3/store.json.tmp.$p\" || exit 1; done' attacker \"$$\" '" +
        victim.string() + "' '" + data.string() + "'";
    const std::string game = "exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" QUILL_PROGRAM
                             "' --headless --seed 7 --data-dir '" +
                             data.string() + "' --script '" + (dir / "script.txt").string() + "' --trace '" +
                             trace.string() + "'";
    std::ofstream(dir / "attack.sh") << plant << " && " << game << "\n";
    int status = std::system(("sh '" + (dir / "attack.sh").string() + "' 2> '" + (dir / "err").string() + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << slurp(dir / "err");
    EXPECT_EQ(WEXITSTATUS(status), 0) << slurp(dir / "err");
    EXPECT_EQ(slurp(victim), "secret\n");
    // The links were really there, owned by the attacker, when the game ran.
    int links = 0;
    for (const auto& e : fs::directory_iterator(data)) links += fs::is_symlink(e.symlink_status());
    EXPECT_EQ(links, 2);
    int refusals = 0;
    for (const eng::Json& line : parseLines(slurp(trace)))
      if (line["ev"] == "error") {
        ++refusals;
        EXPECT_NE(std::string(line["text"]).find("without saving"), std::string::npos) << line.dump();
      }
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(fs::exists(data / "store.json"));
  }
}

TEST_F(ProgramTest, TheWindowRunsOnTheOffscreenDriverDrawingChangesOrEveryFrameWhole) {
  // Nobody sees the offscreen driver's window, but the loop paces, draws and presents as in
  // any other: a replayed script runs to its end either way the frames are drawn, and the
  // trace is there line by line.
  std::ofstream(dir / "script.txt") << "frames 3\ndump main_screen\n";
  for (const std::string way : {"", "--full-redraw"}) {
    ASSERT_EQ(
        run(way + " --seed 7 --data-dir '" + (dir / "data").string() + "' --script '" + (dir / "script.txt").string() +
                "' --trace -",
            "XDG_CONFIG_HOME='" + (dir / "config").string() + "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"),
        0)
        << way << ": " << err;
    int dumped = 0;
    for (const eng::Json& line : parseLines(out))
      if (line["ev"] == "node" && line["name"] == "main_screen") ++dumped;
    EXPECT_EQ(dumped, 1) << way << ": " << out;
  }
}

TEST_F(ProgramTest, WithNoDisplayTheWindowProgramSaysHowToRun) {
  ASSERT_EQ(run("--data-dir '" + (dir / "data").string() + "'", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy"),
            2);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_NE(err.find("xvfb-run"), std::string::npos) << err;
  // With no terminal to read it on, the player also finds it kept.
  EXPECT_EQ(slurp(dir / "state" / "quillabee" / "last-error.txt"), "Quillabee could not start.\n\n" + err);
}

}  // namespace
