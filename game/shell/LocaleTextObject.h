#pragma once
// Sets a world text's text from the text table by key when its object is
// created ("★★★" for a missing key). A key-less one keeps its own text and
// only takes the font of the current language.

#include <string>

#include "engine/core/Component.h"

class LocaleTextObject : public engine::Component {
public:
  static void registerType();

  void awake() override;

  std::string key;
};
