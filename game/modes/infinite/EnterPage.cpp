/*
 * Fills the floor page and turns its taps into requests. Opening it runs Build, which draws the
 * currency panels, deck, floor rows and buffs and then selects floor 1; a tap on a row selects
 * again through the same SetStageMark and SetStageData. Progress, prices and buffs are read from
 * InfiniteData::playerInfiniteData, which may be null. The rows live in curStageItem by floor
 * number, and the chosen floor is also written to InfiniteLogic::selectFloor. Unlocking the third
 * buff and starting a run first pass through the question in ask.
 */
#include "modes/infinite/EnterPage.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteLogic.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// A key without a text gives an empty string, so callers can join the result without a check.
std::string text(const std::string& key, std::vector<std::string> args = {}) {
  return L::get(key, std::move(args)).value_or(std::string());
}

// A missing row or child gives null, which show and label pass over, so a row that lacks a part is
// still drawn with the rest.
engine::Object* part(engine::Object* row, const char* name) {
  return row ? row->find(name) : nullptr;
}

void show(engine::Object* row, const char* name, bool on) {
  if (engine::Object* o = part(row, name)) o->setActive(on);
}

void label(engine::Object* row, const char* name, const std::string& value) {
  if (engine::Object* o = part(row, name))
    if (auto* t = o->getComponent<engine::Text>()) t->setText(value);
}

}  // namespace

void EnterPage::registerType() {
  using P = EnterPage;
  engine::ComponentRegistry::add<P>("EnterPage")
      .child("panelSilver", &P::panelSilver, "top/silverPanel")
      .child("panelCash", &P::panelCash, "top/cashPanel")
      .child("panelKey", &P::panelKey, "top/infiniteKeyPanel")
      .field("stageItem1", &P::stageItem1)
      .field("stageItem2", &P::stageItem2)
      .field("scrollContent", &P::scrollContent)
      .field("sizeRectScrollContent", &P::sizeRectScrollContent)
      .field("bossData1", &P::bossData1)
      .field("bossData2", &P::bossData2)
      .field("rewardData", &P::rewardData)
      .field("buf3UnlockBtn", &P::buf3UnlockBtn)
      .field("buf3UnlockObj", &P::buf3UnlockObj)
      .child("textDeck", &P::textDeck, "textDeck")
      .child("textFloor", &P::textFloor, "textFloor")
      .child("textbuf1", &P::textbuf1, "buf/textbuf1")
      .child("textbuf2", &P::textbuf2, "buf/textbuf2")
      .child("textbuf3", &P::textbuf3, "buf/buf3UnlockObj/textbuf3")
      .child("textbufCost1", &P::textbufCost1, "buf/buf3UnlockBtn/textbufCost1")
      .child("textbufCost2", &P::textbufCost2, "buf/buf3UnlockObj/btnChange/textbufCost2")
      .child("textbufRemainTime", &P::textbufRemainTime, "buf/textbufRemainTime");
  engine::UiActions::add<P>("onClickStageBtn", &P::onClickStageBtn);
  engine::UiActions::add<P>("onClickBuf3Unlock", &P::onClickBuf3Unlock);
  engine::UiActions::add<P>("onClickBuf3Change", &P::onClickBuf3Change);
  engine::UiActions::add<P>("onClickInfiniteStart", &P::onClickInfiniteStart);
  engine::UiActions::add<P>("onClickDeckSetting", &P::onClickDeckSetting);
  engine::UiActions::add<P>("onClickBack", &P::onClickBack);
}

// Hides the row template itself; StageItemBuild switches each copy on after making it.
void EnterPage::start() {
  engine::setActive(stageItem2, false);
}

// m_subscribed keeps the callback list to one entry for this page, however often it is enabled.
void EnterPage::onEnable() {
  Build();
  TextureLoader::loadComplete();
  if (!m_subscribed) {
    PlayerData::onCallBack.add(engine::Delegate<void()>::bind(this, &EnterPage::updateTop));
    m_subscribed = true;
  }
}

void EnterPage::onDisable() {
  if (!m_subscribed) return;
  // The delegate is built anew from the same object and method as in onEnable; the two must stay
  // the same for the entry to be found.
  PlayerData::onCallBack.remove(engine::Delegate<void()>::bind(this, &EnterPage::updateTop));
  m_subscribed = false;
}

// Runs from Build and again on each PlayerData callback while the page is enabled. Without player
// data the panels keep what they show.
void EnterPage::updateTop() {
  const auto player = PlayerData::get();
  if (!player) return;
  if (SilverPanel* silver = panelSilver.get()) silver->Build(player->silver, true);
  if (CashPanel* cash = panelCash.get()) cash->Build(player->cash, true);
  if (InfiniteKeyPanel* keys = panelKey.get()) keys->Build(player);
}

void EnterPage::Build() {
  updateTop();
  const auto player = PlayerData::get();
  engine::setText(
      textDeck, std::to_string(player ? player->deck : 0) + text("ID_COMMON_CONST_MSG_DECK_NAME"));
  // The rows must exist before SetStageMark, which only walks curStageItem. Each opening goes back
  // to floor 1, whatever was selected before.
  StageItemBuild();
  SetTodaybuf();
  SetStageMark(1);
  SetStageData(1);
}

// 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05". Hours are not wrapped
// into days, so 90000 seconds show 25 hours.
std::string EnterPage::clearTime(int seconds) {
  return Number::TwoDigitInt(seconds / 3600) + ":" + Number::TwoDigitInt(seconds % 3600 / 60) +
         ":" + Number::TwoDigitInt(seconds % 60);
}

void EnterPage::StageItemBuild() {
  const auto& state = InfiniteData::playerInfiniteData;
  // The first floor not yet cleared, and the last one open. With last_seq 5, floors 2 to 5 are
  // drawn as cleared, 6 as open without a time, and 7 onwards as locked. Without player state it
  // is 1, so every row from floor 2 is locked.
  const int next = state ? state->last_seq + 1 : 1;
  // Floor 1 has its own fixed row in the scene, so it is neither copied nor given a lock state.
  // Entering it in curStageItem lets SetStageMark treat it like the others.
  if (const auto first = InfiniteData::getInfiniteInfoModel(1)) {
    engine::Object* row = stageItem1.get();
    label(row, "name", first->GetName());
    const auto record = InfiniteData::GetInfinite(1);
    label(row, "cleartime", record ? clearTime(record->clear_time) : "--:--:--");
    show(row, "item_select", false);
    if (!curStageItem.count(1)) curStageItem[1] = stageItem1;
  }
  engine::Object* source = stageItem2.get();
  engine::Object* column = scrollContent.get();
  int rows = 0;
  // Stops at the first number without a floor, so a gap in the sequence would cut off all floors
  // after it.
  for (int seq = 2;; ++seq) {
    const auto floor = InfiniteData::getInfiniteInfoModel(seq);
    if (!floor) break;
    engine::Object* row = nullptr;
    // A stored handle whose object is gone yields null; the row is then made again and replaces
    // the entry.
    if (auto found = curStageItem.find(seq); found != curStageItem.end()) row = found->second.get();
    if (!row) {
      if (!source || !column) break;
      row = engine::Object::instantiate(*source, column);
      if (!row) break;
      row->setActive(true);
      // Scale and depth are set explicitly, so the copy does not depend on what instantiating
      // under the column leaves there; x and y are kept.
      row->setLocalScale({ 1, 1, 1 });
      const engine::Vec3 at = row->localPosition();
      row->setLocalPosition({ at.x, at.y, 0 });
      curStageItem[seq] = row;
    }
    ++rows;
    show(row, "item_select", false);
    engine::Button* button = nullptr;
    if (engine::Object* b = part(row, "item_btn")) button = b->getComponent<engine::Button>();
    if (seq <= next) {
      if (button) {
        // Rows are reused across openings. Without clearing the old listeners, one tap would
        // select the floor once per earlier build.
        button->onClick.removeAllListeners();
        engine::Handle<EnterPage> self(this);
        button->onClick.addListener([self, seq] {
          if (EnterPage* page = self.get()) page->onClickStageBtn(seq);
        });
        button->setInteractable(true);
      }
      show(row, "img_lock", false);
      show(row, "item_back_dont", false);
      show(row, "item_back", true);
      show(row, "name", true);
      label(row, "name", floor->GetName());
      // A cleared floor shows its recorded time, or no time at all when the record is missing; the
      // next floor shows dashes.
      if (seq < next) {
        const auto record = InfiniteData::GetInfinite(seq);
        show(row, "cleartime", record != nullptr);
        if (record) label(row, "cleartime", clearTime(record->clear_time));
      } else {
        show(row, "cleartime", true);
        label(row, "cleartime", "--:--:--");
      }
    } else {
      if (button) button->setInteractable(false);
      show(row, "img_lock", true);
      show(row, "item_back_dont", true);
      show(row, "item_back", false);
      show(row, "name", false);
      show(row, "cleartime", false);
    }
  }
  if (engine::Object* rect = sizeRectScrollContent.get()) {
    const engine::Vec2 size = rect->sizeDelta();
    // 260 fixed plus 135 per row, counting from floor 2 as floor 1 is not in rows: 10 rows give
    // 1610. The width is left alone.
    rect->setSizeDelta({ size.x, 260.f + 135.f * static_cast<float>(rows) });
  }
}

// The cash price named in both buff questions; 10 stands in until the player's state is there.
int EnterPage::price() const {
  const auto& state = InfiniteData::playerInfiniteData;
  return state ? state->refresh_cash : 10;
}

void EnterPage::SetTodaybuf() {
  const auto& state = InfiniteData::playerInfiniteData;
  // Without state the third buff is shown as locked and the texts stay as they are.
  if (!state) {
    engine::setActive(buf3UnlockBtn, true);
    engine::setActive(buf3UnlockObj, false);
    return;
  }
  const auto name = [](int id) {
    // An id without a buff model is shown as "-".
    const auto buf = InfiniteData::getInfiniteBufModel(id);
    return buf ? buf->GetName() : std::string("-");
  };
  engine::setText(textbuf1, name(state->buf1));
  engine::setText(textbuf2, name(state->buf2));
  engine::setText(textbuf3, name(state->buf3));
  // The third buff counts as unlocked only when is_lock is not 1 and the timer still has at least
  // 1 left. Exactly one of the two objects is up at a time.
  const bool locked = state->is_lock == 1 || state->timer.count < 1;
  engine::setActive(buf3UnlockBtn, locked);
  engine::setActive(buf3UnlockObj, !locked);
  engine::setText(textbufCost1, std::to_string(state->refresh_cash));
  engine::setText(textbufCost2, std::to_string(state->refresh_cash));
}

// Walks all rows, so marking one also clears the previous mark.
void EnterPage::SetStageMark(int stageNumber) {
  for (const auto& [seq, row] : curStageItem) show(row.get(), "item_select", seq == stageNumber);
}

void EnterPage::SetStageData(int stageNumber) {
  const auto floor = InfiniteData::getInfiniteInfoModel(stageNumber);
  // An unknown floor returns before selectFloor is written, so the earlier selection and its
  // display stay whole.
  if (!floor) return;
  InfiniteLogic::selectFloor = stageNumber;
  engine::setText(textFloor, floor->GetName());
  // Slot k needs at least k + 1 monsters: a floor with one monster shows bossData1 and hides
  // bossData2.
  const auto boss = [&floor](const engine::Handle<BossMonster>& slot, std::size_t k) {
    const bool has = floor->monsterList.size() > k;
    engine::setActive(slot, has);
    if (BossMonster* b = slot.get(); b && has) b->Build(floor->monsterList[k]);
  };
  boss(bossData1, 0);
  boss(bossData2, 1);
  // All slots go dark first, so a floor with fewer rewards leaves none of the last floor's
  // showing.
  for (const auto& slot : rewardData) engine::setActive(slot, false);
  const auto& rewards = floor->displayRewardList;
  if (rewards.size() > rewardData.size())
    Log::e("infinite stage page: " + std::to_string(rewards.size()) + " rewards, " +
           std::to_string(rewardData.size()) + " slots; the rest are not shown");
  for (std::size_t i = 0; i < rewards.size() && i < rewardData.size(); ++i) {
    ItemSlot* slot = rewardData[i].get();
    if (!slot) continue;
    // A null reward still takes its slot, built from nullopt, so later rewards keep their
    // positions.
    slot->onBuild(rewards[i] ? std::optional<RewardItem>(*rewards[i]) : std::nullopt, false);
    slot->object()->setActive(true);
  }
}

// The timer's count is taken as seconds; below 1, or without state, dashes are shown.
void EnterPage::SetBufTime() {
  const auto& state = InfiniteData::playerInfiniteData;
  const int left = state ? state->timer.count : 0;
  engine::setText(textbufRemainTime, left < 1 ? "--:--:--" : clearTime(left));
}

void EnterPage::onClickStageBtn(int stageNumber) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  SetStageMark(stageNumber);
  SetStageData(stageNumber);
}

void EnterPage::ask(const std::string& title, const std::string& detail, void (EnterPage::*yes)()) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  engine::Handle<EnterPage> self(this);
  // Args holds std::any values, which give back only the exact type stored, so the lambda is
  // turned into a GameView::Action before it goes in.
  GameView::Action onYes = [self, yes] {
    if (EnterPage* page = self.get()) (page->*yes)();
  };
  GameView::loadPopupSimple("Decision", GameView::Args { title, detail, onYes });
}

// The price is read at the tap and only fills the text; Buf3Unlock sends no price.
void EnterPage::onClickBuf3Unlock() {
  ask(text("ID_POPUP_INFINITE_MSG_BUFUNLOCK_TITLE"),
      text("ID_POPUP_INFINITE_MSG_BUFUNLOCK_DETAIL", { std::to_string(price()) }),
      &EnterPage::Buf3Unlock);
}

// On success the buffs are redrawn from the player state. The handle makes a reply after the page
// is gone do nothing.
void EnterPage::Buf3Unlock() {
  engine::Handle<EnterPage> self(this);
  InfiniteLogic::reqBuf3Unlock([self] {
    if (EnterPage* page = self.get()) page->Buf3UnlockSuccess();
  });
}

void EnterPage::onClickBuf3Change() {
  ask(text("ID_POPUP_INFINITE_MSG_BUFCHANGE_TITLE"),
      text("ID_POPUP_INFINITE_MSG_BUFCHANGE_DETAIL", { std::to_string(price()) }),
      &EnterPage::Buf3Change);
}

void EnterPage::onClickInfiniteStart() {
  // The question names the floor by the label SetStageData last wrote, so it matches what the
  // player sees.
  const engine::Text* floor = textFloor.get();
  ask(text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
      text("ID_POPUP_INFINITE_MSG_DUNGEONSTART_DETAIL", { floor ? floor->text() : std::string() }),
      &EnterPage::InfiniteStart);
}

void EnterPage::InfiniteStart() {
  InfiniteLogic::reqInfiniteStart(true);
}

void EnterPage::onClickDeckSetting() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Callback and flag are both set before unLoadInfinite, so anything the unload runs already
  // finds them in place.
  InfiniteData::onBufCallback = nullptr;
  SceneControl::InfiniteSceneEnterPage = true;
  SceneControl::unLoadInfinite();
}

void EnterPage::onClickBack() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  TextureLoader::startLoading(0);
}
