// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a scene that has gone leave the texture cache; those still shown, and those put
// in by hand, stay.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/image.h"
#include "engine/scene/sprite.h"
#include "engine_fixture.h"

namespace eng::test {

namespace {

struct TextureReleaseTest : EngineFixture {
  std::filesystem::path dir;

  TextureReleaseTest() {
    // One folder per test: ctest runs the tests of this file side by side.
    dir = std::filesystem::path(::testing::TempDir()) /
          (std::string("quill_texture_release_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    for (const char* name : {"old.png", "both.png", "new.png"}) writePngFile(Image(8, 4), (dir / name).string());
    director.textures().setAssetDir(dir.string());
  }
  ~TextureReleaseTest() override { std::filesystem::remove_all(dir); }

  // A scene showing the named pictures.
  static std::unique_ptr<Scene> sceneWith(std::initializer_list<const char*> files) {
    auto s = Scene::create();
    for (const char* f : files) s->addChild(Sprite::create(f));
    return s;
  }
};

TEST_F(TextureReleaseTest, PicturesOfTheReplacedSceneGoWhileSharedOnesStay) {
  director.replaceScene(sceneWith({"old.png", "both.png"}));
  frames(1);
  std::weak_ptr<Texture> old = director.textures().get("old.png");
  std::weak_ptr<Texture> both = director.textures().get("both.png");
  ASSERT_FALSE(old.expired());

  director.replaceScene(sceneWith({"both.png", "new.png"}));
  frames(1);
  EXPECT_TRUE(old.expired());
  EXPECT_FALSE(both.expired());
  EXPECT_EQ(director.textures().get("both.png"), both.lock());
  // Loaded again on demand, with its size.
  EXPECT_EQ(director.textures().get("old.png")->width(), 8);
  EXPECT_TRUE(events("error").empty());
}

TEST_F(TextureReleaseTest, AFadedOutSceneKeepsItsPicturesUntilTheFadeEnds) {
  director.replaceScene(sceneWith({"old.png"}));
  frames(1);
  std::weak_ptr<Texture> old = director.textures().get("old.png");
  director.replaceScene(sceneWith({"new.png"}), Director::Transition::fade(1.0));
  frames(30);  // the old scene is still drawn in the first half
  EXPECT_FALSE(old.expired());
  frames(31);
  EXPECT_FALSE(director.isFading());
  EXPECT_TRUE(old.expired());
}

TEST_F(TextureReleaseTest, PicturesPutInByHandStayWhenUnused) {
  std::weak_ptr<Texture> added = director.textures().add("made.png", Image(2, 2));
  director.textures().get("old.png");  // loaded, held by nothing
  director.replaceScene(sceneWith({"new.png"}));
  frames(1);
  EXPECT_FALSE(added.expired());
  EXPECT_EQ(director.textures().get("made.png")->width(), 2);
  EXPECT_EQ(director.textures().size(), 2u);  // made.png and new.png
}

}  // namespace

}  // namespace eng::test
