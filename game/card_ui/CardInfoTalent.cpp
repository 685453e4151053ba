// The army card popup's talent section: the four talent entries with the
// selected one's text and level-up, and the selection where the player
// rolls candidates, unlocks extra places, picks one or throws the roll away.

#include <string>

#include "card_ui/CardInfoParts.h"
#include "card_ui/CardInfoPopup.h"
#include "card_ui/TalentWidgets.h"
#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/TraitModel.h"
#include "engine/ui/HandleOps.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"

namespace {

using cardinfo::childOf;
using cardinfo::componentAt;
using troopui::shown;
using troopui::text;

void click() { SoundManager::playSound(SoundManager::kEffect, "click"); }
void clickBack() { SoundManager::playSound(SoundManager::kEffect, "click_back"); }

int cardTypeOf(const Card& c) {
  const auto model = c.model();
  return model ? model->getType() : 0;
}

// Without a model this points at a shared empty list, so callers can loop without a null check.
// Otherwise it points into the model's own list and must not be kept longer than the model.
const std::vector<std::shared_ptr<TraitMainModel>>* categoriesOf(const Card& c) {
  static const std::vector<std::shared_ptr<TraitMainModel>> none;
  const auto model = c.model();
  return model ? &model->ableTraitList : &none;
}

// Slots count from 1 here, while the widget lists count from 0, hence the i + 1 and k + 1 in the
// callers. An id below 1 means an empty slot and gives null.
std::shared_ptr<TraitModel> talentOf(const Card& c, int slot) {
  const int id = c.GetTraitId(slot);
  return id >= 1 ? CardData::getTraitModel(id) : nullptr;
}

}  // namespace

// The lists are appended to and not cleared, so index i stands for talent i + 1 only while this
// runs once per popup.
void CardInfoPopup::bindTalentParts(engine::Object* root) {
  engine::Object* info = childOf(root, "objTalentInfo");
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    TalentInfoSlot* slot = componentAt<TalentInfoSlot>(info, "slotTalent" + n);
    slotTalent.emplace_back(slot);
    slotTalentSelected.emplace_back(childOf(slot->object(), "selected"));
    effectTraitLevelup.emplace_back(childOf(info, "effectTraitLevelup" + n));
  }
  talentName = componentAt<engine::Text>(info, "talentName");
  talentDesc = componentAt<engine::Text>(info, "talentDesc");
  objTalentButton = engine::ObjectHandle(childOf(info, "objTalentButton"));
  textTalentButton = componentAt<engine::Text>(info, "btnTalentChange/textTalentButton");
  releaseTraitCondObj = engine::ObjectHandle(childOf(info, "releaseTraitCondObj"));
  releaseTraitCondGrade =
      componentAt<GradeStarMaker>(info, "releaseTraitCondObj/releaseTraitCondGrade");
  buttonTraitLevelup = componentAt<engine::Button>(info, "buttonTraitLevelup");
  ImageTraitLevelupCost =
      componentAt<engine::RawImage>(info, "buttonTraitLevelup/ImageTraitLevelupCost");
  textTraitLevelupAmount =
      componentAt<engine::Text>(info, "buttonTraitLevelup/textTraitLevelupAmount");
  go_eff_setTrait = engine::ObjectHandle(childOf(info, "go_eff_setTrait"));

  // A panel already held by the handle wins over the lookup by name, and its parts are then
  // searched below whichever panel was taken. The view panel further down follows the same rule.
  engine::Object* select = objTalentSelect.get() ? objTalentSelect.get()
                                                 : childOf(info, "objTalentSelect");
  objTalentSelect = engine::ObjectHandle(select);
  talnetCardSlot1 = componentAt<TalentInfoSlot>(select, "talnetCardSlot1");
  talnetCardSlot2 = componentAt<TalentInfoSlot>(select, "talnetCardSlot2");
  talnetCardSlot3 = componentAt<TalentInfoSlot>(select, "talnetCardSlot3");
  for (auto* card : { &talnetCardSlot1, &talnetCardSlot2, &talnetCardSlot3 })
    talnetCardSelected.emplace_back(childOf((*card)->object(), "selected"));
  for (int p = 0; p < 6; ++p)
    talentLastSelectSlot.emplace_back(
        componentAt<TalentSlot>(select, "talentLastSelectSlot" + std::to_string(p)));
  for (int k = 0; k < 3; ++k)
    btnSelectScroll.emplace_back(
        componentAt<TalentBtnSlot>(select, "btnSelectScroll" + std::to_string(k)));
  btnTalentInit = engine::ObjectHandle(childOf(select, "btnTalentInit"));
  btnTalentRe = engine::ObjectHandle(childOf(select, "btnTalentRe"));
  for (int k = 0; k < 2; ++k)
    arr_tr_setTrait_eff_layer.emplace_back(
        childOf(select, "arr_tr_setTrait_eff_layer" + std::to_string(k)));

  engine::Object* view = objTalentView.get() ? objTalentView.get()
                                             : childOf(info, "objTalentView");
  objTalentView = engine::ObjectHandle(view);
  talentSimpleView = componentAt<TalentSimple>(view, "talentSimpleView");
  talentAlready = componentAt<TalentSimple>(view, "talentAlready");
}

// CardData holds one function per event, so installing these replaces whatever was set before.
// Each captures a handle instead of a bare pointer, and a call that arrives after the popup is
// gone finds null and does nothing.
void CardInfoPopup::installTalentCallbacks() {
  engine::Handle<CardInfoPopup> self(this);
  CardData::viewTraitCallback = [self](std::shared_ptr<TraitModel> t) {
    if (CardInfoPopup* me = self.get()) me->viewTrait(t);
  };
  CardData::onSelectMainModelCallback = [self](std::shared_ptr<TraitMainModel> m, bool) {
    if (CardInfoPopup* me = self.get()) me->rollTrait(m);
  };
  // The -1 redraws the selection without changing which talent slot it works on.
  CardData::onRefreshTalentViewCallback = [self] {
    if (CardInfoPopup* me = self.get()) me->openTalentSelect(-1);
  };
  CardData::onRefreshTalentCloseCallback = [self] {
    if (CardInfoPopup* me = self.get()) me->closeTalentSelect();
  };
  CardData::onUnLockCallback = [self](int lockIndex) {
    if (CardInfoPopup* me = self.get()) me->unlockTraitPlace(lockIndex);
  };
  CardData::onLastTalentSelect = [self] {
    if (CardInfoPopup* me = self.get()) me->traitPicked();
  };
}

// Also drops onRefreshTalentRestartCallback, which onClickTalentChange sets and
// installTalentCallbacks does not.
void CardInfoPopup::clearTalentCallbacks() {
  CardData::viewTraitCallback = {};
  CardData::onSelectMainModelCallback = {};
  CardData::onRefreshTalentViewCallback = {};
  CardData::onRefreshTalentCloseCallback = {};
  CardData::onRefreshTalentRestartCallback = {};
  CardData::onUnLockCallback = {};
  CardData::onLastTalentSelect = {};
}

// The model's trait_count decides how many entries appear, and the grade decides how many of them
// are open. With trait_count 3 and two open slots, entries 0 and 1 are open, entry 2 is locked and
// entry 3 is hidden. A card the player does not own shows no locks.
void CardInfoPopup::buildTalentSection() {
  if (!selectCard) return;
  const Card& c = *selectCard;
  const auto model = c.model();
  const int slots = CardData::GetTraitSlot(cardTypeOf(c), c.grade);
  const int count = model ? model->trait_count : 0;
  for (int i = 0; i < 4 && i < static_cast<int>(slotTalent.size()); ++i) {
    TalentInfoSlot* slot = slotTalent[static_cast<std::size_t>(i)].get();
    if (!slot) continue;
    const bool locked = c.is_exist && i >= slots;
    const int level = c.GetTraitLevel(i + 1);
    // Entries past trait_count are hidden, except the first, which stays visible and is built
    // blank.
    if (i >= count) {
      slot->object()->setActive(i == 0);
      if (i == 0) slot->Build(nullptr, nullptr, locked);
      continue;
    }
    slot->object()->setActive(true);
    if (i == 0) {
      // A card with no first talent of its own falls back to the model's base_trait.
      const int id = c.trait1 < 1 && model ? model->base_trait : c.trait1;
      slot->Build(CardData::getTraitModel(id), nullptr, locked, level);
    } else {
      slot->Build(talentOf(c, i + 1), categoriesOf(c), locked, level);
    }
  }
  // Has to follow the loop, because onClickTalentBtn takes the talent from the slot's curModel,
  // not from the card.
  onClickTalentBtn(1);
  shown(objTalentInfo, true);
  shown(objDescInfo, false);
  shown(objEquipInfo, false);
  shown(objCostumeInfo, false);
}

// Selects an entry, writes its text, then decides between the release condition and the level-up
// button. The checks run in order: no release grade hides both, a grade still too low shows the
// needed stars, a talent with no further level hides the button, and the rest show the cost.
void CardInfoPopup::onClickTalentBtn(int btnNum) {
  if (!selectCard) return;
  // An entry can be clicked while another section is open, so the talent section is brought up
  // first.
  if (viewMode != 2) onClickDescMode(2);
  curTalentTab = btnNum;
  for (int i = 0; i < static_cast<int>(slotTalentSelected.size()); ++i)
    shown(slotTalentSelected[static_cast<std::size_t>(i)], i + 1 == curTalentTab);
  shown(objTalentButton, false);
  const Card& c = *selectCard;
  std::shared_ptr<TraitModel> t;
  if (curTalentTab >= 1 && curTalentTab <= static_cast<int>(slotTalent.size()))
    if (TalentInfoSlot* slot = slotTalent[static_cast<std::size_t>(curTalentTab - 1)].get())
      t = slot->curModel;
  const char* label = "ID_POPUP_CARD_INFO_MSG_TALENT_GIVE";
  if (t) {
    // A talent without an enhancement row has no level to show: its name
    // stands alone.
    if (const auto row = CardData::GetTraitEnhanceModel(t->id))
      engine::setText(talentName, L::replaceArgs(text("ID_POPUP_CARD_INFO_MSG_TRAIT_NAME"),
                                                 { std::to_string(row->level), t->GetName() }));
    else
      engine::setText(talentName, t->GetName());
    engine::setText(talentDesc, t->GetDesc());
    label = "ID_POPUP_CARD_INFO_MSG_TALENT_CHANGE";
  } else {
    engine::setText(talentName, "");
    engine::setText(talentDesc, "");
  }
  engine::setText(textTalentButton, text(label));

  const int type = cardTypeOf(c);
  const int g = CardData::GetGradeRelaseTraitSlot(type, curTalentTab);
  if (g < 1) {
    shown(releaseTraitCondObj, false);
    shown(buttonTraitLevelup, false);
    return;
  }
  if (c.grade < g) {
    shown(releaseTraitCondObj, true);
    if (GradeStarMaker* stars = releaseTraitCondGrade.get())
      stars->Build(static_cast<CardType>(type), g, false);
    shown(buttonTraitLevelup, false);
    return;
  }
  shown(releaseTraitCondObj, false);
  const auto row = CardData::GetTraitEnhanceModel(c.GetTraitId(curTalentTab));
  // A missing enhancement row or a negative next_id means there is no next level to pay for.
  if (!row || row->next_id < 0) {
    shown(buttonTraitLevelup, false);
    return;
  }
  const RewardItem cost = row->GetCostItem();
  if (engine::RawImage* icon = ImageTraitLevelupCost.get()) cost.setRewardImageNew(icon, false, nullptr);
  engine::setText(textTraitLevelupAmount, Number::commaInt(row->cost_amount));
  shown(buttonTraitLevelup, true);
  // The button is visible for a card that is not owned too; ownership only changes the state
  // handed to setButton.
  const bool owned = c.is_exist;
  cardinfo::setButton(buttonTraitLevelup, owned, !owned, nullptr, true);
}

void CardInfoPopup::ClickTraitLevelup() {
  click();
  if (!selectCard) return;
  const auto player = PlayerData::get();
  if (player && player->tutorial < 1) {
    troopui::notice(troopui::kTutorialNoAct);
    return;
  }
  // The tab is stored because the player may select another one before the answer arrives. The
  // callback lights the effect and reselects by this stored number.
  levelupTraitTab = curTalentTab;
  engine::Handle<CardInfoPopup> self(this);
  CardLogic::TraitLevelup(*selectCard, curTalentTab, [self](std::shared_ptr<Card> card) {
    CardInfoPopup* me = self.get();
    if (!me) return;
    // All effects go off before the levelled one is lit, so none stays on from an earlier level-up
    // of another talent.
    for (const auto& e : me->effectTraitLevelup) shown(e, false);
    const int at = me->levelupTraitTab - 1;
    if (at >= 0 && at < static_cast<int>(me->effectTraitLevelup.size()))
      shown(me->effectTraitLevelup[static_cast<std::size_t>(at)], true);
    // The returned card must replace selectCard before BuildPopup, or the popup would be rebuilt
    // from the card held before the level-up.
    me->selectCard = std::move(card);
    me->BuildPopup();
    // Selects the levelled talent again, since a rebuild through buildTalentSection ends on tab 1.
    me->onClickTalentBtn(me->levelupTraitTab);
    if (engine::SkeletonGraphic* sd = me->figure()) sd->state().setAnimation(0, "victory", true);
  });
}

// The first talent cannot be changed, so tab 1 is ignored. A nonzero status means a roll is still
// waiting for a choice.
void CardInfoPopup::onClickTalentChange() {
  if (curTalentTab <= 1 || !selectCard) return;
  if (selectCard->status != 0) {
    // The pending roll goes first; the selection opens once it is gone.
    engine::Handle<CardInfoPopup> self(this);
    // Copied by value so the selection opens for the tab that was clicked, even if curTalentTab
    // has moved on meanwhile.
    const int tab = curTalentTab;
    CardData::onRefreshTalentRestartCallback = [self, tab] {
      if (CardInfoPopup* me = self.get()) me->openTalentSelect(tab);
    };
    CardLogic::doTraitInit(selectCard->card_id);
    return;
  }
  // Clears a restart left from an earlier click, so that it cannot reopen the selection after some
  // later reset of the roll.
  CardData::onRefreshTalentRestartCallback = {};
  openTalentSelect(curTalentTab);
}

void CardInfoPopup::onClickTalent2() {
  click();
  openTalentSelect(2);
}

void CardInfoPopup::onClickTalent3() {
  click();
  openTalentSelect(3);
}

// Opens the selection or redraws it. selectedIdx is fixed when it opens and kept until it closes:
// after opening for slot 3, a call with 2 is ignored, while -1 redraws everything still aimed at
// slot 3.
void CardInfoPopup::openTalentSelect(int idx) {
  if (!selectCard) return;
  if (isTalentProcess && idx != -1) return;
  if (!isTalentProcess && idx > 0) selectedIdx = idx;
  isTalentProcess = true;
  shown(objTalentSelect, true);

  Card& c = *selectCard;
  const int s = CardData::GetTraitSlot(cardTypeOf(c), c.grade);
  const auto* categories = categoriesOf(c);
  TalentInfoSlot* cards[] = { talnetCardSlot1.get(), talnetCardSlot2.get(), talnetCardSlot3.get() };
  for (int k = 0; k < 3; ++k) {
    TalentInfoSlot* card = cards[k];
    if (!card) continue;
    card->object()->setActive(true);
    // The first talent is never locked. With two open slots, k = 1 gives 2 < 2 and is open, and k
    // = 2 gives 2 < 3 and is locked.
    const bool locked = k > 0 && c.is_exist && s < k + 1;
    card->Build(talentOf(c, k + 1), k == 0 ? nullptr : categories, locked);
    if (k < static_cast<int>(talnetCardSelected.size()))
      shown(talnetCardSelected[static_cast<std::size_t>(k)], selectedIdx == k + 1);
  }

  // Runs before candidate() reads traitChkDic below; keep that order.
  c.procTraitStr();
  auto candidate = [&c](int place) -> std::shared_ptr<TraitModel> {
    const auto* t = c.traitChkDic.get(place);
    return t ? *t : nullptr;
  };
  const bool pending = c.status != 0;
  bool firstLock = true;
  // Places 1 to 3 show candidates as soon as a roll is pending, while 4 to 6 must each be
  // unlocked. If just place 4 is unlocked, it shows its candidate, place 5 gets the lock with
  // index 2, and place 6 the disabled lock with index 3. With no pending roll, 1 to 3 are blank
  // and all three locks are disabled.
  for (int p = 1; p <= 6 && p <= static_cast<int>(talentLastSelectSlot.size()); ++p) {
    TalentSlot* place = talentLastSelectSlot[static_cast<std::size_t>(p - 1)].get();
    if (!place) continue;
    place->Clear();
    if (p <= 3) {
      pending ? place->Build(candidate(p)) : place->BuildBlank();
      continue;
    }
    const int lockIndex = p - 3;
    // Lock states are read from 0 while lockIndex counts from 1, so place 5 reads state 1 and
    // carries lockIndex 2.
    if (pending && c.getSatusLockInfo(p - 4) >= 1) {
      place->Build(candidate(p));
      continue;
    }
    // Only the first place still locked gets the usable lock, which makes the player unlock them
    // from left to right.
    if (pending && firstLock)
      place->BuildLock(lockIndex);
    else
      place->BuildLockDisable(lockIndex);
    if (pending) firstLock = false;
    place->lockIdx = lockIndex;
  }
  shown(btnTalentInit, false);
  shown(btnTalentRe, false);

  // Hiding all buttons first removes those left from a card with more categories. Categories
  // beyond the number of buttons are not shown.
  for (const auto& b : btnSelectScroll) shown(b, false);
  for (std::size_t k = 0; k < categories->size() && k < btnSelectScroll.size(); ++k) {
    TalentBtnSlot* b = btnSelectScroll[k].get();
    if (!b) continue;
    b->object()->setActive(true);
    b->Clear();
    b->Build((*categories)[k]);
  }
}

// Clearing isTalentProcess is what lets openTalentSelect accept a new slot again.
void CardInfoPopup::closeTalentSelect() {
  isTalentProcess = false;
  selectedIdx = 0;
  shown(objTalentSelect, false);
}

// Serves two cases. During a selection the trait is remembered in lastSelect for
// onOkLastSelectTalent and shown beside the talent the slot holds now. Otherwise it is only
// displayed, and lastSelect stays as it was.
void CardInfoPopup::viewTrait(const std::shared_ptr<TraitModel>& trait) {
  click();
  if (!selectCard) return;
  shown(objTalentView, true);
  TalentSimple* view = talentSimpleView.get();
  if (isTalentProcess) {
    lastSelect = trait;
    if (view) {
      view->object()->setActive(true);
      view->Clear();
      view->Build(trait);
    }
    if (TalentSimple* already = talentAlready.get()) {
      std::shared_ptr<TraitModel> current;
      // Any slot other than 2 or 3 leaves this null, and the comparison is then built with no
      // talent.
      if (selectedIdx == 2 || selectedIdx == 3) current = talentOf(*selectCard, selectedIdx);
      already->Build(current);
    }
    return;
  }
  if (view) {
    view->object()->setAnchoredPosition(posTaletView[0]);
    view->object()->setActive(true);
    view->Clear();
    view->Build(trait);
  }
}

void CardInfoPopup::rollTrait(const std::shared_ptr<TraitMainModel>& category) {
  if (!selectCard || !category) return;
  CardLogic::doTraitNormal(selectCard->card_id, category->category, selectedIdx);
}

void CardInfoPopup::onOkLastSelectTalent() {
  click();
  if (!selectCard || !lastSelect) return;
  CardLogic::doTraitSet(selectCard->card_id, selectedIdx, lastSelect->id);
}

// Ends the selection after a pick: closes both panels, takes the stored card, plays the effect at
// the changed slot and refreshes the section.
void CardInfoPopup::traitPicked() {
  clickBack();
  const int slot = selectedIdx;
  isTalentProcess = false;
  shown(objTalentSelect, false);
  shown(objTalentView, false);
  if (selectCard)
    if (auto stored = CardData::get(selectCard->card_id, true)) selectCard = stored;
  // A copy is played so the original stays ready for the next pick. Slot 2 uses layer 0 and slot 3
  // layer 1; any other slot leaves the copy without a parent. The delayed destroy removes the
  // copy, so nothing else has to track it.
  if (engine::Object* effect = go_eff_setTrait.get()) {
    engine::Object* parent = nullptr;
    if (slot == 3 && arr_tr_setTrait_eff_layer.size() > 1)
      parent = arr_tr_setTrait_eff_layer[1].get();
    else if (slot == 2 && !arr_tr_setTrait_eff_layer.empty())
      parent = arr_tr_setTrait_eff_layer[0].get();
    engine::Object* copy = engine::Object::instantiate(*effect, parent);
    copy->setLocalPosition({ 0, 0, 0 });
    copy->setActive(true);
    engine::destroy(copy, 1.0);
  }
  updateDescPart();
}

// The card id is captured when the question opens, so the answer applies to that card even if
// another is shown by then. The lock index is read from unlockIdx at the moment of confirming.
void CardInfoPopup::unlockTraitPlace(int lockIndex) {
  click();
  if (!selectCard) return;
  unlockIdx = lockIndex;
  const int id = selectCard->card_id;
  engine::Handle<CardInfoPopup> self(this);
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text("ID_PAGE_TOWER_DIS_TITLE_NAME"),
                                   text("ID_POPUP_TALENT_MSG_TALENT_UNLOCK_ERROR_NOTICE"),
                                   GameView::Action([self, id] {
                                     if (CardInfoPopup* me = self.get())
                                       CardLogic::doTraitUnLock(id, me->unlockIdx);
                                   }) });
}

// The action captures the id alone, so confirming does not depend on this popup still being there.
void CardInfoPopup::askTraitInit(const char* questionKey) {
  if (!selectCard) return;
  const int id = selectCard->card_id;
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text("ID_PAGE_TOWER_DIS_TITLE_NAME"), text(questionKey),
                                   GameView::Action([id] { CardLogic::doTraitInit(id); }) });
}

void CardInfoPopup::onClickTraitInit() {
  click();
  askTraitInit("ID_POPUP_TALENT_MSG_TALENT_INIT_ERROR_NOTICE");
}

// With no pending roll the panel closes at once. Otherwise the player is asked to give up the roll
// first and the panel stays open; closeTalentSelect is then reached through
// onRefreshTalentCloseCallback.
void CardInfoPopup::onCloseTalentSelect() {
  clickBack();
  if (!selectCard || selectCard->status == 0) {
    closeTalentSelect();
    return;
  }
  askTraitInit("ID_POPUP_CARD_INFO_MSG_TALENT_CLOSE");
}

// Closes only the detail view; the selection beneath stays open, so another candidate can be
// looked at.
void CardInfoPopup::onCloseLastSelectTalent() {
  clickBack();
  shown(objTalentView, false);
}

// Ignored during a selection, where the view is closed by onCloseLastSelectTalent or by a finished
// pick.
void CardInfoPopup::closeViewTalent() {
  if (!isTalentProcess) shown(objTalentView, false);
}
