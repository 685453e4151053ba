#pragma once
// A small label of a key count with thousands separators, capped at
// 99,999,999; the tower page shows the tower's key points with it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class KeyPanel : public engine::Component {
public:
  static void registerType();

  // isBg not 0 shows the background image.
  void Build(int amount, int isBg);
  void Clear();
  void OnEnd();

  engine::Handle<engine::Text> textKey;
  engine::Handle<engine::Image> imgBg;
};
