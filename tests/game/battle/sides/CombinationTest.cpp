// Card combinations in battle: which ones a deck can complete, counting
// units in and out through card use and removal, the casts on activation
// and on later units, the level rule, and the PvP set-up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../units/ArmyLane.h"
#include "battle/sides/DCombinationBuff.h"
#include "cards/Card.h"
#include "cards/CardModel.h"
#include "cards/CombinationData.h"
#include "cards/CombinationModel.h"
#include "cards/SkillModel.h"

using namespace armytest;

namespace {

using Mode = InterDefence::DefenceType;

// One recorded call of the castCombinationSkill hook. A null target is the side-wide cast made on
// activation, otherwise the target is the single unit that came later. The pointer doesn't own the
// unit.
struct Cast {
  bool isLeft;
  int combination;
  DUnit* target;
};

// A test first fills the tables with combination() and deck(), then calls initCombinationBuffs,
// then plays cards and reads the recorded casts. The hook records a cast and performs nothing, so
// no buff lands on a unit unless the test places it by hand.
class CombinationTest : public ArmyLaneTest {
protected:
  void SetUp() override {
    ArmyLaneTest::SetUp();
    CombinationData::reset();
    DefenceMain::combinationBuffDictClear();
    armies({ 1, 2, 3, 9 });
    BattleHooks::get().castCombinationSkill =
        [this](bool isLeft, const std::shared_ptr<const CombinationModel>& c, DUnit* target) {
          casts.push_back({ isLeft, c->id, target });
        };
    // Only rebuilds of the player's list count; those for the other side are ignored.
    BattleUiHooks::get().buildCombinationBuffList = [this](bool left) {
      if (left) ++rebuilds;
    };
  }
  void TearDown() override {
    DefenceMain::combinationBuffDictClear();
    CombinationData::reset();
    InterDefence::playerCardList.clear();
    InterDefence::oppoCardList.clear();
    ArmyLaneTest::TearDown();
  }

  // A combination of the members with a skill of the type ("buff" or
  // "debuff").
  void combination(int id, const std::string& members, const std::string& skillType) {
    auto c = std::make_shared<CombinationModel>();
    c->id = id;
    c->card_ids = members;
    // The skill id is derived from the combination's id, so combination 5 uses skill 105, clear of
    // the small card ids in these tests.
    c->skill_id = 100 + id;
    auto skill = std::make_shared<SkillModel>();
    skill->card_id = c->skill_id;
    skill->type = skillType;
    skills.push_back(skill);
    combos.push_back(c);
    // The whole lists are handed over again on each call, so a second combination joins the first
    // instead of standing alone.
    CardData::setSkillModel(skills);
    CombinationData::setModel(combos);
  }
  // The player's deck, owned at the grade (0: not owned).
  static void deck(const std::vector<int>& ids, int grade, bool oppo = false) {
    std::vector<std::shared_ptr<Card>> cards;
    std::vector<std::shared_ptr<CardModel>> models;
    for (int id : ids) {
      auto c = std::make_shared<Card>();
      c->card_id = id;
      c->grade = grade;
      c->level = 1;
      cards.push_back(c);
      auto m = std::make_shared<CardModel>();
      m->id = id;
      // Card 9 is the one skill card, which has no unit that could die.
      m->type = id == 9 ? "skill" : "army";
      models.push_back(m);
    }
    CardData::setModel(models);
    // At grade 0 the cards still enter the battle deck below but not the owned list. The
    // opponent's deck never enters the owned list, which belongs to the player.
    if (!oppo && grade > 0) CardData::setList(cards, true);
    (oppo ? InterDefence::oppoCardList : InterDefence::playerCardList) = cards;
  }
  static void play(int id) { DefenceMain::useCard(true, DefenceCard(id, 1, 0)); }
  static const DCombinationBuff* buff(int id) {
    return DefenceMain::defence_combination_buff_dict.get(id);
  }
  // The unit of the card that came last into the player's list.
  DUnit* newest(int cardId) const {
    // Walks from head to tail and keeps overwriting the match, so the unit nearest the tail wins.
    // Entries without a model are skipped, and the result is null when no unit has the card.
    DUnit* found = nullptr;
    for (DUnit* u = DefenceMain::base1->headUnit.get(); u; u = u->nextUnit.get())
      if (u->model && u->model->card_id == cardId) found = u;
    return found;
  }

  std::vector<Cast> casts;
  int rebuilds { 0 };
  std::vector<std::shared_ptr<SkillModel>> skills;
  std::vector<std::shared_ptr<CombinationModel>> combos;
};

TEST_F(CombinationTest, ProgressCountsDistinctMembers) {
  combination(5, "1_2_3", "buff");
  DCombinationBuff b(CombinationData::model_dict.at(5));
  EXPECT_EQ(b.total_card_count, 3);
  // Three units of card 1 and one of card 2 make two distinct members out of three.
  for (int id : { 1, 1, 1, 2 }) b.addCard(id);
  EXPECT_EQ(b.getCurCount(), 2);
  EXPECT_FALSE(b.reqCheck()) << "a third unit of one card is not a third member";
  // Card 7 is no member and leaves the progress at two, so it is card 3 that completes the
  // combination.
  b.addCard(7);
  b.addCard(3);
  EXPECT_TRUE(b.reqCheck());
  // Card 2 was added once and is removed four times. Without the floor at 0 the count would end at
  // -3, and later units would have to make up the debt first.
  for (int i = 0; i < 4; ++i) b.removeCard(2);
  EXPECT_EQ(b.card_count_dict.at(2), 0) << "never below 0";
  EXPECT_FALSE(b.reqCheck());

  combination(6, "4_4", "buff");
  DCombinationBuff twice(CombinationData::model_dict.at(6));
  twice.addCard(4);
  EXPECT_FALSE(twice.reqCheck()) << "a repeated member never completes";
}

TEST_F(CombinationTest, OnlyCombinationsTheDeckCompletesAreKept) {
  combination(5, "1_2_3", "buff");
  combination(7, "1_4", "buff");
  combination(8, "3_2", "buff");
  deck({ 1, 2, 3 }, 2);
  DefenceMain::initCombinationBuffs();
  std::vector<int> ids;
  for (const auto& [id, b] : DefenceMain::defence_combination_buff_dict) ids.push_back(id);
  // Combination 7 drops out because card 4 isn't in the deck. Combination 8 stays, so neither the
  // order of its members nor the unused card 1 matters. The comparison also relies on the
  // dictionary running in ascending id order.
  EXPECT_EQ(ids, (std::vector<int> { 5, 8 }));
  EXPECT_TRUE(DefenceMain::pvp_defence_combination_buff_dict.empty()) << "not a war battle";
}

TEST_F(CombinationTest, ActivatesOnTheThirdMemberAndBuffsLaterUnits) {
  combination(5, "1_2_3", "buff");
  deck({ 1, 2, 3 }, 2);
  DefenceMain::initCombinationBuffs();
  play(1);
  play(1);
  play(2);
  EXPECT_FALSE(buff(5)->is_active);
  EXPECT_TRUE(casts.empty());
  play(3);
  EXPECT_TRUE(buff(5)->is_active);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].target, nullptr) << "the side-wide cast covers the new unit";
  EXPECT_GT(rebuilds, 0);
  // Taken before the next play, since afterwards newest(2) would return the new unit.
  DUnit* earlier = newest(2);
  play(2);
  ASSERT_EQ(casts.size(), 2u);
  ASSERT_TRUE(casts[1].target);
  EXPECT_NE(casts[1].target, earlier) << "the later unit gets the buff";
  EXPECT_EQ(casts[1].target->model->card_id, 2);
  ASSERT_TRUE(DefenceMain::getFirstCombinationModelInBuff());
  EXPECT_EQ(DefenceMain::getFirstCombinationModelInBuff()->id, 5);
}

TEST_F(CombinationTest, TheLastDeathOfAMemberEndsItAndItsBuffs) {
  combination(5, "1_2_3", "buff");
  deck({ 1, 2, 3 }, 2);
  DefenceMain::initCombinationBuffs();
  for (int id : { 1, 1, 2, 3 }) play(id);
  ASSERT_TRUE(buff(5)->is_active);
  DUnit* holder = newest(3);
  const auto comb = CombinationData::model_dict.at(5);
  // The buff is tied to the combination through comb, and that tie is what lets it end together
  // with the combination.
  holder->setSkillStat("buff", "AtkUp", 0, 0.2f, nullptr, "AtkUp", comb, true);
  ASSERT_FLOAT_EQ(holder->buffStat[Stat::Attack], 0.2f);

  // Both units of card 1 are collected before either is killed, so the walk doesn't depend on what
  // a kill does to the list.
  std::vector<DUnit*> ones;
  for (DUnit* u = left().headUnit.get(); u; u = u->nextUnit.get())
    if (u->model->card_id == 1) ones.push_back(u);
  ASSERT_EQ(ones.size(), 2u);
  // Card 1 was played twice, so its count goes from 2 to 1 here and the combination holds. The
  // second kill takes it to 0 and ends it.
  left().kill(ones[0]);
  EXPECT_TRUE(buff(5)->is_active) << "one unit of the card is left";
  holder->checkBuff(0);
  EXPECT_FLOAT_EQ(holder->buffStat[Stat::Attack], 0.2f);
  left().kill(ones[1]);
  EXPECT_FALSE(buff(5)->is_active);
  // The stat is read after checkBuff has looked over the unit's buffs again, with the combination
  // now inactive.
  holder->checkBuff(0);
  EXPECT_FLOAT_EQ(holder->buffStat[Stat::Attack], 0) << "its buff falls off";
  EXPECT_TRUE(holder->buffList.empty());

  // Stage enemies of a member card change nothing.
  auto enemy = fighter(right(), 10, 2);
  right().kill(enemy.get());
  EXPECT_EQ(buff(5)->card_count_dict.at(2), 1);
}

TEST_F(CombinationTest, ADebuffCombinationHitsEachLaterEnemy) {
  combination(5, "1_2", "debuff");
  deck({ 1, 2 }, 3);
  DefenceMain::initCombinationBuffs();
  play(1);
  DefenceMain::npcGenerate(DefenceCard(9, 1, 0), nullptr);
  EXPECT_TRUE(casts.empty()) << "not active yet";
  play(2);
  ASSERT_EQ(casts.size(), 1u);
  // The combination is already active here, so the missing cast is due to the skill's type and not
  // to missing members.
  play(1);
  EXPECT_EQ(casts.size(), 1u) << "a debuff skill is not cast on the player's units";
  DefenceMain::npcGenerate(DefenceCard(9, 1, 0), nullptr);
  ASSERT_EQ(casts.size(), 2u);
  EXPECT_TRUE(casts[1].target && !casts[1].target->isLeft);
}

TEST_F(CombinationTest, LevelZeroNeverCounts) {
  combination(5, "1_2", "buff");
  deck({ 1, 2 }, 0);
  DefenceMain::initCombinationBuffs();
  // The combination is kept because its members are in the deck list. Both plays still leave the
  // progress at 0, as cards that aren't owned give it no level.
  ASSERT_TRUE(buff(5));
  play(1);
  play(2);
  EXPECT_FALSE(buff(5)->is_active);
  EXPECT_EQ(buff(5)->getCurCount(), 0);
  EXPECT_TRUE(casts.empty());
}

TEST_F(CombinationTest, WarSetUpCountsEveryDeckCardAndCastsThePlayersFirst) {
  InterDefence::type = Mode::PVP;
  combination(5, "1_9", "buff");
  // The two calls fill separate lists, and both set the same card models, so the second doesn't
  // disturb the first.
  deck({ 1, 9 }, 2, true);
  deck({ 1, 9 }, 2);
  DefenceMain::initCombinationBuffs();
  ASSERT_TRUE(DefenceMain::pvp_defence_combination_buff_dict.get(5));
  // No card has been played: the deck cards themselves are counted, skill card 9 included, so both
  // sides complete combination 5 at once.
  DefenceMain::initPvpCombinations();
  ASSERT_EQ(casts.size(), 2u);
  EXPECT_TRUE(casts[0].isLeft);
  EXPECT_FALSE(casts[1].isLeft);
  EXPECT_TRUE(DefenceMain::hasPvpCombinationBuff(*CombinationData::model_dict.at(5)));

  // The skill card member never dies; the army member's death ends it
  // for the opponent only.
  auto enemy = fighter(right(), 10, 1);
  // The opponent's count of card 1 came from the deck and not from this unit, so a single death
  // takes it from 1 to 0. The player's own count isn't touched.
  DefenceMain::kill(enemy.get());
  EXPECT_FALSE(DefenceMain::hasPvpCombinationBuff(*CombinationData::model_dict.at(5)));
  EXPECT_TRUE(DefenceMain::hasCombinationBuff(*CombinationData::model_dict.at(5)));
}

}  // namespace
