// SPDX-License-Identifier: GPL-3.0-or-later
// The quillabee program itself, run as a user runs it.
#include <gtest/gtest.h>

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

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("quill_program_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program with `args` (and `env` before it); returns its exit status.
  // Its standard error is a file, as when started from a menu: a start-up error's record goes
  // to the test's own state folder.
  int run(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy") {
    std::string cmd = "env " + env + " XDG_STATE_HOME='" + (dir / "state").string() + "' '" QUILL_PROGRAM "' " + args + " > '" + (dir / "out").string() + "' 2> '" +
                      (dir / "err").string() + "'";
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
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<eng::Json> parseLines(const std::string& text) {
    std::vector<eng::Json> v;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) v.push_back(eng::Json::parse(line));
    return v;
  }

  fs::path dir;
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
  ASSERT_EQ(run("--headless --trace '" + (dir / "t.jsonl").string() + "' --data-dir '" + (dir / "data").string() + "'"), 0)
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
                           "--epoch", "--frame", "--without-host-method"})
    EXPECT_NE(out.find(name), std::string::npos) << name;
  EXPECT_TRUE(err.empty()) << err;
}

TEST_F(ProgramTest, ShotWritesAPngOfTheFrame) {
  std::string png = (dir / "shot.png").string();
  ASSERT_EQ(run(headless("frames 2\nshot " + png + "\n", "--frame 240x320")), 0) << err;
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

TEST_F(ProgramTest, WithNoDisplayTheWindowProgramSaysHowToRun) {
  ASSERT_EQ(run("--data-dir '" + (dir / "data").string() + "'", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy"), 2);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_NE(err.find("xvfb-run"), std::string::npos) << err;
  // With no terminal to read it on, the player also finds it kept.
  EXPECT_EQ(slurp(dir / "state" / "quillabee" / "last-error.txt"), err);
}

}  // namespace
