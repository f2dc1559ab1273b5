// The persisted store: round trip, write-through, corrupt files, failed writes, and crash
// safety under SIGKILL at arbitrary moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"
#include "engine/store/store.h"
#include "tests/engine/audio_test_util.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using media_test::TempDir;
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

TEST_F(StoreTest, FailedWriteKeepsTheOldFileAndIsRetried) {
  Store s(dir.path(), trace);
  s.setBool("isFirst", true);
  std::string before = readText(storeFile());
  // A directory where the temporary file must go makes every write fail (even for root).
  fs::create_directory(storeFile() + ".tmp");
  s.setInt("level_done", 1);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(log.of("error").size(), 2u);
  EXPECT_EQ(readText(storeFile()), before);
  EXPECT_EQ(s.getInt("level_done"), 1);  // kept in memory
  fs::remove(storeFile() + ".tmp");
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
