/*
 * Passes the lists of a decoded table to the setters their owners registered. The fixed rows say
 * which lists belong to which table key. Tables and setters may come in either order: dispatch
 * runs the setters already there and holds the table while one of its lists has none, and
 * setSetter runs a late setter at once on the held table. Setters and held tables live in two
 * static maps shared by all calls.
 */
#include "protocol/TableDispatch.h"

#include <algorithm>

#include <map>
#include <utility>

#include "shell/Log.h"

namespace {

using ListSpec = TableDispatch::ListSpec;
using Row = TableDispatch::Row;

// Marks a list that the answer may leave out; missingList does not report it.
constexpr bool kOpt = true;

// One row per table: its key, a name, and its lists. The order of the lists matters, since
// dispatch runs the setters in that order and missingList reports the first one absent.
std::vector<Row> buildTable() {
  return {
    { "player", "procPlayer", { { "playerLevelNum_list" } } },
    { "card",
      "procCard",
      { { "cardModel_list" },
        { "cardLevel_list" },
        { "gradeModel_list" },
        { "tutorialCardModel_list" } } },
    { "gacha",
      "procGacha",
      { { "gachaModel_list" },
        { "gachaMileageModel_list" },
        { "heroMileageModel_list" },
        { "heroMileagePointModel_list" },
        { "poolCardModel_list", kOpt },
        { "packageModel_list", kOpt } } },
    { "section", "procSection", { { "sectionModel_list" } } },
    { "stage", "procStage", { { "stageModel_list" } } },
    { "story", "procStory", { { "storyModel_list" } } },
    { "puzzle", "procPuzzle", { { "puzzleModel_list" } } },
    { "research", "procResearch", { { "researchModel_list" } } },
    { "army", "procArmy", { { "armyModel_list" }, { "armyGradeModel_list" } } },
    { "skill", "procSkill", { { "skillModel_list" }, { "skillCondModel_list" } } },
    { "collection", "procCollection", { { "collectionModel_list" } } },
    { "guild", "procGuild", { { "guildModel_list" } } },
    { "buf", "procBufModel", { { "bufModel_list" } } },
    { "defenceBase", "procDefenceBaseModel", { { "defenceBaseModel_list" } } },
    { "script",
      "procScriptModel",
      { { "scriptModel_list" }, { "episodeModel_list" }, { "funeventCharModel_list" } } },
    { "gift", "procGiftModel", { { "giftModel_list" }, { "giftGroupModel_list" } } },
    { "relation",
      "procRelationModel",
      { { "relationModel_list" }, { "relationLevelNumModelNew_list" } } },
    // The reward half (procWarRewardModel) runs only when its list is there.
    { "war", "procWarGradeModel", { { "war_grade_list" }, { "war_reward_list", kOpt } } },
    { "weight", "procWeight", { { "weightModel_list" } } },
    { "map", "procMapModel", { { "mapModel_list" } } },
    { "trait",
      "procTrait",
      { { "traitModel_list" }, { "traitMainModel_list" }, { "traitEnhanceModel_list" } } },
    { "tower",
      "procTowerModel",
      { { "towerModel_list" },
        { "towerNpcModel_list" },
        { "towerInfoModel_list" },
        { "tower_boss_list" },
        { "towerEnhanceNum_list" } } },
    { "newSearch",
      "procNewSearchModel",
      { { "newSearchModel_list" },
        { "searchNewRewardArmyModel_list" },
        { "searchNewRewardMapModel_list" } } },
    { "notice", "procNoticeModel", { { "noticeModel_list" } } },
    { "quest2",
      "procQuest2Model",
      { { "quest2Model_list" }, { "scriptQuestModel_list" }, { "achievementModel_list" } } },
    { "shop", "procShopCostModel", { { "shopCostModel_list" } } },
    { "synthesis", "procSynthesisModel", { { "synthesisModel_list" } } },
    { "mix", "procMix", { { "mixModel_list" } } },
    { "tip", "procTipModel", { { "tipModel_list" }, { "levelRewardModel_list" } } },
    { "infinite",
      "procInfiniteInfoModel",
      { { "infiniteInfoModel_list" },
        { "infiniteBufModel_list" },
        { "infiniteRewardModel_list" },
        { "infinitePointRewardModel_list" },
        { "infiniteBufGroupModel_list", kOpt },
        { "infiniteGenScriptModel_list", kOpt },
        { "infiniteMonsterModel_list", kOpt },
        { "infiniteBufCharModel_list", kOpt },
        { "infiniteBossModel_list", kOpt } } },
    { "equip",
      "procEquipModel",
      { { "equipModel_list" },
        { "enhanceModel_list" },
        { "equipMaterialModel_list" },
        { "smithModel_list" },
        { "smithLevelModel_list" },
        { "produceSlotCost_list" },
        { "equipRandomTable_list", kOpt },
        { "equipGradeNum_list" } } },
    { "vip", "procVipModel", { { "vipModel_list" } } },
    { "present", "procPresentModel", { { "presentModel_list" } } },
    { "costume", "procCostumeModel", { { "costumeModel_list" }, { "costumeShopModel_list" } } },
    { "funevent2", "procFunevent2RewardModel", { { "funevent2RewardModel_list" } } },
    { "combination", "procCombination", { { "combinationModel_list" } } },
    { "lord", "procLord", { { "lordMainModel_list" }, { "lordLevelModel_list" } } },
    { "iap", "procIap", { { "iapMoney_list" } } },
  };
}

using ListKey = std::pair<std::string, std::string>;

// Keyed by table and list name together, so the same list name under two tables would have two
// setters. As a local static the map is built on first use, which lets setters be registered
// during static initialisation.
std::map<ListKey, TableDispatch::Setter, std::less<>>& setters() {
  static std::map<ListKey, TableDispatch::Setter, std::less<>> s;
  return s;
}

// The latest decoded table of each key that still has a list without a
// setter.
std::map<std::string, std::shared_ptr<const ResponseData>, std::less<>>& held() {
  static std::map<std::string, std::shared_ptr<const ResponseData>, std::less<>> h;
  return h;
}

const TableDispatch::Setter* setterOf(std::string_view key, std::string_view list) {
  auto it = setters().find(ListKey(key, list));
  return it == setters().end() ? nullptr : &it->second;
}

// Optional lists count too: "war" with a setter for war_grade_list alone is not complete, even
// when the answer brought no war_reward_list.
bool everyListHasSetter(const Row& row) {
  for (const ListSpec& l : row.lists)
    if (!setterOf(row.key, l.name)) return false;
  return true;
}

}  // namespace

const std::vector<TableDispatch::Row>& TableDispatch::table() {
  static const std::vector<Row> rows = buildTable();
  return rows;
}

const TableDispatch::Row* TableDispatch::find(std::string_view key) {
  for (const Row& row : table())
    if (row.key == key) return &row;
  return nullptr;
}

// Compares the row with the element names of the answer, not with the decoded lists. For "war", an
// answer holding only war_grade_list lacks nothing, while one holding only war_reward_list gives
// "war_grade_list".
std::optional<std::string> TableDispatch::missingList(const Row& row,
                                                      const std::vector<std::string>& elements) {
  for (const ListSpec& l : row.lists)
    if (!l.optional && std::find(elements.begin(), elements.end(), l.name) == elements.end())
      return std::string(l.name);
  return std::nullopt;
}

// Runs each setter directly, before returning. Lists without a setter are passed over here and
// wait in the held table. A null table does nothing and leaves an earlier held one in place.
void TableDispatch::dispatch(const Row& row, std::shared_ptr<const ResponseData> data) {
  if (!data) return;
  for (const ListSpec& l : row.lists) {
    const BeanList* list = data->list(l.name);
    // Absent when optional and left out, or when its record type is not
    // registered (its owner is not built, so there is no store either).
    if (!list) continue;
    if (const Setter* s = setterOf(row.key, l.name)) (*s)(*list);
  }
  // Holding shares ownership of the whole table, not just the lists still waiting, and replaces an
  // older one of the same key, so a late setter sees the latest data. Once every list has a
  // setter, the older held table is dropped as well.
  if (everyListHasSetter(row))
    held().erase(std::string(row.key));
  else
    held()[std::string(row.key)] = std::move(data);
}

// Registers or replaces the setter of one list. If "army" arrived while only armyModel_list had a
// setter, the table is still held; setting armyGradeModel_list then runs that setter on it before
// returning and releases the table.
bool TableDispatch::setSetter(std::string_view key, std::string_view listName, Setter setter) {
  const Row* row = find(key);
  bool known = false;
  if (row)
    for (const ListSpec& l : row->lists) known = known || l.name == listName;
  // A name the rows do not know is refused before anything is stored, so a misspelt list shows in
  // the log instead of leaving a setter that would not run.
  if (!known) {
    Log::e("[TableDispatch] no list " + std::string(listName) + " in table " + std::string(key));
    return false;
  }
  Setter& slot = setters()[ListKey(key, listName)];
  slot = std::move(setter);
  auto h = held().find(key);
  if (h == held().end()) return true;
  // Keep the held table alive while the setter runs: it may register more.
  std::shared_ptr<const ResponseData> data = h->second;
  // The held table may lack this list, for instance an optional one that was left out. The setter
  // then stays registered for the next dispatch.
  if (const BeanList* list = data->list(listName); list && slot) slot(*list);
  if (everyListHasSetter(*row)) held().erase(std::string(key));
  return true;
}

bool TableDispatch::hasSetter(std::string_view key, std::string_view listName) {
  return setterOf(key, listName) != nullptr;
}

// Both maps are emptied together: a table left held would otherwise be delivered to the next
// setter registered for its key.
void TableDispatch::reset() {
  setters().clear();
  held().clear();
}
