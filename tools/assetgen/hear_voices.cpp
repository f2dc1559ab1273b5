// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_hear ASSETS_DIR: the English voices are intelligible. A speech recogniser with its
// general US English model and no word list of ours (pocketsphinx_continuous) hears each baked
// praise on a 16 kHz mono copy and must transcribe exactly its words. The title is left out: its
// name is no English word, so the recogniser cannot know it. Without the recogniser the check is
// skipped (exit status 77) and says so.

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "util.h"
#include "voices.h"

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// "Very good!" -> "very good": what the recogniser writes for the words.
std::string transcript(const std::string& words) {
  std::string out;
  for (char c : words) {
    if (std::isalpha(static_cast<unsigned char>(c)))
      out += char(std::tolower(static_cast<unsigned char>(c)));
    else if (c == ' ' && !out.empty() && out.back() != ' ')
      out += ' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen_hear ASSETS_DIR\n");
    return 2;
  }
  if (!onPath("pocketsphinx_continuous") || !onPath("sox")) {
    std::printf("assetgen_hear: skipped: pocketsphinx_continuous is not installed (scripts/setup installs it)\n");
    return 77;
  }
  const fs::path scratch = fs::temp_directory_path() / ("assetgen_hear_" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  pinToolEnvironment(scratch.string());
  int passed = 0, failed = 0;
  for (const Language& l : languages()) {
    if (std::string(l.code) != "en") continue;
    for (int c = 0; c < kVoiceClips - 1; ++c) {
      const std::string clip = std::string(argv[1]) + "/" + voicePath(l, c), wav = (scratch / "clip.wav").string();
      std::string out, err;
      if (run({"sox", clip, "-r", "16000", "-c", "1", "-b", "16", wav}, nullptr, &err) != 0 ||
          run({"pocketsphinx_continuous", "-infile", wav}, &out, &err) != 0) {
        std::printf("FAIL %s: cannot be heard: %s\n", voicePath(l, c).c_str(), err.c_str());
        ++failed;
        continue;
      }
      const std::string want = transcript(l.recipe.words[c]), heard = trimmed(out);
      const bool ok = heard == want;
      std::printf("%s %s: \"%s\" heard as \"%s\"\n", ok ? "ok  " : "FAIL", voicePath(l, c).c_str(), want.c_str(),
                  heard.c_str());
      (ok ? passed : failed)++;
    }
  }
  fs::remove_all(scratch);
  std::printf("assetgen_hear: %d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
