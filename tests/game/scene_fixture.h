// SPDX-License-Identifier: GPL-3.0-or-later
// An activity scene running in-process: the game fixture with a store in its data folder (so a
// finished activity writes its completion key there), and a finger that touches one frame at a
// time.
#pragma once

#include "engine/store/store.h"
#include "framework_fixture.h"

namespace game::test {

struct SceneFixture : GameFixture {
  eng::Store store{dataDir.string(), director.trace()};

  SceneFixture() { director.setStore(&store); }
  ~SceneFixture() override { director.setStore(nullptr); }

  // The layer of the running scene, as a T (nullptr when it is not one).
  template <class T>
  T* running() const {
    auto* scene = director.runningScene();
    return scene && scene->childCount() ? dynamic_cast<T*>(scene->children().at(0)) : nullptr;
  }
  // T's scene as the running scene, `settle` seconds after its creation (a fresh one when a
  // scene already runs: the old scene goes at the end of the first frame).
  template <class T>
  T* startScene(double settle) {
    director.runWithScene(T::createScene());
    if (director.pendingScene()) frames(1);
    T* layer = running<T>();
    wait(settle);
    return layer;
  }

  void down(eng::Vec2 p) { touch(eng::TouchPhase::Began, p); }
  void move(eng::Vec2 p) { touch(eng::TouchPhase::Moved, p); }
  void up(eng::Vec2 p) { touch(eng::TouchPhase::Ended, p); }
  void touch(eng::TouchPhase phase, eng::Vec2 p) {
    director.queueTouch(phase, p);
    frames(1);
  }
};

}  // namespace game::test
