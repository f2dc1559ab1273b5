// SPDX-License-Identifier: GPL-3.0-or-later
// A test with a scratch folder of its own (`dir`, made afresh for each test and removed after
// it), and a reader of the files it writes there; fresh folders and environment variables for
// plain tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

// A folder of its own for the running test, made afresh (`tag` tells a test's folders apart).
inline std::filesystem::path freshDir(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quill_host_" + std::to_string(getpid()) + "_" + info->name() + "_" + tag);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Sets an environment variable (nullopt: unsets it) for the length of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace host::test
