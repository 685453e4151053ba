// What the result panels are filled with: the starting fills and war
// grade at preparation, the infinite panels' titles, marks and tips, the
// defeat tip's key, the headers from the end answer and the reward lists
// of the modes, short lists included.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "cards/Card.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "tests/game/battle_ui/result/ResultFixture.h"

namespace resulttest {
namespace {

// Checks the texts, fills, marks and reward counters that the result screen takes from the player,
// the war standing, the infinite floor and the reward lists. Most tests load the battle scene
// through preparedResult(), change the static battle state and call P::prepare() again for the
// starting values; P::InitGameOver() then fills the headers of the end. The war standing and the
// infinite slot set-up come in through BattleHooks, which TearDown puts back to its defaults.
class ResultValuesTest : public ResultTest {
protected:
  static float fill(const engine::ObjectHandle& bar) { return P::fillOf(bar); }
  static void war(BattleHooks::WarStanding standing) {
    BattleHooks& h = BattleHooks::get();
    // The standing is captured by copy because the hook is called after this function has
    // returned. With the two hooks below, grade g runs from g * 100 to g * 100 + 100, so 388
    // points in grade 3 are 88 of 100.
    h.warStanding = [standing] { return std::optional(standing); };
    h.warPrevExp = [](int grade) { return grade * 100; };
    h.warNextExp = [](int grade) { return grade * 100 + 100; };
  }
  void TearDown() override {
    // One test's hook holds a reference to a local vector, so the hooks are replaced before the
    // base class tears the scene down.
    BattleHooks::get() = BattleHooks {};
    ResultTest::TearDown();
  }
};

TEST_F(ResultValuesTest, StageHeaderAndStartingFillAtAndBelowTheTopLevel) {
  preparedResult();
  EXPECT_FLOAT_EQ(fill(P::ImageExp), 0.75f) << "75 of 100 before the battle";
  P::InitGameOver();
  EXPECT_EQ(text(P::TextName), "Ann");
  EXPECT_EQ(text(P::TextLevel), "LV. 5");
  EXPECT_EQ(text(P::textExp), "75/100");
  EXPECT_EQ(text(P::ExpNotice), "+25");

  auto& player = *PlayerData::get();
  // A next_exp of -1 marks the top level, which has no next step to measure against. The size then
  // comes from the level before: 1000 - 900 = 100.
  player.next_exp = -1;
  player.prev_exp = 1000;
  player.prev_se_exp = 900;
  player.exp = 1000;
  P::prepare();
  EXPECT_FLOAT_EQ(fill(P::ImageExp), 0) << "the top level starts empty";
  P::InitGameOver();
  EXPECT_EQ(text(P::textExp), "MAX");
  EXPECT_FLOAT_EQ(P::userNeedExp, 100) << "prev_exp - prev_se_exp";

  // Equal bounds give a level of size 0, which can't be divided by. The fill of 0.3 is set by hand
  // first, so an untouched bar can be told from one reset to 0.
  player.next_exp = player.prev_exp = 1000;
  P::setFill(P::ImageExp, 0.3f);
  P::prepare();
  EXPECT_FLOAT_EQ(fill(P::ImageExp), 0.3f) << "a level of size 0 leaves the fill alone";
}

TEST_F(ResultValuesTest, WarGradeAtPreparationAndTheHeaderOfTheEnd) {
  InterDefence::type = Mode::PVP;
  // The notice is the change in points, 388 - 400 = -12. The grade is read from the first set at
  // the end only, not at preparation.
  war({ .state = 2, .grade1 = 3, .point1 = 388, .prev_point1 = 400 });
  preparedResult();
  EXPECT_EQ(P::userOrgGrade, 0) << "state 2 takes no grade at preparation";
  EXPECT_FLOAT_EQ(fill(P::warImageExp), 0);
  P::InitGameOver();
  EXPECT_EQ(P::userGrade, 3) << "the end header reads the first set in state 2";
  EXPECT_EQ(text(P::warTextExp), "88/100");
  EXPECT_EQ(text(P::warLoseExpNotice), "-12") << "a loss keeps its sign and has no plus";
  EXPECT_EQ(text(P::warExpNotice), "+-12");

  // In state 3 the second set counts, already at preparation: grade 2 starts at 200, so 230 points
  // fill (230 - 200) / 100 = 0.3.
  war({ .state = 3, .grade2 = 2, .point2 = 230 });
  P::prepare();
  EXPECT_EQ(P::userOrgGrade, 2);
  EXPECT_FLOAT_EQ(fill(P::warLoseImageExp), 0.3f);
}

TEST_F(ResultValuesTest, InfinitePanelsByFloorAndWave) {
  struct Case {
    int seq;
    const char* title;
    bool strip;
    bool lvupTips;
  };
  InterDefence::type = Mode::INFINITE;
  WaveLogic::setCurWave(3);
  auto floor = std::make_shared<InfiniteInfoModel>();
  InterDefence::infiniteInfoModel = floor;
  loadBattleScene();
  // The two floors sit on either side of the limit: up to 999 the title carries the stage and the
  // wave and the strip is shown, while at 1000 the plain stage name and the level-up tips take
  // over.
  for (const Case& c :
       { Case { 999, "ID_PAGE_DEFENCE_MSG_INFINITE_STAGE_TEXT:Stage 1-1:3", true, false },
         Case { 1000, "Stage 1-1", false, true } }) {
    SCOPED_TRACE(c.seq);
    // InterDefence shares this object, so changing seq here is enough, but it has to happen before
    // prepare() reads it.
    floor->seq = c.seq;
    P::prepare();
    EXPECT_EQ(text(P::txt_area_title_win), c.title);
    EXPECT_EQ(text(P::txt_area_title_lose), c.title);
    EXPECT_EQ(shown(P::infinite_victory_area_img), c.strip);
    EXPECT_EQ(shown(P::go_advice_text_win_lvup), c.lvupTips);
    EXPECT_EQ(shown(P::go_advice_text_defeat), !c.lvupTips);
    EXPECT_FALSE(shown(P::go_result_victory_canvas));
    std::string marks;
    for (const auto& m : P::list_area_on_lose) marks += shown(m) ? '1' : '0';
    // Five marks for the current wave 3: the first three are shown and the last two hidden.
    EXPECT_EQ(marks, "11100");
  }
}

TEST_F(ResultValuesTest, DefeatTipKeyByMode) {
  preparedResult();
  for (Mode m : { Mode::TUTORIAL, Mode::RAID }) {
    InterDefence::type = m;
    P::setAdviceText();
    EXPECT_EQ(text(P::TextAdvice), "ID_DEFENCE_FAIL_MSG_") << "the bare prefix";
  }
}

TEST_F(ResultValuesTest, WonCardsServeOneRewardSetUp) {
  preparedResult();
  auto card = std::make_shared<Card>();
  card->card_id = 1001;
  card->duplicate_card_reward_amount = 3;
  P::setCardRewards({ card });
  EXPECT_EQ(P::getDuplicateCardRewardAmount(1001), 3);
  // An id without a won card gives 0 rather than an error.
  EXPECT_EQ(P::getDuplicateCardRewardAmount(1002), 0);
  // The amounts must be read before this call, since setReward uses up the list given to
  // setCardRewards.
  P::setReward({ item("Card", 1001, 1), item("Gold", 0, 50) });
  EXPECT_EQ(P::cntReward, 2);
  EXPECT_FALSE(P::isFirst);
  EXPECT_EQ(P::getDuplicateCardRewardAmount(1001), 0) << "emptied by the set-up";
}

TEST_F(ResultValuesTest, ShortAndLongRewardListsFillOnlyWhatExists) {
  preparedResult();
  struct Case {
    std::vector<std::string> types;
    std::vector<int> itemGet;  // indexes into the list
  };
  // In these lists the second entry is picked only when it is a TowerPuzzle, so the Gem at index 1
  // is left out, and the fourth is picked whenever it exists. Indexes 0 and 2 are never picked.
  for (const Case& c :
       { Case { { "Gold" }, {} }, Case { { "Gold", "TowerPuzzle" }, { 1 } },
         Case { { "Gold", "Gem", "Gold", "Ticket" }, { 3 } },
         Case { { "Gold", "TowerPuzzle", "Gold", "Ticket" }, { 1, 3 } }, Case { {}, {} } }) {
    SCOPED_TRACE(c.types.size());
    PopupDefenceOver::Rewards list;
    for (std::size_t i = 0; i < c.types.size(); ++i)
      list.push_back(item(c.types[i], static_cast<int>(i), 1));
    P::setTowerReward(list);
    std::vector<BeanPtr> expected;
    for (int i : c.itemGet) expected.push_back(list[static_cast<std::size_t>(i)]);
    // Nothing is cleared between the cases, so the last, empty list also shows that setTowerReward
    // drops the two entries picked in the case before.
    EXPECT_EQ(std::vector<BeanPtr>(P::towerItemGet.begin(), P::towerItemGet.end()), expected);
  }

  std::vector<BeanPtr> slotsSetUp;
  // The hook only records which items it is asked to set up, so the number of calls can be checked
  // without building the slots.
  BattleHooks::get().initInfiniteRewardSlot = [&slotsSetUp](engine::Object*, const BeanPtr& b) {
    slotsSetUp.push_back(b);
  };
  // Counter 3 starts at 7 so that being left alone differs from being set to 0. The counters count
  // from 1: the first item's 40 goes to counter 1 and the second's 2 to counter 2.
  WaveLogic::setCntReward(3, 7);
  P::setInfiniteReward({}, false, 0);
  EXPECT_TRUE(slotsSetUp.empty()) << "an empty list sets up no slot";
  P::setInfiniteReward({ item("Gold", 0, 40), item("Gem", 0, 2) }, false, 0);
  EXPECT_EQ(slotsSetUp.size(), 2u);
  EXPECT_EQ(WaveLogic::getCntReward(1), 40);
  EXPECT_EQ(WaveLogic::getCntReward(2), 2);
  EXPECT_EQ(WaveLogic::getCntReward(3), 7) << "counter 3 stays as it was";
}

}  // namespace
}  // namespace resulttest
