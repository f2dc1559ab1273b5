// SPDX-License-Identifier: GPL-3.0-or-later
// Broken assets: every baked asset in turn is missing, empty, or filled with random bytes, and
// the game still starts and plays the activity that uses it through that activity's script to
// the end, with exactly one `error` line, naming the file.
//
// Which script uses an asset is found by playing each script once over a private copy of the
// assets while inotify reports every file the game opens; each asset is then swept with the
// shortest script that opens it. "To the end" means the script runs to its last line and every
// `#>` expectation in it that is not a `node` dump still holds in order (dumps show pictures and
// poses, which a broken file changes by design). QUILL_SWEEP=all sweeps every asset; otherwise
// one asset of each kind per script (the release build sweeps all, the sanitizer build the subset).
// The scripts play in English; another language's voices (voices/<code>/, the same names as
// the English ones) are swept under the script that opens the English clip of that name, played
// with --language <code>: one clip of each language, as they all go through one path.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/base/trace.h"

namespace {

namespace fs = std::filesystem;
using eng::Json;

enum class Mode { Missing, Empty, Random };
constexpr const char* kModeNames[] = {"missing", "empty", "random bytes"};

struct Script {
  fs::path path;
  std::string extraArgs;      // #@ lines
  std::vector<Json> inOrder;  // #> lines that are not node dumps
  uintmax_t size = 0;         // shorter scripts sweep faster
};

Script readScript(const fs::path& path) {
  Script s{path, "", {}, fs::file_size(path)};
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#@", 0) == 0) s.extraArgs += " " + line.substr(2);
    if (line.rfind("#>", 0) != 0) continue;
    Json want = Json::parse(line.substr(2));
    if (want.value("ev", "") != "node") s.inOrder.push_back(want);
  }
  return s;
}

bool matches(const Json& line, const Json& want) {
  if (!want.is_object()) return line == want;
  if (!line.is_object()) return false;
  for (const auto& [k, v] : want.items())
    if (!line.contains(k) || !matches(line[k], v)) return false;
  return true;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Plays `script` over `assets` (with `extraArgs` added); returns the exit status and leaves the
// trace in `dir`.
int play(const Script& script, const fs::path& assets, const fs::path& dir, const std::string& extraArgs = "") {
  fs::remove_all(dir / "data");
  std::string cmd = "cd '" + dir.string() +
                    "' && env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" QUILL_PROGRAM
                    "' --headless --assets '" +
                    assets.string() + "' --seed 1 --epoch 1700000000 --data-dir data --script '" +
                    script.path.string() + "' --trace trace.jsonl" + script.extraArgs + extraArgs +
                    " > stdout.txt 2> stderr.txt";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The asset files the game opens while playing `script`, by their paths in the asset folder.
std::set<std::string> opened(const Script& script, const fs::path& work) {
  fs::path dir = work / ("discover_" + script.path.stem().string());
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(QUILL_ASSETS, dir / "assets", fs::copy_options::recursive);
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::map<int, std::string> folders;  // watch -> its path in the asset folder, with a '/'
  folders[inotify_add_watch(fd, (dir / "assets").c_str(), IN_OPEN)] = "";
  for (const auto& e : fs::recursive_directory_iterator(dir / "assets"))
    if (e.is_directory())
      folders[inotify_add_watch(fd, e.path().c_str(), IN_OPEN)] = fs::relative(e.path(), dir / "assets").string() + "/";
  std::set<std::string> names;
  if (play(script, dir / "assets", dir) == 0) {
    alignas(inotify_event) char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
      for (char* p = buf; p < buf + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        if (e->len && !(e->mask & IN_ISDIR)) names.insert(folders[e->wd] + e->name);
        p += sizeof(inotify_event) + e->len;
      }
  }
  close(fd);
  fs::remove_all(dir);
  return names;
}

struct Case {
  std::string asset;  // its path in the asset folder
  Mode mode;
  const Script* script;
  std::string extraArgs;  // --language for another language's voice
};

// Mirrors the folder `from` into `to` with a link for each entry, but for the one on the way to
// `asset` (a path below `from`): a folder on the way is mirrored the same way, the asset itself
// left out.
void mirrorWithout(const fs::path& from, const fs::path& to, const fs::path& asset) {
  fs::create_directories(to);
  const fs::path first = *asset.begin();
  for (const auto& e : fs::directory_iterator(from)) {
    if (e.path().filename() != first) {
      fs::create_symlink(e.path(), to / e.path().filename());
    } else if (e.is_directory()) {
      mirrorWithout(e.path(), to / first, asset.lexically_relative(first));
    }
  }
}

// Plays one case; "" when it held, else what went wrong.
std::string sweep(const Case& c, const fs::path& dir) {
  fs::remove_all(dir);
  mirrorWithout(QUILL_ASSETS, dir / "assets", c.asset);
  if (c.mode != Mode::Missing) {
    std::string bytes;
    if (c.mode == Mode::Random) {
      std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(c.asset)));
      bytes.resize(std::max<uintmax_t>(1, fs::file_size(fs::path(QUILL_ASSETS) / c.asset)));
      for (char& b : bytes) b = static_cast<char>(random());
    }
    std::ofstream(dir / "assets" / c.asset, std::ios::binary) << bytes;
  }
  int status = play(*c.script, dir / "assets", dir, c.extraArgs);
  if (status != 0) return "exit status " + std::to_string(status) + ": " + slurp(dir / "stderr.txt");

  std::vector<std::string> errors;
  size_t next = 0;
  std::istringstream trace(slurp(dir / "trace.jsonl"));
  for (std::string text; std::getline(trace, text);) {
    Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) return "a trace line that is not JSON: " + text;
    if (line["ev"] == "error") errors.push_back(line.value("text", ""));
    if (next < c.script->inOrder.size() && matches(line, c.script->inOrder[next])) ++next;
  }
  std::string why;
  if (errors.size() != 1) why += std::to_string(errors.size()) + " error lines";
  if (errors.size() == 1 && errors[0].find(c.asset) == std::string::npos) why += "the error does not name the file";
  if (!why.empty())
    for (const std::string& e : errors) why += "\n    error: " + e;
  const bool stopped = next < c.script->inOrder.size();
  if (stopped) {
    if (!why.empty()) why += "\n    ";
    why += "stopped before " + c.script->inOrder[next].dump();
  }
  if (!why.empty())
    fs::remove_all(dir / "assets");  // keep the trace to look at, not the farm
  else
    fs::remove_all(dir);
  return why;
}

TEST(BrokenAssets, EachOneLeavesItsActivityPlayableWithOneErrorNamingIt) {
  const bool all = [] {
    const char* v = std::getenv("QUILL_SWEEP");
    return v && std::string(v) == "all";
  }();
  const fs::path work = fs::temp_directory_path() / ("quill_sweep_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);

  // The touch play-throughs: a keyboard or switch script follows the hint hand from step to step,
  // and a broken figure leaves the hand nothing to point at, which is no fault of the asset's.
  std::vector<Script> scripts;
  for (const auto& e : fs::directory_iterator(QUILL_E2E_DIR))
    if (e.path().extension() == ".script") {
      Script script = readScript(e.path());
      if (script.extraArgs.find("--input") == std::string::npos) scripts.push_back(std::move(script));
    }
  std::sort(scripts.begin(), scripts.end(), [](const Script& a, const Script& b) { return a.size < b.size; });
  ASSERT_FALSE(scripts.empty());

  // Which files each script opens, all scripts at once.
  std::vector<std::set<std::string>> uses(scripts.size());
  {
    std::vector<std::thread> threads;
    for (size_t i = 0; i < scripts.size(); ++i) threads.emplace_back([&, i] { uses[i] = opened(scripts[i], work); });
    for (std::thread& t : threads) t.join();
  }
  for (size_t i = 0; i < scripts.size(); ++i)
    ASSERT_FALSE(uses[i].empty()) << scripts[i].path << " did not play through with the assets whole";

  // Each asset goes with the shortest script that opens it.
  std::vector<Case> cases;
  std::set<std::pair<const Script*, std::string>> kindsTaken;  // the subset: one of each kind per script
  std::vector<std::string> unused;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(QUILL_ASSETS))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), QUILL_ASSETS));
  std::sort(files.begin(), files.end());
  std::set<std::string> languagesTaken;
  size_t swept = 0;
  for (const fs::path& f : files) {
    const std::string name = f.string();
    // Another language's voice: as its English twin, in that language.
    std::string language, played = name;
    if (f.begin() != f.end() && *f.begin() == "voices" && std::distance(f.begin(), f.end()) == 3) {
      language = std::next(f.begin())->string();
      played = "voices/en/" + f.filename().string();
      if (language == "en") language.clear();
    }
    const Script* by = nullptr;
    for (size_t i = 0; i < scripts.size() && !by; ++i)
      if (uses[i].count(played)) by = &scripts[i];
    if (!by) {
      unused.push_back(name);
      continue;
    }
    if (!language.empty() && !languagesTaken.insert(language).second) continue;
    if (language.empty() && !all && !kindsTaken.insert({by, f.extension().string()}).second) continue;
    ++swept;
    for (Mode m : {Mode::Missing, Mode::Empty, Mode::Random})
      cases.push_back({name, m, by, language.empty() ? "" : " --language " + language});
  }
  ASSERT_FALSE(cases.empty());

  // A handful of programs at a time.
  std::atomic<size_t> nextCase{0};
  std::mutex lock;
  std::vector<std::string> failures;
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      for (size_t i; (i = nextCase++) < cases.size();) {
        const Case& c = cases[i];
        std::string why = sweep(c, work / ("case_" + std::to_string(i)));
        if (why.empty()) continue;
        std::lock_guard<std::mutex> hold(lock);
        failures.push_back(c.asset + " " + kModeNames[static_cast<int>(c.mode)] + " under " +
                           c.script->path.filename().string() + ": " + why + "\n    (in " +
                           (work / ("case_" + std::to_string(i))).string() + ")");
      }
    });
  for (std::thread& t : threads) t.join();

  std::sort(failures.begin(), failures.end());
  std::cout << "swept " << swept << " assets (" << cases.size() << " cases, "
            << (all ? "all" : "one of each kind per script") << "); " << unused.size() << " files no script opens:";
  for (const std::string& u : unused) std::cout << " " << u;
  std::cout << "\n";
  for (const std::string& f : failures) ADD_FAILURE() << f;
  if (failures.empty()) fs::remove_all(work);
}

}  // namespace
