// The reward slots of the result screen as the shipped scene carries
// them: which slots a short list fills, the tower's reveal that skips an
// empty slot, the new-card popups a stage win queues, and the buttons a
// player presses.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_ui/CardGetInDefencePopup.h"
#include "battle_ui/result/DefenceRewardSlot.h"
#include "campaign/StageScreenHooks.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/ui/Text.h"
#include "shell/ClientTime.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/game/battle_ui/result/ResultFixture.h"
#include "tests/game/cards/CardTestSupport.h"

namespace resulttest {
namespace {

// Feeds reward lists to the result screen of a prepared battle and reads back what its reward
// slots hold, when they are revealed and which popups or requests follow. SetUp runs
// preparedResult() first, so each test starts from a prepared screen. The tests then hand lists to
// P::setReward or P::setTowerReward and drive the screen through showGameOver, buttonAppear or a
// real click. The screen, the battle mode and the card and popup tables are static, so a test that
// tries several lists calls P::prepare() before each new one.
class ResultRewardsTest : public ResultTest {
protected:
  void SetUp() override {
    ResultTest::SetUp();
    preparedResult();
  }
  // A null handle or an object without the slot component counts as empty, so a missing slot shows
  // up as '0' in filled() instead of crashing the test.
  static bool holds(const engine::ObjectHandle& slot) {
    const auto* s = slot ? slot->getComponent<DefenceRewardSlot>() : nullptr;
    return s && s->item.has_value();
  }
  // One character for each slot in order, so a single comparison checks both how many are filled
  // and where: "101" means that only the middle one is empty.
  static std::string filled(const std::vector<engine::ObjectHandle>& slots) {
    std::string out;
    for (const auto& s : slots) out += holds(s) ? '1' : '0';
    return out;
  }
  // A card of the player's, won in this battle.
  static void wonCard(int id, const char* type, int isNew, int oldExp) {
    // The card type sits in the model row, while is_new and old_exp sit on the player's card. Both
    // are stored under the same id, the one the reward item names.
    CardData::modelDict.set(id, cardtest::cardRow(id, type));
    auto card = std::make_shared<Card>();
    card->card_id = id;
    card->is_new = isNew;
    card->old_exp = oldExp;
    CardData::dict.set(id, card);
  }
};

TEST_F(ResultRewardsTest, StageListsFillTheirOwnSlotsOnly) {
  struct Case {
    int n;
    const char* slots;
    bool isFirst;
  };
  // Only the list of exactly three sets isFirst. A list of four is longer than the three slots and
  // fills none of them, not even the first three, yet cntReward still reports 4.
  for (const Case& c : { Case { 3, "111", true }, Case { 2, "110", false },
                         Case { 1, "100", false }, Case { 4, "000", false } }) {
    SCOPED_TRACE(c.n);
    P::prepare();
    // Items from the case before are dropped, so a '1' can only come from this case's setReward;
    // otherwise the third slot of the first case could pass for filled in the second.
    for (const auto& s : P::rewardSlots)
      if (auto* slot = s->getComponent<DefenceRewardSlot>()) slot->item.reset();
    PopupDefenceOver::Rewards list;
    for (int i = 0; i < c.n; ++i) list.push_back(item("Silver", 0, 100 + i));
    P::setReward(list);
    EXPECT_EQ(filled(P::rewardSlots), c.slots);
    EXPECT_EQ(P::isFirst, c.isFirst);
    EXPECT_EQ(P::cntReward, c.n);
  }
}

// During the silver event only the first of exactly two stage rewards
// carries the hot-time mark.
TEST_F(ResultRewardsTest, OnlyTheFirstOfTwoRewardsCarriesTheSilverHotTimeMark) {
  constexpr std::int64_t kNow = 2'000'000'000;
  ClientTime::setServerTime(kNow);
  // Only the silver list gets an event, and it ends 600 seconds after the server clock set above,
  // so it is running during both passes.
  StageScreenHooks::get().bonusEvents = [](StageScreenHooks::Bonus list) {
    std::vector<StageScreenHooks::BonusEvent> out;
    if (list == StageScreenHooks::Bonus::Silver) out.push_back({ "2", kNow + 600 });
    return out;
  };
  InterDefence::type = Mode::DEFENCE;
  for (const auto& [n, marks] : { std::pair { 2, "10" }, std::pair { 3, "000" } }) {
    SCOPED_TRACE(n);
    P::prepare();
    std::string shown;
    PopupDefenceOver::Rewards list;
    for (int i = 0; i < n; ++i) {
      auto* slot = P::rewardSlots[static_cast<std::size_t>(i)]->getComponent<DefenceRewardSlot>();
      // Each pass gives the slot a fresh mark object before start() and setReward, so the state
      // read below can't be left over from the pass before.
      slot->obj_hottime = engine::Object::create("obj_hottime", slot->object());
      slot->start();
      list.push_back(item("Silver", 0, 100 + i));
    }
    P::setReward(list);
    for (int i = 0; i < n; ++i)
      shown += P::rewardSlots[static_cast<std::size_t>(i)]
                       ->getComponent<DefenceRewardSlot>()
                       ->obj_hottime->activeSelf()
                   ? '1'
                   : '0';
    EXPECT_EQ(shown, marks);
  }
  // The hook is global; without the reset the silver event would still be there for later tests.
  StageScreenHooks::reset();
}

TEST_F(ResultRewardsTest, ATowerWinRevealsTheSlotsThatHoldAnItemWithoutShifting) {
  InterDefence::type = Mode::TOWER;
  P::prepare();
  // One reward fills the first slot only. Setting up the third by hand then leaves a gap in the
  // middle.
  P::setTowerReward({ item("Silver", 0, 10) });
  // The second slot stays empty; the third gets its own item.
  if (auto* third = P::towerRewardSlot[2]->getComponent<DefenceRewardSlot>())
    third->initRewardSlot(RewardItem("Cash", 0, 5), false, false);
  EXPECT_EQ(filled(P::towerRewardSlot), "101");
  P::showGameOver(1);
  clock(1.55f);
  EXPECT_TRUE(shown(P::PopupTowerEnd));
  // -1 stands for not revealed yet. The loop covers 120 frames, 2 seconds at 60 a second, so an
  // entry still negative afterwards was never revealed in that time.
  std::vector<float> revealedAt(3, -1);
  for (int f = 0; f < 120; ++f) {
    for (int i = 0; i < 3; ++i) {
      // Revealed: its text starts to fade in.
      const auto* slot = P::towerRewardSlot[i]->getComponent<DefenceRewardSlot>();
      // The check for a negative time keeps the first frame with visible text and ignores the rest
      // of the fade. Frame 30 gives 0.5 and frame 90 gives 1.5, counted from the end of the
      // clock() call above.
      if (revealedAt[i] < 0 && slot && slot->rewardTxt && slot->rewardTxt->color().a > 0)
        revealedAt[i] = static_cast<float>(f) / 60.0f;
    }
    frame();
  }
  EXPECT_NEAR(revealedAt[0], 0.5f, 0.1f);
  EXPECT_LT(revealedAt[1], 0) << "the empty slot is skipped";
  EXPECT_NEAR(revealedAt[2], 1.5f, 0.1f);
  EXPECT_TRUE(shown(P::towerWinButton));
}

TEST_F(ResultRewardsTest, NewArmyCardsEachAskForAPopupTheNewestOnTop) {
  // A plain popup of the key opens at once: its layer stacks one entry per
  // request, the newest on top.
  GameView::registerPopup(engine::Object::create("card_get_in_defence"), "card_get_in_defence", 1);
  // Type 1 is also the key of the stack that requested() reads and the layer that unloadAllPopup
  // clears, so the three must agree.
  GameView::popupTypeMap["card_get_in_defence"] = 1;
  auto requested = [] {
    std::vector<int> ids;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack) {
      // The pointer form of any_cast gives null for another type instead of throwing. Such an
      // entry is listed as -1, so it still counts in the size check.
      const auto* card = v->data && !v->data->empty()
                             ? std::any_cast<std::shared_ptr<Card>>(&v->data->front())
                             : nullptr;
      ids.push_back(card && *card ? (*card)->card_id : -1);
    }
    return ids;
  };
  wonCard(11, "army", 10, 0);
  wonCard(12, "army", 10, 0);
  wonCard(13, "army", 10, 0);
  // Cards 14 and 15 each differ from the new army cards in one respect, the old experience or the
  // type, so each tests one condition alone.
  wonCard(14, "army", 10, 5);  // seen before
  wonCard(15, "skill", 10, 0);
  P::setReward({ item("Card", 11, 1), item("Card", 12, 1), item("Card", 13, 1) });
  P::instance->buttonAppear();
  EXPECT_TRUE(shown(P::winButtons)) << "the buttons come behind the popups";
  const std::vector<int> asked = requested();
  EXPECT_EQ(asked.size(), 3u) << "one popup for each new army card";
  // EXPECT_EQ doesn't stop the test, so an empty list must not reach back().
  EXPECT_EQ(asked.empty() ? 0 : asked.back(), 13) << "the newest request is on top";

  // The three requests from the first part would otherwise still be on the stack and fail the
  // check for an empty one.
  GameView::unloadAllPopup(1);
  P::prepare();
  P::setReward({ item("Card", 14, 1), item("Card", 15, 1) });
  P::instance->buttonAppear();
  EXPECT_TRUE(requested().empty()) << "a seen card and a skill card open none";
}

TEST_F(ResultRewardsTest, ThePlayersClickOnTheWinPanelsBackButtonLeaves) {
  testkit::FrameStepper stepper;
  testkit::UiDriver ui(stepper);
  show(P::loadingBlack, false);  // the start banner takes the loading cover down
  // The panels around the button are shown by hand, from the outside in, instead of playing the
  // timed sequence; the click path below runs through them.
  show(P::PopupWin, true);
  show(P::WinReward, true);
  show(P::winButtons, true);
  ASSERT_TRUE(ui.click("캔버스/결과창/승리창/보상 창/승리창 버튼/돌아가기")) << ui.lastError();
  EXPECT_TRUE(SceneControl::unloadChk);
  EXPECT_EQ(MapData::prev_page_key, "stage");
  EXPECT_EQ(sent("quest2/Quest2List"), 1);
}

}  // namespace
}  // namespace resulttest
