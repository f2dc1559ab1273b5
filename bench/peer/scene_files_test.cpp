// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite scene's folder, as the peers that run as programs of their own read it, holds the
// very scene the engine and the plain SDL program draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/peer/disc_file.h"
#include "bench/peer/scene_peers.h"
#include "bench/sprite_scene.h"
#include "engine/base/image.h"

namespace bench {
namespace {

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SceneFolder, HoldsTheLayoutsAndPicturesOfTheScene) {
  const std::string dir = testing::TempDir() + "/scene_folder";
  std::filesystem::create_directories(dir);
  std::string error;
  for (int count : {0, 1, 750}) {
    ASSERT_TRUE(writeSceneFolder(dir, count, count == 0, &error)) << error;
    std::ifstream in(dir + "/discs.txt");
    auto layouts = parseLayouts(in);
    ASSERT_TRUE(layouts) << count;
    EXPECT_EQ(*layouts, discLayouts(count)) << count;  // every real read back bit for bit
  }
  const std::pair<const char*, eng::Image> pictures[] = {{"backdrop.png", backdropImage()},
                                                         {"disc.png", discImage(kSpriteSize, 255, 255, 255)},
                                                         {"spark.png", discImage(kSparkSize, 255, 220, 120)}};
  for (const auto& [file, image] : pictures) {
    auto read = eng::decodePng(readBytes(dir + "/" + file));
    ASSERT_TRUE(read) << file;
    EXPECT_EQ(read->width, image.width) << file;
    EXPECT_EQ(read->rgba, image.rgba) << file;
  }
  std::filesystem::remove_all(dir);
}

TEST(LayoutFile, RejectsWhatIsNotAWholeList) {
  const std::string one = formatLayouts(discLayouts(1));
  const std::string cases[] = {
      "",
      "sprites 1\n" + one.substr(one.find('\n') + 1),       // another tag
      "disc-layouts 2\n" + one.substr(one.find('\n') + 1),  // a disc short
      one.substr(0, one.rfind(' ')),                        // a disc's last field missing
      "disc-layouts 1\n1 2 3 4 5 256 0 0 0 1 2 3 4\n",      // a channel out of range
  };
  for (const std::string& text : cases) {
    std::istringstream in(text);
    EXPECT_FALSE(parseLayouts(in)) << text;
  }
}

}  // namespace
}  // namespace bench
