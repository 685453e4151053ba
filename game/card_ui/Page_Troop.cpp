/*
 * Runs the page where a player browses cards and places them in decks. Showing it subscribes to
 * data and popup callbacks, then draws the top bar, the slots, the card list and the strip of
 * owned cards that the current deck lacks; later changes go through the same Build methods, which
 * reuse cells by card id. Tapping a strip item or slot stores a static selected card and marks
 * target slots, and InitSelect undoes that. The list panel slides between list and deck view under
 * a lock, and three tutorial quests gate taps and choose hints.
 */
#include "card_ui/Page_Troop.h"

#include <algorithm>
#include <string>

#include "campaign/MapData.h"
#include "campaign/Quest2Data.h"
#include "card_ui/CardInfoPopup.h"
#include "card_ui/CardPages.h"
#include "card_ui/CardSkillInfo.h"
#include "card_ui/DeployBonus.h"
#include "card_ui/TroopPlacement.h"
#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/Deploy.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "purchase/CashPanel.h"
#include "shell/GameView.h"
#include "shell/NameOrder.h"
#include "shell/PointPanel.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "shell/TopPanel.h"
#include "title/TextureLoader.h"

// Local resting places of infoContents. Going to the deck view moves it 540 units down, from -50
// to -590, and coming back reverses that.
const engine::Vec3 Page_Troop::kListViewPos { 0, -50, 0 };
const engine::Vec3 Page_Troop::kDeckViewPos { 0, -590, 0 };

// These statics outlive any one page object; reset() puts each back to the value given here.
// selectCard is the card being placed, null when nothing is selected.
std::shared_ptr<Card> Page_Troop::selectCard;
bool Page_Troop::isPVP = false;
engine::Handle<TroopDeploySlot> Page_Troop::selectedDeploySlot;
std::vector<std::shared_ptr<Card>> Page_Troop::cardList;
// Recomputed from the current deck's slots on each BuildDeploySlot; 1 holds only until then.
int Page_Troop::skillCondIndexNext = 1;
engine::ObjectHandle Page_Troop::tuto_3;
engine::ObjectHandle Page_Troop::tuto_4;
engine::ObjectHandle Page_Troop::tuto_5;
engine::ObjectHandle Page_Troop::tuto_6;
engine::ObjectHandle Page_Troop::tuto_7;
engine::ObjectHandle Page_Troop::tuto_8;
// Set by onClickReleaseOne once it has found a filled slot, cleared by InitSelect.
bool Page_Troop::isReleaseOne = false;

namespace {

using troopui::shown;

// Filter marks made in awake run from 0 to 12, and the mark whose position equals curTabIndex is
// the one lit.
constexpr int kFilters = 13;

// The object at path under root, made (inactive) when the scene lacks it.
engine::Object* childAt(engine::Object* root, const std::string& path) {
  if (engine::Object* o = root->tryFind(path)) return o;
  engine::Object* o = engine::Object::create(path, root);
  o->setActive(false);
  return o;
}

// Adds the component only when the object has none, so one already set up in the scene is kept.
template <class C>
C* componentOn(engine::Object* o) {
  if (C* c = o->getComponent<C>()) return c;
  return o->addComponent<C>();
}

// Without player data the answer is 1, which tutorialRunning reads as finished, so missing data
// does not lock the buttons it guards.
int playerTutorial() {
  const auto p = PlayerData::get();
  return p ? p->tutorial : 1;
}

bool tutorialRunning() {
  return playerTutorial() < 1;
}

int tutorialCardId() {
  return Value::getValueInt("ValueTutorialGetCardId");
}

// Tests one property per call: a positive level argument selects the level test and the grade
// argument is ignored; otherwise the grade is tested. (1, 0) needs a level above 1, so level 1
// fails and level 2 passes; (0, 2) needs a grade above 2. A missing card gives false, which keeps
// the tutorial at its earlier step.
bool tutorialCardAbove(int level, int grade) {
  const auto card = CardData::get(tutorialCardId(), true);
  return card && (level > 0 ? card->level > level : card->grade > grade);
}

// Compares rather than subtracts, so extreme values cannot overflow.
int cmp(int a, int b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

std::string nameOf(const Card& c) {
  const auto m = c.model();
  return m ? m->GetName1() : std::string();
}

// A card in decks 3 and 2 gives 2, and a card in no deck gives 0. The emptiness test has to come
// first, because min_element on an empty range returns its end, which must not be dereferenced.
int lowestDeck(int cardId) {
  const auto decks = CardData::chkMakeDeployGetIdx(cardId);
  return decks.empty() ? 0 : *std::min_element(decks.begin(), decks.end());
}

}  // namespace

void Page_Troop::registerType() {
  auto r = engine::ComponentRegistry::add<Page_Troop>("Page_Troop");
  // Members bound with child are looked up by path under the page; those bound with field have no
  // path. Of the field lists, awake fills btnSelectTab, btnSelectDeckTab and slotDetailPVP when
  // they come in empty. Two paths are bound twice, once for each of the two members that use the
  // object.
  r.child("panelCash", &Page_Troop::panelCash, "top/panelCash")
      .child("panelSilver", &Page_Troop::panelSilver, "top/panelSilver")
      .child("panelTowerMedal", &Page_Troop::panelTowerMedal, "top/panelTowerMedal")
      .child("panelPoint", &Page_Troop::panelPoint, "top/panelPoint")
      .field("btnSelectTab", &Page_Troop::btnSelectTab)
      .child("tabArmy", &Page_Troop::tabArmy, "infoContents/tabArmy")
      .child("tabSkill", &Page_Troop::tabSkill, "infoContents/tabSkill")
      .child("tabShowArmy", &Page_Troop::tabShowArmy, "infoContents/tabShowArmy")
      .child("tabShowSkill", &Page_Troop::tabShowSkill, "infoContents/tabShowSkill")
      .field("btnClickDeckTab", &Page_Troop::btnClickDeckTab)
      .field("btnSelectDeckTab", &Page_Troop::btnSelectDeckTab)
      .child("infoContents", &Page_Troop::infoContents, "infoContents")
      .child("deckContents", &Page_Troop::deckContents, "deckContents")
      .child("infoSlot", &Page_Troop::infoSlot, "templates/infoSlot")
      .child("deployItem", &Page_Troop::deployItem, "templates/deployItem")
      .child("deploySlot", &Page_Troop::deploySlot, "templates/deploySlot")
      .child("scrollInfo", &Page_Troop::scrollInfo, "infoContents/scrollInfo")
      .child("scrollContent", &Page_Troop::scrollContent, "infoContents/scrollInfo/view/content")
      .child("gridScrollInfo", &Page_Troop::gridScrollInfo, "infoContents/scrollInfo/view/content")
      .child("scrollDeploy", &Page_Troop::scrollDeploy, "infoContents/scrollDeploy")
      .child("deployScrollItemRect", &Page_Troop::deployScrollItemRect,
             "infoContents/scrollDeploy")
      .child("deployScrollContent", &Page_Troop::deployScrollContent,
             "infoContents/scrollDeploy/view/content")
      .child("deploySlotTop", &Page_Troop::deploySlotTop, "deckContents/deploySlotTop")
      .child("deploySlotBottom", &Page_Troop::deploySlotBottom, "deckContents/deploySlotBottom")
      .child("deployBackBtn", &Page_Troop::deployBackBtn, "deckContents/deployBackBtn")
      .child("objInfoEmpty", &Page_Troop::objInfoEmpty, "infoContents/objInfoEmpty")
      .field("normalDeployUI", &Page_Troop::normalDeployUI)
      .field("PVPDeployUI", &Page_Troop::PVPDeployUI)
      .child("slotDetail", &Page_Troop::slotDetail, "deckContents/slotDetail")
      .field("slotDetailPVP", &Page_Troop::slotDetailPVP)
      .child("costPVP", &Page_Troop::costPVP, "deckContents/costPVP")
      .child("bubbleState", &Page_Troop::bubbleState, "deckContents/btnBubble/bubbleState")
      .child("changeViewButtonText", &Page_Troop::changeViewButtonText, "btnGotoDeck/text")
      .child("textSortDeploy", &Page_Troop::textSortDeploy, "infoContents/btnSort/text")
      .child("checkImageSortDeploy", &Page_Troop::checkImageSortDeploy,
             "infoContents/btnSort/check")
      .child("checkImageCoverSortDeploy", &Page_Troop::checkImageCoverSortDeploy,
             "infoContents/btnSort/cover")
      .child("tuto_1", &Page_Troop::tuto_1, "tutorial/tuto_1")
      .child("tuto_2", &Page_Troop::tuto_2, "tutorial/tuto_2")
      .child("tuto_close", &Page_Troop::tuto_close, "tutorial/tuto_close")
      .child("closeGuide", &Page_Troop::closeGuide, "tutorial/closeGuide")
      .child("go_tuto_3", &Page_Troop::go_tuto_3, "tutorial/go_tuto_3")
      .child("go_tuto_4", &Page_Troop::go_tuto_4, "tutorial/go_tuto_4")
      .child("go_tuto_5", &Page_Troop::go_tuto_5, "tutorial/go_tuto_5")
      .child("go_tuto_6", &Page_Troop::go_tuto_6, "tutorial/go_tuto_6")
      .child("go_tuto_7", &Page_Troop::go_tuto_7, "tutorial/go_tuto_7")
      .child("go_tuto_8", &Page_Troop::go_tuto_8, "tutorial/go_tuto_8");
  using A = engine::UiActions;
  // Each action is registered under its method's name as text, so renaming a method does not
  // rename its action.
  A::add<Page_Troop>("onClickDeckTab", &Page_Troop::onClickDeckTab);
  A::add<Page_Troop>("onClickGotoDeck", &Page_Troop::onClickGotoDeck);
  A::add<Page_Troop>("onClickBack", &Page_Troop::onClickBack);
  A::add<Page_Troop>("onClickClose", &Page_Troop::onClickClose);
  A::add<Page_Troop>("onClickBubbleToggle", &Page_Troop::onClickBubbleToggle);
  A::add<Page_Troop>("ClickInfoButton", &Page_Troop::ClickInfoButton);
  A::add<Page_Troop>("ClickCombinationList", &Page_Troop::ClickCombinationList);
  A::add<Page_Troop>("onClickTab", &Page_Troop::onClickTab);
  A::add<Page_Troop>("ClickSortDeployButton", &Page_Troop::ClickSortDeployButton);
  A::add<Page_Troop>("ClickShowArmyTab", &Page_Troop::ClickShowArmyTab);
  A::add<Page_Troop>("ClickShowSkillTab", &Page_Troop::ClickShowSkillTab);
  A::add<Page_Troop>("onClickDeployAuto", &Page_Troop::onClickDeployAuto);
  A::add<Page_Troop>("onClickReleaseAll", &Page_Troop::onClickReleaseAll);
  A::add<Page_Troop>("onClickReleaseOne", &Page_Troop::onClickReleaseOne);
  A::add<Page_Troop>("onClickDeployBack", &Page_Troop::onClickDeployBack);
}

// Clears what would otherwise survive the page, including the shared card pointers held by
// selectCard and cardList. It leaves the marks on slots alone; InitSelect handles those.
void Page_Troop::reset() {
  selectCard = nullptr;
  isPVP = false;
  selectedDeploySlot = nullptr;
  cardList.clear();
  skillCondIndexNext = 1;
  for (auto* t : { &tuto_3, &tuto_4, &tuto_5, &tuto_6, &tuto_7, &tuto_8 }) *t = nullptr;
  isReleaseOne = false;
}

// PVP overrides the player's own choice: with isPVP set the answer is 3 even if the player data
// says deck 2. Drawing the slots, filling the strip and releasing cards all ask here, so they
// agree on the deck.
int Page_Troop::GetCurDeck() {
  if (isPVP) return 3;
  const auto p = PlayerData::get();
  return p ? p->deck : 1;
}

// --- Creation ---

void Page_Troop::awake() {
  engine::Object* root = object();
  // Lists the scene leaves out are made headless, one object per element.
  if (btnSelectTab.empty())
    for (int n = 0; n < kFilters; ++n)
      btnSelectTab.emplace_back(childAt(root, "infoContents/filterMarks/" + std::to_string(n)));
  // The object paths count from 1 but the list from 0, so deck d is lit through element d - 1.
  if (btnSelectDeckTab.empty())
    for (int n = 1; n <= 3; ++n)
      btnSelectDeckTab.emplace_back(childAt(root, "deckTabs/select" + std::to_string(n)));
  if (slotDetailPVP.empty())
    for (int k = 0; k < Deploy::kSlots; ++k)
      slotDetailPVP.emplace_back(componentOn<engine::Text>(
          childAt(root, "deckContents/slotCosts/" + std::to_string(k))));
  // The templates are hidden before anything is cloned, so whoever makes a clone sets its active
  // state explicitly.
  for (const auto* tpl : { &infoSlot, &deployItem, &deploySlot }) shown(*tpl, false);
  // The component is put on the template so that clones carry it; the cloning code fetches it and
  // uses it without a null check.
  if (engine::Object* t = infoSlot.get()) componentOn<TroopInfoSlot>(t);
  if (engine::Object* t = deployItem.get()) componentOn<TroopDeployItem>(t);
  engine::Object* slotTpl = deploySlot.get();
  if (slotTpl) componentOn<TroopDeploySlot>(slotTpl);
  // Each row is made from its highest index down.
  for (int row = 0; row < 2 && slotTpl; ++row) {
    engine::Object* parent = row == 0 ? deploySlotTop.get() : deploySlotBottom.get();
    // Row 0 yields indexes 6 down to 1 and row 1 yields 12 down to 7.
    for (int index = row * 6 + 6; index > row * 6; --index) {
      engine::Object* o = engine::Object::instantiate(*slotTpl, parent);
      o->setName("slot" + std::to_string(index));
      o->setActive(true);
      TroopDeploySlot* slot = o->getComponent<TroopDeploySlot>();
      slot->prepare();
      slot->index = index;
      slot->type = TroopPlacement::slotType(index);
      // The callbacks keep a handle instead of the raw page pointer, so a tap that arrives after
      // the page is gone resolves to null and does nothing.
      engine::Handle<Page_Troop> self(this);
      slot->callbackClick = [self](std::shared_ptr<Card> card) {
        if (Page_Troop* p = self.get()) p->callbackClickDeploySlot(std::move(card));
      };
      slot->callbackClick2 = [self](TroopDeploySlot* s) {
        if (Page_Troop* p = self.get()) p->callbackClickReleaseOne(s);
      };
      // index counts from 1 but the map key from 0: slot 12 is stored under key 11.
      // BuildDeploySlot relies on this when it pairs slot data k with the slot under key k.
      deploySlotDic[index - 1] = slot;
    }
  }
  // The hints are bound by path to ordinary members and copied here to the statics, which the show
  // and hide methods use.
  tuto_3 = go_tuto_3;
  tuto_4 = go_tuto_4;
  tuto_5 = go_tuto_5;
  tuto_6 = go_tuto_6;
  tuto_7 = go_tuto_7;
  tuto_8 = go_tuto_8;
}

// --- Showing and hiding ---

void Page_Troop::onEnable() {
  lastScrollInfoHeight = 1;
  curTabIndex = curArmyTabIndex = defaultArmyTabIndex;
  curSkillTabIndex = defaultSkillTabIndex;
  sortDeploy = true;
  shown(checkImageSortDeploy, true);
  lockChangeView = false;
  // Has to be set before the builds below, because GetCurDeck depends on it. After this,
  // onClickDeckTab may change it while the page stays open.
  isPVP = SceneControl::BattleRoomGoDeploy;
  bubbleOn = true;
  selectedDeploySlot = nullptr;
  // The flag keeps a repeated enable from adding the listeners twice, which would run every redraw
  // twice. A listener added here needs a matching removal in onDisable.
  if (!m_subscribed) {
    if (engine::ScrollRect* s = scrollInfo.get())
      s->onValueChanged.addListener(
          engine::Delegate<void(engine::Vec2)>::bind(this, &Page_Troop::onListScrolled));
    PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &Page_Troop::BuildTop));
    CardData::updater.add(engine::Delegate<void()>::bind(this, &Page_Troop::onSkillPopupClosed));
    CardInfoPopup::onCloseCallBack.add(
        engine::Delegate<void()>::bind(this, &Page_Troop::onCardPopupClosed));
    CardSkillInfo::onCloseCallBack.add(
        engine::Delegate<void()>::bind(this, &Page_Troop::onSkillPopupClosed));
    m_subscribed = true;
  }
  // The army bar without a tutorial refusal and without a redraw of its own.
  shown(tabShowArmy, true);
  shown(tabArmy, true);
  shown(tabShowSkill, false);
  shown(tabSkill, false);
  shown(deckContents, false);
  BuildTop();
  BuildDeploySlot();
  BuildScroll();
  // Arriving from the infinite scene, the battle room, the tower or the stage page opens the deck
  // view directly; any other way in opens the list. Neither case slides.
  const auto prev = MapData::prev_page_key;
  if (SceneControl::InfiniteSceneEnterPage || SceneControl::BattleRoomGoDeploy ||
      SceneControl::TowerGoDeploy || (prev && *prev == "stage")) {
    lockSortDeploy(true);
    SetDeployUI(false);
    engine::setText(changeViewButtonText, troopui::text("ID_PAGE_CARD_INFO_MSG_INFO_LINK_NOTICE"));
  } else {
    lockSortDeploy(false);
    SetInfoUI(false);
    engine::setText(changeViewButtonText, troopui::text("ID_PAGE_TROOP_MSG_BUTTON_GOTODEPLOY"));
  }
  // BuildScroll has already chosen hints, but with m_deckView as the previous showing left it. The
  // view is settled only now, so the hints are cleared and chosen again.
  clearTutorial();
  BuildTutorial();
}

void Page_Troop::onDisable() {
  // Stopping the slide and dropping the lock together means a slide cut short cannot leave view
  // switching refused.
  m_slide.stop();
  lockChangeView = false;
  if (!m_subscribed) return;
  // Each delegate is rebuilt from the same object and method as in onEnable; that pair is what
  // identifies the listener to remove.
  if (engine::ScrollRect* s = scrollInfo.get())
    s->onValueChanged.removeListener(
        engine::Delegate<void(engine::Vec2)>::bind(this, &Page_Troop::onListScrolled));
  PlayerData::onCallBack.remove(engine::Delegate<void()>::bind(this, &Page_Troop::BuildTop));
  CardData::updater.remove(engine::Delegate<void()>::bind(this, &Page_Troop::onSkillPopupClosed));
  CardInfoPopup::onCloseCallBack.remove(
      engine::Delegate<void()>::bind(this, &Page_Troop::onCardPopupClosed));
  CardSkillInfo::onCloseCallBack.remove(
      engine::Delegate<void()>::bind(this, &Page_Troop::onSkillPopupClosed));
  m_subscribed = false;
}

// BuildDeploySlot goes through InitSelect, so closing the popup also ends a placement in progress.
void Page_Troop::onCardPopupClosed() {
  BuildTop();
  BuildScroll();
  BuildDeploySlot();
}

// Serves both the closing of the skill popup and CardData::updater. The top bar is left out here;
// it has its own subscription to PlayerData.
void Page_Troop::onSkillPopupClosed() {
  BuildScroll();
  BuildDeploySlot();
}

void Page_Troop::onListScrolled(engine::Vec2 position) {
  engine::Object* content = scrollContent.get();
  // Positions reported while the content has no height are ignored, so an empty list cannot
  // overwrite the position that BuildScroll restores.
  if (content && content->height() != 0) lastScrollInfoHeight = position.y;
}

// --- Top bar and slots ---

void Page_Troop::BuildTop() {
  const auto p = PlayerData::get();
  if (!p) return;
  cardpages::buildCurrency(panelCash, panelSilver);
  if (engine::Object* o = panelTowerMedal.get())
    if (auto* t = o->getComponent<TopPanel>()) t->Build("TowerMedal", false);
  if (engine::Object* o = panelPoint.get())
    if (auto* pp = o->getComponent<PointPanel>()) {
      // The hook may be unset or may return nothing; either way 0 points are shown.
      const auto points =
          PlayerData::hooks.playerGacha ? PlayerData::hooks.playerGacha() : std::nullopt;
      pp->Build(points ? points->point1 : 0, true);
    }
}

// Redraws every slot from the current deck's card list. It begins by dropping the selection, since
// the slot a selection refers to may hold another card afterwards; every caller therefore loses a
// pending placement.
void Page_Troop::BuildDeploySlot() {
  InitSelect();
  const int d = GetCurDeck();
  for (std::size_t i = 0; i < btnSelectDeckTab.size(); ++i)
    shown(btnSelectDeckTab[i], static_cast<int>(i) == d - 1);
  for (const auto& o : normalDeployUI) shown(o, d != 3);
  for (const auto& o : PVPDeployUI) shown(o, d == 3);
  const auto deck = CardData::getDeploy(d);
  const auto slots = Deploy::readSlots(deck ? deck->card_list : std::string());
  skillCondIndexNext = DeployBonus::nextSkillCond(slots);
  int placed = 0;
  int pvpSum = 0;
  for (int k = 0; k < Deploy::kSlots; ++k) {
    const Deploy::Slot& s = slots[static_cast<std::size_t>(k)];
    TroopDeploySlot* slot = deploySlotDic.count(k) ? deploySlotDic[k].get() : nullptr;
    // A slot can be absent when the scene has no slot template or its object is gone; the
    // remaining slots are still drawn.
    if (!slot) continue;
    slot->Build(s.cardId, s.condId);
    slot->setDeckIdx(d);
    const auto card = slot->GetCard();
    if (d == 3) {
      const auto m = card ? card->model() : nullptr;
      // An empty slot adds 0 and shows blank text, while a card without a model adds 0 and shows
      // "0". Two cards costing 4 and 6 with the rest empty give a sum of 10.
      const int cost = m ? m->cost : 0;
      if (static_cast<std::size_t>(k) < slotDetailPVP.size())
        engine::setText(slotDetailPVP[static_cast<std::size_t>(k)],
                        card ? std::to_string(cost) : std::string());
      pvpSum += cost;
    } else if (card) {
      // Counted only outside deck 3, just as pvpSum grows only for deck 3. Both text lines below
      // are written for any deck, with the unused total at 0.
      ++placed;
    }
  }
  // The slots have just been rebuilt, so the current bubble setting is applied to them again.
  SetBubble(bubbleOn);
  const auto p = PlayerData::get();
  engine::setText(costPVP, DeployBonus::pvpCostLine(pvpSum, p ? p->level : 0));
  engine::setText(slotDetail, tutorialRunning()
                                  ? troopui::text("ID_PAGE_DEPLY_MSG_DEPLOY_TUTORIAL_NOTICE")
                                  : DeployBonus::slotEffectLine(
                                        placed, p ? p->vip_deploy_penalty : 0));
}

void Page_Troop::SetBubble(bool on) {
  bubbleOn = on;
  // The label names what the next tap will do, not the present state: it reads OFF while the
  // bubbles are on.
  engine::setText(bubbleState, on ? "OFF" : "ON");
  const int d = GetCurDeck();
  for (auto& [k, slot] : deploySlotDic)
    if (TroopDeploySlot* s = slot.get()) s->showBubble(d, on);
}

void Page_Troop::onClickBubbleToggle() {
  SetBubble(!bubbleOn);
}

// --- List and strip ---

int Page_Troop::compareGrade(const Card& a, const Card& b) {
  // The arguments are swapped so that higher grades come first: grade 5 against grade 3 becomes
  // cmp(3, 5), which is -1, and the 5 leads.
  return cmp(b.grade, a.grade);
}

// Cards in some deck come before cards in none, and among the deployed the lower deck leads: a
// card in decks 1 and 3 counts as 1 and precedes one in deck 2. Two undeployed cards tie, leaving
// the choice to the next criterion.
int Page_Troop::DeckCheck(const Card& a, const Card& b) {
  const bool ia = CardData::getDeployChk(a.card_id);
  const bool ib = CardData::getDeployChk(b.card_id);
  if (ia != ib) return ia ? -1 : 1;
  if (!ia) return 0;
  return cmp(lowestDeck(a.card_id), lowestDeck(b.card_id));
}

// Owned cards come first, then higher grade, higher level and finally name. Full ties give 0,
// which the sort reads as not less, as std::sort requires.
int Page_Troop::CompareTroopNotDeploy(const Card& a, const Card& b) {
  if (a.is_exist != b.is_exist) return a.is_exist ? -1 : 1;
  if (int g = compareGrade(a, b)) return g;
  if (int l = cmp(b.level, a.level)) return l;
  return NameOrder::compare(nameOf(a), nameOf(b));
}

// Ownership is tested ahead of the decks, so deck membership cannot lift a card the player does
// not own above one that is owned.
int Page_Troop::CompareTroop(const Card& a, const Card& b) {
  if (a.is_exist != b.is_exist) return a.is_exist ? -1 : 1;
  if (int d = DeckCheck(a, b)) return d;
  return CompareTroopNotDeploy(a, b);
}

void Page_Troop::BuildScroll() {
  // Runs ahead of the sort and the strip, since both ask CardData which decks a card is in.
  CardData::chkMakeDeployMap();
  for (std::size_t i = 0; i < btnSelectTab.size(); ++i)
    shown(btnSelectTab[i], static_cast<int>(i) == curTabIndex);
  // Every cell and strip item is hidden first; the loop further down switches back on just those
  // the new list needs, so leftovers from another filter stay out of sight.
  for (auto& [id, cell] : curScrollItem)
    if (TroopInfoSlot* c = cell.get()) c->object()->setActive(false);
  for (auto& [id, item] : curDeployScrollItem)
    if (TroopDeployItem* i = item.get()) i->object()->setActive(false);
  cardList = CardData::getCardListByTypeForTroop(curTabIndex);
  const auto order = sortDeploy ? &CompareTroop : &CompareTroopNotDeploy;
  std::sort(cardList.begin(), cardList.end(),
            [order](const auto& a, const auto& b) { return order(*a, *b) < 0; });
  // During the level-up and grade-up quests the tutorial card is forced to the front, whatever the
  // filter and sort gave. It is erased by id first, so it cannot appear twice.
  if (questL() || questG())
    if (auto tutorial = CardData::get(tutorialCardId(), true)) {
      std::erase_if(cardList, [&](const auto& c) { return c->card_id == tutorial->card_id; });
      cardList.insert(cardList.begin(), tutorial);
    }
  shown(objInfoEmpty, cardList.empty());
  const CardStats::PuzzleShares puzzles = CardStats::puzzleShares();
  const int deck = GetCurDeck();
  for (std::size_t p = 0; p < cardList.size(); ++p) {
    placeCell(cardList[p], static_cast<int>(p), puzzles);
    // The list shows unowned cards too, but only owned ones go to the strip, from which cards are
    // placed.
    if (cardList[p]->is_exist) placeStripItem(cardList[p], deck);
  }
  // Restored after the cells are in place, so a redraw keeps the player's position unless the
  // caller has reset lastScrollInfoHeight to 1.
  if (engine::ScrollRect* s = scrollInfo.get())
    s->setVerticalNormalizedPosition(lastScrollInfoHeight);
  if (engine::ScrollRect* s = deployScrollItemRect.get()) s->setVerticalNormalizedPosition(1);
  clearTutorial();
  BuildTutorial();
  CheckNewCard();
  TextureLoader::loadComplete();
}

// Cells are kept by card id and cloned only when there is none yet or its object is gone. Without
// a template or a parent the card is skipped.
void Page_Troop::placeCell(const std::shared_ptr<Card>& card, int position,
                           const CardStats::PuzzleShares& puzzles) {
  TroopInfoSlot* cell = nullptr;
  if (auto found = curScrollItem.find(card->card_id); found != curScrollItem.end())
    cell = found->second.get();
  if (!cell) {
    engine::Object* tpl = infoSlot.get();
    engine::Object* parent = scrollContent.get();
    if (!tpl || !parent) return;
    engine::Object* o = engine::Object::instantiate(*tpl, parent);
    o->setName("card" + std::to_string(card->card_id));
    cell = o->getComponent<TroopInfoSlot>();
    curScrollItem[card->card_id] = cell;
  }
  cell->object()->setActive(true);
  cell->Build(card, position, puzzles);
  cell->DeckCheck();
  // Called in list order, moving each cell to the end in turn leaves the siblings in sorted order
  // even when the cells were made in another order.
  cell->object()->setAsLastSibling();
}

void Page_Troop::placeStripItem(const std::shared_ptr<Card>& card, int deck) {
  const auto decks = CardData::chkMakeDeployGetIdx(card->card_id);
  // A card already in the current deck is kept off the strip. One that is in deck 1 only is hidden
  // while deck 1 is current and offered while deck 2 is.
  const bool show = std::find(decks.begin(), decks.end(), deck) == decks.end();
  TroopDeployItem* item = stripItemOf(card->card_id);
  if (item) {
    // A reused item may still look tapped from an earlier selection, so that is cancelled before
    // it is shown again. Its click callback was set when it was made and needs no renewal.
    item->cancelClick();
    item->object()->setActive(show);
    if (show) item->Build(card);
    item->object()->setAsLastSibling();
    return;
  }
  engine::Object* tpl = deployItem.get();
  engine::Object* parent = deployScrollContent.get();
  if (!tpl || !parent) return;
  engine::Object* o = engine::Object::instantiate(*tpl, parent);
  o->setName("card" + std::to_string(card->card_id));
  item = o->getComponent<TroopDeployItem>();
  item->Build(card);
  engine::Handle<Page_Troop> self(this);
  item->callbackClick = [self](std::shared_ptr<Card> c) {
    if (Page_Troop* p = self.get()) p->callbackClickDeployItem(std::move(c));
  };
  curDeployScrollItem[card->card_id] = item;
  // Items are made even for cards the strip must hide now, so a later deck change only has to
  // switch them on.
  o->setActive(show);
}

// Null means either that no item was ever made for the card or that its object is gone; callers
// treat both alike.
TroopDeployItem* Page_Troop::stripItemOf(int cardId) const {
  const auto found = curDeployScrollItem.find(cardId);
  return found == curDeployScrollItem.end() ? nullptr : found->second.get();
}

void Page_Troop::CheckNewCard() {
  // Hidden cells belong to cards outside the current list, so only active ones are checked.
  for (auto& [id, cell] : curScrollItem)
    if (TroopInfoSlot* c = cell.get(); c && c->object()->activeSelf()) c->CheckNew();
}

void Page_Troop::cancelSelection() {
  if (!selectCard) return;
  // The strip item is found through selectCard, so this must come before InitSelect clears it.
  if (TroopDeployItem* item = stripItemOf(selectCard->card_id)) item->cancelClick();
  InitSelect();
}

void Page_Troop::ShowTabBar(bool army, bool first) {
  // The skill quest may switch bars in the list view, because its next step needs the skill bar
  // open; in the deck view it is refused. The other two quests refuse in both views.
  if (!first && (questL() || questG() || (questS() && m_deckView))) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  if (army) {
    if (!first) {
      // Each bar remembers its own filter. Leaving the army bar at filter 3 saves the 3 and loads
      // the skill bar's last filter; coming back restores the 3.
      curSkillTabIndex = curTabIndex;
      curTabIndex = curArmyTabIndex;
    }
  } else if (!first) {
    curArmyTabIndex = curTabIndex;
    curTabIndex = curSkillTabIndex;
  }
  shown(tabShowArmy, army);
  shown(tabArmy, army);
  shown(tabShowSkill, !army);
  shown(tabSkill, !army);
  cancelSelection();
  lastScrollInfoHeight = 1;
  BuildScroll();
}

void Page_Troop::ClickShowArmyTab() {
  ShowTabBar(true, false);
}

void Page_Troop::ClickShowSkillTab() {
  ShowTabBar(false, false);
}

void Page_Troop::onClickTab(int filter) {
  if (questL() || questS() || questG()) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  curTabIndex = filter;
  cancelSelection();
  // The old scroll position means nothing in a different list. ClickSortDeployButton does not
  // reset it, since the same cards are only reordered.
  lastScrollInfoHeight = 1;
  BuildScroll();
}

void Page_Troop::ClickSortDeployButton() {
  if (questL() || questS() || questG()) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  // The cover is shown by lockSortDeploy while the deck view is open or the slide back is still
  // running, and a tap on it is ignored.
  engine::Object* cover = checkImageCoverSortDeploy.get();
  if (cover && cover->activeSelf()) return;
  sortDeploy = !sortDeploy;
  shown(checkImageSortDeploy, sortDeploy);
  BuildScroll();
}

// --- Views ---

bool Page_Troop::deckViewShown() const {
  // The flag changes when a slide starts, not when it ends, so this already gives true while the
  // panel is still moving to the deck view.
  return m_deckView;
}

void Page_Troop::lockSortDeploy(bool lock) {
  shown(checkImageCoverSortDeploy, lock);
  if (engine::Text* t = textSortDeploy.get()) {
    engine::Color c = t->color();
    c.a = lock ? 0.5f : 1.0f;
    t->setColor(c);
  }
}

void Page_Troop::SetDeployUI(bool slide) {
  shown(deployBackBtn, false);
  // Any slide still running is stopped first, so two tweens cannot pull the panel in different
  // directions.
  m_slide.stop();
  m_deckView = true;
  engine::Object* info = infoContents.get();
  if (!slide) {
    if (info) info->setLocalPosition(kDeckViewPos);
    shown(deckContents, true);
    for (auto& [k, slot] : deploySlotDic)
      if (TroopDeploySlot* s = slot.get()) s->charStop();
    return;
  }
  lockChangeView = true;
  // With no panel to move there would be no tween to finish, so the completion runs directly;
  // otherwise lockChangeView would stay set.
  if (!info) {
    completeGotoDeck();
    return;
  }
  engine::Handle<Page_Troop> self(this);
  m_slide = engine::Tween::moveTo(info, kDeckViewPos,
                                  { .duration = kSlideSeconds,
                                    .space = engine::Space::Local,
                                    .onComplete = [self] {
                                      if (Page_Troop* p = self.get()) p->completeGotoDeck();
                                    } });
}

void Page_Troop::completeGotoDeck() {
  shown(deckContents, true);
  const int d = GetCurDeck();
  for (auto& [k, slot] : deploySlotDic)
    if (TroopDeploySlot* s = slot.get()) s->setDeckIdx(d);
  lockChangeView = false;
  // These hints wait for the end of the slide, when the deck is visible, and are skipped once the
  // quest's card is deployed.
  if (questL() && !CardData::IsDeployTutorialArmy()) shown(tuto_4, true);
  if (questS() && !CardData::IsDeployTutorialSkill()) shown(tuto_7, true);
}

void Page_Troop::SetInfoUI(bool slide) {
  shown(deployBackBtn, false);
  // Leaving the deck view drops a half-made placement, so no slot stays marked and the strip
  // scrolls again.
  InitSelect();
  m_slide.stop();
  m_deckView = false;
  engine::Object* info = infoContents.get();
  if (!slide) {
    if (info) info->setLocalPosition(kListViewPos);
    shown(deckContents, false);
    return;
  }
  lockChangeView = true;
  // Hidden before the slide, whereas SetDeployUI shows the deck only after its own, so the slots
  // are out of sight while the panel moves either way.
  shown(deckContents, false);
  if (!info) {
    completeGotoTroop();
    return;
  }
  engine::Handle<Page_Troop> self(this);
  m_slide = engine::Tween::moveTo(info, kListViewPos,
                                  { .duration = kSlideSeconds,
                                    .space = engine::Space::Local,
                                    .onComplete = [self] {
                                      if (Page_Troop* p = self.get()) p->completeGotoTroop();
                                    } });
}

void Page_Troop::completeGotoTroop() {
  lockSortDeploy(false);
  lockChangeView = false;
}

void Page_Troop::onClickGotoDeck() {
  if (lockChangeView) return;
  const bool skillBar = tabShowSkill.get() && tabShowSkill.get()->activeSelf();
  // Each quest has to finish its list step first: the level-up quest needs the card above level 1,
  // the skill quest needs the skill bar open, and the grade-up quest needs the card above grade 2.
  if ((questL() && !tutorialCardAbove(1, 0)) || (questS() && !skillBar) ||
      (questG() && !tutorialCardAbove(0, 2))) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  if (!m_deckView) {
    if (questL() || questS()) shown(tuto_2, false);
    engine::setText(changeViewButtonText, troopui::text("ID_PAGE_CARD_INFO_MSG_INFO_LINK_NOTICE"));
    lockSortDeploy(true);
    SetDeployUI(true);
    return;
  }
  if (questL() || questS()) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  engine::setText(changeViewButtonText, troopui::text("ID_PAGE_TROOP_MSG_BUTTON_GOTODEPLOY"));
  SetInfoUI(true);
}

// --- Deck tabs and leaving ---

void Page_Troop::onClickDeckTab(int tab) {
  if ((tab == 2 || tab == 3) && tutorialRunning()) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  if (tab == 3) {
    // Deck 3 is switched locally with no deck change request, so the slots and strip are rebuilt
    // here. The flag comes first, because both builds read the deck through GetCurDeck.
    isPVP = true;
    BuildDeploySlot();
    BuildScroll();
    return;
  }
  if (tab != 1 && tab != 2) return;
  // Cleared before the request, so that GetCurDeck follows the player's own deck again; left set,
  // it would go on answering 3.
  isPVP = false;
  CardLogic::doChangeDeck(tab);
}

// Leaves the page from the list view but normally only returns to the list from the deck view.
// During the army or skill quest the deck view instead closes the page once the required card is
// deployed, and refuses until then.
void Page_Troop::onClickBack() {
  if (!m_deckView) {
    Close();
    return;
  }
  if (questL()) {
    if (CardData::IsDeployTutorialArmy())
      Close();
    else
      troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  if (questS()) {
    if (CardData::IsDeployTutorialSkill())
      Close();
    else
      troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  if (lockChangeView) return;
  engine::setText(changeViewButtonText, troopui::text("ID_PAGE_TROOP_MSG_BUTTON_GOTODEPLOY"));
  SetInfoUI(true);
}

void Page_Troop::onClickClose() {
  Close();
}

void Page_Troop::Close() {
  const auto& prev = MapData::prev_page_key;
  // With no previous page recorded, the player goes back to the mode's scene instead.
  if (!prev || prev->empty()) {
    cardpages::backToModeScene();
    return;
  }
  GameView::loadPage(*prev, true);
  MapData::pvp_mode = 0;
}

void Page_Troop::ClickInfoButton() {
  GameView::loadPopup("armyTypeInfo", GameView::Args {});
}

void Page_Troop::ClickCombinationList() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopup("combination", std::nullopt);
}

// --- Placement ---

void Page_Troop::setStripScroll(bool on) {
  if (engine::ScrollRect* s = deployScrollItemRect.get()) s->setEnabled(on);
}

// The single way back to an idle state: it unmarks the slots, forgets the card, lets the strip
// scroll and ends release-one mode. clearEffSlot must run before the handle is dropped, or that
// slot could no longer be reached.
void Page_Troop::InitSelect() {
  if (TroopDeploySlot* s = selectedDeploySlot.get()) s->clearEffSlot();
  selectedDeploySlot = nullptr;
  selectCard = nullptr;
  setStripScroll(true);
  shown(deployBackBtn, false);
  for (auto& [k, slot] : deploySlotDic)
    if (TroopDeploySlot* s = slot.get()) s->SetDisableSlot();
  isReleaseOne = false;
}

void Page_Troop::callbackClickDeployItem(std::shared_ptr<Card> card) {
  if (!card) return;
  shown(deployBackBtn, true);
  // Read from the card before it is moved into selectCard, after which the parameter is null.
  const int kind = TroopPlacement::isArmy(*card) ? 1 : 2;
  selectCard = std::move(card);
  // The strip is held still while a card waits for a slot; InitSelect frees it again.
  setStripScroll(false);
  for (auto& [k, slot] : deploySlotDic)
    if (TroopDeploySlot* s = slot.get()) s->SetAbleSlot(kind);
}

void Page_Troop::callbackClickDeploySlot(std::shared_ptr<Card> card) {
  if (!card) return;
  shown(deployBackBtn, true);
  const bool army = TroopPlacement::isArmy(*card);
  selectCard = std::move(card);
  setStripScroll(false);
  for (auto& [k, slot] : deploySlotDic) {
    TroopDeploySlot* s = slot.get();
    if (!s) continue;
    const auto held = s->GetCard();
    // For a card already in a slot, the targets are empty slots and slots holding the same kind,
    // army or skill. A slot holding the other kind is left unmarked.
    if (!held || TroopPlacement::isArmy(*held) == army) s->SetAbleSlot(army ? 1 : 2);
  }
}

void Page_Troop::callbackClickReleaseOne(TroopDeploySlot* slot) {
  if (!slot || !slot->GetCard()) return;
  engine::Handle<Page_Troop> self(this);
  // The index is copied because the popup answers later; the callbacks then need no pointer to the
  // slot, and the page handle covers a page that has gone.
  const int index = slot->index;
  GameView::loadPopup("Release",
                      GameView::Args { troopui::text("ID_PAGE_TROOP_MSG_BTN_RELEASEONE"),
                                       troopui::text("ID_POPUP_TROOP_MSG_RELEASEONE_NOTICE"),
                                       slot->GetCard(), index, GameView::Action([self, index] {
                                         if (Page_Troop* p = self.get())
                                           p->callbackReleaseOneYes(index);
                                       }),
                                       GameView::Action([self] {
                                         if (Page_Troop* p = self.get()) p->callbackReleaseOneNo();
                                       }) });
}

void Page_Troop::callbackReleaseOneYes(int index) {
  // The slot was fixed at the tap, but the deck is read when the player confirms.
  CardLogic::doReleaseOne(GetCurDeck(), index);
  InitSelect();
}

void Page_Troop::callbackReleaseOneNo() {
  InitSelect();
}

void Page_Troop::onClickReleaseOne() {
  if (tutorialRunning()) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  // Clears any earlier selection first. It has to come before the lines below, since it also hides
  // the back button and resets isReleaseOne.
  InitSelect();
  shown(deployBackBtn, true);
  bool any = false;
  for (auto& [k, slot] : deploySlotDic) {
    TroopDeploySlot* s = slot.get();
    if (!s || !s->GetCard()) continue;
    // Marked for both kinds, because a filled slot may be released whether it holds an army or a
    // skill card.
    s->SetAbleSlot(1);
    s->SetAbleSlot(2);
    any = true;
  }
  if (!any) return;
  isReleaseOne = true;
  GameView::showVolatile(troopui::text("ID_POPUP_TROOP_MSG_RELEASEONE_SELECT"));
}

void Page_Troop::onClickReleaseAll() {
  if (tutorialRunning()) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  // Leaves release-one mode before asking, so its slot marks do not remain behind the question.
  if (isReleaseOne) InitSelect();
  engine::Handle<Page_Troop> self(this);
  GameView::loadPopup("Decision",
                      GameView::Args { troopui::text("ID_COMMON_CONST_MSG_POPUP_TITLE_NAME"),
                                       troopui::text("ID_PAGE_DEPLOY_MSG_RELEASE_ALL_NOTICE"),
                                       GameView::Action([self] {
                                         if (Page_Troop* p = self.get()) p->ReleaseAll();
                                       }) });
}

void Page_Troop::ReleaseAll() {
  CardLogic::doReleaseAll(GetCurDeck());
}

void Page_Troop::onClickDeployAuto() {
  if (tutorialRunning()) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  CardLogic::deployAuto(3);
}

void Page_Troop::onClickDeployBack() {
  cancelSelection();
  // Needed as well, because cancelSelection returns early when no card is selected, as in
  // release-one mode, and would leave the slots marked.
  InitSelect();
}

// --- Tutorial ---

bool Page_Troop::questL() {
  return Quest2Data::IsCardLevelupTutorialQuest();
}

bool Page_Troop::questS() {
  return Quest2Data::IsSkillDeployTutorialQuest();
}

bool Page_Troop::questG() {
  return Quest2Data::IsCardGradeupTutorialQuest();
}

// BuildTutorial only switches hints on, so this has to run before it or hints from an earlier step
// would remain.
void Page_Troop::clearTutorial() {
  for (const auto* t : { &tuto_1, &tuto_2, &tuto_close })
    shown(*t, false);
  for (const auto* t : { &tuto_3, &tuto_4, &tuto_5, &tuto_6, &tuto_7, &tuto_8 }) shown(*t, false);
  shown(closeGuide, true);
}

void Page_Troop::BuildTutorial() {
  if (questL()) {
    // The steps follow the quest's progress: raise the card's level, go to the deck view, then
    // close once the army card is placed. In the deck view before placement nothing is shown here;
    // completeGotoDeck and the strip hints cover that step.
    if (!tutorialCardAbove(1, 0))
      shown(tuto_1, true);
    else if (!m_deckView)
      shown(tuto_2, true);
    else if (CardData::IsDeployTutorialArmy())
      shown(tuto_close, true);
  }
  if (questS()) {
    const bool skillBar = tabShowSkill.get() && tabShowSkill.get()->activeSelf();
    if (CardData::IsDeployTutorialSkill())
      shown(tuto_close, true);
    else if (skillBar)
      shown(tuto_2, true);
    else
      shown(tuto_6, true);
  }
  // A grade of 3 or more brings up the closing hint; until then the first hint stays.
  if (questG()) shown(tutorialCardAbove(0, 2) ? tuto_close : tuto_1, true);
}

void Page_Troop::showTuto4() {
  shown(tuto_4, true);
  shown(tuto_5, false);
}

void Page_Troop::showTuto5() {
  shown(tuto_4, false);
  shown(tuto_5, true);
}

void Page_Troop::hideTuto5() {
  shown(tuto_5, false);
}

void Page_Troop::showTuto7() {
  shown(tuto_7, true);
  shown(tuto_8, false);
}

void Page_Troop::showTuto8() {
  shown(tuto_7, false);
  shown(tuto_8, true);
}

void Page_Troop::hideTuto8() {
  shown(tuto_8, false);
}

// Moves each unfinished quest from its strip hint to its slot hint, 4 to 5 for the army quest and
// 7 to 8 for the skill quest; stripHintsBack does the reverse.
void Page_Troop::stripHintsForward() {
  if (questL() && !CardData::IsDeployTutorialArmy()) showTuto5();
  if (questS() && !CardData::IsDeployTutorialSkill()) showTuto8();
}

void Page_Troop::stripHintsBack() {
  if (questL() && !CardData::IsDeployTutorialArmy()) showTuto4();
  if (questS() && !CardData::IsDeployTutorialSkill()) showTuto7();
}

// Returns true when the tap must be ignored. Until its card is placed, the army quest accepts only
// slot 10 and the skill quest only slot 11; an accepted tap also hides that quest's slot hint.
bool Page_Troop::refuseSlotTap(int slotIndex) {
  const bool l = questL() && !CardData::IsDeployTutorialArmy();
  const bool s = questS() && !CardData::IsDeployTutorialSkill();
  if ((l && slotIndex != 10) || (s && slotIndex != 11)) {
    troopui::notice(troopui::kTutorialNoAct);
    return true;
  }
  if (l) hideTuto5();
  if (s) hideTuto8();
  return false;
}

bool Page_Troop::refuseCellTap(const Card& card) {
  // Only the level-up and grade-up quests are tied to one card; the skill quest leaves every cell
  // open.
  if ((questL() || questG()) && card.card_id != tutorialCardId()) {
    troopui::notice(troopui::kTutorialNoAct);
    return true;
  }
  return false;
}
