#pragma once
// A label for a fixed guide text: the scene sets its text key (localeId) on
// the label's object, and once the object first shows the label holds that
// text of the current language. The speech overlay's next-line button
// carries one.
//
// Scene children: "textMsg" (Text).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class GuideSlot : public engine::Component {
public:
  static void registerType();

  void awake() override { Build(); }

  // Empties the label.
  void Clear();
  // The label anew from localeId: empty without a key; a key the text table
  // lacks leaves it empty and is logged.
  void Build();

  engine::Handle<engine::Text> textMsg;
  std::string localeId;
};
