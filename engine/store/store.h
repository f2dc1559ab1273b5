// SPDX-License-Identifier: GPL-3.0-or-later
// Store: the persisted key-value store (booleans and integers by key) in one readable JSON file
// in the app's writable directory.
//
// Contract:
// - A missing key reads as false / 0 (or the fallback given). Reading a key as the other type
//   converts it (true = 1, non-zero = true).
// - Every set is written through to disk at once (when the value changes), and flush() writes
//   anything not yet on disk, so a value set after the last flush still survives a kill.
//   Writes are atomic (temporary file, sync, rename, directory sync): a crash at any point
//   leaves exactly the old or the new content. A failed write is not retried on the spot: it
//   logs one `error` line naming the step and the system's error, keeps the value in memory
//   (and the old file on disk), and the next set or flush writes again.
// - The file is private (0600) and its folder, when the store creates it, too (0700). Every
//   file operation of a write goes through the FileOps given (tests fail or interrupt each).
//   setBools sets several keys in one write, so a kill cannot leave some of them set and not
//   the others (first-run seeding).
// - The data folder must be the user's own and writable by no one else (group and others
//   could plant files or links in it): otherwise the store logs one `error` line saying why
//   and the game runs without saving (values live in memory only; nothing is read from or
//   written into that folder). At start, temporary files that saves of processes no longer
//   running left behind are removed.
// - A file that cannot be read or is corrupt (empty, truncated, garbage, larger than
//   kMaxFileBytes, nested deeper than kMaxDepth, with more than kMaxKeys keys, values that are
//   not booleans or integers) loads as empty, is renamed aside to "<file>.corrupt"
//   (".corrupt.1", ... if taken) for diagnosis, and logs one `error` line. A set that would add keys past kMaxKeys
//   drops them with one `error` line. Loading and saving take time in step with the file's size (n log n in the keys,
//   never a linear search per key). The file holds the keys sorted, one a line, two spaces in: older builds read it and
//   this one reads theirs.
// - Traced: `store_set` {key, type "bool"/"int", value} for every set, `store_flush` per flush.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/file_io.h"

namespace eng {

class Trace;

class Store {
 public:
  static constexpr const char* kFileName = "store.json";
  static constexpr uintmax_t kMaxFileBytes = 1 << 20;
  static constexpr size_t kMaxKeys = 4096;
  static constexpr size_t kMaxDepth = 512;  // arrays and objects within one another

  // Loads `<dataDir>/store.json`; the folder is created at the first write if missing.
  Store(const std::string& dataDir, Trace& trace, FileOps& ops = FileOps::system());
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  bool getBool(const std::string& key, bool fallback = false) const;
  int getInt(const std::string& key, int fallback = 0) const;
  bool contains(const std::string& key) const { return values_.count(key) != 0; }
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  // Sets every pair (each traced as a set) and writes them all at once.
  void setBools(const std::vector<std::pair<std::string, bool>>& values);
  // Makes sure everything set is on disk; false when the write failed.
  bool flush();

  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<bool, int>;
  void load();
  void setAside(const std::string& why);
  // Stores the value in memory; false when nothing changed. Writes nothing. A new key past
  // kMaxKeys is added to `dropped` instead, for one error line per set.
  bool assign(const std::string& key, Value value, std::vector<std::string>* dropped);
  void reportDropped(const std::vector<std::string>& dropped);
  void set(const std::string& key, Value value);
  bool folderRefused();
  bool write();

  std::string path_;
  Trace& trace_;
  FileOps& ops_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool refused_ = false;  // the data folder is not safe: nothing is read or written there
};

}  // namespace eng
