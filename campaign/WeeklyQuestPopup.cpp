/*
 * Fills the weekly quest popup from the shared quest store: quest rows, a point gauge, point
 * rewards, and a paid refresh of the list. Enabling runs clear and then build; claims and
 * refreshes run build alone on the same view, reusing its rows. A refresh goes through a confirm
 * popup, the refresh request, a new fetch of the quest list, and only then a rebuild. Callbacks
 * handed to other code hold a Handle, because the popup may be gone when they run.
 */
#include "campaign/WeeklyQuestPopup.h"

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestWidgets.h"
#include "campaign/WeeklyQuestSlot.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void WeeklyQuestPopup::registerType() {
  engine::ComponentRegistry::add<WeeklyQuestPopup>("WeeklyQuestPopup")
      .field("img_completes", &WeeklyQuestPopup::img_completes)
      .field("arr_qri", &WeeklyQuestPopup::arr_qri)
      .field("eff_point_complete", &WeeklyQuestPopup::eff_point_complete)
      .child("go_weekly_quest_slot", &WeeklyQuestPopup::go_weekly_quest_slot,
             "go_weekly_quest_slot")
      .child("tr_parent_scroll", &WeeklyQuestPopup::tr_parent_scroll, "tr_parent_scroll")
      .child("txt_weekly_point", &WeeklyQuestPopup::txt_weekly_point, "txt_weekly_point")
      .child("txt_gauge", &WeeklyQuestPopup::txt_gauge, "txt_gauge")
      .child("rt_gauge", &WeeklyQuestPopup::rt_gauge, "rt_gauge")
      .child("txt_refresh_cash", &WeeklyQuestPopup::txt_refresh_cash,
             "btn_refresh/txt_refresh_cash")
      .child("btn_refresh", &WeeklyQuestPopup::btn_refresh, "btn_refresh")
      .child("go_refresh_cover", &WeeklyQuestPopup::go_refresh_cover, "go_refresh_cover");
  engine::UiActions::add<WeeklyQuestPopup>("onClickBtnPointReward",
                                           &WeeklyQuestPopup::onClickBtnPointReward);
  engine::UiActions::add<WeeklyQuestPopup>("onClickBtnRefresh",
                                           &WeeklyQuestPopup::onClickBtnRefresh);
  engine::UiActions::add<WeeklyQuestPopup>("onClose", &WeeklyQuestPopup::onClose);
}

// Without a player record the points count as 0.
int WeeklyQuestPopup::points() {
  return Quest2Data::playerQuest2 ? Quest2Data::playerQuest2->weekly_point : 0;
}

// The index starts at 1: threshold(3) reads "ValueWeeklyPoint3". The one at NUM_WEEKLY_REWARD is
// also the gauge's full mark.
int WeeklyQuestPopup::threshold(int idx) {
  return Value::getValueInt("ValueWeeklyPoint" + std::to_string(idx));
}

void WeeklyQuestPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

// clear has to run before build: it measures the untouched gauge and re-arms the reward text.
void WeeklyQuestPopup::onEnable() {
  clear();
  questui::holdStore(this);
  build();
  TextureLoader::loadComplete();
}

void WeeklyQuestPopup::onDisable() {
  questui::releaseStore(this);
}

void WeeklyQuestPopup::clear() {
  // Each array is searched for only while empty, so references already filled in are kept.
  if (img_completes.empty())
    img_completes = questui::numbered(*object(), "img_completes", NUM_WEEKLY_REWARD);
  if (arr_qri.empty())
    arr_qri = questui::numberedWith<QuestRewardItem>(*object(), "qri", NUM_WEEKLY_REWARD);
  if (eff_point_complete.empty())
    eff_point_complete = questui::numbered(*object(), "eff_point_complete", NUM_WEEKLY_REWARD);
  engine::setActive(go_weekly_quest_slot, false);
  // The full width is taken once, before the first build resizes the bar; every later gauge width
  // is worked out from it.
  if (!isSetGaugeSize && rt_gauge) {
    gauge_size_x = questui::widthOf(rt_gauge);
    isSetGaugeSize = true;
  }
  // This list scrolls sideways, so x is what goes back to the start.
  if (engine::Object* content = tr_parent_scroll.get()) {
    engine::Vec3 p = content->localPosition();
    p.x = 0;
    content->setLocalPosition(p);
  }
  engine::Handle<WeeklyQuestPopup> self(this);
  // Stored in a static that can outlast the popup, so it goes through the Handle.
  Quest2Data::tutoCloseCallback = [self] {
    if (WeeklyQuestPopup* p = self.get()) p->onClose();
  };
  for (const auto& mark : img_completes) engine::setActive(mark, false);
  get_group_reward = false;
  for (const auto& eff : eff_point_complete) engine::setActive(eff, false);
  engine::setActive(btn_refresh, true);
  engine::setActive(go_refresh_cover, false);
}

// Rows are hidden, not destroyed; build switches on again as many as it needs.
void WeeklyQuestPopup::clearListQuestSlot() {
  for (const auto& row : list_go_weekly_quest_slot) engine::setActive(row, false);
}

// Runs on enable, after a claim and after a refresh, so it has to set everything that can change
// between those calls, the refresh price included.
void WeeklyQuestPopup::build() {
  auto list = Quest2Data::getWeeklyQuestList();
  clearListQuestSlot();
  QuestLogic2::sortQuestView(list, true);
  std::size_t n = 0;
  int finished = 0;
  for (const auto& quest : list) {
    // Counted before the row is made, so the price below includes a quest whose row handle turns
    // out empty.
    if (quest->state > 2) ++finished;
    if (n >= list_go_weekly_quest_slot.size()) {
      WeeklyQuestSlot* made = questui::makeRow<WeeklyQuestSlot>(go_weekly_quest_slot.get(), nullptr,
                                                                tr_parent_scroll.get());
      // Without a new row the later quests would fail in the same place, so the list ends here.
      if (!made) break;
      list_go_weekly_quest_slot.emplace_back(made);
    }
    if (WeeklyQuestSlot* row = list_go_weekly_quest_slot[n].get()) {
      row->build(quest);
      row->object()->setActive(true);
    }
    // Taken from the first sorted quest, once per enable. The flag stays set through the rebuilds
    // after a claim or a refresh, so those keep the text.
    if (n == 0 && !get_group_reward) {
      get_group_reward = true;
      str_reward = quest->group_reward;
    }
    ++n;
  }

  const int p = points();
  const int m = threshold(NUM_WEEKLY_REWARD);
  const std::string line = std::to_string(p) + " / " + std::to_string(m);
  engine::setText(txt_weekly_point, line);
  engine::setText(txt_gauge, line);
  questui::setWidth(
      rt_gauge, questui::gaugeWidth(static_cast<float>(p), static_cast<float>(m), gauge_size_x));
  // Each finished quest lowers the price by kRefreshCashPerQuest. Once NUM_WEEKLY_REWARD quests
  // are finished it is 0, which disables the button and shows the cover.
  refresh_cash = (NUM_WEEKLY_REWARD - finished) * kRefreshCashPerQuest;
  engine::setText(txt_refresh_cash, std::to_string(refresh_cash));
  questui::setInteractable(btn_refresh, refresh_cash >= 1);
  engine::setActive(go_refresh_cover, refresh_cash < 1);
  checkPointComplete();
  auto record = Quest2Data::playerQuest2;
  // Rewards are numbered from 1, so index 0 asks for reward 1; without a record no mark is shown.
  for (std::size_t i = 0; i < img_completes.size(); ++i)
    engine::setActive(img_completes[i],
                      record && record->chkGetWeeklyReward(static_cast<int>(i) + 1));
  if (str_reward.empty()) return;
  const std::vector<std::string> parts = questui::splitRewards(str_reward);
  // Stops at the shorter of the two lists, so neither is read past its end.
  for (std::size_t i = 0; i < parts.size() && i < arr_qri.size(); ++i)
    if (QuestRewardItem* cell = arr_qri[i].get())
      cell->build(RewardItem(std::optional<std::string_view>(parts[i])));
}

void WeeklyQuestPopup::checkPointComplete() {
  const int p = points();
  // Lit for each threshold reached, claimed or not: 50 points against 30, 50 and 80 light the
  // first two.
  for (std::size_t i = 0; i < eff_point_complete.size(); ++i)
    engine::setActive(eff_point_complete[i], p >= threshold(static_cast<int>(i) + 1));
}

void WeeklyQuestPopup::onClickBtnPointReward(int idx) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Checked before threshold turns the index into a value key; too few points then end the click
  // after its sound.
  if (idx < 1 || idx > NUM_WEEKLY_REWARD) return;
  if (points() < threshold(idx)) return;
  engine::Handle<WeeklyQuestPopup> self(this);
  // The rebuild runs from the callback, so the marks come from the store as it stands then.
  QuestLogic2::getWeeklyReward(idx, [self] {
    if (WeeklyQuestPopup* p = self.get()) p->build();
  });
}

void WeeklyQuestPopup::onClickBtnRefresh() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  engine::Handle<WeeklyQuestPopup> self(this);
  // Declared as GameView::Action and not auto: the arguments are std::any, which keeps the exact
  // type, and a bare lambda type could not be cast back by name.
  GameView::Action yes = [self] {
    if (WeeklyQuestPopup* p = self.get()) p->goRefresh();
  };
  // The arguments go by position: title, detail, then the action for yes. The detail quotes the
  // price from the last build, and a missing text becomes an empty one.
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args {
          L::get("ID_POPUP_WEEKLY_QUEST_MSG_REFRESH_TITLE").value_or(std::string()),
          L::get("ID_POPUP_WEEKLY_QUEST_MSG_REFRESH_DETAIL", { std::to_string(refresh_cash) })
              .value_or(std::string()),
          yes });
}

// The price is not sent: the server charges it.
void WeeklyQuestPopup::goRefresh() {
  engine::Handle<WeeklyQuestPopup> self(this);
  QuestLogic2::doRefreshWeeklyQuest([self] {
    if (WeeklyQuestPopup* p = self.get()) p->completeRefresh();
  });
}

// The refresh alone does not redraw anything: the quest list is fetched again first, and build
// then reads the new quests from the store.
void WeeklyQuestPopup::completeRefresh() {
  engine::Handle<WeeklyQuestPopup> self(this);
  QuestLogic2::doGetQuest2List([self] {
    if (WeeklyQuestPopup* p = self.get()) p->build();
  });
}

void WeeklyQuestPopup::onLevelUpEffect() {
  GameView::runLevelupEffectNew(&QuestLogic2::onAfterItemEffect);
}

void WeeklyQuestPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (GameView::onCallbackPackageStatus) GameView::onCallbackPackageStatus();
}
