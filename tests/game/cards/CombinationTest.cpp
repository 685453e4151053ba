// Combinations: levels from the held members' grades, readiness in a deck,
// and the effect text in single precision.

#include <gtest/gtest.h>

#include <string>

#include "cards/CombinationData.h"
#include "cards/Deploy.h"
#include "shell/L.h"
#include "tests/game/cards/CardTestSupport.h"

namespace {

using namespace cardtest;

// Checks the sums, levels and effect text of CombinationModel and the deck lookups of
// CombinationData on the stores alone, with no widgets. The helper makes one row whose member ids
// are joined by underscores. getTotalCardGrade adds up the members' grades, and getLevel is that
// sum divided by the number of members, cut to a whole number. Passing false uses the grades of
// held cards, and true uses the top grades from the master tables.
std::shared_ptr<CombinationModel> combo(int id, std::string ids, int skillId = 0) {
  auto c = std::make_shared<CombinationModel>();
  c->id = id;
  c->card_ids = std::move(ids);
  c->skill_id = skillId;
  return c;
}

class CombinationTest : public CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    CombinationData::reset();
    // The dictionary is empty but present, because EffectText adds its strings through
    // L::dict->emplace.
    L::dict = L::Dict {};
  }
  void TearDown() override {
    CombinationData::reset();
    L::dict.reset();
    CardStoreTest::TearDown();
  }
};

TEST_F(CombinationTest, LevelsFromHeldGrades) {
  CardData::setModel({ cardRow(1, "army"), cardRow(2, "army"), cardRow(3, "army") });
  CardData::setCardMaxModel({ gradeRow("army", 5) });
  struct Row {
    const char* what;
    std::vector<std::pair<int, int>> held;  // id, grade
    int deletedId;
    int sum, level;
  };
  // The divisor is all three members, held or not: 5 + 4 = 9 gives 9 / 3 = 3, while a single grade
  // 2 gives 2 / 3, which is level 0.
  const Row rows[] = {
    { "5 and 4, third not held", { { 1, 5 }, { 2, 4 } }, 0, 9, 3 },
    { "one held at grade 2", { { 1, 2 } }, 0, 2, 0 },
    { "a deleted member adds nothing", { { 1, 5 }, { 2, 4 } }, 3, 9, 3 },
    { "none held", {}, 0, 0, 0 },
  };
  auto c = combo(9, "1_2_3");
  for (const Row& r : rows) {
    CardData::dict.clear();
    for (auto [id, grade] : r.held) owned(id, grade);
    // A deletedId of 0 means there is none. The deleted card has grade 5, so counting it would
    // raise the sum from 9 to 14 and the level from 3 to 4.
    if (r.deletedId) owned(r.deletedId, 5, 0, 1);
    EXPECT_EQ(c->getTotalCardGrade(false), r.sum) << r.what;
    EXPECT_EQ(c->getLevel(false), r.level) << r.what;
  }
  // The last table row left nothing held, so this result can come only from the master tables: 15
  // / 3 = 5.
  EXPECT_EQ(c->getLevel(true), 5) << "three army members of top grade 5";
  EXPECT_EQ(combo(8, "1_77")->getTotalCardGrade(true), 5) << "a member without master row adds 0";
  EXPECT_EQ(combo(7, "1_x_2")->getCardIds(), (std::vector<int> { 1, 2 }))
      << "a non-numeric piece is skipped";
  EXPECT_EQ(combo(6, "")->getLevel(false), 0) << "no members: level 0";
}

TEST_F(CombinationTest, ReadinessInADeck) {
  CombinationData::setModel(
      { combo(1, "10_20"), combo(2, "10_30"), combo(3, "10_20_30"), combo(1, "10_40") });
  EXPECT_EQ(CombinationData::getCombinationModelList().front()->card_ids, "10_40")
      << "a repeated id replaces the row in place";
  // One matching member is enough, and each row is listed once: 10_40 has 40, while 10_30 and
  // 10_20_30 have 30.
  EXPECT_EQ(CombinationData::getHasCardModels(std::vector<int> { 30, 40 }).size(), 3u);
  EXPECT_FALSE(CombinationData::getActiveCombinationInCard(10, 1)) << "no such deck";
  auto deck = std::make_shared<Deploy>();
  // The deck completes all three rows that contain card 10, so table order decides between them.
  deck->set(1, "10|1,30|1,20|1,40|1");
  CardData::deployDict.set(1, deck);
  EXPECT_EQ(CombinationData::getActiveCombinationInCard(10, 1)->id, 1)
      << "the earlier in the table";
  // Here every member must be among the given cards, which leaves 10_30.
  EXPECT_EQ(CombinationData::getActiveCombinationList({ 10, 30 }).size(), 1u);
}

TEST_F(CombinationTest, EffectText) {
  L::dict->emplace("combination_info_5", "$0 / $1");
  // The card_id of 900 ties the skill row to combinations made with skill id 900.
  auto skill = [](int awake, float base, float per, std::string image = "") {
    auto s = std::make_shared<SkillModel>();
    s->card_id = 900;
    s->awake = awake;
    s->base_num = base;
    s->per_num = per;
    s->image = std::move(image);
    return s;
  };
  auto c = combo(5, "1", 900);
  EXPECT_EQ(c->getInfo(1), "") << "no skill row";
  struct Row {
    float base;
    const char* image;
    const char* want;
  };
  // Without weight tables a small base_num gives the number base x 100:
  // 0.25 (the half goes to the even neighbour), 0.05 and 12.34.
  const Row rows[] = {
    { 0.0025f, "", "0.2 / 12.5" },  { 0.0005f, "", "0 / 12.5" },
    { 0.1234f, "", "12.3 / 12.5" }, { 0.1234f, "Invincible", "12.3 / 12.5" },
    { 12.34f, "", "12 / 12.5" },
  };
  // $0 takes base_num and $1 takes per_num, where 0.125 reads as 12.5. A large base_num such as
  // 12.34 is not multiplied and loses its decimals.
  for (const Row& r : rows) {
    CardData::setSkillModel({ skill(0, r.base, 0.125f, r.image) });
    EXPECT_EQ(c->getInfo(1), r.want) << r.base;
  }
  L::dict->emplace("combination_info_6", "level $0");
  // For this row with awake 1, $0 is the level passed to getInfo and not a number taken from
  // base_num.
  CardData::setSkillModel({ skill(1, 0.5f, 0.1f) });
  EXPECT_EQ(combo(6, "1", 900)->getInfo(3), "level 3");
}

}  // namespace
