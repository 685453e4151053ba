/*
 * Checks the card record classes at both ends: how many fields each one registers, and what the
 * card store holds once real tables have passed through it. The fixture clears the shared
 * registries, installs the reward and card registrations, and calls GameData::init() last. The
 * decoding test then takes each table from XML text through GameData::read() and
 * TableDispatch::dispatch(), and queries CardData for the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "CardTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Xml.h"
#include "protocol/GameData.h"
#include "protocol/TableDispatch.h"
#include "testing/MasterTables.h"

namespace {

class CardRecordsTest : public cardtest::CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    GameData::reset();
    TableDispatch::reset();
    GameData::addRegistration("player", [] { WeightModel::init(); });
    RewardItem::install();
    CardData::install();
    GameData::init();
  }
  // Undoes SetUp() in reverse, with the card store and hooks cleared last.
  void TearDown() override {
    TableDispatch::reset();
    GameData::reset();
    CardStoreTest::TearDown();
  }
};

TEST_F(CardRecordsTest, RegistersEveryServerField) {
  const std::pair<const char*, std::size_t> expected[] = {
    { "card", 43 },
    { "cardModel", 27 },
    { "armyModel", 46 },
    { "armyGradeModel", 42 },
    { "cardLevel", 7 },
    { "gradeModel", 15 },
    { "card_piece", 2 },
    { "skillModel", 24 },
    { "skillCondModel", 6 },
    { "traitModel", 18 },
    { "traitMainModel", 9 },
    { "traitEnhanceModel", 6 },
    { "tutorialCardModel", 6 },
    { "reward_item", 3 },
  };
  // Only the number of fields is compared, so adding or removing a field means changing its count
  // here, while a renamed field still passes.
  for (const auto& [name, count] : expected) {
    const BeanClass* cls = Bean::findClass(std::string_view(name));
    ASSERT_TRUE(cls) << name;
    EXPECT_EQ(cls->fields.size(), count) << name;
  }
}

// Every sample-world table decodes without a field that fails to parse,
// and the dispatch hands each list to its store.
TEST_F(CardRecordsTest, SampleWorldTablesDecodeCleanlyIntoTheStore) {
  // The order matters: trait is dispatched before card, and the ableTraitList check below counts
  // on it.
  for (const char* key : { "weight", "trait", "card", "army", "skill" }) {
    SCOPED_TRACE(key);
    const auto text =
        engine::files::readText(testkit::masterTableFolder() / (std::string(key) + ".xml"));
    ASSERT_TRUE(text);
    GameData::Answer answer = GameData::read(*text);
    ASSERT_TRUE(answer.ok);
    ASSERT_TRUE(answer.fieldsOk) << "a field did not parse";
    const TableDispatch::Row* row = TableDispatch::find(key);
    ASSERT_TRUE(row);
    EXPECT_FALSE(TableDispatch::missingList(*row, answer.elementNames));
    // The decoded data is moved out here, so every check on the answer has to come before this
    // line.
    TableDispatch::dispatch(*row, std::make_shared<const ResponseData>(std::move(answer.data)));
  }
  // Fifteen armies (eight of them deck 2's plain soldiers) and the
  // tutorial stage's enemy castle (army 1).
  EXPECT_EQ(CardData::armyModelDict.size(), 16u);
  EXPECT_EQ(CardData::getArmyModel(1002)->getArmySubType(),
            static_cast<int>(ARMY_SUB_TYPE::long_bow));
  auto stats = CardData::GetAllArmyStats(1001, 1);
  ASSERT_TRUE(stats);
  // Must stay fatal, since the next line indexes the first element.
  ASSERT_EQ(stats->size(), 1u) << "twelve \"null\" slots";
  EXPECT_EQ((*stats)[0].type, ARMY_STAT_TYPE::speed);
  EXPECT_EQ(CardData::getModel(1001)->getGoodGiftList(), (std::vector<int> { 1, 3 }));
  EXPECT_EQ(CardData::getModel(1001)->ableTraitList.size(), 2u) << "talents loaded first here";
  EXPECT_EQ(
      CardData::getAllSkillType(),
      (std::vector<SKILL_TYPE> { SKILL_TYPE::attack, SKILL_TYPE::defence, SKILL_TYPE::recall }));
  EXPECT_EQ(CardData::getSkillModel(2002, 0)->image, "Invincible");
  EXPECT_FLOAT_EQ(CardData::getWeightValue(1, 2), 1.25f);
}

}  // namespace
