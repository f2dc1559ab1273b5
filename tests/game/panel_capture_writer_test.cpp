// SPDX-License-Identifier: GPL-3.0-or-later
// The share's capture writer: writes land in the order they were asked for, and a writer going
// away waits for its write (a refused folder's reason: panel_overlay_test.cpp, with the POSIX
// permission tests).
#include "game/menus/capture_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/base/own_file.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

class CaptureWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("quill_capture_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir); }
  // A picture of one colour, its red channel saying which capture it is.
  static eng::Image picture(uint8_t red) {
    eng::Image img(64, 48);
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = red, img.rgba[i + 3] = 255;
    return img;
  }
  std::optional<uint8_t> redOnDisk() const {
    auto bytes = files.read(dir.string(), "shot.png", eng::FileKind::Picture);
    if (!bytes) return std::nullopt;
    std::optional<eng::Image> img = eng::decodePng(*bytes);
    if (!img || img->empty()) return std::nullopt;
    return img->rgba[0];
  }

  fs::path dir;
  eng::OwnFiles files;
};

TEST_F(CaptureWriterTest, QuickCapturesLandInOrderAndTheLastIsTheOneRemembered) {
  CaptureWriter writer;
  std::vector<std::shared_future<CaptureWriter::Result>> results;
  for (uint8_t red : {10, 20, 30, 40}) results.push_back(writer.write(files, dir.string(), "shot.png", picture(red)));
  writer.finish();
  for (const auto& r : results) EXPECT_EQ(r.get(), std::nullopt);
  EXPECT_EQ(redOnDisk(), 40);
}

TEST_F(CaptureWriterTest, AWriterGoneAwayHasFinishedItsWrite) {
  {
    CaptureWriter writer;
    writer.write(files, dir.string(), "shot.png", picture(77));
  }
  EXPECT_EQ(redOnDisk(), 77);
}

}  // namespace
}  // namespace game::test
