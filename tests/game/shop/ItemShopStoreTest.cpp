// The item shop's and the boutique's stores: records read from answer XML
// (a shop with its goods), the escalating price lookup, the shop list's
// merge rules and a purchase's level merge, and the costume grouping and
// reload rules.

#include <gtest/gtest.h>

#include "shell/ConstMsg.h"
#include "shop/CostumeData.h"
#include "shop/ShopData.h"
#include "tests/game/shop/ItemShopTestSupport.h"

namespace {

using namespace shoptest;

class ItemShopStoreTest : public ShopTest {};

// The type is the same for all rows in these tests, so a lookup is decided by id and count.
std::shared_ptr<ShopCostModel> costRow(int id, int count, int cost, int type = 2) {
  auto r = std::make_shared<ShopCostModel>();
  r->id = id;
  r->count = count;
  r->cost = cost;
  r->type = type;
  return r;
}

TEST_F(ItemShopStoreTest, APriceStepBeyondTheTableKeepsTheFirstDearestRow) {
  // Shop cost 7 has its highest price twice, at counts 1 and 2, and 9 has it at count 0, not in
  // its last row. This tells the first dearest row apart from the last row.
  ShopData::setShopCostList(std::vector { costRow(7, 0, 10), costRow(7, 1, 20), costRow(7, 2, 20),
                                          costRow(9, 0, 50), costRow(9, 1, 30) });
  struct Case {
    int id, count;
    std::optional<int> rowCount;
  };
  // An exact count wins, as 9/1 shows with its cheaper row. 7/5 has no row, so the first of the
  // two rows costing 20 is taken, count 1; 9/3 falls back to the 50 at count 0. An id without rows
  // gives null.
  for (const Case c : { Case { 7, 1, 1 }, Case { 7, 5, 1 }, Case { 7, 0, 0 }, Case { 9, 3, 0 },
                        Case { 9, 1, 1 }, Case { 8, 0, std::nullopt } }) {
    const auto row = ShopData::getShopCostModel(c.id, c.count);
    // Stops the test when a row is missing or unexpected, before its count is compared.
    ASSERT_EQ(row != nullptr, c.rowCount.has_value()) << c.id << "/" << c.count;
    if (row) {
      EXPECT_EQ(row->count, *c.rowCount) << c.id << "/" << c.count;
    }
  }
  // The cash shop's price lookup reads the same table.
  EXPECT_EQ(ConstMsg::findShopCost(9, 3), 50);
  EXPECT_EQ(ConstMsg::findShopCost(8, 0), std::nullopt);
  // A table without rows empties both maps.
  ShopData::setShopCostList(std::nullopt);
  EXPECT_EQ(ShopData::getShopCostModel(7, 1), nullptr);
}

TEST_F(ItemShopStoreTest, AShopListAnswerFillsShopsWithTheirGoodsAndNeverDropsOne) {
  // Two items share idx 1, with shop item ids 11 and 13, so one of them has to give way.
  const auto first = decode<Shop>(answer(shopXml(1, 2, "silver", itemXml(1, 11, 3) + itemXml(2, 12, 0, 1) +
                                                                     itemXml(1, 13, 5))));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getType(), SHOP_TYPE::silver);
  // Goods are kept by idx, so the later item wins and two of the three remain.
  ASSERT_EQ(first->getItemList().size(), 2u) << "a second item of idx 1 replaces the first";
  EXPECT_EQ(first->getItemOne(1)->shop_item_id, 13);
  EXPECT_EQ(first->getItemOne(2)->is_unlimited, 1);
  EXPECT_EQ(first->getItemOne(3), nullptr);

  EXPECT_EQ(ShopData::getShopLevel(1), 0) << "before any list";
  // Without a list there is nothing to sort, and the list must stay unset instead of becoming an
  // empty one.
  ShopData::makeTabList();
  EXPECT_FALSE(ShopData::getShopList().has_value());
  ShopData::setShopList({ first, decode<Shop>(answer(shopXml(2, 1, "event"))) }, false);
  // Called after the list is set, as it puts the tabs in order: shop 1 has idx 2 and shop 2 has
  // idx 1, so shop 2 comes first.
  ShopData::makeTabList();
  ASSERT_TRUE(ShopData::getShopList());
  ASSERT_EQ(ShopData::getShopList()->size(), 2u);
  EXPECT_EQ(ShopData::getShopList()->front()->id, 2) << "tabs follow idx";
  EXPECT_EQ(ShopData::getShop(2)->getType(), SHOP_TYPE::unknown) << "\"event\" names no member";
  // 3 is the default level that shopXml() writes.
  EXPECT_EQ(ShopData::getShopLevel(1), 3);

  // A later list without shop 2 keeps it.
  ShopData::setShopList({ decode<Shop>(answer(shopXml(1, 2, "silver"))) }, false);
  EXPECT_TRUE(ShopData::getShop(2));
}

TEST_F(ItemShopStoreTest, APurchaseMergeTakesLevelAndExperienceOnly) {
  auto stored = decode<Shop>(answer(shopXml(1, 1, "cash", itemXml(1, 11, 3))));
  stored->refresh_at = 500;
  stored->buy_count = 2;
  // Carries a different refresh time and buy count and no goods, so a merge that copied the whole
  // record would show in the checks below.
  Shop newer;
  newer.level = 4;
  newer.exp = 320;
  newer.prev_exp = 300;
  newer.next_exp = -1;
  newer.refresh_at = 900;
  newer.buy_count = 7;
  stored->mergeLevel(newer);
  EXPECT_EQ(std::tie(stored->level, stored->exp, stored->prev_exp, stored->next_exp),
            std::make_tuple(4, 320, 300, -1));
  EXPECT_EQ(stored->refresh_at, 500);
  EXPECT_EQ(stored->buy_count, 2);
  EXPECT_EQ(stored->getItemList().size(), 1u);
}

TEST_F(ItemShopStoreTest, CostumeSaleLinesGroupByCharacterInTableOrder) {
  // Characters 200 and 100 are out of numeric order on purpose, so sorting by id would give
  // another result.
  CostumeData::setCostumeModelList({ costume(1, 200), costume(2, 100), costume(3, 200) });
  CostumeData::setCostumeShopModelList(
      { saleLine(10, 3), saleLine(11, 2), saleLine(12, 1), saleLine(13, 99), saleLine(14, 3) });
  const auto grouping = CostumeData::getCostumeShopCardID();
  std::vector<std::pair<int, std::vector<int>>> seen;
  // Copied into a vector of pairs, so the comparison checks the order of the characters as well as
  // their lines.
  for (const auto& [charId, ids] : grouping) seen.emplace_back(charId, ids);
  // Characters in the order of their first sale line, not by id.
  const std::vector<std::pair<int, std::vector<int>>> expected { { 200, { 10, 12, 14 } },
                                                                 { 100, { 11 } } };
  EXPECT_EQ(seen, expected) << "line 13's costume is missing: left out";

  // Reloading the table empties both master maps; owned costumes stay.
  auto owned = std::make_shared<PlayerCostume>();
  // Costume 2 is missing from the table loaded next, yet the player must still own it.
  owned->cos_id = 2;
  CostumeData::setPlayerCostumeList({ owned });
  CostumeData::setCostumeModelList({ costume(5, 300) });
  CostumeData::setCostumeShopModelList({});
  EXPECT_EQ(CostumeData::getCostumeModel(1), nullptr);
  EXPECT_EQ(CostumeData::getCostumeShopModel(10), nullptr);
  EXPECT_TRUE(CostumeData::getPlayerCostume(2));
  EXPECT_EQ(CostumeData::getCostumeShopCardID().size(), 0u);
}

// Other modules reach the two stores through hooks; these checks go through the hooks and not
// through the stores.
TEST_F(ItemShopStoreTest, TheSlotsReadTheStores) {
  auto shop = decode<Shop>(answer(shopXml(3, 1, "silver", itemXml(1, 77, 3, 0, "s0*500"))));
  ShopData::setOne(shop);
  // Found by the shop item id 77, not by the idx 1 the item has within its shop.
  EXPECT_EQ(RewardHooks::get().shopItemReward(77), "s0*500");
  EXPECT_EQ(RewardHooks::get().shopItemReward(78), std::nullopt);
  CostumeData::setCostumeModelList({ costume(4, 100, "base_atk", 12) });
  const auto look = CardHooks::get().getCostumeModel(4);
  ASSERT_TRUE(look);
  EXPECT_EQ(look->cos_image, "cos_4");
  EXPECT_EQ(look->cos_bonus1, "base_atk");
  // A bonus that was never set arrives as no value.
  EXPECT_EQ(look->cos_bonus2, std::nullopt);
  EXPECT_EQ(look->value1, 12);
  EXPECT_FALSE(CardHooks::get().getCostumeModel(5));
}

}  // namespace
