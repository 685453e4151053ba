/*
 * Draws one quest as a list row and sends its claim when the button is clicked. Build copies the
 * quest's values into the widgets and keeps the quest in curQuest, which the click handler hands
 * to QuestLogic2. Clear hides the texts and drops the quest. The row does not redraw itself after
 * a claim, so its owner has to call Build again with the changed quest.
 */
#include "campaign/QuestListItem.h"

#include <algorithm>
#include <string_view>

#include "campaign/QuestLogic2.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

namespace {

std::string text(std::string_view key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void QuestListItem::registerType() {
  // The last argument of each child is its path below the row; the button's label sits under
  // btnReward, so moving it in the scene means changing the path here.
  engine::ComponentRegistry::add<QuestListItem>("QuestListItem")
      .child("textTitle", &QuestListItem::textTitle, "textTitle")
      .child("textDetail", &QuestListItem::textDetail, "textDetail")
      .child("textGauge", &QuestListItem::textGauge, "textGauge")
      .child("textSilver", &QuestListItem::textSilver, "textSilver")
      .child("textExp", &QuestListItem::textExp, "textExp")
      .child("textBtnName", &QuestListItem::textBtnName, "btnReward/textBtnName")
      .child("imgGauge", &QuestListItem::imgGauge, "imgGauge")
      .child("itemSlot", &QuestListItem::itemSlot, "itemSlot")
      .child("btnReward", &QuestListItem::btnReward, "btnReward");
  engine::UiActions::add<QuestListItem>("onClickReward", &QuestListItem::onClickReward);
  engine::UiActions::add<QuestListItem>("onStart", &QuestListItem::onStart);
  engine::UiActions::add<QuestListItem>("onEnd", &QuestListItem::onEnd);
}

void QuestListItem::Clear() {
  engine::setActive(textTitle, false);
  engine::setActive(textDetail, false);
  engine::setActive(textGauge, false);
  engine::setActive(imgGauge, false);
  engine::setActive(textSilver, false);
  engine::setActive(textExp, false);
  if (ItemSlot* slot = itemSlot.get()) slot->Clear();
  engine::setText(textBtnName, "");
  // With no quest kept, a click on the button does nothing until the next Build.
  curQuest.reset();
}

void QuestListItem::Build(std::shared_ptr<Quest2> quest) {
  if (!quest) {
    Clear();
    return;
  }
  // The parameter is empty after the move, so the rest reads the quest through the member.
  curQuest = std::move(quest);
  const Quest2& q = *curQuest;
  engine::setText(textTitle, q.GetName());
  engine::setActive(textTitle, true);
  engine::setText(textDetail, q.GetDetail());
  engine::setActive(textDetail, true);
  if (ItemSlot* slot = itemSlot.get()) {
    if (!q.reward.empty())
      slot->onBuild(RewardItem(std::optional<std::string_view>(q.reward)), false);
    else
      slot->onNone();
  }
  procGauge(q.getCurValue(), q.max_count);
  engine::setText(textSilver, Number::viewMillion(q.silver));
  engine::setActive(textSilver, true);
  engine::setText(textExp, Number::commaInt(q.exp));
  engine::setActive(textExp, true);
  // State 2 is also what doCompleteQuest2 requires, so the button is enabled for the same quests
  // the request accepts.
  const bool claimable = q.state == 2;
  if (engine::Button* b = btnReward.get()) {
    b->setInteractable(claimable);
    if (auto* look = b->object()->getComponent<engine::Image>())
      look->setMaterial(claimable ? nullptr : ImageLoader::grayMaterial);
  }
  // Quests still in progress show the same label as claimable ones, but on a greyed, disabled
  // button. From state 3 on the label changes and the slot is marked complete, which has to follow
  // the slot's onBuild or onNone above.
  if (q.state < 3) {
    engine::setText(textBtnName, text("ID_COMMON_CONST_MSG_TUTORIAL_REWARD_BTN_GET"));
  } else {
    engine::setText(textBtnName, text("ID_COMMON_CONST_MSG_TUTORIAL_REWARD_BTN_GET2"));
    if (ItemSlot* slot = itemSlot.get()) slot->onComplete();
  }
}

// A target of 0 with some progress draws a full bar (the ratio is infinite).
void QuestListItem::procGauge(int curValue, int maxValue) {
  // A current value of 0 skips the division, which avoids 0/0 when the target is 0 too.
  const float ratio =
      curValue >= 1 ? static_cast<float>(curValue) / static_cast<float>(maxValue) : 0.0f;
  if (engine::Image* bar = imgGauge.get()) {
    // The width is cut to whole units: 3 of 7 gives 133.7, so 133. Progress of 5 of 4 is clamped
    // to the full 312, while the text below still reads 5/4.
    bar->object()->setWidth(
        static_cast<float>(static_cast<int>(std::clamp(ratio, 0.0f, 1.0f) * kGaugeWidth)));
    bar->object()->setActive(true);
  }
  engine::setText(textGauge, Number::commaInt(curValue) + "/" + Number::commaInt(maxValue));
  engine::setActive(textGauge, true);
}

void QuestListItem::onClickReward() {
  if (!curQuest) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  QuestLogic2::doCompleteQuest2(curQuest, nullptr);
}

void QuestListItem::onStart() {
  Clear();
  if (ItemSlot* slot = itemSlot.get()) slot->onStart();
}

void QuestListItem::onEnd() {
  if (ItemSlot* slot = itemSlot.get()) slot->onEnd();
}
