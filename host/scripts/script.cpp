// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scripts/script.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/base/byte_order_mark.h"
#include "engine/base/file_io.h"
#include "engine/base/message_text.h"

namespace host {

namespace {

// The whole word must be a number, so "1.5s" is refused. from_chars takes no leading plus, which
// is why it is stepped over here, and it does accept "inf" and "nan", which the finite check turns
// away.
std::optional<double> number(const std::string& s) {
  double v = 0;
  const char* b = s.data();
  if (!s.empty() && s[0] == '+') ++b;
  auto [end, ec] = std::from_chars(b, s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || b == s.data() + s.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// Whole numbers from 0 up: "12" passes, while "12.5", "+12", "-1" and a value too large for a long
// do not.
std::optional<long> count(const std::string& s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < 0) return std::nullopt;
  return v;
}

// Longest sensible run: about a day of frames, so a typo cannot make a run that never ends.
constexpr long kMaxFrames = 60L * 60 * 60 * 24;

// Turns the words of one line into a command. The words must be filled in before parse() is
// called, and when it returns false, `error` says why and the command may be half filled.
struct LineParser {
  std::vector<std::string> words;
  std::string error;

  static std::string q(const std::string& word) { return eng::quoteForMessage(word); }

  // A picture stays inside the pictures folder: a relative path that never climbs out.
  bool shotFile(const std::string& w, std::string& file) {
    const std::filesystem::path p(w);
    bool climbs = false;
    // Compared part by part, so "a/../b.png" is refused but "a..b.png" is an ordinary name.
    for (const auto& part : p) climbs = climbs || part == "..";
    // Rooted names too (Windows: "/etc" is no absolute path there, but leaves the folder all the same).
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory() || climbs || !p.has_filename())
      return fail(q(w) + " is not a file name inside the pictures folder (no absolute path, no \"..\")");
    file = w;
    return true;
  }

  // Keeps the first reason given, and returns false so that a check can return its result
  // directly.
  bool fail(std::string text) {
    if (error.empty()) error = std::move(text);
    return false;
  }
  // The command itself is words[0], so n counts only what follows it.
  bool arity(size_t n, const char* form) {
    if (words.size() - 1 == n) return true;
    return fail(std::string("expected \"") + form + "\"");
  }
  // Takes the words in pairs from `from` on. A word left without a partner would be passed over
  // silently, so callers check the number of words first.
  bool points(size_t from, std::vector<eng::Vec2>& out) {
    for (size_t i = from; i + 1 < words.size(); i += 2) {
      auto x = number(words[i]), y = number(words[i + 1]);
      auto within = [](std::optional<double> v) { return v && std::fabs(*v) <= kMaxCoordinate; };
      if (!within(x) || !within(y))
        return fail(q(words[i] + " " + words[i + 1]) + " is not a point X Y (each at most " +
                    std::to_string(static_cast<long>(kMaxCoordinate)) + " either way)");
      out.push_back({*x, *y});
    }
    return true;
  }
  bool seconds(const std::string& w, long& frames) {
    auto s = number(w);
    if (!s || *s < 0) return fail(q(w) + " is not a number of seconds");
    // Checked before the conversion, so the rounding never meets a value too large for a long.
    // 86400 seconds make 5184000 frames, exactly the limit, and still pass.
    if (*s * 60 > kMaxFrames) return fail(q(w) + " seconds is too long a time");
    frames = framesFor(*s);
    return true;
  }

  bool parse(Command& c) {
    using T = Command::Type;
    // Needs at least one word; the reader skips blank lines before it gets here.
    const std::string& cmd = words[0];
    if (cmd == "wait") {
      c.type = T::Wait;
      // The order matters: words[1] exists only once arity() has passed.
      return arity(1, "wait SECONDS") && seconds(words[1], c.frames);
    }
    if (cmd == "frames") {
      c.type = T::Frames;
      if (!arity(1, "frames N")) return false;
      auto n = count(words[1]);
      if (!n || *n > kMaxFrames) return fail(q(words[1]) + " is not a number of frames");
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
      // Six words are the command, the time and two points, the fewest a drag can have. After the
      // first two words the rest must pair up: "drag 1 0 0 10 10 20" leaves five and is refused.
      if (words.size() < 6 || (words.size() - 2) % 2 != 0)
        return fail("expected \"drag SECONDS X1 Y1 X2 Y2 [X3 Y3 ...]\"");
      return seconds(words[1], c.frames) && points(2, c.points);
    }
    if (cmd == "key") {
      static constexpr const char* kForm = "expected \"key back|escape|right|left|up|down|tab|shift-tab|enter|space\"";
      if (words.size() != 2) return fail(kForm);
      c.type = T::KeyBack;
      if (words[1] == "back" || words[1] == "escape") return true;
      c.type = T::Access;
      // Relies on the keys up to Space coming first in the enum, in the order of the table in
      // accessKeyWord(). It stops there because the switch words have no "key " to skip.
      for (int k = 0; k <= static_cast<int>(AccessKey::Space); ++k)
        if (words[1] == accessKeyWord(static_cast<AccessKey>(k)) + 4) {  // past "key "
          c.key = static_cast<AccessKey>(k);
          return true;
        }
      return fail(kForm);
    }
    if (cmd == "switch") {
      c.type = T::Access;
      c.key = AccessKey::Switch;
      if (words.size() == 1) return true;
      if (words.size() == 2 && (words[1] == "move" || words[1] == "press")) {
        c.key = words[1] == "move" ? AccessKey::SwitchMove : AccessKey::SwitchPress;
        return true;
      }
      return fail("expected \"switch\", \"switch move\" or \"switch press\"");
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
      // The bound also makes the cast to int below lossless.
      if (!h || *h > 16384) return fail(q(words[1]) + " is not a banner height in pixels (or none)");
      c.bannerHeight = static_cast<int>(*h);
      return true;
    }
    if (cmd == "dump") {
      c.type = T::Dump;
      // With no names after it, `dump` is still accepted and leaves the list empty.
      c.names.assign(words.begin() + 1, words.end());
      return true;
    }
    if (cmd == "shot") {
      c.type = T::Shot;
      if (!arity(1, "shot FILE")) return false;
      return shotFile(words[1], c.file);
    }
    return fail("unknown command " + q(cmd));
  }
};

}  // namespace

// The enum's value is the index, so a new key needs its word at the same place here. The recorder
// writes these words and the parser compares against them, which keeps a recording readable as a
// script.
const char* accessKeyWord(AccessKey k) {
  static constexpr const char* kWords[] = {"key right", "key left",      "key up",      "key down",
                                           "key tab",   "key shift-tab", "key enter",   "key space",
                                           "switch",    "switch move",   "switch press"};
  return kWords[static_cast<int>(k)];
}

// Rounds to the nearest of 60 frames a second: 0.5 s is 30 frames, 0.01 s is 1 and 0.008 s is 0.
long framesFor(double seconds) { return std::lround(seconds * 60.0); }

ScriptReader::ScriptReader(std::string_view text) : text_(eng::withoutByteOrderMark(text)) {}

// Gives one command a call, passing over blank and comment lines. An empty result means either the
// end or an error, so callers must ask error() afterwards. Once an error is set, further calls
// return nothing.
std::optional<Command> ScriptReader::next() {
  while (!error_ && at_ < text_.size()) {
    size_t end = text_.find('\n', at_);
    // A last line without a newline still counts; at_ then lands past the end and the loop stops.
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    // Every line is counted, blank ones too, so the number in a message matches what an editor
    // shows.
    if (++number_ > kMaxScriptLines) return fail("more than " + std::to_string(kMaxScriptLines) + " lines");
    // Measured before the comment is cut off, so a long comment can break the limit too.
    if (line.size() > kMaxLineBytes) return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // A `#` starts a comment wherever it stands, even inside a word, so no file or node name in a
    // script can contain one.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    LineParser p;
    for (size_t w = 0; w < line.size();) {
      // The carriage return counts as space, so files with Windows line ends read the same.
      const char* space = " \t\r\f\v";
      size_t b = line.find_first_not_of(space, w);
      if (b == std::string_view::npos) break;
      size_t e = line.find_first_of(space, b);
      if (e == std::string_view::npos) e = line.size();
      // Each word is copied out of the text, so a command does not depend on the text it was read
      // from.
      p.words.emplace_back(line.substr(b, e - b));
      w = e;
    }
    if (p.words.empty()) continue;
    Command c;
    c.line = number_;
    if (!p.parse(c)) return fail(p.error);
    return c;
  }
  return std::nullopt;
}

std::optional<Command> ScriptReader::fail(const std::string& why) {
  error_ = "line " + std::to_string(number_) + ": " + why;
  // Kept apart from the message, so the line can be named without quoting its contents.
  errorLine_ = number_;
  return std::nullopt;
}

ParsedScript parseScript(std::string_view text) {
  ParsedScript out;
  ScriptReader reader(text);
  while (std::optional<Command> c = reader.next()) out.commands.push_back(std::move(*c));
  if (reader.error()) {
    out.error = reader.error();
    out.errorLine = reader.errorLine();
    out.commands.clear();
  }
  return out;
}

ScriptText readScript(const std::string& path) {
  eng::BoundedRead read = path == "-" ? eng::readStream(STDIN_FILENO, kMaxScriptBytes)
                                      : eng::readRegularFile(path, kMaxScriptBytes);
  ScriptText out;
  // Decides whether messages may repeat words of the script. What comes on standard input may
  // always be quoted, a file only if it belongs to the user.
  out.quotable = path == "-" || read.ownedByUser;
  out.text = std::move(read.text);
  if (!out.text)
    out.error = "cannot read the script " +
                (path == "-" ? std::string("on standard input") : eng::quoteForMessage(path, eng::kQuotedPathBytes)) +
                ": " + read.why;
  return out;
}

// Parses the script once just to find errors, so a bad last line is reported before anything runs.
// The commands are thrown away and the text is returned. `program` is printed directly against the
// message, so it must bring its own separator.
std::optional<std::string> loadScript(const std::string& path, std::string_view program, std::ostream& err) {
  ScriptText script = readScript(path);
  if (!script.text) {
    err << program << script.error << "\n";
    return std::nullopt;
  }
  ScriptReader reader(*script.text);
  while (reader.next()) {
  }
  if (reader.error()) {
    // A file of another user's is not quoted: it could be a link to something private.
    const std::string where = path == "-" ? std::string("on standard input")
                                          : eng::quoteForMessage(path, eng::kQuotedPathBytes);
    const std::string what = script.quotable ? *reader.error()
                                             : "line " + std::to_string(reader.errorLine()) +
                                                   " is not a command (the file is not yours: not quoted)";
    err << program << "script " << where << ", " << what << "\n";
    return std::nullopt;
  }
  return std::move(script.text);
}

// A folder given explicitly wins. Otherwise pictures go beside the script: "runs/a.txt" gives
// "runs", while "a.txt" has no parent and gives ".", as standard input does.
std::string shotsFolder(const std::optional<std::string>& shots, const std::string& scriptPath) {
  if (shots) return *shots;
  if (scriptPath == "-") return ".";
  const std::string folder = std::filesystem::path(scriptPath).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace host
