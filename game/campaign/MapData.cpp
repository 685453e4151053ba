/*
 * Holds the chapter, stage, story and map tables together with the player's sections, and answers
 * the lookups of the campaign screens from them. install hooks the setters into the table and
 * login handling; each setter clears its tables and builds its indexes again, and reset empties
 * the lot. Rows are shared pointers, so the same row can sit in several lists and a change to it
 * shows in all of them. The view statics say which chapter and stage are in view, and setNextState
 * moves them on by one stage.
 */
#include "campaign/MapData.h"

#include <algorithm>

#include "campaign/InterDialogue.h"
#include "campaign/Puzzle.h"
#include "campaign/PuzzleFullPopup.h"
#include "campaign/PuzzleListItem.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/StageScreens.h"
#include "engine/io/KeyValueStore.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/TableDispatch.h"
#include "shell/GameMain.h"
#include "shell/SlotAudit.h"
#include "title/GameServer.h"

MapData::Map<int, MapData::Ptr<SectionModel>> MapData::sectionModelDict;
MapData::List<SectionModel> MapData::sectionModelList;
MapData::List<SectionModel> MapData::sectionNoramlModelList;
MapData::List<SectionModel> MapData::sectionHardModelList;
MapData::Map<int, MapData::Ptr<SectionModel>> MapData::weekSectionModelDict;
// A single row in spite of its name: with several event chapters in the table the last one wins.
MapData::Ptr<SectionModel> MapData::eventSectionModelDict;
MapData::List<StageModel> MapData::stageList;
// Keyed by section id, then by stage index, as is the hard table below.
MapData::Map<int, MapData::Map<int, MapData::Ptr<StageModel>>> MapData::stageNormalModelDict;
MapData::Map<int, MapData::Map<int, MapData::Ptr<StageModel>>> MapData::stageHardModelDict;
MapData::Map<int, MapData::List<RewardItem>> MapData::rewardListDic;
MapData::Map<int, MapData::Ptr<StoryModel>> MapData::storyModelDict;
MapData::Map<int, MapData::Map<int, MapData::Ptr<MapModel>>> MapData::mapInfoDict;
MapData::Map<int, MapData::Ptr<Section>> MapData::sectionDict;
engine::CallbackList<> MapData::onMapEventCallBack;
int MapData::tutorialSectionId = 100001;
int MapData::combinationTutorialSectionId = 1;
int MapData::combinationTutorialStageIdx = 1;
std::optional<std::string> MapData::prev_page_key;
int MapData::viewMode = 0;
int MapData::viewSection = 0;
int MapData::viewStage = 0;
int MapData::stageMode = 0;
bool MapData::open_next_eventStage = false;
int MapData::view_event_stage_idx = 0;
int MapData::pvp_mode = 0;

namespace {

// Turns a missing key into a null pointer, so callers need only one check.
template <class T>
std::shared_ptr<T> find(const engine::OrderedMap<int, std::shared_ptr<T>>& map, int key) {
  auto* v = map.get(key);
  return v ? *v : nullptr;
}

}  // namespace

void MapData::install() {
  SlotAudit::markInstalled("campaign");
  GameData::addRegistration("campaign", [] {
    SectionModel::init();
    Section::init();
    StageModel::init();
    Stage::init();
    StoryModel::init();
    MapModel::init();
    PlayerEventStage::init();
    Puzzle::init();
    PuzzleModel::init();
  });
  PlayerData::bindEventStage<PlayerEventStage>();
  PuzzleFullPopup::registerType();
  PuzzleListItem::registerType();
  StageScreens::install();
  // Gives section and index pairs for both the normal and the hard stages, so one index can occur
  // twice.
  PlayerData::hooks.stageRowsInSection = [](std::int32_t sectionId) {
    std::vector<PlayerData::StageRow> rows;
    for (const auto& s : getAllStageModelInSection(sectionId))
      rows.push_back({ s->section_id, s->idx });
    return rows;
  };
  TableDispatch::addSetter<SectionModel>("section", "sectionModel_list", &MapData::setSectionModel);
  TableDispatch::addSetter<StageModel>("stage", "stageModel_list", &MapData::setStageModel);
  TableDispatch::addSetter<StoryModel>("story", "storyModel_list", &MapData::setStoryModel);
  TableDispatch::addSetter<MapModel>("map", "mapModel_list", &MapData::setMapModel);
  // Runs before the login's parts are handed out, after the card tables.
  GameServer::hooks.mapProcMonster = &MapData::procMonster;
  // Entries of another type are left out. A part that isn't a list gives no rows, and since
  // isFirst is true here, that still empties sectionDict.
  GameServer::setUserDataTaker("section_list", [](const ResponseData::Value& part) {
    List<Section> rows;
    if (auto* list = std::get_if<BeanList>(&part))
      for (const auto& b : *list)
        if (auto s = std::dynamic_pointer_cast<Section>(b)) rows.push_back(s);
    setSectionList(rows, true);
  });
  // The player store keeps the stage try records and the event stamina.
  GameServer::setUserDataTaker("stage_list", [](const ResponseData::Value& part) {
    List<Stage> rows;
    if (auto* list = std::get_if<BeanList>(&part))
      for (const auto& b : *list)
        if (auto s = std::dynamic_pointer_cast<Stage>(b)) rows.push_back(s);
    PlayerData::setStage(rows);
  });
  GameServer::setUserDataTaker("player_eventStage", [](const ResponseData::Value& part) {
    if (auto* b = std::get_if<BeanPtr>(&part)) PlayerData::setPlayerEventStage(*b);
  });
  // The main scene returns to the page a stage screen asked for and starts
  // the new player's battle in the tutorial chapter.
  GameMain::hooks.prevPageKey = [] { return prev_page_key; };
  GameMain::hooks.tutorialSectionId = [] { return std::optional<std::int32_t>(tutorialSectionId); };
  InterDialogue::install();
  Quest2Data::install();
  // The quest actions, their slots and the quest screens' components.
  QuestLogic2::install();
}

// Also drops the map listeners, which have to register again afterwards. The tutorial ids are
// settings, not session state, and keep their values, as do the hooks set by install.
void MapData::reset() {
  sectionModelDict.clear();
  sectionModelList.clear();
  sectionNoramlModelList.clear();
  sectionHardModelList.clear();
  weekSectionModelDict.clear();
  eventSectionModelDict.reset();
  stageList.clear();
  stageNormalModelDict.clear();
  stageHardModelDict.clear();
  rewardListDic.clear();
  storyModelDict.clear();
  mapInfoDict.clear();
  sectionDict.clear();
  onMapEventCallBack.clear();
  prev_page_key.reset();
  viewMode = viewSection = viewStage = stageMode = 0;
  open_next_eventStage = false;
  view_event_stage_idx = 0;
  pvp_mode = 0;
}

// Spreads the chapters by type: 1 normal, 2 hard, 3 weekly, 4 event. Rows of other types are still
// found by id and in the full list.
void MapData::setSectionModel(const List<SectionModel>& data) {
  sectionModelDict.clear();
  weekSectionModelDict.clear();
  sectionModelList.clear();
  sectionNoramlModelList.clear();
  sectionHardModelList.clear();
  for (const auto& row : data) {
    if (!row) continue;
    row->makeRegion();
    sectionModelDict.set(row->id, row);
    sectionModelList.push_back(row);
    switch (row->type) {
      case 1:
        sectionNoramlModelList.push_back(row);
        break;
      case 2:
        sectionHardModelList.push_back(row);
        break;
      case 3:
        // Keyed by idx, not id, because leadingSections looks the chapter up by the player's
        // current week.
        weekSectionModelDict.set(row->idx, row);
        break;
      case 4:
        eventSectionModelDict = row;
        break;
      default:
        break;
    }
  }
  // Only the full list is sorted by id; the normal and hard lists keep the order of the table.
  std::stable_sort(sectionModelList.begin(), sectionModelList.end(),
                   [](const auto& a, const auto& b) { return compareSection(*a, *b) < 0; });
}

int MapData::compareSection(const SectionModel& a, const SectionModel& b) {
  return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
}

void MapData::setStageModel(const List<StageModel>& data) {
  stageNormalModelDict.clear();
  stageHardModelDict.clear();
  stageList.clear();
  for (const auto& row : data) {
    if (!row) continue;
    // procReward runs on each row before makeSectionReward, which reads the rows' reward lists
    // once the loop is done.
    row->procReward();
    stageList.push_back(row);
    // Type 1 goes to the normal table and any other type to the hard one. getStageModel makes the
    // same split and must change along with this line.
    auto& table = row->type == 1 ? stageNormalModelDict : stageHardModelDict;
    table[row->section_id].set(row->idx, row);
  }
  makeSectionReward();
}

// Collects, stage by stage, the display rewards followed by the first-clear reward if there is
// one. Two stages with three and two display rewards, one of them with a first reward, give six
// entries; equal rewards are not merged.
void MapData::makeSectionReward() {
  rewardListDic.clear();
  for (auto* table : { &stageNormalModelDict, &stageHardModelDict }) {
    for (const auto& [sectionId, stages] : *table) {
      List<RewardItem> list;
      for (const auto& [idx, s] : stages) {
        for (const auto& r : s->displayRewardList) list.push_back(r);
        if (!s->first_reward.empty())
          list.push_back(
              std::make_shared<RewardItem>(std::optional<std::string_view>(s->first_reward)));
      }
      rewardListDic.set(sectionId, std::move(list));
    }
  }
}

void MapData::setStoryModel(const List<StoryModel>& data) {
  storyModelDict.clear();
  for (const auto& row : data)
    if (row) storyModelDict.set(row->id, row);
}

void MapData::setMapModel(const List<MapModel>& data) {
  mapInfoDict.clear();
  for (const auto& row : data)
    if (row) mapInfoDict[row->section_id].set(row->idx, row);
}

// Works on stageList, so the stage table must be set before the login hook calls this.
void MapData::procMonster() {
  for (const auto& s : stageList) s->procMonster();
}

// With isFirst the list replaces what is held; without it the rows are merged in, and a section
// already known is replaced by its new row.
void MapData::setSectionList(const List<Section>& data, bool isFirst) {
  if (isFirst) sectionDict.clear();
  for (const auto& s : data) setSectionOne(s);
}

void MapData::setSectionOne(Ptr<Section> section) {
  if (!section) return;
  sectionDict.set(section->section_id, section);
  // Listeners are called for each section, so a list of 20 calls them 20 times, and during the
  // earlier calls the later sections are not in sectionDict yet.
  onMapUpdate();
}

void MapData::onMapUpdate() {
  if (!onMapEventCallBack.empty()) onMapEventCallBack.invoke();
}

MapData::Ptr<SectionModel> MapData::getSectionModel(int id) {
  return find(sectionModelDict, id);
}
MapData::Ptr<Section> MapData::getSection(int sectionId) {
  return find(sectionDict, sectionId);
}

MapData::Ptr<StageModel> MapData::getStageModel(int type, int sectionId, int idx) {
  const auto& table = type == 1 ? stageNormalModelDict : stageHardModelDict;
  auto* stages = table.get(sectionId);
  return stages ? find(*stages, idx) : nullptr;
}

// The type 1 stages of any chapter, hard, weekly or event ones included, since the chapter's own
// type plays no part in the lookup. An unknown section gives an empty list.
MapData::List<StageModel> MapData::mainStages(int sectionId) {
  auto* stages = stageNormalModelDict.get(sectionId);
  return stages ? stages->values() : List<StageModel> {};
}

MapData::List<StageModel> MapData::getAllStageModelInSection(int sectionId) {
  List<StageModel> out = mainStages(sectionId);
  if (auto* hard = stageHardModelDict.get(sectionId))
    for (const auto& [idx, s] : *hard) out.push_back(s);
  return out;
}

int MapData::getStageCount(int sectionId) {
  auto* stages = stageNormalModelDict.get(sectionId);
  return stages ? static_cast<int>(stages->size()) : 0;
}

// Chapters before the one the player has reached return all their stages; otherwise the list is
// cut at the last stage reached. Mode 1 compares with the normal progress, any other mode with the
// hard progress.
MapData::List<StageModel> MapData::stageNormalList(int sectionId, int mode) {
  auto player = PlayerData::get();
  int reached = 0;
  int last = 0;
  int tutorial = 0;
  if (player) {
    reached = mode == 1 ? player->last_section : player->last_hard_section;
    last = mode == 1 ? player->last_stage : player->last_hard_stage;
    tutorial = player->tutorial;
  }
  // Without a player or any progress the first chapter counts as reached, 1 for normal and 1001
  // for hard, with its first stage open.
  if (reached < 1) reached = mode == 1 ? 1 : 1001;
  if (last < 1) last = 1;
  List<StageModel> all = mainStages(sectionId);
  if (sectionId < reached) return all;

  // While the tutorial value is 0 or less, the current main quest can hold back stages already
  // reached. A quest idx of 4 gives a cap of 3, so a player whose last stage is 5 gets stages 1 to
  // 3. A negative cap means no limit.
  int cap = -1;  // none
  if (tutorial <= 0 && Quest2Data::mainQuestQcode >= 1) {
    if (auto q = Quest2Data::getQuest2(Quest2Data::mainQuestQcode)) {
      const int i = q->idx;
      cap = i <= 1 ? 1 : i <= 3 ? 2 : i <= 5 ? 3 : i <= 8 ? 5 : i == 9 ? 6 : 0;
    }
  }
  List<StageModel> out;
  for (const auto& s : all)
    if (s->idx <= last && (cap < 0 || s->idx <= cap)) out.push_back(s);
  return out;
}

MapData::List<StageModel> MapData::stageSpecialList(int sectionId) {
  return mainStages(sectionId);
}
MapData::List<StageModel> MapData::getEventStageList(int sectionId) {
  return mainStages(sectionId);
}

// Puts the event chapter first and this week's chapter second, ahead of the caller's own chapters.
// Adds nothing until the player's tutorial value is at least 1, and skips either chapter if it
// isn't in the tables.
void MapData::leadingSections(List<SectionModel>& out) {
  auto player = PlayerData::get();
  if (!player || player->tutorial < 1) return;
  if (eventSectionModelDict) out.push_back(eventSectionModelDict);
  if (auto week = find(weekSectionModelDict, player->cur_week)) out.push_back(week);
}

MapData::List<SectionModel> MapData::getNormalSectionModellist() {
  List<SectionModel> out;
  leadingSections(out);
  out.insert(out.end(), sectionNoramlModelList.begin(), sectionNoramlModelList.end());
  return out;
}

// Walks the player's own sections, not the chapter table, so a hard chapter appears only once the
// player has a section row for it.
MapData::List<SectionModel> MapData::getHardSectionOnlylist() {
  List<SectionModel> out;
  for (const auto& [id, s] : sectionDict) {
    auto model = getSectionModel(id);
    if (model && model->type == 2) out.push_back(model);
  }
  return out;
}

MapData::List<SectionModel> MapData::getHardSectionModellist() {
  List<SectionModel> out;
  leadingSections(out);
  for (const auto& m : getHardSectionOnlylist()) out.push_back(m);
  return out;
}

// The first section's rewards come before the second's. A section without a list adds nothing.
MapData::List<RewardItem> MapData::getSectionRewardList(int chkSectionId, int chkhardSectionId) {
  List<RewardItem> out;
  for (int id : { chkSectionId, chkhardSectionId })
    if (auto* list = rewardListDic.get(id)) out.insert(out.end(), list->begin(), list->end());
  return out;
}

int MapData::GetTotalTryCountInSection(int sectionId) {
  int n = 0;
  for (const auto& s : getAllStageModelInSection(sectionId)) n += s->try_count;
  return n;
}

// Normal and hard stages with the same index are added together: tries of 2 and 1 give 3.
int MapData::GetTryCountInStage(int sectionId, int stageIdx) {
  int n = 0;
  for (const auto& s : getAllStageModelInSection(sectionId))
    if (s->idx == stageIdx) n += s->try_count;
  return n;
}

// Starts with a space so it can follow a label directly. 2 of 3 is written in #ff9c00; from 3 of 3
// on the colour is #ff5454.
std::string MapData::GetDailyClearText(int stageTryCount, int totalTryCount) {
  return std::string(" <color=") + (stageTryCount < totalTryCount ? "#ff9c00" : "#ff5454") + ">" +
         std::to_string(stageTryCount) + "/" + std::to_string(totalTryCount) + "</color>";
}

// True when the player stands at the first stage of both a normal and a hard chapter, the normal
// one exactly one idx ahead. Normal idx 4 with hard idx 3 qualifies, 4 with 4 does not. It turns
// false once a value of 1 or more is stored under the hard chapter's "chap_open_" key.
bool MapData::chkNewHardSection() {
  auto p = PlayerData::get();
  if (!p || p->last_stage != 1 || p->last_hard_stage != 1) return false;
  auto normal = getSectionModel(p->last_section);
  auto hard = getSectionModel(p->last_hard_section);
  if (!normal || !hard || normal->idx != hard->idx + 1) return false;
  return engine::KeyValueStore::current().getInt("chap_open_" +
                                                 std::to_string(p->last_hard_section)) < 1;
}

// Moves viewStage on by at most one and never leaves the chapter. Without a view mode or a known
// chapter nothing changes.
void MapData::setNextState() {
  if (viewMode < 1) return;
  const int n = viewStage;
  auto chapter = getSectionModel(viewSection);
  if (!chapter) return;
  if (chapter->type == 2 || chapter->type == 4) {
    auto s = getStageModel(1, viewSection, n);
    // A next_stage of -1 marks the end of the chapter, so the view stays on that stage.
    if (s && s->next_stage != -1) viewStage = n + 1;
  } else if (chapter->type == 3) {
    // Searches the flat list, so a weekly stage is found whichever type it has.
    for (const auto& s : stageList)
      if (s->section_id == viewSection && s->idx == n && s->next_stage != -1) {
        viewStage = n + 1;
        break;
      }
  } else if (n < static_cast<int>(stageNormalList(viewSection, 1).size())) {
    viewStage = n + 1;
  }
}
