#pragma once
// One cell of the troop page's card list: an army card's body picture,
// level and name, cost, stars, experience gauge and its attack, defence and
// hit points with every bonus the player has; a skill card's frame, name
// and description with its numbers. Marks show the decks holding the card
// and whether something new can be done with it; a preview card (not owned)
// is covered. A tap opens the card's popup.
//
// Children (made headless when missing): "armyData" with "imgCharBody",
// "imgBgChar", "imgJobIcon" (RawImage), "cardName", "cardATK", "cardDEF",
// "cardHP" (Text); "skillData" with "cardImage" (GradeFrameImage),
// "skillName", "skillDesc" (Text); "cardCost", "gauge" (the bar, full width
// 188) with "txtGauge"; "deck1", "deck2", "deckPVP", "imgNew",
// "eff_gageadd", "view_cover", "gradeStarMaker". Scene action "onClick".

#include <memory>

#include "card_ui/CardStats.h"
#include "cards/GradeFrameImage.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;

class TroopInfoSlot : public engine::Component {
public:
  static constexpr float kGaugeWidth = 188;

  static void registerType();
  void awake() override;

  void Build(std::shared_ptr<Card> card, int position, const CardStats::PuzzleShares& puzzles);
  void DeckCheck();
  void CheckNew();
  void onClick();

  engine::Handle<engine::RawImage> imgCharBody;
  engine::Handle<engine::RawImage> imgBgChar;
  engine::Handle<engine::RawImage> imgJobIcon;
  engine::ObjectHandle armyData;
  engine::ObjectHandle skillData;
  engine::Handle<GradeStarMaker> gradeStarMaker;
  engine::Handle<engine::Text> cardCost;
  engine::Handle<engine::Text> cardName;
  engine::Handle<engine::Text> skillName;
  engine::ObjectHandle gauge;
  engine::Handle<engine::Text> txtGauge;
  engine::ObjectHandle deck1;
  engine::ObjectHandle deck2;
  engine::ObjectHandle deckPVP;
  engine::Handle<engine::Text> cardATK;
  engine::Handle<engine::Text> cardDEF;
  engine::Handle<engine::Text> cardHP;
  engine::Handle<GradeFrameImage> cardImage;
  engine::Handle<engine::Text> skillDesc;
  engine::ObjectHandle imgNew;
  engine::ObjectHandle eff_gageadd;
  int index { 0 };
  std::shared_ptr<Card> curCard;
  engine::ObjectHandle view_cover;

private:
  void buildGauge(const Card& card);
};
