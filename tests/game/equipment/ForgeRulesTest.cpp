// The forge's rules without a screen: the list sort keys, the production
// countdown text, finish-now price and gauge, the result panels' places and
// the grade-weight texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/EquipData.h"
#include "equipment/EquipModule.h"
#include "equipment/ForgeTabs.h"
#include "equipment/Page_Equip.h"
#include "equipment/ProduceTab.h"
#include "equipment/SmithLevelup.h"
#include "protocol/Value.h"
#include "shell/L.h"

namespace {

std::shared_ptr<EquipModel> model(int id, const std::string& type, const std::string& mainType,
                                  int rarity) {
  auto m = std::make_shared<EquipModel>();
  m->id = id;
  m->type = type;
  m->main_type = mainType;
  m->grade = 1;
  m->rarity = rarity;
  return m;
}

std::shared_ptr<Equip> piece(int id, int equipId, int cardId, int enhance, int count = 1) {
  auto e = std::make_shared<Equip>();
  e->id = id;
  e->equip_id = equipId;
  e->card_id = cardId;
  e->enhance = enhance;
  e->count = count;
  return e;
}

std::vector<int> ids(const std::vector<std::shared_ptr<Equip>>& list) {
  std::vector<int> out;
  for (const auto& e : list) out.push_back(e->id);
  return out;
}

class ForgeRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    EquipModule::reset();
    EquipData::setModel({ model(1, "weapon", "equip", 11), model(2, "weapon", "equip", 15),
                          model(3, "armor", "equip", 13), model(4, "weapon", "equipExpUp", 11),
                          model(5, "armor", "equipExpUp", 12), model(6, "other", "equipExpUp", 11),
                          model(7, "shoes", "equipExpUp", 11), model(8, "weapon", "rune", 11) });
  }
  void TearDown() override {
    EquipModule::reset();
    Value::setValueModel({});
    L::reset();
  }
};

// Worn and free pieces, fodder stacks of 5 and 300 (a large stack of
// "other" fodder stays below the armor fodder), an equal pair and two items
// of no group, through the four sort choices of both keys.
TEST_F(ForgeRulesTest, SortKeysKeepTheGroupOrderForEveryChoice) {
  const std::vector<std::shared_ptr<Equip>> store = {
    piece(10, 8, 0, 1),       // no group (main type "rune")
    piece(11, 1, 0, 3),       // free, rarity 11, level 3
    piece(12, 6, 0, 1, 300),  // other fodder x300
    piece(13, 2, 0, 0),       // free, rarity 15, level 0
    piece(14, 1, 7, 1),       // worn, rarity 11
    piece(15, 6, 0, 1, 5),    // other fodder x5
    piece(16, 5, 0, 1, 5),    // armor fodder x5
    piece(17, 4, 0, 1, 5),    // weapon fodder x5
    piece(18, 7, 0, 1, 5),    // fodder of no slot type
    piece(19, 1, 0, 3),       // equal to 11
  };
  struct Case {
    int choice;
    bool feeding;
    std::vector<int> order;
  };
  const std::vector<Case> cases = {
    { 0, false, { 14, 13, 11, 19, 17, 16, 12, 15, 10, 18 } },
    { 1, false, { 14, 11, 19, 13, 17, 16, 15, 12, 10, 18 } },
    { 2, false, { 14, 11, 19, 13, 17, 16, 12, 15, 10, 18 } },
    { 3, false, { 14, 13, 11, 19, 17, 16, 15, 12, 10, 18 } },
    { 0, true, { 17, 16, 12, 15, 14, 13, 11, 19, 10, 18 } },
    { 1, true, { 17, 16, 15, 12, 14, 11, 19, 13, 10, 18 } },
    { 2, true, { 17, 16, 12, 15, 14, 11, 19, 13, 10, 18 } },
    { 3, true, { 17, 16, 15, 12, 14, 13, 11, 19, 10, 18 } },
  };
  for (const auto& c : cases) {
    auto list = store;
    Page_Equip::sortList(list, c.choice, c.feeding);
    EXPECT_EQ(ids(list), c.order) << "choice " << c.choice << (c.feeding ? " feeding" : "");
  }
  // An unknown choice keeps the store's order.
  auto list = store;
  Page_Equip::sortList(list, 7, false);
  EXPECT_EQ(ids(list), ids(store));
  // A worn rarity-11 piece still sorts above a free rarity-15 one.
  EXPECT_GT(Page_Equip::compareEquip(*store[4], true, true, true, true),
            Page_Equip::compareEquip(*store[3], true, true, true, true));
}

TEST_F(ForgeRulesTest, ProductionCountdownPriceAndGauge) {
  L::procData("ID_COMMON_CONST_MSG_TIME_DAY,D\nID_COMMON_CONST_MSG_TIME_HOUR,H\n"
              "ID_COMMON_CONST_MSG_TIME_MINUTE,M\nID_COMMON_CONST_MSG_TIME_SECOND,S\n");
  EXPECT_EQ(forge::countdownText(90061), "01D 01H 01M 01S");
  EXPECT_EQ(forge::countdownText(90000), "01D 01H 00M 00S");
  EXPECT_EQ(forge::countdownText(3599), "59M 59S");
  EXPECT_EQ(forge::countdownText(5), "05S");

  auto rate = std::make_shared<V>();
  rate->key = "ValueProduceImmedateRate";
  rate->value = "2.5";
  Value::setValueModel({ rate });
  EXPECT_EQ(forge::finishNowPrice(30), 2);
  EXPECT_EQ(forge::finishNowPrice(600), 25);

  EXPECT_FLOAT_EQ(forge::produceGauge(120, 60), 179);
  EXPECT_FLOAT_EQ(forge::produceGauge(120, 0), 358);
  EXPECT_FLOAT_EQ(forge::produceGauge(0, 0), 358) << "a run that ends at its start is full";
  EXPECT_FLOAT_EQ(forge::produceGauge(120, 500), 0);
}

TEST_F(ForgeRulesTest, ResultPanelsFillFiveARowAndTenAtMost) {
  EXPECT_EQ(forge::resultPositions(0), std::vector<int> {});
  EXPECT_EQ(forge::resultPositions(5), (std::vector<int> { 0, 1, 2, 3, 4 }));
  EXPECT_EQ(forge::resultPositions(6), (std::vector<int> { 0, 1, 2, 5, 6, 7 }));
  EXPECT_EQ(forge::resultPositions(9), (std::vector<int> { 0, 1, 2, 3, 5, 6, 7, 8, 9 }));
  EXPECT_EQ(forge::resultPositions(12), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

TEST_F(ForgeRulesTest, GradeWeightTextsSkipMalformedItems) {
  EXPECT_EQ(forge::gradeWeights("2*50 3*-60  x*1 4*2*3 5*7"),
            (std::vector<std::pair<int, int>> { { 2, 50 }, { 3, -60 }, { 5, 7 } }));
  EXPECT_TRUE(forge::gradeWeights("").empty());
}

}  // namespace
