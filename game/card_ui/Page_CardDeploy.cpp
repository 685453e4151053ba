/*
 * Shows one of three decks as twelve places above a list of owned cards and turns taps into deploy
 * and release requests. onEnable prepares the slots, listens to the stores, builds the list and
 * draws the starting deck; store notices redraw it through DataUpdater. Each frame update feeds
 * the pointer methods, which share clickedSlot and end in tapSlot or onClickRelease. tapSlot
 * depends on curDeployState: off, it picks a card; on, it marks or fills a place.
 * SetDeployState(false) drops the pick, and drawDeck ends with it, so a redraw cancels a pick in
 * progress.
 */
#include "card_ui/Page_CardDeploy.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "card_ui/CardDiff.h"
#include "card_ui/CardPages.h"
#include "card_ui/DeployBonus.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kTapArea = "img_empty";
constexpr const char* kStopButton = "btn_deploy";

using cardpages::inTutorial;
using cardpages::mainQuest;
using cardpages::show;
using cardpages::tr;

// A card without a model counts as no skill card, so the placing rules treat it as an army card.
bool isSkill(const Card& c) {
  const auto m = c.model();
  return m && m->type == "skill";
}

// Has to contain both places of skillOnlyPlace; otherwise refusal would turn down army and skill
// cards alike there.
bool skillPlace(int place) {
  return place == 5 || place == 6 || place == 11 || place == 12;
}

bool skillOnlyPlace(int place) {
  return place == 6 || place == 12;
}

// A card whose model is missing adds nothing to the deck's cost sum.
int costOf(const Card& c) {
  const auto m = CardData::getModel(c.card_id);
  return m ? m->getCost(false) : 0;
}

// Army type names of filters 1-6.
constexpr std::string_view kFilterTypes[] = { "sword", "bow", "magic", "shield", "horse", "car" };

// Filter 0 lets every card through and 7 takes the skill cards. Filters 1 to 6 index the table
// from zero: filter 2 compares with kFilterTypes[1], "bow". Numbers above 7 match no card, and
// that test also keeps the index inside the table.
bool matches(const Card& c, int filter) {
  if (filter <= 0) return true;
  if (filter == 7) return isSkill(c);
  if (filter > 6) return false;
  return c.getArmyType() == kFilterTypes[filter - 1];
}

}  // namespace

// The strings are what the scene side knows these members by, and they can differ from the C++
// names: "slotTarget" binds objSlotTarget, the holding object, while the DeploySlot handle
// slotTarget is filled later by prepare.
void Page_CardDeploy::registerType() {
  engine::ComponentRegistry::add<Page_CardDeploy>("Page_CardDeploy")
      .field("DeployDec", &Page_CardDeploy::DeployDec)
      .child("scrollBottom", &Page_CardDeploy::scrollBottom, "list/view/content")
      .child("rectScroll", &Page_CardDeploy::rectScroll, "list/view/content")
      .child("scrollRectList", &Page_CardDeploy::scrollRectList, "list")
      .child("panelSilver", &Page_CardDeploy::panelSilver, "top/silverPanel")
      .child("panelCash", &Page_CardDeploy::panelCash, "top/cashPanel")
      .child("objPvpView", &Page_CardDeploy::objPvpView, "info/pvp")
      .child("objCommonView", &Page_CardDeploy::objCommonView, "info/common")
      .child("objBtnSkill", &Page_CardDeploy::objBtnSkill, "info/btnSkill")
      .child("objDiffMain", &Page_CardDeploy::objDiffMain, "diffMain")
      .child("objDiffRight", &Page_CardDeploy::objDiffRight, "diffRight")
      .child("slotTarget", &Page_CardDeploy::objSlotTarget, "diffMain/slot")
      .child("slotDiff", &Page_CardDeploy::objSlotDiff, "diffRight/slot")
      .child("cardDiffLeft", &Page_CardDeploy::cardDiffLeft, "diffMain/dialog")
      .child("cardDiffRight", &Page_CardDeploy::cardDiffRight, "diffRight/dialog")
      .field("tabSelectDic", &Page_CardDeploy::tabSelectDic)
      .field("tabSortSelectDic", &Page_CardDeploy::tabSortSelectDic)
      .child("textDetail", &Page_CardDeploy::textDetail, "info/common/textDetail")
      .child("textAlert", &Page_CardDeploy::textAlert, "info/common/textAlert")
      .child("textCostf", &Page_CardDeploy::textCostf, "info/pvp/textCostf")
      .child("textCostValue", &Page_CardDeploy::textCostValue, "info/pvp/textCostValue")
      .child("textNotice", &Page_CardDeploy::textNotice, "info/textNotice")
      .child("objTutorialCardSelect", &Page_CardDeploy::objTutorialCardSelect, "tutorial/cardSelect")
      .child("objTutorialBack", &Page_CardDeploy::objTutorialBack, "tutorial/back")
      .child("objTutorialDeploy", &Page_CardDeploy::objTutorialDeploy, "tutorial/deploy")
      .child("objTutorialDeploySub1", &Page_CardDeploy::objTutorialDeploySub1, "tutorial/deploySub1")
      .child("objTutorialDeploySub2", &Page_CardDeploy::objTutorialDeploySub2, "tutorial/deploySub2");
  using P = Page_CardDeploy;
  engine::UiActions::add<P>("BuildDeck", &P::BuildDeck);
  engine::UiActions::add<P>("onClickSortTab", &P::onClickSortTab);
  engine::UiActions::add<P>("onClickReleaseAll", &P::onClickReleaseAll);
  engine::UiActions::add<P>("onClickInfo", &P::onClickInfo);
  engine::UiActions::add<P>("onClose", &P::onClose);
}

// Tests the picked card against the target first, then the card that would move back against the
// source place. A skill card taken from 6 to a 5 that holds an army card is refused, because the
// army card would land on 6.
std::string Page_CardDeploy::refusal(bool skill, int from, int target, Held targetHolds) {
  if (skill && !skillPlace(target)) return "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ERROR";
  if (!skill && skillOnlyPlace(target)) return "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ONLY_ERROR";
  // The card on the target moves back to the picked card's place.
  if (skill && skillOnlyPlace(from) && targetHolds == Held::army)
    return "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ONLY_ERROR";
  // An army card from place 3 onto a 5 holding a skill card would send the skill card to 3, so it
  // is refused. A source of 0 is the list, where nothing moves back to a place, and 5 and 11 can
  // take the skill card. Targets 6 and 12 need no test here, since army cards were turned down for
  // them above.
  if (!skill && from > 0 && from != 5 && from != 11 && (target == 5 || target == 11) &&
      targetHolds == Held::skill)
    return "ID_PAGE_DEPLOY_MSG_ALERT_DEPLOY_SKILL_ERROR";
  return {};
}

// Numbers count from 1, the vector from 0. Null comes back for a number out of range, before the
// first prepare, and for a place whose slot could not be made, so callers test the result.
DeploySlot* Page_CardDeploy::place(int number) const {
  if (number < 1 || number > static_cast<int>(m_places.size())) return nullptr;
  return m_places[static_cast<std::size_t>(number - 1)].get();
}

// Keys count from 0 in list order. Null means either no entry or an empty handle; BuildList makes
// a new slot in both cases.
DeploySlot* Page_CardDeploy::listSlot(int k) const {
  auto it = curBottomCardDic.find(k);
  return it == curBottomCardDic.end() ? nullptr : it->second.get();
}

// Uses the DeploySlot already on the object, or with makeIfMissing one made from the template
// under it. Returns null when neither yields a slot, without touching anything else.
DeploySlot* Page_CardDeploy::prepareSlot(engine::Object* o, bool makeIfMissing, bool tappable) {
  if (!o) return nullptr;
  DeploySlot* slot = o->getComponent<DeploySlot>();
  if (!slot && makeIfMissing)
    if (engine::Object* made = PrefabLoader::getPrefabUi("deploy_slot", o, -1))
      slot = made->getComponent<DeploySlot>();
  if (!slot) return nullptr;
  // For a slot made from the template this is the made object, not o. The tap area has to hang
  // below it, because slotUnder finds the slot by climbing from the area through its parents.
  engine::Object* root = slot->object();
  // The tap area covers the whole slot, drawn clear.
  if (tappable && !root->tryFind(kTapArea)) {
    engine::Object* area = engine::Object::create(kTapArea, root);
    area->setAnchors({ 0, 0 }, { 1, 1 });
    area->setSizeDelta({ 0, 0 });
    engine::Image* img = area->addComponent<engine::Image>();
    img->setAlpha(0.f);
  }
  slot->Init();
  return slot;
}

// Runs on every show, but handles that are already filled are kept, so repeated shows do not pile
// up slots.
void Page_CardDeploy::prepare() {
  // A place whose slot could not be made is tried again on the next show.
  m_places.resize(kPlaces);
  for (int i = 0; i < kPlaces; ++i) {
    auto& h = m_places[static_cast<std::size_t>(i)];
    if (h) continue;
    engine::Object* o = i < static_cast<int>(DeployDec.size()) ? DeployDec[static_cast<std::size_t>(i)].get()
                                                                : nullptr;
    // When DeployDec has fewer than twelve entries the object is null and the place stays empty.
    // The loops over the places skip such a gap, so the rest of the deck still works.
    h = prepareSlot(o, true, true);
    if (!h) Log::w("deck page: place ", i + 1, " has no slot");
  }
  // The two comparison slots are display only: no tap area is added to them, as pointerDown would
  // take it for a slot to pick.
  if (!slotTarget) slotTarget = prepareSlot(objSlotTarget.get(), true, false);
  if (!slotDiff) slotDiff = prepareSlot(objSlotDiff.get(), true, false);
}

// The order matters: drawDeck writes into the slots made by prepare, and its SetFilter hides list
// slots that BuildList must have filled before.
void Page_CardDeploy::onEnable() {
  prepare();
  listSkillCondId.clear();
  m_stores.listen(engine::Delegate<void()>::bind(this, &Page_CardDeploy::DataUpdater),
                  engine::Delegate<void()>::bind(this, &Page_CardDeploy::BuildTop));
  BuildTop();
  BuildList();
  const auto player = PlayerData::get();
  // A visit from the battle room or in PvP mode opens deck 3 whatever the player's saved deck is.
  // Otherwise the saved deck is used if it lies in 1 to 3; a saved 0 or a missing player gives
  // deck 1.
  const int deck = SceneControl::BattleRoomGoDeploy || MapData::pvp_mode > 0
                       ? 3
                       : (player && player->deck >= 1 && player->deck <= 3 ? player->deck : 1);
  drawDeck(deck);
  SetTutorial();
  SetDeployState(false);
  TextureLoader::loadComplete();
}

// Ends the listening begun in onEnable, so notices do not redraw a hidden page, and drops a press
// still in progress.
void Page_CardDeploy::onDisable() {
  clickedSlot = {};
  m_stores.stop();
}

void Page_CardDeploy::BuildTop() {
  cardpages::buildCurrency(panelCash, panelSilver);
}

// Redraws the current deck but does not rebuild the list: its slots keep their cards, and the
// SetFilter inside drawDeck decides anew which of them show. A notice that arrives while a card is
// picked cancels the pick.
void Page_CardDeploy::DataUpdater() {
  BuildTop();
  drawDeck(curTab);
  SetTutorial();
  TextureLoader::loadComplete();
}

// Slots are reused by position: slot k shows the k-th card after sorting. Null cards are skipped
// before k advances, so the keys have no gaps.
void Page_CardDeploy::BuildList() {
  auto cards = CardData::getCardList();
  cardpages::sortByGradeLevelName(cards);
  int k = 0;
  for (const auto& card : cards) {
    if (!card) continue;
    DeploySlot* slot = listSlot(k);
    if (!slot) {
      engine::Object* o = PrefabLoader::getPrefabUi("deploy_slot", scrollBottom.get(), -1);
      slot = prepareSlot(o, false, true);
      if (!slot) {
        Log::e("deck page: no list slot template");
        break;
      }
      curBottomCardDic[k] = slot;
    }
    slot->Clear();
    slot->Build(card->card_id, 1);
    slot->setDeployStstus(false);
    // Index 0 marks a list slot. tapSlot refuses it as a target and onClickRelease ignores it,
    // while deck places carry 1 to 12.
    slot->deployIdx = 0;
    slot->OverOn();
    ++k;
  }
  // Destroys the slots left over from a longer list: with 5 cards and 8 old slots k ends at 5, and
  // keys 5, 6 and 7 go. erase hands back the next iterator, so the loop must not advance it
  // itself.
  for (auto it = curBottomCardDic.lower_bound(k); it != curBottomCardDic.end();) {
    if (DeploySlot* s = it->second.get()) engine::destroy(s->object());
    it = curBottomCardDic.erase(it);
  }
}

// Tabs count from 0 and decks from 1, so tab 2 is deck 3. Other numbers are ignored without a
// notice.
void Page_CardDeploy::BuildDeck(int tabNum) {
  const int deck = tabNum + 1;
  if (deck < 1 || deck > 3) return;
  if (inTutorial() && deck != 1) {
    GameView::loadNotice(tr("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT"));
    return;
  }
  // Deck 3, the one drawn with the PvP cost line, is shown without asking for a change of the
  // player's deck.
  if (deck != 3) CardLogic::doChangeDeck(deck);
  drawDeck(deck);
}

// Rebuilds all that depends on the deck from the stored card list: the twelve slots, the ids in
// the deck, the skill conditions in use and the cost sum. Both id lists are emptied first, as the
// loop appends to them.
void Page_CardDeploy::drawDeck(int deck) {
  curTab = deck;
  SoundManager::playSound(SoundManager::kEffect, "click");
  for (std::size_t i = 0; i < tabSelectDic.size(); ++i)
    show(tabSelectDic[i], static_cast<int>(i) + 1 == curTab);
  const auto deploy = CardData::getDeploy(curTab);
  listSkillCondId.clear();
  deploiedCardList.clear();
  const std::vector<Deploy::Slot> slots = Deploy::readSlots(deploy ? deploy->card_list : std::string());
  int sum = 0;
  for (int i = 1; i <= kPlaces; ++i) {
    DeploySlot* s = place(i);
    if (!s) continue;
    // A missing deck or a short card list leaves the remaining places with a default entry, so
    // they are still cleared and rebuilt instead of keeping the cards of the deck shown before.
    const Deploy::Slot entry = static_cast<std::size_t>(i - 1) < slots.size()
                                   ? slots[static_cast<std::size_t>(i - 1)]
                                   : Deploy::Slot {};
    s->Clear();
    s->showBtnSkillCond(false);
    s->Build(entry.cardId, entry.condId);
    s->setDeployStstus(false);
    s->deployIdx = i;
    const auto card = entry.cardId > 0 ? CardData::get(entry.cardId, true) : nullptr;
    // An id that the card store cannot resolve counts neither toward the cost nor toward the
    // number of deployed cards.
    if (!card) continue;
    deploiedCardList.push_back(entry.cardId);
    sum += costOf(*card);
    // Deck 3 gives skill cards a condition. The ids in use are gathered once each, so that
    // placeCard can choose one that is still free.
    if (curTab == 3 && isSkill(*card)) {
      s->showBtnSkillCond(true);
      if (std::find(listSkillCondId.begin(), listSkillCondId.end(), entry.condId) == listSkillCondId.end())
        listSkillCondId.push_back(entry.condId);
    }
  }
  // Has to come after deploiedCardList is filled, because the filter hides list cards that are in
  // the deck. Each redraw therefore returns the list to filter 0.
  SetFilter(0);
  show(objPvpView, curTab == 3);
  show(objCommonView, curTab != 3);
  show(objBtnSkill, true);
  const auto player = PlayerData::get();
  if (curTab == 3) {
    engine::setText(textCostf, tr("ID_PAGE_DEPLOY_MSG_COST_REST_NOTICE"));
    engine::setText(textDetail, "");
    engine::setText(textAlert, "");
    engine::setText(textCostValue, DeployBonus::pvpCostLine(sum, player ? player->level : 0));
  } else {
    engine::setText(textCostf, "");
    engine::setText(textCostValue, "");
    engine::setText(textAlert, "");
    if (inTutorial()) {
      engine::setText(textDetail, tr("ID_PAGE_DEPLY_MSG_DEPLOY_TUTORIAL_NOTICE"));
    } else {
      // Counts the cards found above, not the entries of the stored list; nine cards read as
      // "9/12" followed by the bonus in brackets.
      const int n = static_cast<int>(deploiedCardList.size());
      const std::string count = std::to_string(n);
      engine::setText(textDetail,
                      L::replaceArgs(tr("ID_PAGE_DEPLY_MSG_PREFIX_SLOT_EFFECT_NOTICE_DETAIL"), { count }) +
                          " : " + count + "/12(" +
                          DeployBonus::bonusText(n, player ? player->vip_deploy_penalty : 0) + ")");
    }
  }
  // The slots now hold other contents, so a pick made before the redraw must not survive it.
  SetDeployState(false);
}

// Clamps the filter to 0 to 7, so 9 becomes 7. A list slot shows when it has a card that is absent
// from the deck and matches the filter; the content height is then fitted to the number shown.
void Page_CardDeploy::SetFilter(int filter) {
  curSortTab = std::clamp(filter, 0, kFilters - 1);
  for (std::size_t i = 0; i < tabSortSelectDic.size(); ++i)
    show(tabSortSelectDic[i], static_cast<int>(i) == curSortTab);
  int shown = 0;
  for (auto& [k, h] : curBottomCardDic) {
    DeploySlot* s = h.get();
    if (!s) continue;
    const auto card = s->getCardInfoObj();
    const bool on = card &&
                    std::find(deploiedCardList.begin(), deploiedCardList.end(), card->card_id) ==
                        deploiedCardList.end() &&
                    matches(*card, curSortTab);
    s->object()->setActive(on);
    if (on) ++shown;
  }
  if (engine::Object* r = rectScroll.get()) {
    // Six cards fill a row: 7 shown give (7 - 1) / 6 + 1 = 2 rows and a height of 500 + 2 * 160 =
    // 820. Zero needs its own case, since (0 - 1) / 6 rounds to 0 and would count one row.
    const float h = shown == 0 ? kListBaseHeight
                               : kListBaseHeight + kListRowHeight * static_cast<float>((shown - 1) / 6 + 1);
    r->setSizeDelta({ r->sizeDelta().x, h });
  }
}

void Page_CardDeploy::onClickSortTab(int tabNum) {
  if (inTutorial()) return;
  SetFilter(tabNum);
}

// An empty deck gets a notice, a filled one a popup whose action calls releaseAll. curTab is read
// when that action runs, not when the popup opens.
void Page_CardDeploy::onClickReleaseAll() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (inTutorial()) {
    GameView::loadNotice(tr("ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT"));
    return;
  }
  if (CardData::getDeployCountByIdx(curTab) > 0) {
    GameView::loadPopupSimple("Decision",
                              GameView::Args { tr("ID_COMMON_CONST_MSG_POPUP_TITLE_NAME"),
                                               tr("ID_PAGE_DEPLOY_MSG_RELEASE_ALL_NOTICE"),
                                               GameView::Action([this] { releaseAll(); }) });
    return;
  }
  GameView::loadNotice(tr("ID_PAGE_DEPLOY_MSG_UNDEPLOY_ALL_ERROR_EMPTY"));
}

// The places are not touched here; they change with the redraw that follows a store notice. The
// condition ids are dropped at once, without waiting for it.
void Page_CardDeploy::releaseAll() {
  CardLogic::doReleaseAll(curTab);
  listSkillCondId.clear();
}

void Page_CardDeploy::onClickInfo() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPage("card_info", true);
}

void Page_CardDeploy::onClose() {
  leavePage();
}

// Static because the card list page closes through it too. The tutorial hold is tested after the
// previous page, so a player who came from another page gets back there even in the tutorial.
void Page_CardDeploy::leavePage() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  const auto& prev = MapData::prev_page_key;
  if (prev && !prev->empty()) {
    GameView::loadPage(*prev, true);
    // Left above 0, this would make a later onEnable choose deck 3 again.
    MapData::pvp_mode = 0;
    return;
  }
  const auto quest = mainQuest();
  if (inTutorial() && quest && quest->cond == "reach_deploy" && quest->state == 1) {
    GameView::loadNotice(tr("ID_COMMON_TUTORIAL_MSG_ERROR_MSG_CARD_DEPLOY_CLOSE"));
    return;
  }
  cardpages::backToModeScene();
}

// --- Pointer ---

void Page_CardDeploy::update() {
  // While a popup is open neither the pointer nor the key is read, so a tap on the popup cannot
  // reach the slots behind it.
  if (GameView::getPopupCount() != 0) return;
  const engine::Input& in = engine::Input::current();
  // The frame of the press adds no hold time. The release is tested on its own, so a press and
  // release within one frame still count as a tap.
  if (in.pointerWentDown()) pointerDown(in.pointerPosition());
  else if (in.pointerHeld()) pointerHeld(engine::Time::fixedDeltaTime());
  if (in.pointerWentUp()) pointerUp(in.pointerPosition());
  if (in.keyWentUp(engine::Key::A) && Game::keyPush) {
    // The key is spent here: the page shown next must not read it again.
    Game::keyPush = false;
    clickedSlot = {};
    onClickInfo();
  }
}

// Starts at the parent of the hit, since the tap area is a child of its slot, and climbs until an
// object carries a DeploySlot. A null hit gives null.
DeploySlot* Page_CardDeploy::slotUnder(engine::Object* hit) const {
  for (engine::Object* o = hit ? hit->parent() : nullptr; o; o = o->parent())
    if (DeploySlot* s = o->getComponent<DeploySlot>()) return s;
  return nullptr;
}

// Remembers the first tap area in the hit list that belongs to a slot; whether it becomes a tap or
// a hold is settled later. A press that finds no slot cancels the pick.
void Page_CardDeploy::pointerDown(engine::Vec2 at) {
  clickTime = 0.f;
  clickedSlot = {};
  for (const engine::UiHit& hit : engine::HitTest::raycastAll(at)) {
    // Returns instead of breaking out, which skips the cancel below: pressing this button leaves
    // the picked card as it is.
    if (hit.name == kStopButton) return;
    if (hit.name != kTapArea) continue;
    DeploySlot* s = slotUnder(hit.object);
    if (!s) continue;
    const auto card = s->getCardInfoObj();
    // On deck 3 a placed skill card shows its condition button and can be neither tapped nor held.
    // The break leaves clickedSlot empty, so such a press ends a pick like a miss.
    if (curTab == 3 && s->deployIdx > 0 && card && isSkill(*card)) break;
    clickedSlot = s;
    startPos = at;
    break;
  }
  if (!clickedSlot) {
    SetDeployState(false);
    SetTutorial();
  }
}

// Adds up the time until it passes two seconds, then takes the card out of the deck. While a card
// is picked holding does nothing.
void Page_CardDeploy::pointerHeld(float step) {
  DeploySlot* s = clickedSlot.get();
  if (!s || curDeployState) return;
  clickTime += step;
  if (clickTime <= kHoldSeconds) return;
  // Cleared before the release so that letting go afterwards finds no slot and does not count as a
  // tap. In the tutorial the long press is used up here without any effect.
  clickedSlot = {};
  if (!inTutorial()) onClickRelease(s);
}

void Page_CardDeploy::pointerUp(engine::Vec2 at) {
  DeploySlot* s = clickedSlot.get();
  clickedSlot = {};
  if (!s) return;
  const float dx = at.x - startPos.x, dy = at.y - startPos.y;
  // On a screen 1000 wide the limit is 20: a move of 12 across and 9 up measures 15 and is still a
  // tap, while one of 30 is a drag, such as scrolling the list, and is dropped.
  if (std::sqrt(dx * dx + dy * dy) < kTapShare * static_cast<float>(engine::Screen::width())) {
    tapSlot(s);
    SetTutorial();
  }
}

// List slots, with index 0, and empty places are ignored. The place empties when the store notice
// redraws the deck, not here.
void Page_CardDeploy::onClickRelease(DeploySlot* slot) {
  if (!slot || slot->deployIdx < 1 || slot->getCardInfo() < 1 || !slot->getCardInfoObj()) return;
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  CardLogic::doReleaseOne(curTab, slot->deployIdx);
}

void Page_CardDeploy::scrollTop() {
  if (engine::ScrollRect* s = scrollRectList.get()) s->setVerticalNormalizedPosition(1.f);
}

// The first tap picks a card from a place or the list; later taps choose the target until the pick
// ends. Of the tests on a target, the placing rules come first, so a refused place is neither
// marked nor filled and the pick stays.
void Page_CardDeploy::tapSlot(DeploySlot* slot) {
  if (!slot) return;
  const auto card = slot->getCardInfoObj();
  const int number = slot->deployIdx;
  if (!curDeployState) {
    if (!card) return;
    if (curTab == 3 && number > 0 && isSkill(*card)) return;
    show(objDiffRight, false);
    selectDeploySlot = slot;
    // Has to be set before SetDeployState(true), which stays off without a picked card.
    selectDeployCard = card;
    if (DeploySlot* t = slotTarget.get()) {
      t->object()->setActive(true);
      t->Clear();
      t->Build(card->card_id, 1);
      t->setViewBottomName();
    }
    if (DeploySlot* d = slotDiff.get()) d->object()->setActive(false);
    if (CardDiff* c = cardDiffLeft.get()) c->Build(card);
    scrollTop();
    SetDeployState(true);
    return;
  }
  if (number < 1) return;  // a list slot is no place
  if (curTab == 3 && card && isSkill(*card)) return;
  if (!selectDeployCard) return;
  const Held holds = !card ? Held::none : isSkill(*card) ? Held::skill : Held::army;
  DeploySlot* picked = selectDeploySlot.get();
  // A picked slot that no longer exists counts as place 0, the same as a card from the list.
  const std::string refused =
      refusal(isSkill(*selectDeployCard), picked ? picked->deployIdx : 0, number, holds);
  if (!refused.empty()) {
    GameView::loadNotice(tr(refused));
    return;
  }
  // A tap on the picked card's own place drops the pick without a request.
  if (slot == picked) {
    SetDeployState(false);
    return;
  }
  // With a card picked, a tap on occupied place 3 makes it the pending target. A second tap on 3
  // places the card; a tap on occupied 4 instead moves the mark there.
  if (!card || slot == lastSelectDeploySlot.get()) {
    placeCard(slot);
    return;
  }
  if (DeploySlot* old = lastSelectDeploySlot.get()) old->seHideBtn();
  showTarget(slot);
}

// Stores the pending target that tapSlot compares the next tap with, then fills the right panel
// with its card and redraws the left one as a difference against that card.
void Page_CardDeploy::showTarget(DeploySlot* target) {
  lastSelectDeploySlot = target;
  lastSelectDeployCard = target->getCardInfoObj();
  target->setViewBtn();
  show(objDiffRight, true);
  if (DeploySlot* d = slotDiff.get()) {
    d->object()->setActive(true);
    d->Init();
    d->Clear();
    if (lastSelectDeployCard) d->Build(lastSelectDeployCard->card_id, 1);
    d->setViewBottomName();
  }
  if (CardDiff* c = cardDiffRight.get()) c->Build(lastSelectDeployCard);
  if (CardDiff* c = cardDiffLeft.get()) c->BuildDiff(lastSelectDeployCard);
}

// Sends the request and ends the pick. The slots themselves are redrawn later from the store.
void Page_CardDeploy::placeCard(DeploySlot* target) {
  DeploySlot* picked = selectDeploySlot.get();
  if (!picked || !selectDeployCard) return;
  const int number = target->deployIdx;
  // On deck 3 a card without an army type gets the lowest condition id not yet in use: with 1 and
  // 3 taken it gets 2. If none is free, the picked slot keeps the id it had.
  if (curTab == 3 && skillPlace(number) && selectDeployCard->getArmyType().empty()) {
    const int conds = static_cast<int>(CardData::getListSkillCondModel().size());
    for (int id = 1; id <= conds; ++id)
      if (std::find(listSkillCondId.begin(), listSkillCondId.end(), id) == listSkillCondId.end()) {
        // Written to the picked slot, because the request below reads the id back from there.
        picked->setSkillCondId(id);
        listSkillCondId.push_back(id);
        break;
      }
  }
  CardLogic::deploy(curTab, number, selectDeployCard->card_id, picked->getSkillCondId());
  // Must follow the request, as it clears the picked slot and card that the request reads.
  SetDeployState(false);
}

// Switching on needs a picked card; without one the call acts as switching off. While on, the list
// is hidden and its scrolling disabled, and the comparison panel takes over.
void Page_CardDeploy::SetDeployState(bool on) {
  curDeployState = on && selectDeployCard != nullptr;
  show(objDiffMain, curDeployState);
  engine::setActive(scrollBottom, !curDeployState);
  if (engine::ScrollRect* s = scrollRectList.get()) s->setEnabled(!curDeployState);
  if (curDeployState) {
    engine::setText(textNotice, "<color=#ffffff>" + tr("ID_COMMON_CONST_MSG_CARD_DEPLOY_TITLE") + " </color>");
    const bool skill = isSkill(*selectDeployCard);
    DeploySlot* picked = selectDeploySlot.get();
    if (picked && picked->deployIdx > 0 && !(curTab == 3 && skill)) picked->setViewCover();
    for (int i = 1; i <= kPlaces; ++i) {
      DeploySlot* s = place(i);
      if (!s || s == picked) continue;
      // Outlines the places to choose from: every one on deck 3, else 5, 6, 11 and 12 for a skill
      // card and all but 6 and 12 for an army card. What a place holds is not considered, so
      // refusal may still turn down an outlined one.
      const bool outline = curTab == 3 ? true : skill ? skillPlace(i) : !skillOnlyPlace(i);
      if (outline) s->setOutline();
    }
    return;
  }
  engine::setText(textNotice, "<color=#ff9f9f>" + tr("ID_COMMON_CONST_MSG_CARD_DEPLOY_TITLE2") + " </color>");
  // Clears the marks on all places, not just the remembered ones, so none is left when the pick
  // moved between several targets.
  for (int i = 1; i <= kPlaces; ++i)
    if (DeploySlot* s = place(i)) {
      s->seHideBtn();
      s->HideOutline();
    }
  clickedSlot = {};
  lastSelectDeploySlot = {};
  lastSelectDeployCard = nullptr;
  selectDeploySlot = {};
  selectDeployCard = nullptr;
}

// Hides all five marks, then shows those that fit the quest and the pick state. SetDeployState
// does not call this, so callers that change the state during play run it afterwards.
void Page_CardDeploy::SetTutorial() {
  for (const auto* h : { &objTutorialCardSelect, &objTutorialBack, &objTutorialDeploy,
                         &objTutorialDeploySub1, &objTutorialDeploySub2 })
    show(*h, false);
  if (!inTutorial()) return;
  const auto quest = mainQuest();
  if (!quest) return;
  if (quest->cond == "reach_deploy" && quest->state == 1) {
    if (curDeployState) {
      show(objTutorialDeploy, true);
      show(selectDeployCard && isSkill(*selectDeployCard) ? objTutorialDeploySub1 : objTutorialDeploySub2,
           true);
    } else {
      show(objTutorialCardSelect, true);
    }
    return;
  }
  // Any other tutorial quest has nothing to do on this page, so the mark for going back is shown.
  show(objTutorialBack, true);
}
