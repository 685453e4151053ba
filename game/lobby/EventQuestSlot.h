#pragma once
// One row of a quest event in the event popup: a quest (its detail, gauge,
// reward and claim), or the group's reward row (the event title, finished
// quests of all, the group reward, claimed with the group's last quest).
//
// Scene children: "itemSlot" (ItemSlot), "btnReward" (Button),
// "textDetail", "textGauge" (Text), "imgGauge" (the bar), "imgLock".
// Action "onClickReward".

#include <cstdint>
#include <memory>
#include <string>

#include "campaign/Quest2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/ItemSlot.h"

class EventQuestSlot : public engine::Component {
public:
  static constexpr float kGaugeWidth = 312;

  static void registerType();

  void Build(std::shared_ptr<Quest2> quest);
  void Build(std::int32_t groupId, const std::string& eventTitle);
  void Clear();
  void onClickReward();
  void procGauge(int cur, int max);
  static void onUpdateEvent();

  engine::Handle<ItemSlot> itemSlot;
  engine::Handle<engine::Button> btnReward;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Text> textGauge;
  engine::ObjectHandle imgGauge;
  engine::ObjectHandle imgLock;
  engine::ObjectHandle rectGauge;
  std::int32_t groupId { 0 };
  std::int32_t questId { 0 };
  std::shared_ptr<Quest2> chkQuest;

private:
  void showReward(const std::string& reward);
  // The claim button shown; usable with the normal look, else greyed.
  void showButton(bool usable);
};
