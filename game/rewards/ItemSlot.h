#pragma once
// The small item cell of lists and popups: one reward, price or item in its
// icon look (background, the type's icon, the amount) or its picture look
// (a picture from the bundles), optionally gray (a locked stage), with a
// complete mark and, for a card that came as a duplicate, the item it was
// converted into. A tap opens "item_info", or the card popups for a card.
//
// Scene children (always): "imgBg", "imgIconGold", "imgIconSilver",
// "imgIconPOint" (Image), "imgItem", "imgCardBg" (RawImage), "textAmount"
// (Text). Every other widget is a field the scene may leave unset; a cell
// then skips it. Action "onClick".

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class ItemSlot : public engine::Component {
public:
  static void registerType();

  // Shows `item` (none: the cell stays empty); `gray` draws it gray.
  void onBuild(const std::optional<RewardItem>& item, bool gray);
  void Clear();
  // The empty-reward look.
  void onNone();
  // The complete mark, when the cell holds an item.
  void onComplete();
  void onStart() { Clear(); }
  void onEnd() {}
  // Turns the duplicate-card mark on for later card builds.
  void isDuplicateCardReward() { _isDuplicateCardReward = true; }
  void onClick();

  engine::Handle<engine::Image> imgBgOnly;
  engine::Handle<engine::Image> imgBg;
  engine::Handle<engine::RawImage> imgItem;
  engine::Handle<engine::Image> imgIconGold;
  engine::Handle<engine::Image> imgIconSilver;
  engine::Handle<engine::Image> imgIconPOint;
  engine::Handle<engine::Image> imgIconAp;
  engine::Handle<engine::Image> imgIconTowerMedal;
  engine::Handle<engine::Image> imgIconMoney;
  engine::Handle<engine::Image> imgIconWhet;
  engine::Handle<engine::Image> imgIconInfiniteKey;
  engine::Handle<engine::Image> imgIconInfinitePoint;
  engine::Handle<engine::Image> imgIconEventPoint;
  engine::Handle<engine::Text> textAmount;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::RawImage> imgCardBg;
  engine::Handle<engine::RawImage> imgComplete;
  std::optional<RewardItem> ownItem;
  engine::Handle<engine::Image> imgPuzzleIcon;
  engine::Handle<engine::Image> imgItemSprite;
  engine::Handle<engine::Text> textEnhance;
  engine::Handle<engine::Text> text_count;
  engine::Handle<engine::Image> imgIconVigor;
  engine::Handle<engine::Image> imgIconBattlePoint;
  engine::Handle<engine::Image> imgIconBattleMedal;
  std::vector<engine::Handle<engine::Image>> imgIconLevelupPiece;
  engine::Handle<engine::RawImage> imgIconEquipMat;
  engine::Handle<engine::Image> imgIconLevelSelect1;
  engine::Handle<engine::Image> imgIconLevelSelect2;
  engine::Handle<engine::Image> imgIconLevelSelect3;
  engine::Handle<engine::Image> imgIconScrollSelect1;
  engine::Handle<engine::Image> img_icon_small;
  engine::Handle<engine::RawImage> imgDuplicateCardReward;
  bool _isDuplicateCardReward { false };

private:
  bool buildType(const RewardItem& item, const std::shared_ptr<const engine::Material>& gray);
};
