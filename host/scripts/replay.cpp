// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scripts/replay.h"

#include "host/scripts/script_expander.h"

namespace host {

namespace {

// The expanded script written down at the frames its steps come before.
class TimelineWriter : public ScriptSteps {
 public:
  // The writer only refers to the timeline, which must outlive it.
  explicit TimelineWriter(Timeline& t) : t_(t) {}

  long frame() const { return frame_; }
  // The reference points into the vector and holds only until the next input is added, so each
  // caller fills in its own field at once. Fields of other kinds keep their defaults.
  TimedInput& add(TimedInput::Kind kind) {
    t_.inputs.push_back({});
    TimedInput& in = t_.inputs.back();
    in.frame = frame_;
    in.kind = kind;
    return in;
  }

  void touch(eng::TouchPhase phase, eng::Vec2 p) override {
    TimedInput& in = add(TimedInput::Kind::Touch);
    in.phase = phase;
    in.point = p;
  }
  // Nothing else moves the count, so events between two calls share a frame.
  void frames(long n) override { frame_ += n; }
  void keyBack() override { add(TimedInput::Kind::BackKey); }
  void accessKey(AccessKey k) override { add(TimedInput::Kind::Access).key = k; }
  void background() override { add(TimedInput::Kind::Background); }
  void foreground() override { add(TimedInput::Kind::Foreground); }
  void banner(int height) override { add(TimedInput::Kind::Banner).bannerHeight = height; }
  void bannerNone() override { add(TimedInput::Kind::BannerNone); }
  void dump(const std::vector<std::string>& names) override { add(TimedInput::Kind::Dump).names = names; }
  void shot(const std::string& file) override { add(TimedInput::Kind::Shot).file = file; }

 private:
  Timeline& t_;
  long frame_ = 0;
};

}  // namespace

// One expander and one writer serve the whole script, so the frame count runs on across commands.
// A down, `frames 30` and an up give inputs at frames 0 and 30, and a length of 30.
Timeline layOut(const std::vector<Command>& commands) {
  Timeline t;
  TimelineWriter writer(t);
  ScriptExpander expander;
  for (const Command& c : commands) {
    if (!expander.play(c, writer)) {
      // Stamped with the frame reached so far; later commands are not laid out.
      writer.add(TimedInput::Kind::Quit);
      break;
    }
  }
  t.frames = writer.frame();
  return t;
}

}  // namespace host
