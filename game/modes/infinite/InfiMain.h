#pragma once
// The root of the infinite scene "scInfinite": the back key asks it
// whether the lobby page is showing while the scene is current. Its start
// reopens the floor popup shown last.
//
// Fields: "mainPage" (the InfiPage), "go_canvas" (the scene's canvas
// scaler).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasScaler.h"
#include "modes/infinite/InfiPage.h"

class InfiMain : public engine::Component {
public:
  static inline engine::Handle<InfiMain> instance;

  static void registerType();

  void awake() override;
  void start() override;

  // The lobby page is active in the scene.
  bool mainPageShown() const;

  engine::Handle<InfiPage> mainPage;
  engine::Handle<engine::CanvasScaler> go_canvas;
};
