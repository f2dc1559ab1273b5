// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "util.h"
#include "voices.h"

namespace assetgen {
namespace {

// Checks parseRecipe on recipes written out as text, comparing the fields it fills or the fault it
// reports, and checks that the real recordings can be read. These eight lines give the words of
// the clips. The parsing tests put their own settings above them, so the line numbers in expected
// faults depend on how many settings come first.
const std::string kClips =
    "perfect.mp3: ¡Perfecto!\nVary_Good.mp3: ¡Muy bien!\nWell_Done.mp3: ¡Bien hecho!\namzing.mp3: ¡Increíble!\n"
    "Excellent.mp3: ¡Excelente!\nGOOD_JOB.mp3: ¡Buen trabajo!\nowsome.mp3: ¡Genial!\ntitle.mp3: ¡Quillabee!\n";

// The text also holds a comment, a blank line and uneven spaces around a value, none of which may
// show in the result.
TEST(VoiceRecipe, ReadsEverySettingAndTheWordsInClipOrder) {
  const Recipe r = parseRecipe(
      "# a comment\n\nengine: pico\nvoice:  es-ES \ntempo: 0.9\ntrim: -45\nrate: 1.5\npitch: 2\nheard: 4\n"
      "licence: CC-BY-SA-4.0\nattribution: someone: with a colon\n" +
          kClips,
      "es/recipe");
  EXPECT_EQ(r.engine, "pico");
  EXPECT_EQ(r.voice, "es-ES");
  EXPECT_DOUBLE_EQ(r.tempo, 0.9);
  EXPECT_DOUBLE_EQ(r.trim, -45);
  EXPECT_DOUBLE_EQ(r.rate, 1.5);
  EXPECT_DOUBLE_EQ(r.pitch, 2);
  EXPECT_EQ(r.heard, 4);
  EXPECT_EQ(r.licence, "CC-BY-SA-4.0");
  // Only the first colon parts the key from the value; later ones belong to the value.
  EXPECT_EQ(r.attribution, "someone: with a colon");
  EXPECT_EQ(r.words[0], "¡Perfecto!");
  EXPECT_EQ(r.words[kVoiceClips - 1], "¡Quillabee!");
}

// The licence is still given here, because a recipe without one is refused.
TEST(VoiceRecipe, LeftOutSettingsKeepTheirDefaults) {
  const Recipe r = parseRecipe("engine: espeak-ng\nvoice: nl+f3\nlicence: CC0-1.0\n" + kClips, "nl/recipe");
  EXPECT_DOUBLE_EQ(r.tempo, 1);
  EXPECT_DOUBLE_EQ(r.trim, -60);
  EXPECT_EQ(r.heard, 6);
  EXPECT_EQ(r.attribution, "");
}

TEST(VoiceRecipe, AFaultNamesTheFileAndLine) {
  const std::string head = "engine: pico\nvoice: es-ES\nlicence: CC0-1.0\n";
  const struct {
    std::string text, error;
  } cases[] = {
      {"engine: loudspeaker\n" + kClips, "x:1: unknown engine \"loudspeaker\""},
      {head + "speed: 2\n" + kClips, "x:4: unknown key \"speed\""},
      {head + "tempo: fast\n" + kClips, "x:4: \"fast\" is not a number"},
      {head + "tempo: 0\n" + kClips, "x:4: the tempo must be above 0"},
      {head + "trim: 45\n" + kClips, "x:4: the trim level is in dB below full scale"},
      {head + "heard: 8\n" + kClips, "x:4: heard is a count of praises, 0 to 7"},
      {head + "heard: 5.5\n" + kClips, "x:4: heard is a count of praises"},
      {head + "voice\n" + kClips, "x:4: no \"key: value\""},
      {head + "voice:\n" + kClips, "x:4: voice has no value"},
      {head + kClips + "title.mp3: again\n", "x:12: title.mp3 given twice"},
      {head + kClips.substr(kClips.find('\n') + 1), "x: no words for perfect.mp3"},
      {"engine: pico\nvoice: es-ES\n" + kClips, "x: no licence"},
  };
  for (const auto& c : cases) {
    try {
      parseRecipe(c.text, "x");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const BakeError& e) {
      // Looks for the expected words anywhere in the message, so a case may give just a part of
      // it.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

// Reads the real files, so a new language needs a non-empty recording for each clip before this
// passes.
TEST(VoiceRecipe, EveryLanguageHasARecipeAndItsRecordings) {
  for (const Language& l : languages())
    for (int c = 0; c < kVoiceClips; ++c) EXPECT_FALSE(readFile(recordingPath(l, c)).empty()) << voicePath(l, c);
}

}  // namespace
}  // namespace assetgen
