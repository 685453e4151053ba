#pragma once
// The static store of equipment and the forge: the master tables of "equip",
// the player's items, materials, smiths and production slots, the filtered
// lists the screens show, the level rules, the marks of items not seen yet
// (key "chkEquipNew") and the change notice. Owned items whose model is
// missing are left out of every list and count.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "equipment/Equip.h"
#include "equipment/EquipModel.h"
#include "equipment/EquipPlayerRecords.h"

class EquipData {
public:
  template <class T>
  using Ptr = std::shared_ptr<T>;
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;

  static engine::OrderedMap<int, Ptr<EquipModel>> modelDict;
  static engine::OrderedMap<int, Ptr<Equip>> equipDict;
  static engine::OrderedMap<int, Ptr<EquipMaterialModel>> equipMaterialDict;
  static engine::OrderedMap<int, Ptr<PlayerEquipMaterial>> playerEquipMaterialDict;
  static std::map<int, std::map<int, std::map<int, Ptr<EnhanceModel>>>> enhanceMap;
  static engine::OrderedMap<int, Ptr<PlayerSmith>> playerSmithDict;
  static engine::OrderedMap<int, Ptr<SmithModel>> smithMap;
  static std::map<int, std::map<int, Ptr<SmithLevelModel>>> smithLevelMap;
  static std::map<int, engine::OrderedMap<int, int>> smithNextMaterialMap;
  static Ptr<PlayerProduceCount> playerProduceCount;
  static engine::OrderedMap<int, Ptr<Produce>> produceMap;
  static std::map<int, std::map<int, Ptr<ProduceSlotCost>>> produceSlotCostMap;
  static engine::OrderedMap<int, Ptr<EquipRandomTable>> randomTableMap;
  static engine::OrderedMap<int, Ptr<EquipGradeNum>> equipGradeNumMap;
  static engine::CallbackList<> equipEventUpdater;
  static int curWeaponCount;
  static int curArmorCount;
  static int curOtherCount;
  static std::function<void()> callbackClickEnable;
  static std::vector<int> checkedEquipIdList;
  static constexpr const char* checkedEquipIdKey = "chkEquipNew";

  // --- Master tables (the loader's order) ---
  static void setModel(const List<EquipModel>& list);
  static void setEnhanceModel(const List<EnhanceModel>& list);
  static void setEquipMaterialModel(const List<EquipMaterialModel>& list);
  static void setSmithModel(const List<SmithModel>& list);
  static void setSmithLevelModel(const List<SmithLevelModel>& list);
  static void setProduceSlotCost(const List<ProduceSlotCost>& list);
  static void setRandomTableList(const List<EquipRandomTable>& list);
  static void SetEquipGradeNum(const List<EquipGradeNum>& list);

  // --- Player records ---
  static void setEquipList(const List<Equip>& list, bool isFirst);
  static void setEquipOne(const Ptr<Equip>& equip);
  static void delOne(const Ptr<Equip>& equip);
  static void setEquipListUsingExcel(const List<Equip>& list, bool isFirst);
  static void setPlayerEquipMaterialList(const List<PlayerEquipMaterial>& list);
  static void setPlayerSmithList(const List<PlayerSmith>& list);
  static void setPlayerSmithOne(const Ptr<PlayerSmith>& smith);
  static void setProduceList(const List<Produce>& list);
  static void setProduceOne(const Ptr<Produce>& produce);
  static void setPlayerProduceCount(const Ptr<PlayerProduceCount>& ppc);

  // --- Lookups (null when missing) ---
  static Ptr<EquipModel> getEquipModel(int equipId);
  static Ptr<Equip> getEquip(int equipId);
  static Ptr<EquipMaterialModel> getEquipMaterialModel(int id);
  static Ptr<PlayerEquipMaterial> getPlayerEquipMaterial(int mid);
  static Ptr<EnhanceModel> getEnhanceModel(int grade, int rarity, int enhance);
  static Ptr<SmithModel> getSmithModel(int id);
  static Ptr<SmithLevelModel> getSmithLevelModel(int smithID, int level);
  static const engine::OrderedMap<int, int>* getSmithNextMaterial(int smithID);
  static Ptr<PlayerSmith> getPlayerSmith(int smithID);
  static Ptr<Produce> getProduceOne(int id);
  static Ptr<ProduceSlotCost> getProduceSlotCost(int type, int index);
  static Ptr<EquipRandomTable> getRandomTableOne(int id);
  static Ptr<EquipGradeNum> GetEquipGradeNum(int grade);

  // --- Lists and counts over the owned items ---
  // Free items of that slot type, except selectedId.
  static List<Equip> getEquipList(int selectedId, const std::string& type);
  // Free or worn by selectedCardId, of that slot type, usable by usetype.
  static List<Equip> getEquipList(const std::string& type, const std::string& usetype,
                                  int selectedCardId);
  static List<Equip> getEquipListByUseType(const std::string& usetype, int selectedCardId);
  // By main_type; "all" for every item; else by slot type, fodder left out.
  static List<Equip> getEquipList(const std::string& type);
  static int getEquipListAll();
  static int getSameNameEquipCount(const std::string& selectedName);
  static List<EquipMaterialModel> getEquipMaterialModelTypeList(int type);
  static List<EquipMaterialModel> getEquipMaterialModelList();
  static int getProduceCountAll();
  static bool isProduceComplete();
  static bool isProduceCompleteType(int type);

  // --- Level table ---
  static int getEnhancebyExp(int grade, int rarity, int exp);
  static int getEnhanceLastExp(int grade, int rarity);

  // --- Seen marks ---
  static void checkedOwnEquip(const Equip& equip);
  static void saveCheckedEquipIdList();
  static bool existNewEquip();

  // --- Change notice ---
  static void updateEquipChange();
  static void procCaculCount();

  static void reset();

private:
  static void setCheckedEquipId();
  static std::set<int> checkedEquipIds;
};
