// SPDX-License-Identifier: GPL-3.0-or-later
// A start-up error reaches a player who has no terminal: a message box and a kept file.
#include "host/startup_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scratch_test.h"

namespace {

namespace fs = std::filesystem;

// Takes the place of the real message box: each one is recorded as "title|text" and reported as
// shown. The callback holds a pointer to this object, so a Boxes must stay where it is for as long
// as a report made from it is in use.
struct Boxes {
  std::vector<std::string> shown;
  host::StartupErrorReport report(bool terminal, const fs::path& state) {
    host::StartupErrorReport r;
    r.toTerminal = terminal;
    r.stateDir = state.string();
    r.showBox = [this](const std::string& title, const std::string& text) {
      shown.push_back(title + "|" + text);
      return true;
    };
    return r;
  }
};

class StartupError : public host::test::ScratchTest {
 protected:
  StartupError() : ScratchTest("startup") {}
};

TEST_F(StartupError, WithoutATerminalItShowsABoxAndKeepsTheTextEachTimeAfresh) {
  Boxes boxes;
  // Neither folder exists yet, so the first call has to create both levels.
  const fs::path state = dir / "state" / "quillabee";
  const std::string file = host::reportStartupError("quillabee: old\n", boxes.report(false, state));
  EXPECT_EQ(file, (state / "last-error.txt").string());
  const std::string text = "quillabee: no asset folder at \"/x\"\n";
  host::reportStartupError(text, boxes.report(false, state));
  EXPECT_EQ(slurp(state / "last-error.txt"), text) << "the last error replaces the one before";
  struct stat st {};
  ASSERT_EQ(stat(state.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode; what is left must give access to the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].rfind("Quillabee|", 0), 0u);
  EXPECT_NE(boxes.shown[1].find(text), std::string::npos) << boxes.shown[1];
  EXPECT_NE(boxes.shown[1].find(file), std::string::npos) << "the box says where the text is kept";
}

TEST_F(StartupError, OnATerminalOrWithNothingToSayNothingMoreHappens) {
  Boxes boxes;
  EXPECT_EQ(host::reportStartupError("quillabee: bad\n", boxes.report(true, dir / "s")), "");
  EXPECT_EQ(host::reportStartupError("", boxes.report(false, dir / "s")), "");
  EXPECT_TRUE(boxes.shown.empty());
  // The folder is checked too, since creating it and leaving it empty would also be a trace.
  EXPECT_FALSE(fs::exists(dir / "s"));
}

TEST_F(StartupError, AStateFolderThatCannotBeWrittenStillShowsTheBox) {
  // A plain file as the parent makes creating the folder fail whatever the user's rights, even for
  // root. The temporary stream closes at the end of the statement, so the file is in place before
  // the call.
  std::ofstream(dir / "plain") << "a file where the folder should go";
  Boxes boxes;
  EXPECT_EQ(host::reportStartupError("quillabee: bad\n", boxes.report(false, dir / "plain" / "quillabee")), "");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].find("kept in"), std::string::npos) << boxes.shown[0];
}

// Nothing here flushes the stream, so the text has to reach the target while the tee is still
// alive.
TEST(TeeStream, WritesThroughAtOnceAndKeepsACopy) {
  std::ostringstream out;
  host::TeeStream tee(out);
  tee << "quillabee: " << 42 << '\n';
  EXPECT_EQ(out.str(), "quillabee: 42\n");
  EXPECT_EQ(tee.text(), "quillabee: 42\n");
}

}  // namespace
