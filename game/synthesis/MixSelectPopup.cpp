/*
 * Lists the cards of one grade that may fill a recipe place and hands the chosen one to the asker.
 * MixSelectPopup::onEnable reads the arguments and calls Build, which sorts the candidates and
 * fills one MixArmySelect row for each, reusing rows kept by place in curCardListDic. A row judges
 * by itself whether its card can be chosen; a tap goes from the tile through onClickSelect to
 * onSelectCard, which answers with selectIdx and the card and then closes. Rows need Init once,
 * then Clear and Build for each card.
 */
#include "synthesis/MixSelectPopup.h"

#include <algorithm>
#include <any>

#include "campaign/QuestWidgets.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "synthesis/ArmyInfoSlot.h"
#include "synthesis/MixSlots.h"
#include "title/ImageLoader.h"
#include "title/PrefabLoader.h"
#include "title/TextureLoader.h"

namespace {

// The colour argument is the whole opening tag; the closing one is added here. A key without a
// text leaves an empty pair of tags.
std::string status(const char* colour, const char* key) {
  return std::string(colour) + L::get(key).value_or("") + " </color>";
}

}  // namespace

// ------------------------------------------------------------- MixArmySelect

void MixArmySelect::registerType() {
  engine::ComponentRegistry::add<MixArmySelect>("MixArmySelect")
      .child("armySlot", &MixArmySelect::armySlot, "armySlot")
      .child("textDetail", &MixArmySelect::textDetail, "textDetail");
  engine::UiActions::add<MixArmySelect>("onClickSelect", &MixArmySelect::onClickSelect);
}

void MixArmySelect::Init() {
  // The tile is wired once, guarded by m_init. The callback captures this row, so a tap on the
  // tile and the row's own click action both end in onClickSelect and pass its check.
  if (ArmyInfoSlot* tile = armySlot.get(); tile && !m_init) {
    tile->Init();
    // A tap on the tile chooses the candidate instead of opening its
    // information.
    tile->setSynthesis(true);
    tile->SetSynthesisCallback([this](ArmyInfoSlot*) { onClickSelect(); });
  }
  m_init = true;
  engine::setText(textDetail, "");
}

// Leaves selectCallback in place; the popup sets it anew after each Build.
void MixArmySelect::Clear() {
  if (ArmyInfoSlot* tile = armySlot.get()) tile->Clear(true);
  engine::setText(textDetail, "");
  selectCard = nullptr;
  isClickable = false;
}

void MixArmySelect::Build(const std::shared_ptr<Card>& card, int selectCount) {
  selectCard = card;
  // Returns with isClickable as it was, so a row without a card is closed to clicks because Clear
  // ran before.
  if (!card) return;
  ArmyInfoSlot* tile = armySlot.get();
  if (tile) {
    tile->Build(card->card_id, 0);
    tile->unCheck();
  }
  const char* red = "<color=#a60606>";
  // Reinforcement is tested before the count, so a card lacking both shows the reinforcement
  // message. With selectCount 3: reinforce 4 and 10 copies is refused for reinforcement, reinforce
  // 5 and 2 copies for the count, reinforce 5 and 3 copies is accepted.
  if (card->reinforce < 5) {
    engine::setText(textDetail, status(red, "ID_POPUP_MIX_MSG_SELECT_ERROR_NO_REIN"));
    isClickable = false;
  } else if (card->getRealCount() >= selectCount) {
    engine::setText(textDetail,
                    status("<color=#9fff49>", "ID_POPUP_MIX_MSG_SELECT_ERROR_ENABLE"));
    isClickable = true;
  } else {
    engine::setText(textDetail, status(red, "ID_POPUP_MIX_MSG_SELECT_ERROR_NO_COUNT"));
    isClickable = false;
  }
  // Set in both cases, because a reused row may still be gray from its last card.
  if (tile) tile->setGrascale(isClickable ? nullptr : ImageLoader::grayMaterial);
}

void MixArmySelect::onClickSelect() {
  if (!isClickable) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (selectCallback) selectCallback(selectCard);
}

// ------------------------------------------------------------ MixSelectPopup

void MixSelectPopup::registerType() {
  engine::ComponentRegistry::add<MixSelectPopup>("MixSelectPopup")
      .child("textTitle", &MixSelectPopup::textTitle, "textTitle")
      .child("textSubDesc", &MixSelectPopup::textSubDesc, "textSubDesc")
      .field("trContent", &MixSelectPopup::trContent)
      .field("scrollTr", &MixSelectPopup::scrollTr)
      .field("scrollRectT", &MixSelectPopup::scrollRectT);
  engine::UiActions::add<MixSelectPopup>("onClose", &MixSelectPopup::onClose);
}

void MixSelectPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  objSlot = PrefabLoader::load("mix_select");
}

void MixSelectPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  if (!objSlot) objSlot = PrefabLoader::load("mix_select");
  // Back to defaults before reading, so an opening with fewer arguments takes nothing over from
  // the one before.
  selectGrade = 0;
  selectCount = 0;
  chkMap.clear();
  selectIdx = 0;
  selectCallback = nullptr;
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    // T comes from the fallback, and the stored type must match it exactly. A lambda put straight
    // into the argument, not wrapped in Answer, gives the empty fallback.
    auto at = [&]<class T>(std::size_t i, T fallback) {
      if (i >= args.size()) return fallback;
      const T* v = std::any_cast<T>(&args[i]);
      return v ? *v : fallback;
    };
    selectGrade = at(0, 0);
    selectCount = at(1, 0);
    chkMap = at(2, std::map<int, bool>());
    selectIdx = at(3, 0);
    selectCallback = at(4, Answer());
  }
  Build();
  TextureLoader::loadComplete();
}

// Lets go of whatever the asker's callback captured while the popup is closed.
void MixSelectPopup::onDisable() { selectCallback = nullptr; }

float MixSelectPopup::contentHeight(int rows) {
  if (rows <= 0) return 0;
  if (rows == 1) return 195;
  // The integer division steps after each fifth row: 2 to 5 rows give 400, 6 to 10 give 800, 11
  // give 1200.
  return 400.0f + 400.0f * static_cast<float>((rows - 1) / 5);
}

// Equal cards compare false both ways, as a sort needs. Both pointers are read unchecked, so nulls
// must be gone beforehand.
bool MixSelectPopup::compareNeed(const std::shared_ptr<Card>& a, const std::shared_ptr<Card>& b) {
  if (a->reinforce != b->reinforce) return a->reinforce > b->reinforce;
  return a->exp > b->exp;
}

// Parks the rows, inactive, under the popup itself instead of destroying them; Build moves back as
// many as it needs. Handles whose row no longer exists are passed over.
void MixSelectPopup::initCardSlot() {
  for (auto& [place, handle] : curCardListDic)
    if (MixArmySelect* row = handle.get()) {
      row->object()->setActive(false);
      row->object()->setParent(object(), false);
      row->Clear();
    }
}

void MixSelectPopup::Build() {
  engine::setText(textTitle, L::get("ID_POPUP_MIX_MSG_SELECT_TITLE_NOTICE",
                                    { mix::gradeWord(selectGrade) })
                                 .value_or(""));
  engine::setText(textSubDesc, L::get("ID_POPUP_MIX_MSG_SELECT_SUB_TITLE_NOTICE",
                                      { std::to_string(selectCount) })
                                   .value_or(""));
  CardData::Map<int, bool> excluded;
  for (const auto& [id, on] : chkMap) excluded.set(id, on);
  auto candidates = CardData::getCardListByGradeChkMap(selectGrade, excluded);
  initCardSlot();
  slotCount = 0;
  // Has to come before the sort, since compareNeed reads through both pointers.
  std::erase(candidates, nullptr);
  std::stable_sort(candidates.begin(), candidates.end(), compareNeed);
  engine::Object* parent = scrollTr ? scrollTr.get() : trContent.get();
  int place = 1;
  for (const auto& card : candidates) {
    // Places count from 1. A new place gets an empty handle here, which reads as null just like a
    // row that is gone, and both lead to a new row.
    MixArmySelect* row = curCardListDic[place].get();
    if (!row) {
      row = questui::makeRow<MixArmySelect>(nullptr, objSlot, parent);
      // Without a row the list ends here; slotCount then covers the rows already filled, and the
      // content height follows it.
      if (!row) break;
      row->Init();
      curCardListDic[place] = row;
    }
    row->Clear();
    row->Build(card, selectCount);
    row->setCallback([this](const std::shared_ptr<Card>& c) { onSelectCard(c); });
    row->object()->setParent(parent, false);
    // Going last one after another makes the order on screen follow the sort, for reused rows too.
    row->object()->setAsLastSibling();
    row->object()->setActive(true);
    ++slotCount;
    ++place;
  }
  if (engine::ScrollRect* scroll = scrollRectT.get()) scroll->setVerticalNormalizedPosition(1);
  if (engine::Object* content = trContent.get()) content->setHeight(contentHeight(slotCount));
}

void MixSelectPopup::onSelectCard(const std::shared_ptr<Card>& card) {
  if (!selectCallback) return;
  // Works on a copy: if the answer leads to this popup being disabled, onDisable empties
  // selectCallback while the function would still be running.
  auto answer = selectCallback;
  answer(selectIdx, card);
  if (Popup* p = basePopup.get()) p->closePopup();
}

// Closes without calling the answer, so the asker hears of no choice.
void MixSelectPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
