#pragma once
// Arrow-key scrolling of the scroll view on its own object, at
// `scrollSpeed` units per second of the fixed physics step.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

class ScrollKeyBoard : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void update() override;

  engine::Handle<engine::ScrollRect> screct;
  engine::ObjectHandle recttr;
  float scrollSpeed { 200 };
  bool vertical { false };
  bool horizontal { false };
};
