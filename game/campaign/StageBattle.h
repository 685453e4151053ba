#pragma once
// An animated battle marker of the map family. The client places none from
// code; the scene may bind it.
//
// Fields: "canvasGroup" (CanvasGroup; default: the one on the object).
// Scene children: "objFlag", "objAni" (carries an Animator), "objLight",
// "objGrow" (objects), "imgSword" (RawImage).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

class StageBattle : public engine::Component {
public:
  static constexpr float kSwordAfter = 0.6f;

  static void registerType();

  void awake() override;
  void Clear();
  void Build() {}
  void setDisable() {}
  void startAni();

  engine::ObjectHandle objFlag;
  engine::ObjectHandle objAni;
  engine::ObjectHandle objLight;
  engine::ObjectHandle objGrow;
  engine::Handle<engine::RawImage> imgSword;
  engine::Handle<engine::CanvasGroup> canvasGroup;

private:
  engine::Routine afterAni();
};
