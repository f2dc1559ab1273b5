// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/grownups/settings_file.h"

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "engine/base/byte_order_mark.h"
#include "engine/base/file_io.h"
#include "engine/base/message_text.h"
#include "game/app/language.h"
#include "host/xdg_folders.h"

namespace host {

namespace {

// Reads and rewrites a settings file made of "key = value" lines. applySettingsFile() loads the
// text and passes it to applySettings(), which finds each key in the table of settings(); the
// row's function checks the value and fills its field of Options if that is still empty.
// writeSetting() goes the other way: withSetting() changes one line of the text, and the whole
// file is replaced. Errors travel as text and gain the line number and the path on their way out.
std::string trim(const std::string& s) {
  // The carriage return counts as a blank, so a file with \r\n line ends leaves none at the end of
  // a value.
  const char* space = " \t\r";
  size_t b = s.find_first_not_of(space);
  // Without this, a text of blanks only would make substr() throw, as its start would be past the
  // end.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(space) - b + 1);
}

// "~/x" → "$HOME/x"; anything else as it is; nullopt for "~" with no home folder.
std::optional<std::string> expandHome(const std::string& dir) {
  // Only "~" alone or a leading "~/" is expanded; a name such as "~anna/x" is kept as written.
  if (dir != "~" && dir.rfind("~/", 0) != 0) return dir;
  std::optional<std::string> home = homeFolder();
  // One return for two cases: with no home it gives nullopt, and for a bare "~" the home folder
  // itself.
  if (!home || dir == "~") return home;
  // The slash goes along with the tilde, because joining a path that starts with a slash would
  // replace the home folder instead of adding to it.
  return (std::filesystem::path(*home) / dir.substr(2)).string();
}

std::string quotedPath(const std::string& path) { return eng::quoteForMessage(path, eng::kQuotedPathBytes); }

// One row of the table: the key as it is spelled in the file, and the function that knows which
// field of Options it belongs to.
struct Setting {
  const char* key;
  // Stores the value unless the command line set it; returns an error, or "" when fine.
  std::function<std::string(Options&, const std::string&)> apply;
};

// The value is checked even if the field is already set, so a bad line is reported either way and
// only the storing is left out. Whether the folder exists is not looked at.
std::string folder(std::optional<std::string>& field, const char* key, const std::string& value) {
  if (value.empty()) return std::string(key) + " needs a folder";
  std::optional<std::string> dir = expandHome(value);
  if (!dir)
    return std::string(key) + " " + eng::quoteForMessage(value) + " is under the home folder, and HOME names none";
  if (!field) field = std::move(dir);
  return "";
}

// Beyond any count of rounds or date the program writes itself.
constexpr int64_t kMostGateRounds = 1000000, kMostWallClock = int64_t{1} << 40;

// Shared end of most rows: `value` is the parser's result, nullopt when it refused the text, and
// `given` is that text for the message. The refusal is tested before the field, so a wrong value
// is reported even where an earlier setting wins. T must be the same for both optionals, which is
// why some rows convert first.
template <typename T>
std::string checked(std::optional<T>& field, std::optional<T> value, const char* key, const std::string& wants,
                    const std::string& given) {
  if (!value) return std::string(key) + " must be " + wants + ", not " + eng::quoteForMessage(given);
  if (!field) field = value;
  return "";
}

// Built on the first call and kept from then on. The order of the rows is the order in which the
// message for an unknown key lists the known ones.
const std::vector<Setting>& settings() {
  static const std::vector<Setting> table = {
      {"display",
       [](Options& o, const std::string& v) {
         // Names must match exactly, capitals included. A match returns at once, also when the
         // mode was already set and nothing is stored.
         static const std::pair<const char*, Display> kModes[] = {
             {"windowed", Display::Windowed}, {"fullscreen", Display::Fullscreen}, {"kiosk", Display::Kiosk}};
         for (const auto& [name, mode] : kModes)
           if (v == name) {
             if (!o.display) o.display = mode;
             return std::string();
           }
         return "display must be windowed, fullscreen or kiosk, not " + eng::quoteForMessage(v);
       }},
      {"data-dir", [](Options& o, const std::string& v) { return folder(o.dataDir, "data-dir", v); }},
      {"assets", [](Options& o, const std::string& v) { return folder(o.assets, "assets", v); }},
      {"pictures-dir", [](Options& o, const std::string& v) { return folder(o.picturesDir, "pictures-dir", v); }},
      {"music-volume",
       [](Options& o, const std::string& v) {
         return checked(o.musicVolume, parseVolume(v), "music-volume", "a fraction from 0 to 1", v);
       }},
      {"effects-volume",
       [](Options& o, const std::string& v) {
         return checked(o.effectsVolume, parseVolume(v), "effects-volume", "a fraction from 0 to 1", v);
       }},
      {"voice-volume",
       [](Options& o, const std::string& v) {
         return checked(o.voiceVolume, parseVolume(v), "voice-volume", "a fraction from 0 to 1", v);
       }},
      {"mute", [](Options& o, const std::string& v) { return checked(o.mute, parseOnOff(v), "mute", "on or off", v); }},
      {"play-time",
       [](Options& o, const std::string& v) {
         return checked(o.playTimeMinutes, parsePlayTime(v), "play-time", "off, 10, 20 or 30", v);
       }},
      {"assisted-pointer",
       [](Options& o, const std::string& v) {
         return checked(o.assistedPointer, parseOnOff(v), "assisted-pointer", "on or off", v);
       }},
      {"stay-awake",
       [](Options& o, const std::string& v) {
         return checked(o.awakeMinutes, parseAwakeMinutes(v), "stay-awake", "2, 5, 10 or 30", v);
         }},
      {"play-with",
       [](Options& o, const std::string& v) {
         return checked(o.input, parseInputMode(v), "play-with", "touch, keyboard, one-switch or two-switches", v);
       }},
      {"scan-seconds",
       [](Options& o, const std::string& v) {
         // The parser is given only the upper bound, so the lower one is tested here: 0 is turned
         // into nullopt and reported like any other wrong value.
         const std::optional<int64_t> n = parseWhole(v, 5);
         return checked(o.scanSeconds, n && *n >= 1 ? std::optional<int>(static_cast<int>(*n)) : std::nullopt,
                        "scan-seconds", "a whole number from 1 to 5", v);
       }},
      {"switch",
       [](Options& o, const std::string& v) {
         return checked(o.switchSource, parseSwitchSource(v), "switch", "key, tap or key-or-tap", v);
       }},
      {"gate-rounds",
       [](Options& o, const std::string& v) {
         // The bound of 1000000 fits an int, so the cast below loses nothing. Unlike scan-seconds,
         // 0 is a good value here.
         const std::optional<int64_t> n = parseWhole(v, kMostGateRounds);
         return checked(o.gateRounds, n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt, "gate-rounds",
                        "a whole number from 0 to " + std::to_string(kMostGateRounds), v);
       }},
      {"gate-lock-until",
       [](Options& o, const std::string& v) {
         // The bound is 2 to the power of 40, more than 32 bits hold, so this value stays an
         // int64_t.
         return checked(o.gateLockUntil, parseWhole(v, kMostWallClock), "gate-lock-until",
                        "seconds since 1970, a whole number", v);
       }},
      {"play-time-used",
       [](Options& o, const std::string& v) {
         return checked(o.playTimeUsed, parseWhole(v, kMostWallClock), "play-time-used", "seconds, a whole number", v);
       }},
      {"play-time-used-at",
       [](Options& o, const std::string& v) {
         return checked(o.playTimeUsedAt, parseWhole(v, kMostWallClock), "play-time-used-at",
                        "seconds since 1970, a whole number", v);
       }},
      {"language",
       [](Options& o, const std::string& v) {
         std::optional<std::string> code;
         // The test only answers yes or no, so the optional that checked() expects is filled by
         // hand; left empty, it brings up the error.
         if (game::isLanguageCode(v)) code = v;
         return checked(o.language, code, "language", "a code such as en or pt_BR", v);
       }},
      {"window",
       [](Options& o, const std::string& v) {
         return checked(o.windowPlace, parseWindowPlace(v), "window", "WIDTHxHEIGHT+X+Y such as 600x800+40+30", v);
       }},
  };
  return table;
}

}  // namespace

// Gives only the place; the file itself may not exist yet. With no folder to put it in, the result
// is nullopt.
std::optional<std::string> settingsFilePath() {
  std::optional<std::string> folder = programFolder("XDG_CONFIG_HOME", ".config");
  if (!folder) return std::nullopt;
  return eng::joinPath(*folder, "quillabee.conf");
}

// Without `skipped`, the first wrong line ends the work and `options` stays untouched, since all
// changes go to a copy. With it, each wrong line adds a message there, the good lines still count
// and the result is nullopt. Fields already set on entry keep their value, which lets the command
// line win over the file. When `quotable` is false, messages give the line number but nothing of
// the line's text.
std::optional<std::string> applySettings(const std::string& text, Options& options, bool quotable,
                                         std::vector<std::string>* skipped) {
  Options updated = options;
  std::set<std::string> seen;
  std::istringstream in{std::string(eng::withoutByteOrderMark(text))};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& why) {
      return std::to_string(number) + ": " +
             (quotable ? why : std::string("not a valid setting (the file is not yours: not quoted)"));
    };
    // What is wrong with the line, or "" once it is applied (or has nothing to apply).
    std::string wrong = [&]() -> std::string {
      std::string body = trim(line);
      // A # starts a comment only as the first character after the blanks; further on it is part
      // of the value.
      if (body.empty() || body[0] == '#') return "";
      size_t eq = body.find('=');
      if (eq == std::string::npos) return "expected \"key = value\", not " + eng::quoteForMessage(body);
      // Only the first = divides the line, so a value may hold more: "data-dir = /a=b" gives
      // "/a=b".
      std::string key = trim(body.substr(0, eq)), value = trim(body.substr(eq + 1));
      const Setting* setting = nullptr;
      for (const Setting& s : settings())
        if (key == s.key) setting = &s;
      if (!setting) {
        std::string known;
        for (const Setting& s : settings()) known += (known.empty() ? "" : ", ") + std::string(s.key);
        return "unknown setting " + eng::quoteForMessage(key) + " (known: " + known + ")";
      }
      // Has to be tested here, because the row's function would pass over a second value in
      // silence, finding the field already filled.
      if (seen.count(key)) return key + " is set twice";
      Options tried = updated;
      if (std::string err = setting->apply(tried, value); !err.empty()) return err;
      // Noted only after the value was accepted. With `skipped` given, "mute = maybe" followed by
      // "mute = on" reports the first line and applies the second, not calling it set twice.
      seen.insert(key);
      updated = std::move(tried);
      return "";
    }();
    if (number > kMaxSettingsLines) wrong = "more than " + std::to_string(kMaxSettingsLines) + " lines";
    if (wrong.empty()) continue;
    if (!skipped) return fail(wrong);
    skipped->push_back(fail(wrong));
    // Stops at the first line past the limit, so a very long file adds one such message, not one
    // for each line left.
    if (number > kMaxSettingsLines) break;
  }
  options = std::move(updated);
  return std::nullopt;
}

// Gives back the text with the value of `key` replaced, or with a new line for it at the end.
// Comments, blank lines and other settings keep their place and wording. Each line comes back with
// a line end, so a last line lacking one gains it.
std::string withSetting(const std::string& text, const std::string& key, const std::string& value) {
  const std::string_view body = eng::withoutByteOrderMark(text);
  std::string out = text.substr(0, text.size() - body.size());  // a byte-order mark stays
  bool done = false;
  std::istringstream in{std::string(body)};
  std::string line;
  while (std::getline(in, line)) {
    const std::string body = trim(line);
    const size_t eq = body.find('=');
    // Only the first line with the key is changed. One that is commented out does not count, so "#
    // mute = on" stays and the setting gets its own line.
    if (!done && !body.empty() && body[0] != '#' && eq != std::string::npos && trim(body.substr(0, eq)) == key) {
      // The key and its spacing as the grown-up wrote them; only the value changes.
      const size_t at = line.find('=');
      // Everything up to the old value's first character is kept: "mute  =  off" becomes "mute  =
      // on". If nothing follows the =, the line is kept through the = and a blank is put in:
      // "mute=" becomes "mute= on".
      const size_t valueAt = line.find_first_not_of(" \t", at + 1);
      out += line.substr(0, valueAt == std::string::npos ? at + 1 : valueAt) +
             (valueAt == std::string::npos ? " " : "") + value + "\n";
      done = true;
    } else {
      out += line + "\n";
    }
  }
  if (!done) out += key + " = " + value + "\n";
  return out;
}

// Returns nullopt on success, else a message naming the path. The value is written as given,
// without a check against the table, so it must already be in the form the row's parser accepts.
std::optional<std::string> writeSetting(const std::string& path, const std::string& key, const std::string& value,
                                        eng::FileOps& ops) {
  std::error_code ec;
  std::string text;
  if (std::filesystem::exists(path, ec)) {
    eng::BoundedRead read = eng::readRegularFile(path, kMaxSettingsBytes);
    // Stops before anything is written: going on with empty text would replace the file and lose
    // its other settings.
    if (!read.text) return quotedPath(path) + ": cannot be read (" + read.why + ")";
    text = *read.text;
  } else if (const std::filesystem::path folder = std::filesystem::path(path).parent_path(); !folder.empty()) {
    // The result is not looked at here; a folder that could not be made shows up as the failed
    // write below.
    std::filesystem::create_directories(folder, ec);
  }
  const std::string updated = withSetting(text, key, value);
  if (!eng::writeFileAtomic(path, updated.data(), updated.size(), ops)) return quotedPath(path) + ": cannot be written";
  return std::nullopt;
}

std::optional<std::string> applySettingsFile(const std::string& path, Options& options,
                                             std::vector<std::string>* skipped) {
  std::error_code ec;
  // No file is no error: the options simply stay as they are.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  eng::BoundedRead read = eng::readRegularFile(path, kMaxSettingsBytes);
  if (!read.text) {
    const std::string why = quotedPath(path) + ": cannot be read (" + read.why + ")";
    if (!skipped) return why;
    // With `skipped`, an unreadable file counts as one more thing passed over, and the caller goes
    // on without it.
    skipped->push_back(why);
    return std::nullopt;
  }
  // The list may already hold messages from elsewhere; only those added after this point get this
  // file's path in front.
  const size_t before = skipped ? skipped->size() : 0;
  if (auto err = applySettings(*read.text, options, read.ownedByUser, skipped)) return quotedPath(path) + ", line " + *err;
  if (skipped)
    for (size_t i = before; i < skipped->size(); ++i) (*skipped)[i] = quotedPath(path) + ", line " + (*skipped)[i];
  return std::nullopt;
}

}  // namespace host
