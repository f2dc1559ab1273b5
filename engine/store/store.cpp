// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/store.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::optional<int> asInt(const Json& v) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(hi)) return static_cast<int>(u);
  } else if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i >= lo && i <= hi) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

Store::Store(const std::string& dataDir, Trace& trace, FileOps& ops)
    : path_(joinPath(dataDir, kFileName)), trace_(trace), ops_(ops) {
  load();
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
  if (size > kMaxFileBytes) return setAside("too large (" + std::to_string(size) + " bytes)");
  auto bytes = readFileBytes(path_);
  if (!bytes) return setAside("cannot be read");
  Json doc = Json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return setAside("not valid JSON (truncated or garbage)");
  if (!doc.is_object()) return setAside("not a JSON object");
  std::map<std::string, Value> loaded;
  for (const auto& [key, v] : doc.items()) {
    if (v.is_boolean()) {
      loaded[key] = v.get<bool>();
    } else if (auto i = asInt(v)) {
      loaded[key] = *i;
    } else {
      return setAside("key \"" + key + "\" holds neither a boolean nor an integer");
    }
  }
  values_ = std::move(loaded);
}

void Store::setAside(const std::string& why) {
  values_.clear();
  std::string aside = path_ + ".corrupt";
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n)
    aside = path_ + ".corrupt." + std::to_string(n);
  fs::rename(path_, aside, ec);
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

void Store::set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !dirty_) return;  // already on disk
  values_[key] = value;
  dirty_ = true;
  write();
}

bool Store::flush() {
  trace_.emit("store_flush");
  return !dirty_ || write();
}

bool Store::write() {
  Json doc = Json::object();
  for (const auto& [key, v] : values_) {
    if (const bool* b = std::get_if<bool>(&v))
      doc[key] = *b;
    else
      doc[key] = std::get<int>(v);
  }
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string dir = fs::path(path_).parent_path().string();
  std::string why;
  if (!dir.empty() && !createPrivateDirectories(dir)) {
    why = "cannot create the folder " + dir;
  } else if (writeFileAtomic(path_, text.data(), text.size(), ops_, &why)) {
    dirty_ = false;
    return true;
  }
  trace_.error("store file " + path_ + " cannot be written (" + why + "): the change is kept until the next write");
  return false;
}

}  // namespace eng
