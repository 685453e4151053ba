/*
 * Exercises the card store's grade, skill, talent and card-record lookups on small hand-made
 * tables. A test loads master rows through the CardData setters, then adds held cards with owned()
 * or builds a Card directly, and finally compares the answers with sums worked out by hand. The
 * rows and the held cards sit in static CardData state, so the setters have to run before the
 * queries that read them. Several tests change a row or card through the pointer they kept and ask
 * again, relying on the store sharing that object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CardTestSupport.h"

using namespace cardtest;

namespace {

class GradeTest : public CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    // Army grades 1-5 priced 10, 20, 50, 100, 0; talent slots 1, 1, 2, 3, 4.
    CardData::setCardMaxModel({ gradeRow("army", 1, 20, 10, 1), gradeRow("army", 2, 30, 20, 1),
                                gradeRow("army", 3, 40, 50, 2), gradeRow("army", 4, 50, 100, 3),
                                gradeRow("army", 5, 60, 0, 4), gradeRow("relic", 2, 9) });
    // The third argument of gradeRow above is the level cap that getCardMaxLevel reads back, such
    // as 9 for the relic row.
    CardData::setModel({ cardRow(10, "army", 3, 2) });
  }
};

TEST_F(GradeTest, PieceSums) {
  // Sums the prices of the grades below the one asked for: 10 + 20 = 30 for grade 3, and nothing
  // lies below grade 1.
  EXPECT_EQ(CardData::getCardPieceForGrade(1, 3), 30);
  EXPECT_EQ(CardData::getCardPieceForGrade(1, 1), 0) << "at the lowest grade";
  auto card = owned(10, 2);
  // From grade 2 the way to the top costs 20 + 50 + 100 = 170. The price stored on a grade pays
  // for leaving it, so the card's own grade is part of the sum and grade 5 adds 0.
  EXPECT_EQ(CardData::getCardPieceForGradeUpMax(*card), 170);
  card->grade = 5;
  EXPECT_EQ(CardData::getCardPieceForGradeUpMax(*card), 0);
  EXPECT_EQ(CardData::getTotalCardPieceForGradeUpMax(1), 180);
  EXPECT_EQ(CardData::GetCardMaxGrade(1), 5);
  EXPECT_EQ(CardData::GetCardMinGrade(1), 1);
  // Kind 2 has no rows here. Grades and piece sums fall back to 0, while the level cap below falls
  // back to 1.
  EXPECT_EQ(CardData::GetCardMaxGrade(2), 0);
  EXPECT_EQ(CardData::getCardPieceForGrade(2, 3), 0);
  ASSERT_TRUE(CardData::GetCardMaxModel(0, 2)) << "a row of neither kind sits under kind 0";
  EXPECT_EQ(CardData::getCardMaxLevel(0, 2), 9);
  EXPECT_EQ(CardData::getCardMaxLevel(2, 2), 1);
}

TEST_F(GradeTest, GradeUpReadinessAndReinforceCounters) {
  auto card = owned(10, 2);
  card->piece = 19;
  EXPECT_FALSE(card->checkGradeUpEnable());
  card->piece = 20;
  EXPECT_TRUE(card->checkGradeUpEnable());
  // The top grade's price is 0, so comparing 1000 pieces with the price alone would allow another
  // step. The refusal has to come from the grade itself.
  card->grade = 5;
  card->piece = 1000;
  EXPECT_FALSE(card->checkGradeUpEnable()) << "at the top grade";

  // The arguments are card id, grade, reinforce count and, where given, the deleted flag, so card
  // 4 must stay out of the counts.
  owned(1, 4, 4);
  owned(2, 4, 5);
  owned(3, 4, 6);
  owned(4, 4, 6, 1);
  owned(5, 1, 3);
  EXPECT_EQ(CardData::getSelectGradeMaxReinforce(4), 2);
  // Grade 0 stands for no grade filter. Cards 1, 2, 3 and 5 have reinforce 4, 5, 6 and 3, which
  // all reach 3.
  EXPECT_EQ(CardData::getSelectGradeReinforce(0, 3), 4) << "every grade, deleted left out";
  // Within grade 4, cards 2 and 3 reach reinforce 5; card 1 stops at 4 and card 4 is deleted.
  EXPECT_EQ(CardData::getSelectGradeReinforce(4, 5), 2);
}

TEST_F(GradeTest, TalentSlotsByGrade) {
  EXPECT_EQ(CardData::GetTraitSlot(1, 3), 2);
  EXPECT_EQ(CardData::GetTraitSlot(1, 9), 0);
  // The reverse question: slot 3 first exists at grade 4. No grade offers a fifth slot, so that
  // answer is 0.
  EXPECT_EQ(CardData::GetGradeRelaseTraitSlot(1, 3), 4);
  EXPECT_EQ(CardData::GetGradeRelaseTraitSlot(1, 5), 0);
  // Maps a slot to the lowest grade that has it. Grades 1 and 2 both have one slot, so slot 1
  // belongs to grade 1.
  auto release = CardData::GetAllGradesReleaseTraitSlot(1);
  EXPECT_EQ(release.keys(), (std::vector<int> { 1, 2, 3, 4 }));
  EXPECT_EQ(release.values(), (std::vector<int> { 1, 3, 4, 5 }));

  // The same rows in descending order give the same grades.
  CardData::setCardMaxModel({ gradeRow("army", 5, 0, 0, 4), gradeRow("army", 4, 0, 0, 3),
                              gradeRow("army", 3, 0, 0, 2), gradeRow("army", 2, 0, 0, 1),
                              gradeRow("army", 1, 0, 0, 1) });
  // Here grade 2 comes before grade 1 in the table, so taking the first row with enough slots
  // would give 2 for slot 1. The lowest grade has to win whatever the row order.
  auto reversed = CardData::GetAllGradesReleaseTraitSlot(1);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(*reversed.get(slot), *release.get(slot));

  auto t4 = std::make_shared<TraitModel>();
  t4->id = 44;
  CardData::setTraitModel({ t4 });
  auto card = owned(10, 2);
  card->trait4 = 44;
  // Grade 5 raises the slots from 3 to 4, so the talent in the card's fourth slot is returned.
  // Grade 2 keeps the single slot of grade 1 and therefore releases nothing.
  EXPECT_EQ(CardData::CheckGradeReleaseTraitSlot(*card, 5), t4);
  EXPECT_FALSE(CardData::CheckGradeReleaseTraitSlot(*card, 2));
  EXPECT_FALSE(CardData::CheckGradeReleaseTraitSlot(*card, 1)) << "slot 1 names no talent";
}

class SkillTest : public CardStoreTest {};

std::shared_ptr<SkillModel> skill(int id, int awake, const char* type = "attack") {
  auto s = std::make_shared<SkillModel>();
  s->card_id = id;
  s->awake = awake;
  s->type = type;
  return s;
}

// A row with awake 1 also answers for awake 0, but not the other way round: card 2 has just an
// awake 0 row and gives nothing for 1.
TEST_F(SkillTest, AwakeRowsAnswerUnderBothKeys) {
  CardData::setSkillModel({ skill(1, 1), skill(2, 0, "Invincible") });
  EXPECT_EQ(CardData::getSkillModel(1, 0), CardData::getSkillModel(1, 1));
  // Two null answers would also be equal, so this check is what proves that the row was found.
  ASSERT_TRUE(CardData::getSkillModel(1, 0));
  EXPECT_TRUE(CardData::getSkillModel(2, 0));
  EXPECT_FALSE(CardData::getSkillModel(2, 1));
  EXPECT_EQ(CardData::getAllSkillType(),
            (std::vector<SKILL_TYPE> { SKILL_TYPE::attack, SKILL_TYPE::defence }));
}

TEST_F(SkillTest, Numbers) {
  // The arguments are weight table, level and factor: at level 5, table 7 multiplies by 3 and
  // table 8 by 2.
  CardData::setWeightModel({ weightRow(7, 5, 3), weightRow(8, 5, 2) });
  auto s = skill(1, 0);
  s->base_num = 0.15f;
  s->base_num2 = 4;
  s->w_base2 = 7;
  s->duration = -1;
  s->w_duration = 7;
  s->per_num = 0.5f;
  s->w_per = 8;
  // No weight table is set for base_num, so it stays 0.15. The second number is 4 * 3 = 12 and the
  // per number 0.5 * 2 = 1.
  EXPECT_FLOAT_EQ(s->getEffectNum(5), 0.15f);
  EXPECT_FLOAT_EQ(s->getEffectNum2(5), 12);
  EXPECT_FLOAT_EQ(s->getPerNum(5), 1);
  // A negative duration is passed through unscaled; multiplying it by table 7 would give -3.
  EXPECT_FLOAT_EQ(s->getDuration(5), -1);
  // With the flag set, the fraction 0.15 is turned into the percentage 15.
  EXPECT_FLOAT_EQ(s->getEffectNumType(5, true), 15);
  EXPECT_FLOAT_EQ(s->getEffectNumType(5, false), 0.15f);
  s->duration = 2;
  EXPECT_FLOAT_EQ(s->getDuration(5), 6);
  // An attack row with awake 1 gives 0 here, although its base number is still 0.15.
  s->awake = 1;
  EXPECT_FLOAT_EQ(s->getEffectNumType(5, true), 0);

  // A summon skill takes its number from the summoned unit's attack, so without an army row there
  // is nothing to show.
  auto summon = skill(3, 2, "summon");
  summon->summon_unit = 50;
  EXPECT_FLOAT_EQ(summon->getEffectNumType(5, false), 0) << "no unit row";
  auto unit = armyRow(50, "sword");
  unit->w_atk_table = 8;
  unit->base_atk = 0.5f;
  CardData::setArmyModel({ unit });
  // 0.5 * 2 = 1 comes out as 100 even with the flag off, whereas 40 * 2 = 80 below is left as it
  // is with the flag on.
  EXPECT_FLOAT_EQ(summon->getEffectNumType(5, false), 100);
  unit->base_atk = 40;
  EXPECT_FLOAT_EQ(summon->getEffectNumType(5, true), 80);
}

TEST_F(SkillTest, WordsAndConditions) {
  EXPECT_EQ(CardData::GetSkillType("heal_dot"), SKILL_TYPE::defence);
  EXPECT_EQ(CardData::GetSkillType("Heal"), SKILL_TYPE::none);
  EXPECT_EQ(CardData::GetSkillIntType("summon"), 4);
  EXPECT_EQ(CardData::GetSkillIntType("debuff"), 3);
  auto cond = [](int id, const char* type) {
    auto c = std::make_shared<SkillCondModel>();
    c->id = id;
    c->type = type;
    return c;
  };
  // Id 1 occurs twice. The later row takes over the place of the first, so the list keeps two
  // entries with "allyKill" at the front.
  const CardData::List<SkillCondModel> rows { cond(1, "time"), cond(2, "hp"), cond(1, "allyKill") };
  CardData::setSkillCondModel(rows);
  CardData::setSkillCondModel(rows);
  ASSERT_EQ(CardData::getListSkillCondModel().size(), 2u) << "loading twice does not double";
  EXPECT_EQ(CardData::getListSkillCondModel()[0]->type, "allyKill") << "replaced in place";
  EXPECT_EQ(CardData::getSkillCondModel(1)->type, "allyKill");
  EXPECT_FALSE(CardData::getSkillCondModel(3));
}

class TalentTest : public CardStoreTest {};

TEST_F(TalentTest, MainLinesByCategory) {
  auto main = [](int id, int category, int traitId) {
    auto m = std::make_shared<TraitMainModel>();
    m->id = id;
    m->category = category;
    m->trait_id = traitId;
    return m;
  };
  auto t = std::make_shared<TraitModel>();
  t->id = 7;
  CardData::setTraitModel({ t });
  // The talent rows must be loaded first, because this call writes the category of a main row into
  // the talent it names. Talent 8 has no row, and its main row is stored all the same.
  CardData::setTraitMainModelUsingExcel({ main(1, 2, 7), main(2, 2, 8) });
  // Both rows are in category 2 and the first one answers.
  EXPECT_EQ(CardData::getTraitMainByCategory(2)->id, 1);
  EXPECT_TRUE(CardData::getTraitMainById(2));
  EXPECT_EQ(t->category, 2);
  auto e = std::make_shared<TraitEnhanceModel>();
  e->id = 7;
  e->next_id = -1;
  e->cost_type = "Silver";
  e->cost_amount = 300;
  CardData::SetTraitEnhanceModel({ e });
  EXPECT_LT(CardData::GetTraitEnhanceModel(7)->next_id, 0);
  // The reward string is built from the cost: "Silver" becomes s, the id is 0 and the amount 300.
  EXPECT_EQ(CardData::GetTraitEnhanceModel(7)->GetCostItem().getRewardString(), "s0*300");
}

TEST_F(TalentTest, CardTalentFields) {
  auto t = std::make_shared<TraitModel>();
  t->id = 5;
  CardData::setTraitModel({ t });
  Card c;
  c.trait_base = "5,,9";
  c.trait_lock = "5";
  c.status_lock = "10";
  c.procTraitStr();
  // The empty middle entry still uses up position 2, so 9 stays at slot 3 instead of moving up.
  // That leaves slot 4 for the one id of trait_lock.
  EXPECT_EQ(c.traitChkDic.keys(), (std::vector<int> { 1, 3, 4 }));
  EXPECT_EQ(*c.traitChkDic.get(1), t);
  EXPECT_EQ(*c.traitChkDic.get(3), nullptr) << "an id without row: an absent talent";
  // The lock string is read by character position from 0; a position past its end counts as 0.
  EXPECT_EQ(c.getSatusLockInfo(0), 1);
  EXPECT_EQ(c.getSatusLockInfo(1), 0);
  EXPECT_EQ(c.getSatusLockInfo(2), 0);
  // A stored level of 0 reads as 1, and so do slots outside 1 to 4.
  c.trait2_level = 0;
  c.trait3_level = 4;
  EXPECT_EQ(c.GetTraitLevel(0), 1);
  EXPECT_EQ(c.GetTraitLevel(5), 1);
  EXPECT_EQ(c.GetTraitLevel(2), 1);
  EXPECT_EQ(c.GetTraitLevel(3), 4);
  EXPECT_EQ(c.GetTraitId(5), 0);
}

class CardRecordTest : public CardStoreTest {};

TEST_F(CardRecordTest, CountsRewardsImagesAndEquipment) {
  Card c;
  c.card_id = 10;
  c.level = 1;
  c.exp = 3;
  // At level 1 the count is the exp itself. From level 2 on, the exp spent before is taken off: 7
  // - 5 = 2.
  EXPECT_EQ(c.getRealCount(), 3);
  c.level = 2;
  c.exp = 7;
  c.prev_exp = 5;
  EXPECT_EQ(c.getRealCount(), 2);
  c.old_exp = 7;
  // exp equals old_exp, so the difference is 0, yet the card is not held and still counts as one
  // copy. Once it is held, the difference 7 - 5 = 2 is used.
  EXPECT_EQ(c.getRewardItem().getRewardString(), "c10*1") << "a first copy counts 1";
  owned(10, 1);
  c.old_exp = 5;
  EXPECT_EQ(c.getRewardItem().amount, 2);

  CardData::setModel({ cardRow(10, "army") });
  auto army = armyRow(10, "sword");
  army->image = "knight";
  CardData::setArmyModel({ army });
  c.costume = 3;
  EXPECT_EQ(c.getImage(), "knight") << "no costume store";
  CardHooks::get().getCostumeModel = [](int id) -> std::optional<CostumeInfo> {
    if (id != 3) return std::nullopt;
    CostumeInfo info;
    info.cos_image = "knight_gold";
    info.cos_bonus1 = "base_atk";
    info.value1 = 5;
    info.cos_bonus3 = "base_atk";
    info.value3 = 2;
    return info;
  };
  EXPECT_EQ(c.getImage(), "knight_gold");
  // Two bonuses of the costume name the same stat, and they add up: 5 + 2 = 7.
  EXPECT_FLOAT_EQ(c.getCostumeStat(3, "base_atk"), 7);
  EXPECT_FLOAT_EQ(c.getCostumeStat(4, "base_atk"), 0);
  EXPECT_EQ(c.getArmyType(), "sword");

  c.addAtk = 9;
  c.addHp = 9;
  // The sums start from zero on every call; otherwise the 9 set above would survive.
  c.procEquipStat(false);
  EXPECT_FLOAT_EQ(c.addAtk, 0) << "nothing worn";
  c.equip1 = 1;
  c.equip3 = 3;
  // The stat is ten times the piece id, so each total tells which slot fed it: the first goes to
  // attack, the third to health, and the empty second leaves defence at 0.
  CardHooks::get().findEquip = [](int id, bool isPvp) -> std::optional<EquipPiece> {
    if (isPvp) return std::nullopt;
    return EquipPiece { id, 10.0f * static_cast<float>(id) };
  };
  c.procEquipStat(false);
  EXPECT_FLOAT_EQ(c.addAtk, 10);
  EXPECT_FLOAT_EQ(c.addDef, 0);
  EXPECT_FLOAT_EQ(c.addHp, 30);
  // No piece is found for pvp, so the 30 health of the previous call has to disappear.
  c.procEquipStat(true);
  EXPECT_FLOAT_EQ(c.addHp, 0);
}

}  // namespace
