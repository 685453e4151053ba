// The level-up and upgrade popups' rules without a screen: the forge's
// stage gate and the upgrade effect's background by rarity.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/EquipLevelupPopups.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Game.h"

namespace {

std::shared_ptr<V> value(const std::string& key, int v) {
  auto row = std::make_shared<V>();
  row->key = key;
  row->value = std::to_string(v);
  return row;
}

class EquipLevelupRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Value::setValueModel({ value("ValueForgenOpenSection", 3), value("ValueForgeOpenStage", 5) });
  }
  void TearDown() override {
    Game::stageDistrict = false;
    PlayerData::reset();
    Value::setValueModel({});
  }
  static void at(int section, int stage) {
    auto p = std::make_shared<Player>();
    p->last_section = section;
    p->last_stage = stage;
    PlayerData::set(p, true);
  }
};

// Opening section 3, stage 5: the forge opens once stage 5 of section 3 is
// passed, and every gate is open while stage gates are off.
TEST_F(EquipLevelupRulesTest, TheForgeOpensAfterItsOpeningStage) {
  struct Row {
    int section, stage;
    bool gates, locked;
  };
  for (const Row& r : std::vector<Row> { { 3, 5, true, true }, { 3, 6, true, false },
                                         { 2, 9, true, true }, { 4, 0, true, false },
                                         { 3, 5, false, false } }) {
    Game::stageDistrict = r.gates;
    at(r.section, r.stage);
    EXPECT_EQ(forge::forgeLocked(), r.locked) << r.section << "-" << r.stage << " gates " << r.gates;
  }
}

TEST_F(EquipLevelupRulesTest, UpgradeEffectBackgroundFollowsTheRarityDigit) {
  for (auto [rarity, index] : std::vector<std::pair<int, int>> { { 11, 0 }, { 12, 0 }, { 13, 1 },
                                                                 { 14, 2 }, { 25, 3 }, { 10, 0 } })
    EXPECT_EQ(forge::upgradeEffectIndex(rarity), index) << rarity;
}

}  // namespace
