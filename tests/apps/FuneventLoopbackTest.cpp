// The fun events and the card choice mail over loopback, in the client
// booted as the runner boots it (RunnerBootTest): the shipped popups laid
// out so that each control can be tapped, a duel won, a board claim the
// sample world answers revealed on its block before the rewards show, a
// kill-goal claim stored, and a card choice claimed with its reveal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/CardChoiceTicketPopup.h"
#include "lobby/CardChoiceTicketSlot.h"
#include "lobby/Funevent2Popup.h"
#include "lobby/Funevent3Popup.h"
#include "lobby/FuneventData.h"
#include "lobby/FuneventLastRewardInfoPopup.h"
#include "lobby/FuneventPopup.h"
#include "lobby/MailLogic.h"
#include "lobby/PostListItem.h"
#include "lobby/PostPopup.h"
#include "protocol/Comm.h"
#include "rewards/RewardItem.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class FuneventLoopbackTest : public ReturningHomeTest {
protected:

  // The popup `key` on top of its stack and shown; null otherwise.
  template <class T>
  static T* shown(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict) {
      if (layer.stack.empty() || layer.stack.back()->key != key) continue;
      engine::Object* go = layer.stack.back()->go.get();
      if (go && go->activeInHierarchy()) return go->getComponent<T>();
    }
    return nullptr;
  }
  // The audit once the screen has settled: the home page's own requests
  // answered and the loading cover down.
  std::string settledAudit(const engine::Object* popup) {
    for (int i = 0; i < 40; ++i) frame();
    // A slow run may see the page's next request start in the frames after
    // the last one was answered: wait until a few frames pass with none.
    for (int tries = 0; tries < 20; ++tries) {
      frameUntil([] { return Comm::httpExcuters.empty(); }, 600);
      for (int i = 0; i < 10; ++i) frame();
      if (Comm::httpExcuters.empty()) break;
    }
    return audit(popup);
  }
  static bool onTop(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == key) return true;
    return false;
  }

};

TEST_F(FuneventLoopbackTest, ABoardClaimIsRevealedOnItsBlockThenPaid) {
  playToHome();
  GameView::loadPopupSimple("funevent2", std::nullopt);
  Funevent2Popup* board = nullptr;
  ASSERT_TRUE(
      frameUntil([&] { return (board = shown<Funevent2Popup>("funevent2")) != nullptr; }, 600));
  ASSERT_EQ(board->funevent2Block->itemList.size(), 25u);
  EXPECT_TRUE(board->funevent2Block->itemList[0]->luckybag->activeSelf());
  EXPECT_FALSE(board->funevent2Block->itemList[1]->luckybag->activeSelf());
  EXPECT_TRUE(board->searchInfo.button->interactable()) << "the search mission is full";
  EXPECT_EQ(settledAudit(board->object()), "");

  board->onClickReward(1);
  ASSERT_TRUE(frameUntil([&] { return board->uifx_pop->activeSelf(); }, 600));
  EXPECT_TRUE(board->lock_btn);
  EXPECT_TRUE(board->funevent2Block->itemList[1]->luckybag->activeSelf());
  EXPECT_EQ(board->uifx_pop->position().x,
            board->funevent2Block->itemList[1]->object()->position().x);
  EXPECT_FALSE(onTop("reward")) << "the rewards wait for the reveal";
  ASSERT_TRUE(frameUntil([&] { return !board->lock_btn; }, 600));
  EXPECT_FALSE(board->uifx_pop->activeSelf());
  EXPECT_TRUE(onTop("reward") || onTop("rewardget"));
  EXPECT_EQ(Funevent2Data::getFunevent2()->search_state, 1);
  EXPECT_EQ(Funevent2Data::getFunevent2()->group1_total_quantity, 2);
  const auto claims = world.server().requestsTo("funevent2/doReward");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].param("result"), std::optional<std::string>("1"));
}

TEST_F(FuneventLoopbackTest, AKillGoalClaimIsStoredAndAnEarlyOneRefused) {
  playToHome();
  GameView::loadPopupSimple("funevent3", std::nullopt);
  Funevent3Popup* goals = nullptr;
  ASSERT_TRUE(
      frameUntil([&] { return (goals = shown<Funevent3Popup>("funevent3")) != nullptr; }, 600));
  EXPECT_EQ(goals->txt_daily_gauge[0]->text(), "3/3");
  EXPECT_EQ(settledAudit(goals->object()), "");

  goals->onClickGetDailyReward(1);
  ASSERT_TRUE(frameUntil([] { return FuneventData::getFunevent3()->get_reward1 == 1; }, 600));
  ASSERT_TRUE(frameUntil([&] { return !goals->lock_btn; }, 600));
  EXPECT_FALSE(goals->btn_get_daily_reward[0]->interactable());

  // 40 of 100: the world refuses, the popup unlocks with the record kept.
  const auto kept = FuneventData::getFunevent3();
  goals->onClickGetLastReward(1);
  ASSERT_TRUE(frameUntil(
      [&] { return world.server().requestsTo("funevent3/doGetLastRewardFun3").size() == 1; }, 600));
  ASSERT_TRUE(frameUntil([&] { return !goals->lock_btn; }, 600));
  EXPECT_EQ(FuneventData::getFunevent3(), kept);
  EXPECT_TRUE(goals->btn_get_last_reward[0]->interactable());
}

TEST_F(FuneventLoopbackTest, ADuelIsStartedPickedAndWon) {
  playToHome();
  GameView::loadPopupSimple("funevent", std::nullopt);
  FuneventPopup* duel = nullptr;
  ASSERT_TRUE(
      frameUntil([&] { return (duel = shown<FuneventPopup>("funevent")) != nullptr; }, 600));
  const int wins = FuneventData::getFunevent()->win;
  duel->onClickStart();
  ASSERT_TRUE(
      frameUntil([&] { return FuneventData::getFunevent()->state == 1 && !duel->lock_btn; }, 600));
  EXPECT_TRUE(duel->go_phase2->activeSelf());
  // The choice that beats the opponent's.
  duel->onClickResult(FuneventPopup::prevChoice(duel->event_result));
  ASSERT_TRUE(
      frameUntil([&] { return FuneventData::getFunevent()->state == 2 && !duel->lock_btn; }, 600));
  EXPECT_TRUE(duel->btn_win->activeSelf());
  duel->onClickWin();
  ASSERT_TRUE(
      frameUntil([&] { return FuneventData::getFunevent()->state == 0 && !duel->lock_btn; }, 600));
  EXPECT_EQ(FuneventData::getFunevent()->win, wins + 1);
  // The rewards' popup opens on a later frame than the answer's state.
  EXPECT_TRUE(frameUntil([&] { return onTop("reward") || onTop("rewardget"); }, 600));
  const auto picks = world.server().requestsTo("funevent/doSelectResult");
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].param("result"), std::optional<std::string>("1"));
}

// The duel and its reward list shown over the sample world's record (the
// first cumulative reward taken): every control can be tapped, the reward
// cells show no claimed mark of their own, and the list marks the taken
// reward alone.
TEST_F(FuneventLoopbackTest, TheDuelAndItsRewardListMarkOnlyTheTakenReward) {
  playToHome();
  GameView::loadPopupSimple("funevent", std::nullopt);
  FuneventPopup* duel = nullptr;
  ASSERT_TRUE(
      frameUntil([&] { return (duel = shown<FuneventPopup>("funevent")) != nullptr; }, 600));
  EXPECT_EQ(settledAudit(duel->object()), "");
  duel->onClickLastRewardInfo();
  FuneventLastRewardInfoPopup* list = nullptr;
  ASSERT_TRUE(frameUntil(
      [&] { return (list = shown<FuneventLastRewardInfoPopup>("funlastrewardinfo")) != nullptr; },
      600));
  std::vector<bool> marked;
  for (const auto& cover : list->cover) marked.push_back(cover->activeSelf());
  EXPECT_EQ(marked, (std::vector<bool> { true, false, false, false, false, false }));
  EXPECT_EQ(settledAudit(list->object()), "");
}

TEST_F(FuneventLoopbackTest, ACardChoiceMailIsClaimedWithItsReveal) {
  playToHome();
  MailLogic::reqMailPopup();
  PostPopup* post = nullptr;
  ASSERT_TRUE(frameUntil(
      [&] { return (post = shown<PostPopup>("post_main")) != nullptr && post->postCount > 0; },
      600));
  PostListItem* choiceRow = nullptr;
  for (int i = 1; i <= post->postCount; ++i)
    if (RewardItem(post->curPostListItem[i]->curMail->reward).type ==
        std::optional<std::string>("CardChoiceTicket"))
      choiceRow = post->curPostListItem[i].get();
  ASSERT_NE(choiceRow, nullptr);
  const int mailId = choiceRow->curMail->id;
  choiceRow->onClickReward();
  CardChoiceTicketPopup* picker = nullptr;
  ASSERT_TRUE(frameUntil(
      [&] {
        return (picker = shown<CardChoiceTicketPopup>("card_choice_ticket")) != nullptr &&
               !picker->slotList.empty();
      },
      600));
  EXPECT_EQ(settledAudit(picker->object()), "");
  for (const auto& cell : picker->slotList)
    if (static_cast<int>(picker->choiceList.size()) < picker->choiceCount) cell->onClick();
  const std::string picked = picker->choiceText();
  picker->onClickReward();
  ASSERT_TRUE(frameUntil([&] { return post->obj_eff_getHero->activeSelf(); }, 600));
  ASSERT_NE(post->cardEffect, nullptr);
  const auto claims = world.server().requestsTo("mail/dpGetRewardOne");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].param("mail_id"), std::optional<std::string>(std::to_string(mailId)));
  EXPECT_EQ(claims[0].param("selectedList"), std::optional<std::string>(picked));
  post->onCloseSummonEffect();
  EXPECT_FALSE(post->obj_eff_getHero->activeSelf());
}

}  // namespace
