// SPDX-License-Identifier: GPL-3.0-or-later
// voicegen [--jobs N] [CODE...]: records the voice clips of the languages named (all without
// any) from their recipes into the source tree's voices/<code>/, with the synthesisers on PATH
// (scripts/voices puts them there). The bake never runs it: it copies what this wrote.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sounds.h"
#include "util.h"
#include "voice_recorder.h"
#include "voices.h"

using namespace assetgen;
namespace fs = std::filesystem;

// Turns the arguments into a list of languages, then lets a pool of threads record every clip of
// each through recordVoice. An unknown code or a missing program ends the run before anything is
// recorded. The scratch folder must exist before pinToolEnvironment, which must finish before the
// threads start, as the programs they run use that environment. A failed clip is noted while the
// others go on, and makes the exit status 1.
int main(int argc, char** argv) {
  // hardware_concurrency may return 0 when the count is unknown; the clamp then gives one thread.
  unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<const Language*> langs;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      // As the last argument, without a number, --jobs falls through to the language lookup and
      // ends in the usage message.
      if (a == "--jobs" && i + 1 < argc) {
        jobs = unsigned(std::max(1, std::atoi(argv[++i])));
        continue;
      }
      auto l = std::find_if(languages().begin(), languages().end(), [&](const Language& x) { return a == x.code; });
      if (l == languages().end()) {
        std::fprintf(stderr, "usage: voicegen [--jobs N] [CODE...]; no language \"%s\"\n", a.c_str());
        return 2;
      }
      langs.push_back(&*l);
    }
    if (langs.empty())
      for (const Language& l : languages()) langs.push_back(&l);
  } catch (const BakeError& e) {
    std::fprintf(stderr, "voicegen: %s\n", e.what());
    return 1;
  }
  std::vector<std::string> missing = missingVoiceTools(langs);
  if (!missing.empty()) {
    std::string list;
    for (auto& m : missing) list += " " + m;
    std::fprintf(stderr, "voicegen: missing programs:%s (scripts/voices finds or fetches them)\n", list.c_str());
    return 1;
  }
  const fs::path tmp = fs::temp_directory_path() / ("voicegen_" + std::to_string(::getpid()));
  fs::create_directories(tmp);
  pinToolEnvironment(tmp.string());

  std::atomic<size_t> next{0};
  std::mutex errMutex;
  std::vector<std::string> errors;
  auto worker = [&] {
    // The shared counter hands each index to one thread: were kVoiceClips 10, index 23 would be
    // clip 3 of langs[2].
    for (size_t i; (i = next++) < langs.size() * kVoiceClips;) {
      const Language& l = *langs[i / kVoiceClips];
      const int clip = int(i % kVoiceClips);
      // An exception leaving a thread's function would end the whole program.
      try {
        recordVoice(l, clip, recordingPath(l, clip), tmp.string());
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(errMutex);
        errors.push_back(voicePath(l, clip) + ": " + e.what());
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < jobs; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  fs::remove_all(tmp);
  // Threads finish in no fixed order; sorting keeps the report's order steady.
  std::sort(errors.begin(), errors.end());
  for (auto& e : errors) std::fprintf(stderr, "voicegen: %s\n", e.c_str());
  std::printf("voicegen: %zu clips recorded, %zu failed\n", langs.size() * kVoiceClips - errors.size(), errors.size());
  return errors.empty() ? 0 : 1;
}
