// SPDX-License-Identifier: GPL-3.0-or-later
// The progress a child can see on the selection screen: a sticker on the icon of every
// activity played to its end, read from the stored keys, gone after a grown-up's reset.
#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "game/app/app_delegate.h"
#include "game/app/globals.h"
#include "game/app/scene_registry.h"
#include "game/menus/level_screen.h"
#include "scene_fixture.h"

namespace game::test {
namespace {

using Progress = SceneFixture;

std::vector<bool> stickers(const Level_Screen& screen) {
  std::vector<bool> out;
  for (int n = 1; n <= kActivityCount; ++n) out.push_back(screen.sticker(n)->isVisible());
  return out;
}

TEST_F(Progress, EachFinishedActivityWearsAStickerUntilTheProgressIsReset) {
  resetProgress(store);
  openNextActivity("feeding");
  openNextActivity("bedtime");
  Level_Screen* screen = startScene<Level_Screen>(1.5);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(stickers(*screen), (std::vector<bool>{true, false, false, true}));
  // The sticker rides on its icon: it shows on the icon shown, at its bottom right.
  const eng::Sprite* icon = screen->icon(isWhichLevel);
  const eng::Sprite* sticker = screen->sticker(isWhichLevel);
  EXPECT_EQ(sticker->parent(), icon);
  EXPECT_GT(sticker->position().x, icon->contentSize().width / 2);
  EXPECT_LT(sticker->position().y, icon->contentSize().height / 2);

  resetProgress(store);
  screen = startScene<Level_Screen>(1.5);
  EXPECT_EQ(stickers(*screen), (std::vector<bool>(kActivityCount, false)));
}

}  // namespace
}  // namespace game::test
