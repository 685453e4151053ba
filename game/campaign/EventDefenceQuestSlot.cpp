/*
 * Shows one event quest with its reward, progress and claim button. build() starts from clear(),
 * which turns both reward boxes on, and then switches off the one the reward does not use. A claim
 * runs through QuestLogic2, and its callback builds the row again from the quest store.
 * slot_reward keeps the reward of the last quest built so that a click on the picture can show its
 * details.
 */
#include "campaign/EventDefenceQuestSlot.h"

#include <algorithm>
#include <string>

#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void EventDefenceQuestSlot::registerType() {
  using S = EventDefenceQuestSlot;
  engine::ComponentRegistry::add<S>("EventDefenceQuestSlot")
      .child("txt_quest_detail", &S::txt_quest_detail, "txt_quest_detail")
      .child("rt_gauge", &S::rt_gauge, "rt_gauge")
      .child("txt_gauge", &S::txt_gauge, "txt_gauge")
      .child("btn_reward", &S::btn_reward, "btn_reward")
      .child("txt_reward_btn", &S::txt_reward_btn, "btn_reward/txt_reward_btn")
      .child("img_cover", &S::img_cover, "img_cover")
      .child("go_bg_reward_small", &S::go_bg_reward_small, "go_bg_reward_small")
      .child("go_bg_reward", &S::go_bg_reward, "go_bg_reward")
      .child("go_bg_card_reward", &S::go_bg_card_reward, "go_bg_card_reward")
      .child("ri_reward_small", &S::ri_reward_small, "go_bg_reward_small/ri_reward_small")
      .child("txt_amount", &S::txt_amount, "go_bg_reward_small/txt_amount");
  engine::UiActions::add<S>("onClickReward", &S::onClickReward);
  engine::UiActions::add<S>("onClickImgReward", &S::onClickImgReward);
}

void EventDefenceQuestSlot::clear() {
  // The full bar width has to be read before build() first resizes the bar, and only once; a later
  // reading would take the shortened bar as full.
  if (!set_gauge_size)
    if (engine::Object* bar = rt_gauge.get()) {
      gauge_x = bar->width();
      set_gauge_size = true;
    }
  engine::setActive(img_cover, false);
  engine::setText(txt_reward_btn,
                  L::get("ID_POPUP_ACHIEVEMENT_MSG_SLOT_BTN_REWARD").value_or(std::string()));
  engine::setActive(go_bg_reward, true);
  engine::setActive(go_bg_reward_small, true);
  engine::setActive(go_bg_card_reward, false);
}

void EventDefenceQuestSlot::build(std::shared_ptr<Quest2> quest) {
  clear();
  cur_quest = std::move(quest);
  // With a null quest the row is only reset, and slot_reward keeps its previous value.
  if (!cur_quest) return;
  const RewardItem reward { std::string_view(cur_quest->reward) };
  slot_reward = reward;
  // A reward that can carry a text uses the small box with its amount label; the others use the
  // large picture, which gets no label.
  if (reward.canHaveText()) {
    engine::setActive(go_bg_reward, false);
    reward.setRewardImageNew(ri_reward_small.get(), true, txt_amount.get());
  } else {
    engine::setActive(go_bg_reward_small, false);
    reward.setRewardImageNew(go_bg_reward.get(), false, nullptr);
    // Card rewards also get a background chosen by the card's grade. If the picture or the card
    // model is not found, the background object is still shown but no texture is requested.
    if (reward.type == "Card") {
      engine::setActive(go_bg_card_reward, true);
      if (engine::Object* bg = go_bg_card_reward.get())
        if (auto* picture = bg->getComponent<engine::RawImage>())
          if (auto card = CardData::getModel(reward.id)) {
            TextureLoader::reqCount += 1;
            TextureLoader::request("CardGradeBG", std::to_string(card->grade),
                                   ImageLoader::procImgMain, LoadTarget(picture), "jpg");
          }
    }
  }
  engine::setText(txt_quest_detail, cur_quest->GetDetail());
  const int cur = cur_quest->getCurValue();
  const int max = cur_quest->getMaxValue();
  // A quest without a target draws a full bar.
  const float part =
      max > 0 ? std::min(static_cast<float>(cur) / static_cast<float>(max), 1.0f) : 1.0f;
  // With 3 of 10 done and a full width of 200, the bar becomes 60 wide. A count above the target
  // stops at the full width and a negative one at 0, while the text below still prints the real
  // numbers.
  if (engine::Object* bar = rt_gauge.get()) bar->setWidth(std::max(part, 0.0f) * gauge_x);
  engine::setText(txt_gauge, std::to_string(cur) + " / " + std::to_string(max));
  // Only state 2 can be claimed. The cover lies over the row in all other states, whether the
  // quest is still running or already claimed.
  const bool claimable = cur_quest->state == 2;
  if (engine::Button* b = btn_reward.get()) b->setInteractable(claimable);
  engine::setActive(img_cover, !claimable);
}

void EventDefenceQuestSlot::onClickReward() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!cur_quest) return;
  // The handle lets the callback find out whether the row still exists when the claim completes.
  // The state is not tested here; build() enables the button in state 2 only.
  engine::Handle<EventDefenceQuestSlot> self(this);
  QuestLogic2::doCompleteQuest2(cur_quest, [self] {
    if (EventDefenceQuestSlot* slot = self.get()) slot->completeReward();
  });
}

void EventDefenceQuestSlot::completeReward() {
  if (!cur_quest) return;
  // The key is the group number times 100 plus the index, so index 7 of group 2 is 207. If the
  // store returns null, build() resets the row and cur_quest becomes empty.
  build(Quest2Data::getQuest2(cur_quest->idx + cur_quest->group_id * 100));
}

void EventDefenceQuestSlot::onClickImgReward() {
  // Empty until the first build with a quest, so an earlier click does nothing.
  if (slot_reward) slot_reward->showRewardInfo();
}
