#pragma once
// Sets an interface label's text (or, on an object without one, a world
// text's) from the text table by key when its object is created, and gives
// the label the font of the current language. A key missing from the table
// shows "★★★". It does not follow later table or font changes.

#include <string>

#include "engine/core/Component.h"

class LocaleText : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void start() override;

  // Text key; empty: only the font is set.
  std::string key;

private:
  void applyLabelFont();
};
