#pragma once
// The infinite scene's lobby page: the silver, dia and key read-outs, the
// two dungeons (through "enterinfinite"), the material list and the way
// back to the main scene. When the scene starts it reopens the floor popup
// of the dungeon and floor shown last. The read-outs follow every player
// change while the page is shown.
//
// Children: "top/silverPanel" (SilverPanel), "top/cashPanel" (CashPanel),
// "top/infiniteKeyPanel" (InfiniteKeyPanel), "tuto_arrow",
// "go_tutorial_layer". Actions "onClickBack", "onClickMaterial",
// "onClickDungeon" (1 the material dungeon, 2 the level-up dungeon).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "modes/infinite/InfiniteKeyPanel.h"
#include "purchase/CashPanel.h"

class InfiPage : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onDisable() override;

  // Opens "enterinfinite" with (startType, startSeq) when both are set.
  void StartDeploy();
  void updateTop();
  void BuildTutorial();
  void onClickBack();
  void onClickMaterial();
  void onClickDungeon(int type);

  engine::Handle<SilverPanel> panelSilver;
  engine::Handle<CashPanel> panelCash;
  engine::Handle<InfiniteKeyPanel> infiniteKeyPanel;
  engine::ObjectHandle tuto_arrow;
  engine::ObjectHandle go_tutorial_layer;

private:
  bool m_subscribed { false };
};
