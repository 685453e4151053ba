/*
 * Shows the achievement quests as a summary page and four category lists, with an alarm mark per
 * category. Opening the popup resets it, subscribes it to quest updates and draws it; after that,
 * quest updates, tab clicks and cover clicks all end in build, which draws the page chosen by
 * cur_tab. The list page filters by str_tab, which setTab derives, so setTab must run after
 * cur_tab changes and before build. The full gauge widths are measured once, before anything is
 * drawn, and scale each later gauge.
 */
#include "campaign/AchievementPopup.h"

#include <algorithm>

#include "campaign/AchievementSlot.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

// Made afresh for both add and remove, so the two must bind the same popup and method for the
// removal to find its entry.
engine::Delegate<void()> buildDelegate(AchievementPopup* popup) {
  return engine::Delegate<void()>::bind(popup, &AchievementPopup::build);
}

engine::Delegate<void()> alarmDelegate(AchievementPopup* popup) {
  return engine::Delegate<void()>::bind(popup, &AchievementPopup::BuildTabAlarm);
}

// The index of the category in kCategories; -1 for none of them.
int categoryIndex(const std::string& category) {
  // The index also gives the tab (index + 2) and the summary line (index + 1), so the order of
  // kCategories has to match both.
  for (std::size_t i = 0; i < AchievementPopup::kCategories.size(); ++i)
    if (category == AchievementPopup::kCategories[i]) return static_cast<int>(i);
  return -1;
}

// The target of a step: its table row's count, or the quest's own target
// when the table lacks the row.
int targetOf(const Quest2& quest) {
  auto row = Quest2Data::getModel2(quest.group_id, quest.idx);
  return row ? row->count : quest.max_count;
}

// The count is capped at the target, so 30 of 20 gives 1, not 1.5. A target of 0 or less gives 0
// and avoids the division.
float progressOf(const Quest2& quest) {
  const int target = targetOf(quest);
  if (target <= 0) return 0;
  return static_cast<float>(std::min(quest.count, target)) / static_cast<float>(target);
}

}  // namespace

void AchievementPopup::registerType() {
  engine::ComponentRegistry::add<AchievementPopup>("AchievementPopup")
      .field("btn_tab", &AchievementPopup::btn_tab)
      .field("btn_tab_select", &AchievementPopup::btn_tab_select)
      .field("alarmComplete", &AchievementPopup::alarmComplete)
      .child("go_achievement_slot", &AchievementPopup::go_achievement_slot, "go_achievement_slot")
      .child("go_scroll_view", &AchievementPopup::go_scroll_view, "go_scroll_view")
      .child("tr_parent_scroll", &AchievementPopup::tr_parent_scroll,
             "go_scroll_view/tr_parent_scroll")
      .child("go_summray_main", &AchievementPopup::go_summray_main, "go_summray_main")
      .child("txt_total", &AchievementPopup::txt_total, "go_summray_main/txt_total")
      .child("txt_total_ratio", &AchievementPopup::txt_total_ratio,
             "go_summray_main/txt_total_ratio")
      .child("rt_total", &AchievementPopup::rt_total, "go_summray_main/rt_total")
      .child("txt_normal", &AchievementPopup::txt_normal, "go_summray_main/txt_normal")
      .child("txt_normal_ratio", &AchievementPopup::txt_normal_ratio,
             "go_summray_main/txt_normal_ratio")
      .child("rt_normal", &AchievementPopup::rt_normal, "go_summray_main/rt_normal")
      .child("txt_grow", &AchievementPopup::txt_grow, "go_summray_main/txt_grow")
      .child("txt_grow_ratio", &AchievementPopup::txt_grow_ratio, "go_summray_main/txt_grow_ratio")
      .child("rt_grow", &AchievementPopup::rt_grow, "go_summray_main/rt_grow")
      .child("txt_stage", &AchievementPopup::txt_stage, "go_summray_main/txt_stage")
      .child("txt_stage_ratio", &AchievementPopup::txt_stage_ratio,
             "go_summray_main/txt_stage_ratio")
      .child("rt_stage", &AchievementPopup::rt_stage, "go_summray_main/rt_stage")
      .child("txt_battleRoad", &AchievementPopup::txt_battleRoad, "go_summray_main/txt_battleRoad")
      .child("txt_battleRoad_ratio", &AchievementPopup::txt_battleRoad_ratio,
             "go_summray_main/txt_battleRoad_ratio")
      .child("rt_battleRoad", &AchievementPopup::rt_battleRoad, "go_summray_main/rt_battleRoad")
      .child("txt_quest1_detail", &AchievementPopup::txt_quest1_detail,
             "go_summray_main/txt_quest1_detail")
      .child("txt_quest1_count", &AchievementPopup::txt_quest1_count,
             "go_summray_main/txt_quest1_count")
      .child("rt_quest1_gauge", &AchievementPopup::rt_quest1_gauge,
             "go_summray_main/rt_quest1_gauge")
      .child("txt_quest2_detail", &AchievementPopup::txt_quest2_detail,
             "go_summray_main/txt_quest2_detail")
      .child("txt_quest2_count", &AchievementPopup::txt_quest2_count,
             "go_summray_main/txt_quest2_count")
      .child("rt_quest2_gauge", &AchievementPopup::rt_quest2_gauge,
             "go_summray_main/rt_quest2_gauge")
      .child("txt_quest3_detail", &AchievementPopup::txt_quest3_detail,
             "go_summray_main/txt_quest3_detail")
      .child("txt_quest3_count", &AchievementPopup::txt_quest3_count,
             "go_summray_main/txt_quest3_count")
      .child("rt_quest3_gauge", &AchievementPopup::rt_quest3_gauge,
             "go_summray_main/rt_quest3_gauge")
      .child("txt_achievement_name", &AchievementPopup::txt_achievement_name,
             "go_summray_main/txt_achievement_name");
  engine::UiActions::add<AchievementPopup>("onClickTab", &AchievementPopup::onClickTab);
  engine::UiActions::add<AchievementPopup>("onClickBtnCover", &AchievementPopup::onClickBtnCover);
  engine::UiActions::add<AchievementPopup>("onClose", &AchievementPopup::onClose);
}

// The pointers lead into this popup's own members, so a line must not outlive it. The total comes
// first and the categories follow in the order buildSummary counts them.
std::array<AchievementPopup::Line, 5> AchievementPopup::lines() {
  return { Line { &txt_total, &txt_total_ratio, &rt_total, &size_total_x },
           Line { &txt_normal, &txt_normal_ratio, &rt_normal, &size_normal_x },
           Line { &txt_grow, &txt_grow_ratio, &rt_grow, &size_grow_x },
           Line { &txt_stage, &txt_stage_ratio, &rt_stage, &size_stage_x },
           Line { &txt_battleRoad, &txt_battleRoad_ratio, &rt_battleRoad, &size_battleRoad_x } };
}

// Besides the widgets, each place carries the string in which buildSummary leaves the quest's
// category for onClickBtnCover to read.
std::array<AchievementPopup::Place, 3> AchievementPopup::places() {
  return { Place { &txt_quest1_detail, &txt_quest1_count, &rt_quest1_gauge, &size_quest1_x,
                   &str_tab_cover1 },
           Place { &txt_quest2_detail, &txt_quest2_count, &rt_quest2_gauge, &size_quest2_x,
                   &str_tab_cover2 },
           Place { &txt_quest3_detail, &txt_quest3_count, &rt_quest3_gauge, &size_quest3_x,
                   &str_tab_cover3 } };
}

std::string AchievementPopup::categoryOf(const Quest2& quest) {
  auto row = Quest2Data::getModel2(quest.group_id, quest.idx);
  return row ? row->GetGroupName() : std::string();
}

// Whole percent in integers, so 57 of 100 reads 57 and 999 of 1000 reads 99.
std::string AchievementPopup::percentText(int done, int total) {
  if (total <= 0) return "0%";
  // Widened before the multiplication, since `done * 100` would overflow a 32-bit int from
  // 21,474,837 on.
  return std::to_string(static_cast<long long>(done) * 100 / total) + "%";
}

void AchievementPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

// clear must come before build, which needs the measured widths and a valid tab. The explicit
// build draws the first state without waiting for an update.
void AchievementPopup::onEnable() {
  clear();
  Quest2Data::checkReachQuest2List();
  Quest2Data::onQuest2Updater.add(buildDelegate(this));
  AchievementSlot::onRewardCallBack.add(alarmDelegate(this));
  build();
  TextureLoader::loadComplete();
}

// Undoes the subscriptions of onEnable; left in place, they would keep redrawing a hidden popup
// and pile up with each opening.
void AchievementPopup::onDisable() {
  Quest2Data::onQuest2Updater.remove(buildDelegate(this));
  AchievementSlot::onRewardCallBack.remove(alarmDelegate(this));
}

void AchievementPopup::clear() {
  if (btn_tab.empty()) btn_tab = questui::numbered(*object(), "btn_tab", 5);
  if (btn_tab_select.empty()) btn_tab_select = questui::numbered(*object(), "btn_tab_select", 5);
  // Four alarms for five tabs, because the summary tab has none.
  if (alarmComplete.empty()) alarmComplete = questui::numbered(*object(), "alarmComplete", 4);
  engine::setActive(go_achievement_slot, false);
  cur_tab = 1;
  setTab(1);
  engine::setActive(go_scroll_view, false);
  engine::setActive(go_summray_main, true);
  // Drawing shrinks the gauges, so measuring again on a later opening would take a shrunken width
  // as full: a 300 wide gauge drawn at half would count as 150 and next be drawn at 75.
  if (!setRtSize) {
    for (const Line& l : lines()) *l.full = questui::widthOf(*l.gauge);
    for (const Place& p : places()) *p.full = questui::widthOf(*p.gauge);
    setRtSize = true;
  }
  // Otherwise a place that gets no quest this time would still lead to the category from an
  // earlier opening.
  for (const Place& p : places()) p.category->clear();
}

// Tabs count from 1. Every selected look is switched off first, so at most one is lit; an index
// outside 1 to 5 leaves none lit and str_tab unchanged.
void AchievementPopup::setTab(int idx) {
  static constexpr const char* kTabs[] = { "summary", "normal", "grow", "stage", "battleRoad" };
  for (const auto& tab : btn_tab) engine::setActive(tab, true);
  for (const auto& look : btn_tab_select) engine::setActive(look, false);
  if (idx < 1 || idx > 5) return;
  str_tab = kTabs[idx - 1];
  if (static_cast<std::size_t>(idx) <= btn_tab_select.size())
    engine::setActive(btn_tab_select[static_cast<std::size_t>(idx - 1)], true);
}

void AchievementPopup::buildTab() {
  if (cur_tab == 1) {
    engine::setActive(go_summray_main, true);
    engine::setActive(go_scroll_view, false);
  } else if (cur_tab >= 2 && cur_tab <= 5) {
    engine::setActive(go_scroll_view, true);
    engine::setActive(go_summray_main, false);
  }
}

void AchievementPopup::BuildTabAlarm() {
  // All flags start false, so the alarm of a category goes out once none of its quests is in state
  // 2 any more.
  std::array<bool, 4> claimable {};
  for (const auto& q : Quest2Data::getQuestList(3)) {
    const int c = categoryIndex(categoryOf(*q));
    if (c >= 0 && q->state == 2) claimable[static_cast<std::size_t>(c)] = true;
  }
  for (std::size_t i = 0; i < alarmComplete.size() && i < claimable.size(); ++i)
    engine::setActive(alarmComplete[i], claimable[i]);
}

void AchievementPopup::clearListQuestSlot() {
  // Rows are hidden rather than destroyed, so that buildList can fill them again.
  for (const auto& row : list_go_achievement_slot) engine::setActive(row, false);
}

void AchievementPopup::build() {
  buildTab();
  BuildTabAlarm();
  if (cur_tab == 1)
    buildSummary();
  else if (cur_tab >= 2 && cur_tab <= 5)
    buildList();
}

// One pass over the quests gathers two things: the done and total steps per category, and the
// three unfinished quests with the highest progress. The widgets are written only after the pass.
void AchievementPopup::buildSummary() {
  std::array<int, 4> total {};
  std::array<int, 4> done {};
  struct Near {
    std::shared_ptr<Quest2> quest;
    float ratio { -1 };
  };
  std::array<Near, 3> nearest {};
  for (const auto& q : Quest2Data::getQuestList(3)) {
    const int c = categoryIndex(categoryOf(*q));
    if (c >= 0) {
      auto rows = Quest2Data::getQuest2ModelList(q->group_id);
      // Each quest stands for its whole group, whose table rows are the steps. The sums are right
      // only while a group appears once in the quest list.
      total[static_cast<std::size_t>(c)] += rows ? static_cast<int>(rows->size()) : 0;
      // The current step counts once its state is above 2: a quest at step 4 adds 3 in state 2 and
      // 4 in state 3.
      done[static_cast<std::size_t>(c)] += q->state > 2 ? q->idx : q->idx - 1;
    }
    // This stands outside the category check, so a quest of no known category can still take one
    // of the three places.
    const float f = progressOf(*q);
    if (f >= 1) continue;
    for (std::size_t k = 0; k < nearest.size(); ++k) {
      // Empty places hold -1, so even a quest with no progress can take one. On a tie the quest
      // met first stays ahead.
      if (f <= nearest[k].ratio) continue;
      // Shifts from the back, since going forward would copy one entry over the others. With 0.5
      // and 0.2 placed, a 0.8 moves them down and gives 0.8, 0.5, 0.2.
      for (std::size_t j = nearest.size() - 1; j > k; --j) nearest[j] = nearest[j - 1];
      nearest[k] = { q, f };
      break;
    }
  }
  int sumDone = 0;
  int sumTotal = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    sumDone += done[i];
    sumTotal += total[i];
  }
  const auto all = lines();
  auto drawLine = [](const Line& l, int d, int t) {
    engine::setText(*l.count, std::to_string(d) + " / " + std::to_string(t));
    engine::setText(*l.ratio, percentText(d, t));
    questui::setWidth(*l.gauge,
                      questui::gaugeWidth(static_cast<float>(d), static_cast<float>(t), *l.full));
  };
  drawLine(all[0], sumDone, sumTotal);
  for (std::size_t i = 0; i < 4; ++i) drawLine(all[i + 1], done[i], total[i]);

  const auto spots = places();
  for (std::size_t k = 0; k < spots.size(); ++k) {
    const auto& quest = nearest[k].quest;
    if (!quest || quest->group_id == 0) continue;
    const int target = targetOf(*quest);
    engine::setText(*spots[k].detail, quest->GetDetail());
    engine::setText(*spots[k].count, std::to_string(std::min(quest->count, target)) + " / " +
                                         std::to_string(target));
    // The ratio is already capped below 1, so the gauge stays within its full width: 0.25 of 200
    // is 50.
    questui::setWidth(*spots[k].gauge, nearest[k].ratio * *spots[k].full);
    *spots[k].category = categoryOf(*quest);
  }
  // With nothing to count there is no ratio, and the title stays.
  if (sumTotal <= 0) return;
  // A fraction, not a percentage: 30 of 40 steps looks up the title for 0.75.
  const float ratio = static_cast<float>(sumDone) / static_cast<float>(sumTotal);
  if (auto title = Quest2Data::getAchievementModelByRatio(ratio))
    engine::setText(txt_achievement_name, title->GetName());
}

// Fills rows from the top with the quests of the chosen category, making new rows only when the
// kept ones run out. After 12 rows for one category, a category of 7 uses the first seven and the
// other five stay hidden.
void AchievementPopup::buildList() {
  clearListQuestSlot();
  std::vector<std::shared_ptr<Quest2>> list;
  for (const auto& q : Quest2Data::getQuestList(3))
    if (categoryOf(*q) == str_tab) list.push_back(q);
  // Sorted before rows are handed out, because the nth quest goes into the nth row.
  QuestLogic2::sortQuestView(list, true);
  std::size_t n = 0;
  for (const auto& quest : list) {
    if (n >= list_go_achievement_slot.size()) {
      AchievementSlot* made = questui::makeRow<AchievementSlot>(go_achievement_slot.get(), nullptr,
                                                                tr_parent_scroll.get());
      // The rows filled so far stay visible; only the remaining quests go without one.
      if (!made) break;
      list_go_achievement_slot.emplace_back(made);
    }
    if (AchievementSlot* row = list_go_achievement_slot[n].get()) {
      row->build(quest);
      // Shown after it is filled, so a reused row does not appear with its former quest.
      row->object()->setActive(true);
    }
    // Also counts a row whose object is gone, so the quest at that position is left out and the
    // rest keep their rows.
    ++n;
  }
}

void AchievementPopup::onClickTab(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  cur_tab = idx;
  setTab(cur_tab);
  build();
}

// Opens the category of the quest shown in the clicked summary place, numbered 1 to 3. A place
// with no known category leaves the tab as it is, and the page is simply drawn again.
void AchievementPopup::onClickBtnCover(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (idx >= 1 && idx <= 3) {
    const int c = categoryIndex(*places()[static_cast<std::size_t>(idx - 1)].category);
    // Tab 1 is the summary, so category 0 is tab 2 and category 3 is tab 5.
    if (c >= 0) cur_tab = c + 2;
  }
  setTab(cur_tab);
  build();
}

void AchievementPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  // Runs even when no Popup component was found, and is tested first because the callback may be
  // unset.
  if (GameView::onCallbackPackageStatus) GameView::onCallbackPackageStatus();
}
