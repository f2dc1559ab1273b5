// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real program headless on a script (a fresh process per run, as a player's restart
// is) and reads back its trace.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app_world.h"
#include "engine/base/trace.h"

namespace game::test {

struct GameRun {
  int status = -1;
  std::vector<eng::Json> lines;

  std::vector<eng::Json> events(const std::string& ev) const {
    std::vector<eng::Json> out;
    for (const eng::Json& line : lines)
      if (line["ev"] == ev) out.push_back(line);
    return out;
  }
  // Effect lines of one sound file.
  std::vector<eng::Json> effects(const std::string& file) const {
    std::vector<eng::Json> out;
    for (const eng::Json& line : events("effect"))
      if (line["file"] == file) out.push_back(line);
    return out;
  }
  // The `node` lines of `name`, one per dump, in order.
  std::vector<eng::Json> nodes(const std::string& name) const {
    std::vector<eng::Json> out;
    for (const eng::Json& line : events("node"))
      if (line["name"] == name) out.push_back(line);
    return out;
  }
  std::vector<std::string> sceneNames() const {
    std::vector<std::string> out;
    for (const eng::Json& line : events("scene")) out.push_back(line["name"]);
    return out;
  }
};

inline std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs `script` with the data folder `dataDir`, a fixed seed and epoch, and `extra` options.
inline GameRun runGame(const std::string& script, const std::string& dataDir,
                       const std::vector<std::string>& extra = {}) {
  const std::filesystem::path dir(dataDir);
  const std::filesystem::path scriptFile = dir.parent_path() / (dir.filename().string() + ".script");
  const std::filesystem::path traceFile = dir.parent_path() / (dir.filename().string() + ".trace");
  std::ofstream(scriptFile) << script;
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + shellQuote(QUILL_PROGRAM) +
                        " --headless --seed 7 --epoch 1700000000 --assets " + shellQuote(QUILL_ASSETS) +
                        " --data-dir " + shellQuote(dataDir) + " --script " + shellQuote(scriptFile.string()) +
                        " --trace " + shellQuote(traceFile.string());
  for (const std::string& arg : extra) command += " " + shellQuote(arg);
  GameRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(traceFile);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) run.lines.push_back(eng::Json::parse(line));
  return run;
}

inline double num(const eng::Json& v) { return v.get<double>(); }

// One frame's worth of tolerance on trace times.
inline constexpr double kFrame = 1.0 / 60 + 1e-6;

}  // namespace game::test
