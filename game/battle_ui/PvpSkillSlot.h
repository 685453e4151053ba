#pragma once
// A PvP skill slot: one of the player's skill cards, cast for the player's
// side when tapped, once per battle; a used slot shakes and plays the
// error sound instead.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;

class PvpSkillSlot : public engine::Component {
public:
  static void registerType();

  void init(std::shared_ptr<Card> card);
  void onClickSlot();

  engine::Handle<engine::RawImage> img_frame;
  engine::Handle<engine::Text> txt_cost;
  engine::ObjectHandle obj_cover;
  engine::ObjectHandle use_effect;
  engine::Handle<engine::Text> txt_level;
  engine::Handle<engine::RawImage> img_card;
  std::shared_ptr<Card> curCard;
  bool isEnd { false };
};
