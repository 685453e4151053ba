/*
 * Fills six reward slots from the ValueFuneventLastReward value and covers the ones already
 * claimed. awake gathers the numbered scene children, and onEnable redraws everything each time
 * from that value and the stored duel record, so a claim made in between shows at the next
 * opening. Nothing is requested from the server here.
 */
#include "lobby/FuneventLastRewardInfoPopup.h"

#include <string>

#include "campaign/QuestWidgets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/FuneventData.h"
#include "protocol/Value.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void FuneventLastRewardInfoPopup::registerType() {
  engine::ComponentRegistry::add<FuneventLastRewardInfoPopup>("FuneventLastRewardInfoPopup");
  engine::UiActions::add<FuneventLastRewardInfoPopup>("onClose",
                                                      &FuneventLastRewardInfoPopup::onClose);
}

void FuneventLastRewardInfoPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  engine::Object& self = *object();
  if (qri.empty()) qri = questui::numberedWith<QuestRewardItem>(self, "qri", kRewards);
  if (txt_reward.empty())
    txt_reward = questui::numberedWith<engine::Text>(self, "txt_reward", kRewards);
  if (cover.empty()) cover = questui::numbered(self, "cover", kRewards);
}

void FuneventLastRewardInfoPopup::onEnable() {
  // Everything it shows is at hand: the opening's cover may lift.
  TextureLoader::loadComplete();
  const auto entries = questui::splitRewards(Value::getValueString("ValueFuneventLastReward"));
  for (std::size_t i = 0; i < qri.size(); ++i) {
    QuestRewardItem* widget = qri[i].get();
    // A slot without an entry hides only its reward widget; its title is still set below.
    const bool has = i < entries.size() && !entries[i].empty();
    if (widget) {
      widget->object()->setActive(has);
      if (has) widget->build(RewardItem(entries[i]));
    }
    // Slot i stands for 5 * (i + 1) wins: i = 0 reads 5, i = 5 reads 30.
    if (i < txt_reward.size())
      engine::setText(txt_reward[i], L::get("ID_POPUP_LAST_REWARD_INFO_MSG_SLOT_TITLE",
                                            { std::to_string(5 * (static_cast<int>(i) + 1)) })
                                         .value_or(std::string()));
  }
  for (const auto& c : cover) engine::setActive(c, false);
  // getLastRewardIdx gives -1 both without a record and when all are taken, so a missing record
  // has to be ruled out before -1 may mean "all taken".
  if (!FuneventData::getFunevent()) return;
  const int next = FuneventData::getLastRewardIdx();
  // Every reward taken: all of them covered.
  const int taken = next < 0 ? static_cast<int>(cover.size()) : next;
  // With next = 2 the first two covers show, those for 5 and 10 wins.
  for (int i = 0; i < taken && i < static_cast<int>(cover.size()); ++i)
    engine::setActive(cover[static_cast<std::size_t>(i)], true);
}

void FuneventLastRewardInfoPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
