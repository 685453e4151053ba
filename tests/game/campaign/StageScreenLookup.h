#pragma once
// Where the loopback tests find the stage page and the auto-repeat popup in
// the shipped main scene.

#include <memory>

#include "campaign/AutoRepeatPopup.h"
#include "campaign/Page_Stage.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"

namespace stagelookup {

inline Page_Stage* stagePage() {
  engine::Scene* scene = engine::Engine::get().findScene("scMain");
  engine::Object* o = scene ? scene->tryFind("캔버스/page/stage") : nullptr;
  return o ? o->getComponent<Page_Stage>() : nullptr;
}

// The popup its layer holds under its key (the layer keeps its own pool).
inline AutoRepeatPopup* repeatPopup() {
  auto type = GameView::popupTypeMap.find("autorepeat");
  if (type == GameView::popupTypeMap.end()) return nullptr;
  const GameView::PopupData* layer = GameView::popupDataDict.get(type->second);
  const GameView::ViewPtr* entry = layer ? layer->popupMap.get("autorepeat") : nullptr;
  engine::Object* o = entry && *entry ? (*entry)->go.get() : nullptr;
  return o ? o->getComponent<AutoRepeatPopup>() : nullptr;
}

// Gives the player's chosen deck three cards, one short of the four a
// battle start asks for once the tutorial is over, whatever the world's
// deck holds.
inline void useThreeCardDeck() {
  auto player = PlayerData::get();
  auto deck = std::make_shared<Deploy>();
  deck->set(player && player->deck > 0 ? player->deck : 1,
            "1001|1,1002|1,0|1,0|1,0|1,2001|1,0|1,0|1,0|1,0|1,0|1,0|1");
  CardData::setDeployOne(deck);
}

}  // namespace stagelookup
