#pragma once
// "relationLevelup": opened by the relation room after a gift has raised a
// character's relation level, with [the card as stored after the answer].
// Shows what the character's attack (or defence) and HP are now worth and
// how much of that the relation gives. Built once per opening; without a
// card (opened by key alone) it shows nothing and closes.
//
// Scene children: "txt_detail", "txt_stat1", "txt_stat2" (Text). Actions
// "onClose".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class Card;
class Popup;

class RelationLevelupPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void build();
  void onClose();

  // The two figures of a stat line: the total and the relation's part.
  struct StatLine {
    int total { 0 };
    int relation { 0 };
  };
  struct Stats {
    bool attack { true };
    StatLine first;
    StatLine hp;
  };
  // Every figure in single precision, truncated toward zero.
  static Stats compute(const Card& card);

  engine::Handle<engine::Text> txt_detail, txt_stat1, txt_stat2;
  std::shared_ptr<Card> cur_card;
  engine::Handle<Popup> basePopup;
};
