#pragma once
// "card_get_in_defence": an army card the player has just won, with the
// effect panel of its grade (one star per grade), its name, class icon and
// animated model, and, for a duplicate, the item it turned into.
// Argument: [0] the player's card (std::shared_ptr<Card>); an absent
// argument keeps the card shown before. Its close runs the quest actions'
// deferred update, which ends a quest claim's reward display.
//
// Scene children: "eff_get_hero1".."6" (one panel per grade, each with
// "TextBG/grid/Star1".., "TextBG/heroname" (Text), "TextBG/heroname/Type"
// (RawImage), "Hero" (SkeletonGraphic)), "gradeUpArmyItem" with
// "imgGradeUpArmyItem" (RawImage) and "txtGradeUpArmyItem" (Text). Action
// "onClose".

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class Card;

class CardGetInDefencePopup : public engine::Component {
public:
  // Panels made when the scene names none.
  static constexpr int kPanels = 6;

  static void registerType();

  void awake() override;
  void onEnable() override;

  void build();
  void onClose();

  std::vector<engine::ObjectHandle> eff_get_hero;
  engine::ObjectHandle cur_eff_get_hero;
  std::shared_ptr<Card> cur_card;
  engine::ObjectHandle gradeUpArmyItem;
  engine::Handle<engine::RawImage> imgGradeUpArmyItem;
  engine::Handle<engine::Text> txtGradeUpArmyItem;
  engine::Handle<Popup> basePopup;
};
