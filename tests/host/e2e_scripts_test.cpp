// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every script in tests/e2e/ through the real program, headless, and checks the trace
// against the expectations written in the script's own comments:
//   #> {"ev": "store_set", "key": "islevel4"}   a later trace line has all these fields
//                                               (each #> searches after the previous match)
//   #! {"ev": "error"}                           no trace line anywhere has all these fields
//   #@ --without-host-method popup1              extra command-line options
// Every script runs with a fresh data folder, --seed 1 and --epoch 1700000000 unless its #@
// lines say otherwise, so the same script gives the same trace each time. Every frame is drawn
// damage-tracked, and every eighth also whole and compared with it (the pixels
// do not depend on a sanitizer, so its slower build leaves that out).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/trace.h"

namespace {

namespace fs = std::filesystem;
using eng::Json;

std::vector<fs::path> scripts() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(QUILL_E2E_DIR))
    if (e.path().extension() == ".script") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// True when every field of `want` is in `line` with an equal value (objects: recursively).
bool matches(const Json& line, const Json& want) {
  if (!want.is_object()) return line == want;
  if (!line.is_object()) return false;
  for (const auto& [k, v] : want.items())
    if (!line.contains(k) || !matches(line[k], v)) return false;
  return true;
}

struct Expectations {
  std::vector<std::pair<int, Json>> inOrder, never;
  std::string extraArgs;
};

Expectations readExpectations(const fs::path& script) {
  Expectations e;
  std::ifstream in(script);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    auto body = [&](size_t at) { return line.substr(at); };
    if (line.rfind("#>", 0) == 0) e.inOrder.emplace_back(n, Json::parse(body(2)));
    if (line.rfind("#!", 0) == 0) e.never.emplace_back(n, Json::parse(body(2)));
    if (line.rfind("#@", 0) == 0) e.extraArgs += " " + body(2);
  }
  return e;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr const char* kDamageCheck = "";
#else
constexpr const char* kDamageCheck = " --check-damage 8";  // every 8th frame compared
#endif

class Script : public ::testing::TestWithParam<fs::path> {};

TEST_P(Script, PlaysToItsExpectations) {
  const fs::path script = GetParam();
  Expectations want = readExpectations(script);
  ASSERT_FALSE(want.inOrder.empty() && want.never.empty()) << script << " states no expectation";
  fs::path dir = fs::temp_directory_path() / ("quill_e2e_" + std::to_string(getpid()) + "_" + script.stem().string());
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string cmd = "cd '" + dir.string() +
                    "' && env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" QUILL_PROGRAM
                    "' --headless --assets '" QUILL_ASSETS "' --seed 1 --epoch 1700000000 --data-dir data --script '" +
                    script.string() + "' --trace trace.jsonl" + kDamageCheck + want.extraArgs + " 2> stderr.txt";
  int status = std::system(cmd.c_str());
  std::ifstream err(dir / "stderr.txt");
  std::stringstream errText;
  errText << err.rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << errText.str();

  std::vector<Json> trace;
  std::ifstream in(dir / "trace.jsonl");
  for (std::string line; std::getline(in, line);) trace.push_back(Json::parse(line));

  size_t from = 0;
  for (const auto& [n, w] : want.inOrder) {
    auto it = std::find_if(trace.begin() + from, trace.end(), [&](const Json& l) { return matches(l, w); });
    ASSERT_NE(it, trace.end()) << script.filename().string() << ":" << n << ": no trace line after line " << from
                               << " matches " << w.dump();
    from = static_cast<size_t>(it - trace.begin()) + 1;
  }
  for (const auto& [n, w] : want.never) {
    auto it = std::find_if(trace.begin(), trace.end(), [&](const Json& l) { return matches(l, w); });
    EXPECT_EQ(it, trace.end()) << script.filename().string() << ":" << n << ": unexpected " << it->dump();
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(E2E, Script, ::testing::ValuesIn(scripts()), [](const auto& info) {
  std::string name = info.param.stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Script);

}  // namespace
