// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/scene_registry.h"

#include "engine/scene/director.h"
#include "engine/store/store.h"

#include "game/activities/bath/bath_view.h"
#include "game/activities/bedtime/sleeping_baby.h"
#include "game/activities/checkup/checkup_view.h"
#include "game/activities/feeding/food_view.h"
#include "game/activities/juice/juice_popup.h"
#include "game/app/globals.h"

namespace game {

namespace {

struct RegisteredScene {
  int number;        // 1..kActivityCount, or 0 for a side scene
  const char* name;  // how the scenes that open it call it
  std::unique_ptr<eng::Scene> (*create)();
};

// One line an activity. A plain table rather than registration from each activity's own file:
// nothing here depends on which object files the linker keeps from the static library.
constexpr RegisteredScene kScenes[] = {
    {1, "feeding", &food_view::createScene},
    {0, "juice", &juice_popup::createScene},
    {2, "checkup", &checkup_view::createScene},
    {3, "bath", &bath_view::createScene},
    {4, "bedtime", &sleeping_baby::createScene},
};

}  // namespace

std::unique_ptr<eng::Scene> createActivityScene(int number) {
  if (number < 1) return nullptr;
  for (const RegisteredScene& s : kScenes)
    if (s.number == number) return s.create();
  return nullptr;
}

std::unique_ptr<eng::Scene> createActivityScene(std::string_view name) {
  for (const RegisteredScene& s : kScenes)
    if (name == s.name) return s.create();
  return nullptr;
}

void openNextActivity(std::string_view finished) {
  int number = 0;
  for (const RegisteredScene& s : kScenes)
    if (finished == s.name) number = s.number;
  if (number < 1) return;
  const int next = number + 1;
  if (eng::Store* store = eng::Director::get().store()) store->setBool(levelKey(next), true);
  islevelOpen[next] = true;
  isWhichLevel = number % kActivityCount + 1;
}

}  // namespace game
