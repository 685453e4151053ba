#pragma once
// One stage row of the event stage page: name, stamina cost, the first-clear
// reward (slot 0) and the advertised reward (slot 1), the lock cover of a
// stage not open yet and the "received" cover of a cleared one.
//
// Scene children: "txt_title", "txt_use_ap" (Text), "cover", "cover_reward"
// (objects), "btn_start" (Button); field "arr_slot_reward" (two
// QuestRewardItem cells). Action "onClickDefence".

#include <functional>
#include <memory>
#include <vector>

#include "campaign/QuestRewardItem.h"
#include "campaign/SectionModel.h"
#include "campaign/StageModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class EventStageSlot : public engine::Component {
public:
  static void registerType();
  // The event chapter's clear total: the player's record, 0 without one.
  static int clearTotal(int sectionId);

  void build(int sectionId, int stageIdx, std::function<void(int)> callBack);
  void hideSlotReward();
  void onClickDefence();

  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::Text> txt_use_ap;
  std::vector<engine::Handle<QuestRewardItem>> arr_slot_reward;
  engine::ObjectHandle cover;
  engine::Handle<engine::Button> btn_start;
  engine::ObjectHandle cover_reward;

  int cur_section_id { 0 };
  int cur_stage_idx { 0 };
  std::shared_ptr<SectionModel> cur_section;
  std::shared_ptr<StageModel> cur_stage;
  std::function<void(int)> click_callBack;
};
