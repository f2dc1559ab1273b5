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

// A typo in the settings file never keeps a child from playing: the window skips the line, says
// which one in one line, and uses the rest (it used to stop with status 2). The headless runner
// stays strict, so a test's settings are exactly what it says.
TEST_F(SetupTest, ABadSettingsLineIsSkippedByTheWindowAndStopsTheRunner) {
  fs::create_directories(dir / "config" / "quillabee");
  const fs::path conf = dir / "config" / "quillabee" / "quillabee.conf";
  std::ofstream(conf) << "# for Mia\ndisplay = tiny\nmusic-volume = 0.5\nplay time = 10\n";
  std::ofstream(dir / "s.txt") << "frames 3\n";
  const std::string env = "env XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_STATE_HOME='" +
                          (dir / "state").string() + "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
  const std::string data = " --data-dir '" + (dir / "data").string() + "' --script '" + (dir / "s.txt").string() + "'";
  ASSERT_EQ(run(env + "'" QUILL_PROGRAM "' --trace -" + data), 0) << err;
  EXPECT_NE(err.find("quillabee.conf\", line 2: display must be windowed, fullscreen or kiosk, not \"tiny\" (skipped)\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("quillabee.conf\", line 4: unknown setting \"play time\""), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_NE(out.find("\"ev\":\"music_volume\",\"value\":0.5"), std::string::npos) << "the good line is used: " << out;
  EXPECT_FALSE(fs::exists(dir / "state" / "quillabee" / "last-error.txt")) << "it started";
  // The runner, given the same file, stops on its first bad line.
  ASSERT_EQ(run(env + "'" QUILL_PROGRAM "' --headless --settings '" + conf.string() + "'" + data), 2);
  EXPECT_EQ(err.rfind("quillabee: \"" + conf.string() + "\", line 2: display must be", 0), 0u) << err;
  // Headless runs never read it unless given it.
  EXPECT_EQ(run(env + "'" QUILL_PROGRAM "' --headless" + data), 0) << err;
}

// The window opens where and as large as it was last closed (it used to open at its default size
// in the middle every time); full screen, it leaves the last window's place as it was.
TEST_F(SetupTest, TheWindowOpensWhereItWasLastClosed) {
  const fs::path conf = dir / "config" / "quillabee" / "quillabee.conf";
  std::ofstream(dir / "s.txt") << "frames 3\n";
  const std::string program = "env XDG_CONFIG_HOME='" + (dir / "config").string() +
                              "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" QUILL_PROGRAM "' --data-dir '" +
                              (dir / "data").string() + "' --script '" + (dir / "s.txt").string() + "'";
  ASSERT_EQ(run(program), 0) << err;
  const std::string first = slurp(conf);
  EXPECT_EQ(first.rfind("window = ", 0), 0u) << first;
  fs::create_directories(conf.parent_path());
  std::ofstream(conf, std::ios::trunc) << "# Mia\nwindow = 480x640+10+20\n";
  ASSERT_EQ(run(program), 0) << err;
  EXPECT_EQ(slurp(conf), "# Mia\nwindow = 480x640+10+20\n") << "opened there, so nothing to write";
  std::ofstream(conf, std::ios::trunc) << "window = 500x700+30+40\n";
  ASSERT_EQ(run(program + " --fullscreen"), 0) << err;
  EXPECT_EQ(slurp(conf), "window = 500x700+30+40\n");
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
  // The menu and the software centre speak each language of po/ (they were English only).
  for (const char* line : {"\nGenericName[fr]=Jeu pour les tout-petits\n", "\nComment[de]=Kümmere dich um eine Mutter",
                           "\nKeywords[ru]=дети;", "\nComment=Look after a mother"})
    EXPECT_NE(entry.find(line), std::string::npos) << line << " in " << entry;
  // The page behind "more apps" and "rate" is for parents: set-up, privacy, version and
  // licences, and no made-up address (it used to say there were no more games, and send
  // feedback to a placeholder site).
  const std::string about = slurp(prefix / "share" / "quillabee" / "about" / "index.html");
  for (const std::string part : {"id=\"setup\"", "id=\"privacy\"", "Nothing leaves your device", "id=\"feedback\"",
                                 "id=\"licences\"", "Quillabee " QUILL_VERSION})
    EXPECT_NE(about.find(part), std::string::npos) << part;
  EXPECT_EQ(about.find(".example"), std::string::npos);
  EXPECT_EQ(about.find("no more games"), std::string::npos);
  const std::string metainfo = slurp(prefix / "share" / "metainfo" / "org.quillabee.Quillabee.metainfo.xml");
  for (const char* tag : {"<summary xml:lang=\"zh\">照顾妈妈", "<p xml:lang=\"pl\">Quillabee to gra dla małych dzieci.",
                          "<li xml:lang=\"tr\">şampuan"})
    EXPECT_NE(metainfo.find(tag), std::string::npos) << tag;

  // Moved elsewhere, with nothing but the prefix, it still finds its pictures and sounds.
  const fs::path moved = dir / "moved";
  fs::rename(prefix, moved);
  std::ofstream(dir / "s.txt") << "frames 3\n";
  ASSERT_EQ(
      run("env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + (moved / "bin" / "quillabee").string() +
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
