#pragma once
// "achievement": the player's achievements (the quests of type "normal"),
// no arguments. The summary tab totals the four categories ("normal",
// "grow", "stage", "battleRoad") and overall, names the three achievements
// nearest to completion and shows the title earned by the overall ratio;
// four list tabs show one category each. While shown it rebuilds on the
// quests' change notice and redraws its badges after a row's claim.
//
// Scene children: "go_scroll_view", "go_summray_main", "tr_parent_scroll",
// "txt_achievement_name" and, for each of total, normal, grow, stage,
// battleRoad: "txt_X", "txt_X_ratio" (Text), "rt_X" (gauge); for each
// summary place k 1..3: "txt_questK_detail", "txt_questK_count",
// "rt_questK_gauge"; "btn_tab1".."5", "btn_tab_select1".."5",
// "alarmComplete1".."4"; the row template "go_achievement_slot" (an
// AchievementSlot). Actions "onClickTab" (1..5), "onClickBtnCover" (1..3),
// "onClose".

#include <array>
#include <string>
#include <vector>

#include "campaign/AchievementSlot.h"
#include "campaign/Quest2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class AchievementPopup : public engine::Component {
public:
  static constexpr std::array<const char*, 4> kCategories = { "normal", "grow", "stage",
                                                              "battleRoad" };

  static void registerType();

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void clear();
  void build();
  void setTab(int idx);
  void buildTab();
  void BuildTabAlarm();
  void clearListQuestSlot();
  void onClickTab(int idx);
  void onClickBtnCover(int idx);
  void onClose();

  // The category of a quest: its table row's group name; empty without a row.
  static std::string categoryOf(const Quest2& quest);
  // The whole percent of done over total followed by "%"; "0%" for a total
  // of 0.
  static std::string percentText(int done, int total);

  engine::ObjectHandle go_achievement_slot;
  engine::ObjectHandle tr_parent_scroll;
  engine::ObjectHandle go_scroll_view;
  engine::ObjectHandle go_summray_main;
  engine::Handle<engine::Text> txt_total;
  engine::Handle<engine::Text> txt_total_ratio;
  engine::ObjectHandle rt_total;
  engine::Handle<engine::Text> txt_normal;
  engine::Handle<engine::Text> txt_normal_ratio;
  engine::ObjectHandle rt_normal;
  engine::Handle<engine::Text> txt_grow;
  engine::Handle<engine::Text> txt_grow_ratio;
  engine::ObjectHandle rt_grow;
  engine::Handle<engine::Text> txt_stage;
  engine::Handle<engine::Text> txt_stage_ratio;
  engine::ObjectHandle rt_stage;
  engine::Handle<engine::Text> txt_battleRoad;
  engine::Handle<engine::Text> txt_battleRoad_ratio;
  engine::ObjectHandle rt_battleRoad;
  engine::Handle<engine::Text> txt_quest1_detail;
  engine::Handle<engine::Text> txt_quest1_count;
  engine::ObjectHandle rt_quest1_gauge;
  engine::Handle<engine::Text> txt_quest2_detail;
  engine::Handle<engine::Text> txt_quest2_count;
  engine::ObjectHandle rt_quest2_gauge;
  engine::Handle<engine::Text> txt_quest3_detail;
  engine::Handle<engine::Text> txt_quest3_count;
  engine::ObjectHandle rt_quest3_gauge;
  engine::Handle<engine::Text> txt_achievement_name;
  std::vector<engine::ObjectHandle> btn_tab;
  std::vector<engine::ObjectHandle> btn_tab_select;
  std::vector<engine::ObjectHandle> alarmComplete;

  std::vector<engine::Handle<AchievementSlot>> list_go_achievement_slot;
  int cur_tab { 1 };
  std::string str_tab { "summary" };
  bool setRtSize { false };
  float size_total_x { 0 };
  float size_normal_x { 0 };
  float size_grow_x { 0 };
  float size_stage_x { 0 };
  float size_battleRoad_x { 0 };
  float size_quest1_x { 0 };
  float size_quest2_x { 0 };
  float size_quest3_x { 0 };
  std::string str_tab_cover1;
  std::string str_tab_cover2;
  std::string str_tab_cover3;
  engine::Handle<Popup> basePopup;

private:
  struct Line {
    engine::Handle<engine::Text>* count;
    engine::Handle<engine::Text>* ratio;
    engine::ObjectHandle* gauge;
    float* full;
  };
  struct Place {
    engine::Handle<engine::Text>* detail;
    engine::Handle<engine::Text>* count;
    engine::ObjectHandle* gauge;
    float* full;
    std::string* category;
  };
  // Total, then the categories in kCategories order.
  std::array<Line, 5> lines();
  std::array<Place, 3> places();
  void buildSummary();
  void buildList();
};
