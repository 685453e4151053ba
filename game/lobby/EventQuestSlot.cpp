/*
 * Draws one row of a quest event, either a single quest or the reward of the whole group, and
 * sends its claim. Both Build forms start with Clear, then set chkQuest, the gauge, the reward and
 * the button. questId decides the claim's path later: a quest row stores the quest's idx there,
 * while a group row leaves it at 0. After a claim, onUpdateEvent passes the news to EventMain.
 */
#include "lobby/EventQuestSlot.h"

#include <algorithm>
#include <cmath>

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"
#include "lobby/EventMain.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"

namespace {

const engine::Color kNormal { 1, 1, 1, 1 };
const engine::Color kGreyed { 0.5f, 0.5f, 0.5f, 1 };

}  // namespace

void EventQuestSlot::registerType() {
  engine::ComponentRegistry::add<EventQuestSlot>("EventQuestSlot")
      .child("itemSlot", &EventQuestSlot::itemSlot, "itemSlot")
      .child("btnReward", &EventQuestSlot::btnReward, "btnReward")
      .child("textDetail", &EventQuestSlot::textDetail, "textDetail")
      .child("textGauge", &EventQuestSlot::textGauge, "textGauge")
      .child("imgGauge", &EventQuestSlot::imgGauge, "imgGauge")
      .child("imgLock", &EventQuestSlot::imgLock, "imgLock");
  engine::UiActions::add<EventQuestSlot>("onClickReward", &EventQuestSlot::onClickReward);
}

// Rows are reused for other quests, so the ids, the lock, the button and the item slot are reset
// here; a null quest or an empty group then leaves a blank row.
void EventQuestSlot::Clear() {
  chkQuest.reset();
  groupId = questId = 0;
  engine::setText(textDetail, "");
  engine::setText(textGauge, "");
  engine::setActive(imgLock, false);
  if (engine::Button* b = btnReward.get()) b->object()->setActive(false);
  if (ItemSlot* slot = itemSlot.get()) slot->Clear();
}

void EventQuestSlot::showReward(const std::string& reward) {
  if (ItemSlot* slot = itemSlot.get()) slot->onBuild(RewardItem(reward), false);
}

void EventQuestSlot::showButton(bool usable) {
  engine::Button* b = btnReward.get();
  if (!b) return;
  b->object()->setActive(true);
  b->setInteractable(usable);
  if (auto* look = b->object()->getComponent<engine::Image>())
    look->setColor(usable ? kNormal : kGreyed);
}

void EventQuestSlot::Build(std::shared_ptr<Quest2> quest) {
  Clear();
  if (!quest) return;
  chkQuest = quest;
  groupId = quest->group_id;
  questId = quest->idx;
  engine::setText(textDetail, quest->GetDetail());
  procGauge(quest->getCurValue(), quest->getMaxValue());
  showReward(quest->reward);
  // The lock test comes before the state test, so a quest with counting 0 shows a greyed button
  // and the lock whatever its state.
  if (quest->counting == 0) {
    showButton(false);
    engine::setActive(imgLock, true);
    return;
  }
  // States above 2 show the slot as complete with no button; state 2 alone makes the button
  // usable.
  if (quest->state > 2) {
    if (engine::Button* b = btnReward.get()) b->object()->setActive(false);
    if (ItemSlot* slot = itemSlot.get()) slot->onComplete();
    return;
  }
  showButton(quest->state == 2);
}

void EventQuestSlot::Build(std::int32_t group, const std::string& eventTitle) {
  Clear();
  auto quests = Quest2Data::getEventQuestList(group);
  if (quests.empty()) return;
  groupId = group;
  std::stable_sort(quests.begin(), quests.end(),
                   [](const auto& a, const auto& b) { return a->idx < b->idx; });
  // The gauge counts states above 2, but the button needs every quest at exactly 3. States 3, 3, 2
  // show 2/3 and a greyed button, and 3, 3, 3 show 3/3 and a usable one.
  int finished = 0;
  int highest = 0;
  bool allDone = true;
  for (const auto& q : quests) {
    if (q->state > 2) ++finished;
    if (q->state != 3) allDone = false;
    highest = std::max(highest, q->state);
  }
  // After the sort this is the quest with the highest idx; its group_reward is shown, and the
  // group claim is sent with it.
  chkQuest = quests.back();
  procGauge(finished, static_cast<int>(quests.size()));
  showReward(chkQuest->group_reward);
  engine::setText(textDetail, eventTitle);
  // One quest in state 4 is enough to show the group's reward as complete.
  if (highest == 4) {
    if (engine::Button* b = btnReward.get()) b->object()->setActive(false);
    if (ItemSlot* slot = itemSlot.get()) slot->onComplete();
    return;
  }
  showButton(allDone);
}

void EventQuestSlot::procGauge(int cur, int max) {
  if (!rectGauge) rectGauge = imgGauge;
  // A current value or maximum below 1 gives an empty bar and avoids dividing by zero. 5 of 8
  // gives 0.625 x 312 = 195; 12 of 8 stops at 312 while the text still reads 12/8.
  const float ratio = cur >= 1 && max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0;
  questui::setWidth(rectGauge, std::floor(std::min(ratio, 1.0f) * kGaugeWidth));
  engine::setText(textGauge, Number::commaInt(cur) + "/" + Number::commaInt(max));
}

// Being static, it can be handed over as the claim's callback without depending on this row still
// existing.
void EventQuestSlot::onUpdateEvent() {
  Log::d("onUpdateEvent");
  EventMain::onUpdateCall();
}

void EventQuestSlot::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!chkQuest) return;
  if (questId != 0)
    QuestLogic2::doCompleteQuest2(chkQuest, &EventQuestSlot::onUpdateEvent);
  else
    QuestLogic2::doCompleteQuestGroup2Event(chkQuest, &EventQuestSlot::onUpdateEvent);
}
