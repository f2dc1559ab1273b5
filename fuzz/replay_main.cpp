// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target over saved inputs, without libFuzzer: each argument is a file, a folder of
// files, or FOLDER/*.EXT for the files of one extension in a folder. Used by the tests to replay the corpora (under the
// sanitizers in the sanitizer build).
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "engine/base/file_io.h"
#include "fuzz/fuzz_target.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    const std::string arg = argv[i];
    if (auto star = arg.rfind("/*."); star != std::string::npos && star + 3 < arg.size()) {
      const std::string ext = arg.substr(star + 2);
      for (const auto& e : fs::directory_iterator(arg.substr(0, star), ec))
        if (e.is_regular_file() && e.path().extension() == ext) inputs.push_back(e.path());
      if (ec) {
        std::cerr << argv[0] << ": cannot list " << arg << "\n";
        return 2;
      }
    } else if (fs::is_directory(arg, ec)) {
      for (const auto& e : fs::recursive_directory_iterator(argv[i], ec))
        if (e.is_regular_file()) inputs.push_back(e.path());
    } else if (fs::is_regular_file(argv[i], ec)) {
      inputs.push_back(argv[i]);
    } else {
      std::cerr << argv[0] << ": no input at " << argv[i] << "\n";
      return 2;
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::cerr << argv[0] << ": no inputs to replay\n";
    return 2;
  }
  for (const fs::path& p : inputs) {
    auto bytes = eng::readFileBytes(p.string());
    if (!bytes) {
      std::cerr << argv[0] << ": cannot read " << p << "\n";
      return 2;
    }
    LLVMFuzzerTestOneInput(bytes->data(), bytes->size());
  }
  std::cout << inputs.size() << " inputs replayed\n";
  return 0;
}
