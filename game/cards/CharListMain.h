#pragma once
// A holder that resets a row of card widgets to empty cards.
//
// Scene field: "charCards" (objects, each carrying a card widget). The card
// widget and its reset belong to the card screens, which fill
// `hooks.initCard`; until then an entry is left as it is.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class CharListMain : public engine::Component {
public:
  struct Hooks {
    // CharMain::initCard on the card widget of the entry.
    std::function<void(engine::Object* entry)> initCard;
  };
  static Hooks hooks;

  static void registerType();

  void init();

  std::vector<engine::ObjectHandle> charCards;
};
