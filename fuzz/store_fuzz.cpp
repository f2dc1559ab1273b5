// SPDX-License-Identifier: GPL-3.0-or-later
// The store's file as found on disk: whatever it holds, the store loads (or starts empty with
// one error and the file kept aside), reads and writes, and reads its own writing back. Inputs
// reach the 1 MiB cap (fuzz/run.sh), so a load or save that grows faster than the file shows
// as a timeout.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/trace.h"
#include "engine/store/store.h"
#include "fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, emptied for each input.
const std::string& folder() {
  static const std::string dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "quill-store-fuzz-XXXXXX").string();
    return std::string(mkdtemp(tmpl.data()) ? tmpl : "quill-store-fuzz");
  }();
  return dir;
}

// Durability is not what is fuzzed here: skipping the syncs keeps the runs fast.
class NoSyncOps : public eng::FileOps {
 public:
  int fsync(int) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = folder();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  std::ofstream(fs::path(dir) / eng::Store::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  int errors = 0;
  eng::Trace trace;
  trace.setSink([&errors](const std::string& line) {
    if (line.find("\"ev\":\"error\"") != std::string::npos) ++errors;
  });
  NoSyncOps ops;
  bool full = false;  // the file held the most keys there may be: a new key is dropped
  {
    eng::Store store(dir, trace, ops);
    FUZZ_CHECK(errors <= 1);
    const int loadErrors = errors;
    store.getInt("level_done");
    store.getBool("isFirst");
    const bool had = store.contains("level_done");
    store.setInt("level_done", 7);  // one write of the whole store
    full = !had && !store.contains("level_done");
    FUZZ_CHECK(errors == loadErrors + (full ? 1 : 0));
    FUZZ_CHECK(store.flush());
  }
  // What the store wrote, it reads back without an error.
  errors = 0;
  eng::Store again(dir, trace);
  FUZZ_CHECK(errors == 0);
  FUZZ_CHECK(again.getInt("level_done") == (full ? 0 : 7));
  return 0;
}
