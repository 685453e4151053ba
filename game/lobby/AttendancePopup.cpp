/*
 * Draws one attendance track and sends its claims. onEnable reads the kind from the popup's
 * arguments, subscribes Build to AttendanceLogic::onCallBack and draws once; onDisable
 * unsubscribes. Build keeps no copy of the player's record but fetches it from AttendanceLogic, so
 * a redraw shows whatever is stored at that moment. buildTrack sets curModel, without which
 * onClick and fillWeek do nothing. onClose decides whether the event popup follows and notes it in
 * `chained` before closing, because onDisable reads that flag to settle Game::first_login.
 */
#include "lobby/AttendancePopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/Quest2Data.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/AttendanceRewardView.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Relay steps 1 to 3 and the days in a row each asks for.
constexpr int kRelayDays[] = { 3, 5, 7 };

// onEnable adds and onDisable removes with two separately built delegates, so both must name the
// same object and method for the removal to find its entry.
engine::Delegate<void()> buildDelegate(AttendancePopup* popup) {
  return engine::Delegate<void()>::bind(popup, &AttendancePopup::Build);
}

std::string text(std::string_view key, const std::vector<std::string>& args = {}) {
  return L::get(key, args).value_or(std::string());
}

// Creates the child or its Text when the scene lacks one, so a progress box without a text still
// gets one to write into.
engine::Text* textUnder(engine::Object& owner, const std::string& name) {
  engine::Object* child = owner.findChild(name);
  if (!child) child = engine::Object::create(name, &owner);
  engine::Text* t = child->getComponent<engine::Text>();
  return t ? t : child->addComponent<engine::Text>();
}

// Null for an index past the list as well as for an empty handle, so callers need a single null
// test before drawing.
template <class T>
T* at(const std::vector<engine::Handle<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

void show(const std::vector<engine::ObjectHandle>& list, std::size_t i, bool on) {
  if (i < list.size()) engine::setActive(list[i], on);
}

// Which days a week page shows: week 1 up to day 7, week 2 days 8 to 14,
// week 3 from day 15; any other week every day.
bool inWeek(int week, int day) {
  switch (week) {
    case 1:
      return day < 8;
    case 2:
      return day >= 8 && day <= 14;
    case 3:
      return day > 14;
    default:
      return true;
  }
}

}  // namespace

void AttendancePopup::registerType() {
  engine::ComponentRegistry::add<AttendancePopup>("AttendancePopup")
      .child("btnReward", &AttendancePopup::btnReward, "btnReward")
      .child("imgGauge", &AttendancePopup::imgGauge, "imgGauge")
      .child("textRewardNotice", &AttendancePopup::textRewardNotice, "textRewardNotice")
      .child("textRewardRemain", &AttendancePopup::textRewardRemain, "textRewardRemain")
      .child("rewardItem", &AttendancePopup::rewardItem, "rewardItem")
      .child("rt_gauge", &AttendancePopup::rt_gauge, "rt_gauge")
      .child("txt_title", &AttendancePopup::txt_title, "txt_title")
      .child("txt_jwajwa", &AttendancePopup::txt_jwajwa, "txt_jwajwa");
  // These names are what the scene's buttons refer to; renaming one here without the scene leaves
  // its button without an action.
  engine::UiActions::add<AttendancePopup>("onClick", &AttendancePopup::onClick);
  engine::UiActions::add<AttendancePopup>("onClickRelayReward",
                                          &AttendancePopup::onClickRelayReward);
  engine::UiActions::add<AttendancePopup>("onClickBigReward", &AttendancePopup::onClickBigReward);
  engine::UiActions::add<AttendancePopup>("onClose", &AttendancePopup::onClose);
}

void AttendancePopup::awake() {
  basePopup = object()->getComponent<Popup>();
  // The back key closes as the close button does, so the chain and the home
  // page's continuation still run.
  if (Popup* popup = basePopup.get())
    popup->callbackEscape = [self = engine::Handle<AttendancePopup>(this)] {
      if (AttendancePopup* p = self.get()) p->onClose();
    };
  engine::Object& self = *object();
  using questui::numbered;
  using questui::numberedWith;
  // A list that already holds entries is kept; only an empty one is filled by looking up numbered
  // children.
  if (img_big_reward.empty())
    img_big_reward = numberedWith<engine::RawImage>(self, "img_big_reward", kWeeks);
  if (txt_big_reward.empty())
    txt_big_reward = numberedWith<engine::Text>(self, "txt_big_reward", kWeeks);
  if (bg_reward.empty()) bg_reward = numberedWith<engine::RawImage>(self, "bg_reward", kWeeks);
  if (go_proc.empty()) {
    go_proc = numbered(self, "go_proc", kWeeks);
    // Filled together with go_proc so that the same index means the same week in both lists.
    for (const auto& proc : go_proc) txt_proc.emplace_back(textUnder(*proc.get(), "txt_proc"));
  }
  if (go_big_reward_cover.empty())
    go_big_reward_cover = numbered(self, "go_big_reward_cover", kWeeks);
  if (txt_relay_attend_amount.empty())
    txt_relay_attend_amount = numberedWith<engine::Text>(self, "txt_relay_attend_amount", kWeeks);
  if (go_cover_relay_attend.empty())
    go_cover_relay_attend = numbered(self, "go_cover_relay_attend", kWeeks);
  if (eff_reward.empty()) eff_reward = numbered(self, "eff_reward", kWeeks);
  if (qri.empty()) qri = numberedWith<QuestRewardItem>(self, "qri", kDays);
}

void AttendancePopup::onEnable() {
  nextOpen = false;
  const Popup* popup = basePopup.get();
  const auto& args = popup && popup->getData() ? popup->getData()->data : std::nullopt;
  // Without an argument the kind is 0: buildTrack then draws no track and onClick ignores the
  // press, while the relay part still shows.
  type = GameView::argInt(args, 0).value_or(0);
  const auto record = AttendanceLogic::getPlayerAttendance();
  if (type == 1) {
    // Sampled once at opening. A record stored while the popup is up does not change this answer,
    // though onClose still checks the record's event track id and status.
    nextOpen = record && record->btype_able > 0;
  } else if (type == COMBACK_ATTEND_TYPE) {
    // From here on the comeback kind is the regular track; only nextOpen remembers the difference,
    // so the drawing and claiming code sees 1.
    type = 1;
    nextOpen = true;
  }
  AttendanceLogic::onCallBack.add(buildDelegate(this));
  curModel.reset();
  engine::setText(textRewardNotice, "");
  engine::setText(textRewardRemain, "");
  if (ItemSlot* slot = rewardItem.get()) slot->Clear();
  // The full width is read only on the first opening, because Build shrinks this same object. With
  // a 280 wide gauge and 3 days in a row Build leaves 120, and reading it again would make 120 the
  // new full width.
  if (!gaugeTaken) {
    gaugeTaken = true;
    init_gauge_x = questui::widthOf(rt_gauge);
  }
  Build();
}

void AttendancePopup::onDisable() {
  AttendanceLogic::onCallBack.remove(buildDelegate(this));
  // The event popup clears it when the close chained into it; a chain that
  // did not happen (no event track) leaves nobody else to.
  if (Game::first_login && !chained) Game::first_login = false;
  chained = false;
}

// The week is that of the next day to claim, not of the last one claimed: with 7 days claimed the
// next is day 8, so the page already turns to week 2.
int AttendancePopup::currentWeek(int claimed) {
  return claimed <= 6 ? 1 : claimed <= 13 ? 2 : 3;
}

float AttendancePopup::completionWidth(int claimed, int period) {
  if (claimed < 1 || period < 1) return 0;
  // The cast keeps the division from dropping to 0 for an unfinished track. 5 of 28 days gives
  // 82.14 units, cut to 82; 30 of 28 is capped at 460.
  const float share = std::min(1.0f, static_cast<float>(claimed) / static_cast<float>(period));
  return std::trunc(share * kBarWidth);
}

void AttendancePopup::Build() {
  buildTrack();
  // With no record stored the gauge is drawn empty and the relay covers stay hidden, instead of
  // keeping what an earlier draw left.
  const auto record = AttendanceLogic::getPlayerAttendance();
  const int inRow = record ? record->atype_cnt : 0;
  // Days in a row beyond the week fill the gauge, no further.
  const float share = std::clamp(static_cast<float>(inRow) / 7.0f, 0.0f, 1.0f);
  questui::setWidth(rt_gauge, share * init_gauge_x);
  for (int step = 1; step <= kWeeks; ++step) {
    const auto i = static_cast<std::size_t>(step - 1);
    if (engine::Text* amount = at(txt_relay_attend_amount, i))
      amount->setText(
          std::to_string(Value::getValueInt("ValueRelayAttendReward" + std::to_string(step))));
    show(go_cover_relay_attend, i, record && record->chkRelayRewardGet(step));
  }
  buildRelayGlows();
  TextureLoader::loadComplete();
}

void AttendancePopup::buildRelayGlows() {
  const auto record = AttendanceLogic::getPlayerAttendance();
  for (std::size_t i = 0; i < eff_reward.size(); ++i) {
    const int step = static_cast<int>(i) + 1;
    // The step test must come before kRelayDays[i], which has three entries, in case the list
    // holds more glows. With 5 days in a row and step 1 already taken, only step 2 glows.
    const bool ready = record && step <= kWeeks && !record->chkRelayRewardGet(step) &&
                       record->atype_cnt >= kRelayDays[i];
    engine::setActive(eff_reward[i], ready);
  }
}

// Titles are emptied first and written last, so any early return leaves them blank. The claimed
// count, status and id must all come from the same track, the a fields for the regular one and the
// b fields for the event one.
void AttendancePopup::buildTrack() {
  engine::setText(txt_title, "");
  engine::setText(txt_jwajwa, "");
  const auto record = AttendanceLogic::getPlayerAttendance();
  if (!record || (type != 1 && type != 2)) return;
  const bool regular = type == 1;
  const int claimed = regular ? record->atype_idx : record->btype_idx;
  // Status 2 is the only value that makes the completion button pressable; otherwise it is inert
  // and gray.
  const bool completable = (regular ? record->atype_status : record->btype_status) == 2;
  curModel = AttendanceLogic::getModel(regular ? record->atype_id : record->btype_id);
  if (!curModel) return;

  if (ItemSlot* slot = rewardItem.get())
    slot->onBuild(RewardItem(std::optional<std::string_view>(curModel->reward)), false);
  // With 5 days claimed of 28 this reads "5/28" and the notice below is given 23.
  engine::setText(textRewardRemain,
                  std::to_string(claimed) + "/" + std::to_string(curModel->period));
  if (engine::Image* bar = imgGauge.get())
    bar->object()->setSize(completionWidth(claimed, curModel->period), kBarHeight);
  engine::setText(textRewardNotice, text("ID_POPUP_ATTENDANCE_MSG_LAST_REWARD_MSG_NOTICE",
                                         { std::to_string(curModel->period - claimed) }));
  if (engine::Button* claim = btnReward.get()) {
    claim->setInteractable(completable);
    if (auto* look = claim->object()->getComponent<engine::Image>())
      look->setMaterial(completable ? nullptr : ImageLoader::grayMaterial);
  }

  const AttendanceLogic::ItemList* days = AttendanceLogic::getAttendanceItemList(curModel->id);
  if (!days) return;
  buildWeek(claimed);
  const int week = currentWeek(claimed);
  std::size_t big = 0;
  std::size_t cell = 0;
  for (const auto& day : *days) {
    if (!day) continue;
    // Counted over the whole list, before the week filter, so all big rewards show whatever the
    // current week is. The slot is the order of arrival: days 7, 14 and 21 in ascending order take
    // slots 0, 1 and 2. The test above 0 keeps out day 0, which also divides by 7.
    if (day->idx > 0 && day->idx % 7 == 0) buildBigReward(big++, *day);
    // The last week has no upper end, so a 28 day track yields 14 days here; with seven cells,
    // days 15 to 21 are drawn and the rest fall past the list.
    const bool current = week == 1   ? day->idx <= 7
                         : week == 2 ? day->idx >= 8 && day->idx <= 14
                                     : day->idx >= 15;
    if (!current) continue;
    // Only the cells the scene gives are filled.
    if (QuestRewardItem* c = at(qri, cell)) c->attendBuild(curModel->id, day->idx, type);
    ++cell;
  }
  engine::setText(txt_title, curModel->GetTitle());
  engine::setText(txt_jwajwa, curModel->GetDetail());
}

void AttendancePopup::buildWeek(int claimed) {
  // Everything is hidden first because Build runs again on the same objects, and a claim can move
  // the progress box from one week to the next.
  for (std::size_t i = 0; i < kWeeks; ++i) {
    show(go_proc, i, false);
    show(go_big_reward_cover, i, false);
  }
  const int week = currentWeek(claimed);
  const std::string process = text("ID_POPUP_ATTENDANCE_MSG_PROCESS_TEXT");
  const auto progress = [&](std::size_t i, int shown) {
    show(go_proc, i, true);
    if (i < txt_proc.size()) engine::setText(txt_proc[i], process + std::to_string(shown) + "/7");
  };
  // Covers mark finished weeks and the progress box the running one. 9 claimed gives cover 1 and
  // "2/7" in box 2; 16 gives covers 1 and 2 and "2/7" in box 3; from 21 on all three covers show
  // and no box does.
  if (week == 1) {
    progress(0, claimed);
  } else if (week == 2) {
    progress(1, claimed - 7);
    show(go_big_reward_cover, 0, true);
  } else {
    show(go_big_reward_cover, 0, true);
    show(go_big_reward_cover, 1, true);
    if (claimed >= 21)
      show(go_big_reward_cover, 2, true);
    else
      progress(2, claimed - 14);
  }
}

void AttendancePopup::buildBigReward(std::size_t i, const AttendanceItem& day) {
  // Drops a fourth or later big reward, such as day 28, when both lists hold three. If only one
  // list is short, `at` gives null for it and the other part is still drawn.
  if (i >= img_big_reward.size() && i >= txt_big_reward.size()) return;
  const std::optional<RewardItem> reward = attendview::dayReward(day.aid, day.idx);
  std::string label;
  if (reward)
    label = reward->getName() + "<color=#bc2119>x" +
            std::to_string(attendview::shownAmount(
                *reward, { "SummonTicket", "LevelupPieceSelect", "EquipRandom" })) +
            "</color>";
  attendview::showLargeReward(reward, at(img_big_reward, i), at(txt_big_reward, i),
                              at(bg_reward, i), label);
}

// Changes only the day cells; progress, covers and titles stay on the current week. The next Build
// puts the current week back into the cells.
void AttendancePopup::fillWeek(int week) {
  if (!curModel) return;
  const AttendanceLogic::ItemList* days = AttendanceLogic::getAttendanceItemList(curModel->id);
  if (!days) return;
  std::size_t cell = 0;
  for (const auto& day : *days) {
    if (!day || !inWeek(week, day->idx)) continue;
    if (QuestRewardItem* c = at(qri, cell)) c->attendBuild(curModel->id, day->idx, type);
    ++cell;
  }
}

void AttendancePopup::onClickBigReward(int week) {
  fillWeek(week);
}

void AttendancePopup::onClick() {
  if (!curModel || type == 0) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  AttendanceLogic::doAttendanceGetRewardLast(type, curModel->id);
}

void AttendancePopup::onClickRelayReward(int step) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // A step the relay does not have asks for nothing.
  if (step < 1 || step > kWeeks) return;
  const auto record = AttendanceLogic::getPlayerAttendance();
  if (!record || record->chkRelayRewardGet(step) || record->atype_cnt < kRelayDays[step - 1])
    return;
  // The answer may arrive after the popup is gone, so the handler holds a handle and checks it
  // instead of keeping `this`.
  AttendanceLogic::getAttendanceRelayReward(step, [self = engine::Handle<AttendancePopup>(this)] {
    if (AttendancePopup* p = self.get()) p->buildRelayGlows();
  });
}

void AttendancePopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  const auto record = AttendanceLogic::getPlayerAttendance();
  const bool chain =
      type == 1 && record && record->btype_id > 0 && record->btype_status > 0 && nextOpen;
  // Must be set before closePopup, since closing leads to onDisable, which reads and then clears
  // the member. The local `chain` survives that and steers the branch below.
  chained = chain;
  if (Popup* popup = basePopup.get()) popup->closePopup();
  // The home page's continuation is skipped when the event popup opens, so the two do not run on
  // top of each other.
  if (chain) {
    GameView::loadPopupSimple("event_attend", GameView::Args {});
  } else if (Quest2Data::mainPageCallback) {
    Quest2Data::mainPageCallback();
  }
  if (GameView::callbackAttendanceSe) {
    // Taken out and cleared before the call, so it runs once and a callback that stores a new one
    // does not have it wiped afterwards. This runs whether or not the event popup was opened.
    GameView::Action once = std::move(GameView::callbackAttendanceSe);
    GameView::callbackAttendanceSe = nullptr;
    once();
  }
}
