#pragma once
// A marker of the home page's card list: the selected or the normal dot.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class CharPoint : public engine::Component {
public:
  static void registerType();

  // Hides both pictures.
  void Clear();
  // The normal dot below 10, the selected one from 10 up.
  void Build(int value);

  engine::ObjectHandle imgSelected;
  engine::ObjectHandle imgNormal;
};
