/*
 * Fills the daily quest popup from the shared quest store: a scrolling list of quest rows, a point
 * gauge, and the point rewards with their reached and claimed marks. Enabling runs clear and then
 * build; a claimed reward runs build alone, so build has to work over an already filled view. Rows
 * are made once, then hidden and reused. Callbacks handed to other code hold a Handle and check
 * it, because the popup may be gone when they run.
 */
#include "campaign/DailyQuestPopup.h"

#include "campaign/DailyQuestSlot.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void DailyQuestPopup::registerType() {
  engine::ComponentRegistry::add<DailyQuestPopup>("DailyQuestPopup")
      .field("img_complete", &DailyQuestPopup::img_complete)
      .field("arr_qri", &DailyQuestPopup::arr_qri)
      .field("eff_point_complete", &DailyQuestPopup::eff_point_complete)
      .child("go_daily_quest_slot", &DailyQuestPopup::go_daily_quest_slot, "go_daily_quest_slot")
      .child("tr_parent_scroll", &DailyQuestPopup::tr_parent_scroll, "tr_parent_scroll")
      .child("txt_daily_point", &DailyQuestPopup::txt_daily_point, "txt_daily_point")
      .child("txt_gauge", &DailyQuestPopup::txt_gauge, "txt_gauge")
      .child("rt_gauge", &DailyQuestPopup::rt_gauge, "rt_gauge");
  engine::UiActions::add<DailyQuestPopup>("onClickBtnReward", &DailyQuestPopup::onClickBtnReward);
  engine::UiActions::add<DailyQuestPopup>("onClose", &DailyQuestPopup::onClose);
}

// Without a player record the points count as 0, so the gauge still has a number to show.
int DailyQuestPopup::points() {
  return Quest2Data::playerQuest2 ? Quest2Data::playerQuest2->daily_point : 0;
}

// The index starts at 1: threshold(2) reads "ValueDailyPoint2". The last one, kRewardCount, is
// also the full mark of the gauge.
int DailyQuestPopup::threshold(int idx) {
  return Value::getValueInt("ValueDailyPoint" + std::to_string(idx));
}

void DailyQuestPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

// clear has to come first: it takes the gauge's full width before build changes it, and re-arms
// the reward text that build picks up.
void DailyQuestPopup::onEnable() {
  clear();
  questui::holdStore(this);
  build();
  TextureLoader::loadComplete();
}

void DailyQuestPopup::onDisable() {
  questui::releaseStore(this);
}

void DailyQuestPopup::clear() {
  // Each array is searched for only while empty, so references already filled in stay, and later
  // enables skip the search.
  if (img_complete.empty())
    img_complete = questui::numbered(*object(), "img_complete", kRewardCount);
  if (arr_qri.empty())
    arr_qri = questui::numberedWith<QuestRewardItem>(*object(), "qri", kRewardCount);
  if (eff_point_complete.empty())
    eff_point_complete = questui::numbered(*object(), "eff_point_complete", kRewardCount);
  engine::setActive(go_daily_quest_slot, false);
  // Measured once, before the first build resizes the gauge. A second measurement would take the
  // shortened bar for the full width.
  if (!isSetGaugeSize && rt_gauge) {
    gauge_size_x = questui::widthOf(rt_gauge);
    isSetGaugeSize = true;
  }
  // Scrolls the vertical list back to its start; the other coordinates are kept.
  if (engine::Object* content = tr_parent_scroll.get()) {
    engine::Vec3 p = content->localPosition();
    p.y = 0;
    content->setLocalPosition(p);
  }
  engine::Handle<DailyQuestPopup> self(this);
  // The callback sits in a static and can outlast this popup, hence the Handle.
  Quest2Data::tutoCloseCallback = [self] {
    if (DailyQuestPopup* p = self.get()) p->onClose();
  };
  for (const auto& mark : img_complete) engine::setActive(mark, false);
  get_group_reward = false;
  for (const auto& eff : eff_point_complete) engine::setActive(eff, false);
}

void DailyQuestPopup::clearListQuestSlot() {
  for (const auto& row : list_go_daily_quest_slot) engine::setActive(row, false);
}

// Slot n shows quest n of the sorted list. With 5 rows kept and 3 quests, rows 3 and 4 stay hidden
// by clearListQuestSlot.
void DailyQuestPopup::build() {
  auto list = Quest2Data::getQuestList(1);
  clearListQuestSlot();
  QuestLogic2::sortQuestView(list, true);
  std::size_t n = 0;
  for (const auto& quest : list) {
    if (n >= list_go_daily_quest_slot.size()) {
      DailyQuestSlot* made = questui::makeRow<DailyQuestSlot>(go_daily_quest_slot.get(), nullptr,
                                                              tr_parent_scroll.get());
      // If no row could be made, the remaining quests would fail in the same place, so the loop
      // stops with the rows it has.
      if (!made) break;
      list_go_daily_quest_slot.emplace_back(made);
    }
    if (DailyQuestSlot* row = list_go_daily_quest_slot[n].get()) {
      row->build(quest);
      row->object()->setActive(true);
    }
    // Only the first quest after sorting supplies the reward text, once per enable. A rebuild
    // after a claim keeps it, even if the sort now puts another quest first.
    if (n == 0 && !get_group_reward) {
      get_group_reward = true;
      str_reward = quest->group_reward;
    }
    ++n;
  }

  const int p = points();
  // Measured against the last threshold: 40 points with a last threshold of 100 reads "40 / 100".
  const int m = threshold(kRewardCount);
  const std::string line = std::to_string(p) + " / " + std::to_string(m);
  engine::setText(txt_daily_point, line);
  engine::setText(txt_gauge, line);
  questui::setWidth(
      rt_gauge, questui::gaugeWidth(static_cast<float>(p), static_cast<float>(m), gauge_size_x));
  checkPointComplete();
  auto record = Quest2Data::playerQuest2;
  // Rewards are numbered from 1, so array index 0 asks for reward 1. Without a record no mark is
  // shown.
  for (std::size_t i = 0; i < img_complete.size(); ++i)
    engine::setActive(img_complete[i],
                      record && record->chkGetDailyReward(static_cast<int>(i) + 1));
  if (str_reward.empty()) return;
  const std::vector<std::string> parts = questui::splitRewards(str_reward);
  // Stops at the shorter of the two, so surplus rewards or surplus cells are left alone.
  for (std::size_t i = 0; i < parts.size() && i < arr_qri.size(); ++i)
    if (QuestRewardItem* cell = arr_qri[i].get())
      cell->build(RewardItem(std::optional<std::string_view>(parts[i])));
}

void DailyQuestPopup::checkPointComplete() {
  const int p = points();
  // Every threshold reached lights its effect, claimed or not: 40 points against 20, 40 and 60
  // light the first two.
  for (std::size_t i = 0; i < eff_point_complete.size(); ++i)
    engine::setActive(eff_point_complete[i], p >= threshold(static_cast<int>(i) + 1));
}

void DailyQuestPopup::onClickBtnReward(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Rejected before threshold turns the index into a value key.
  if (idx < 1 || idx > kRewardCount) return;
  if (points() < threshold(idx)) return;
  engine::Handle<DailyQuestPopup> self(this);
  // The rebuild waits for the reward call's callback, so the marks are drawn from the store as it
  // stands then.
  QuestLogic2::getDailyReward(idx, [self] {
    if (DailyQuestPopup* p = self.get()) p->build();
  });
}

void DailyQuestPopup::onLevelUpEffect() {
  GameView::runLevelupEffectNew(&QuestLogic2::onAfterItemEffect);
}

void DailyQuestPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (GameView::onCallbackPackageStatus) GameView::onCallbackPackageStatus();
}
