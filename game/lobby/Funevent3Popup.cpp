/*
 * Fills parallel rows of widgets, one entry per monster group, from the stored kill-goal record,
 * and sends the claims. The widgets are collected once in awake into vectors indexed from 0; build
 * then redraws dates, bars, counts, buttons and pictures. A claim sets lock_btn, goes to
 * FuneventLogic and comes back through completeReq, which unlocks and rebuilds. The rows are read
 * through at and handleAt, so a short row leaves an entry undrawn instead of reading past its end.
 * awake must come before the first build, which measures the full bar widths and keeps them.
 */
#include "lobby/Funevent3Popup.h"

#include <string>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/EventMain.h"
#include "lobby/Funevent.h"
#include "lobby/FuneventData.h"
#include "lobby/FuneventLogic.h"
#include "protocol/Value.h"
#include "rewards/RewardItem.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

constexpr const char* kDailyRewards = "ValueDailyRewardFun3";
constexpr const char* kLastRewards = "ValueLastRewardFun3";

// Entry idx (from 0) of a comma-separated reward value; none when the value
// lacks it (logged).
std::optional<RewardItem> rewardEntry(const char* valueKey, int idx) {
  const auto entries = questui::splitRewards(Value::getValueString(valueKey));
  // An empty entry counts as missing, so no RewardItem is made from empty text.
  if (idx < 0 || static_cast<std::size_t>(idx) >= entries.size() ||
      entries[static_cast<std::size_t>(idx)].empty()) {
    Log::w(std::string("kill goals: ") + valueKey + " has no entry " + std::to_string(idx));
    return std::nullopt;
  }
  return RewardItem(entries[static_cast<std::size_t>(idx)]);
}

void setClaim(const engine::Handle<engine::Button>& button, const engine::ObjectHandle& cover,
              bool on) {
  questui::setInteractable(button, on);
  engine::setActive(cover, !on);
}

template <class T>
engine::Handle<T> handleAt(const std::vector<engine::Handle<T>>& row, int k) {
  // An index past the end gives an empty handle. A negative k becomes a huge size_t and so ends up
  // there too.
  return static_cast<std::size_t>(k) < row.size() ? row[static_cast<std::size_t>(k)]
                                                  : engine::Handle<T>();
}

template <class T>
T* at(const std::vector<engine::Handle<T>>& row, int k) {
  return handleAt(row, k).get();
}

const engine::ObjectHandle& at(const std::vector<engine::ObjectHandle>& row, int k) {
  // The result is a reference, so the fallback must outlive the call: one shared empty handle
  // serves every index out of range.
  static const engine::ObjectHandle none;
  return static_cast<std::size_t>(k) < row.size() ? row[static_cast<std::size_t>(k)] : none;
}

}  // namespace

void Funevent3Popup::registerType() {
  engine::ComponentRegistry::add<Funevent3Popup>("Funevent3Popup")
      .child("txt_term", &Funevent3Popup::txt_term, "txt_term");
  engine::UiActions::add<Funevent3Popup>("onClickGetDailyReward",
                                         &Funevent3Popup::onClickGetDailyReward);
  engine::UiActions::add<Funevent3Popup>("onClickGetLastReward",
                                         &Funevent3Popup::onClickGetLastReward);
  engine::UiActions::add<Funevent3Popup>("onClickImgDailyReward",
                                         &Funevent3Popup::onClickImgDailyReward);
  engine::UiActions::add<Funevent3Popup>("onClickImgLastReward",
                                         &Funevent3Popup::onClickImgLastReward);
  engine::UiActions::add<Funevent3Popup>("onClickGuide", &Funevent3Popup::onClickGuide);
  engine::UiActions::add<Funevent3Popup>("onClose", &Funevent3Popup::onClose);
}

void Funevent3Popup::awake() {
  basePopup = object()->getComponent<Popup>();
  engine::Object& self = *object();
  // The first row stands for all ten: once it is filled, a further awake keeps the handles already
  // found.
  if (!rt_last_gauge.empty()) return;
  rt_last_gauge = questui::numbered(self, "rt_last_gauge", kGroups);
  rt_daily_gauge = questui::numbered(self, "rt_daily_gauge", kGroups);
  txt_last_gauge = questui::numberedWith<engine::Text>(self, "txt_last_gauge", kGroups);
  txt_daily_gauge = questui::numberedWith<engine::Text>(self, "txt_daily_gauge", kGroups);
  rimg_last_reward = questui::numberedWith<engine::RawImage>(self, "rimg_last_reward", kGroups);
  rimg_daily_reward = questui::numberedWith<engine::RawImage>(self, "rimg_daily_reward", kGroups);
  btn_get_last_reward = questui::numberedWith<engine::Button>(self, "btn_get_last_reward", kGroups);
  btn_get_daily_reward =
      questui::numberedWith<engine::Button>(self, "btn_get_daily_reward", kGroups);
  go_btn_last_cover = questui::numbered(self, "go_btn_last_cover", kGroups);
  go_btn_daily_cover = questui::numbered(self, "go_btn_daily_cover", kGroups);
}

void Funevent3Popup::onEnable() {
  build();
  TextureLoader::loadComplete();
}

std::shared_ptr<GameEvent> Funevent3Popup::findEventRow() {
  const std::string platform = EventMain::platformWord();
  // The first row matching all three fields wins, and null rows are skipped.
  for (const auto& row : EventMain::getEventList())
    if (row && row->type == "check" && row->value1 == "fun3" && row->value2 == platform) return row;
  return nullptr;
}

// The width grows in proportion: a full width of 200 gives 100 at 50 of 100, and 300 at 150 of
// 100. The goal test also prevents a division by zero.
float Funevent3Popup::barWidth(float full, int count, int goal) {
  if (goal < 1) return 0;
  return full * static_cast<float>(count) / static_cast<float>(goal);
}

void Funevent3Popup::build() {
  // Each rebuild releases the claim lock, including the one from onEnable, so a popup shown again
  // does not stay locked by an earlier claim.
  unlockBtn();
  game_event = findEventRow();
  if (game_event) {
    engine::setText(txt_term, L::get("ID_POPUP_FUN_EVENT3_MSG_TEXT_TERM",
                                     { ClientTime::getTimeToStrNoHour(game_event->start_at),
                                       ClientTime::getTimeToStrNoHour(game_event->end_at) })
                                  .value_or(std::string()));
  } else {
    Log::w("kill goals: the event list has no fun3 row for " + EventMain::platformWord());
    engine::setText(txt_term, std::string());
  }
  // Measured once, before buildRows changes the bars. A second measuring would take a drawn bar
  // for a full one: 200 drawn at half is 100, and the next drawing at half would give 50.
  if (!setWidth) {
    setWidth = true;
    for (int k = 0; k < kGroups; ++k) {
      default_width_last_gauge[static_cast<std::size_t>(k)] =
          questui::widthOf(at(rt_last_gauge, k));
      default_width_daily_gauge[static_cast<std::size_t>(k)] =
          questui::widthOf(at(rt_daily_gauge, k));
    }
  }
  const std::shared_ptr<Funevent3> record = FuneventData::getFunevent3();
  if (!record) Log::w("kill goals: no kill-goal record");
  // A null record is passed on rather than ending the drawing here, so that old counts are cleared
  // and the buttons closed. The pictures come from the reward values and do not need the record.
  buildRows(record.get());
  showPictures();
}

void Funevent3Popup::buildRows(const Funevent3* f) {
  const int maxLast = Value::getValueInt("MaxLastFunevent3");
  const int maxDaily = Value::getValueInt("MaxDailyFunevent3");
  struct Row {
    int last, lastTaken, daily, dailyTaken;
  };
  // Gathers the record's numbered fields so that one loop can serve the three groups. The test of
  // f has to come before a field is read; without a record each Row holds zeros.
  const Row rows[kGroups] = {
    f ? Row { f->cnt_last1, f->get_last_reward1, f->cnt_daily1, f->get_reward1 } : Row {},
    f ? Row { f->cnt_last2, f->get_last_reward2, f->cnt_daily2, f->get_reward2 } : Row {},
    f ? Row { f->cnt_last3, f->get_last_reward3, f->cnt_daily3, f->get_reward3 } : Row {},
  };
  for (int k = 0; k < kGroups; ++k) {
    const Row& r = rows[k];
    const std::size_t i = static_cast<std::size_t>(k);
    questui::setWidth(at(rt_last_gauge, k),
                      barWidth(default_width_last_gauge[i], f ? r.last : 0, maxLast));
    questui::setWidth(at(rt_daily_gauge, k),
                      barWidth(default_width_daily_gauge[i], f ? r.daily : 0, maxDaily));
    if (engine::Text* t = at(txt_last_gauge, k))
      t->setText(f ? std::to_string(r.last) + "/" + std::to_string(maxLast) : std::string());
    if (engine::Text* t = at(txt_daily_gauge, k))
      t->setText(f ? std::to_string(r.daily) + "/" + std::to_string(maxDaily) : std::string());
    // A taken flag of 0 leaves the button open whatever the count, and 1 covers it. The test of f
    // keeps the zeroed rows of an absent record from reading as open claims.
    setClaim(handleAt(btn_get_last_reward, k), at(go_btn_last_cover, k), f && r.lastTaken < 1);
    setClaim(handleAt(btn_get_daily_reward, k), at(go_btn_daily_cover, k), f && r.dailyTaken < 1);
  }
}

void Funevent3Popup::showPictures() {
  for (const auto& [key, row] : { std::pair { kLastRewards, &rimg_last_reward },
                                  std::pair { kDailyRewards, &rimg_daily_reward } })
    for (int i = 0; i < kGroups; ++i) {
      engine::RawImage* img = at(*row, i);
      if (!img) continue;
      const std::optional<RewardItem> reward = rewardEntry(key, i);
      // Switched both ways, so a picture hidden for want of an entry comes back when a later build
      // finds one.
      img->object()->setActive(reward.has_value());
      if (reward) reward->setRewardImageNoText(*reward, img);
    }
}

void Funevent3Popup::onClickGetDailyReward(int idx) {
  // One flag serves both claim rows: a daily claim under way also drops taps on the event-long
  // ones. The pictures, the guide and the close do not test it.
  if (lock_btn) return;
  lockBtn();
  SoundManager::playSound(SoundManager::kEffect, "click");
  FuneventLogic::doGetDailyRewardFun3(idx, [self = engine::Handle<Funevent3Popup>(this)] {
    if (Funevent3Popup* p = self.get()) p->completeReq();
  });
}

void Funevent3Popup::onClickGetLastReward(int idx) {
  if (lock_btn) return;
  lockBtn();
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The popup can be closed while a claim is under way, so the handle is tested before the answer
  // touches it.
  FuneventLogic::doGetLastRewardFun3(idx, [self = engine::Handle<Funevent3Popup>(this)] {
    if (Funevent3Popup* p = self.get()) p->completeReq();
  });
}

void Funevent3Popup::completeReq() {
  unlockBtn();
  build();
}

void Funevent3Popup::onClickImgDailyReward(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (const auto reward = rewardEntry(kDailyRewards, idx))
    GameView::loadPopupSimple("item_info", GameView::Args { std::any(*reward) });
}

void Funevent3Popup::onClickImgLastReward(int idx) {
  // The click sounds even when the entry is missing; in that case no popup opens.
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (const auto reward = rewardEntry(kLastRewards, idx))
    GameView::loadPopupSimple("item_info", GameView::Args { std::any(*reward) });
}

void Funevent3Popup::onClickGuide() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("gacha_detail",
                            GameView::Args { Value::getValueString("ValueFunevent3Detail") });
}

void Funevent3Popup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
