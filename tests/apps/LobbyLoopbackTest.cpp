// The lobby over loopback, in the client booted as the runner boots it
// (RunnerBootTest): the login sends both event actions after the user data
// and fills the event, attendance, present and fun-event stores and the
// mail counts; then the reward mail list, a card mail's claim and claim-all
// run against the sample world.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/CardData.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/EventMain.h"
#include "lobby/FuneventData.h"
#include "lobby/MailData.h"
#include "lobby/MailLogic.h"
#include "lobby/PostPopup.h"
#include "lobby/PresentData.h"
#include "shell/ClientTime.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class LobbyLoopbackTest : public ReturningHomeTest {
protected:

  std::vector<std::string> actions() {
    std::vector<std::string> out;
    for (const testkit::StandInRequest& r : world.server().requests())
      if (!r.action.empty()) out.push_back(r.action);
    return out;
  }
  long at(const std::string& action) {
    const auto seen = actions();
    return std::find(seen.begin(), seen.end(), action) - seen.begin();
  }

  // The post box on top of the popup stack, shown; null otherwise.
  static PostPopup* postBox() {
    for (auto& [type, layer] : GameView::popupDataDict) {
      if (layer.stack.empty() || layer.stack.back()->key != "post_main") continue;
      engine::Object* go = layer.stack.back()->go.get();
      if (go && go->activeInHierarchy()) return go->getComponent<PostPopup>();
    }
    return nullptr;
  }
  std::vector<std::string> mailLists() {
    std::vector<std::string> out;
    for (const testkit::StandInRequest& r : world.server().requests())
      if (r.action == "mail/MailList") out.push_back(r.param("type").value_or("?"));
    return out;
  }

};

TEST_F(LobbyLoopbackTest, LoginFillsTheLobbyStoresAndTheMailClaimsReachTheWorld) {
  playToHome();
  ASSERT_TRUE(frameUntil([] { return !EventMain::getEventList().empty(); }, 600));
  const auto seen = actions();
  ASSERT_LT(at("auth/UserData"), static_cast<long>(seen.size()));
  EXPECT_LT(at("auth/UserData"), at("event/EventConnCheck"));
  EXPECT_LT(at("auth/UserData"), at("event/EventList"));

  // The event list and its switches.
  EXPECT_EQ(EventMain::getEventList().size(), 11u);
  EXPECT_TRUE(EventMain::isEventActive("fun")) << "past its end, still listed";
  EXPECT_TRUE(EventMain::isEventActive("fun3"));
  EXPECT_TRUE(EventMain::isiOSEventActive("fun2"));
  EXPECT_FALSE(EventMain::isEventActive("quiz"));
  EXPECT_FALSE(EventMain::isEndShopEvent("aos"));
  EXPECT_TRUE(EventMain::isEndShopEvent("ios"));
  EXPECT_EQ(EventMain::dungeonExpList.size(), 1u);
  EXPECT_EQ(EventMain::questList.size(), 1u);
  EXPECT_EQ(EventMain::getBannerEvents().size(), 2u);
  // The login's parts.
  EXPECT_NE(AttendanceLogic::getAttendance(1, 2), nullptr);
  EXPECT_EQ(AttendanceLogic::getAttendance(1, 3), nullptr);
  EXPECT_EQ(PresentData::getAvailablePresentList().size(), 3u);
  ASSERT_NE(PresentData::getPresentModel(2), nullptr);
  EXPECT_EQ(PresentData::nextClaimIndex(*PresentData::getPresentModel(2)), 1);
  EXPECT_EQ(FuneventData::getLastRewardIdx(), 1);
  ASSERT_NE(Funevent2Data::getFunevent2(), nullptr);
  ASSERT_NE(FuneventData::getFunevent3(), nullptr);
  EXPECT_EQ(Funevent2RewardData::getAllTotalQuantity(), 10);
  EXPECT_EQ(MailData::remainNormal, 1) << "from the player record";
  EXPECT_EQ(MailData::remainReward, 5);

  // Attendance: both tracks, today claimable.
  AttendanceLogic::doAttendanceDataOnly();
  ASSERT_TRUE(frameUntil([] { return AttendanceLogic::getPlayerAttendance() != nullptr; }, 600));
  EXPECT_TRUE(AttendanceLogic::getAttendanceAbleMonth());
  EXPECT_TRUE(AttendanceLogic::getAttendanceAbleWeek());
  EXPECT_EQ(AttendanceLogic::getModel(2)->period, 7);

  // The reward mail: the expired one is left out.
  MailLogic::reqMailListReward();
  ASSERT_TRUE(frameUntil([] { return MailData::totalReward == 5; }, 600));
  EXPECT_FALSE(MailData::mailRewardDict.contains(26));
  ASSERT_TRUE(MailData::mailRewardDict.contains(25));
  EXPECT_GT(ClientTime::getRemainTime(MailData::mailRewardDict.at(25)->delete_at), 0);

  // A card mail: the card is revealed and stored, the mail leaves.
  std::shared_ptr<Card> revealed;
  MailData::onSummonCallBack = [&](std::shared_ptr<Card> c) { revealed = std::move(c); };
  MailLogic::doGetRewardOne(*MailData::mailRewardDict.at(21));
  ASSERT_TRUE(frameUntil([&] { return revealed != nullptr; }, 600));
  EXPECT_EQ(revealed->card_id, 1002);
  EXPECT_TRUE(CardData::dict.contains(1002));
  EXPECT_FALSE(MailData::mailRewardDict.contains(21));
  EXPECT_EQ(MailData::totalReward, 4);
  EXPECT_EQ(MailLogic::getTempMailReward(), "");

  // Claim-all: the world pays out two mail.
  MailLogic::doGetRewardAll();
  ASSERT_TRUE(frameUntil([] { return MailData::totalReward == 2; }, 600));
  EXPECT_FALSE(MailData::mailRewardDict.contains(22));
  EXPECT_FALSE(MailData::mailRewardDict.contains(25));
  EXPECT_TRUE(MailData::mailRewardDict.contains(23));
  const auto after = actions();
  EXPECT_NE(std::find(after.begin(), after.end(), "mail/dpGetRewardOne"), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "mail/doRewardAll"), after.end());
}

TEST_F(LobbyLoopbackTest, ThePostButtonsActionOpensThePostBoxWhoseClaimsReachTheWorld) {
  playToHome();
  MailLogic::reqMailPopup();
  PostPopup* post = nullptr;
  ASSERT_TRUE(
      frameUntil([&] { return (post = postBox()) != nullptr && post->postCount == 5; }, 600))
      << trace.str();
  // The normal list before the popup, the reward list once it shows.
  EXPECT_EQ(mailLists(), (std::vector<std::string> { "2", "1" }));
  for (int i = 2; i <= post->postCount; ++i)
    EXPECT_GE(post->curPostListItem[i - 1]->curMail->mail_at,
              post->curPostListItem[i]->curMail->mail_at)
        << "newest first";

  // The card mail: its claim plays the reveal of the card's grade.
  PostListItem* cardRow = nullptr;
  for (int i = 1; i <= post->postCount; ++i)
    if (post->curPostListItem[i]->curMail->id == 21) cardRow = post->curPostListItem[i].get();
  ASSERT_NE(cardRow, nullptr);
  cardRow->onClickReward();
  ASSERT_TRUE(frameUntil([&] { return post->obj_eff_getHero->activeSelf(); }, 600));
  ASSERT_NE(post->cardEffect, nullptr);
  EXPECT_EQ(post->cardEffect->card_id, 1002);
  EXPECT_EQ(post->postCount, 4) << "the claimed mail left the list";
  post->onCloseSummonEffect();
  EXPECT_FALSE(post->obj_eff_getHero->activeSelf());

  // Claim-all: the world pays out two, two stay listed.
  post->onCLickBtnG();
  ASSERT_TRUE(frameUntil([&] { return post->postCount == 2; }, 600));
  EXPECT_EQ(world.server().requestsTo("mail/doRewardAll").size(), 1u);
}

}  // namespace
