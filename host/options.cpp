// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

#include "engine/base/message_text.h"
#include "game/app/language.h"
#include "host/process_start.h"
#include "host/xdg_folders.h"

namespace host {

namespace {

// A value of the command line, quoted for a message.
std::string q(const std::string& v) { return eng::quoteForMessage(v); }

// The whole text must be digits: from_chars skips no blanks and takes no sign for an unsigned
// type, and the end test refuses "12x", where reading stops at the x. A number too big for 64 bits
// sets ec and is refused as well, not wrapped.
std::optional<uint64_t> parseUnsigned(const std::string& s) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Reads a decimal number the same way in every locale, with a point and, if wanted, an exponent.
// Negative values pass, so callers test the range themselves.
std::optional<double> parseNumber(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also accepts "inf" and "nan", hence the isfinite test. Without it a NaN would slip
  // through range tests written as `< low || > high`, since both comparisons are false for it.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "WxH" with both at least 1 and at most kMaxFrameSide pixels.
bool parseFrame(const std::string& s, int& w, int& h) {
  // The split is at the first x: "768x1024" gives 768 and 1024. A second x ends up in the height's
  // text and makes parseUnsigned refuse it.
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  auto a = parseUnsigned(s.substr(0, x)), b = parseUnsigned(s.substr(x + 1));
  // The limits are tested on the 64-bit values, before the casts to int below could cut them. w
  // and h are written only when both sides are good, so a failure leaves the caller's values as
  // they were.
  if (!a || !b || *a < 1 || *b < 1 || *a > kMaxFrameSide || *b > kMaxFrameSide) return false;
  w = static_cast<int>(*a);
  h = static_cast<int>(*b);
  return true;
}

// The shared body of the three volume options. It follows the contract of OptionSpec::apply: the
// field is set only for a good value, and the returned text is empty on success.
std::string volume(std::optional<double>& field, const char* name, const std::string& v) {
  auto level = parseVolume(v);
  if (!level) return std::string(name) + " needs a fraction from 0 to 1, not " + q(v);
  field = *level;
  return std::string();
}

// The display options exclude each other; naming the same one twice is harmless.
std::string setDisplay(Options& o, Display d, const char* name) {
  // Compares with what an earlier option stored, so the order does not matter: --kiosk --kiosk
  // passes, while --kiosk --windowed and --windowed --kiosk both fail.
  if (o.display && *o.display != d) return std::string("choose one of --windowed, --fullscreen and --kiosk");
  o.display = d;
  return std::string();
}

// One row of the option table. parseOptions finds the row by name and runs its apply, and usage()
// prints the same row, so a new option needs only a new row unless it conflicts with others.
struct OptionSpec {
  // Written with its leading dashes; parseOptions compares it whole with the argument, after
  // cutting off any "=value".
  const char* name;
  // The text is a placeholder for people, shown in the help and in the message about a missing
  // value; only its being null or not steers the parser.
  const char* value;  // nullptr: a flag
  const char* help;
  // It also makes parseOptions refuse the option when --headless is absent, unless help or the
  // version was asked for.
  bool headlessOnly;  // the test runner's: listed by --help-all only
  // Stores the value; returns an error message, or "" when it is fine.
  std::function<std::string(Options&, const std::string&)> apply;
};

// The table is built once, on the first call, and shared by the parser and the help. The order of
// the rows is the order in which the help lists them. A flag's apply gets an empty string and
// ignores it.
const std::vector<OptionSpec>& specs() {
  static const std::vector<OptionSpec> table = {
      {"--help", nullptr, "print this text and exit (also -h)", false,
       [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
      {"--help-all", nullptr, "print this text with the test runner's options and exit", false,
       [](Options& o, const std::string&) {
         // help has to be set too: main() looks at help and version to decide whether to print and
         // exit, and passes helpAll on only to choose how much to print.
         o.help = o.helpAll = true;
         return std::string();
       }},
      {"--version", nullptr, "print the version and exit", false,
       [](Options& o, const std::string&) {
         o.version = true;
         return std::string();
       }},
      {"--verbose", nullptr, "window: write the game's debug lines to standard error", false,
       [](Options& o, const std::string&) {
         o.verbose = true;
         return std::string();
       }},
      {"--full-redraw", nullptr, "window: draw every frame whole, not only what changed (to compare the cost)", false,
       [](Options& o, const std::string&) {
         o.fullRedraw = true;
         return std::string();
       }},
      {"--windowed", nullptr, "window: show in a window (the default)", false,
       [](Options& o, const std::string&) { return setDisplay(o, Display::Windowed, "--windowed"); }},
      {"--fullscreen", nullptr, "window: fill the screen", false,
       [](Options& o, const std::string&) { return setDisplay(o, Display::Fullscreen, "--fullscreen"); }},
      {"--kiosk", nullptr, "window: fill the screen locked for a child: no cursor, the desktop's shortcuts held", false,
       [](Options& o, const std::string&) { return setDisplay(o, Display::Kiosk, "--kiosk"); }},
      {"--assets", "DIR", "the asset folder (default: `assets` beside the program)", false,
       [](Options& o, const std::string& v) {
         o.assets = v;
         return std::string();
       }},
      {"--language", "CODE", "the language the game speaks, e.g. es or pt_BR (default: the system's)", false,
       [](Options& o, const std::string& v) {
         if (!game::isLanguageCode(v)) return "--language needs a language code such as es or pt_BR, not " + q(v);
         o.language = v;
         return std::string();
       }},
      {"--data-dir", "DIR", "the writable folder (default: $XDG_DATA_HOME/quillabee)", false,
       [](Options& o, const std::string& v) {
         o.dataDir = v;
         return std::string();
       }},
      {"--seed", "N", "seed of the random generator (default: from the clock)", false,
       [](Options& o, const std::string& v) {
         // Takes the full unsigned 64-bit range, 0 included.
         auto n = parseUnsigned(v);
         if (!n) return "--seed needs a whole number, not " + q(v);
         o.seed = *n;
         return std::string();
       }},
      {"--trace", "FILE|-", "write the trace there (headless default: standard output)", false,
       [](Options& o, const std::string& v) {
         o.trace = v;
         return std::string();
       }},
      {"--script", "FILE|-", "the input script (headless: default one frame; window: replayed in real time)", false,
       [](Options& o, const std::string& v) {
         o.script = v;
         return std::string();
       }},
      {"--record", "FILE", "window: write the session's input to FILE as a script", false,
       [](Options& o, const std::string& v) {
         // "-" is refused here, whereas --trace and --script store it like a file name.
         if (v.empty() || v == "-") return std::string("--record needs a file name");
         o.record = v;
         return std::string();
       }},
      {"--pictures-dir", "DIR", "window: where shared pictures go (default: the pictures folder)", false,
       [](Options& o, const std::string& v) {
         o.picturesDir = v;
         return std::string();
       }},
      {"--epoch", "SECONDS", "the wall clock at start, then advancing with the frames (headless default 0)", false,
       [](Options& o, const std::string& v) {
         auto n = parseNumber(v);
         // Both ends are allowed. The limit is cast to a whole number for the message because
         // std::to_string of a double would add six decimals.
         if (!n || *n < 0 || *n > kMaxEpoch)
           return "--epoch needs a number of seconds from 0 to " + std::to_string(static_cast<int64_t>(kMaxEpoch)) +
                  " (the year 9999), not " + q(v);
         o.epoch = *n;
         // Tells an explicit --epoch 0 apart from no --epoch at all, which the number alone could
         // not do.
         o.epochGiven = true;
         return std::string();
       }},
      {"--assisted-pointer", nullptr, "a tap picks up, the pointer moves it, the next tap lets go (no holding down)",
       false,
       [](Options& o, const std::string&) {
         o.assistedPointer = true;
         return std::string();
       }},
      {"--input", "MODE", "play with: touch, keyboard, one-switch or two-switches (default touch)", false,
       [](Options& o, const std::string& v) {
         // The field is assigned before it is tested. That does no harm, because an error makes
         // parseOptions drop the whole Options object.
         o.input = parseInputMode(v);
         if (!o.input) return "--input needs touch, keyboard, one-switch or two-switches, not " + q(v);
         return std::string();
       }},
      {"--scan-seconds", "S", "one switch: seconds the focus rests on each item, 1 to 5 (default 2)", false,
       [](Options& o, const std::string& v) {
         // parseWhole enforces only the upper limit, so "0" gets through it and is refused by the
         // second test. "2.5" fails at the point, as only digits are read.
         auto s = parseWhole(v, 5);
         if (!s || *s < 1) return "--scan-seconds needs a whole number from 1 to 5, not " + q(v);
         o.scanSeconds = static_cast<int>(*s);
         return std::string();
       }},
      {"--switch", "WHAT", "what counts as the switch: key, tap or key-or-tap (default key-or-tap)", false,
       [](Options& o, const std::string& v) {
         // As with --input, an unknown word leaves the field empty and the returned message ends
         // the parse.
         o.switchSource = parseSwitchSource(v);
         if (!o.switchSource) return "--switch needs key, tap or key-or-tap, not " + q(v);
         return std::string();
       }},
      {"--music-volume", "F", "the music's level, 0 to 1 (default 0.2)", false,
       [](Options& o, const std::string& v) { return volume(o.musicVolume, "--music-volume", v); }},
      {"--effects-volume", "F", "the sound effects' level, 0 to 1 (default 1)", false,
       [](Options& o, const std::string& v) { return volume(o.effectsVolume, "--effects-volume", v); }},
      {"--voice-volume", "F", "the voices' level (praise, the title), 0 to 1 (default 1)", false,
       [](Options& o, const std::string& v) { return volume(o.voiceVolume, "--voice-volume", v); }},
      {"--mute", nullptr, "start with the sound off", false,
       [](Options& o, const std::string&) {
         o.mute = true;
         return std::string();
       }},
      {"--play-time", "MIN", "a play-time limit: off, 10, 20 or 30 minutes", false,
       [](Options& o, const std::string& v) {
         // "off" comes back as a present 0, so the test below asks whether there is a value, not
         // whether it is zero.
         auto minutes = parsePlayTime(v);
         if (!minutes) return "--play-time needs off, 10, 20 or 30, not " + q(v);
         o.playTimeMinutes = *minutes;
         return std::string();
       }},
      {"--headless", nullptr, "run without a window or sound device, from a script (the test runner)", false,
       [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--frame", "WxH", "headless: the device frame in pixels (default 768x1024)", true,
       [](Options& o, const std::string& v) {
         // Writes straight into the two frame fields, which parseFrame leaves alone unless the
         // whole text is good.
         if (!parseFrame(v, o.frameWidth, o.frameHeight))
           return "--frame needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxFrameSide) + ", not " +
                  q(v);
         return std::string();
       }},
      {"--shots", "DIR", "headless: the folder the script's `shot` pictures go into (default: the script's own)", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--shots needs a folder");
         o.shotsDir = v;
         return std::string();
       }},
      {"--without-host-method", "NAME", "headless: the host lacks that method (repeatable)", true,
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("--without-host-method needs a method name");
         // Repeats add up here, while for the options that hold one value a later one replaces the
         // earlier.
         o.withoutHostMethods.push_back(v);
         return std::string();
       }},
      {"--monkey", "N", "headless: play N random input events across every screen, print the totals", true,
       [](Options& o, const std::string& v) {
         auto n = parseUnsigned(v);
         // The upper limit fits a 32-bit long, so the cast below keeps the number on platforms
         // where long is that narrow.
         if (!n || *n < 1 || *n > 1000000000) return "--monkey needs a number of events, not " + q(v);
         o.monkey = static_cast<long>(*n);
         return std::string();
       }},
      {"--rules", nullptr,
       "headless: check the monkey's rules after every frame of the script, stop at the first broken", true,
       [](Options& o, const std::string&) {
         o.rules = true;
         return std::string();
       }},
      {"--check-damage", "N",
       "headless: draw every frame damage-tracked and every N-th also whole, stop at the first pixel that differs",
       true,
       [](Options& o, const std::string& v) {
         // Zero is refused because N is an interval between frames; the upper limit keeps the cast
         // to unsigned exact.
         auto n = parseUnsigned(v);
         if (!n || *n < 1 || *n > 1000000) return "--check-damage needs a number of frames, not " + q(v);
         o.checkDamage = static_cast<unsigned>(*n);
         return std::string();
       }},
      {"--settings", "FILE", "headless: read the settings from FILE and write the grown-ups' changes back", true,
       [](Options& o, const std::string& v) {
         if (v.empty() || v == "-") return std::string("--settings needs a file name");
         o.settingsFile = v;
         return std::string();
       }},
      {"--play-time-frames", "N",
       "headless, for tests: a play-time period lasts N frames, not its minutes (the rest of the limit as ever)", true,
       [](Options& o, const std::string& v) {
         auto n = parseUnsigned(v);
         // The same bounds as --monkey, so this cast to long is exact too.
         if (!n || *n < 1 || *n > 1000000000) return "--play-time-frames needs a number of frames, not " + q(v);
         o.playTimeFrames = static_cast<long>(*n);
         return std::string();
       }},
      {"--monkey-script", "FILE", "headless: write the monkey's events to FILE as a script to replay", true,
       [](Options& o, const std::string& v) {
         if (v.empty() || v == "-") return std::string("--monkey-script needs a file name");
         o.monkeyScript = v;
         return std::string();
       }},
      {"--monkey-expect-completions", "N", "headless: the monkey's run fails unless every activity completes N times",
       true,
       [](Options& o, const std::string& v) {
         auto n = parseUnsigned(v);
         // Unlike the other counts, 0 is accepted here; only the upper limit is tested.
         if (!n || *n > 1000000000) return "--monkey-expect-completions needs a number of completions, not " + q(v);
         o.monkeyExpectCompletions = static_cast<long>(*n);
         return std::string();
       }},
  };
  return table;
}

}  // namespace

// Both 0 and 1 are allowed. The result is the fraction itself, not a percentage.
std::optional<double> parseVolume(const std::string& s) {
  auto v = parseNumber(s);
  if (!v || *v < 0 || *v > 1) return std::nullopt;
  return *v;
}

// Returns minutes, with 0 standing for "off"; an empty result means bad text. The numbers are
// compared as text, so "010" and "10.0" are refused although they equal 10.
std::optional<int> parsePlayTime(const std::string& s) {
  if (s == "off") return 0;
  for (int minutes : {10, 20, 30})
    if (s == std::to_string(minutes)) return minutes;
  return std::nullopt;
}

// Accepts only the exact decimal text of an entry of kAwakeMinutes. There is no "off" here, unlike
// parsePlayTime.
std::optional<int> parseAwakeMinutes(const std::string& s) {
  for (int minutes : kAwakeMinutes)
    if (s == std::to_string(minutes)) return minutes;
  return std::nullopt;
}

// Exact lower-case words only. The empty result for other text is distinct from false, so callers
// must test for a value before reading it.
std::optional<bool> parseOnOff(const std::string& s) {
  if (s == "on") return true;
  if (s == "off") return false;
  return std::nullopt;
}

// Reads a whole number from 0 to `most`, both included. A sign, a blank or a point makes it fail,
// so a caller that allows a minus has to strip it first.
std::optional<int64_t> parseWhole(const std::string& s, int64_t most) {
  // Eighteen digits at most reach 999999999999999999, which fits int64_t, so the sum below cannot
  // overflow and the comparison with `most` can wait until the end. Leading zeros count as digits.
  if (s.empty() || s.size() > 18) return std::nullopt;
  int64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    // For "42" n goes 0, 4, 42.
    n = n * 10 + (c - '0');
  }
  if (n > most) return std::nullopt;
  return n;
}

// Goes through the arguments from left to right, lets each option's row store its value, and stops
// at the first error. Rules between options are tested after the loop, so they hold whatever order
// the options came in. The result holds either the options and an empty message, or no options and
// the message without the program's prefix.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
  Options o;
  // Names of the test runner's options seen so far. They cannot be judged inside the loop, since
  // --headless may still follow.
  std::vector<std::string> headlessOnly;
  auto fail = [](std::string text) { return ParsedOptions{std::nullopt, std::move(text)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i] == "-h" ? "--help" : args[i], value;
    bool inlineValue = false;
    // Splits at the first '=' only, so --trace=a=b gives the value "a=b". An argument without
    // leading dashes is left whole and then fails as unknown.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      // Remembered apart from the value because --data-dir= gives an empty value that still counts
      // as given; testing value.empty() would wrongly take the next argument.
      inlineValue = true;
    }
    // Names must match in full; there are no abbreviations. The loop runs to the end of the table,
    // which is fine as long as each name appears once.
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : specs())
      if (arg == s.name) spec = &s;
    // Quotes the argument as typed, with its "=value" and before -h was replaced.
    if (!spec) return fail("unknown option " + q(args[i]) + " (see --help)");
    if (spec->value && !inlineValue) {
      if (i + 1 >= args.size()) return fail(arg + " needs a value: " + arg + " " + spec->value);
      // The next argument is taken as it stands, dashes or not: --trace - stores "-". Moving i
      // past it keeps the loop from reading it again as an option.
      value = args[++i];
    } else if (!spec->value && inlineValue) {
      return fail(arg + " takes no value");
    }
    // Range and spelling errors come from the row itself; this only passes on the first one.
    if (std::string err = spec->apply(o, value); !err.empty()) return fail(err);
    if (spec->headlessOnly) headlessOnly.push_back(arg);
  }
  // From here on the tests need the complete set of options. When several rules are broken, the
  // first in this order is the one reported.
  if (o.monkey && o.script) return fail("--monkey and --script do not go together");
  if (o.monkeyScript && !o.monkey) return fail("--monkey-script needs --monkey");
  if (o.monkeyExpectCompletions && !o.monkey) return fail("--monkey-expect-completions needs --monkey");
  // Help and version are exempt because main() prints them and exits without starting a game. Only
  // the first of the collected names is reported: --monkey 5 --rules without --headless names
  // --monkey.
  if (!o.help && !o.version && !o.headless && !headlessOnly.empty())
    return fail(headlessOnly.front() + " only applies with --headless");
  if (o.headless && o.display) return fail("--windowed, --fullscreen and --kiosk do not apply with --headless");
  // The message names the first one set in the order tested below, not in the order typed:
  // --headless --verbose --record FILE names --record.
  if (o.headless && (o.record || o.picturesDir || o.verbose || o.fullRedraw))
    return fail(std::string(o.record        ? "--record"
                            : o.picturesDir ? "--pictures-dir"
                            : o.verbose     ? "--verbose"
                                            : "--full-redraw") +
                " applies to the window only");
  if (o.record && o.script) return fail("--record and --script do not go together");
  // The empty message goes with a filled options field; main() looks at the field, not at the
  // text, to tell success from failure.
  return {o, ""};
}

// Builds the text from the option table in one or two passes: first the player's options, then,
// for `all`, the test runner's. Without `all` the second list is replaced by a pointer to
// --help-all, and the closing part is the same for both.
std::string usage(bool all) {
  std::string text =
      "Usage: quillabee [OPTION]...\n"
      "Quillabee, a game for young children: look after a mother and her baby.\n"
      "It opens a window (mouse or touchscreen; Escape is the back key).\n\n";
  auto list = [&text](bool runner) {
    for (const OptionSpec& s : specs()) {
      // --headless belongs in the runner's list although its row is not marked headlessOnly, so it
      // is picked out by name. The string_view makes this a comparison of the characters, not of
      // two pointers.
      const bool runnersOwn = s.headlessOnly || std::string_view(s.name) == "--headless";
      if (runnersOwn != runner) continue;
      std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
      // Lines up the help texts at column 32. "  --frame WxH" is 13 characters and gets 19 blanks.
      // A left part of 32 or more would touch its help text, so it gets two blanks and breaks the
      // column instead.
      if (left.size() < 32)
        left.resize(32, ' ');
      else
        left += "  ";
      text += left + s.help + "\n";
    }
  };
  list(false);
  if (all) {
    text += "\nThe test runner:\n";
    list(true);
    text +=
        "\nquillabee --headless --script FILE --trace FILE runs the game frame by frame (1/60 s)\n"
        "from a script of touches and writes a trace of what it does, one JSON object a line.\n";
  } else {
    text += "\nThe test runner's options (--headless and more): quillabee --help-all.\n";
  }
  text +=
      "\nThe window also reads $XDG_CONFIG_HOME/quillabee/quillabee.conf (key = value: display,\n"
      "data-dir, assets, pictures-dir, music-volume, effects-volume, voice-volume, mute, play-time,\n"
      "assisted-pointer, language, window); the command line wins, and the grown-ups' page writes to it. A start-up error "
      "started from the\n"
      "desktop's menu shows in a message box and is kept in $XDG_STATE_HOME/quillabee/last-error.txt.\n"
      "Exit status: 0 on success, 2 for a bad command line or script line (the window skips a bad\n"
      "settings line and names it; --headless --settings stops on it).\n"
      "See quillabee(6).\n";
  return text;
}

// QUILL_VERSION must be a macro for a string literal, because the compiler joins it with the
// literals around it.
std::string versionText() {
  return "quillabee " QUILL_VERSION
         "\n"
         "Copyright 2026 The Quillabee developers.\n"
         "The program is free software under the GNU GPL version 3 or later; its pictures and sounds\n"
         "are CC0 1.0 and its fonts keep their own licence (SIL OFL 1.1).\n"
         "There is NO WARRANTY.\n";
}

// Reads what windowPlaceText() writes. "800x600+-20+40" splits at the x and the two plus signs
// into 800, 600, -20 and 40, giving a window 800 by 600 at x -20, y 40. Nothing is returned unless
// all four parts are good.
std::optional<WindowPlace> parseWindowPlace(const std::string& s) {
  constexpr int64_t kMostSide = 100000;
  // WIDTHxHEIGHT+X+Y, each a whole number, X and Y with an optional minus after their '+'.
  const size_t times = s.find('x'), plus1 = s.find('+'), plus2 = s.find('+', plus1 == std::string::npos ? 0 : plus1 + 1);
  // The last test matters for the height's length below: with the x after the first plus, plus1 -
  // times - 1 would wrap round to a huge unsigned number.
  if (times == std::string::npos || plus1 == std::string::npos || plus2 == std::string::npos || times > plus1)
    return std::nullopt;
  // Takes off one leading minus and leaves the rest to parseWhole, so "-" alone and "--5" both
  // fail. Coordinates may run from -100000 to 100000.
  auto coordinate = [&](const std::string& t) -> std::optional<int64_t> {
    const bool minus = !t.empty() && t[0] == '-';
    const std::optional<int64_t> n = parseWhole(minus ? t.substr(1) : t, kMostSide);
    if (!n) return std::nullopt;
    return minus ? -*n : *n;
  };
  const std::optional<int64_t> w = parseWhole(s.substr(0, times), kMostSide),
                               h = parseWhole(s.substr(times + 1, plus1 - times - 1), kMostSide),
                               x = coordinate(s.substr(plus1 + 1, plus2 - plus1 - 1)), y = coordinate(s.substr(plus2 + 1));
  // A size of 0 is refused, but a coordinate of 0 is fine; hence the tests for a present value
  // come before the tests for zero.
  if (!w || !h || !x || !y || *w == 0 || *h == 0) return std::nullopt;
  // Each number is at most 100000 in size, so the casts to int lose nothing.
  return WindowPlace{static_cast<int>(*w), static_cast<int>(*h), static_cast<int>(*x), static_cast<int>(*y)};
}

// The plus signs are separators and are written even before a negative number: x -20 gives "+-20",
// the form parseWindowPlace() expects.
std::string windowPlaceText(const WindowPlace& p) {
  return std::to_string(p.width) + "x" + std::to_string(p.height) + "+" + std::to_string(p.x) + "+" +
         std::to_string(p.y);
}

// Passes on the empty result of programFolder(), so callers must be ready for there being no
// default folder.
std::optional<std::string> defaultDataDir() { return programFolder("XDG_DATA_HOME", ".local/share"); }

// The candidate asset folders, in order of preference. The list holds at least one entry, whether
// or not the folder exists, and defaultAssetDir() relies on that.
std::vector<std::string> assetPlaces(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = programFile();
  // Used only when the system does not give the program's path. A relative argv0 is then resolved
  // against the current directory, and a null one is replaced by a plain name. The error_code form
  // reports a failure through ec rather than by an exception.
  if (exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : "quillabee", ec);
  std::vector<std::string> places = {(exe.parent_path() / "assets").string()};
#ifdef QUILL_INSTALLED_ASSETS
  // A relative QUILL_INSTALLED_ASSETS is taken from the program's own folder. lexically_normal()
  // folds ".." by text alone, without looking at the disk: /usr/games/../share becomes /usr/share.
  places.push_back((exe.parent_path() / QUILL_INSTALLED_ASSETS).lexically_normal().string());
#endif
  return places;
}

// Returns the first candidate that is a folder. If none is, the first candidate is returned all
// the same, so a result is no proof that the folder exists.
std::string defaultAssetDir(const char* argv0) {
  const std::vector<std::string> places = assetPlaces(argv0);
  // With an error_code, a place that cannot be examined counts as no folder and the search goes
  // on, where the other form of is_directory would throw.
  std::error_code ec;
  for (const std::string& place : places)
    if (std::filesystem::is_directory(place, ec)) return place;
  return places.front();
}

}  // namespace host
