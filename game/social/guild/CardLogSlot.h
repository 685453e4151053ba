#pragma once
// One line of the card log popup: the news entry's text and its date.
//
// Children: "textMsg", "textDate" (Text).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class Chat;

class CardLogSlot : public engine::Component {
public:
  static void registerType();

  // `line` is the entry's text (Chat::getCardMsg).
  void Build(const Chat& chat, const std::string& line);

  engine::Handle<engine::Text> textMsg;
  engine::Handle<engine::Text> textDate;
};
