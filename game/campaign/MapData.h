#pragma once
// The campaign store: the chapter, stage, story and map-point tables, the
// player's progress in every chapter, which stages a player may see, and
// the page state with which the stage pages restore themselves after a
// scene change. One process-wide state; it fires one change notice
// (onMapEventCallBack) whenever chapter progress changes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/SectionModel.h"
#include "campaign/StageModel.h"
#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"

class MapData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<Ptr<T>>;
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;

  static Map<int, Ptr<SectionModel>> sectionModelDict;
  static List<SectionModel> sectionModelList;
  static List<SectionModel> sectionNoramlModelList;
  static List<SectionModel> sectionHardModelList;
  static Map<int, Ptr<SectionModel>> weekSectionModelDict;
  static Ptr<SectionModel> eventSectionModelDict;
  static List<StageModel> stageList;
  static Map<int, Map<int, Ptr<StageModel>>> stageNormalModelDict;
  static Map<int, Map<int, Ptr<StageModel>>> stageHardModelDict;
  static Map<int, List<RewardItem>> rewardListDic;
  static Map<int, Ptr<StoryModel>> storyModelDict;
  static Map<int, Map<int, Ptr<MapModel>>> mapInfoDict;
  static Map<int, Ptr<Section>> sectionDict;
  static engine::CallbackList<> onMapEventCallBack;

  static int tutorialSectionId;
  static int combinationTutorialSectionId;
  static int combinationTutorialStageIdx;
  static std::optional<std::string> prev_page_key;
  static int viewMode;
  static int viewSection;
  static int viewStage;
  static int stageMode;
  static bool open_next_eventStage;
  static int view_event_stage_idx;
  static int pvp_mode;

  // Records, table setters, login takers and the player store's hooks.
  static void install();
  // Back to the start values (tests).
  static void reset();

  static void setSectionModel(const List<SectionModel>& data);
  static int compareSection(const SectionModel& a, const SectionModel& b);
  static void setStageModel(const List<StageModel>& data);
  static void makeSectionReward();
  static void setStoryModel(const List<StoryModel>& data);
  static void setMapModel(const List<MapModel>& data);
  static void procMonster();
  static void setSectionList(const List<Section>& data, bool isFirst);
  static void setSectionOne(Ptr<Section> section);
  static void onMapUpdate();

  static Ptr<SectionModel> getSectionModel(int id);
  static Ptr<Section> getSection(int sectionId);
  static Ptr<StageModel> getStageModel(int type, int sectionId, int idx);
  static List<StageModel> getAllStageModelInSection(int sectionId);
  // 0 or empty lists for a chapter without stages.
  static int getStageCount(int sectionId);
  static List<StageModel> stageNormalList(int sectionId, int mode);
  static List<StageModel> stageSpecialList(int sectionId);
  static List<StageModel> getEventStageList(int sectionId);
  static List<SectionModel> getNormalSectionModellist();
  static List<SectionModel> getHardSectionModellist();
  static List<SectionModel> getHardSectionOnlylist();
  static List<RewardItem> getSectionRewardList(int chkSectionId, int chkhardSectionId);
  static int GetTotalTryCountInSection(int sectionId);
  static int GetTryCountInStage(int sectionId, int stageIdx);
  static std::string GetDailyClearText(int stageTryCount, int totalTryCount);
  static bool chkNewHardSection();
  static void setNextState();

private:
  static List<StageModel> mainStages(int sectionId);
  static void leadingSections(List<SectionModel>& out);
};
