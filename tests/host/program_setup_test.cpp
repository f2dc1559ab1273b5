// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one start, as every host makes it: what stops it before anything opens, and what
// it gives the host's director.
#include "host/program_setup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/app/language.h"
#include "host/grownups/host_overlay.h"
#include "host/services/host_services_headless.h"
#include "tests/host/scratch_test.h"
#include "tests/host/session_rig.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class ProgramSetupTest : public test::ScratchTest {
 protected:
  ProgramSetupTest() : ScratchTest("setup") {}
  ProgramHost hostWith(const fs::path& assets) const {
    ProgramHost host;
    host.defaultAssets = assets.string();
    host.defaultDataDir = (dir / "data").string();
    host.missingAssetsHint = " (bake them)";
    host.headless = true;
    return host;
  }
};

TEST_F(ProgramSetupTest, AFaultBeforeAnythingOpensIsOneQuotedLine) {
  std::ofstream(dir / "plain") << "a file where a folder should go";
  std::ofstream(dir / "bad\x1b[2J.conf") << "# mine\ndisplay = \x1b[2Jbig\n";
  std::ofstream(dir / "bad.script") << "tap 1 1\nwait forever\n";
  struct Case {
    const char* what;
    std::function<void(Options&, ProgramHost&)> make;
    std::string says;  // how the line starts, after the program's name
  };
  const Case cases[] = {
      {"a settings file's bad line",
       [&](Options&, ProgramHost& h) { h.settingsFile = (dir / "bad\x1b[2J.conf").string(); },
       "\"" + dir.string() +
           "/bad\\x1b[2J.conf\", line 2: display must be windowed, fullscreen or kiosk, not \"\\x1b[2Jbig\""},
      {"a bad script line, found before a missing asset folder",
       [&](Options& o, ProgramHost&) {
         o.script = (dir / "bad.script").string();
         o.assets = (dir / "none").string();
       },
       "script \"" + (dir / "bad.script").string() + "\", line 2"},
      {"an asset folder asked for that is not there",
       [&](Options& o, ProgramHost&) { o.assets = (dir / "no\x1b]0;x\x07where").string(); },
       "no asset folder at \"" + dir.string() + "/no\\x1b]0;x\\x07where\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    ProgramHost host = hostWith(QUILL_ASSETS);
    c.make(options, host);
    std::ostringstream err;
    EXPECT_FALSE(ProgramSetup::check(options, host, err));
    EXPECT_EQ(err.str().rfind("quillabee: " + c.says, 0), 0u) << err.str();
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line: " << err.str();
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
  }
  EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is made past the first fault";
}

TEST_F(ProgramSetupTest, TheSettingsFileGoesUnderTheCommandLine) {
  std::ofstream(dir / "mine.conf") << "language = fr\nplay-time = 20\n";
  Options options;
  options.language = "es";
  ProgramHost host = hostWith(QUILL_ASSETS);
  host.settingsFile = (dir / "mine.conf").string();
  std::ostringstream err;
  std::optional<ProgramSetup> setup = ProgramSetup::check(options, host, err);
  ASSERT_TRUE(setup) << err.str();
  EXPECT_EQ(setup->options().language, "es");
  EXPECT_EQ(setup->options().playTimeMinutes, 20);
  EXPECT_EQ(setup->assets(), QUILL_ASSETS);
  EXPECT_TRUE(fs::is_directory(setup->dataDir()));
}

// A data folder the game cannot have: none (no home), one that cannot be made, or one reached
// through a link another user owns (it used to stop the game, to be made under the working
// folder, and to be followed). The game starts all the same and saves into a private scratch
// folder, gone with the set-up, with one `error` line saying why; the folder asked for is left
// as it was.
TEST_F(ProgramSetupTest, WithoutADataFolderTheGameRunsWithoutSaving) {
  std::ofstream(dir / "plain") << "a file where a folder should go";
  fs::create_directory(dir / "ours");
  std::ofstream(dir / "ours" / "store.json") << "not json";
  const bool root = ::geteuid() == 0;
  if (root) {
    // Another user (uid 65534) plants a link to our folder in a folder all may write into.
    fs::create_directory(dir / "shared");
    ::chmod((dir / "shared").c_str(), 01777);
    const pid_t child = ::fork();
    if (child == 0) {
      const bool planted = ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
                           ::symlink((dir / "ours").c_str(), (dir / "shared" / "data").c_str()) == 0;
      ::_exit(planted ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second user could not plant the link";
  }
  struct Case {
    const char* what;
    std::optional<std::string> asked;
    std::string says;
  };
  std::vector<Case> cases = {
      {"no data folder", std::nullopt, "no data folder ("},
      {"one that cannot be made", (dir / "plain" / "data\xff").string(),
       "cannot create the data folder \"" + dir.string() + "/plain/data\\xff\" ("},
      // A folder that is there but takes no file, even from root (it used to be kept, and each
      // save failed with a line of its own).
      {"one that cannot be written", "/proc/self", "cannot write in the data folder \"/proc/self\" ("},
  };
  if (root)
    cases.push_back({"another user's link to ours", (dir / "shared" / "data").string(),
                     "the data folder \"" + dir.string() + "/shared/data\" is not safe to save in (\"" + dir.string() +
                         "/shared/data\" is a link another user owns (uid 65534))"});
  else
    std::cout << "[ SKIPPED  ] another user's link: needs root, to act as a second user (uid 65534)\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHost host = hostWith(QUILL_ASSETS);
    host.defaultDataDir = c.asked;
    std::ostringstream err;
    std::optional<ProgramSetup> setup = ProgramSetup::check(Options(), host, err);
    ASSERT_TRUE(setup) << err.str();
    EXPECT_EQ(err.str(), "");
    const fs::path scratch = setup->dataDir();
    EXPECT_NE(scratch, c.asked.value_or(""));
    EXPECT_TRUE(fs::is_directory(scratch));
    EXPECT_EQ(fs::status(scratch).permissions() & fs::perms::all, fs::perms::owner_all);
    {
      test::Stage stage;
      ProgramSetup::Started program(*setup, stage.director);
      stage.director.store()->setBool("kept", true);
      std::vector<std::string> errors;
      for (const eng::Json& line : stage.lines)
        if (line["ev"] == "error") errors.push_back(line["text"]);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].rfind(c.says, 0), 0u) << errors[0];
      EXPECT_NE(errors[0].find(": the game runs without saving"), std::string::npos) << errors[0];
      program.stop();
    }
    setup.reset();
    EXPECT_FALSE(fs::exists(scratch)) << "the scratch folder goes with the set-up";
  }
  EXPECT_EQ(slurp(dir / "ours" / "store.json"), "not json") << "our folder was never reached through the link";
  EXPECT_FALSE(fs::exists(dir / "ours" / "store.json.corrupt"));
}

// What writes killed midway left in the data folder and beside the settings file goes at start
// (the store's own, and a screenshot's or the settings' that may not be written again soon).
TEST_F(ProgramSetupTest, StaleTemporariesOfDeadProcessesGoAtStart) {
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string tail = ".tmp." + std::to_string(dead) + ".00112233aabbccdd";
  fs::create_directories(dir / "data");
  fs::create_directories(dir / "config");
  const fs::path left[] = {dir / "data" / ("ScreenShot.png" + tail), dir / "data" / ("store.json" + tail),
                           dir / "config" / ("quillabee.conf" + tail)};
  for (const fs::path& p : left) std::ofstream(p) << "half";
  std::ofstream(dir / "config" / "quillabee.conf") << "# mine\n";
  ProgramHost host = hostWith(QUILL_ASSETS);
  host.settingsFile = (dir / "config" / "quillabee.conf").string();
  std::ostringstream err;
  ASSERT_TRUE(ProgramSetup::check(Options(), host, err)) << err.str();
  for (const fs::path& p : left) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(dir / "config" / "quillabee.conf"));
}

// What the director is given: the asset folder (a missing default is one error, and the game
// still starts), the seed, the sound, the store in the data folder and the fonts; then the
// language, the option before the host's own, and the game's first scene.
TEST_F(ProgramSetupTest, StartsTheGameOnTheHostsDirector) {
  struct Case {
    const char* what;
    fs::path assets;
    std::optional<std::string> option;
    std::vector<std::string> hostLanguages;
    std::string language;
    bool missing;
  };
  const Case cases[] = {
      {"the host's language", QUILL_ASSETS, std::nullopt, {"xx", "fr"}, "fr", false},
      {"the option over the host's", QUILL_ASSETS, "es", {"fr"}, "es", false},
      {"no asset folder", dir / "none", std::nullopt, {}, "en", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.seed = 42;
    options.language = c.option;
    ProgramHost host = hostWith(c.assets);
    host.languages = c.hostLanguages;
    std::ostringstream err;
    std::optional<ProgramSetup> setup = ProgramSetup::check(options, host, err);
    ASSERT_TRUE(setup) << err.str();
    EXPECT_EQ(setup->seed(), 42u);

    test::Stage stage;
    eng::Director& director = stage.director;
    ProgramSetup::Started program(*setup, director);
    EXPECT_EQ(director.textures().assetDir(), c.assets.string());
    EXPECT_TRUE(director.audio() && director.store() && director.fonts());
    std::vector<std::string> errors;
    for (const eng::Json& line : stage.lines)
      if (line["ev"] == "error") errors.push_back(line["text"]);
    std::vector<std::string> expected;
    if (c.missing) expected.push_back("no asset folder at \"" + c.assets.string() + "\" (bake them)");
    EXPECT_EQ(errors, expected);

    HeadlessHostServices services(director, setup->dataDir(), 0);
    HostOverlay overlay(director.trace(), 1);
    test::TinyGame game;
    const GameHooks hooks = game.hooks();
    program.launch(hooks, overlay, services);
    EXPECT_EQ(game.host, &services);
    ASSERT_TRUE(director.runningScene());
    EXPECT_EQ(game::language(), c.language);
    program.stop();
    const size_t traced = stage.lines.size();
    director.trace().log("after the stop");
    EXPECT_EQ(stage.lines.size(), traced) << "the host's sink is let go";
  }
  game::chooseLanguage({}, QUILL_ASSETS);  // English again, for the tests after
}

}  // namespace
}  // namespace host
