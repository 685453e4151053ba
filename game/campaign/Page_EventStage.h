#pragma once
// The event chapter's page ("event_stage"), the chapter the server constant
// "ValueEventSectionId" names: a list of its stages (one EventStageSlot row
// each, cleared in order) and the start view of one stage (enemies, stamina
// cost, first-clear and advertised reward, deck choice, start). Battles
// started here are ordinary stage battles. The story popup opens by itself
// on the device's first visit ("openScenario").
//
// Fields set in the scene are listed in registerType(). Actions
// "onClickBack", "onClickScenario", "onClickEventQuest", "onClickDeckNum"
// (int), "onClickDeploy", "onClickShop", "onClickRewardInfo" (int),
// "onClickDefence".

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "campaign/SectionModel.h"
#include "campaign/StageModel.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class Page_EventStage : public engine::Component {
public:
  static constexpr const char* kScenarioKey = "openScenario";

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void buildTop();
  void initPage();
  void build();
  void buildStartView();
  void hideSlot();
  void hideSpine();
  void SetDeckNum();
  void onClickStageSlot(int stageIdx);
  void onClickBack();
  void onClickScenario();
  void onClickEventQuest();
  void onClickDeckNum(int deck);
  void onClickDeploy();
  void setPrevSet();
  void onClickShop();
  void onClickRewardInfo(int idx);
  void onClickDefence();
  void loadedClickDefence();

  // --- Set in the scene ---
  engine::Handle<engine::Text> txt_top_name;
  engine::ObjectHandle cashPanel;
  engine::ObjectHandle apPanel;
  engine::ObjectHandle silverPanel;
  engine::ObjectHandle go_slot_eventStage;
  engine::ObjectHandle tr_parent_scroll;
  engine::ObjectHandle go_scroll_view;
  engine::ObjectHandle go_start_view;
  engine::Handle<engine::Text> txt_section_title;
  engine::Handle<engine::Text> txt_clear;
  engine::Handle<engine::Text> txt_stage_title;
  std::vector<engine::ObjectHandle> arr_slot_mon;
  std::vector<engine::Handle<engine::SkeletonGraphic>> arr_mon_sg;
  std::vector<engine::ObjectHandle> arr_mon_bg_level;
  std::vector<engine::Handle<engine::Text>> arr_mon_level;
  engine::Handle<engine::RawImage> img_first_reward;
  engine::Handle<engine::RawImage> img_display_reward;
  std::vector<engine::ObjectHandle> objcurDeck;
  engine::Handle<engine::Text> txt_use_ap;
  engine::Handle<engine::Text> txt_first_reward_desc;
  engine::Handle<engine::Text> txt_reward_desc;
  engine::ObjectHandle cover_first_reward;
  engine::Handle<engine::RawImage> ri_card_reward;
  std::vector<engine::Handle<engine::RawImage>> ri_army_grade_stars;
  engine::Handle<engine::RawImage> ri_army_type;

  // --- State ---
  std::map<int, engine::ObjectHandle> dic_slot_eventStage;
  int cur_section_id { 0 };
  int cur_stage_idx { 0 };
  std::shared_ptr<SectionModel> cur_section;
  std::shared_ptr<StageModel> cur_stage;
  bool open_start_view { false };
  int prev_stage_idx { 0 };
  std::optional<RewardItem> cur_slot_first_reward;
  std::optional<RewardItem> cur_slot_reward;

private:
  bool m_subscribed { false };
  void subscribe(bool on);
};
