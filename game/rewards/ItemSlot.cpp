/*
 * Draws one reward into a reusable cell by clearing it and then switching on the widgets that the
 * reward's type needs. onBuild runs Clear, stores the item in ownItem and hands over to buildType,
 * which compares the type word branch by branch and answers false when none fits. The later calls
 * share ownItem: onComplete and onClick do nothing without it, and Clear empties it. Pictures
 * requested here go through ItemPicture, which raises the loader's pending count. Since Clear also
 * hides the complete mark, onComplete has to come after onBuild.
 */
#include "rewards/ItemSlot.h"

#include <any>
#include <memory>
#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "cards/GradeModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardTable.h"
#include "shell/GameView.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/AtlasMgr.h"
#include "title/ImageLoader.h"

namespace {

using MaterialPtr = std::shared_ptr<const engine::Material>;

// Sets the material on every call, null included, so a widget that was gray in an earlier build
// returns to its normal look.
template <class W>
void showWith(const engine::Handle<W>& w, const MaterialPtr& material) {
  if (W* g = w.get()) {
    g->setMaterial(material);
    g->setEnabled(true);
  }
}

// Dropping the material as well keeps a gray look from carrying over to the next item.
template <class W>
void hideAndReset(const engine::Handle<W>& w) {
  if (W* g = w.get()) {
    g->setEnabled(false);
    g->setMaterial(nullptr);
  }
}

// For RawImage targets; the Image targets below are requested with ImageLoader::procImg instead.
void requestMain(const std::string& folder, const std::string& name, engine::RawImage* target,
                 const char* ext) {
  ItemPicture::request(folder, name, &ImageLoader::procImgMain, target, ext);
}

}  // namespace

void ItemSlot::registerType() {
  engine::ComponentRegistry::add<ItemSlot>("ItemSlot")
      .field("imgBgOnly", &ItemSlot::imgBgOnly)
      .child("imgBg", &ItemSlot::imgBg, "imgBg")
      .child("imgItem", &ItemSlot::imgItem, "imgItem")
      .child("imgIconGold", &ItemSlot::imgIconGold, "imgIconGold")
      .child("imgIconSilver", &ItemSlot::imgIconSilver, "imgIconSilver")
      .child("imgIconPOint", &ItemSlot::imgIconPOint, "imgIconPOint")
      .field("imgIconAp", &ItemSlot::imgIconAp)
      .field("imgIconTowerMedal", &ItemSlot::imgIconTowerMedal)
      .field("imgIconMoney", &ItemSlot::imgIconMoney)
      .field("imgIconWhet", &ItemSlot::imgIconWhet)
      .field("imgIconInfiniteKey", &ItemSlot::imgIconInfiniteKey)
      .field("imgIconInfinitePoint", &ItemSlot::imgIconInfinitePoint)
      .field("imgIconEventPoint", &ItemSlot::imgIconEventPoint)
      .child("textAmount", &ItemSlot::textAmount, "textAmount")
      .field("imgFrame", &ItemSlot::imgFrame)
      .child("imgCardBg", &ItemSlot::imgCardBg, "imgCardBg")
      .field("imgComplete", &ItemSlot::imgComplete)
      .field("imgPuzzleIcon", &ItemSlot::imgPuzzleIcon)
      .field("imgItemSprite", &ItemSlot::imgItemSprite)
      .field("textEnhance", &ItemSlot::textEnhance)
      .field("text_count", &ItemSlot::text_count)
      .field("imgIconVigor", &ItemSlot::imgIconVigor)
      .field("imgIconBattlePoint", &ItemSlot::imgIconBattlePoint)
      .field("imgIconBattleMedal", &ItemSlot::imgIconBattleMedal)
      .field("imgIconLevelupPiece", &ItemSlot::imgIconLevelupPiece)
      .field("imgIconEquipMat", &ItemSlot::imgIconEquipMat)
      .field("imgIconLevelSelect1", &ItemSlot::imgIconLevelSelect1)
      .field("imgIconLevelSelect2", &ItemSlot::imgIconLevelSelect2)
      .field("imgIconLevelSelect3", &ItemSlot::imgIconLevelSelect3)
      .field("imgIconScrollSelect1", &ItemSlot::imgIconScrollSelect1)
      .field("img_icon_small", &ItemSlot::img_icon_small)
      .field("imgDuplicateCardReward", &ItemSlot::imgDuplicateCardReward)
      .field("_isDuplicateCardReward", &ItemSlot::_isDuplicateCardReward);
  engine::UiActions::add<ItemSlot>("onClick", &ItemSlot::onClick);
}

void ItemSlot::onBuild(const std::optional<RewardItem>& item, bool gray) {
  // buildType mostly switches widgets on, so whatever the previous item showed has to be hidden
  // first.
  Clear();
  if (!item) return;
  ownItem = item;
  // A null material stands for the normal look, so buildType needs no separate gray flag.
  const MaterialPtr material = gray ? ImageLoader::grayMaterial : nullptr;
  // An item without a type, or with an unknown one, ends as an empty cell: the second Clear also
  // drops ownItem, so taps are ignored.
  if (!item->type || !buildType(*item, material)) Clear();
}

// Applies the type's row; false for a type outside the table.
bool ItemSlot::buildType(const RewardItem& item, const MaterialPtr& m) {
  // Relies on onBuild having checked that the type is set. The comparisons below are exact and
  // case-sensitive.
  const std::string& w = *item.type;
  const std::string comma = Number::commaInt(item.amount);
  auto showAmount = [&] {
    if (engine::Text* t = textAmount.get()) {
      t->setText(comma);
      t->setEnabled(true);
    }
  };
  // The icon look, with the type's own icon (when present) in the gray look.
  auto iconLook = [&](const engine::Handle<engine::Image>* icon) {
    // The background and frame take the same material as the icon, so a gray cell is gray as a
    // whole.
    showWith(imgBg, m);
    if (icon) showWith(*icon, m);
    showAmount();
    showWith(imgFrame, m);
  };
  auto pictureLook = [&] {
    // This look uses imgBgOnly as its background in place of imgBg, and leaves the amount hidden
    // unless the branch shows it.
    engine::setEnabled(imgBgOnly, true);
    showWith(imgItem, m);
    showWith(imgFrame, m);
  };
  auto picture = [&](const std::string& folder, const std::string& name, const char* ext) {
    pictureLook();
    requestMain(folder, name, imgItem.get(), ext);
  };
  auto nativeSized = [&](const engine::Handle<engine::Image>& icon) {
    iconLook(&icon);
    // Resizes the icon to its sprite, so the sprite has to be in place before this runs.
    if (engine::Image* i = icon.get()) i->setNativeSize();
  };

  // The comma operator runs the look, which returns nothing, and then yields true for "type
  // known".
  if (w == "Silver") return iconLook(&imgIconSilver), true;
  if (w == "TowerMedal") return iconLook(&imgIconTowerMedal), true;
  if (w == "Money") {
    // The coin is set before nativeSized so that the size follows it; if the atlas has no such
    // sprite, the icon keeps the one it has.
    if (engine::Image* i = imgIconMoney.get())
      if (auto coin = AtlasMgr::getAtlasSprite("card_main", "coin")) i->setSprite(coin);
    nativeSized(imgIconMoney);
    return true;
  }
  if (w == "Point") return iconLook(&imgIconPOint), true;
  if (w == "AP") return nativeSized(imgIconAp), true;
  if (w == "Medal") return nativeSized(imgIconBattleMedal), true;
  if (w == "InfiniteKey") return iconLook(&imgIconInfiniteKey), true;
  if (w == "WhetStone") return iconLook(&imgIconWhet), true;
  if (w == "InfinitePoint") return iconLook(&imgIconInfinitePoint), true;
  if (w == "Vigor") return iconLook(&imgIconVigor), true;
  if (w == "Cash") return iconLook(&imgIconGold), true;
  if (w == "EventPoint") return iconLook(&imgIconEventPoint), true;
  if (w == "BattlePoint") return iconLook(&imgIconBattlePoint), true;
  if (w == "LevelupPiece") {
    iconLook(nullptr);
    const int n = static_cast<int>(imgIconLevelupPiece.size());
    // Ids count from 1 and the vector from 0, so id 3 lights element 2. An id of 0 or one beyond
    // the vector's size lights no piece, but the background, amount and frame stay.
    if (item.id >= 1 && item.id <= n)
      engine::setEnabled(imgIconLevelupPiece[static_cast<std::size_t>(item.id - 1)], true);
    return true;
  }
  if (w == "PackageItem") {
    // The id range picks the icon: 23 lies in 21 to 24 and gives imgIconLevelSelect2, while 15
    // lies in no range, leaves the pointer null and shows the cell without a type icon.
    const engine::Handle<engine::Image>* icon = nullptr;
    if (item.id >= 11 && item.id <= 14) icon = &imgIconLevelSelect1;
    if (item.id >= 21 && item.id <= 24) icon = &imgIconLevelSelect2;
    if (item.id >= 31 && item.id <= 34) icon = &imgIconLevelSelect3;
    if (item.id >= 41 && item.id <= 44) icon = &imgIconScrollSelect1;
    return iconLook(icon), true;
  }
  if (w == "EquipMaterial") {
    iconLook(nullptr);
    auto art = ItemPicture::materialArt(item.id);
    // A missing row still counts as a known type, so the cell keeps its item and can be tapped.
    if (!art) return true;
    // The scene decides the target: imgIconEquipMat is preferred, and img_icon_small is used when
    // the former is unset.
    if (imgIconEquipMat)
      requestMain("equip", *art, imgIconEquipMat.get(), "png");
    else if (img_icon_small)
      ItemPicture::request("equip", *art, &ImageLoader::procImg, img_icon_small.get(), "png");
    return true;
  }
  if (w == "Talent" || w == "GradeUpArmyItem" || w == "LordPoint") {
    iconLook(nullptr);
    // The type word is itself the picture name, as with "LordPoint"; Talent differs, its picture
    // name being lower case.
    if (img_icon_small)
      ItemPicture::request("ResourcesSmall", w == "Talent" ? "talent" : w, &ImageLoader::procImg,
                           img_icon_small.get(), "png");
    return true;
  }
  if (w == "Puzzle") {
    pictureLook();
    auto puzzle = CollectionData::getPuzzle(item.id);
    if (!puzzle) return true;
    // The amount is part of the picture name here, not a quantity: image "a" with amount 4 asks
    // for "a_4".
    requestMain("Puzzle", puzzle->image + "_" + std::to_string(item.amount), imgItem.get(), "jpg");
    engine::setEnabled(imgPuzzleIcon, true);
    // Skips the first 6.5% of the texture along v and shows the rest, as 0.065 + 0.935 = 1.
    if (engine::RawImage* r = imgItem.get()) r->setUvRect({ 0, 0.065f, 1, 0.935f });
    return true;
  }
  if (w == "Equip") {
    pictureLook();
    const auto& slot = RewardHooks::get().equipModel;
    auto row = slot ? slot(item.id) : std::nullopt;
    engine::setText(textEnhance, "");
    engine::setText(text_count, "");
    if (!row) return true;
    requestMain("equip", row->image, imgItem.get(), "png");
    // The row's main_type decides what the amount means: 5 reads "LV 5" on equipment and "x5" on
    // an "equipExpUp" item. Other kinds show neither text.
    if (row->main_type == "equip")
      engine::setText(textEnhance, "LV " + std::to_string(item.amount));
    else if (row->main_type == "equipExpUp")
      engine::setText(text_count, "x" + std::to_string(item.amount));
    return true;
  }
  if (w == "Card") {
    pictureLook();
    auto model = CardData::getModel(item.id);
    auto art = ItemPicture::cardArt(item.id);
    engine::setActive(imgDuplicateCardReward, false);
    // Both are tested because a card row can exist and still have no art.
    if (!model || !art) return true;
    requestMain("CardBase", *art, imgItem.get(), "png");
    showWith(imgCardBg, m);
    // The grade background is a second picture with its own request, so a card raises the pending
    // count twice here.
    requestMain("CardGradeBG", std::to_string(model->grade), imgCardBg.get(), "png");
    if (_isDuplicateCardReward && imgDuplicateCardReward) {
      // The converted item is found by the card's type and grade, not by its id. The widget was
      // deactivated above and becomes active only when this lookup succeeds.
      auto grade = CardData::GetCardMaxModel(model->getType(), model->grade);
      if (grade) {
        grade->getGachaRewardItem().setRewardImageNew(imgDuplicateCardReward.get(), false, nullptr);
        engine::setActive(imgDuplicateCardReward, true);
      }
    }
    return true;
  }
  if (w == "Gift") {
    pictureLook();
    auto art = ItemPicture::giftArt(item.id);
    auto grade = ItemPicture::giftGrade(item.id);
    if (!art || !grade) return true;
    requestMain("Gift", *art, imgItem.get(), "png");
    // Replaces the plain background by one for the grade. The extension depends on it too: grade 1
    // asks for "bg_gift_1" as jpg, grade 3 for "bg_gift_3" as png.
    if (imgBgOnly)
      ItemPicture::request("CardGradeBg", "bg_gift_" + std::to_string(*grade),
                           &ImageLoader::procImg, imgBgOnly.get(), *grade == 1 ? "jpg" : "png");
    return true;
  }
  if (w == "Scroll" || w == "GachaPoint") {
    pictureLook();
    if (auto pic = RewardTable::pictureOf(item))
      requestMain(pic->folder, pic->name, imgItem.get(), pic->ext.c_str());
    return true;
  }
  if (w == "EquipRandom") {
    pictureLook();
    const auto& exists = RewardHooks::get().randomTableExists;
    // The amount serves as the table number: 2 asks for "EquipRandom2". With the hook unset or the
    // table unknown, no picture is requested.
    if (exists && exists(item.amount))
      requestMain("COMMON", "EquipRandom" + std::to_string(item.amount), imgItem.get(), "png");
    return true;
  }
  // Pictured types; the flag says whether the amount shows beside them.
  struct Pictured {
    std::string_view word;
    bool amount;
  };
  static constexpr Pictured kPictured[] = {
    { "MagicPowder", true }, { "InstantTicket", false },    { "Exp", true },
    { "EnhanceFull", true }, { "EnhanceHalf", true },       { "LevelupPieceSelect", false },
    { "EventAp", false },    { "CardChoiceTicket", false }, { "SummonTicket", false },
  };
  for (const Pictured& p : kPictured) {
    if (w != p.word) continue;
    // If RewardTable has no picture, the picture look is skipped, yet the type is still reported
    // as known and ownItem stays.
    if (auto pic = RewardTable::pictureOf(item)) picture(pic->folder, pic->name, pic->ext.c_str());
    if (p.amount) showAmount();
    return true;
  }
  return false;
}

void ItemSlot::Clear() {
  // The Image and RawImage handles are different types and cannot share one list, so the RawImage
  // ones are reset by separate calls.
  for (const auto* h : { &imgBg, &imgIconGold, &imgIconSilver, &imgIconPOint }) hideAndReset(*h);
  hideAndReset(imgItem);
  hideAndReset(imgCardBg);
  engine::setEnabled(textAmount, false);
  // These are disabled without resetting the material; an icon passed to iconLook gets a new one
  // from showWith when it is next shown.
  for (const auto* h :
       { &imgIconLevelSelect1, &imgIconLevelSelect2, &imgIconLevelSelect3, &imgIconScrollSelect1,
         &imgBgOnly, &imgIconTowerMedal, &imgIconMoney, &imgPuzzleIcon, &imgItemSprite,
         &imgIconWhet, &imgIconInfiniteKey, &imgIconInfinitePoint, &imgIconVigor,
         &imgIconEventPoint, &imgIconBattlePoint, &imgIconBattleMedal, &img_icon_small })
    engine::setEnabled(*h, false);
  for (const auto& piece : imgIconLevelupPiece) engine::setEnabled(piece, false);
  engine::setEnabled(imgIconEquipMat, false);
  hideAndReset(imgFrame);
  hideAndReset(imgIconAp);
  hideAndReset(imgComplete);
  engine::setText(textEnhance, "");
  engine::setText(text_count, "");
  // _isDuplicateCardReward is left as it is, so the mark set by isDuplicateCardReward outlasts
  // rebuilds of the cell.
  ownItem.reset();
  engine::setActive(imgDuplicateCardReward, false);
}

void ItemSlot::onNone() {
  // Does not call Clear and leaves ownItem alone, so on an empty cell taps and onComplete still do
  // nothing.
  engine::setEnabled(imgBgOnly, true);
  if (engine::RawImage* f = imgFrame.get()) {
    f->setMaterial(nullptr);
    f->setEnabled(true);
  }
}

void ItemSlot::onComplete() {
  if (ownItem) engine::setEnabled(imgComplete, true);
}

void ItemSlot::onClick() {
  if (!ownItem || !ownItem->type) return;
  const auto& inBattle = RewardHooks::get().onDefence;
  // Returns before the click sound, so an ignored tap is silent. An unset hook counts as not in
  // battle.
  if (inBattle && inBattle()) return;
  const std::string& w = *ownItem->type;
  // These two types have no info popup, so a tap on them does nothing.
  if (w == "Money" || w == "Puzzle") return;
  if (w == "Card") {
    auto model = CardData::getModel(ownItem->id);
    if (!model) return;
    SoundManager::playSound(SoundManager::kEffect, "click");
    // The card popups receive a Card instead of the reward, so one is made for this tap with just
    // its id and link filled in.
    auto card = std::make_shared<Card>();
    card->card_id = ownItem->id;
    card->link = 100;
    GameView::loadPopupSimple(model->type == "army" ? "CardInfo" : "artifice_info",
                              GameView::Args { std::any(card), std::any(1) });
    return;
  }
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Passes a copy of the item as a plain RewardItem, the type that "item_info" expects, so a later
  // Clear of this cell does not affect it.
  GameView::loadPopupSimple("item_info", GameView::Args { std::any(*ownItem) });
}
