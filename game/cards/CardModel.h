#pragma once
// The master row of one card (table "card", list "cardModel_list"): kind,
// names, picture, deployment cost, base grade, awakening requirement,
// offered talents and gift lists, plus the values derived at load time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cards/CardType.h"
#include "cards/ScriptManager.h"
#include "engine/core/OrderedMap.h"
#include "protocol/Bean.h"

class ArmyModel;
class TraitMainModel;

class CardModel : public Bean {
public:
  std::int32_t id { 0 };
  std::string type;
  std::string name1;
  std::string name2;
  std::string image;
  std::int32_t cost { 0 };
  std::int32_t grade { 0 };
  std::int32_t cooltime { 0 };
  std::string req_awake;
  std::int32_t cg1 { 0 };
  std::int32_t cg2 { 0 };
  std::string desc;
  std::string desc2;
  std::int32_t is_relation { 0 };
  std::int32_t is_main { 0 };
  std::int32_t buf_type { 0 };
  float buf_value { 0 };
  // Left empty: army rows are found by id through the card store.
  std::shared_ptr<ArmyModel> model;
  std::int32_t base_trait { 0 };
  std::string able_trait;
  std::int32_t trait_count { 0 };
  std::int32_t reqLevel { 0 };
  bool isAbleAwake { false };
  // Null entries for required ids without master row.
  std::vector<std::shared_ptr<CardModel>> reqCardList;
  engine::OrderedMap<int, int> reqCardLevelDict;
  // Opaque here; filled by the relation store.
  std::shared_ptr<ScriptManager> scriptMan;
  std::int32_t tempId { 0 };
  float dialogue_scale { 0 };
  float dialogue_pos { 0 };
  std::string good_gift;
  std::string bad_gift;
  float info_pos_x { 0 };
  float info_pos_y { 0 };
  std::int32_t can_view { 0 };
  std::vector<std::shared_ptr<TraitMainModel>> ableTraitList;

  static void init();

  int getType() const;
  static int getIntByArmyType(std::string_view armyType);
  int getArmyType() const;
  std::string getArmyTypeStr() const;
  std::string getImage(bool awake = false) const;
  std::string GetName1() const;
  std::string GetName2() const;
  std::string GetDesc() const;
  // With isDefence, the cost under the current infinite-dungeon cost buffs,
  // never below 0 (the battle subtracts it from its money).
  int getCost(bool isDefence) const;
  void procReqAwake();
  void procAbleTait();
  int getReqLevelByCard(int cardId) const;
  std::vector<int> getGoodGiftList() const;
  std::vector<int> getBadGiftList() const;
};
