// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scripts/recorder.h"

#include <cmath>
#include <ctime>

#include "engine/base/message_text.h"

namespace host {

namespace {

// Rounds to three decimals and drops what carries no value: 12.5 gives "12.500" and then "12.5".
// The format always writes three decimals, so for 100 the loop stops at the point in "100." and
// the zeros of the whole part stay. Adding 0.0 turns a negative zero, as from -0.0004, into a
// plain one.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", std::round(v * 1000) / 1000 + 0.0);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

}  // namespace

std::unique_ptr<Recorder> Recorder::open(const std::string& path, uint64_t seed, double epoch, std::string* error,
                                         const std::string& play) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write the recording to " + eng::quoteForMessage(path, eng::kQuotedPathBytes);
    return nullptr;
  }
  std::fputs(header(seed, epoch, play).c_str(), f);
  std::fflush(f);
  // The recorder owns the open file from here and closes it in its destructor. The constructor is
  // private, so make_unique could not call it.
  return std::unique_ptr<Recorder>(new Recorder(f));
}

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

std::string Recorder::header(uint64_t seed, double epoch, const std::string& play) {
  char when[64] = "";
  std::time_t t = static_cast<std::time_t>(epoch);
  std::tm local{};
  if (localtime_r(&t, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  // One string serves both command lines and the `#@` line, so they cannot disagree. The epoch
  // loses its fraction: 1700000000.75 is written as 1700000000.
  const std::string options = "--seed " + std::to_string(seed) + " --epoch " + number(std::floor(epoch)) +
                              (play.empty() ? "" : " " + play);
  return "# A Quillabee session recorded on " + std::string(when) +
         ".\n"
         "# Replay it in a window:  quillabee " +
         options +
         " --script FILE\n"
         "# or headless:            quillabee --headless " +
         options +
         " --script FILE\n"
         "# (the game starts from the saved state of the data folder it is given)\n"
         "#@ " +
         options + "\n";
}

// Writes only the steps not yet in the file: with 10 written and an event at frame 25 it puts
// "frames 15" first. A second event at 25 adds no such line, so both reach the same step.
void Recorder::catchUp(long frame) {
  if (frame > written_) {
    std::fprintf(file_, "frames %ld\n", frame - written_);
    written_ = frame;
  }
}

void Recorder::line(long frame, const std::string& text) {
  catchUp(frame);
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

void Recorder::touch(long frame, eng::TouchPhase phase, eng::Vec2 p) {
  // Any phase but Began and Moved is written as "up".
  const char* word = phase == eng::TouchPhase::Began ? "down" : phase == eng::TouchPhase::Moved ? "move" : "up";
  line(frame, std::string(word) + " " + number(p.x) + " " + number(p.y));
}

void Recorder::backKey(long frame) { line(frame, "key back"); }
void Recorder::accessKey(long frame, AccessKey k) { line(frame, accessKeyWord(k)); }
void Recorder::background(long frame) { line(frame, "background"); }
void Recorder::foreground(long frame) { line(frame, "foreground"); }

void Recorder::finish(long frame) {
  catchUp(frame);
  std::fflush(file_);
}

}  // namespace host
