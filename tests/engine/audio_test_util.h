// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files for the audio tests, written into a fresh temporary folder.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/trace.h"

namespace eng::media_test {

// A temporary folder removed with its content at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quill-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::string path_;
};

// The names of the temporary files that crash-safe writes left in `dir` ("<file>.tmp.*").
inline std::vector<std::string> temporariesIn(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().filename().string().find(".tmp.") != std::string::npos) out.push_back(e.path().filename().string());
  return out;
}

// A mono 16-bit PCM WAV of a 440 Hz tone lasting `seconds`.
inline std::vector<uint8_t> makeWav(double seconds, int rate = 8000) {
  uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
  uint32_t dataBytes = frames * 2;
  std::vector<uint8_t> b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(uint32_t(rate));
  u32(uint32_t(rate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))));
  return b;
}

// Collects the trace lines of a test as JSON.
struct TraceLog {
  std::vector<Json> lines;
  void attach(Trace& trace) {
    trace.setSink([this](const std::string& line) { lines.push_back(Json::parse(line)); });
  }
  std::vector<Json> of(const std::string& ev) const {
    std::vector<Json> out;
    for (const auto& l : lines)
      if (l["ev"] == ev) out.push_back(l);
    return out;
  }
};

}  // namespace eng::media_test
