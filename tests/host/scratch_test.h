// SPDX-License-Identifier: GPL-3.0-or-later
// A test with a scratch folder of its own (`dir`, made afresh for each test and removed after
// it), and a reader of the files it writes there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace host::test {

class ScratchTest : public ::testing::Test {
 protected:
  explicit ScratchTest(std::string tag) : tag_(std::move(tag)) {}
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("quill_" + tag_ + "_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir;

 private:
  std::string tag_;
};

}  // namespace host::test
