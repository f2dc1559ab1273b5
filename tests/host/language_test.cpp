// SPDX-License-Identifier: GPL-3.0-or-later
// The language the runner is started with decides which folder every voice comes from; one it
// has no voices for falls back to English with one log line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/trace.h"

namespace {

namespace fs = std::filesystem;
using eng::Json;

struct Played {
  int status = -1;
  std::vector<Json> voices;  // the effect lines of files under voices/
  std::vector<std::string> logs;
};

// The checkup played through (its steps praise often) with `--language code`.
Played play(const std::string& code) {
  const fs::path dir = fs::temp_directory_path() / ("quill_language_" + std::to_string(getpid()) + "_" + code);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = "cd '" + dir.string() +
                          "' && env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" QUILL_PROGRAM
                          "' --headless --assets '" QUILL_ASSETS
                          "' --seed 1 --epoch 1700000000 --data-dir data --script '" +
                          (fs::path(QUILL_E2E_DIR) / "checkup_play.script").string() +
                          "' --trace trace.jsonl --language " + code + " 2> stderr.txt";
  Played r;
  const int status = std::system(cmd.c_str());
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string text; std::getline(in, text);) {
    const Json line = Json::parse(text);
    if (line["ev"] == "effect" && line["file"].get<std::string>().rfind("voices/", 0) == 0) r.voices.push_back(line);
    if (line["ev"] == "log") r.logs.push_back(line["text"]);
  }
  fs::remove_all(dir);
  return r;
}

size_t logsMentioning(const Played& r, const std::string& what) {
  size_t n = 0;
  for (const std::string& l : r.logs) n += l.find(what) != std::string::npos;
  return n;
}

TEST(Language, EveryVoiceComesFromTheChosenLanguagesFolder) {
  const std::vector<std::string> codes = {"es", "ru", "zh", "pt_BR"};
  std::vector<Played> runs(codes.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < codes.size(); ++i) threads.emplace_back([&, i] { runs[i] = play(codes[i]); });
  for (std::thread& t : threads) t.join();
  for (size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(codes[i]);
    ASSERT_EQ(runs[i].status, 0);
    // The title and at least one praise.
    ASSERT_GE(runs[i].voices.size(), 2u);
    const std::string folder = "voices/" + codes[i].substr(0, 2) + "/";  // pt_BR speaks the pt voices
    for (const Json& v : runs[i].voices) EXPECT_EQ(v["file"].get<std::string>().rfind(folder, 0), 0u) << v.dump();
    EXPECT_EQ(logsMentioning(runs[i], "speaking English"), 0u);
    // The same draws as in any other language: the voices differ only in their folder.
    ASSERT_EQ(runs[i].voices.size(), runs[0].voices.size());
    for (size_t k = 0; k < runs[i].voices.size(); ++k)
      EXPECT_EQ(fs::path(runs[i].voices[k]["file"].get<std::string>()).filename(),
                fs::path(runs[0].voices[k]["file"].get<std::string>()).filename());
  }
}

TEST(Language, OneWithoutVoicesFallsBackToEnglishWithOneLogLine) {
  const Played r = play("xh");
  ASSERT_EQ(r.status, 0);
  ASSERT_GE(r.voices.size(), 2u);
  for (const Json& v : r.voices) EXPECT_EQ(v["file"].get<std::string>().rfind("voices/en/", 0), 0u) << v.dump();
  EXPECT_EQ(logsMentioning(r, "\"xh\" has no voices; speaking English"), 1u);
  EXPECT_EQ(logsMentioning(r, "speaking English"), 1u);
}

}  // namespace
