/*
 * Runs the purchase popup and the level notice that can follow it. onEnable first drops what an
 * earlier opening left, then takes the shop, the item and a close callback from the popup's
 * arguments and lets Build show goods and price. The quantity comes from the plus and minus
 * buttons (cnt_buy) or, for card pieces paid with grade-up items, from the slider and the hold
 * buttons (curCount). onClickBuy sends it through ShopLogic, whose answer closes the popup and
 * opens the level notice if the shop's level rose.
 */
#include "shop/ShopPopups.h"

#include <algorithm>
#include <any>
#include <string>

#include "campaign/QuestWidgets.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "lobby/EventMain.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/imgItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "shop/GachaUi.h"
#include "shop/ShopData.h"
#include "shop/ShopLogic.h"
#include "shop/ShopRecords.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr int kPanelCap = 99999999;

int gradeUpItems() {
  const auto player = PlayerData::get();
  return player ? player->getGradeUpArmy() : 0;
}

// The picture arrives through procTexture2Sprite, which gets the icon as its load target.
void loadCostItemIcon(engine::Image* icon) {
  if (!icon) return;
  ++TextureLoader::reqCount;
  TextureLoader::request("ResourcesSmall", "GradeUpArmyItem", &ImageLoader::procTexture2Sprite,
                         LoadTarget(icon), "png");
}

template <class T>
const T* arg(const GameView::Args& args, std::size_t i) {
  // The pointer form of any_cast gives null when the stored type is not exactly T, so a missing or
  // differently typed argument is skipped without an exception. The sender must therefore store
  // exactly the type asked for: a shared_ptr to a const Shop would not be found as a shared_ptr to
  // Shop.
  return i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
}

engine::CallbackList<>::Callback topPanelDelegate(ShopBuyPopup* popup) {
  // Built anew for both add and remove. Both must bind the same object and method, or the removal
  // would not match the entry added.
  return engine::CallbackList<>::Callback::bind(popup, &ShopBuyPopup::BuildTopPanel);
}

}  // namespace

// --- Grade-up item read-out ---

void GradeUpArmyItemPanel::registerType() {
  engine::ComponentRegistry::add<GradeUpArmyItemPanel>("GradeUpArmyItemPanel")
      .child("textAmount", &GradeUpArmyItemPanel::textAmount, "textAmount")
      .child("imageCostItem", &GradeUpArmyItemPanel::imageCostItem, "imageCostItem");
}

void GradeUpArmyItemPanel::Build(int amount, int isBg) {
  engine::setText(textAmount, "");
  // Amounts above the cap show as the cap, which keeps the text to eight digits: 123456789 reads
  // as 99,999,999.
  engine::setText(textAmount, amount >= kPanelCap ? Number::commaInt(kPanelCap)
                                                  : Number::commaInt(amount));
  if (engine::Image* icon = imageCostItem.get()) {
    // Asked for only while the icon has no sprite, so builds after its arrival do not load it
    // again.
    if (!icon->sprite()) loadCostItemIcon(icon);
    icon->setEnabled(isBg != 0);
  }
}

void GradeUpArmyItemPanel::Clear() { engine::setText(textAmount, ""); }

// --- Buy popup ---

void ShopBuyPopup::registerType() {
  using S = ShopBuyPopup;
  engine::ComponentRegistry::add<S>("ShopBuyPopup")
      .field("gradeUpArmyItemPanel", &S::gradeUpArmyItemPanel)
      .field("img_item", &S::img_item)
      .child("textName", &S::textName, "textName")
      .child("textDesc", &S::textDesc, "textDesc")
      .child("textGetExp", &S::textGetExp, "textGetExp")
      .child("textCount", &S::textCount, "textCount")
      .child("btnBuy", &S::btnBuy, "btnBuy")
      .child("imgBtnCash", &S::imgBtnCash, "btnBuy/imgBtnCash")
      .child("imgBtnSilver", &S::imgBtnSilver, "btnBuy/imgBtnSilver")
      .child("imgBtnMedal", &S::imgBtnMedal, "btnBuy/imgBtnMedal")
      .child("imgBtnTMedal", &S::imgBtnTMedal, "btnBuy/imgBtnTMedal")
      .child("imgBtnEventPoint", &S::imgBtnEventPoint, "btnBuy/imgBtnEventPoint")
      .child("imgCostItem", &S::imgCostItem, "btnBuy/imgCostItem")
      .child("textPrice", &S::textPrice, "btnBuy/textPrice")
      .field("go_ui_count", &S::go_ui_count)
      .child("txt_cnt_buy", &S::txt_cnt_buy, "count/txt_cnt_buy")
      .child("txt_cnt_remain", &S::txt_cnt_remain, "count/txt_cnt_remain")
      .field("cardPieceUI", &S::cardPieceUI)
      .field("cardPieceSlider", &S::cardPieceSlider)
      .field("cardPieceGaugeBg", &S::cardPieceGaugeBg)
      .field("gradeGaugeBg", &S::gradeGaugeBg)
      .field("gradeStar", &S::gradeStar)
      .field("gradeStarContainer", &S::gradeStarContainer)
      .field("textCardPiece", &S::textCardPiece)
      .field("gaugeGreen", &S::gaugeGreen)
      .field("gaugeRed", &S::gaugeRed)
      .field("curGradeGauge", &S::curGradeGauge)
      .field("expectGradeGauge", &S::expectGradeGauge);
  engine::UiActions::add<S>("onClickBuy", &S::onClickBuy);
  engine::UiActions::add<S>("onClickPlus", &S::onClickPlus);
  engine::UiActions::add<S>("onClickMinus", &S::onClickMinus);
  engine::UiActions::add<S>("onClose", &S::onClose);
  engine::UiActions::add<S>("SlideCardPieceGauge", &S::SlideCardPieceGauge);
  engine::UiActions::add<S>("onPressCardPiecePlus", &S::onPressCardPiecePlus);
  engine::UiActions::add<S>("onPressCardPieceMinus", &S::onPressCardPieceMinus);
  engine::UiActions::add<S>("onReleaseCardPiece", &S::onReleaseCardPiece);
}

void ShopBuyPopup::awake() { basePopup = object()->getComponent<Popup>(); }

void ShopBuyPopup::onEnable() {
  // A second try for the case that awake found no Popup.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  ownShop.reset();
  ownItem.reset();
  closeCallback = nullptr;
  // The piece count belongs to this opening only.
  curCount = 0;
  maxCount = 0;
  curCardPieceCard.reset();
  // Ends a button hold left over from the last opening; otherwise update would go on stepping the
  // count.
  onReleaseCardPiece();
  if (Popup* p = basePopup.get()) {
    if (const auto& entry = p->getData(); entry && entry->data) {
      const GameView::Args& args = *entry->data;
      if (const auto* shop = arg<std::shared_ptr<Shop>>(args, 0)) ownShop = *shop;
      if (const auto* item = arg<std::shared_ptr<ShopItem>>(args, 1)) ownItem = *item;
      if (const auto* cb = arg<GameView::Action>(args, 2)) closeCallback = *cb;
    }
  }
  // Comes after the arguments are read, because ownShop decides whether the panel shows. From the
  // next line on it also runs on PlayerData's callback, so the read-out follows the player's
  // items.
  BuildTopPanel();
  PlayerData::onCallBack.add(topPanelDelegate(this));
  if (ownItem) Build(ownItem);
}

void ShopBuyPopup::onDisable() {
  // Without this PlayerData would go on calling a popup that is switched off.
  PlayerData::onCallBack.remove(topPanelDelegate(this));
  onEnd();
}

void ShopBuyPopup::onEnd() {
  if (auto cb = closeCallback) cb();
}

void ShopBuyPopup::BuildTopPanel() {
  if (GradeUpArmyItemPanel* panel = gradeUpArmyItemPanel.get()) {
    panel->Build(gradeUpItems(), 1);
    panel->object()->setActive(ownShop && ownShop->getType() == SHOP_TYPE::gradeUpArmyItem);
  }
}

int ShopBuyPopup::unitPrice() const {
  return ownItem ? RewardItem(ownItem->cost).amount : 0;
}

void ShopBuyPopup::Build(const std::shared_ptr<ShopItem>& item) {
  if (!item) return;
  if (imgItem* goods = img_item.get()) {
    // The goods picture is asked for by the shop item's id, carried in the shop_id field of
    // ShopGoods.
    auto shown = std::make_shared<ShopGoods>();
    shown->shop_id = item->shop_item_id;
    goods->BuildShopItem(shown);
  }
  engine::setText(textName, item->GetName());
  engine::setText(textDesc, "");
  engine::setText(textCount, "");

  const RewardItem price(item->cost);
  const std::string type = price.type.value_or("");
  engine::setActive(imgCostItem, false);
  const std::pair<const char*, const engine::Handle<engine::Image>*> kIcons[] = {
    { "Silver", &imgBtnSilver }, { "Cash", &imgBtnCash }, { "Medal", &imgBtnMedal },
    { "TowerMedal", &imgBtnTMedal }, { "EventPoint", &imgBtnEventPoint }
  };
  // Switches all five icons, not just the matching one, so that an icon left from the previous
  // item goes off.
  for (const auto& [word, icon] : kIcons) engine::setActive(*icon, type == word);
  const bool known = std::any_of(std::begin(kIcons), std::end(kIcons),
                                 [&](const auto& k) { return type == k.first; });
  // This currency is outside the table because its picture has to be loaded as well as switched
  // on.
  if (type == "GradeUpArmyItem") {
    engine::setActive(imgCostItem, true);
    loadCostItemIcon(imgCostItem.get());
  } else if (!known) {
    engine::setText(textPrice, Number::commaInt(price.amount));
    return;
  }
  engine::setText(textPrice, Number::commaInt(price.amount));
  engine::setActive(textPrice, true);
  engine::setText(textGetExp, "");
  cnt_buy = 1;

  const bool unlimited = item->is_unlimited >= 1;
  engine::setActive(go_ui_count, unlimited);
  if (unlimited) {
    engine::setText(txt_cnt_buy, "1");
    engine::setText(txt_cnt_remain, "");
  }
  const RewardItem goods(item->reward);
  // Pieces paid with grade-up items swap the plus and minus counter for the slider. cardPieceCost
  // must be set before SetCardPieceUI, which divides the player's items by it.
  if (goods.type == "CardPiece" && type == "GradeUpArmyItem") {
    engine::setActive(go_ui_count, false);
    engine::setActive(cardPieceUI, true);
    cardPieceCost = price.amount;
    SetCardPieceUI(goods.id);
  } else {
    engine::setActive(cardPieceUI, false);
  }
  TextureLoader::loadComplete();
}

void ShopBuyPopup::showQuantity() {
  engine::setText(txt_cnt_buy, std::to_string(cnt_buy));
  engine::setText(textPrice, Number::commaInt(unitPrice() * cnt_buy));
}

void ShopBuyPopup::onClickPlus(int isTen) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  cnt_buy += isTen == 1 ? 10 : 1;
  // Passing the top goes back to 1, however far the step of ten overshoots.
  if (cnt_buy > kMaxQuantity) cnt_buy = 1;
  showQuantity();
}

void ShopBuyPopup::onClickMinus(int isTen) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  cnt_buy -= isTen == 1 ? 10 : 1;
  // Falling below 1 goes to the top: 5 less ten is -5 and becomes kMaxQuantity.
  if (cnt_buy < 1) cnt_buy = kMaxQuantity;
  showQuantity();
}

void ShopBuyPopup::onClickBuy() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!ownItem || !ownShop) return;
  // A limited item is held to its remaining count: 5 asked for with 3 left sends 3.
  if (ownItem->is_unlimited < 1 && cnt_buy >= ownItem->count) cnt_buy = ownItem->count;
  if (ownShop->getType() == SHOP_TYPE::gradeUpArmyItem) {
    // Pieces of a card the player does not hold cannot be chosen.
    if (!curCardPieceCard) return;
    // In a grade-up shop the count chosen on the slider replaces the counter's.
    cnt_buy = curCount;
  }
  if (ownShop->isEvent()) {
    // A provider other than "ios" is asked about as "aos". The check is made at the click, since
    // the event can end while the popup is open.
    const std::string platform = Setting::provider == "ios" ? "ios" : "aos";
    if (EventMain::isEndShopEvent(platform)) {
      GameView::loadNotice(L::get("ID_POPUP_SHOP_BUY_MSG_EVENT_QUIT").value_or(""));
      return;
    }
  }
  // The answer may come after the popup is gone. The handle then gives null and closeSe is
  // skipped, where a captured raw pointer would dangle.
  const engine::Handle<ShopBuyPopup> self(this);
  ShopLogic::reqShopBuy(*ownShop, *ownItem,
                        [self](const std::shared_ptr<ShopItem>& item, int levelupChk) {
                          if (ShopBuyPopup* p = self.get()) p->closeSe(item, levelupChk);
                        },
                        cnt_buy);
}

void ShopBuyPopup::closeSe(const std::shared_ptr<ShopItem>&, int levelupChk) {
  // Closing comes first, so the level notice opens after the buy popup has left the stack. A
  // levelupChk of 0 means the level did not rise.
  onClose();
  if (levelupChk > 0)
    GameView::loadPopupSimple("shop_level",
                              GameView::Args { ShopData::getShop(levelupChk), GameView::Action() });
}

void ShopBuyPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (auto cb = closeCallback) cb();
  Popup* p = basePopup.get();
  if (!p) return;
  if (GameView::isTopPopup(p->type, "shop_buy")) {
    p->closePopup();
    return;
  }
  // The purchase answer's rewards popup ("cardget") opened above: closing
  // the layer's top would close that one, so the buy popup leaves the
  // stack from beneath it.
  auto& stack = GameView::popupDataDict[p->type].stack;
  for (auto it = stack.begin(); it != stack.end(); ++it) {
    if ((*it)->key != "shop_buy") continue;
    // Copied before the erase, which destroys the element the iterator points at; the entry is
    // still needed to hide its object. The loop must end after the erase because the iterator is
    // no longer valid.
    const GameView::ViewPtr entry = *it;
    stack.erase(it);
    if (engine::Object* go = entry->go.get()) go->setActive(false);
    break;
  }
}

// --- Card pieces ---

ShopBuyPopup::PieceGauge ShopBuyPopup::pieceGauge(int items, int pieceCost, int count, int max) {
  // Gives the green and red fills as shares of the bar, with a count of 1 at the left end as on
  // the slider. Green covers what the items pay for, red the rest up to the chosen count. With 50
  // items, cost 10, count 8 and max 11, the span is 10, the price 80 and 5 pieces are affordable:
  // green is 4/10 = 0.4 and red 7/10 - 0.4 = 0.3. With 80 items green alone is 0.7.
  PieceGauge g;
  const int price = count * pieceCost;
  const int affordable = pieceCost > 0 ? items / pieceCost : 0;
  const float span = static_cast<float>(max - 1);
  // A maximum of 1 or less leaves no span to divide by, so the bar is wholly green or wholly red.
  if (span <= 0) {
    g.showRed = items < price;
    g.green = g.showRed ? 0.0f : 1.0f;
    g.red = g.showRed ? 1.0f : 0.0f;
    return g;
  }
  if (items < price) {
    g.showRed = true;
    g.green = std::max(0.0f, static_cast<float>(affordable - 1) / span);
    g.red = std::max(0.0f, static_cast<float>(count - 1) / span - g.green);
  } else {
    g.green = std::max(0.0f, static_cast<float>(count - 1) / span);
  }
  return g;
}

void ShopBuyPopup::SetCardPieceUI(int cardId) {
  // The background sizes are measured on the first call and kept as the full length that the fills
  // and star positions are scaled to.
  if (!isInitialized) {
    cardPieceGaugeBgWidth = questui::widthOf(cardPieceGaugeBg);
    gradeGaugeBgWidth = questui::widthOf(gradeGaugeBg);
    if (engine::Object* bg = gradeGaugeBg.get()) gradeGaugeBgHeight = bg->rect().height;
    isInitialized = true;
  }
  curCardPieceCard = CardData::get(cardId, true);
  // Without the card the gauges are left alone, the price stays that of one piece, and onClickBuy
  // sends nothing.
  if (!curCardPieceCard) return;
  maxCount = CardData::getCardPieceForGradeUpMax(*curCardPieceCard) - curCardPieceCard->piece;
  const int affordable = cardPieceCost > 0 ? gradeUpItems() / cardPieceCost : 0;
  // Starts at what the player can pay for, held to maxCount. With cost 10 and maxCount 40, 250
  // items give 25 and 900 give 40; 5 items pay for none but still give 1.
  curCount = affordable >= maxCount ? maxCount : affordable <= 1 ? 1 : affordable;
  if (engine::Slider* s = cardPieceSlider.get()) {
    s->setMinValue(1);
    // The floor of 1 keeps the upper end from falling below the lower one when maxCount is 0 or
    // less.
    s->setMaxValue(static_cast<float>(std::max(1, maxCount)));
    s->setValueWithoutNotify(static_cast<float>(curCount));
  }
  SetCardPieceGauge();
}

void ShopBuyPopup::SetCardPieceGauge() {
  const int items = gradeUpItems();
  const PieceGauge g = pieceGauge(items, cardPieceCost, curCount, maxCount);
  engine::setActive(gaugeRed, g.showRed);
  questui::setWidth(gaugeGreen, g.green * cardPieceGaugeBgWidth);
  questui::setWidth(gaugeRed, g.red * cardPieceGaugeBgWidth);
  engine::setText(textCardPiece, std::to_string(curCount));
  engine::setText(textPrice, Number::commaInt(curCount * cardPieceCost));
  if (!curCardPieceCard) return;
  const Card& card = *curCardPieceCard;
  const auto model = CardData::getModel(card.card_id);
  const int cardType = model ? model->getType() : 0;
  const int maxGrade = CardData::GetCardMaxGrade(cardType);
  const int total = CardData::getCardPieceForGrade(cardType, maxGrade);
  // The pieces the card's grade stands for plus its loose ones, so that the sum is on the same
  // scale as total and as each star's needed count.
  const int held = CardData::getCardPieceForGrade(cardType, card.grade) + card.piece;
  questui::setWidth(curGradeGauge, questui::gaugeWidth(static_cast<float>(held),
                                                       static_cast<float>(total), gradeGaugeBgWidth));
  questui::setWidth(expectGradeGauge,
                    questui::gaugeWidth(static_cast<float>(curCount), static_cast<float>(total),
                                        gradeGaugeBgWidth));
  // Stars begin at grade 2, which uses slot 0. They are made when first needed and used again by
  // later calls, which only move and relabel them.
  for (int grade = 2; grade <= maxGrade; ++grade) {
    const std::size_t at = static_cast<std::size_t>(grade - 2);
    while (gradeStars.size() <= at) {
      engine::Object* source = gradeStar.get();
      engine::Object* made =
          source ? engine::Object::instantiate(*source, gradeStarContainer.get()) : nullptr;
      // A failed copy is stored as null too, which keeps slot and grade in step; the empty slot is
      // skipped below.
      gradeStars.emplace_back(made);
      if (!made) break;
    }
    engine::Object* star = at < gradeStars.size() ? gradeStars[at].get() : nullptr;
    if (!star) continue;
    const int needed = CardData::getCardPieceForGrade(cardType, grade);
    star->setAnchoredPosition(
        { questui::gaugeWidth(static_cast<float>(needed), static_cast<float>(total),
                              gradeGaugeBgWidth),
          gradeGaugeBgHeight });
    // The cover goes once held and chosen pieces together reach the grade: with 30 held and 50
    // needed, it goes at a count of 20.
    if (engine::Object* cover = star->find("cover")) cover->setActive(held + curCount < needed);
    if (engine::Object* label = star->find("Text"))
      if (auto* t = label->getComponent<engine::Text>()) t->setText(std::to_string(grade));
    star->setActive(true);
  }
}

void ShopBuyPopup::SlideCardPieceGauge() {
  // The cast cuts the fraction off, so a slider value of 7.9 counts as 7.
  if (engine::Slider* s = cardPieceSlider.get()) curCount = static_cast<int>(s->value());
  SetCardPieceGauge();
}

void ShopBuyPopup::onReleaseCardPiece() {
  isCardPiecePlusPressed = false;
  isCardPieceMinusPressed = false;
  // Starting at 1 instead of 0 makes the first step of a new hold come sooner than the later ones,
  // and without a wait if pressDelayTime is 1 or less.
  pressTime = 1;
  plusCount = 1;
}

// Steps the count while a piece button is held. After a step pressTime starts from 0 and must
// reach pressDelayTime again, and the step grows by one up to maxPlusCount: from 10 the count goes
// to 11, 13, 16 as long as the limits allow. If both flags are set, plus wins.
void ShopBuyPopup::stepHold(float deltaTime) {
  if (!isCardPiecePlusPressed && !isCardPieceMinusPressed) return;
  if (pressTime < pressDelayTime) {
    pressTime += deltaTime;
    return;
  }
  if (isCardPiecePlusPressed)
    curCount = std::min(curCount + plusCount, maxCount);
  else
    curCount = std::max(curCount - plusCount, 1);
  // The slider follows the count without notifying, since the gauge is redrawn on the next line
  // anyway.
  if (engine::Slider* s = cardPieceSlider.get()) s->setValueWithoutNotify(static_cast<float>(curCount));
  SetCardPieceGauge();
  plusCount = std::min(plusCount + 1, maxPlusCount);
  pressTime = 0;
}

void ShopBuyPopup::update() { stepHold(engine::Time::deltaTime()); }

// --- Level popup ---

void ShopLevelPopup::registerType() {
  using S = ShopLevelPopup;
  engine::ComponentRegistry::add<S>("ShopLevelPopup")
      .child("title", &S::title, "title")
      .child("detail1", &S::detail1, "detail1")
      .child("detail2", &S::detail2, "detail2")
      .child("detail3", &S::detail3, "detail3");
  engine::UiActions::add<S>("onYes", &S::onYes);
}

void ShopLevelPopup::awake() { basePopup = object()->getComponent<Popup>(); }

void ShopLevelPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  std::shared_ptr<Shop> shop;
  callback = nullptr;
  if (Popup* p = basePopup.get())
    if (const auto& entry = p->getData(); entry && entry->data) {
      // The order matches what closeSe sends: the shop, then the callback. The empty callback it
      // passes is skipped in onYes.
      if (const auto* s = arg<std::shared_ptr<Shop>>(*entry->data, 0)) shop = *s;
      if (const auto* cb = arg<GameView::Action>(*entry->data, 1)) callback = *cb;
    }
  const int level = shop ? shop->level : 0;
  engine::setText(title, L::get("ID_POPUP_SHOP_MSG_TITLE_NOTICE").value_or(""));
  // The level before the rise is written as one less than the new one: level 5 reads 4>5, with the
  // 5 in colour.
  engine::setText(detail1, L::get("ID_POPUP_SHOP_MSG_LEVEL_NOTICE").value_or("") + " " +
                               std::to_string(level - 1) + ">" + "<color=#fffc00>" +
                               std::to_string(level) + "</color>");
  engine::setText(detail2, "<" + L::get("ID_POPUP_SHOP_MSG_NEW_ITEM_NOTICE").value_or("") + ">");
  engine::setText(detail3, shop ? shop->new_item : std::string());
  TextureLoader::loadComplete();
}

void ShopLevelPopup::onYes() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
  // Called after the close, so that a popup opened by the callback is not the one being closed.
  if (auto cb = callback) cb();
}
