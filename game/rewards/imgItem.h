#pragma once
// The large item cell: one big picture of a reward, with the card details
// (grade background, army-type icon, cost, card-piece mark) for a card, or
// the fixed cash, silver or scroll pictures. Built from a reward (kept for
// the tap) or from a shop row's goods (std::shared_ptr<ShopGoods>, read in
// the reward text form; not kept).
//
// Scene children: "imgCard", "imgMain", "imgGrade", "imgArmyType",
// "imgCardPiece", "imgFrame", "imgFrameBg" (RawImage), "textCost1",
// "textCost2" (Text), "imgAtkScroll", "imgDefScroll", "imgSupportScroll"
// (Image), "item_btn" (Button); fields "imgEquip", "textEnhance" and
// "imgIconSilver" may be left unset. Action "onClickCard".

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"

class imgItem : public engine::Component {
public:
  static void registerType();

  void BuildRewardItem(const std::optional<RewardItem>& rewardItem);
  void BuildShopItem(const std::shared_ptr<ShopGoods>& item);
  void Clear();
  void setClick(bool isClick);
  void onClickCard();

  engine::Handle<engine::RawImage> imgCard;
  engine::Handle<engine::RawImage> imgMain;
  engine::Handle<engine::RawImage> imgGrade;
  engine::Handle<engine::RawImage> imgArmyType;
  engine::Handle<engine::RawImage> imgCardPiece;
  engine::Handle<engine::Text> textCost1;
  engine::Handle<engine::Text> textCost2;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::RawImage> imgFrameBg;
  engine::Handle<engine::Image> imgAtkScroll;
  engine::Handle<engine::Image> imgDefScroll;
  engine::Handle<engine::Image> imgSupportScroll;
  engine::Handle<engine::Image> imgEquip;
  engine::Handle<engine::Text> textEnhance;
  engine::Handle<engine::RawImage> imgIconSilver;
  engine::Handle<engine::Button> item_btn;
  std::optional<RewardItem> curRewarddItem;

private:
  void build(const RewardItem& r, bool rewardBuild);
  // The type's row; false for a type outside the table.
  bool applyRow(const RewardItem& r, bool rewardBuild);
};
