/*
 * Holds the equipment tables in static maps and answers queries by joining them on each call.
 * Loader functions fill the maps; list and count queries walk equipDict and look up each item's
 * model by equip_id, so item id and model id are separate keys. Production checks read produceMap
 * against the client clock. Seen marks live in a list and a set that change together, and reach
 * storage only through saveCheckedEquipIdList. After items change, updateEquipChange recounts and
 * then tells the listeners.
 */
#include "equipment/EquipData.h"

#include <string_view>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Numbers.h"
#include "rewards/RewardItem.h"
#include "shell/ClientTime.h"

engine::OrderedMap<int, EquipData::Ptr<EquipModel>> EquipData::modelDict;
engine::OrderedMap<int, EquipData::Ptr<Equip>> EquipData::equipDict;
engine::OrderedMap<int, EquipData::Ptr<EquipMaterialModel>> EquipData::equipMaterialDict;
engine::OrderedMap<int, EquipData::Ptr<PlayerEquipMaterial>> EquipData::playerEquipMaterialDict;
std::map<int, std::map<int, std::map<int, EquipData::Ptr<EnhanceModel>>>> EquipData::enhanceMap;
engine::OrderedMap<int, EquipData::Ptr<PlayerSmith>> EquipData::playerSmithDict;
engine::OrderedMap<int, EquipData::Ptr<SmithModel>> EquipData::smithMap;
std::map<int, std::map<int, EquipData::Ptr<SmithLevelModel>>> EquipData::smithLevelMap;
// Smith id, then item id, to the level at which that item first appears. It is derived from
// smithLevelMap in setSmithLevelModel and must be rebuilt with it.
std::map<int, engine::OrderedMap<int, int>> EquipData::smithNextMaterialMap;
EquipData::Ptr<PlayerProduceCount> EquipData::playerProduceCount;
engine::OrderedMap<int, EquipData::Ptr<Produce>> EquipData::produceMap;
std::map<int, std::map<int, EquipData::Ptr<ProduceSlotCost>>> EquipData::produceSlotCostMap;
engine::OrderedMap<int, EquipData::Ptr<EquipRandomTable>> EquipData::randomTableMap;
engine::OrderedMap<int, EquipData::Ptr<EquipGradeNum>> EquipData::equipGradeNumMap;
engine::CallbackList<> EquipData::equipEventUpdater;
int EquipData::curWeaponCount = 0;
int EquipData::curArmorCount = 0;
int EquipData::curOtherCount = 0;
std::function<void()> EquipData::callbackClickEnable;
// Keeps the seen ids in the order they were marked, which is the order they are saved in;
// checkedEquipIds holds the same ids for fast membership tests.
std::vector<int> EquipData::checkedEquipIdList;
std::set<int> EquipData::checkedEquipIds;

namespace {

template <class M, class K>
auto held(const M& map, const K& key) -> typename M::mapped_type {
  // The map yields a pointer to its stored value, or null for a missing key. Copying the
  // shared_ptr out lets the caller keep the record even if the entry is later replaced.
  const auto* v = map.get(key);
  return v ? *v : nullptr;
}

// The owned items that have a model, with it, in store order.
template <class F>
void forEachModelled(F&& f) {
  for (const auto& [id, e] : EquipData::equipDict) {
    // The model key is equip_id, not the item's own id, so several owned items can share one
    // model.
    auto m = EquipData::getEquipModel(e->equip_id);
    if (m) f(e, *m);
  }
}

// A reward_time of zero or less is never complete. Otherwise a remaining time of 0 counts as
// complete and 1 does not.
bool completes(const Produce& p) {
  return p.reward_time > 0 && ClientTime::getRemainTime(p.reward_time) < 1;
}

}  // namespace

// --- Master tables ---

void EquipData::setModel(const List<EquipModel>& list) {
  modelDict.clear();
  for (const auto& m : list) {
    // Both preparation steps run before the model is stored, so they happen once per model in each
    // load.
    m->procUseType();
    m->procDecompoItem();
    modelDict.set(m->id, m);
  }
}

void EquipData::setEnhanceModel(const List<EnhanceModel>& list) {
  enhanceMap.clear();
  // Keyed by grade, rarity, level; a later row with the same three keys replaces the earlier one.
  // Levels must run from 1 without gaps, because getEnhancebyExp walks them one by one and
  // getEnhanceLastExp relies on their number.
  for (const auto& row : list) enhanceMap[row->grade][row->rarity][row->enhance] = row;
}

void EquipData::setEquipMaterialModel(const List<EquipMaterialModel>& list) {
  equipMaterialDict.clear();
  for (const auto& m : list) equipMaterialDict.set(m->id, m);
}

void EquipData::setSmithModel(const List<SmithModel>& list) {
  smithMap.clear();
  for (const auto& s : list) smithMap.set(s->id, s);
}

void EquipData::setSmithLevelModel(const List<SmithLevelModel>& list) {
  smithLevelMap.clear();
  // The derived map goes together with its source, or smiths dropped from the new list would keep
  // their old material levels.
  smithNextMaterialMap.clear();
  for (const auto& row : list) smithLevelMap[row->smith_id][row->level] = row;
  for (const auto& [smithId, levels] : smithLevelMap) {
    engine::OrderedMap<int, int> firstLevel;
    // The walk stops at the first missing level: with rows 1, 2 and 4, row 4 is not read.
    for (int level = 1;; ++level) {
      auto row = levels.find(level);
      if (row == levels.end()) break;
      // Levels come in ascending order, so an item listed at levels 2 and 5 reaches insert with 2
      // first.
      for (const auto& item : equipRewardList(row->second->able_material))
        firstLevel.insert(item->id, level);
    }
    // A smith without a level 1 row still gets an entry, an empty map, so getSmithNextMaterial
    // returns null only for a smith with no rows.
    smithNextMaterialMap[smithId] = std::move(firstLevel);
  }
}

void EquipData::setProduceSlotCost(const List<ProduceSlotCost>& list) {
  produceSlotCostMap.clear();
  for (const auto& c : list) produceSlotCostMap[c->type][c->index] = c;
}

void EquipData::setRandomTableList(const List<EquipRandomTable>& list) {
  // Rows are merged by id without clearing; ids absent from the new list stay until reset.
  for (const auto& t : list) randomTableMap.set(t->id, t);
}

void EquipData::SetEquipGradeNum(const List<EquipGradeNum>& list) {
  for (const auto& g : list) equipGradeNumMap.set(g->grade, g);
}

// --- Player records ---

void EquipData::setEquipList(const List<Equip>& list, bool isFirst) {
  // The first batch replaces the items and reads the saved seen marks; later batches merge into
  // what is there.
  if (isFirst) {
    equipDict.clear();
    setCheckedEquipId();
  }
  for (const auto& e : list) setEquipOne(e);
}

void EquipData::setEquipOne(const Ptr<Equip>& equip) {
  if (!equip || equip->id <= 0) return;
  // The test must come before the store below, after which every id would be found. An item
  // already held keeps whatever is_new the incoming record carries.
  if (!equipDict.contains(equip->id)) equip->is_new = 10;
  equipDict.set(equip->id, equip);
}

void EquipData::delOne(const Ptr<Equip>& equip) {
  if (!equip || !equipDict.contains(equip->id)) return;
  // The count is read from the record passed in: with 3 that record replaces the stored one, with
  // 1 or less the entry is erased.
  if (equip->count > 1)
    equipDict.set(equip->id, equip);
  else
    equipDict.erase(equip->id);
}

void EquipData::setEquipListUsingExcel(const List<Equip>& list, bool isFirst) {
  // Unlike setEquipList, this does not load the seen marks.
  if (isFirst) equipDict.clear();
  for (const auto& e : list) {
    // The added value is worked out before the item goes into the store, where popups read
    // add_value directly.
    e->setAddValue();
    setEquipOne(e);
  }
}

void EquipData::setPlayerEquipMaterialList(const List<PlayerEquipMaterial>& list) {
  for (const auto& m : list) playerEquipMaterialDict.set(m->material_id, m);
}

void EquipData::setPlayerSmithList(const List<PlayerSmith>& list) {
  for (const auto& s : list) setPlayerSmithOne(s);
}

void EquipData::setPlayerSmithOne(const Ptr<PlayerSmith>& smith) {
  if (smith) playerSmithDict.set(smith->smith_id, smith);
}

void EquipData::setProduceList(const List<Produce>& list) {
  for (const auto& p : list) setProduceOne(p);
}

void EquipData::setProduceOne(const Ptr<Produce>& produce) {
  if (produce) produceMap.set(produce->produce_id, produce);
}

void EquipData::setPlayerProduceCount(const Ptr<PlayerProduceCount>& ppc) {
  playerProduceCount = ppc;
}

// --- Lookups ---

EquipData::Ptr<EquipModel> EquipData::getEquipModel(int equipId) {
  return held(modelDict, equipId);
}
EquipData::Ptr<Equip> EquipData::getEquip(int equipId) {
  return held(equipDict, equipId);
}
EquipData::Ptr<EquipMaterialModel> EquipData::getEquipMaterialModel(int id) {
  return held(equipMaterialDict, id);
}
EquipData::Ptr<PlayerEquipMaterial> EquipData::getPlayerEquipMaterial(int mid) {
  return held(playerEquipMaterialDict, mid);
}

EquipData::Ptr<EnhanceModel> EquipData::getEnhanceModel(int grade, int rarity, int enhance) {
  // Uses find at each step because operator[] would insert null rows on a miss and enlarge the
  // level map whose size getEnhanceLastExp depends on.
  auto g = enhanceMap.find(grade);
  if (g == enhanceMap.end()) return nullptr;
  auto r = g->second.find(rarity);
  if (r == g->second.end()) return nullptr;
  auto l = r->second.find(enhance);
  return l == r->second.end() ? nullptr : l->second;
}

EquipData::Ptr<SmithModel> EquipData::getSmithModel(int id) {
  return held(smithMap, id);
}

EquipData::Ptr<SmithLevelModel> EquipData::getSmithLevelModel(int smithID, int level) {
  auto s = smithLevelMap.find(smithID);
  if (s == smithLevelMap.end()) return nullptr;
  auto l = s->second.find(level);
  return l == s->second.end() ? nullptr : l->second;
}

const engine::OrderedMap<int, int>* EquipData::getSmithNextMaterial(int smithID) {
  auto s = smithNextMaterialMap.find(smithID);
  // The pointer leads into the static map, so it must not be kept across setSmithLevelModel or
  // reset.
  return s == smithNextMaterialMap.end() ? nullptr : &s->second;
}

EquipData::Ptr<PlayerSmith> EquipData::getPlayerSmith(int smithID) {
  return held(playerSmithDict, smithID);
}
EquipData::Ptr<Produce> EquipData::getProduceOne(int id) {
  return held(produceMap, id);
}

EquipData::Ptr<ProduceSlotCost> EquipData::getProduceSlotCost(int type, int index) {
  auto t = produceSlotCostMap.find(type);
  if (t == produceSlotCostMap.end()) return nullptr;
  auto i = t->second.find(index);
  return i == t->second.end() ? nullptr : i->second;
}

EquipData::Ptr<EquipRandomTable> EquipData::getRandomTableOne(int id) {
  return held(randomTableMap, id);
}
EquipData::Ptr<EquipGradeNum> EquipData::GetEquipGradeNum(int grade) {
  return held(equipGradeNumMap, grade);
}

// --- Lists and counts ---

EquipData::List<Equip> EquipData::getEquipList(int selectedId, const std::string& type) {
  List<Equip> out;
  forEachModelled([&](const Ptr<Equip>& e, const EquipModel& m) {
    if (e->card_id < 1 && m.type == type && e->id != selectedId) out.push_back(e);
  });
  return out;
}

EquipData::List<Equip> EquipData::getEquipList(const std::string& type, const std::string& usetype,
                                               int selectedCardId) {
  List<Equip> out;
  forEachModelled([&](const Ptr<Equip>& e, const EquipModel& m) {
    // Items worn by the selected card stay in the list beside the free ones; items on other cards
    // drop out.
    if ((e->card_id < 1 || e->card_id == selectedCardId) && m.type == type && m.chkUseType(usetype))
      out.push_back(e);
  });
  return out;
}

EquipData::List<Equip> EquipData::getEquipListByUseType(const std::string& usetype,
                                                        int selectedCardId) {
  List<Equip> out;
  forEachModelled([&](const Ptr<Equip>& e, const EquipModel& m) {
    if ((e->card_id < 1 || e->card_id == selectedCardId) && m.chkUseType(usetype)) out.push_back(e);
  });
  return out;
}

EquipData::List<Equip> EquipData::getEquipList(const std::string& type) {
  List<Equip> out;
  forEachModelled([&](const Ptr<Equip>& e, const EquipModel& m) {
    // An item with main_type "equipExpUp" and type "weapon" is returned for "all" and for
    // "equipExpUp", but not for "weapon".
    if (type == "all" || m.main_type == type || (m.type == type && m.main_type != "equipExpUp"))
      out.push_back(e);
  });
  return out;
}

int EquipData::getEquipListAll() {
  int n = 0;
  // Counts entries, not stack sizes: an item with count 5 adds one.
  forEachModelled([&](const Ptr<Equip>&, const EquipModel&) { ++n; });
  return n;
}

int EquipData::getSameNameEquipCount(const std::string& selectedName) {
  int n = 0;
  forEachModelled([&](const Ptr<Equip>&, const EquipModel& m) {
    // Compares the name from GetName, so different models that share a name are counted together.
    if (m.GetName() == selectedName) ++n;
  });
  return n;
}

EquipData::List<EquipMaterialModel> EquipData::getEquipMaterialModelTypeList(int type) {
  List<EquipMaterialModel> out;
  for (const auto& [id, m] : equipMaterialDict)
    if (m->type == type) out.push_back(m);
  return out;
}

EquipData::List<EquipMaterialModel> EquipData::getEquipMaterialModelList() {
  List<EquipMaterialModel> out;
  for (const auto& [id, m] : equipMaterialDict) out.push_back(m);
  return out;
}

int EquipData::getProduceCountAll() {
  int n = 0;
  for (const auto& [id, p] : produceMap) n += p->reward_count;
  return n;
}

bool EquipData::isProduceComplete() {
  for (const auto& [id, p] : produceMap)
    if (completes(*p)) return true;
  return false;
}

bool EquipData::isProduceCompleteType(int type) {
  // The hundreds of produce_id give the type: 203 / 100 is 2, so that slot belongs to type 2.
  for (const auto& [id, p] : produceMap)
    if (p->produce_id / 100 == type && completes(*p)) return true;
  return false;
}

// --- Level table ---

int EquipData::getEnhancebyExp(int grade, int rarity, int exp) {
  if (!getEnhanceModel(grade, rarity, 1)) return 0;
  // Returns the first level whose next_exp is above exp; a negative next_exp marks the last level.
  // With next_exp 100, 300 and -1, exp 99 gives level 1, 100 gives 2 and 300 gives 3.
  for (int level = 1;; ++level) {
    auto row = getEnhanceModel(grade, rarity, level);
    // Rows that run out before a negative next_exp give 0, the same answer as for an unknown grade
    // or rarity.
    if (!row) return 0;
    if (exp < row->next_exp || row->next_exp < 0) return level;
  }
}

int EquipData::getEnhanceLastExp(int grade, int rarity) {
  auto g = enhanceMap.find(grade);
  if (g == enhanceMap.end()) return 0;
  auto r = g->second.find(rarity);
  if (r == g->second.end()) return 0;
  // With levels 1 to n, row n - 1 holds the experience at which the last level is reached. For
  // next_exp 100, 300 and -1 the size is 3, so row 2 gives 300. A table with one row asks for
  // level 0 and yields 0.
  auto row = getEnhanceModel(grade, rarity, static_cast<int>(r->second.size()) - 1);
  return row ? row->next_exp : 0;
}

// --- Seen marks ---

void EquipData::setCheckedEquipId() {
  const std::string stored = engine::KeyValueStore::current().getString(checkedEquipIdKey);
  if (stored.empty()) return;
  // The view points into the stored string, which therefore has to outlive the loop.
  std::string_view rest = stored;
  while (true) {
    // Splits text such as "12_7_30" at each underscore. The last piece has no separator, so substr
    // takes the remainder and the loop then ends. Pieces that give no number are skipped, and
    // duplicates are kept out by the set.
    const auto at = rest.find('_');
    if (auto id = engine::numbers::parseInt(rest.substr(0, at)))
      if (checkedEquipIds.insert(*id).second) checkedEquipIdList.push_back(*id);
    if (at == std::string_view::npos) return;
    rest.remove_prefix(at + 1);
  }
}

void EquipData::checkedOwnEquip(const Equip& equip) {
  // The set's insert reports whether the id is new, so the list holds each id once. The mark stays
  // in memory until saveCheckedEquipIdList runs.
  if (checkedEquipIds.insert(equip.id).second) checkedEquipIdList.push_back(equip.id);
}

void EquipData::saveCheckedEquipIdList() {
  std::string text;
  for (int id : checkedEquipIdList) {
    // The separator goes only between ids, so marks 12 and 7 are saved as "12_7", the form
    // setCheckedEquipId reads.
    if (!text.empty()) text += '_';
    text += std::to_string(id);
  }
  engine::KeyValueStore::current().setString(checkedEquipIdKey, text);
}

bool EquipData::existNewEquip() {
  // Reads equipDict directly, so an unseen item counts as new even when its model is missing.
  for (const auto& [id, e] : equipDict)
    if (!checkedEquipIds.count(id)) return true;
  return false;
}

// --- Change notice ---

void EquipData::procCaculCount() {
  // Counts start again from zero on each call. Models of a type other than the three tested below
  // are in none of the counters.
  curWeaponCount = curArmorCount = curOtherCount = 0;
  forEachModelled([](const Ptr<Equip>&, const EquipModel& m) {
    if (m.type == "weapon")
      ++curWeaponCount;
    else if (m.type == "armor")
      ++curArmorCount;
    else if (m.type == "other")
      ++curOtherCount;
  });
}

void EquipData::updateEquipChange() {
  // Counting comes first so that listeners read the new totals.
  procCaculCount();
  equipEventUpdater.invoke();
}

void EquipData::reset() {
  modelDict.clear();
  equipDict.clear();
  equipMaterialDict.clear();
  playerEquipMaterialDict.clear();
  enhanceMap.clear();
  playerSmithDict.clear();
  smithMap.clear();
  smithLevelMap.clear();
  smithNextMaterialMap.clear();
  playerProduceCount.reset();
  produceMap.clear();
  produceSlotCostMap.clear();
  randomTableMap.clear();
  equipGradeNumMap.clear();
  // Listeners are dropped too, so whoever still needs the notice must register again after a
  // reset.
  equipEventUpdater.clear();
  curWeaponCount = curArmorCount = curOtherCount = 0;
  callbackClickEnable = {};
  // Both forms of the marks are emptied together. The saved text is left alone, and the next
  // setEquipList with isFirst reads it back.
  checkedEquipIdList.clear();
  checkedEquipIds.clear();
}
