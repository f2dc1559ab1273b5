#include "game/app/game_entry.h"

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/app/bridge_class.h"
#include "game/app/host_services.h"

namespace game {

namespace {

// The first screen: for now an empty layer under the title screen's name, until the title
// screen itself exists.
std::unique_ptr<eng::Scene> createFirstScene() {
  auto scene = eng::Scene::create();
  auto layer = eng::Layer::create();
  layer->setName("main_screen");
  scene->addChild(std::move(layer));
  return scene;
}

}  // namespace

void launch(eng::Director& director, HostServices& host) {
  BridgeClass::setHost(&host);
  director.runWithScene(createFirstScene());
}

// The host stops the frame loop before calling this and starts it after enterForeground();
// music and effects deliberately keep playing, so the game has nothing more to do on either.
void enterBackground() {}
void enterForeground() {}

}  // namespace game
