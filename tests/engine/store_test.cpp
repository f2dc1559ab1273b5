// SPDX-License-Identifier: GPL-3.0-or-later
// The persisted store: round trip, write-through, corrupt files, failed writes, and crash
// safety under SIGKILL at arbitrary moments.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"
#include "engine/store/store.h"
#include "tests/engine/audio_test_util.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using media_test::TempDir;
using media_test::temporariesIn;
using media_test::TraceLog;

std::string readText(const std::string& path) {
  auto bytes = readFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log.attach(trace); }
  std::string storeFile() const { return dir.file(Store::kFileName); }
  TempDir dir;
  Trace trace;
  TraceLog log;
};

TEST_F(StoreTest, RoundTripAndMissingKeys) {
  {
    Store s(dir.path(), trace);
    EXPECT_FALSE(s.getBool("isFirst"));
    EXPECT_EQ(s.getInt("level_done"), 0);
    EXPECT_TRUE(s.getBool("absent", true));
    EXPECT_EQ(s.getInt("absent", 7), 7);
    s.setBool("isFirst", true);
    s.setBool("islevel2", false);
    s.setInt("level_done", 1);
    s.setInt("negative", -2147483647 - 1);
    EXPECT_TRUE(s.flush());
  }
  Store s(dir.path(), trace);
  EXPECT_TRUE(s.getBool("isFirst"));
  EXPECT_TRUE(s.contains("islevel2"));
  EXPECT_FALSE(s.getBool("islevel2"));
  EXPECT_EQ(s.getInt("level_done"), 1);
  EXPECT_EQ(s.getInt("negative"), -2147483647 - 1);
  EXPECT_FALSE(s.getBool("islevel3"));
  EXPECT_TRUE(log.of("error").empty());
  // The file is plain text a person can read.
  std::string text = readText(storeFile());
  EXPECT_NE(text.find("\"isFirst\": true"), std::string::npos) << text;
  EXPECT_NE(text.find("\"level_done\": 1"), std::string::npos) << text;
}

TEST_F(StoreTest, SetsReachTheDiskWithoutAFlush) {
  // The game flushes and then sets "level_done" and a completion key: those must not be lost
  // when the app is killed before any later flush.
  Store s(dir.path(), trace);
  s.flush();
  s.setInt("level_done", 1);
  s.setBool("islevel2", true);
  Store other(dir.path(), trace);  // a fresh process would read this
  EXPECT_EQ(other.getInt("level_done"), 1);
  EXPECT_TRUE(other.getBool("islevel2"));
}

TEST_F(StoreTest, SetsAndFlushesAreTraced) {
  Store s(dir.path(), trace);
  s.setBool("isFirst", true);
  s.setInt("level_done", 1);
  s.setBool("isFirst", true);  // unchanged, still a call the game made
  s.flush();
  std::vector<Json> expected = {
      {{"t", 0}, {"ev", "store_set"}, {"key", "isFirst"}, {"type", "bool"}, {"value", true}},
      {{"t", 0}, {"ev", "store_set"}, {"key", "level_done"}, {"type", "int"}, {"value", 1}},
      {{"t", 0}, {"ev", "store_set"}, {"key", "isFirst"}, {"type", "bool"}, {"value", true}},
      {{"t", 0}, {"ev", "store_flush"}},
  };
  EXPECT_EQ(log.lines, expected);
}

TEST_F(StoreTest, CorruptFilesLoadEmptyAndAreKeptAside) {
  static constexpr char kGarbage[] = "\x89PNG\r\n\x1a\n\0\0\xff\xfe junk";
  std::string valid = "{\n  \"isFirst\": true,\n  \"islevel1\": true,\n  \"level_done\": 1\n}\n";
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"garbage", std::string(kGarbage, sizeof kGarbage - 1)},
      {"huge", std::string(Store::kMaxFileBytes + 1, ' ')},
      {"not an object", "[true, 1]"},
      {"a string value", "{\"isFirst\": \"yes\"}"},
      {"an integer out of range", "{\"level_done\": 4294967296}"},
      {"a fraction", "{\"level_done\": 1.5}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    std::string file = d.file(Store::kFileName);
    d.write(Store::kFileName, std::vector<uint8_t>(c.content.begin(), c.content.end()));
    log.lines.clear();
    Store s(d.path(), trace);
    EXPECT_FALSE(s.getBool("isFirst"));
    EXPECT_EQ(s.getInt("level_done"), 0);
    ASSERT_EQ(log.of("error").size(), 1u);
    // Kept aside byte for byte, and the store goes on working.
    EXPECT_EQ(readText(file + ".corrupt"), c.content);
    s.setBool("isFirst", true);
    EXPECT_TRUE(Store(d.path(), trace).getBool("isFirst"));
    EXPECT_EQ(log.of("error").size(), 1u);
  }
}

TEST_F(StoreTest, EarlierCorruptCopiesAreNotOverwritten) {
  dir.write(Store::kFileName, {'x'});
  { Store s(dir.path(), trace); }
  dir.write(Store::kFileName, {'y'});
  { Store s(dir.path(), trace); }
  EXPECT_EQ(readText(storeFile() + ".corrupt"), "x");
  EXPECT_EQ(readText(storeFile() + ".corrupt.1"), "y");
}

TEST_F(StoreTest, UnreadableStoreIsKeptAside) {
  fs::create_directory(storeFile());  // something that is not a file sits at the store's name
  Store s(dir.path(), trace);
  EXPECT_EQ(log.of("error").size(), 1u);
  EXPECT_TRUE(fs::is_directory(storeFile() + ".corrupt"));
  s.setInt("level_done", 1);
  EXPECT_EQ(Store(dir.path(), trace).getInt("level_done"), 1);
}

// Plants a folder at the name of each temporary file before it is created, as if another
// process had got there first: the exclusive create fails, even for root.
class PlantingOps : public FileOps {
 public:
  bool plant = true;
  std::vector<std::string> planted;
  int open(const std::string& path, int flags, mode_t mode) override {
    if (plant && (flags & O_CREAT)) {
      fs::create_directory(path);
      planted.push_back(path);
    }
    return FileOps::open(path, flags, mode);
  }
};

TEST_F(StoreTest, FailedWriteKeepsTheOldFileAndIsRetried) {
  PlantingOps ops;
  ops.plant = false;
  Store s(dir.path(), trace, ops);
  s.setBool("isFirst", true);
  std::string before = readText(storeFile());
  ops.plant = true;
  s.setInt("level_done", 1);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(log.of("error").size(), 2u);
  EXPECT_EQ(readText(storeFile()), before);
  EXPECT_EQ(s.getInt("level_done"), 1);  // kept in memory
  ops.plant = false;
  for (const std::string& p : ops.planted) fs::remove(p);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(Store(dir.path(), trace).getInt("level_done"), 1);
}

TEST_F(StoreTest, MissingDataDirIsCreated) {
  std::string nested = dir.file("a/b");
  Store s(nested, trace);
  s.setBool("isFirst", true);
  EXPECT_TRUE(Store(nested, trace).getBool("isFirst"));
  EXPECT_TRUE(log.of("error").empty());
}

TEST_F(StoreTest, FilesArePrivateToTheUser) {
  std::string nested = dir.file("share/quillabee");
  Store s(nested, trace);
  s.setBool("isFirst", true);
  auto mode = [](const std::string& p) { return fs::status(p).permissions() & fs::perms::all; };
  EXPECT_EQ(mode(nested), fs::perms::owner_all);
  EXPECT_EQ(mode(dir.file("share")), fs::perms::owner_all);
  EXPECT_EQ(mode(nested + "/" + Store::kFileName), fs::perms::owner_read | fs::perms::owner_write);
  // A file an older version left readable to everyone becomes private with the next write.
  ::chmod((nested + "/" + Store::kFileName).c_str(), 0644);
  s.setInt("level_done", 1);
  EXPECT_EQ(mode(nested + "/" + Store::kFileName), fs::perms::owner_read | fs::perms::owner_write);
}

// A data folder that someone else could write into is not used at all: one error saying why,
// the values kept in memory, nothing read from it and nothing written there.
TEST_F(StoreTest, AFolderOthersCanWriteIntoIsNotUsed) {
  struct Case {
    const char* name;
    mode_t mode;
    bool otherOwner;  // given to another user (uid 65534, "nobody")
    const char* why;
  };
  const Case cases[] = {
      {"writable by others", 0777, false, "group or others may write"},
      {"writable by the group", 0770, false, "group or others may write"},
      {"sticky and writable by all", 01777, false, "group or others may write"},
      {"another user's", 0700, true, "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.otherOwner && ::geteuid() != 0) {
      std::cout << "[ SKIPPED  ] " << c.name << ": only root can give a folder to another user\n";
      continue;
    }
    TempDir d;
    const std::string planted = "{\"islevel4\": true}\n";
    std::ofstream(d.file(Store::kFileName)) << planted;
    ASSERT_EQ(::chmod(d.path().c_str(), c.mode), 0);
    if (c.otherOwner) {
      ASSERT_EQ(::chown(d.path().c_str(), 65534, static_cast<gid_t>(-1)), 0);
    }
    log.lines.clear();
    {
      Store s(d.path(), trace);
      EXPECT_FALSE(s.getBool("islevel4"));  // the planted file is not read
      s.setBool("isFirst", true);
      EXPECT_TRUE(s.getBool("isFirst"));  // kept for this run
      EXPECT_FALSE(s.flush());
      auto errors = log.of("error");
      ASSERT_EQ(errors.size(), 1u);
      const std::string text = errors[0]["text"];
      EXPECT_NE(text.find(c.why), std::string::npos) << text;
      EXPECT_NE(text.find("without saving"), std::string::npos) << text;
    }
    EXPECT_EQ(readText(d.file(Store::kFileName)), planted);
    EXPECT_TRUE(temporariesIn(d.path()).empty());
    if (c.otherOwner) ::chown(d.path().c_str(), ::geteuid(), static_cast<gid_t>(-1));
  }
}

// Nesting deep enough to exhaust the stack of a recursive reader (well under the byte cap) is
// refused before the file is parsed: the store starts empty, keeps the file aside, says why.
TEST_F(StoreTest, DeepNestingIsKeptAsideNotParsed) {
  for (size_t depth : {Store::kMaxDepth, size_t(100000)}) {
    SCOPED_TRACE(depth);
    fs::remove(storeFile() + ".corrupt");
    std::ofstream(storeFile()) << "{\"a\": " << std::string(depth - 1, '[') << std::string(depth - 1, ']') << "}";
    log.lines.clear();
    Store s(dir.path(), trace);
    ASSERT_EQ(log.of("error").size(), 1u);
    const std::string text = log.of("error")[0]["text"];
    // Within the cap the file parses, and is refused only for holding an array.
    EXPECT_EQ(text.find("nested deeper than 512 levels") != std::string::npos, depth > Store::kMaxDepth) << text;
    EXPECT_TRUE(fs::exists(storeFile() + ".corrupt"));
  }
  // Brackets inside strings are text, not nesting.
  std::ofstream(storeFile()) << "{\"" << std::string(2000, '[') << "\\\"\": true}";
  log.lines.clear();
  Store s(dir.path(), trace);
  EXPECT_TRUE(log.of("error").empty());
  EXPECT_TRUE(s.getBool(std::string(2000, '[') + "\""));
}

// A cap on keys as well as bytes: a file with more keys loads empty and is kept aside, and a
// set that would add a key past the cap is dropped with one error; changing a kept key still
// works once the store is full.
TEST_F(StoreTest, TheNumberOfKeysIsCapped) {
  auto file = [](size_t keys) {
    std::string text = "{";
    for (size_t i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return text + "}";
  };
  std::ofstream(storeFile()) << file(Store::kMaxKeys + 1);
  {
    Store s(dir.path(), trace);
    EXPECT_EQ(s.getInt("k0"), 0);
    ASSERT_EQ(log.of("error").size(), 1u);
    EXPECT_NE(std::string(log.of("error")[0]["text"]).find("keys"), std::string::npos);
    EXPECT_TRUE(fs::exists(storeFile() + ".corrupt"));
  }
  std::ofstream(storeFile()) << file(Store::kMaxKeys);
  log.lines.clear();
  {
    Store s(dir.path(), trace);
    EXPECT_TRUE(log.of("error").empty());
    EXPECT_EQ(s.getInt("k" + std::to_string(Store::kMaxKeys - 1)), 1);
    s.setInt("one-too-many", 1);
    EXPECT_EQ(log.of("error").size(), 1u);
    EXPECT_FALSE(s.contains("one-too-many"));
    s.setBools({{"a", true}, {"b", true}, {"k1", false}});  // one error for the pair dropped
    EXPECT_EQ(log.of("error").size(), 2u);
    EXPECT_FALSE(s.contains("a"));
    s.setInt("k0", 5);
  }
  log.lines.clear();
  Store again(dir.path(), trace);
  EXPECT_TRUE(log.of("error").empty());
  EXPECT_EQ(again.getInt("k0"), 5);
  EXPECT_FALSE(again.getBool("k1"));
  EXPECT_FALSE(again.contains("one-too-many"));
}

// The file reads the same both ways between this build and the builds before it: what the
// store writes is byte for byte the sorted object indented by two, and a file in that shape
// (keys in any order, escapes in names) loads.
TEST_F(StoreTest, TheFileFormatIsTheOneOlderBuildsReadAndWrite) {
  const Json older = Json::parse(R"({"zeta": 3, "isFirst": true, "a\"b\\c\u00e9": false, "neg": -7})");
  std::ofstream(storeFile()) << older.dump(2) << "\n";
  {
    Store s(dir.path(), trace);
    EXPECT_TRUE(log.of("error").empty());
    EXPECT_EQ(s.getInt("zeta"), 3);
    EXPECT_TRUE(s.getBool("isFirst"));
    EXPECT_TRUE(s.contains("a\"b\\c\u00e9"));
    EXPECT_EQ(s.getInt("neg"), -7);
    s.setInt("zeta", 4);
  }
  Json sorted = Json::object();
  for (const char* k : {"a\"b\\c\u00e9", "isFirst", "neg", "zeta"}) sorted[k] = older[k];
  sorted["zeta"] = 4;
  EXPECT_EQ(readText(storeFile()), sorted.dump(2) + "\n");
}

// The steps of a write as FileOps sees them.
enum class Step { Create, Write, Sync, Close, Rename, OpenFolder, SyncFolder, CloseFolder };

// Real file operations that fail, cut short or crash at a chosen step, and count each step.
class FaultyOps : public FileOps {
 public:
  Step step = Step::Write;
  int err = 0;              // errno of the failure; 0: the step does not fail
  int failAt = 1;           // which call of the step fails (1 = the first)
  size_t maxWrite = 0;      // > 0: every write takes at most this many bytes
  bool zeroWrite = false;   // the failing write returns 0 instead of an error
  int crashAtCall = -1;     // SIGKILL this process at that call (0-based, over all steps)...
  bool crashAfter = false;  // ...once the call is made (else before)
  int calls[8] = {};
  int total = 0;

  int count(Step s) const { return calls[static_cast<int>(s)]; }

  int open(const std::string& path, int flags, mode_t mode) override {
    Step s = (flags & O_DIRECTORY) ? Step::OpenFolder : Step::Create;
    return run(s, [&] {
      int fd = FileOps::open(path, flags, mode);
      if (s == Step::OpenFolder) folderFd_ = fd;
      return fd;
    });
  }
  ssize_t write(int fd, const void* bytes, size_t size) override {
    if (maxWrite) size = std::min(size, maxWrite);
    if (zeroWrite && step == Step::Write && calls[1] + 1 == failAt) {
      ++calls[1];
      return 0;
    }
    return run(Step::Write, [&] { return FileOps::write(fd, bytes, size); });
  }
  int fsync(int fd) override {
    return run(fd == folderFd_ ? Step::SyncFolder : Step::Sync, [&] { return FileOps::fsync(fd); });
  }
  int close(int fd) override {
    return run(fd == folderFd_ ? Step::CloseFolder : Step::Close, [&] { return FileOps::close(fd); });
  }
  int rename(const std::string& from, const std::string& to) override {
    return run(Step::Rename, [&] { return FileOps::rename(from, to); });
  }

 private:
  template <typename F>
  auto run(Step s, F real) -> decltype(real()) {
    int n = ++calls[static_cast<int>(s)];
    int at = total++;
    if (at == crashAtCall && !crashAfter) raise(SIGKILL);
    if (s == step && n == failAt && err) {
      if (s == Step::Close || s == Step::CloseFolder) real();  // the descriptor is gone all the same
      errno = err;
      return -1;
    }
    auto r = real();
    if (at == crashAtCall && crashAfter) raise(SIGKILL);
    return r;
  }
  int folderFd_ = -2;
};

// Every step of a write fails in turn, in the ways disks fail. Each time exactly one `error` line
// names what failed, the file reads back as exactly the old or the new state, no temporary file
// is left, nothing is tried again on the spot, and the next write (the disk healed) goes through.
TEST_F(StoreTest, EachFailingStepKeepsTheOldOrTheNewState) {
  struct Case {
    const char* name;
    Step step;
    int err;
    size_t maxWrite;
    bool zeroWrite;
    int failAt;
    bool failed;  // reported as a failure
    bool newOnDisk;
  } cases[] = {
      {"cannot create: permission", Step::Create, EACCES, 0, false, 1, true, false},
      {"cannot create: too many files", Step::Create, EMFILE, 0, false, 1, true, false},
      {"disk full", Step::Write, ENOSPC, 0, false, 1, true, false},
      {"I/O error", Step::Write, EIO, 0, false, 1, true, false},
      {"short writes", Step::Write, 0, 5, false, 1, false, true},
      {"short writes, then disk full", Step::Write, ENOSPC, 5, false, 4, true, false},
      {"a write that makes no progress", Step::Write, 0, 0, true, 1, true, false},
      {"interrupted write", Step::Write, EINTR, 0, false, 1, false, true},
      {"sync fails", Step::Sync, EIO, 0, false, 1, true, false},
      {"close reports a lost write", Step::Close, EIO, 0, false, 1, true, false},
      {"rename across devices", Step::Rename, EXDEV, 0, false, 1, true, false},
      {"rename refused", Step::Rename, EACCES, 0, false, 1, true, false},
      {"folder cannot be opened", Step::OpenFolder, EACCES, 0, false, 1, true, true},
      {"folder sync fails", Step::SyncFolder, EIO, 0, false, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    { Store(d.path(), trace).setInt("level_done", 1); }
    FaultyOps ops;
    ops.step = c.step;
    ops.err = c.err;
    ops.maxWrite = c.maxWrite;
    ops.zeroWrite = c.zeroWrite;
    ops.failAt = c.failAt;
    log.lines.clear();
    Store s(d.path(), trace, ops);
    s.setInt("level_done", 2);

    auto errors = log.of("error");
    ASSERT_EQ(errors.size(), c.failed ? 1u : 0u);
    if (c.failed) {
      std::string text = errors[0]["text"];
      EXPECT_NE(text.find(d.file(Store::kFileName)), std::string::npos) << text;
      EXPECT_NE(text.find(std::strerror(c.err ? c.err : ENOSPC)), std::string::npos) << text;
      // Nothing is tried again within the write: the failing call was the last of its step.
      EXPECT_EQ(ops.count(c.step), c.failAt);
      if (c.step < Step::Rename) {
        EXPECT_EQ(ops.count(Step::Rename), 0);
      }
    }
    EXPECT_TRUE(temporariesIn(d.path()).empty());
    EXPECT_EQ(Store(d.path(), trace).getInt("level_done"), c.newOnDisk ? 2 : 1);

    // The disk is healed: the next set writes everything kept in memory, without an error.
    ops.err = 0;
    ops.zeroWrite = false;
    s.setBool("isFirst", true);
    EXPECT_EQ(log.of("error").size(), c.failed ? 1u : 0u);
    Store reloaded(d.path(), trace);
    EXPECT_EQ(reloaded.getInt("level_done"), 2);
    EXPECT_TRUE(reloaded.getBool("isFirst"));
  }
}

// A child process is killed at each system call of a write in turn, just before and just after
// it: a kill before the rename leaves the old state, from the rename on the new one, and the
// store always loads without an error.
TEST_F(StoreTest, KillAtEachStepLeavesTheOldOrTheNewState) {
  { Store(dir.path(), trace).setInt("level_done", 1); }
  // Short writes make the content arrive in pieces, so kills land inside it too.
  FaultyOps probe;
  probe.maxWrite = 4;
  {
    TempDir d;
    Store(d.path(), trace, probe).setInt("level_done", 2);
  }
  const int steps = probe.total;
  const int renameAt = probe.total - 4;  // rename, open folder, sync folder, close folder
  ASSERT_GT(probe.count(Step::Write), 3);
  for (int at = 0; at < steps; ++at) {
    for (bool after : {false, true}) {
      SCOPED_TRACE("call " + std::to_string(at) + (after ? " done" : " not made"));
      { Store(dir.path(), trace).setInt("level_done", 1); }
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Trace quiet;
        quiet.setSink([](const std::string&) {});
        FaultyOps ops;
        ops.maxWrite = 4;
        ops.crashAtCall = at;
        ops.crashAfter = after;
        Store(dir.path(), quiet, ops).setInt("level_done", 2);
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      log.lines.clear();
      Store s(dir.path(), trace);
      EXPECT_TRUE(log.of("error").empty());
      // What the killed save left is gone once the next process has started.
      EXPECT_TRUE(temporariesIn(dir.path()).empty());
      bool renamed = at > renameAt || (at == renameAt && after);
      EXPECT_EQ(s.getInt("level_done"), renamed ? 2 : 1);
    }
  }
}

// A child process rewrites many keys in a loop and is killed at a different moment each round.
// Each set writes the whole store, so a kill can land anywhere in a write; afterwards the file
// must hold exactly one of the states the child wrote: keys k0..k(j) at round n, the rest at
// round n − 1, never a mix inside one write, never a broken file.
TEST_F(StoreTest, KillDuringWritesLeavesTheOldOrTheNewState) {
  constexpr int kKeys = 24;
  auto key = [](int k) { return "k" + std::to_string(k); };
  int lastRound = 0;
  for (int attempt = 0; attempt < 40; ++attempt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        Trace quiet;
        quiet.setSink([](const std::string&) {});
        Store s(dir.path(), quiet);
        // Finish the round a kill interrupted (keys already at it are not written again).
        for (int round = s.getInt(key(kKeys - 1)) + 1;; ++round)
          for (int k = 0; k < kKeys; ++k) s.setInt(key(k), round);
      } catch (...) {
      }
      _exit(1);
    }
    // Spread the kills over the first ~25 ms: before the first write, inside one, between two.
    usleep(static_cast<useconds_t>((attempt * 7919) % 25000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    log.lines.clear();
    Store s(dir.path(), trace);
    ASSERT_TRUE(log.of("error").empty()) << "attempt " << attempt << ": " << log.lines[0].dump();
    ASSERT_FALSE(fs::exists(storeFile() + ".corrupt"));
    int newest = s.getInt(key(0));
    int j = 0;
    while (j < kKeys && s.getInt(key(j)) == newest) ++j;
    for (int k = j; k < kKeys; ++k) ASSERT_EQ(s.getInt(key(k)), newest - 1) << "attempt " << attempt << " key " << k;
    ASSERT_GE(newest, lastRound) << "a finished write was lost";
    lastRound = newest;
  }
  EXPECT_GT(lastRound, 0) << "the child never got to write";
}

}  // namespace
}  // namespace eng
