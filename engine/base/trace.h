// SPDX-License-Identifier: GPL-3.0-or-later
// Trace: the engine's record of everything a player, the platform or the disk would notice.
// Each event is one JSON object {"t": seconds since launch (frame / 60), "ev": name, ...fields}
// handed to the sink in the order things happen. Engine errors and game log lines are events
// too; with no sink the errors go to standard error so a desktop run still shows them, and the
// game's debug lines go nowhere unless `echoLogs` sends them (sink or none) to standard error.
// Nothing is ever written to standard output but through a sink.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

class Trace {
 public:
  using Sink = std::function<void(const std::string& line)>;

  void setSink(Sink sink) { sink_ = std::move(sink); }
  // The game's debug lines (`log`) also go to standard error (the program's --verbose).
  void echoLogs(bool on) { echoLogs_ = on; }
  // The frame whose time stamps the next events; advanced by the director.
  void setFrame(uint64_t frame) { frame_ = frame; }
  double seconds() const { return static_cast<double>(frame_) / 60.0; }

  // Writes {"t", "ev", fields...}; `fields` must be a JSON object (or null for none).
  void emit(std::string_view ev, const Json& fields = nullptr);
  // An engine error: a missing or broken asset, an unreadable file. Never fatal.
  void error(const std::string& text) { emit("error", {{"text", text}}); }
  // A debug log line of the game.
  void log(const std::string& text) { emit("log", {{"text", text}}); }

 private:
  Sink sink_;
  uint64_t frame_ = 0;
  bool echoLogs_ = false;
};

// Numbers in trace lines carry up to three decimals; -0 is written as 0.
double roundForTrace(double v);

}  // namespace eng
