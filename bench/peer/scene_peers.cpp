// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/peer/scene_peers.h"

#include <fstream>
#include <sstream>

#include "bench/peer/disc_file.h"
#include "bench/sprite_scene.h"
#include "engine/base/image.h"

namespace bench {

// Writes the files a peer loads, then drives the peer one question and one answer at a time. The
// constructor, scene() and frames() all go through ask(), which strips the expected prefix from
// the reply. A failure is final: fail() records why and drops the process, and later calls return
// early on the recorded error.
bool writeSceneFolder(const std::string& dir, int count, bool pictures, std::string* error) {
  if (pictures) {
    const std::pair<const char*, eng::Image> files[] = {{"backdrop.png", backdropImage()},
                                                        {"disc.png", discImage(kSpriteSize, 255, 255, 255)},
                                                        {"spark.png", discImage(kSparkSize, 255, 220, 120)}};
    for (const auto& [file, image] : files)
      if (!eng::writePngFile(image, dir + "/" + file)) {
        *error = "cannot write " + dir + "/" + file;
        return false;
      }
  }
  std::ofstream out(dir + "/discs.txt", std::ios::trunc);
  out << formatLayouts(discLayouts(count));
  // Closed before the test, so that a write failing only at the flush is still seen.
  out.close();
  if (!out) *error = "cannot write " + dir + "/discs.txt";
  return static_cast<bool>(out);
}

ScenePeer::ScenePeer(const PeerProgram& program) : title_(program.title), error_(program.missing) {
  if (!error_.empty()) return;
  process_ = std::make_unique<PeerProcess>(program.command, program.env);
  if (!process_->started())
    fail("cannot start " + program.command.front());
  else if (auto r = ask("", "ready "))
    renderer_ = *r;
}

std::optional<std::string> ScenePeer::ask(const std::string& line, const std::string& expected) {
  if (!error_.empty()) return std::nullopt;
  // An empty line is not sent: the constructor passes one to wait for the greeting, which comes
  // unasked.
  if (!line.empty() && !process_->send(line)) {
    fail("it has exited");
    return std::nullopt;
  }
  // With "ready " expected, "ready llvmpipe" returns "llvmpipe".
  std::optional<std::string> answer = process_->readLine();
  if (!answer)
    fail("it exited or stopped answering (after \"" + line + "\")");
  else if (answer->rfind("error ", 0) == 0)
    fail(answer->substr(6));
  else if (answer->rfind(expected, 0) != 0)
    fail("unexpected answer \"" + *answer + "\" to \"" + line + "\"");
  else
    return answer->substr(expected.size());
  return std::nullopt;
}

// Dropping the process closes its input and waits for it to exit, so this can block for some
// seconds.
void ScenePeer::fail(const std::string& why) {
  error_ = why;
  process_.reset();
}

bool ScenePeer::scene() { return ask("scene", "ok").has_value(); }

std::vector<double> ScenePeer::frames(int k) {
  std::vector<double> times;
  const std::optional<std::string> answer = ask("frames " + std::to_string(k), "ms ");
  if (!answer) return times;
  std::istringstream in(*answer);
  for (double ms; in >> ms;) times.push_back(ms);
  // Parsing stops at the first word that is no number: "1.5 x 2" yields one time, which fails for
  // k = 3.
  if (static_cast<int>(times.size()) != k) {
    fail("answered " + std::to_string(times.size()) + " frame times for " + std::to_string(k));
    times.clear();
  }
  return times;
}

}  // namespace bench
