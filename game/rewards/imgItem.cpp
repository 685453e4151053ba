/*
 * Draws one reward or shop offer as a large picture cell. BuildRewardItem and BuildShopItem both
 * go through build, which switches off what an earlier item left behind, lets applyRow set up the
 * parts for the type, and then picks the frame. If applyRow doesn't know the type, the cell is
 * cleared. Only BuildRewardItem stores the item in curRewarddItem, which onClickCard later reads
 * to choose the popup.
 */
#include "rewards/imgItem.h"

#include <any>
#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/ItemPicture.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardTable.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

namespace {

// Images are handed over together with the ImageLoader handler. This class only ever disables the
// images it passes here and never enables them itself.
void request(const std::string& folder, const std::string& name, engine::RawImage* target,
             const char* ext = "jpg") {
  ItemPicture::request(folder, name, &ImageLoader::procImgMain, target, ext);
}

// Drops the old picture so that a reused cell can't go on holding the previous item's art when the
// new one is missing.
void removeTexture(const engine::Handle<engine::RawImage>& image) {
  if (engine::RawImage* r = image.get()) r->setTexture(nullptr);
}

// The types drawn by their own picture into the main image.
constexpr std::string_view kPictured[] = {
  "MagicPowder",   "InstantTicket", "AP",           "Medal",        "TowerMedal",
  "Point",         "InfiniteKey",   "WhetStone",    "EnhanceFull",  "EnhanceHalf",
  "InfinitePoint", "Vigor",         "EventPoint",   "BattlePoint",  "LevelupPieceSelect",
  "Talent",        "LordPoint",     "SummonTicket", "LevelupPiece",
};

}  // namespace

void imgItem::registerType() {
  engine::ComponentRegistry::add<imgItem>("imgItem")
      .child("imgCard", &imgItem::imgCard, "imgCard")
      .child("imgMain", &imgItem::imgMain, "imgMain")
      .child("imgGrade", &imgItem::imgGrade, "imgGrade")
      .child("imgArmyType", &imgItem::imgArmyType, "imgArmyType")
      .child("imgCardPiece", &imgItem::imgCardPiece, "imgCardPiece")
      .child("textCost1", &imgItem::textCost1, "textCost1")
      .child("textCost2", &imgItem::textCost2, "textCost2")
      .child("imgFrame", &imgItem::imgFrame, "imgFrame")
      .child("imgFrameBg", &imgItem::imgFrameBg, "imgFrameBg")
      .child("imgAtkScroll", &imgItem::imgAtkScroll, "imgAtkScroll")
      .child("imgDefScroll", &imgItem::imgDefScroll, "imgDefScroll")
      .child("imgSupportScroll", &imgItem::imgSupportScroll, "imgSupportScroll")
      .field("imgEquip", &imgItem::imgEquip)
      .field("textEnhance", &imgItem::textEnhance)
      .field("imgIconSilver", &imgItem::imgIconSilver)
      .child("item_btn", &imgItem::item_btn, "item_btn");
  engine::UiActions::add<imgItem>("onClickCard", &imgItem::onClickCard);
}

void imgItem::BuildRewardItem(const std::optional<RewardItem>& rewardItem) {
  if (!rewardItem) {
    Clear();
    return;
  }
  // Stored before drawing, so the tap has its reward even when the type turns out to have no
  // picture here.
  curRewarddItem = rewardItem;
  build(*rewardItem, true);
}

void imgItem::BuildShopItem(const std::shared_ptr<ShopGoods>& item) {
  if (!item) {
    Clear();
    return;
  }
  // The hook turns a shop id into the goods' reward text. While the hook is empty, the item is
  // built from nullopt.
  const auto& slot = RewardHooks::get().shopItemReward;
  build(RewardItem(slot ? slot(item->shop_id) : std::nullopt), false);
  // The goods of an offer keep no reward to show: the cell takes no tap.
  setClick(false);
}

void imgItem::build(const RewardItem& r, bool rewardBuild) {
  // The cash picture goes with the other pictures, so a cell rebuilt after
  // a "Cash" item does not keep it under the next one.
  engine::setEnabled(imgCard, false);
  engine::setEnabled(imgIconSilver, false);
  for (const auto* h : { &imgMain, &imgGrade, &imgArmyType, &imgCardPiece })
    engine::setEnabled(*h, false);
  for (const auto* h : { &imgAtkScroll, &imgDefScroll, &imgSupportScroll })
    engine::setEnabled(*h, false);
  engine::setText(textCost1, "");
  engine::setText(textCost2, "");
  engine::setEnabled(imgEquip, false);
  engine::setText(textEnhance, "");
  // Undoes the narrower rectangle that a puzzle piece sets in applyRow; otherwise the next reward
  // in this cell would be cropped too.
  if (rewardBuild)
    if (engine::RawImage* m = imgMain.get()) m->setUvRect({ 0, 0, 1, 1 });
  // The type test has to come first, because applyRow dereferences r.type without checking it.
  if (!r.type || !applyRow(r, rewardBuild)) {
    Clear();
    return;
  }
  // Exactly one of the two frames is on after a successful build. Only "Card" uses imgFrameBg; a
  // "CardPiece" gets the ordinary frame.
  const bool card = *r.type == "Card";
  engine::setEnabled(imgFrameBg, card);
  engine::setEnabled(imgFrame, !card);
}

// The result says whether the type is known, not whether a picture was found. A card without a
// model still returns true and keeps its frame, while false makes build clear the whole cell.
bool imgItem::applyRow(const RewardItem& r, bool rewardBuild) {
  const std::string& w = *r.type;
  auto plainStart = [&] {
    engine::setEnabled(imgCard, false);
    engine::setEnabled(imgMain, false);
    engine::setEnabled(imgGrade, false);
  };
  auto main = [&](const std::string& folder, const std::string& name, const char* ext) {
    plainStart();
    request(folder, name, imgMain.get(), ext);
  };
  // Types that need nothing beyond one picture in imgMain are dealt with here, so the branches
  // below only see types with extra parts or special sources.
  for (std::string_view word : kPictured) {
    if (w != word) continue;
    if (auto pic = RewardTable::pictureOf(r)) main(pic->folder, pic->name, pic->ext.c_str());
    return true;
  }

  if (w == "Card" || w == "CardPiece") {
    engine::setEnabled(imgCard, false);
    engine::setEnabled(imgMain, false);
    // Textures go before the model lookup, so an unknown card id leaves an empty cell and not the
    // previous card's art.
    removeTexture(imgMain);
    removeTexture(imgGrade);
    auto model = CardData::getModel(r.id);
    auto art = ItemPicture::cardArt(r.id);
    if (!model || !art) return true;
    request("CardBase", *art, imgMain.get(), "png");
    request("CardGradeBG", std::to_string(model->grade), imgGrade.get());
    if (w == "Card") {
      removeTexture(imgArmyType);
      request("CardGradeBG", "icon_job_" + std::to_string(model->getArmyType()), imgArmyType.get(),
              "png");
      const int cost = model->getCost(false);
      const std::string text = "<color=#ffffff>" + std::to_string(cost) + "</color>";
      // One-digit and two-digit costs have separate text fields. A cost of 9 goes to textCost1 and
      // a cost of 10 to textCost2, and the other field is emptied so two costs never show
      // together.
      engine::setText(cost >= 10 ? textCost2 : textCost1, text);
      engine::setText(cost >= 10 ? textCost1 : textCost2, "");
    } else {
      removeTexture(imgArmyType);
      removeTexture(imgCardPiece);
      request("ResourcesSmall", "CardPiece", imgCardPiece.get(), "png");
    }
    return true;
  }
  if (w == "Puzzle") {
    engine::setEnabled(imgCard, false);
    engine::setEnabled(imgMain, false);
    removeTexture(imgMain);
    auto puzzle = CollectionData::getPuzzle(r.id);
    if (!puzzle) return true;
    // The amount is the piece number and ends the file name: piece 3 of an image "abc" asks for
    // "abc_3".
    request("Puzzle", puzzle->image + "_" + std::to_string(r.amount), imgMain.get());
    if (rewardBuild)
      if (engine::RawImage* m = imgMain.get()) m->setUvRect({ 0, 0.065f, 1, 0.935f });
    return true;
  }
  if (w == "Cash") {
    engine::setEnabled(imgMain, false);
    // Cash is not requested through the loader: imgCard is simply switched on.
    engine::setEnabled(imgCard, true);
    return true;
  }
  if (w == "Silver") {
    // A reward shows the fixed silver icon, while a shop offer loads the large picture from the
    // table.
    if (rewardBuild) {
      engine::setEnabled(imgMain, false);
      engine::setEnabled(imgIconSilver, true);
    } else {
      // Used without a check, so the table's "Silver" row must keep its picture column filled.
      const auto pic = RewardTable::picture(w);
      main(pic->folder, pic->name, pic->ext.c_str());
    }
    return true;
  }
  if (w == "Scroll") {
    engine::setEnabled(imgMain, false);
    // Ids 1, 2 and 3 select the attack, defence and support icon. Any other id shows none of them
    // but still counts as a known type.
    engine::setEnabled(imgAtkScroll, r.id == 1);
    engine::setEnabled(imgDefScroll, r.id == 2);
    engine::setEnabled(imgSupportScroll, r.id == 3);
    return true;
  }
  if (w == "Gift") {
    plainStart();
    auto art = ItemPicture::giftArt(r.id);
    auto grade = ItemPicture::giftGrade(r.id);
    // Art and grade are needed together; if either is missing, neither is requested.
    if (!art || !grade) return true;
    request("Gift", *art, imgMain.get(), "png");
    request("CardGradeBG", std::to_string(*grade), imgGrade.get());
    return true;
  }
  if (w == "Equip") {
    plainStart();
    const auto& slot = RewardHooks::get().equipModel;
    auto row = slot ? slot(r.id) : std::nullopt;
    // Without its row the cell still tells the level.
    if (row) request("equip", row->image, imgMain.get(), "png");
    // For equipment the amount carries the level, so an amount of 5 reads "LV 5".
    engine::setText(textEnhance, "LV " + std::to_string(r.amount));
    return true;
  }
  if (w == "GachaPoint") {
    plainStart();
    // The extension is not passed on, which works because pictureOf gives "jpg" for this type, the
    // same as request's default.
    if (auto pic = RewardTable::pictureOf(r)) request(pic->folder, pic->name, imgMain.get());
    return true;
  }
  if (w == "EquipMaterial") {
    plainStart();
    if (auto art = ItemPicture::materialArt(r.id)) request("COMMON", *art, imgMain.get(), "png");
    return true;
  }
  // Being in RewardTable is not enough to be drawn: "Exp" has a row and a picture there but no
  // branch here, so its cell is cleared.
  return false;
}

// imgFrame is not in these lists, so an emptied cell keeps its frame as it was.
void imgItem::Clear() {
  for (const auto* h :
       { &imgCard, &imgMain, &imgGrade, &imgArmyType, &imgCardPiece, &imgFrameBg, &imgIconSilver })
    engine::setEnabled(*h, false);
  for (const auto* h : { &imgAtkScroll, &imgDefScroll, &imgSupportScroll, &imgEquip })
    engine::setEnabled(*h, false);
  engine::setText(textCost1, "");
  engine::setText(textCost2, "");
  engine::setText(textEnhance, "");
  setClick(false);
}

// This class only ever passes false. After Clear or a shop build, the owner has to call this with
// true before a reward cell takes taps again.
void imgItem::setClick(bool isClick) {
  if (engine::Button* b = item_btn.get()) b->setInteractable(isClick);
}

void imgItem::onClickCard() {
  if (!curRewarddItem) return;
  const RewardItem& r = *curRewarddItem;
  if (r.type == "Card") {
    auto model = CardData::getModel(r.id);
    // Leaves before the sound, so tapping a card without a model is silent and opens nothing.
    if (!model) return;
    SoundManager::playSound(SoundManager::kEffect, "click");
    // The popup gets a new card made from the id alone, with fixed level and link values, and not
    // one the player owns.
    auto card = std::make_shared<Card>();
    card->card_id = r.id;
    card->level = 1;
    card->link = 100;
    // Models of type "army" open one popup and all other models the other, with the same two
    // arguments.
    GameView::loadPopupSimple(model->type == "army" ? "CardInfo" : "artifice_info",
                              GameView::Args { std::any(card), std::any(1) });
    return;
  }
  SoundManager::playSound(SoundManager::kEffect, "click");
  // std::any stores its own copy of the reward, so rebuilding this cell doesn't change what the
  // popup was given.
  GameView::loadPopupSimple("item_info", GameView::Args { std::any(r) });
}
