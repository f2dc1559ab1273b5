// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/store.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/base/file_io.h"
#include "engine/base/message_text.h"
#include "engine/base/trace.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Keeps a map of booleans and integers in memory in step with one JSON file. The constructor
// checks the folder before it touches anything there, then clears stale temporaries and loads;
// load() either takes over the whole file or starts empty through setAside(). Setters go through
// assign(), which changes memory and raises dirty_, and then write(), which saves the whole map
// and lowers dirty_ only on success. A failed save is therefore picked up by the next set, flush()
// or the destructor. Once refused_ is set, reads and sets work in memory alone.
std::optional<int> asInt(const Json& v) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // The library counts unsigned numbers as integers too, so they are tested first; read as
  // int64_t, a huge one could wrap into range. 2147483648 is refused here, and so is 1.0, which is
  // held as a floating-point number.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(hi)) return static_cast<int>(u);
  } else if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i >= lo && i <= hi) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Whether the JSON text nests arrays and objects deeper than `limit` (brackets inside strings
// do not count). One pass without recursion, so that the parse after it never sees a document
// deep enough to exhaust the stack.
bool nestsDeeperThan(const std::vector<uint8_t>& text, size_t limit) {
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (uint8_t c : text) {
    if (inString) {
      // A backslash covers just the next character, so an escaped quote does not end the string
      // and a bracket after it is still text.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket at depth 0 is skipped, as the unsigned depth would wrap; the
      // parser rejects such text later.
      --depth;
    }
  }
  return false;
}

}  // namespace

Store::Store(const std::string& dataDir, Trace& trace, FileOps& ops)
    : path_(joinPath(dataDir, kFileName)), trace_(trace), ops_(ops) {
  if (folderRefused()) return;
  removeStaleTemporaries(path_);
  load();
}

bool Store::folderRefused() {
  // Only a refusal is remembered, which also limits it to one error line. An accepted folder is
  // checked again at every write.
  if (refused_) return true;
  std::string dir = fs::path(path_).parent_path().string();
  // A path without a folder part means the current directory.
  if (dir.empty()) dir = ".";
  auto why = untrustedFolderReason(dir);
  if (!why) return false;
  refused_ = true;
  trace_.error("the data folder " + dir + " is not safe to save in (" + *why +
               "): the game runs without saving; make it yours with mode 0700, or choose another");
  return true;
}

Store::~Store() {
  // Normally nothing is pending (sets write through); this covers a write that failed.
  if (dirty_) write();
}

void Store::load() {
  std::error_code ec;
  auto status = fs::status(path_, ec);
  if (!fs::exists(status)) return;  // first run
  if (!fs::is_regular_file(status)) return setAside("not a regular file");
  uintmax_t size = fs::file_size(path_, ec);
  if (ec) return setAside(ec.message());
  if (size == 0) return setAside("empty");
  // The size is checked before reading, so an oversized file is never brought into memory.
  if (size > kMaxFileBytes) return setAside("too large (" + std::to_string(size) + " bytes)");
  auto bytes = readFileBytes(path_);
  if (!bytes) return setAside("cannot be read");
  if (nestsDeeperThan(*bytes, kMaxDepth))
    return setAside("nested deeper than " + std::to_string(kMaxDepth) + " levels");
  // The sorted object type: the ordered one finds and inserts keys in linear time.
  nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return setAside("not valid JSON (truncated or garbage)");
  if (!doc.is_object()) return setAside("not a JSON object");
  if (doc.size() > kMaxKeys) return setAside("more than " + std::to_string(kMaxKeys) + " keys");
  // Filled apart from values_, so a bad value halfway through cannot leave part of the file
  // loaded.
  std::map<std::string, Value> loaded;
  for (const auto& [key, v] : doc.items()) {
    if (v.is_boolean()) {
      loaded[key] = v.get<bool>();
    } else if (auto i = asInt(v)) {
      loaded[key] = *i;
    } else {
      return setAside("key " + quoteForMessage(key) + " holds neither a boolean nor an integer");
    }
  }
  values_ = std::move(loaded);
}

void Store::setAside(const std::string& why) {
  values_.clear();
  std::string aside = path_ + ".corrupt";
  std::error_code ec;
  // symlink_status() does not follow links, so a dangling link counts as a taken name. The names
  // tried are ".corrupt", ".corrupt.1" and so on up to ".corrupt.999".
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n)
    aside = path_ + ".corrupt." + std::to_string(n);
  fs::rename(path_, aside, ec);
  // rename() has just reset the error code, so it tells only whether the move worked, not what the
  // name search met.
  std::string kept = ec ? "could not be kept aside (" + ec.message() + ")" : "kept as " + aside;
  trace_.error("store file " + path_ + " is unusable (" + why + "): starting empty; the file " + kept);
}

bool Store::getBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const bool* b = std::get_if<bool>(&it->second)) return *b;
  return std::get<int>(it->second) != 0;
}

int Store::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return std::get<bool>(it->second) ? 1 : 0;
}

void Store::setBool(const std::string& key, bool value) {
  trace_.emit("store_set", {{"key", key}, {"type", "bool"}, {"value", value}});
  set(key, value);
}

void Store::setInt(const std::string& key, int value) {
  trace_.emit("store_set", {{"key", key}, {"type", "int"}, {"value", value}});
  set(key, value);
}

void Store::setBools(const std::vector<std::pair<std::string, bool>>& values) {
  bool changed = false;
  std::vector<std::string> dropped;
  for (const auto& [key, value] : values) {
    trace_.emit("store_set", {{"key", key}, {"type", "bool"}, {"value", value}});
    // assign() stands on the left of the || so that it runs for every pair; the other way round,
    // the first change would skip the rest.
    changed = assign(key, value, &dropped) || changed;
  }
  reportDropped(dropped);
  if (changed) write();
}

bool Store::assign(const std::string& key, Value value, std::vector<std::string>* dropped) {
  auto it = values_.find(key);
  // While a failed write is pending, setting the same value again still counts as a change, which
  // makes the caller write again. The type counts as well: the integer 1 over a stored true is a
  // change.
  if (it != values_.end() && it->second == value && !dirty_) return false;  // already on disk
  // The limit applies to new keys only; a full store still accepts new values for keys it has.
  if (it == values_.end() && values_.size() >= kMaxKeys) {
    dropped->push_back(key);
    return false;
  }
  values_[key] = value;
  dirty_ = true;
  return true;
}

void Store::reportDropped(const std::vector<std::string>& dropped) {
  if (dropped.empty()) return;
  std::string keys;
  // At most three keys are named: five dropped keys give three names and "and 2 more".
  for (size_t i = 0; i < dropped.size() && i < 3; ++i) keys += (i ? ", " : "") + quoteForMessage(dropped[i]);
  if (dropped.size() > 3) keys += " and " + std::to_string(dropped.size() - 3) + " more";
  trace_.error("store file " + path_ + " holds " + std::to_string(kMaxKeys) + " keys already: " + keys +
               (dropped.size() == 1 ? " is" : " are") + " not kept");
}

void Store::set(const std::string& key, Value value) {
  std::vector<std::string> dropped;
  if (assign(key, value, &dropped)) write();
  reportDropped(dropped);
}

bool Store::flush() {
  trace_.emit("store_flush");
  // With nothing pending this succeeds without touching the disk.
  return !dirty_ || write();
}

bool Store::write() {
  std::string dir = fs::path(path_).parent_path().string();
  // Returning here leaves dirty_ set, and the values stay readable in memory.
  if (folderRefused()) return false;
  // Written by hand in one pass over the sorted keys: what dump(2) of the object would give.
  std::string text = values_.empty() ? "{}" : "{";
  for (const auto& [key, v] : values_) {
    // A length of 1 means only the opening brace is there, so the first key gets no comma before
    // it.
    text += text.size() == 1 ? "\n  " : ",\n  ";
    // Going through the library escapes quotes and control characters in the key. Invalid UTF-8 is
    // replaced, where the default handler would throw.
    text += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += ": ";
    if (const bool* b = std::get_if<bool>(&v))
      text += *b ? "true" : "false";
    else
      text += std::to_string(std::get<int>(v));
  }
  if (!values_.empty()) text += "\n}";
  text += "\n";
  std::string why;
  // Either step fills in the reason for the error line below. With no folder part there is nothing
  // to create.
  if (!dir.empty() && !createPrivateDirectories(dir)) {
    why = "cannot create the folder " + dir;
  } else if (writeFileAtomic(path_, text.data(), text.size(), ops_, &why)) {
    // Cleared only once the file is in place, so every failure path keeps the change pending.
    dirty_ = false;
    return true;
  }
  trace_.error("store file " + path_ + " cannot be written (" + why + "): the change is kept until the next write");
  return false;
}

}  // namespace eng
