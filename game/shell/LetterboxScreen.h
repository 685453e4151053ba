#pragma once
// Bars that cover what lies outside the reference canvas on screens of
// another shape. They start at the edge of the design area and reach
// `marginValue` units past the screen edge. Laid out once, when the
// component first runs.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

class LetterboxScreen : public engine::Component {
public:
  static void registerType();

  void start() override;
  void updateScreenSize();

  engine::ObjectHandle rectCanvas;
  engine::Handle<engine::CanvasScaler> canvasScaler;
  engine::ObjectHandle rectTop;
  engine::ObjectHandle rectLeft;
  engine::ObjectHandle rectRight;
  engine::ObjectHandle rectBottom;
  float marginValue { 50 };
};
