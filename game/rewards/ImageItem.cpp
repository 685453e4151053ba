/*
 * Turns a type-erased goods value into a picture with a level or count text. buildItem finds out
 * which type the value holds, keeps the matching pointer and reduces it to a RewardItem; setImage
 * then draws from that item together with the kept equip pointer. Since clear resets that pointer
 * as well as hiding the parts, it has to run before the new value is stored.
 */
#include "rewards/ImageItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "title/ImageLoader.h"

void ImageItem::registerType() {
  engine::ComponentRegistry::add<ImageItem>("ImageItem")
      .child("imgGrade", &ImageItem::imgGrade, "imgGrade")
      .child("imgMain", &ImageItem::imgMain, "imgMain")
      .child("imgFrame", &ImageItem::imgFrame, "imgFrame")
      .child("txtCount", &ImageItem::txtCount, "txtCount")
      .child("txtLevel", &ImageItem::txtLevel, "txtLevel");
}

void ImageItem::buildItem(const std::any& data) {
  if (!data.has_value()) return;
  clear();
  RewardItem r;
  // An empty pointer of a known type returns after clear, so the old picture goes away and nothing
  // replaces it. A value of an unknown type ends the same way.
  if (const auto* e = std::any_cast<std::shared_ptr<EquipGoods>>(&data)) {
    if (!*e) return;
    equip = *e;
    r = RewardItem("Equip", equip->equip_id, 1);
  } else if (const auto* s = std::any_cast<std::shared_ptr<ShopGoods>>(&data)) {
    if (!*s) return;
    shopItem = *s;
    const auto& slot = RewardHooks::get().shopItemReward;
    r = RewardItem(slot ? slot(shopItem->shop_id) : std::nullopt);
  } else if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&data)) {
    if (!*c) return;
    card = *c;
    r = RewardItem("Card", card->card_id, 1);
  } else if (const auto* item = std::any_cast<RewardItem>(&data)) {
    r = *item;
  } else {
    return;
  }
  setImage(r, "png");
}

void ImageItem::setImage(const RewardItem& rewardItem, const std::string& extension) {
  // Both tests are needed: an item without a type fails the first, and a plain RewardItem of type
  // "Equip" fails the second, since only an EquipGoods sets equip.
  if (rewardItem.type != "Equip" || !equip) return;
  const auto& slot = RewardHooks::get().equipModel;
  auto row = slot ? slot(equip->equip_id) : std::nullopt;
  // A piece without its equipment row draws nothing.
  if (!row) return;
  engine::setEnabled(imgMain, true);
  engine::setEnabled(imgFrame, true);
  // The two texts exclude each other: "equip" shows its enhancement, such as "Lv 5", and
  // "equipExpUp" its count, such as "x5". Other main types show neither, as clear left both
  // hidden.
  if (row->main_type == "equip") {
    engine::setText(txtLevel, "Lv " + std::to_string(equip->enhance));
    engine::setEnabled(txtLevel, true);
  } else if (row->main_type == "equipExpUp") {
    engine::setText(txtCount, "x" + std::to_string(equip->count));
    engine::setEnabled(txtCount, true);
  }
  ItemPicture::request("equip", row->image, &ImageLoader::procImgMain, imgMain.get(), extension);
  // Only the last digit of the rarity picks the frame: 5 and 15 both ask for frame_equip_5.
  ItemPicture::request("equip", "frame_equip_" + std::to_string(row->rarity % 10),
                       &ImageLoader::procImgMain, imgFrame.get(), extension);
}

void ImageItem::clear() {
  engine::setEnabled(imgGrade, false);
  engine::setEnabled(imgMain, false);
  engine::setEnabled(imgFrame, false);
  engine::setEnabled(txtCount, false);
  engine::setEnabled(txtLevel, false);
  shopItem.reset();
  card.reset();
  equip.reset();
}
