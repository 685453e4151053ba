#pragma once
// The item shop's records: a server shop with its level, experience, stock
// refresh time and goods; one goods offer of a shop; one step of an
// escalating price from the master table "shop".

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Bean.h"

// The kinds of shop. A shop's type text names a member, or is "event" (or
// something else), which gives `unknown`: the screens test "event" on the
// text itself.
enum class SHOP_TYPE {
  silver = 0,
  cash = 1,
  tower = 2,
  medal = 3,
  material = 4,
  gradeUpArmyItem = 5,
  unknown = -1
};

class ShopItem : public Bean {
public:
  std::int32_t shop_item_id { 0 };
  std::int32_t idx { 0 };
  std::int32_t exp { 0 };
  // Purchases left; 0 or less is sold out unless is_unlimited.
  std::int32_t count { 0 };
  std::int32_t is_permanent { 0 };
  std::string name;
  std::string desc;
  // The goods and the price of one unit, in the reward text form.
  std::string reward;
  std::string cost;
  std::int32_t maxcount { 0 };
  std::int32_t is_unlimited { 0 };

  // The localised text when the text table has the key, else the text.
  std::string GetName() const;
  std::string GetDesc() const;

  static void init();
};

class Shop : public Bean {
public:
  std::int32_t id { 0 };
  std::int32_t idx { 0 };
  std::string name;
  std::string type;
  std::int32_t type_id { 0 };
  std::int32_t level { 0 };
  std::int32_t exp { 0 };
  std::int32_t prev_exp { 0 };
  // -1 at the highest level.
  std::int32_t next_exp { 0 };
  std::int64_t refresh_at { 0 };
  std::string new_item;
  std::int32_t buy_count { 0 };
  std::string detail_link;
  // The goods by idx (not a record field).
  std::map<std::int32_t, std::shared_ptr<ShopItem>> items;

  // The fields, then the "item_list" children by idx when the list holds
  // any; without items the map keeps what it held.
  bool setData(engine::xml::Node element) override;
  // Takes the level and experience of a newer record of this shop (a
  // purchase answer); every other field and the goods stay.
  void mergeLevel(const Shop& newShop);
  void setOne(std::shared_ptr<ShopItem> item);
  std::shared_ptr<ShopItem> getItemOne(std::int32_t itemIdx) const;
  // A new list of the goods in idx order.
  std::vector<std::shared_ptr<ShopItem>> getItemList() const;
  SHOP_TYPE getType() const;
  bool isEvent() const { return type == "event"; }
  std::string GetName() const;

  static void init();
};

class ShopCostModel : public Bean {
public:
  static constexpr std::int32_t COST_TYPE_AP = 10001;
  static constexpr std::int32_t COST_TYPE_KEY = 10002;
  static constexpr std::int32_t COST_TYPE_INFKEY = 20000;
  static constexpr std::int32_t COST_TYPE_BATTLEKEY = 30000;

  std::int32_t id { 0 };
  std::int32_t count { 0 };
  // 1 silver, any other value dia.
  std::int32_t type { 0 };
  std::int32_t cost { 0 };

  static void init();
};
