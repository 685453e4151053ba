#pragma once
// One of the twelve deck slots of the troop page: an army card as its
// figure, a skill card as its picture, an information bubble under it
// (the PvP deck's skill cards show their condition instead), the grade
// stars, the combination badge and the selection marks. Taps go to the
// page's placement handlers.
//
// Children (made headless when the scene leaves them out): "armyData"
// with "spineChar" (SkeletonGraphic) and "shadow"; "skillData" with
// "cardImage" (RawImage) and "gradeFrame1".."gradeFrame3"; "typeBG0".."2",
// "canSelect0".."2", "setSlot0" (army), "setSlot1" (skill); "bubbleNormal"
// (RawImage) with "cost", "level", "imgArmy"; "bubblePVP" (RawImage) with
// "cost", "level", "imgArmy", "cond" (Text; the condition scrolls in a 150
// wide window); "slotBottom" (chosen mark); "combinationFront",
// "combinationBack" (RawImage); "gradeStarMaker". Scene actions "onClick",
// "onClickSkillCond".

#include <functional>
#include <memory>
#include <vector>

#include "cards/GradeStarMaker.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Card;

class TroopDeploySlot : public engine::Component {
public:
  // The condition text's window; a longer text scrolls to its end.
  static constexpr float kCondWindow = 150;
  static const engine::Vec3 normalSize;
  static const engine::Vec3 carSize;

  static void registerType();
  void awake() override;
  // Finds or makes the parts and hides them; once. The page calls it on
  // making the slot, since a slot made under the hidden deck view wakes
  // only when the view first shows, after the slot was drawn.
  void prepare();

  void Build(int cardId, int skillCondId);
  void setDeckIdx(int deck);
  void showBubble(int deck, bool visible);
  std::shared_ptr<Card> GetCard() const { return curCard; }
  void SetAbleSlot(int kind);
  void SetDisableSlot();
  void clearEffSlot();
  void charMove();
  void charMoveBreak();
  void charStop();
  void onClick();
  void onClickSkillCond();
  // Does this slot take the card; shows the refusal notice when not.
  bool DeployEnable(const Card& card) const;
  // May this slot and `other` (chosen first) trade their contents.
  bool DeployEnable(const TroopDeploySlot& other) const;
  void checkCombinationBuff(int cardId, int deck);
  // The chosen mark.
  void setChosen(bool on);

  std::function<void(std::shared_ptr<Card>)> callbackClick;
  std::function<void(TroopDeploySlot*)> callbackClick2;
  int type { 0 };
  int index { 0 };
  int skillCondIndex { 1 };
  engine::ObjectHandle armyData;
  engine::ObjectHandle skillData;
  std::vector<engine::ObjectHandle> skillGradeFrame;
  std::vector<engine::ObjectHandle> typeBG;
  engine::ObjectHandle shadow;
  std::vector<engine::ObjectHandle> go_eff_can_select_slot;
  std::vector<engine::ObjectHandle> go_eff_set_slot;
  engine::Handle<engine::SkeletonGraphic> spineChar;
  engine::Handle<engine::Text> normalCost;
  engine::Handle<engine::Text> normalLevel;
  engine::Handle<engine::RawImage> normalImgArmy;
  engine::Handle<engine::Text> skillPVPCost;
  engine::Handle<engine::Text> skillPVPLevel;
  engine::Handle<engine::RawImage> skillPVPImgArmy;
  engine::Handle<engine::Text> skillPVPCond;
  engine::Handle<engine::RawImage> bubbleNormal;
  engine::Handle<engine::RawImage> bubblePVP;
  engine::Handle<engine::RawImage> cardImage;
  engine::ObjectHandle go_eff_slot_bottom;
  engine::Handle<engine::Image> img_combination_front;
  engine::Handle<engine::Image> img_combination_back;
  engine::Vec3 spineCharStart;
  engine::Vec3 spineCharEnd;
  engine::Vec3 skillCondStart;
  engine::Vec3 skillCondEnd;
  std::shared_ptr<Card> curCard;
  engine::Handle<GradeStarMaker> gradeStarMaker;

private:
  engine::Routine showSetSlotEffHero(int kind);
  void skillCondMove();
  void requestFigure(const Card& card);
  bool m_built { false };
  bool m_prepared { false };
  engine::TweenHandle m_charTween;
  engine::TweenHandle m_condTween;
};
