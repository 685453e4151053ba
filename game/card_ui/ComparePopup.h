#pragma once
// "comparechar": the card picked for an occupied deck slot (left) beside
// the card in the slot (right): level and name, stars, and for army cards
// the figure, attack, defence, hit points (lord buffs included), the speed
// and range classes, the talents and the equipment; for skill cards the
// frame, big picture, description and detail. The better side of each
// stat gets a green up-triangle, the worse a red down-triangle (only when
// both are army cards). OK places the picked card into the slot.
//
// Arguments: [0] picked card, [1] the slot's card
// (std::shared_ptr<Card>), [2] the slot's index, [3] its skill condition
// (int). Children: "selected", "existing" (CompareSlot). Scene actions
// "onOk", "onClose".

#include <memory>
#include <string>
#include <vector>

#include "card_ui/CardStats.h"
#include "card_ui/ImgTalent.h"
#include "cards/GradeFrameImage.h"
#include "cards/GradeStarMaker.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class Card;
class equipSlotNew;

// One column of the comparison. Children (made headless when missing):
// "armyData" with "spineChar", "attack", "defence", "hitpoint",
// "attackspeed", "movespeed", "attackrange", "talent0".."talent3" (each an
// ImgTalent with a "name" text), "equip0".."equip2" (each with "name" and
// an equipment icon "icon"), "star0".."star6"; "skillData" with
// "skillImage", "skillDesc", "skillDetail", "detailImage"; "name",
// "gradeStarMaker".
class CompareSlot : public engine::Component {
public:
  static constexpr int kStars = 7;
  static void registerType();
  void awake() override;

  void Build(std::shared_ptr<Card> card, const CardStats::PuzzleShares& puzzles);
  bool isArmy() const { return m_army; }

  std::shared_ptr<Card> curCard;
  engine::ObjectHandle armyData;
  engine::ObjectHandle skillData;
  engine::Handle<engine::SkeletonGraphic> spineChar;
  engine::Handle<engine::Text> name;
  std::vector<engine::ObjectHandle> star;
  engine::Handle<engine::Text> attack, defence, hitpoint, attackspeed, movespeed, attackrange;
  std::vector<engine::Handle<engine::Text>> talentName;
  std::vector<engine::Handle<ImgTalent>> talentImage;
  std::vector<engine::Handle<engine::Text>> equipName;
  std::vector<engine::Handle<equipSlotNew>> equipImageMini;
  engine::Handle<GradeFrameImage> skillImage;
  engine::Handle<engine::Text> skillDesc;
  engine::Handle<engine::Text> skillDetail;
  engine::Handle<engine::RawImage> detailImage;
  float totalAtk { 0 }, totalDef { 0 }, totalHP { 0 }, aSpeed { 0 }, mSpeed { 0 }, aRange { 0 };
  engine::Handle<GradeStarMaker> gradeStarMaker;

private:
  void buildSkill(const Card& card);
  void buildArmy(Card& card, const CardStats::PuzzleShares& puzzles);
  void buildTalents(const Card& card);
  void buildEquipment(const Card& card);
  bool m_army { false };
};

class ComparePopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onOk();
  void onClose();
  // Marks the stats of both columns.
  void markStats();

  static void SetTextHigher(engine::Text* text);
  static void SetTextLower(engine::Text* text);

  engine::Handle<Popup> basePopup;
  std::shared_ptr<Card> selectCard;
  std::shared_ptr<Card> existingCard;
  int existingIdx { 0 };
  int existingSkillCondIdx { 1 };
  engine::Handle<CompareSlot> selected;
  engine::Handle<CompareSlot> existing;
};
