// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_read: every praise that espeak-ng speaks is read in its own language. For each clip
// of each language recorded with espeak-ng, the synthesiser's phonemes (`--ipa`) of the clip's
// words, with the language's voice, must not switch to another language: a switch such as
// "(en)" means the words were turned into Latin letters and read by English rules (as the
// Mandarin voice that is not the pinyin one does with Chinese characters). The title is left
// out: it is the game's name, which some voices rightly read as the English word it is.
// Without espeak-ng the check is skipped (exit status 77) and says so.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "util.h"
#include "voices.h"

using namespace assetgen;
namespace fs = std::filesystem;

int main() {
  if (!onPath("espeak-ng")) {
    std::printf("assetgen_read: skipped: espeak-ng is not installed (scripts/setup installs it)\n");
    return 77;
  }
  const fs::path scratch = fs::temp_directory_path() / ("assetgen_read_" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  pinToolEnvironment(scratch.string());
  int passed = 0, failed = 0;
  for (const Language& l : languages()) {
    if (l.recipe.engine != "espeak-ng") continue;
    for (int c = 0; c < kVoiceClips - 1; ++c) {
      std::string ipa, err;
      const int rc = run({"espeak-ng", "-q", "--ipa", "-v", l.recipe.voice, l.recipe.words[c]}, &ipa, &err);
      // espeak-ng marks a switch of language as "(xx)" in its phoneme output.
      const bool switched = ipa.find('(') != std::string::npos;
      if (rc == 0 && !switched) {
        ++passed;
        continue;
      }
      ++failed;
      std::printf("%s: \"%s\" with %s reads as %s%s\n", voicePath(l, c).c_str(), l.recipe.words[c].c_str(),
                  l.recipe.voice.c_str(),
                  ipa.c_str(), rc == 0 ? "" : (" (espeak-ng failed: " + err + ")").c_str());
    }
  }
  fs::remove_all(scratch);
  std::printf("assetgen_read: %d clips read in their language, %d not\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
