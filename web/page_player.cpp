// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_player.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>

#include "engine/render/frame_placement.h"
#include "host/scripts/script.h"

namespace web {

namespace {

// The next script the page has handed over, or an empty optional.
std::optional<std::string> takeScript() {
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    var t = Module.quillScripts.shift();
    return t === undefined ? 0 : stringToNewUTF8(t);
  }));
  if (!text) return std::nullopt;
  std::string s(text);
  std::free(text);
  return s;
}

// A touch at design point `p`, as the canvas's fraction of its width and height from its top
// left corner (web/pre.js turns that into the page's coordinates): the picture has its place
// in the canvas, with the margins beside it (eng::FramePlacement).
void dispatchTouch(eng::TouchPhase phase, eng::Vec2 p, const eng::FramePlacement& at) {
  const int type = phase == eng::TouchPhase::Began ? 0 : phase == eng::TouchPhase::Moved ? 1 : 2;
  const eng::PixelRect& picture = at.picture;
  const double x = picture.x + p.x / at.design.width * picture.w;
  const double y = picture.y + (1 - p.y / at.design.height) * picture.h;
  EM_ASM({ Module.quillTouch($0, $1, $2); }, type, x / at.output.width, y / at.output.height);
}

}  // namespace

// Every check comes before the timeline is touched, so a refused script changes only error_ and
// one already playing goes on. `frame` becomes the script's frame 0.
void PagePlayer::start(const std::string& text, long frame) {
  if (playing_) {
    error_ = "a script is playing already";
    return;
  }
  const host::ParsedScript parsed = host::parseScript(text);
  if (parsed.error) {
    error_ = *parsed.error;
    return;
  }
  for (const host::Command& c : parsed.commands) {
    using T = host::Command::Type;
    if (c.type == T::Shot || c.type == T::Background || c.type == T::Foreground) {
      error_ = "line " + std::to_string(c.line) + ": the page cannot play shot, background or foreground";
      return;
    }
  }
  error_.clear();
  timeline_ = host::layOut(parsed.commands);
  start_ = frame;
  next_ = 0;
  playing_ = true;
}

void PagePlayer::beforeStep(long frame, eng::Director& director, host::DesktopHostServices& services) {
  if (auto text = takeScript()) {
    start(*text, frame);
    report();
  }
  if (!playing_) return;
  using K = host::TimedInput::Kind;
  const long at = frame - start_;
  for (; next_ < timeline_.inputs.size() && timeline_.inputs[next_].frame <= at; ++next_) {
    const host::TimedInput& in = timeline_.inputs[next_];
    switch (in.kind) {
      case K::Touch: dispatchTouch(in.phase, in.point, director.placement()); break;
      case K::BackKey: EM_ASM({ Module.quillBackKey(); }); break;
      case K::Banner: services.bannerReceived(in.bannerHeight); break;
      case K::BannerNone: services.bannerWithdrawn(); break;
      case K::Dump:
        for (const eng::Json& line : director.dumpNamed(in.names)) director.trace().emit("node", line);
        break;
      case K::Quit: next_ = timeline_.inputs.size(); break;
      default: break;  // refused by start()
    }
  }
  if (next_ >= timeline_.inputs.size() && at >= timeline_.frames) {
    playing_ = false;
    ++played_;
    report();
  }
}

void PagePlayer::report() const {
  // A null pointer arrives as 0 and is reported as null, which tells no error from a message.
  EM_ASM({ Module.quillReportPlay($0, $1, $2 ? UTF8ToString($2) : null); }, playing_, played_,
         error_.empty() ? nullptr : error_.c_str());
}

}  // namespace web
