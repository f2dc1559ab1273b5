// SPDX-License-Identifier: GPL-3.0-or-later
// A start-up error reaches a player who has no terminal: a message box and a kept file.
#include "host/startup_error.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/startup_words.h"
#include "scratch_test.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the message box. Each report it makes writes into `shown` through a captured this,
// so the Boxes must outlive the report.
struct Boxes {
  std::vector<std::string> shown;
  host::StartupErrorReport report(bool terminal, const fs::path& state) {
    host::StartupErrorReport r;
    r.toTerminal = terminal;
    r.stateDir = state.string();
    r.showBox = [this](const std::string& title, const std::string& text) {
      // Title and text are joined by "|", which lets one comparison check both. Returning true
      // tells the reporter that the box was shown.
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
  // The test creates neither of these two levels, so the reporter has to make the whole path
  // itself.
  const fs::path state = dir / "state" / "quillabee";
  // This first report exists to be replaced: "old" must be gone from the file after the second
  // one.
  const std::string file = host::reportStartupError("quillabee: old\n", boxes.report(false, state));
  EXPECT_EQ(file, (state / "last-error.txt").string());
  const std::string text = "quillabee: no asset folder at \"/x\"\n";
  host::reportStartupError(text, boxes.report(false, state));
  EXPECT_EQ(slurp(state / "last-error.txt"), "Quillabee could not start.\n\n" + text)
      << "the last error replaces the one before";
  struct stat st {};
  ASSERT_EQ(stat(state.c_str(), &st), 0);
  // The mask strips the file type bits from st_mode and leaves the permissions: the folder is open
  // to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(boxes.shown.size(), 2u);
  // rfind with position 0 can match only at the very start, so this asks whether the box's title
  // is exactly "Quillabee".
  EXPECT_EQ(boxes.shown[1].rfind("Quillabee|", 0), 0u);
  EXPECT_NE(boxes.shown[1].find(text), std::string::npos) << boxes.shown[1];
  EXPECT_NE(boxes.shown[1].find(file), std::string::npos) << "the box says where the text is kept";
}

// The box and the kept file speak the player's language (the program's own words; the lines
// it wrote stay as they were, for a bug report), with what to do when the program knows it.
TEST_F(StartupError, SpeaksThePlayersLanguageAndSaysWhatToDo) {
  const std::string text = "quillabee: no pictures and sounds at \"/x\"\n";
  struct Case {
    std::vector<std::string> languages;
    std::string advice, heading, says, kept;
  };
  // The cases cover a region falling back to its language (de_AT to German), an unknown language
  // passed over for the next in the list (xx, then pt_BR), no advice given, and no known language
  // at all, which ends in English. With an empty `says`, as for ru, the search for it holds for
  // any text.
  const Case cases[] = {
      {{"de_AT"}, host::kMissingAssetsAdvice, "Quillabee konnte nicht starten.", "Installieren Sie Quillabee erneut",
       "Diese Meldung ist gespeichert in:"},
      {{"xx", "pt_BR"}, host::kMissingAssetsAdvice, "Não foi possível iniciar o Quillabee.", "--assets PASTA",
       "Esta mensagem fica guardada em:"},
      {{"ru"}, "", "Не удалось запустить Quillabee.", "", "Это сообщение сохранено в:"},
      {{"xx"}, host::kMissingAssetsAdvice, "Quillabee could not start.", "Install Quillabee again",
       "This message is kept in:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.languages.front());
    Boxes boxes;
    // The cases share one state folder, so each report overwrites the file of the case before and
    // must be read back before the next.
    host::StartupErrorReport report = boxes.report(false, dir / "state");
    report.languages = c.languages;
    const std::string file = host::reportStartupError(text, report, c.advice);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string kept = slurp(file);
    EXPECT_EQ(kept.rfind(c.heading + "\n\n", 0), 0u) << kept;
    EXPECT_NE(kept.find(c.says), std::string::npos) << kept;
    EXPECT_EQ(kept.substr(kept.size() - text.size()), text) << "the program's lines close it";
    // Pins the whole box: the kept text, which already ends its last line, then an empty line, the
    // "kept in" words and the quoted path on a line of its own.
    EXPECT_EQ(boxes.shown[0], "Quillabee|" + kept + "\n" + c.kept + "\n\"" + file + "\"\n");
  }
}

// Every language of po/ has every start-up word compiled into the program.
TEST(StartupWords, EveryLanguageHasEachWord) {
  // Without a minimum, an empty list of catalogues would skip the loop and pass.
  ASSERT_GE(host::startupCatalogues().size(), 11u);
  // Getting the English word back counts as a missing translation, so a catalogue that repeats the
  // English text fails as well.
  for (const host::StartupCatalogue& c : host::startupCatalogues())
    for (const char* word : {host::kCouldNotStart, host::kMissingAssetsAdvice, host::kKeptIn})
      EXPECT_NE(host::startupWord(word, {c.code}), word) << c.code << ": " << word;
}

TEST_F(StartupError, OnATerminalOrWithNothingToSayNothingMoreHappens) {
  Boxes boxes;
  EXPECT_EQ(host::reportStartupError("quillabee: bad\n", boxes.report(true, dir / "s")), "");
  // No terminal this time, so the empty text is the one reason left to stay quiet.
  EXPECT_EQ(host::reportStartupError("", boxes.report(false, dir / "s")), "");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(fs::exists(dir / "s"));
}

TEST_F(StartupError, AStateFolderThatCannotBeWrittenStillShowsTheBox) {
  // A plain file as parent makes creating the folder fail for root too, which permission bits
  // would not.
  std::ofstream(dir / "plain") << "a file where the folder should go";
  Boxes boxes;
  // The empty path says that nothing was kept, and the box must then not point the player to a
  // file.
  EXPECT_EQ(host::reportStartupError("quillabee: bad\n", boxes.report(false, dir / "plain" / "quillabee")), "");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].find("kept in"), std::string::npos) << boxes.shown[0];
}

// Text, a number and a single character go through the tee, and `out` is read with no flush before
// it, so output held back in the tee would show.
TEST(TeeStream, WritesThroughAtOnceAndKeepsACopy) {
  std::ostringstream out;
  host::TeeStream tee(out);
  tee << "quillabee: " << 42 << '\n';
  EXPECT_EQ(out.str(), "quillabee: 42\n");
  EXPECT_EQ(tee.text(), "quillabee: 42\n");
}

}  // namespace
