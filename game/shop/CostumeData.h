#pragma once
// Costumes: the master rows of the table "costume" (one row per costume and
// one per sale line), the player's owned costumes, the store that holds
// them in the order their keys first came, and the two server actions that
// buy a costume and put one on or take it off a card. Static, main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/OrderedMap.h"
#include "protocol/Bean.h"

class Response;

class CostumeModel : public Bean {
public:
  std::int32_t cos_id { 0 };
  // The card id of the army character that wears it.
  std::int32_t cos_char_id { 0 };
  std::string cos_name;
  std::string cos_image;
  std::string cos_action_type;
  std::int32_t cos_grade { 0 };
  // A bonus counts when its value is 1 or more.
  std::string cos_bonus1;
  std::int32_t value1 { 0 };
  std::string cos_bonus2;
  std::int32_t value2 { 0 };
  std::string cos_bonus3;
  std::int32_t value3 { 0 };

  static void init();
};

class CostumeShopModel : public Bean {
public:
  std::int32_t id { 0 };
  // What is sold (its id is the costume's cos_id) and its price, in the
  // reward text form.
  std::string cos_reward;
  std::int32_t cos_tag { 0 };
  std::string cos_price;
  // Unix seconds; 0 or less: no window / no end.
  std::int64_t cos_shop_start { 0 };
  std::int64_t cos_shop_end { 0 };
  std::string shopbg;

  static void init();
};

class PlayerCostume : public Bean {
public:
  std::int32_t player_id { 0 };
  std::int32_t cos_id { 0 };
  std::int32_t count { 0 };

  static void init();
};

class CostumeData {
public:
  template <class T>
  using Dict = engine::OrderedMap<std::int32_t, std::shared_ptr<T>>;
  // Character card id to the ids of the sale lines selling its costumes.
  using Grouping = engine::OrderedMap<std::int32_t, std::vector<std::int32_t>>;

  static Dict<CostumeModel> costumeDict;
  static Dict<CostumeShopModel> costumeShopDict;
  static Dict<PlayerCostume> playerCostumeDict;

  // The master lists replace their dictionaries; owned costumes accumulate.
  static void setCostumeModelList(const std::vector<std::shared_ptr<CostumeModel>>& rows);
  static void setCostumeShopModelList(const std::vector<std::shared_ptr<CostumeShopModel>>& rows);
  static void setPlayerCostumeList(const std::vector<std::shared_ptr<PlayerCostume>>& rows);
  static void setPlayerCostumeOne(std::shared_ptr<PlayerCostume> row);

  static std::shared_ptr<CostumeModel> getCostumeModel(std::int32_t cosId);
  static std::shared_ptr<CostumeShopModel> getCostumeShopModel(std::int32_t id);
  static std::shared_ptr<PlayerCostume> getPlayerCostume(std::int32_t cosId);

  // The sale lines by character, characters in the order of their first
  // line, each character's lines in table order. A line whose costume the
  // table lacks has no character and is left out.
  static Grouping getCostumeShopCardID();

  static void reset();
};

class CostumeLogic {
public:
  // Fires after every successful buy or equip answer.
  static engine::CallbackList<> callbackCostume;

  static void costumeBuy(std::int32_t shopEntryId);
  // Costume id 0 takes the worn costume off.
  static void costumeEquip(std::int32_t cardId, std::int32_t costumeId);

  static void costumeBuyLoaded(Response& res);
  static void costumeEquipLoaded(Response& res);
};
