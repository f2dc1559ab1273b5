// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>

namespace host {

namespace {

// Turns script text into commands, all or nothing. Each line loses its comment, is split into
// words and goes to a fresh LineParser, which picks the command by its first word and checks the
// rest. The first bad line ends the parse with its number and message, and no commands are handed
// back.
std::optional<double> number(const std::string& s) {
  double v = 0;
  const char* b = s.data();
  // from_chars takes no leading plus, so it is stepped over here.
  if (!s.empty() && s[0] == '+') ++b;
  auto [end, ec] = std::from_chars(b, s.data() + s.size(), v);
  // The whole word must be used up, so "12px" is refused; from_chars also reads "inf" and "nan",
  // hence the finite check.
  if (ec != std::errc() || end != s.data() + s.size() || b == s.data() + s.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<long> count(const std::string& s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "1.5" stops at the dot and is refused, as are a minus value and one too big for a long.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < 0) return std::nullopt;
  return v;
}

// Longest sensible run: about a day of frames, so a typo cannot make a run that never ends.
constexpr long kMaxFrames = 60L * 60 * 60 * 24;

// Holds the words of one line, at least one: parse reads words[0] and arity subtracts it from the
// count.
struct LineParser {
  std::vector<std::string> words;
  std::string error;

  // Keeps the first message and returns false, so a check can fail and return in one statement.
  bool fail(std::string text) {
    if (error.empty()) error = std::move(text);
    return false;
  }
  bool arity(size_t n, const char* form) {
    if (words.size() - 1 == n) return true;
    return fail(std::string("expected \"") + form + "\"");
  }
  // Reads pairs to the end of the line; callers check the word count first, since an odd last word
  // would be passed over.
  bool points(size_t from, std::vector<eng::Vec2>& out) {
    for (size_t i = from; i + 1 < words.size(); i += 2) {
      auto x = number(words[i]), y = number(words[i + 1]);
      if (!x || !y) return fail("\"" + words[i] + " " + words[i + 1] + "\" is not a point X Y");
      out.push_back({*x, *y});
    }
    return true;
  }
  bool seconds(const std::string& w, long& frames) {
    auto s = number(w);
    if (!s || *s < 0) return fail("\"" + w + "\" is not a number of seconds");
    // Checked before rounding, so lround gets no value out of range; 86400 seconds is exactly the
    // limit and passes.
    if (*s * 60 > kMaxFrames) return fail("\"" + w + "\" seconds is too long a time");
    frames = framesFor(*s);
    return true;
  }

  // On false, `c` may be half filled and must be dropped.
  bool parse(Command& c) {
    using T = Command::Type;
    const std::string& cmd = words[0];
    if (cmd == "wait") {
      c.type = T::Wait;
      // arity goes first, since words[1] exists only once it has passed.
      return arity(1, "wait SECONDS") && seconds(words[1], c.frames);
    }
    if (cmd == "frames") {
      c.type = T::Frames;
      if (!arity(1, "frames N")) return false;
      auto n = count(words[1]);
      if (!n || *n > kMaxFrames) return fail("\"" + words[1] + "\" is not a number of frames");
      c.frames = *n;
      return true;
    }
    struct PointCommand {
      const char* name;
      T type;
    };
    static constexpr PointCommand kPointCommands[] = {
        {"down", T::Down}, {"move", T::Move}, {"up", T::Up}, {"tap", T::Tap}};
    for (const auto& pc : kPointCommands)
      if (cmd == pc.name) {
        c.type = pc.type;
        return arity(2, (std::string(pc.name) + " X Y").c_str()) && points(1, c.points);
      }
    if (cmd == "drag") {
      c.type = T::Drag;
      // Command, seconds and two points make 6 words, and each further point adds 2: 8 is fine, 7
      // is not.
      if (words.size() < 6 || (words.size() - 2) % 2 != 0)
        return fail("expected \"drag SECONDS X1 Y1 X2 Y2 [X3 Y3 ...]\"");
      return seconds(words[1], c.frames) && points(2, c.points);
    }
    if (cmd == "key") {
      c.type = T::KeyBack;
      if (words.size() != 2 || words[1] != "back") return fail("expected \"key back\"");
      return true;
    }
    if (cmd == "background" || cmd == "foreground" || cmd == "quit") {
      c.type = cmd == "background" ? T::Background : cmd == "foreground" ? T::Foreground : T::Quit;
      return arity(0, cmd.c_str());
    }
    if (cmd == "banner") {
      if (!arity(1, "banner HEIGHT|none")) return false;
      if (words[1] == "none") {
        c.type = T::BannerNone;
        return true;
      }
      c.type = T::Banner;
      auto h = count(words[1]);
      // 0 is allowed, and the upper bound lets the height fit an int.
      if (!h || *h > 16384) return fail("\"" + words[1] + "\" is not a banner height in pixels (or none)");
      c.bannerHeight = static_cast<int>(*h);
      return true;
    }
    if (cmd == "dump") {
      c.type = T::Dump;
      c.names.assign(words.begin() + 1, words.end());
      return true;
    }
    if (cmd == "shot") {
      c.type = T::Shot;
      if (!arity(1, "shot FILE")) return false;
      // Words are split at white space, so the file name can hold none.
      c.file = words[1];
      return true;
    }
    return fail("unknown command \"" + cmd + "\"");
  }
};

}  // namespace

// Halves round away from zero: 0.5 s is 30 frames, 0.01 s (0.6) is 1, 0.008 s (0.48) is none.
long framesFor(double seconds) { return std::lround(seconds * 60.0); }

ParsedScript parseScript(const std::string& text) {
  ParsedScript out;
  std::istringstream in(text);
  std::string line;
  // Skipped lines count too, so the number matches the script as written.
  for (int number = 1; std::getline(in, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    LineParser p;
    std::istringstream words(line);
    for (std::string w; words >> w;) p.words.push_back(w);
    if (p.words.empty()) continue;
    Command c;
    c.line = number;
    if (!p.parse(c)) {
      out.error = "line " + std::to_string(number) + ": " + p.error;
      out.commands.clear();
      return out;
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace host
