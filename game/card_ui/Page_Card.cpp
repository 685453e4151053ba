/*
 * Draws the deck strip and the card list from the stores and turns taps on their tiles into
 * selection, deploy status and deploy requests. Tiles report to clickCard or onClearSelect, which
 * change statusDeploy, deployCard and selectCard and mostly end in updateList. That method fills
 * the strip first, collects the deck's ids in checkDic and then has updateLowList build the list
 * from what is left. releaseAndView is the common way back to the plain view. bindOnce must have
 * run before any drawing, since the strip tiles are made there.
 */
#include "card_ui/Page_Card.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "card_ui/CardDiff.h"
#include "card_ui/CardPages.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

using cardpages::inTutorial;
using cardpages::mainQuest;
using cardpages::show;
using cardpages::tr;

// A missing quest matches no condition, so callers need no null check of their own.
bool questAt(const std::shared_ptr<Quest2>& q, std::string_view cond, int state) {
  return q && q->cond == cond && q->state == state;
}

// The card id of every deck entry: the part before "|"; an empty or
// unreadable entry is 0.
std::vector<int> deckIds(const std::string& list) {
  // The index in the result is the place in the strip, so bad entries are kept as 0 and not
  // dropped. "12|3,,x" gives 12, 0, 0, and only the "x" is logged. An empty list gives no entries
  // at all.
  std::vector<int> out;
  if (list.empty()) return out;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = list.find(',', from);
    std::string entry = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    entry = entry.substr(0, entry.find('|'));
    int id = 0;
    // At most nine digits pass, so the largest value is 999999999, which fits an int and keeps
    // std::stoi from throwing.
    bool digits = !entry.empty() && entry.size() < 10;
    for (char ch : entry) digits = digits && ch >= '0' && ch <= '9';
    if (digits) id = std::stoi(entry);
    else if (!entry.empty()) Log::w("card page: deck entry \"", entry, "\" is no card id");
    out.push_back(id);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

// A card without a model costs 0, which keeps it out of the average and puts it last when the list
// is sorted by cost.
int costOf(const Card& c) {
  const auto m = CardData::getModel(c.card_id);
  return m ? m->getCost(false) : 0;
}

}  // namespace

void Page_Card::registerType() {
  engine::ComponentRegistry::add<Page_Card>("Page_Card")
      .child("midScrollContent", &Page_Card::midScrollContent, "mid/content")
      .child("downScrollContent", &Page_Card::downScrollContent, "down/content")
      .child("scrollSizeMain", &Page_Card::scrollSizeMain, "down/size")
      .child("content", &Page_Card::content, "content")
      .child("selectViewUp", &Page_Card::selectViewUp, "selectView")
      .field("silverPanel", &Page_Card::silverPanel)
      .field("cashPanel", &Page_Card::cashPanel)
      .child("decBtnCheck1", &Page_Card::decBtnCheck1, "tabs/tab1/check")
      .child("decBtnCheck2", &Page_Card::decBtnCheck2, "tabs/tab2/check")
      .child("decBtnCheck3", &Page_Card::decBtnCheck3, "tabs/tab3/check")
      .child("btnSort", &Page_Card::btnSort, "btnSort")
      .child("sortBtnText", &Page_Card::sortBtnText, "btnSort/text")
      .child("txtHaveCard", &Page_Card::txtHaveCard, "info/txtHaveCard")
      .child("txtAvrCost", &Page_Card::txtAvrCost, "info/txtAvrCost")
      .child("textCostName", &Page_Card::textCostName, "info/textCostName")
      .child("textMidDetail", &Page_Card::textMidDetail, "info/textMidDetail")
      .child("textPvpGuide", &Page_Card::textPvpGuide, "pvpGuide/text")
      .child("objPvpGuide", &Page_Card::objPvpGuide, "pvpGuide")
      .child("objDiffMain", &Page_Card::objDiffMain, "diffMain")
      .child("objDiffDialog", &Page_Card::objDiffDialog, "diffMain/dialog")
      .child("objDiffRight", &Page_Card::objDiffRight, "diffRight")
      .child("objDiffDialogRight", &Page_Card::objDiffDialogRight, "diffRight/dialog")
      .child("objDiffCard", &Page_Card::objDiffCard, "diffRight/card")
      .child("arrowClose", &Page_Card::arrowClose, "arrowClose");
  // The scene's buttons find these methods by the given strings, so a string must change together
  // with the scene.
  engine::UiActions::add<Page_Card>("clickTab1", &Page_Card::clickTab1);
  engine::UiActions::add<Page_Card>("clickTab2", &Page_Card::clickTab2);
  engine::UiActions::add<Page_Card>("clickTab3", &Page_Card::clickTab3);
  engine::UiActions::add<Page_Card>("clickSort", &Page_Card::clickSort);
  engine::UiActions::add<Page_Card>("close", &Page_Card::close);
  engine::UiActions::add<Page_Card>("onClickChangeClear", &Page_Card::onClickChangeClear);
  engine::UiActions::add<Page_Card>("onClickSilver", &Page_Card::onClickSilver);
  engine::UiActions::add<Page_Card>("onClickHelp", &Page_Card::onClickHelp);
}

// Quest 3 still has 6 places, quest 4 has 8, and from quest 9 on the whole strip is open.
int Page_Card::openPlaces(int questIdx) {
  if (questIdx <= 3) return 6;
  if (questIdx <= 8) return 8;
  return kPlaces;
}

// The zero check also guards the division. A sum of 10 over 4 cards gives "2.5".
std::string Page_Card::averageCost(int sum, int count) {
  if (sum == 0 || count == 0) return "0";
  return engine::numbers::formatFixed(static_cast<float>(sum) / static_cast<float>(count), 1);
}

// Returns null when the template is missing or has no CharMain; an object without one is destroyed
// so that it does not stay in the scene. The callbacks hold a plain pointer to this page, so a
// tile must not report after the page is gone.
CharMain* Page_Card::makeTile(bool main, engine::Object* parent, int siblingIndex) {
  engine::Object* o = PrefabLoader::getPrefabUi(main ? "card_main" : "card_main_se", parent, siblingIndex);
  CharMain* tile = o ? o->getComponent<CharMain>() : nullptr;
  if (!tile) {
    Log::e("card page: no card tile template");
    if (o) engine::destroy(o);
    return nullptr;
  }
  tile->setCallback([this](int d, CharMain* t) { clickCard(d, t); }, [this] { onClearSelect(); });
  tile->initCard();
  return tile;
}

// Uses find because operator[] would add an empty entry for an unknown key. Strip keys start at 0,
// list keys at 1.
CharMain* Page_Card::stripTile(int key) const {
  auto it = _mid_chars.find(key);
  return it == _mid_chars.end() ? nullptr : it->second.get();
}

CharMain* Page_Card::listTile(int key) const {
  auto it = _other_cards.find(key);
  return it == _other_cards.end() ? nullptr : it->second.get();
}

CharMain* Page_Card::panel(bool main) const {
  return main ? selectLeftCard.get() : selectRightCard.get();
}

// The left panel is checked first, so it is the one returned if both are active.
CharMain* Page_Card::shownPanel() const {
  for (CharMain* p : { selectLeftCard.get(), selectRightCard.get() })
    if (p && p->object()->activeSelf()) return p;
  return nullptr;
}

void Page_Card::bindOnce() {
  // A tile whose template could not be made is made again on the next
  // show; a strip tile keeps its place among the others.
  for (int k = 0; k < kPlaces; ++k)
    if (!_mid_chars[k]) _mid_chars[k] = makeTile(k == 5 || k == 11, midScrollContent.get(), k);
  // The dialogs are looked up on the first show only, while tiles, panels and the comparison card
  // are tried again on each show for as long as their handles are empty.
  if (!m_bound) {
    if (engine::Object* o = objDiffDialog.get()) cardDIff = o->getComponent<CardDiff>();
    if (engine::Object* o = objDiffDialogRight.get()) cardDIffRight = o->getComponent<CardDiff>();
  }
  // A CharMain already on the scene object is preferred; a tile is made under it only when there
  // is none.
  if (!cardDIffMain)
    if (engine::Object* o = objDiffCard.get()) {
      cardDIffMain = o->getComponent<CharMain>();
      if (!cardDIffMain) cardDIffMain = makeTile(false, o, -1);
    }
  // The left panel uses the "card_main" template and the right one "card_main_se", matching the
  // choice openSelection makes between them. Both start hidden.
  for (auto* h : { &selectLeftCard, &selectRightCard }) {
    if (*h) continue;
    *h = makeTile(h == &selectLeftCard, selectViewUp.get(), -1);
    if (CharMain* p = h->get()) p->object()->setActive(false);
  }
  m_bound = true;
}

void Page_Card::onEnable() {
  bindOnce();
  // The position is read on the first show only, before any scrolling, so that later shows can put
  // the content back to where the scene had it.
  if (!m_posKept) {
    if (engine::Object* c = content.get()) contentPos = c->localPosition();
    m_posKept = true;
  }
  engine::setText(txtHaveCard, "");
  engine::setText(txtAvrCost, "");
  countDownChar = 0;
  show(arrowClose, false);
  m_stores.listen(engine::Delegate<void()>::bind(this, &Page_Card::refreshPage),
                  engine::Delegate<void()>::bind(this, &Page_Card::updateTop));
  // Only the first show sets the default; later shows keep the order the player chose.
  if (sortIdx == 0) sortIdx = 1;
  const auto player = PlayerData::get();
  // The PvP mode wins over the player's own deck. Without a player, or with deck 0, the page opens
  // on deck 1.
  tabIdx = MapData::pvp_mode > 0 ? 3 : (player && player->deck > 0 ? player->deck : 1);
  show(objDiffMain, false);
  show(objDiffRight, false);
  for (CharMain* p : { selectLeftCard.get(), selectRightCard.get() })
    if (p) p->object()->setActive(false);
  releaseAndView();
  if (engine::Object* c = content.get()) c->setLocalPosition(contentPos);
  TextureLoader::loadComplete();
}

// Ends the listening begun in onEnable, so that store changes do not redraw a hidden page.
void Page_Card::onDisable() {
  m_stores.stop();
}

void Page_Card::updateTop() {
  cardpages::buildCurrency(cashPanel.get(), silverPanel.get());
}

void Page_Card::updateTab() {
  show(decBtnCheck1, tabIdx == 1);
  show(decBtnCheck2, tabIdx == 2);
  show(decBtnCheck3, tabIdx == 3);
  show(objPvpGuide, tabIdx == 3);
  engine::setText(textPvpGuide, tabIdx == 3 ? tr("ID_PAGE_CARD_MSG_PVP_ALERT_NOTICE") : "");
  // The order follows sortIdx 1 to 3, the same numbers the sort key in updateLowList tests. The
  // clamp below keeps the index valid even while sortIdx is still 0.
  static constexpr std::string_view kSort[] = { "ID_COMMON_CONST_MSG_SORT_GRADE_BTN_NAME",
                                                "ID_COMMON_CONST_MSG_SORT_LEVEL_BTN_NAME",
                                                "ID_COMMON_CONST_MSG_SORT_COST_BTN_NAME" };
  engine::setText(sortBtnText, tr(kSort[std::clamp(sortIdx, 1, 3) - 1]));
}

// Redraws the whole page body for the current tab and status. Every strip tile is reset first,
// because the loop below may not reach all of them.
void Page_Card::updateList() {
  updateTop();
  const auto deck = CardData::getDeploy(tabIdx);
  for (auto& [k, t] : _mid_chars)
    if (CharMain* tile = t.get()) tile->initCard();
  const std::vector<int> ids = deckIds(deck ? deck->card_list : std::string());
  // Must be filled before updateLowList runs, since that leaves out the cards found here. Places
  // with id 0 are not entered.
  checkDic.clear();
  for (int id : ids)
    if (id > 0) checkDic[id] = 1;
  auto quest = mainQuest();
  const bool tutorial = inTutorial();
  // In deploy status all twelve places are drawn so that empty ones can be tapped too. Otherwise
  // only places with a deck entry are drawn, and a longer deck is cut at twelve.
  const int shown = statusDeploy ? kPlaces : std::min(static_cast<int>(ids.size()), kPlaces);
  int sum = 0, count = 0;
  for (int k = 0; k < shown; ++k) {
    CharMain* tile = stripTile(k);
    if (!tile) continue;
    const int id = k < static_cast<int>(ids.size()) ? ids[static_cast<std::size_t>(k)] : 0;
    auto card = id > 0 ? CardData::get(id, true) : nullptr;
    if (card) {
      const int cost = costOf(*card);
      // Cards without a cost do not count towards the average: costs 3, 4 and 0 give a sum of 7
      // over 2 cards, shown as "3.5".
      if (cost > 0) {
        sum += cost;
        ++count;
      }
    }
    // Places count from 1 here while k counts from 0, so key 5 becomes place 6, the "card_main"
    // tile that ends the first row of six.
    tile->setCard(k + 1, card, tabIdx);
    if (!card) {
      // In the tutorial an empty place beyond openPlaces gets 1 instead of 0. With quest 5, keys 0
      // to 7 get 0 and keys 8 to 11 get 1.
      if (!tutorial) tile->viewLickOrEmpty(0);
      else if (quest) tile->viewLickOrEmpty(k < openPlaces(quest->idx) ? 0 : 1);
    }
    tile->updateCard();
    tile->viewRelation();
    if (statusDeploy) {
      tile->setOutLine(0);
      tile->setStatusDeploy(1);
      if (tutorial && questAt(quest, "reach_deploy", 1) && tile->chkSelected()) tile->viewTargetArrow();
    } else {
      tile->setStatusDeploy(0);
    }
    if (tutorial) {
      // Read again for each place, so the check on the closing arrow after the loop works with the
      // latest quest.
      quest = mainQuest();
      if (questAt(quest, "reach_card_level", 1) && tile->chkLevelAble()) tile->viewSelectLevelArrow();
    }
  }
  // The PvP deck shows its total cost against a limit, the other two decks their average.
  if (tabIdx == 3) {
    engine::setText(textCostName, tr("ID_PAGE_CARD_MSG_INFO_COST_REST"));
    engine::setText(txtAvrCost, std::to_string(sum) + "/" +
                                    std::to_string(Value::getValueInt("ValueMaxCostPvp")));
  } else {
    engine::setText(textCostName, tr("ID_PAGE_CARD_MSG_INFO_AVR_COST"));
    engine::setText(txtAvrCost, averageCost(sum, count));
  }
  updateLowList();
  if (tutorial && quest && quest->state == 2 &&
      (quest->cond == "reach_card_level" || quest->cond == "reach_deploy"))
    show(arrowClose, true);
}

// Builds the lower list from tiles that are kept between redraws: all are hidden first, then as
// many as needed are filled and shown, and new ones are made only when the list outgrows them.
// Relies on checkDic from updateList.
void Page_Card::updateLowList() {
  countDownChar = 0;
  for (auto& [k, t] : _other_cards)
    if (CharMain* tile = t.get()) {
      tile->object()->setActive(false);
      tile->initCard();
    }
  const auto candidates = tabIdx == 3 ? CardData::getArmyCardList() : CardData::getCardList();
  auto sizeList = [this](int n) {
    // Rows hold six cards and the division rounds up: 6 cards make one row (695 high), 7 make two
    // (890). An empty list gets the base height alone.
    if (engine::Object* o = scrollSizeMain.get())
      o->setSizeDelta({ static_cast<float>(Setting::canvasWidth),
                        n == 0 ? kListBaseHeight
                               : kListBaseHeight + kListRowHeight * static_cast<float>((n - 1) / 6 + 1) });
  };
  // Counts all the candidates, including those already in the deck, so it can be larger than the
  // number of tiles below.
  engine::setText(txtHaveCard, std::to_string(candidates.size()));
  std::vector<std::shared_ptr<Card>> list;
  if (statusDeploy) {
    engine::setActive(btnSort, false);
    engine::setText(textMidDetail, "<color=#ff9f9f>" + tr("ID_COMMON_CONST_MSG_CARD_DEPLOY_TITLE") + " </color>");
    // In deploy status the list shrinks to the card being placed, and stays empty when that card
    // is already in the deck and is only being moved.
    if (deployCard && !checkDic.contains(deployCard->card_id)) list.push_back(deployCard);
    show(objDiffMain, true);
    show(objDiffRight, false);
    if (CardDiff* d = cardDIff.get()) d->Build(deployCard);
  } else {
    for (const auto& c : candidates)
      if (c && !checkDic.contains(c->card_id)) list.push_back(c);
    engine::setText(textMidDetail, "<color=#ffffff>" + tr("ID_COMMON_CONST_MSG_CARD_DEPLOY_TITLE2") + " </color>");
    engine::setActive(btnSort, true);
  }
  if (list.empty()) {
    sizeList(0);
    return;
  }
  // The comparison below uses greater-than, so the highest grade, level or cost comes first.
  auto key = [this](const Card& c) {
    if (sortIdx == 2) return c.level;
    if (sortIdx == 3) return costOf(c);
    return c.getGrade();
  };
  // Stable, so that a redraw between a tap and its report keeps each tile on its card.
  std::stable_sort(list.begin(), list.end(),
                   [&](const auto& a, const auto& b) { return key(*a) > key(*b); });
  const auto quest = mainQuest();
  const bool tutorial = inTutorial();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    CharMain* tile = listTile(k);
    if (!tile) {
      // The template depends on the key alone, so a kept tile always fits its column, whichever
      // card it gets later.
      tile = makeTile(k % 6 == 0, downScrollContent.get(), -1);
      // When a tile cannot be made the rest of the list is left out; countDownChar then holds the
      // number drawn, and the scroll height follows it.
      if (!tile) break;
      _other_cards[k] = tile;
    }
    tile->object()->setActive(true);
    tile->initCard();
    tile->setCard(k, list[i], tabIdx);
    tile->updateCard();
    tile->viewRelation();
    if (statusDeploy) {
      tile->setOutLine(0);
      tile->setStatusDeploy(1);
    } else {
      tile->setStatusDeploy(0);
      if (tutorial && questAt(quest, "reach_deploy", 1)) tile->viewSelectArrow();
    }
    ++countDownChar;
  }
  sizeList(countDownChar);
}

// Opens the panel over the tapped tile. Tiles in every sixth place use the left panel, the others
// the right: place 12 opens the left one, place 7 the right one. selectCard is set even if the
// panel is missing.
void Page_Card::openSelection(CharMain* tile) {
  selectCard = tile->getCard();
  CharMain* p = panel(tile->getDir() % 6 == 0);
  if (!p) return;
  p->object()->setActive(true);
  p->object()->setPosition(tile->object()->position());
  p->initCard();
  p->setCard(0, selectCard, tabIdx);
  p->updateCard();
  engine::setActive(p->imgNew, false);
  p->viewRelation();
  p->setSelected();
  p->setOutLine(0);
  p->setStatusDeploy(1);
  p->hideSelectLevelArrow();
  selectionArrows(p);
  if (selectCard) CardData::chkCardOneNewSave(selectCard->card_id);
}

void Page_Card::selectionArrows(CharMain* p) {
  const auto quest = mainQuest();
  // With no tutorial, no quest, or a quest in state 2 there is nothing left to point at, so the
  // panel's arrow is hidden.
  if (!inTutorial() || !quest || quest->state == 2) {
    p->hidetArrow();
    return;
  }
  if (quest->cond == "reach_card_level" && p->chkLevelAble()) p->viewLevelArrow();
  if (quest->cond == "reach_deploy") {
    // The list tiles' arrows go first, so that the player is led on to the panel's deploy button
    // alone.
    for (auto& [k, t] : _other_cards)
      if (CharMain* tile = t.get()) tile->hidetArrow();
    p->viewDeployArrow();
  }
}

// Sends the request and does not redraw. statusDeploy and deployCard stay set until refreshPage,
// called through the card store's listener, releases them.
void Page_Card::place(CharMain* tile) {
  if (deployCard) CardLogic::deploy(tabIdx, tile->getDir(), deployCard->card_id, 1);
  tile->setStatusDeploy(0);
  selectCard = nullptr;
}

// Handles each report from a tile or panel. A value of 0 or more is a place or list number and
// opens the selection; the named constants stand for button and place events. kDeployOrder is
// tested before the range check, the other two after it, so those two must be negative to be
// reached.
void Page_Card::clickCard(int d, CharMain* tile) {
  if (!tile) return;
  if (d == CharMain::kDeployOrder) {
    // Both are set before the redraw, because updateList and updateLowList read them to draw the
    // deploy view.
    deployCard = tile->getCard();
    statusDeploy = true;
    updateTab();
    updateList();
    selectCard = nullptr;
    return;
  }
  if (d >= 0) {
    openSelection(tile);
    return;
  }
  if (d == CharMain::kChangeConfirm) {
    place(tile);
    return;
  }
  if (d != CharMain::kPlaceClicked) return;
  if (!statusDeploy) {
    // Outside deploy status, a tap on the card that is already selected closes the selection.
    if (selectCard && tile->getCard() == selectCard) {
      onClearSelect();
    }
    return;
  }
  const auto card = tile->getCard();
  // Tapping the place that already holds the card to deploy cancels the deployment without a
  // request.
  if (card && deployCard && card->card_id == deployCard->card_id) {
    releaseAndView();
    return;
  }
  if (!card) {
    place(tile);
    return;
  }
  // An occupied place is not replaced at once: its card is shown for comparison, and only
  // kChangeConfirm from the tile leads to place.
  show(objDiffRight, true);
  if (CharMain* m = cardDIffMain.get()) {
    m->initCard();
    m->setCard(0, card, tabIdx);
    m->updateCard();
  }
  if (CardDiff* r = cardDIffRight.get()) r->Build(card);
  tile->viewAbleChange();
  const auto quest = mainQuest();
  if (inTutorial() && questAt(quest, "reach_deploy", 1)) tile->viewTargetArrow();
  // Only one place offers the change at a time, so the former one is withdrawn unless the same
  // place was tapped again.
  if (CharMain* prev = prevDestCard.get(); prev && prev != tile) prev->hideAbleChange();
  prevDestCard = tile;
}

// Does nothing while card clicks are switched off or before bindOnce has run. Otherwise it redraws
// the page even when no panel was open, and ends deploy status as well.
void Page_Card::onClearSelect() {
  if (!CardData::isCardClick || !m_bound) return;
  if (CharMain* p = shownPanel()) {
    p->hideAni();
    p->object()->setActive(false);
  }
  releaseAndView();
}

// Changes state and hides the change buttons but does not redraw the tiles; callers follow it with
// updateList where the view has to change.
void Page_Card::releaseDeployStatus() {
  show(arrowClose, false);
  statusDeploy = false;
  deployCard = nullptr;
  for (auto& [k, t] : _mid_chars)
    if (CharMain* tile = t.get()) tile->hideAbleChange();
  prevDestCard = {};
}

void Page_Card::releaseAndView() {
  // Comes first because updateList and updateLowList choose their view by statusDeploy.
  releaseDeployStatus();
  updateTab();
  updateList();
  show(objDiffMain, false);
  show(objDiffRight, false);
}

void Page_Card::refreshPage() {
  onClearSelect();
  // onClearSelect can return early, so this call makes sure that a store change is drawn in every
  // case.
  releaseAndView();
}

void Page_Card::clickTab(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (inTutorial()) {
    GameView::loadNotice(tr("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT"));
    return;
  }
  releaseDeployStatus();
  onClearSelect();
  // Checked after the release, so tapping the current tab still ends a deployment or a selection.
  if (idx == tabIdx) return;
  tabIdx = idx;
  // Tab 3 is the PvP deck and is only shown; choosing tab 1 or 2 also requests that deck as the
  // player's current one.
  if (idx != 3) CardLogic::doChangeDeck(idx);
  updateTab();
  updateList();
}

void Page_Card::clickSort() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  releaseDeployStatus();
  onClearSelect();
  // Runs 1, 2, 3 and back to 1: 2 % 3 + 1 is 3, and 3 % 3 + 1 is 1.
  sortIdx = sortIdx % 3 + 1;
  updateTab();
  updateList();
}

void Page_Card::close() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  const auto& prev = MapData::prev_page_key;
  // Without a page to return to, the main page is opened.
  if (!prev || prev->empty()) {
    SoundManager::playSound(SoundManager::kEffect, "click");
    GameView::loadPage("main", true);
    return;
  }
  GameView::loadPage(*prev, true);
  // onEnable opens tab 3 while this is above 0, so after the reset the page starts on the player's
  // own deck again.
  MapData::pvp_mode = 0;
}

// Closes only the comparison; the page stays in deploy status, so another place can still be
// tapped.
void Page_Card::onClickChangeClear() {
  show(objDiffRight, false);
}

void Page_Card::onClickSilver() {
  GameView::loadBasePopupDev();
}

void Page_Card::onClickHelp() {
  GameView::loadBasePopupDev();
}
