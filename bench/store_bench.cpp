// SPDX-License-Identifier: GPL-3.0-or-later
// The persisted store at its caps: loading a file of the most keys there may be that fills the
// byte cap (names padded to reach it), and one save of such a store (a set that changes a
// value writes the whole file). The syncs are left out: they measure the disk, not the store.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"
#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

class NoSyncOps : public eng::FileOps {
 public:
  int fsync(int) override { return 0; }
};

// A folder holding a store file of kMaxKeys keys, just under kMaxFileBytes.
struct FullStoreFolder {
  FullStoreFolder() {
    std::string tmpl = (fs::temp_directory_path() / "quill-store-bench-XXXXXX").string();
    dir = mkdtemp(tmpl.data()) ? tmpl : std::string(".");
    const size_t perKey = eng::Store::kMaxFileBytes / eng::Store::kMaxKeys;
    std::string text = "{";
    for (size_t i = 0; i < eng::Store::kMaxKeys; ++i) {
      std::string name = "k" + std::to_string(i) + "-";
      name.resize(perKey - 16, 'x');
      text += (i ? ",\n  \"" : "\n  \"") + name + "\": " + std::to_string(i);
      if (i == 0) firstKey = name;
    }
    text += "\n}\n";
    std::ofstream(fs::path(dir) / eng::Store::kFileName) << text;
    bytes = text.size();
  }
  ~FullStoreFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string dir, firstKey;
  size_t bytes = 0;
};

void BM_StoreLoadAtTheCaps(benchmark::State& state) {
  FullStoreFolder folder;
  eng::Trace trace;
  trace.setSink([](const std::string&) {});
  for (auto _ : state) {
    eng::Store store(folder.dir, trace);
    benchmark::DoNotOptimize(store.getInt(folder.firstKey));
  }
  state.counters["file_bytes"] = static_cast<double>(folder.bytes);
}
BENCHMARK(BM_StoreLoadAtTheCaps)->Unit(benchmark::kMillisecond);

void BM_StoreSaveAtTheCaps(benchmark::State& state) {
  FullStoreFolder folder;
  eng::Trace trace;
  trace.setSink([](const std::string&) {});
  NoSyncOps ops;
  eng::Store store(folder.dir, trace, ops);
  int value = 0;
  for (auto _ : state) store.setInt(folder.firstKey, ++value);
  state.counters["file_bytes"] = static_cast<double>(folder.bytes);
}
BENCHMARK(BM_StoreSaveAtTheCaps)->Unit(benchmark::kMillisecond);

}  // namespace
