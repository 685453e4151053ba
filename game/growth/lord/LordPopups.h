#pragma once
// The four popups a lord slot opens: the level list of a lord's buff
// ("lord_buff", [PlayerLord]), the army cards a lord covers
// ("lord_cond_card_list", [LordMainModel]), the reset question
// ("lord_reset", [PlayerLord, the action run after the reset]) and the
// reset result ("lord_reset_complete", [RewardItem]); and the card cell of
// the card list. An argument of another type reads as none. A popup opened
// without an argument array shows empty and closes on the next frame.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/Popup.h"

class Card;
class CardModel;
class GradeStarMaker;
class LordMainModel;
class PlayerLord;

// What the four popups share: the own Popup, found on first need, and the
// arguments of the latest opening.
class LordPopupBase : public engine::Component {
public:
  Popup* popup();
  // The arguments, or null when the popup was opened by key alone (it
  // then closes on the next frame).
  const GameView::Args* arguments();
  template <class T>
  T argument(std::size_t i) {
    const GameView::Args* args = arguments();
    if (!args || i >= args->size()) return T {};
    const T* value = std::any_cast<T>(&(*args)[i]);
    return value ? *value : T {};
  }
  void closeSoon();

  engine::Handle<Popup> basePopup;

private:
  engine::Routine closeNextFrame();
};

class LordBuffPopup : public LordPopupBase {
public:
  static void registerType();
  void onEnable() override;
  void Build();

  std::shared_ptr<PlayerLord> curPlayerLord;
  engine::Handle<engine::Text> txtTitle, txtBuff;
  engine::Handle<engine::ScrollRect> scrollRect;
};

class SlotLordCondCard : public engine::Component {
public:
  static void registerType();
  void Build(const std::shared_ptr<Card>& cData);
  void BuildModel(const std::shared_ptr<CardModel>& cModel, int costumeID);

  engine::Handle<engine::RawImage> imgBG, imgCard, imgFrame, imgType;
  engine::Handle<engine::Text> textLevel, textCost, textName;
  engine::Handle<GradeStarMaker> gradeStarMaker;

private:
  void greyAll(bool on);
  void looks(int grade, bool army, int armyType, int skillType);
};

class LordCondCardListPopup : public LordPopupBase {
public:
  static void registerType();
  void onEnable() override;
  void Build();
  SlotLordCondCard* getLordCondSlot(std::size_t i, const std::shared_ptr<CardModel>& cardModel);

  std::shared_ptr<LordMainModel> lordMainModel;
  engine::Handle<engine::Text> txtTitle;
  engine::ObjectHandle slotContent, slotLordCondCard;
  engine::Handle<engine::ScrollRect> slotScroll;
  std::vector<engine::Handle<SlotLordCondCard>> slotLordCondCardList;

private:
  bool covers(const CardModel& card) const;
};

class LordResetPopup : public LordPopupBase {
public:
  static void registerType();
  void onEnable() override;
  void Build();
  void onClickReset();
  void completeReset();

  std::shared_ptr<PlayerLord> curPlayerLord;
  GameView::Action completeResetCallback;
  engine::Handle<engine::Text> txtInfo, txtLevelupCostAmount, txtLevelupCostName, txtCostAmount;
  engine::Handle<engine::RawImage> imgLevelupCost, imgCost;
  RewardItem totalLevelupCost;
  RewardItem costItem;
  bool hasLevelRow { false };
};

class LordResetCompletePopup : public LordPopupBase {
public:
  static void registerType();
  void onEnable() override;

  RewardItem totalLevelupCost;
  engine::Handle<engine::RawImage> imgLevelupCost;
  engine::Handle<engine::Text> txtLevelupCostAmount, txtLevelupCostName;
};
