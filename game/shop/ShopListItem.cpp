/*
 * Fills one goods cell, either as a shop offer with stock state and price (Build) or as a bare
 * picture without a buy button (BuildSimple, BuildEffectSimple). All three go through showGoods,
 * which picks the pictures by goods type and varies them by the Fill it is given. Goods or a price
 * of an unknown type end in Clear, which empties the cell. Cells can be filled again, so each fill
 * first hides or blanks parts that an earlier one may have left on. The click handlers work from
 * the shop, item, reward and onClick flag that the last fill stored.
 */
#include "shop/ShopListItem.h"

#include <map>
#include <string>

#include "campaign/Puzzle.h"
#include "campaign/QuestWidgets.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "shop/GachaUi.h"
#include "shop/ShopRecords.h"
#include "title/AtlasMgr.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr float kCellWidth = 200;
constexpr float kCellHeight = 206;
// A cell with is_permanent > 0 is 36 units taller than the others; textCount is shown in just
// those cells.
constexpr float kTallCellHeight = 242;

template <class W>
void show(const engine::Handle<W>& w, bool on) {
  engine::setActive(w, on);
}

template <class W>
void gray(const engine::Handle<W>& w, bool on) {
  if (W* p = w.get()) p->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

// The common icon pictures, by goods type.
const std::map<std::string, std::pair<const char*, const char*>>& commonIcons() {
  // Holds the types whose picture depends on neither id nor amount, as file name and extension in
  // the COMMON folder. Types missing here are handled one by one in showGoods.
  static const std::map<std::string, std::pair<const char*, const char*>> kIcons = {
    { "Silver", { "silver", "jpg" } },
    { "MagicPowder", { "powder", "jpg" } },
    { "InstantTicket", { "instant", "jpg" } },
    { "AP", { "ap", "jpg" } },
    { "Medal", { "medal", "jpg" } },
    { "TowerMedal", { "tower_medal", "jpg" } },
    { "Point", { "play_point", "jpg" } },
    { "InfiniteKey", { "infinitekey", "jpg" } },
    { "WhetStone", { "whetstone", "jpg" } },
    { "EnhanceFull", { "enhancefull", "jpg" } },
    { "EnhanceHalf", { "enhancehalf", "jpg" } },
    { "InfinitePoint", { "infinitepoint", "jpg" } },
    { "Vigor", { "vigor", "jpg" } },
    { "EventPoint", { "event_point", "png" } },
    { "BattlePoint", { "battle_point", "png" } },
  };
  return kIcons;
}

}  // namespace

void ShopListItem::registerType() {
  using S = ShopListItem;
  // The price text and the price icons are bound below btnBuy, so hiding that button in
  // showBareGoods covers the whole price.
  engine::ComponentRegistry::add<S>("ShopListItem")
      .child("imgBG", &S::imgBG, "imgBG")
      .child("imgCashCard", &S::imgCashCard, "imgCashCard")
      .child("imgMain", &S::imgMain, "imgMain")
      .child("btnBuy", &S::btnBuy, "btnBuy")
      .child("imgCash", &S::imgCash, "btnBuy/imgCash")
      .child("imgSilver", &S::imgSilver, "btnBuy/imgSilver")
      .child("imgMedal", &S::imgMedal, "btnBuy/imgMedal")
      .child("imgTowerMedal", &S::imgTowerMedal, "btnBuy/imgTowerMedal")
      .child("imgEventPoint", &S::imgEventPoint, "btnBuy/imgEventPoint")
      .child("imgCostItem", &S::imgCostItem, "btnBuy/imgCostItem")
      .child("textPrice", &S::textPrice, "btnBuy/textPrice")
      .child("textCount", &S::textCount, "textCount")
      .child("textName", &S::textName, "textName")
      .child("textDesc", &S::textDesc, "textDesc")
      .child("imgSlodOut", &S::imgSlodOut, "imgSlodOut")
      .child("imgGrade", &S::imgGrade, "imgGrade")
      .child("imgArmyType", &S::imgArmyType, "imgArmyType")
      .child("imgCardPiece", &S::imgCardPiece, "imgCardPiece")
      .child("textCost1", &S::textCost1, "textCost1")
      .child("textCost2", &S::textCost2, "textCost2")
      .child("imgFrame", &S::imgFrame, "imgFrame")
      .child("imgFrameBg", &S::imgFrameBg, "imgFrameBg")
      .child("imgAtkScroll", &S::imgAtkScroll, "imgAtkScroll")
      .child("imgDefScroll", &S::imgDefScroll, "imgDefScroll")
      .child("imgSupportScroll", &S::imgSupportScroll, "imgSupportScroll")
      .field("imgEquip", &S::imgEquip)
      .field("textEnhance", &S::textEnhance)
      .field("img_sale", &S::img_sale)
      .field("imgIconSilver", &S::imgIconSilver);
  engine::UiActions::add<S>("onClickBuy", &S::onClickBuy);
  engine::UiActions::add<S>("onClickCard", &S::onClickCard);
}

void ShopListItem::Clear() {
  for (const auto* raw : { &imgCashCard, &imgMain }) {
    if (engine::RawImage* r = raw->get()) r->setTexture(nullptr);
    show(*raw, false);
  }
  for (const auto* icon : { &imgCash, &imgSilver, &imgMedal, &imgTowerMedal, &imgEventPoint,
                            &imgCostItem, &imgAtkScroll, &imgDefScroll, &imgSupportScroll,
                            &imgEquip, &img_sale })
    show(*icon, false);
  for (const auto* raw : { &imgSlodOut, &imgGrade, &imgArmyType, &imgCardPiece, &imgFrameBg })
    show(*raw, false);
  for (const auto* t : { &textPrice, &textCount, &textName, &textDesc }) show(*t, false);
  // These three texts are emptied and not hidden, because the fills only set their text and never
  // activate them again.
  engine::setText(textCost1, "");
  engine::setText(textCost2, "");
  engine::setText(textEnhance, "");
  // Without an item and a reward both click handlers return at once, so an emptied cell does not
  // react.
  curItem.reset();
  curRewarddItem.reset();
  if (engine::Button* b = btnBuy.get()) {
    b->setInteractable(true);
    gachaui::setButtonGray(b, false);
  }
  // Undoes the gray material that setSoldOut puts on pictures and texts. The in-stock branch of
  // Build resets only the button, so a reused cell gets its colours back here.
  for (engine::Graphic* g : object()->getComponentsInChildren<engine::Graphic>(true))
    g->setMaterial(nullptr);
}

void ShopListItem::setCellSize(bool tall) {
  const float h = tall ? kTallCellHeight : kCellHeight;
  object()->setSize(kCellWidth, h);
  if (engine::Image* bg = imgBG.get()) bg->object()->setSize(kCellWidth, h);
}

// Works in the order stock state, goods, price. A failure in either of the last two clears the
// whole cell, including what the earlier steps had set.
void ShopListItem::Build(std::shared_ptr<Shop> shop, std::shared_ptr<ShopItem> item) {
  if (!item) {
    Clear();
    return;
  }
  curShop = std::move(shop);
  curItem = std::move(item);
  // The bare fills switch this off, so a shop offer has to switch it on again for onClickCard.
  onClick = true;
  show(imgMain, false);
  show(imgSlodOut, false);
  for (const auto* s : { &imgAtkScroll, &imgDefScroll, &imgSupportScroll, &imgEquip })
    show(*s, false);
  engine::setText(textEnhance, "");

  engine::setText(textDesc, curItem->GetName());
  show(textDesc, true);

  // An unlimited offer stays on sale with a count of 0; any other offer is sold out from 0 down.
  if (curItem->count > 0 || curItem->is_unlimited > 0) {
    const bool tall = curItem->is_permanent > 0;
    if (tall) {
      engine::setText(textCount, L::get("ID_PAGE_SHOP_MSG_SLOT_PERMANENT",
                                        { std::to_string(curItem->count),
                                          std::to_string(curItem->maxcount) })
                                     .value_or(""));
    }
    show(textCount, tall);
    setCellSize(tall);
    show(imgSlodOut, false);
    if (engine::Button* b = btnBuy.get()) {
      gachaui::setButtonGray(b, false);
      b->setInteractable(true);
    }
  } else {
    setSoldOut();
  }

  const RewardParse goods = RewardItem::parse(curItem->reward);
  // Stays null when the reward text cannot be parsed, which the check before showGoods turns into
  // an empty cell.
  curRewarddItem = goods.reward ? std::make_shared<RewardItem>(*goods.reward) : nullptr;
  show(imgGrade, false);
  show(imgArmyType, false);
  show(imgCardPiece, false);
  engine::setText(textCost1, "");
  engine::setText(textCost2, "");
  // A puzzle picture narrows this rectangle, so it is set back to the full texture before other
  // goods are drawn.
  if (engine::RawImage* r = imgMain.get()) r->setUvRect({ 0, 0, 1, 1 });
  // The order of the tests matters: showGoods dereferences the type without checking it.
  if (!curRewarddItem || !curRewarddItem->type || !showGoods(*curRewarddItem, Fill::Shop)) {
    Clear();
    return;
  }
  // Only whole cards get the card frame here; a card piece gets the plain one, unlike in
  // showBareGoods.
  const bool card = *curRewarddItem->type == "Card";
  show(imgFrameBg, card);
  show(imgFrame, !card);

  const RewardItem price(curItem->cost);
  // showPrice switches its four table icons both ways but only ever turns these two on, so they
  // are hidden beforehand.
  show(imgEventPoint, false);
  show(imgCostItem, false);
  if (!price.type || !showPrice(price)) {
    Clear();
    return;
  }
  engine::setText(textPrice, Number::commaInt(price.amount));
  show(textPrice, true);
}

// Needs price.type to be set. Returns false for a currency it has no icon for, and Build then
// clears the cell.
bool ShopListItem::showPrice(const RewardItem& price) {
  const std::string& type = *price.type;
  const std::pair<const char*, const engine::Handle<engine::Image>*> kIcons[] = {
    { "Silver", &imgSilver }, { "Cash", &imgCash }, { "Medal", &imgMedal },
    { "TowerMedal", &imgTowerMedal }
  };
  bool known = false;
  // Runs through all four icons even after a match, so that the icon of an earlier price goes off.
  for (const auto& [word, icon] : kIcons) {
    show(*icon, type == word);
    known = known || type == word;
  }
  if (known) return true;
  if (type == "EventPoint") {
    show(imgEventPoint, true);
    return true;
  }
  if (type == "GradeUpArmyItem") {
    if (engine::Image* icon = imgCostItem.get()) {
      ++TextureLoader::reqCount;
      TextureLoader::request("ResourcesSmall", "GradeUpArmyItem", &ImageLoader::procTexture2Sprite,
                             LoadTarget(icon), "png");
      icon->object()->setActive(true);
    }
    return true;
  }
  return false;
}

// Needs goods.type to be set. The result tells whether the type is known, not whether a picture
// was found: a card, gift or puzzle without a master row still returns true and just leaves its
// picture out.
bool ShopListItem::showGoods(const RewardItem& goods, Fill fill) {
  const std::string& type = *goods.type;
  const bool shop = fill == Fill::Shop;
  engine::RawImage* main = imgMain.get();
  const auto picture = [&](const std::string& folder, const std::string& name,
                           const std::string& ext) {
    if (main) gachaui::requestRawPicture(folder, name, main, ext);
  };
  const auto cardFace = [&](const CardModel& model) {
    picture("CardBase", model.getImage(false), "png");
    if (engine::RawImage* g = imgGrade.get())
      gachaui::requestRawPicture("CardGradeBG", std::to_string(model.grade), g, "jpg");
  };

  // Has to come before the commonIcons lookup, which also lists Silver and would win otherwise.
  if (type == "Silver" && fill == Fill::Effect) {
    show(imgIconSilver, true);
    show(imgMain, false);
    return true;
  }
  if (const auto icon = commonIcons().find(type); icon != commonIcons().end()) {
    picture("COMMON", icon->second.first, icon->second.second);
    return true;
  }
  if (type == "Puzzle") {
    if (const auto puzzle = CollectionData::getPuzzle(goods.id)) {
      // The amount names the piece and is not a quantity: image "p7" with amount 3 requests
      // "p7_3".
      picture("Puzzle", puzzle->image + "_" + std::to_string(goods.amount), "jpg");
      // Cuts 6.5 % off one edge of the picture's height, as the rectangle runs from 0.065 to 1.
      // The Simple fill shows the picture whole.
      if (main && fill != Fill::Simple) main->setUvRect({ 0, 0.065f, 1, 0.935f });
    }
    return true;
  }
  if (type == "Card" || type == "CardPiece") {
    const auto model = CardData::getModel(goods.id);
    if (!model) return true;
    cardFace(*model);
    if (type == "Card") {
      if (engine::RawImage* a = imgArmyType.get())
        gachaui::requestRawPicture("CardGradeBG", "icon_job_" + std::to_string(model->getArmyType()),
                                   a, "png");
    } else if (engine::RawImage* mark = imgCardPiece.get()) {
      gachaui::requestRawPicture("ResourcesSmall", "CardPiece", mark, "png");
    }
    // The shop's own cells leave a piece's deploy cost out.
    if (type == "Card" || !shop) {
      const int cost = model->getCost(false);
      const std::string shown = "<color=#ffffff>" + std::to_string(cost) + "</color>";
      // One-digit and longer costs have separate text fields: 9 goes to textCost1, 10 to
      // textCost2. The callers blank both first, so only one shows a number.
      engine::setText(cost > 9 ? textCost2 : textCost1, shown);
    }
    return true;
  }
  if (type == "Equip") {
    const auto& row = RewardHooks::get().equipModel;
    // A hook that was not set counts the same as a missing row: the level text still appears, but
    // no picture.
    const auto equip = row ? row(goods.id) : std::nullopt;
    // The amount is the item's level. With amount 5 a shop cell requests a raw picture and reads
    // "LV 5", while a bare cell takes an atlas sprite and reads "+5".
    if (shop) {
      if (equip) picture("equip", equip->image, "png");
      engine::setText(textEnhance, "LV " + std::to_string(goods.amount));
    } else {
      if (engine::Image* sprite = imgEquip.get(); sprite && equip) {
        sprite->setSprite(AtlasMgr::getAtlasSprite("equip", equip->image));
        sprite->object()->setActive(true);
      }
      engine::setText(textEnhance, "+" + std::to_string(goods.amount));
    }
    return true;
  }
  if (type == "Gift") {
    const auto& row = RewardHooks::get().giftModel;
    if (const auto gift = row ? row(goods.id) : std::nullopt) {
      if (engine::RawImage* g = imgGrade.get())
        gachaui::requestRawPicture("CardGradeBG", std::to_string(gift->grade), g, "jpg");
      picture("Gift", gift->image, "png");
    }
    return true;
  }
  if (type == "GachaPoint") {
    // Outside the shop the id is ignored. In a shop cell an id other than 0, 2 or 3 gives no
    // picture, yet the goods count as known.
    const char* name = !shop           ? "gacha_point"
                       : goods.id == 3 ? "GachaPointReward"
                       : goods.id == 2 ? "GachaPointSkill"
                       : goods.id == 0 ? "gacha_point"
                                       : nullptr;
    if (name) picture("COMMON", name, "jpg");
    return true;
  }
  if (type == "LevelupPiece") {
    picture("COMMON", "icon_levelpiece_" + std::to_string(goods.id), "png");
    return true;
  }
  if (type == "SummonTicket") {
    // The amount selects the file, so amount 10 requests "summon_ticket_10".
    picture("COMMON", "summon_ticket_" + std::to_string(goods.amount),
            fill == Fill::Effect ? "jpg" : "png");
    return true;
  }
  if (type == "EquipMaterial") {
    const auto& row = RewardHooks::get().equipMaterialModel;
    if (const auto material = row ? row(goods.id) : std::nullopt)
      picture("COMMON", material->image, "png");
    return true;
  }
  if (type == "Cash") {
    show(imgCashCard, true);
    show(imgMain, false);
    return true;
  }
  if (type == "Scroll") {
    // The id selects one of three fixed pictures; an id outside 1 to 3 shows none of them and
    // still returns true.
    show(imgAtkScroll, goods.id == 1);
    show(imgDefScroll, goods.id == 2);
    show(imgSupportScroll, goods.id == 3);
    show(imgMain, false);
    return true;
  }
  // The types below are known to shop cells only. In a bare cell they return false, and
  // showBareGoods clears it.
  if (!shop) return false;
  if (type == "Talent") {
    picture("ResourcesLarge", "icon_Talent", "jpg");
    return true;
  }
  if (type == "LordPoint") {
    picture("ResourcesLarge", "LordPoint", "jpg");
    return true;
  }
  return false;
}

// Takes everything from curItem, so it does nothing on a cell that Clear has emptied.
void ShopListItem::setSoldOut() {
  if (!curItem) return;
  const bool tall = curItem->is_permanent > 0;
  if (tall)
    engine::setText(textCount, L::get("ID_PAGE_SHOP_MSG_SLOT_PERMANENT",
                                      { std::to_string(curItem->count),
                                        std::to_string(curItem->maxcount) })
                                   .value_or(""));
  show(textCount, tall);
  // For a cell of normal height this sets the material back to none, as the count is hidden there.
  gray(textCount, tall);
  setCellSize(tall);
  show(imgSlodOut, true);
  if (engine::Button* b = btnBuy.get()) gachaui::setButtonGray(b, true);
  gray(imgBG, true);
  gray(imgCashCard, true);
  gray(imgMain, true);
  for (const auto* icon :
       { &imgCash, &imgSilver, &imgMedal, &imgTowerMedal, &imgEventPoint, &imgCostItem,
         &imgAtkScroll, &imgDefScroll, &imgSupportScroll })
    gray(*icon, true);
  for (const auto* t : { &textPrice, &textName, &textDesc, &textCost1, &textCost2 }) gray(*t, true);
  for (const auto* raw : { &imgGrade, &imgArmyType, &imgFrame, &imgFrameBg }) gray(*raw, true);
}

void ShopListItem::onClickBuy() {
  if (!curItem) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::Args args { curShop, curItem };
  // The callback is added last and only when set, so the popup receives two or three arguments.
  if (cardPieceCloseCallback) args.push_back(GameView::Action(cardPieceCloseCallback));
  GameView::loadPopupSimple("shop_buy", std::move(args));
}

void ShopListItem::onClickCard() {
  // The flag matters after BuildSimple, which does not store its reward: curRewarddItem may still
  // be the one from an earlier fill.
  if (!onClick || !curRewarddItem || !curRewarddItem->type) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  questui::showRewardInfo(*curRewarddItem);
}

// Hides the shop-only parts and then draws the goods. On false the cell has been cleared, and with
// it curItem and curRewarddItem.
bool ShopListItem::showBareGoods(const RewardItem& goods, Fill fill) {
  show(btnBuy, false);
  show(textCount, false);
  show(imgMain, false);
  show(imgGrade, false);
  show(imgArmyType, false);
  show(imgCardPiece, false);
  show(imgEquip, false);
  show(imgIconSilver, false);
  for (const auto* s : { &imgAtkScroll, &imgDefScroll, &imgSupportScroll }) show(*s, false);
  engine::setText(textCost1, "");
  engine::setText(textCost2, "");
  engine::setText(textEnhance, "");
  // Of the two bare fills only Effect crops puzzle pictures, so only it restores the full
  // rectangle.
  if (fill == Fill::Effect)
    if (engine::RawImage* r = imgMain.get()) r->setUvRect({ 0, 0, 1, 1 });
  if (!goods.type || !showGoods(goods, fill)) {
    // From BuildEffectSimple, goods refers to the object held by curRewarddItem, which Clear
    // releases, so goods must not be read after this call.
    Clear();
    return false;
  }
  const bool cardFrame = *goods.type == "Card" || *goods.type == "CardPiece";
  show(imgFrameBg, cardFrame);
  show(imgFrame, !cardFrame);
  return true;
}

void ShopListItem::BuildSimple(std::shared_ptr<ShopItem> item) {
  onClick = false;
  if (!item) {
    Clear();
    return;
  }
  curItem = std::move(item);
  engine::setText(textDesc, curItem->GetName());
  show(textDesc, true);
  // Leaving here on failure is required: Clear has reset curItem, and the next line would
  // dereference null.
  if (!showBareGoods(RewardItem(curItem->reward), Fill::Simple)) return;
  show(imgSlodOut, curItem->count < 1);
}

void ShopListItem::BuildEffectSimple(std::shared_ptr<RewardItem> reward) {
  onClick = false;
  if (!reward) {
    Clear();
    return;
  }
  curRewarddItem = std::move(reward);
  engine::setText(textDesc, "");
  show(imgSlodOut, false);
  // The result can be ignored because nothing after it reads the reward that a failed fill has
  // dropped.
  showBareGoods(*curRewarddItem, Fill::Effect);
}
