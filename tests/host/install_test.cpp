// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a parent sets it up: the settings file it reads, and the program installed
// under a prefix, finding its own assets there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/trace.h"
#include "scratch_test.h"

namespace {

namespace fs = std::filesystem;

class SetupTest : public host::test::ScratchTest {
 protected:
  SetupTest() : ScratchTest("setup") {}

  int run(const std::string& command) {
    std::string cmd = command + " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    int status = std::system(cmd.c_str());
    out = slurp(dir / "out");
    err = slurp(dir / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string out, err;
};

TEST_F(SetupTest, ABadSettingsFileStopsTheWindowBeforeItOpensAndIsKeptForAPlayerWithoutATerminal) {
  fs::create_directories(dir / "config" / "quillabee");
  std::ofstream(dir / "config" / "quillabee" / "quillabee.conf") << "# for Mia\ndisplay = tiny\n";
  const std::string env = "env XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_STATE_HOME='" +
                          (dir / "state").string() + "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
  ASSERT_EQ(run(env + "'" QUILL_PROGRAM "' --data-dir '" + (dir / "data").string() + "'"), 2);
  EXPECT_NE(err.find("quillabee.conf\", line 2: display must be windowed, fullscreen or kiosk, not \"tiny\""),
            std::string::npos)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // Standard error is a file here, as from the desktop's menu: the same line is kept.
  EXPECT_EQ(slurp(dir / "state" / "quillabee" / "last-error.txt"), err);
  // Headless runs never read it.
  EXPECT_EQ(run(env + "'" QUILL_PROGRAM "' --headless --data-dir '" + (dir / "data").string() + "'"), 0) << err;
}

TEST_F(SetupTest, InstalledItFindsItsAssetsAndHasADesktopEntry) {
  const fs::path build = fs::path(QUILL_PROGRAM).parent_path();
  const fs::path prefix = dir / "prefix";
  ASSERT_EQ(run("cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'"), 0) << err;
  EXPECT_TRUE(fs::exists(prefix / "bin" / "quillabee"));
  EXPECT_TRUE(fs::exists(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "quillabee.svg"));
  EXPECT_TRUE(fs::exists(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "quillabee.png"));
  const std::string entry = slurp(prefix / "share" / "applications" / "quillabee.desktop");
  EXPECT_NE(entry.find("\nExec=quillabee\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=quillabee\n"), std::string::npos) << entry;

  // Moved elsewhere, with nothing but the prefix, it still finds its pictures and sounds.
  const fs::path moved = dir / "moved";
  fs::rename(prefix, moved);
  std::ofstream(dir / "s.txt") << "frames 3\n";
  ASSERT_EQ(run("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + (moved / "bin" / "quillabee").string() +
                "' --headless --data-dir '" + (dir / "data").string() + "' --script '" + (dir / "s.txt").string() + "'"),
            0)
      << err;
  bool scene = false;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    eng::Json j = eng::Json::parse(line);
    EXPECT_NE(j["ev"], "error") << line;
    scene = scene || (j["ev"] == "scene" && j["name"] == "main_screen");
  }
  EXPECT_TRUE(scene) << out;
}

}  // namespace
