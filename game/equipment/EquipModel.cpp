/*
 * Binds the rows of the "equip" table to typed records and turns their packed text columns into
 * rewards and lookups. Each init hands Bean one list that pairs a column key with the member it
 * fills. Two columns of EquipModel are expanded further: procUseType and procDecompoItem read the
 * loaded text and fill useTypeDict and decompositionItem, so they have to run after the row is
 * filled and before those containers are read. The other reward columns are parsed or assembled
 * afresh at each getter call. Names and descriptions stay as stored and are looked up in L only
 * when asked for.
 */
#include "equipment/EquipModel.h"

#include <string_view>

#include "rewards/RewardItem.h"
#include "shell/L.h"

namespace {

// Splits at every occurrence of the separator, keeping empty parts.
std::vector<std::string_view> splitAll(std::string_view text, char sep) {
  // The parts are views into the caller's text and own nothing, so that text must outlive them. N
  // separators give N + 1 parts: "a  b" split at a blank gives "a", "" and "b", and an empty text
  // gives one empty part.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// The text of a key when the table holds it, else the field as stored.
std::string localised(const std::string& field) {
  return L::get(field).value_or(field);
}

}  // namespace

// The result holds one item more than the text has blanks, so its size is at least 1. A caller
// can't use empty() to learn that a row lists no reward.
std::vector<std::shared_ptr<RewardItem>> equipRewardList(const std::string& text) {
  std::vector<std::shared_ptr<RewardItem>> items;
  for (std::string_view entry : splitAll(text, ' '))
    items.push_back(std::make_shared<RewardItem>(std::optional<std::string_view>(entry)));
  return items;
}

void EquipModel::init() {
  // Fields are matched by key, so the order here need not follow the class. useTypeDict and
  // decompositionItem are left out because they are derived from use_type and decomposition, not
  // read from the row.
  Bean::setBeanFieldData<EquipModel>(
      "equipModel", { Bean::field("id", &EquipModel::id),
                      Bean::field("name", &EquipModel::name),
                      Bean::field("image", &EquipModel::image),
                      Bean::field("grade", &EquipModel::grade),
                      Bean::field("rarity", &EquipModel::rarity),
                      Bean::field("main_type", &EquipModel::main_type),
                      Bean::field("type", &EquipModel::type),
                      Bean::field("effect_type", &EquipModel::effect_type),
                      Bean::field("use_type", &EquipModel::use_type),
                      Bean::field("base_trait", &EquipModel::base_trait),
                      Bean::field("base_value", &EquipModel::base_value),
                      Bean::field("base_trait2", &EquipModel::base_trait2),
                      Bean::field("desc", &EquipModel::desc),
                      Bean::field("icontype", &EquipModel::icontype),
                      Bean::field("upgrade_id", &EquipModel::upgrade_id),
                      Bean::field("upgrade_cost_type", &EquipModel::upgrade_cost_type),
                      Bean::field("upgrade_cost_id", &EquipModel::upgrade_cost_id),
                      Bean::field("upgrade_cost_amount", &EquipModel::upgrade_cost_amount),
                      Bean::field("upgrade_silver", &EquipModel::upgrade_silver),
                      Bean::field("upgrade_item", &EquipModel::upgrade_item),
                      Bean::field("decomposition", &EquipModel::decomposition) });
}

std::string EquipModel::GetName() const {
  return localised(name);
}

std::string EquipModel::GetDesc() const {
  return localised(desc);
}

std::optional<std::string> EquipModel::getArmyType(int index) {
  static constexpr const char* kTypes[] = { "sword",  "horse", "spear", "bow",
                                            "shield", "magic", "car" };
  // The bound 7 is the length of kTypes, and a new army type has to change both. Its position in
  // the list also decides which character of use_type belongs to it.
  if (index < 0 || index >= 7) return std::nullopt;
  return std::string(kTypes[index]);
}

// The position of a character in use_type picks the army type and the character itself gives the
// value. "102" sets sword to 1, horse to 0 and spear to 2, and leaves the other four types out of
// the dictionary.
void EquipModel::procUseType() {
  // Clearing first lets the method run again on a changed row without keeping types that the new
  // text no longer covers.
  useTypeDict.clear();
  for (std::size_t i = 0; i < use_type.size(); ++i) {
    const auto army = getArmyType(static_cast<int>(i));
    // Characters past the seventh have no army type and are ignored.
    if (!army) continue;
    const char c = use_type[i];
    useTypeDict.set(*army, c >= '0' && c <= '9' ? c - '0' : -1);
  }
}

bool EquipModel::chkUseType(const std::string& armyType) const {
  // A type missing from the dictionary, a 0 and the -1 of a non-digit all answer false; only
  // digits 1 to 9 allow the type. Before procUseType has run, the answer is false for any type.
  const int* digit = useTypeDict.get(armyType);
  return digit && *digit > 0;
}

// Reads two levels of lists: groups separated by blanks, and entries within a group separated by
// '+'. Both levels end up in one flat total, so the grouping is not kept in decompositionItem.
void EquipModel::procDecompoItem() {
  decompositionItem.clear();
  // Without this return, splitAll would give one empty part and the row would list an empty item
  // instead of nothing.
  if (decomposition.empty()) return;
  engine::OrderedMap<int, std::shared_ptr<RewardItem>> byId;
  for (std::string_view group : splitAll(decomposition, ' ')) {
    for (std::string_view entry : splitAll(group, '+')) {
      // Drops the '%' and what follows it, so that RewardItem sees only the reward part. With no
      // '%', find gives npos and substr keeps the whole entry.
      const std::string_view reward = entry.substr(0, entry.find('%'));
      auto item = std::make_shared<RewardItem>(std::optional<std::string_view>(reward));
      // The first item seen for an id stays in the map and takes the amounts of later ones:
      // amounts 2 and 3 under one id leave a single item of 5. The items are made in this loop, so
      // adding to them changes no other row.
      if (auto* held = byId.get(item->id))
        (*held)->amount += item->amount;
      else
        byId.set(item->id, item);
    }
  }
  for (const auto& [id, item] : byId) decompositionItem.push_back(item);
}

// Builds new items at each call, unlike decompositionItem, whose shared items are the same objects
// for every reader.
std::vector<std::shared_ptr<RewardItem>> EquipModel::GetGradeupMaterials() const {
  return equipRewardList(upgrade_item);
}

std::shared_ptr<RewardItem> EquipModel::GetUpgradeCostItem() const {
  // The item is new at each call, so a caller may change its amount without altering the row.
  return std::make_shared<RewardItem>(upgrade_cost_type, upgrade_cost_id, upgrade_cost_amount);
}

void EnhanceModel::init() {
  // next_exp and the cost columns are plain values, while levelup_materials stays packed text
  // until GetLevelupMaterials splits it.
  Bean::setBeanFieldData<EnhanceModel>(
      "enhanceModel",
      { Bean::field("grade", &EnhanceModel::grade), Bean::field("rarity", &EnhanceModel::rarity),
        Bean::field("enhance", &EnhanceModel::enhance),
        Bean::field("add_value", &EnhanceModel::add_value),
        Bean::field("next_exp", &EnhanceModel::next_exp),
        Bean::field("levelup_cost_type", &EnhanceModel::levelup_cost_type),
        Bean::field("levelup_cost_id", &EnhanceModel::levelup_cost_id),
        Bean::field("levelup_cost_amount", &EnhanceModel::levelup_cost_amount),
        Bean::field("levelup_materials", &EnhanceModel::levelup_materials) });
}

std::shared_ptr<RewardItem> EnhanceModel::GetLevelupCostItem() const {
  return std::make_shared<RewardItem>(levelup_cost_type, levelup_cost_id, levelup_cost_amount);
}

std::vector<std::shared_ptr<RewardItem>> EnhanceModel::GetLevelupMaterials() const {
  return equipRewardList(levelup_materials);
}

void EquipMaterialModel::init() {
  // gradebonus is kept as text; the produce popup reads it through forge::gradeWeights to work out
  // the best reachable grade.
  Bean::setBeanFieldData<EquipMaterialModel>(
      "equipMaterialModel",
      { Bean::field("id", &EquipMaterialModel::id), Bean::field("type", &EquipMaterialModel::type),
        Bean::field("gacha_scroll_id", &EquipMaterialModel::gacha_scroll_id),
        Bean::field("name", &EquipMaterialModel::name),
        Bean::field("desc", &EquipMaterialModel::desc),
        Bean::field("image", &EquipMaterialModel::image),
        Bean::field("gradebonus", &EquipMaterialModel::gradebonus) });
}

std::string EquipMaterialModel::GetName() const {
  return localised(name);
}

std::string EquipMaterialModel::GetDesc() const {
  return localised(desc);
}

void EquipRandomTable::init() {
  Bean::setBeanFieldData<EquipRandomTable>(
      "equipRandomTable",
      { Bean::field("id", &EquipRandomTable::id), Bean::field("name", &EquipRandomTable::name),
        Bean::field("desc", &EquipRandomTable::desc) });
}

std::string EquipRandomTable::GetName() const {
  return localised(name);
}

std::string EquipRandomTable::GetDesc() const {
  return localised(desc);
}

void SmithModel::init() {
  Bean::setBeanFieldData<SmithModel>(
      "smithModel",
      { Bean::field("id", &SmithModel::id), Bean::field("name", &SmithModel::name),
        Bean::field("image", &SmithModel::image), Bean::field("option", &SmithModel::option) });
}

void SmithLevelModel::init() {
  // The table and material columns are stored unparsed. grade_table goes through the same
  // forge::gradeWeights as a material's gradebonus, so the two columns must share one format.
  Bean::setBeanFieldData<SmithLevelModel>(
      "smithLevelModel", { Bean::field("smith_id", &SmithLevelModel::smith_id),
                           Bean::field("level", &SmithLevelModel::level),
                           Bean::field("grade_table", &SmithLevelModel::grade_table),
                           Bean::field("weapon_table", &SmithLevelModel::weapon_table),
                           Bean::field("armor_table", &SmithLevelModel::armor_table),
                           Bean::field("accessory_table", &SmithLevelModel::accessory_table),
                           Bean::field("able_material", &SmithLevelModel::able_material),
                           Bean::field("levelup_material", &SmithLevelModel::levelup_material),
                           Bean::field("bonus", &SmithLevelModel::bonus),
                           Bean::field("levelup_silver", &SmithLevelModel::levelup_silver),
                           Bean::field("smith_name", &SmithLevelModel::smith_name) });
}

void ProduceSlotCost::init() {
  Bean::setBeanFieldData<ProduceSlotCost>(
      "produceSlotCost",
      { Bean::field("type", &ProduceSlotCost::type), Bean::field("index", &ProduceSlotCost::index),
        Bean::field("cost", &ProduceSlotCost::cost) });
}

void EquipGradeNum::init() {
  Bean::setBeanFieldData<EquipGradeNum>(
      "equipGradeNum", { Bean::field("grade", &EquipGradeNum::grade),
                         Bean::field("gacha_scroll_id", &EquipGradeNum::gacha_scroll_id) });
}
