/*
 * Runs the shop page: tabs numbered from 1, each mapped to a shop, with the current shop's goods
 * laid out in rows. Opening picks a first tab, hooks Build to the player and shop notifiers and
 * requests the list. Build maps tabs to shops and calls procTab, which sets the tab looks and has
 * BuildSlot paint panels, price, experience and goods; tab presses enter at procTab directly. The
 * countdown runs on a timer shared through ShopData, which BuildSlot sets and updateRefreshTime
 * reads on each tick, so onDisable has to release it.
 */
#include "shop/Page_Shop.h"

#include <algorithm>

#include "campaign/Quest2Data.h"
#include "campaign/QuestWidgets.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "lobby/EventPointPanel.h"
#include "modes/TowerMedalPanel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "rewards/RewardItem.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/MedalPanel.h"
#include "shell/Number.h"
#include "shell/RemainTimer.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "shop/GachaUi.h"
#include "shop/ShopData.h"
#include "shop/ShopListItem.h"
#include "shop/ShopLogic.h"
#include "shop/ShopPopups.h"
#include "shop/ShopRecords.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using Callback = engine::CallbackList<>::Callback;

// onEnable and onDisable both get their callback here, so the one removed is bound to the same
// object and method as the one added.
Callback buildDelegate(Page_Shop* page) { return Callback::bind(page, &Page_Shop::Build); }

// Strips blanks and line breaks at both ends, so " Card\n" gives "Card". The early return handles
// a blank string, where npos would otherwise be used as a start position.
std::string trimmed(const std::string& s) {
  const auto from = s.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return {};
  const auto to = s.find_last_not_of(" \t\r\n");
  return s.substr(from, to - from + 1);
}

// Asked by both BuildSlot and updateRefreshTime, so a tick can't bring back a countdown that
// BuildSlot has hidden.
bool hasNoRefresh(const Shop& shop) {
  const SHOP_TYPE t = shop.getType();
  return t == SHOP_TYPE::medal || t == SHOP_TYPE::material || t == SHOP_TYPE::gradeUpArmyItem ||
         shop.isEvent();
}

// Gives a default-made element when the index is out of range, such as -1 or the list's size. Tab
// code can therefore use a tab number minus 1 without checking how many widgets the scene lists.
template <class H>
H at(const std::vector<H>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : H();
}

}  // namespace

void Page_Shop::registerType() {
  using S = Page_Shop;
  engine::ComponentRegistry::add<S>("Page_Shop")
      .field("btnClickTab", &S::btnClickTab)
      .field("btnSelectTab", &S::btnSelectTab)
      .field("textTabName", &S::textTabName)
      .field("textSelectTabName", &S::textSelectTabName)
      .field("silverPanel", &S::silverPanel)
      .field("cashPanel", &S::cashPanel)
      .field("medalPanel", &S::medalPanel)
      .field("tmedalPanel", &S::tmedalPanel)
      .field("eventPointPanel", &S::eventPointPanel)
      .field("gradeUpArmyItemPanel", &S::gradeUpArmyItemPanel)
      .field("costItemButtons", &S::costItemButtons)
      .field("scrollContent", &S::scrollContent)
      .field("listsmall", &S::listsmall)
      .field("listlarge", &S::listlarge)
      .field("objGauge", &S::objGauge)
      .field("textShopExp", &S::textShopExp)
      .field("textRefreshRemain", &S::textRefreshRemain)
      .field("btnRefresh", &S::btnRefresh)
      .field("imgIconCash", &S::imgIconCash)
      .field("imgIconSilver", &S::imgIconSilver)
      .field("textCost", &S::textCost)
      .field("gaugeSizeRect", &S::gaugeSizeRect)
      .field("charView", &S::charView)
      .field("armyTypeTab", &S::armyTypeTab)
      .field("selectArmyTypeTabs", &S::selectArmyTypeTabs)
      .field("coverEmptyCardPiece", &S::coverEmptyCardPiece);
  engine::UiActions::add<S>("clickTab", &S::clickTab);
  engine::UiActions::add<S>("clickArmyTypeTab", &S::clickArmyTypeTab);
  engine::UiActions::add<S>("onBack", &S::onBack);
  engine::UiActions::add<S>("onClickPay", &S::onClickPay);
  engine::UiActions::add<S>("onClickRefresh", &S::onClickRefresh);
  engine::UiActions::add<S>("onClickOnDetail", &S::onClickOnDetail);
}

// The first flag that is set decides. from_eventStage is used up here, so it steers one opening
// only; the other two stay set because onBack reads them to find the way out.
int Page_Shop::chooseFirstTab() {
  if (SceneControl::BattleRoomGoShop) return 4;
  if (ShopData::from_eventStage) {
    ShopData::from_eventStage = false;
    return 5;
  }
  if (ShopData::fromCardInfoPopup) return 5;
  return 1;
}

// Below 300 seconds the colour changes: 299 gives 4 and 59 in the first colour, 300 gives 5 and 0
// in the second. If the notice text is missing, the coloured time stands alone.
std::string Page_Shop::remainText(int seconds) {
  const std::string colour = seconds < 300 ? "<color=#FF3A00>" : "<color=#F6B34B>";
  const int rest = seconds % 3600;
  const std::string time =
      colour + Number::TwoDigitInt(rest / 60) + ":" + Number::TwoDigitInt(rest % 60) + "</color>";
  return L::get("ID_PAGE_SHOP_MSG_REMAIN_TIME_NOTICE_TITLE", { time }).value_or(time);
}

// Progress is counted within the current level. With prev_exp 100, next_exp 300 and exp 150 the
// text is "50/200" and the bar a quarter of kExpBarWidth. A next_exp of -1 marks the top level.
// The span check avoids dividing by zero, and the ratio is capped at 1 so the bar can't outgrow
// its frame.
Page_Shop::ExpView Page_Shop::expView(const Shop& shop) {
  if (shop.next_exp == -1) return { "MAX", 0 };
  const int have = shop.exp - shop.prev_exp;
  const int span = shop.next_exp - shop.prev_exp;
  const float ratio = have >= 1 && span > 0 ? static_cast<float>(have) / static_cast<float>(span)
                                            : 0.0f;
  return { std::to_string(have) + "/" + std::to_string(span),
           static_cast<int>(std::min(ratio, 1.0f) * kExpBarWidth) };
}

// Cuts the goods into rows of kRowSize in their given order, the last one possibly shorter: if the
// size were 4, ten goods would make rows of 4, 4 and 2. A single permanent item makes its whole
// row large.
std::vector<Page_Shop::Row> Page_Shop::makeRows(
    const std::vector<std::shared_ptr<ShopItem>>& items) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < items.size(); i += kRowSize) {
    Row row;
    for (std::size_t j = i; j < items.size() && j < i + kRowSize; ++j) {
      row.items.push_back(items[j]);
      if (items[j] && items[j]->is_permanent > 0) row.large = true;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Works on its own copy, so the shop's list stays whole, and keeps the order of what remains. An
// armyType below 1 means no filter by type.
std::vector<std::shared_ptr<ShopItem>> Page_Shop::cardPieceGoods(
    std::vector<std::shared_ptr<ShopItem>> items, int armyType) {
  std::erase_if(items, [armyType](const std::shared_ptr<ShopItem>& item) {
    if (!item) return true;
    const RewardItem goods(item->reward);
    const auto card = CardData::get(goods.id, true);
    if (!card) return true;
    // Drops cards that need no more pieces: with a maximum of 50, a card at 50 leaves 0 and goes,
    // one at 49 leaves 1 and stays.
    if (CardData::getCardPieceForGradeUpMax(*card) - card->piece < 1) return true;
    if (armyType >= 1) {
      const auto army = CardData::getArmyModel(card->card_id);
      if (!army || army->getType() != armyType) return true;
    }
    return false;
  });
  return items;
}

// Uses find because indexing would add an empty entry for an unknown tab. Callers must expect
// null, for instance before the first Build.
std::shared_ptr<Shop> Page_Shop::currentShop() const {
  const auto it = tabShopDict.find(curTab);
  return it == tabShopDict.end() ? nullptr : it->second;
}

void Page_Shop::onEnable() {
  curTab = chooseFirstTab();
  curArmyTypeTab = 0;
  // Loaded once and kept for later openings; a failed load or cast leaves it null, so the next
  // opening tries again.
  if (!listitem)
    listitem = std::dynamic_pointer_cast<const engine::Template>(
        engine::Resources::load(kListItemPath, engine::AssetKind::Template));
  if (engine::SkeletonGraphic* view = charView.get()) {
    view->object()->setActive(true);
    // Counted before the request is made, so the figure is already included when the load starts.
    ++TextureLoader::reqCount;
    TextureLoader::requestObjectDialoge("CharLeader", "s0_jwajwa",
                                        &ImageLoader::procCharSpineLeader, LoadTarget(view));
  }
  engine::setText(textRefreshRemain, "");
  ShopData::shopTimer().setTickCallback(
      TickGenerator::callback::bind(this, &Page_Shop::updateRefreshTime));
  // Both hooks are in place before the list is requested, so the answer can reach Build.
  PlayerData::onCallBack.add(buildDelegate(this));
  ShopData::shopUpdater.add(buildDelegate(this));
  ShopLogic::reqShopList();
}

void Page_Shop::onDisable() {
  PlayerData::onCallBack.remove(buildDelegate(this));
  ShopData::shopUpdater.remove(buildDelegate(this));
  // The timer belongs to ShopData and outlives this page, so its count is reset and the callback
  // bound to this page is taken off.
  ShopData::shopTimer().setCount(-1);
  ShopData::shopTimer().setTickCallback({});
}

// Runs on each player or shop update and leaves curTab alone while that tab still has a shop, so
// an update doesn't throw the player back to the first tab.
void Page_Shop::Build() {
  Quest2Data::checkReachQuest2List();
  // Emptied before the check for a list, so without one currentShop gives null and the click
  // handlers have nothing to act on.
  tabShopDict.clear();
  ShopData::makeTabList();
  const auto& shops = ShopData::getShopList();
  if (!shops) return;
  maxTab = 0;
  // A shop beyond the scene's tab positions has no tab.
  const int positions = static_cast<int>(btnClickTab.size());
  for (const auto& shop : *shops) {
    // A scene that lists no tab buttons sets no limit; otherwise the first shops up to that number
    // get a tab.
    if (positions > 0 && maxTab >= positions) break;
    // The dictionary counts from 1, the widget lists from 0: tab 1 takes its texts from index 0.
    tabShopDict[maxTab + 1] = shop;
    const std::string name = shop->GetName();
    engine::setText(at(textTabName, maxTab), name);
    engine::setText(at(textSelectTabName, maxTab), trimmed(name));
    ++maxTab;
  }
  // A first tab that has no shop (4 or 5 on a small list) falls back to 1.
  if (!tabShopDict.contains(curTab)) curTab = 1;
  procTab();
}

// Each position has two looks, a pressable button and a selected one. With tab 2 of 3 current, the
// buttons at index 0 and 2 show along with the selected look at index 1. All are switched off
// first, so positions past maxTab stay hidden.
void Page_Shop::procTab() {
  for (const auto& look : btnSelectTab) engine::setActive(look, false);
  for (const auto& button : btnClickTab) engine::setActive(button, false);
  for (int n = 1; n <= maxTab; ++n) {
    const auto& shop = tabShopDict[n];
    // A material shop keeps its tab number but gets no button. The null check covers entries that
    // indexing creates when the dictionary was cleared while maxTab kept its old value.
    engine::setActive(at(btnClickTab, n - 1), shop && shop->getType() != SHOP_TYPE::material);
  }
  engine::setActive(at(btnSelectTab, curTab - 1), true);
  // Must follow the loop, which switches on the current tab's button too.
  engine::setActive(at(btnClickTab, curTab - 1), false);
  BuildSlot();
  TextureLoader::loadComplete();
}

void Page_Shop::clickTab(int tab) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Opens the loading phase that procTab closes with loadComplete.
  TextureLoader::startLoading(0);
  curTab = tab;
  procTab();
}

// Position 0 is the unfiltered view, since cardPieceGoods filters from 1 up. Going through procTab
// rebuilds the rows with the new filter.
void Page_Shop::clickArmyTypeTab(int tabNum) {
  curArmyTypeTab = tabNum;
  for (int i = 0; i < static_cast<int>(selectArmyTypeTabs.size()); ++i)
    engine::setActive(selectArmyTypeTabs[static_cast<std::size_t>(i)], i == tabNum);
  procTab();
}

// Paints the current shop in two parts: first panels, price, countdown and experience, then the
// goods. Later steps overwrite earlier ones for special shop types, so their order matters.
void Page_Shop::BuildSlot() {
  const auto shop = currentShop();
  if (!shop) return;
  if (const auto player = PlayerData::get()) {
    if (CashPanel* p = cashPanel.get()) p->Build(player->cash, true);
    if (SilverPanel* p = silverPanel.get()) p->Build(player->silver, true);
    if (MedalPanel* p = medalPanel.get()) p->Build(player->medal, true);
    if (TowerMedalPanel* p = tmedalPanel.get()) p->Build(player->tower_medal, true);
    if (GradeUpArmyItemPanel* p = gradeUpArmyItemPanel.get()) p->Build(player->getGradeUpArmy(), 1);
  }
  engine::setActive(eventPointPanel, false);
  const SHOP_TYPE type = shop->getType();
  // The list is indexed by the numeric value of SHOP_TYPE, so its order in the scene and the
  // enum's values have to change together.
  for (int i = 0; i < static_cast<int>(costItemButtons.size()); ++i)
    engine::setActive(costItemButtons[static_cast<std::size_t>(i)], i == static_cast<int>(type));

  engine::Button* refresh = btnRefresh.get();
  const auto price = ShopData::getShopCostModel(shop->id, shop->buy_count);
  engine::setActive(btnRefresh, false);
  // Type 1 is paid in silver and other types show the cash icon. A negative cost greys the button
  // and blanks the text.
  if (price) {
    engine::setActive(imgIconSilver, price->type == 1);
    engine::setActive(imgIconCash, price->type != 1);
    if (refresh) gachaui::setButtonGray(refresh, price->cost < 0);
    engine::setText(textCost, price->cost < 0 ? std::string() : std::to_string(price->cost));
  }
  // The timer gets the seconds left, and updateRefreshTime turns the text on at a tick. With no
  // refresh time, or one already past, the text goes off and the count is set to -1.
  const int left = shop->refresh_at >= 1 ? ClientTime::getRemainTime(shop->refresh_at) : 0;
  if (left >= 1) {
    ShopData::shopTimer().setCount(left);
  } else {
    engine::setEnabled(textRefreshRemain, false);
    ShopData::shopTimer().setCount(-1);
  }
  // Comes after the price block because it has to override the grey state and cost text written
  // there.
  if (hasNoRefresh(*shop)) {
    if (refresh) gachaui::setButtonGray(refresh, true);
    engine::setText(textCost, "");
    engine::setEnabled(textRefreshRemain, false);
    engine::setActive(btnRefresh, false);
    engine::setActive(objGauge, false);
    engine::setEnabled(textShopExp, false);
  } else {
    engine::setActive(objGauge, false);
    engine::setEnabled(textShopExp, true);
    const ExpView exp = expView(*shop);
    engine::setText(textShopExp, exp.text);
    if (engine::Object* bar = gaugeSizeRect.get())
      bar->setSize(static_cast<float>(exp.width), bar->rect().height);
  }
  // Medal and gradeUpArmyItem shops were already handled above; this adds the tower shop, which
  // keeps its countdown but shows no experience.
  if (type == SHOP_TYPE::tower || type == SHOP_TYPE::medal || type == SHOP_TYPE::gradeUpArmyItem) {
    engine::setActive(objGauge, false);
    engine::setEnabled(textShopExp, false);
  }
  engine::setActive(coverEmptyCardPiece, false);

  auto items = shop->getItemList();
  if (items.empty()) return;
  const bool cardPieces = type == SHOP_TYPE::gradeUpArmyItem;
  // Filtered after the empty check on purpose of flow: if the filter removes everything, the code
  // still runs on, clears the old rows and shows the cover at the end.
  if (cardPieces) items = cardPieceGoods(std::move(items), curArmyTypeTab);

  for (const auto& row : curListItem)
    if (engine::Object* o = row.get()) engine::destroy(o);
  curListItem.clear();
  const engine::Handle<Page_Shop> self(this);
  for (const Row& row : makeRows(items)) {
    engine::Object* source = row.large ? listlarge.get() : listsmall.get();
    engine::Object* rowObject =
        source ? engine::Object::instantiate(*source, scrollContent.get()) : nullptr;
    if (!rowObject) continue;
    rowObject->setActive(true);
    curListItem.emplace_back(rowObject);
    for (const auto& item : row.items) {
      auto* cell = questui::makeRow<ShopListItem>(nullptr, listitem, rowObject);
      if (!cell) continue;
      cell->Clear();
      cell->Build(shop, item);
      // Closing the card piece view runs procTab, so the goods are filtered again against the
      // current piece counts. The Handle guards against a page that is gone by then.
      if (cardPieces)
        cell->SetCardPieceCloseCallback([self] {
          if (Page_Shop* page = self.get()) page->procTab();
        });
      cell->setClick(true);
    }
  }
  if (cardPieces) {
    engine::setActive(at(selectArmyTypeTabs, curArmyTypeTab), true);
    engine::setActive(armyTypeTab, true);
    if (items.empty()) engine::setActive(coverEmptyCardPiece, true);
  } else {
    engine::setActive(armyTypeTab, false);
  }
}

// Tick callback of the shared timer. It works from the tab open at that moment, so switching tabs
// needs no new callback.
void Page_Shop::updateRefreshTime() {
  const auto shop = currentShop();
  if (!shop) return;
  if (hasNoRefresh(*shop)) {
    engine::setEnabled(textRefreshRemain, false);
    engine::setActive(btnRefresh, false);
    return;
  }
  const int count = ShopData::shopTimer().count;
  if (count < 1) {
    engine::setEnabled(textRefreshRemain, false);
    return;
  }
  engine::setEnabled(textRefreshRemain, true);
  engine::setText(textRefreshRemain, remainText(count));
}

void Page_Shop::onClickRefresh() {
  const auto shop = currentShop();
  if (!shop) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Looked up at the click, so the popup names the price for the present buy_count. Without a
  // price no popup opens.
  const auto price = ShopData::getShopCostModel(shop->id, shop->buy_count);
  if (!price) return;
  const engine::Handle<Page_Shop> self(this);
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { L::get("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST").value_or(""),
                       L::get("ID_PAGE_SHOP_MSG_REFRESH_BTN_ALERT_MSG",
                              { std::to_string(price->cost) })
                           .value_or(""),
                       GameView::Action([self] {
                         if (Page_Shop* page = self.get()) page->runRefresh();
                       }) });
}

// Reads the current shop again on confirmation, so the request goes to the shop whose tab is open
// then.
void Page_Shop::runRefresh() {
  if (const auto shop = currentShop()) ShopLogic::reqShopRefresh(*shop, [] {});
}

void Page_Shop::onClickOnDetail() {
  const auto shop = currentShop();
  // Returns before the sound, so a press on a shop without a detail link is silent.
  if (!shop || shop->detail_link.empty()) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("gacha_detail",
                            GameView::Args { Value::getValueString(shop->detail_link) });
}

void Page_Shop::onClickPay() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  const auto player = PlayerData::get();
  if (!player || player->tutorial < 1) {
    GameView::loadNotice(L::get("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT").value_or(""));
    return;
  }
  GameView::loadPage("boutique", true);
}

// The battle room flag is tested first, as in chooseFirstTab, so a visit from there returns there
// even if fromCardInfoPopup is set as well.
void Page_Shop::onBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (SceneControl::BattleRoomGoShop) {
    SceneControl::loadBattleRoom();
    return;
  }
  GameView::loadPage(ShopData::fromCardInfoPopup ? "card_troop" : "main", true);
}
