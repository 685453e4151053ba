/*
 * Checks how an army card's attack, hit points, defence and critical values come out of its base
 * row, the level rate of its grade, reinforcement weights, grade bonuses and research rows. The
 * fixture loads one bow card into the static CardData stores, and its helpers add level, weight
 * and grade rows where a test needs them. The stat table pairs a setup step with a question, so
 * the rows have to be in the stores before the question is asked. The later tests look at the
 * grade bonus slots, the research sums, and the type and description lookups. Opponent grades and
 * research rows reach the models through CardHooks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CardTestSupport.h"
#include "shell/L.h"

using namespace cardtest;

namespace {

// The members are public because the lambdas in the stat table reach them through an ArmyStatTest
// reference, and protected access from the derived test class would not allow that.
class ArmyStatTest : public CardStoreTest {
public:
  // A grade-2 bow card, id 10: base attack 20, hit points 100, defence 8;
  // weight table 3 for attack reinforcement, 4 for hit points.
  std::shared_ptr<ArmyModel> bow;

  // Makes a new bow on each call, so changes made to an earlier one are gone. No weight table is
  // set for defence, which is what the case without a defence bonus relies on.
  void SetUp() override {
    CardStoreTest::SetUp();
    bow = armyRow(10, "bow");
    bow->base_atk = 20;
    bow->base_hp = 100;
    bow->base_def = 8;
    bow->w_atk_table = 3;
    bow->w_hp_table = 4;
    bow->crit_prob = 10;
    bow->crit_power = 150;
    CardData::setModel({ cardRow(10, "army", 3, 2) });
    CardData::setArmyModel({ bow });
  }
  // Adds level rates per grade, a level cap and reinforcement weights. The rates differ by grade
  // (0: 7.0, 2: 1.5, 3: 2.0, 4: 3.0), so a result shows which grade was used. The 9.0 at level 60
  // lies above grade 3's cap of 40 and would show up if the cap were not applied.
  void levels() {
    CardData::setCardLevelModel({ levelRow("army", 2, 10, 1.5f), levelRow("army", 3, 40, 2.0f),
                                  levelRow("army", 3, 60, 9.0f), levelRow("army", 0, 10, 7.0f),
                                  levelRow("army", 4, 10, 3.0f) });
    CardData::setCardMaxModel({ gradeRow("army", 3, 40) });
    CardData::setWeightModel({ weightRow(3, 1, 1.25f), weightRow(4, 2, 1.5f) });
  }
  // Replaces the grade model with a single row for card 10. The fill function runs last, so it can
  // override the scale or the other defaults set here.
  void gradeRowWith(int grade, std::function<void(ArmyGradeModel&)> fill) {
    auto g = std::make_shared<ArmyGradeModel>();
    g->card_id = 10;
    g->grade = grade;
    g->scale = 1.2f;
    fill(*g);
    CardData::setArmyGradeModel({ g });
  }
};

// One row of the stat table: setUp prepares the stores, ask computes the value, and label names
// the row in a failure message.
struct StatCase {
  const char* label;
  std::function<void(ArmyStatTest&)> setUp;
  std::function<float(const ArmyModel&)> ask;
  float expected;
};

TEST_F(ArmyStatTest, StatsByLevelGradeAndReinforcement) {
  // Attack of the grade-2 card at level 10 is 20 * 1.5 = 30. Asking for level 60 at grade 3 is cut
  // to 40, so hit points are 100 * 2.0 = 200 and not 900. The bonus of 75 is half of the 150 hit
  // points the card has at level 10.
  const StatCase cases[] = {
    { "no level rows: the base", [](ArmyStatTest&) {},
      [](const ArmyModel& a) { return a.getHp(10, 0, false, false, false); }, 100.0f },
    { "rate of the master grade", [](ArmyStatTest& t) { t.levels(); },
      [](const ArmyModel& a) { return a.getAttack(10, 3, false, true, true); }, 30.0f },
    { "cap at 40", [](ArmyStatTest& t) { t.levels(); },
      [](const ArmyModel& a) { return a.getHpByGrade(3, 60); }, 200.0f },
    { "next level at the cap equals the current", [](ArmyStatTest& t) { t.levels(); },
      [](const ArmyModel& a) { return a.getDefenceByGrade(3, 41) - a.getDefenceByGrade(3, 40); },
      0.0f },
    { "no grade rows: cap 1", [](ArmyStatTest&) {},
      [](const ArmyModel&) { return static_cast<float>(ArmyModel::checkMaxLevel(1, 2, 30)); },
      1.0f },
    { "reinforcement without level-0 weight", [](ArmyStatTest& t) { t.levels(); },
      [](const ArmyModel& a) { return a.getAttackPlus(10, 0); }, 0.0f },
    { "reinforcement bonus", [](ArmyStatTest& t) { t.levels(); },
      [](const ArmyModel& a) { return a.getHpPlus(10, 2); }, 75.0f },
    { "defence table 0: no bonus", [](ArmyStatTest& t) { t.levels(); },
      [](const ArmyModel& a) { return a.getDefencePlus(10, 1); }, 0.0f },
    { "crit ratio 0.5",
      [](ArmyStatTest& t) {
        // A ratio scales the base value: 10 * (1 + 0.5) = 15.
        t.gradeRowWith(2, [](ArmyGradeModel& g) {
          g.stat_type_0 = "critProb";
          g.stat_value_type_0 = "ratio";
          g.stat_value_0 = 0.5f;
        });
      },
      [](const ArmyModel& a) { return a.GetCritProb(2); }, 15.0f },
    { "crit fix 0.5",
      [](ArmyStatTest& t) {
        // A fixed bonus is added as it is: 10 + 0.5 = 10.5. It sits in slot 4 here, so the lookup
        // has to go past the first slot.
        t.gradeRowWith(2, [](ArmyGradeModel& g) {
          g.stat_type_4 = "critProb";
          g.stat_value_type_4 = "fix";
          g.stat_value_4 = 0.5f;
        });
      },
      [](const ArmyModel& a) { return a.GetCritProb(2); }, 10.5f },
    { "crit power without bonus", [](ArmyStatTest&) {},
      [](const ArmyModel& a) { return a.GetCritPower(2); }, 150.0f },
    { "PvP: opponent lacks the card, grade 0", [](ArmyStatTest& t) { t.levels(); },
      [](const ArmyModel& a) { return a.getAttack(10, 0, true, false, false); }, 140.0f },
    { "PvP: opponent's grade",
      [](ArmyStatTest& t) {
        t.levels();
        // With the opponent's grade 4 the rate is 3.0 and the attack 20 * 3.0 = 60. In the row
        // before, no grade is found and grade 0 gives 20 * 7.0 = 140.
        CardHooks::get().oppoCardGrade = [](int id) -> std::optional<int> {
          return id == 10 ? std::optional<int>(4) : std::nullopt;
        };
      },
      [](const ArmyModel& a) { return a.getAttack(10, 0, true, false, false); }, 60.0f },
    { "owned grade-4 copy of a grade-2 card",
      [](ArmyStatTest& t) {
        t.levels();
        // The owned copy's grade 4 wins over the card's own grade 2: 20 * 3.0 = 60 instead of 30.
        owned(10, 4);
      },
      [](const ArmyModel& a) { return a.getAttackTest(10, 0); }, 60.0f },
    { "deleted copy: master grade",
      [](ArmyStatTest& t) {
        t.levels();
        // The last argument marks the copy as deleted, so its grade 4 is passed over and grade 2
        // applies: 20 * 1.5 = 30.
        owned(10, 4, 0, 1);
      },
      [](const ArmyModel& a) { return a.getAttack(10, 0, false, false, false); }, 30.0f },
    { "reinforce rate 0", [](ArmyStatTest&) {},
      [](const ArmyModel&) { return ArmyModel::getIncRateRein(0); }, 1.0f },
    { "reinforce rate 3", [](ArmyStatTest&) {},
      [](const ArmyModel&) { return ArmyModel::getIncRateRein(3); }, 0.3f },
    { "reinforce rate 6", [](ArmyStatTest&) {},
      [](const ArmyModel&) { return ArmyModel::getIncRateRein(6); }, 1.0f },
  };
  for (const StatCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Google Test runs SetUp once per test, not per table row, so it is called again here. It must
    // come before the row's own setUp, and bow is read after it because SetUp replaces the
    // pointer.
    SetUp();
    c.setUp(*this);
    EXPECT_FLOAT_EQ(c.ask(*bow), c.expected);
  }
}

TEST_F(ArmyStatTest, GradeBonusSlots) {
  // Four slots are filled and one survives. The type "null" marks an unused slot, so its value of
  // 9 is ignored.
  gradeRowWith(2, [](ArmyGradeModel& g) {
    g.stat_type_0 = "null";
    g.stat_value_type_0 = "fix";
    g.stat_value_0 = 9;
    g.stat_type_1 = "speed";
    g.stat_value_type_1 = "fix";
    g.stat_value_1 = 2;
    g.stat_type_2 = "flying";  // outside the enumeration: skipped
    g.stat_value_type_2 = "fix";
    g.stat_type_12 = "range";
    g.stat_value_type_12 = "percent";  // unknown value kind: skipped
  });
  auto stats = CardData::GetAllArmyStats(10, 2);
  // Stops the test here if no list came back, since the checks below dereference it.
  ASSERT_TRUE(stats);
  ASSERT_EQ(stats->size(), 1u);
  EXPECT_EQ((*stats)[0].type, ARMY_STAT_TYPE::speed);
  EXPECT_EQ((*stats)[0].valueType, ARMY_STAT_VALUE_TYPE::fix);
  EXPECT_FLOAT_EQ((*stats)[0].value, 2);
  // Grade 3 has no row, so there is no list at all rather than an empty one.
  EXPECT_FALSE(CardData::GetAllArmyStats(10, 3));
  EXPECT_FALSE(CardData::GetArmyStat(10, 2, ARMY_STAT_TYPE::range));
  EXPECT_FLOAT_EQ(CardData::getArmyScale(10, 2), 1.2f);
  // A grade without a row falls back to the neutral scale 1.0.
  EXPECT_FLOAT_EQ(CardData::getArmyScale(10, 5), 1.0f);
}

TEST_F(ArmyStatTest, ResearchSumsByTypeAndAll) {
  std::vector<ResearchRow> rows { { "bow", "atkFix", 3 },
                                  { "all", "atkFix", 2 },
                                  { "sword", "atkFix", 50 },
                                  { "bow", "hpRatio", 0.1f },
                                  { "all", "atkRatio", 0.25f } };
  EXPECT_FLOAT_EQ(bow->getResearchAtkFixPlus(), 0) << "no research store yet";
  // The hook hands out a pointer to the local vector, so rows has to stay alive and in place for
  // the calls below.
  CardHooks::get().playerResearchRows = [&] { return &rows; };
  // The bow's own 3 and the 2 for all types add up to 5; the sword's 50 is left out.
  EXPECT_FLOAT_EQ(bow->getResearchAtkFixPlus(), 5);
  EXPECT_FLOAT_EQ(bow->getResearchHpRatioPlus(), 0.1f);
  EXPECT_FLOAT_EQ(bow->getResearchAtkRatioPlus(), 0.25f);
  EXPECT_FLOAT_EQ(bow->getResearchDefFixPlus(), 0);
}

TEST_F(ArmyStatTest, TypesSubTypesAndTexts) {
  L::dict = L::Dict {};
  L::dict->emplace("ID_COMMON_CONST_MSG_ARMY_TYPE_ARCHER_NAME", "Archer");
  EXPECT_EQ(bow->GetArmyTypeText(), "Archer");
  EXPECT_EQ(armyRow(1, "dragon")->GetArmyTypeText(), "");
  EXPECT_EQ(bow->getType(), 4);
  bow->sub_type = "crossbow";
  EXPECT_EQ(bow->getArmySubType(), 5);
  bow->sub_type = "sling";
  EXPECT_EQ(bow->getArmySubType(), 0) << "unknown sub-type: none";
  EXPECT_EQ(CardData::getArmyType("All"), ArmyType::All);
  CardData::setArmyModel(
      { armyRow(1, "magic"), bow, armyRow(2, "sword"), armyRow(3, "bow"), armyRow(4, "dragon") });
  // The result follows neither the row order nor the row count: bow appears twice in the rows but
  // once here, and dragon, which is no known type, is dropped.
  EXPECT_EQ(CardData::getAllArmyType(),
            (std::vector<ArmyType> { ArmyType::sword, ArmyType::bow, ArmyType::magic }));
  EXPECT_FALSE(bow->getUnitDesc(true));
  bow->player_desc = "P_KEY";
  owned(10, 5);
  // The dictionary holds no entry for P_KEY, and the key itself is what comes back.
  EXPECT_EQ(bow->getUnitDesc(true), std::optional<std::string>("P_KEY"));
  // The dictionary is static, so it is emptied for the tests that follow.
  L::dict.reset();
}

}  // namespace
