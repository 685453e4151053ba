#pragma once
// The root of the battle room scene "scBattleRoom": the back key reaches
// the page through it while the scene is current.
//
// Fields: "bPage" (the BattlePage), "go_canvas" (the scene's canvas
// scaler).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasScaler.h"
#include "social/BattlePage.h"

class BattleMain : public engine::Component {
public:
  static inline engine::Handle<BattleMain> instance;

  static void registerType();

  void awake() override;
  void start() override;

  void ClickBack();

  engine::Handle<BattlePage> bPage;
  engine::Handle<engine::CanvasScaler> go_canvas;
};
