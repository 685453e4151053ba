#pragma once
// The root of the tower scene "scTower": the back key reaches the tower
// page through it while the scene is current.
//
// Fields: "tPage" (the Page_Tower), "go_canvas" (the scene's canvas
// scaler).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasScaler.h"

class Page_Tower;

class TowerMain : public engine::Component {
public:
  static inline engine::Handle<TowerMain> instance;

  static void registerType();

  void awake() override;
  void start() override;

  void ClickBack();

  engine::Handle<Page_Tower> tPage;
  engine::Handle<engine::CanvasScaler> go_canvas;
};
