// A login against the sample world over real HTTP, with every built part
// plugged in by installGameModules(), fills the lord, research, buff and
// relation stores; the lord open check, the research action and the
// banquet buff's end-of-time reload then go to the stand-in server and their
// answers reach the stores.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "campaign/MapData.h"
#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "engine/core/Clock.h"
#include "growth/Buf.h"
#include "growth/Gift.h"
#include "growth/GrowthModule.h"
#include "growth/LordData.h"
#include "growth/LordLogic.h"
#include "growth/PlayerLordData.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "shell/ClientTime.h"
#include "shell/GameModules.h"
#include "shell/TickGenerator.h"
#include "testing/SampleWorld.h"
#include "tests/game/protocol/LoopbackTestSupport.h"
#include "title/GameServer.h"

namespace {

bool hasParam(const testkit::StandInRequest& r, const std::string& name, const std::string& value) {
  return std::find(r.params.begin(), r.params.end(), std::pair(name, value)) != r.params.end();
}

class GrowthLoopbackTest : public prototest::LoopbackTest {
protected:
  void SetUp() override {
    engine::Clock::freeze(engine::Clock::utcNow());
    LoopbackTest::SetUp();
    // The world's user data: the banquet buff ends a few seconds after the
    // login answer's server time.
    server.setRule("auth/UserData", [](const testkit::StandInRequest&) {
      std::ifstream in(testkit::SampleWorld::fixtureRoot() / "game" / "auth" / "UserData.xml");
      std::stringstream text;
      text << in.rdbuf();
      std::string xml = text.str();
      const std::string mark = "BANQUET_BUF_END_AT";
      const auto at = xml.find(mark);
      if (at == std::string::npos) return std::optional(testkit::StandInAnswer::xml(xml));
      xml.replace(at, mark.size(), std::to_string(testkit::SampleWorld::banquetBufEnd()));
      return std::optional(testkit::StandInAnswer::xml(xml));
    });
    TickGenerator::init(host);
  }
  void TearDown() override {
    LoopbackTest::TearDown();
    TickGenerator::reset();
    ClientTime::reset();
    engine::Clock::reset();
  }
  // Every built part, as the runner plugs them in.
  void registerStores() override { installGameModules(); }
  void resetStores() override {
    PlayerData::reset();
    CardData::reset();
    MapData::reset();
    Quest2Data::reset();
    GrowthModule::reset();
    PlayerLogic::reset();
    GameServer::reset();
  }

  void login() {
    ASSERT_TRUE(loginPass());
    bool done = false;
    GameServer::startUserLogin([&] { done = true; });
    ASSERT_TRUE(pump([&] { return done; }));
  }

  // Steps game time and the wall clock together past the sample buff's end.
  void passBanquetEnd() {
    engine::Clock::advance(std::chrono::seconds(testkit::SampleWorld::kBanquetBufSeconds + 1));
    for (int i = 0; i < 60 * (testkit::SampleWorld::kBanquetBufSeconds + 1); ++i) step();
  }
};

TEST_F(GrowthLoopbackTest, LoginFillsEveryStoreAndTheActionsReachTheServer) {
  login();
  // Master tables.
  EXPECT_EQ(LordData::getLordMainModelsSortedList().size(), 2u);
  ASSERT_NE(LordData::getLordLevelModel(1, 2), nullptr);
  EXPECT_EQ(LordData::getTotalLordPointForLevelup(1, 2).amount, 10);
  EXPECT_EQ(ResearchData::researchDict.size(), 2u);
  EXPECT_EQ(ResearchData::getMaxLevel(1), 2);
  ASSERT_NE(PlayerData::getBufModel(1), nullptr);
  EXPECT_EQ(RelationData::giftModelList.size(), 3u);
  EXPECT_EQ(RelationData::getGiftListByGroupId(1).size(), 2u);
  // The sample's relation levels run to 16 for both relation cards' grades.
  EXPECT_EQ(RelationData::getMaxRelationLevel(1), 16);
  EXPECT_EQ(CardHooks::get().getMaxRelationLevel(2), 16);
  EXPECT_EQ(CardHooks::get().getMaxRelationLevel(3), 1);
  EXPECT_EQ(RelationData::getFuneventCharModelByCardId(1003)->id, 2);
  EXPECT_EQ(RelationData::scriptList->size(), 3u) << "no story subsystem: the lines stay here";
  // Prepared at login: the gifts a step asks for and its effect texts.
  auto step1 = RelationData::getRelationModel("sword", 1);
  ASSERT_NE(step1, nullptr);
  ASSERT_TRUE(step1->reqGiftList);
  ASSERT_EQ(step1->reqGiftList->size(), 2u);
  EXPECT_EQ((*step1->reqGiftList)[0], RelationData::getGift(1));
  EXPECT_EQ(step1->getReqCount(1), 2);
  EXPECT_TRUE(step1->effectStr2.has_value());

  // The player's parts.
  EXPECT_EQ(PlayerLordData::playerLordDict.size(), 2u);
  ASSERT_NE(PlayerLordData::getSelectPlayerLord(), nullptr);
  EXPECT_EQ(PlayerLordData::getSelectPlayerLord()->lord_id, 1);
  EXPECT_TRUE(PlayerLordData::hasCanOpenLord());
  EXPECT_EQ(ResearchData::playerResearchDict.size(), 1u) << "the level-0 research is left out";
  EXPECT_EQ(RelationData::getGiftOne(1)->count, 3);
  // Reward texts name the gift and count the player's.
  EXPECT_EQ(RewardItem("Gift", 1, 2).getName(), RelationData::getGift(1)->GetName());
  EXPECT_FALSE(RewardItem("Gift", 1, 2).getName().empty());
  EXPECT_EQ(RewardItem("Gift", 1, 2).GetPlayerItemCount(), 3);
  EXPECT_EQ(RewardItem("Gift", 999, 1).GetPlayerItemCount(), 0);
  EXPECT_FALSE(RelationData::getGiftNew(1)) << "a first load writes no marks";
  // Granted gifts reach the store through the reward and card slots.
  int giftNotices = 0;
  auto notice = RelationData::giftUpdater.add([&] { ++giftNotices; });
  auto granted = std::make_shared<Gift>();
  granted->gift_id = 1;
  granted->count = 5;
  granted->org_count = 3;
  const std::vector<GiftCount> counts = RewardHooks::get().takeGiftList({ granted });
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].count - counts[0].org_count, 2);
  EXPECT_EQ(RewardItem("Gift", 1, 2).GetPlayerItemCount(), 5);
  EXPECT_EQ(giftNotices, 1);
  EXPECT_TRUE(RelationData::getGiftNew(1)) << "a granted rise is marked";
  RelationData::giftUpdater.remove(notice);
  auto one = std::make_shared<Gift>();
  one->gift_id = 3;
  one->count = 4;
  CardHooks::get().setGiftOne(one);
  EXPECT_EQ(RelationData::getGiftOne(3)->count, 4);
  ASSERT_TRUE(RewardHooks::get().giftModel(1));
  EXPECT_EQ(RewardHooks::get().giftModel(1)->image, RelationData::getGift(1)->image);
  EXPECT_FALSE(RewardHooks::get().giftModel(999));
  ASSERT_NE(PlayerData::getBuf<Buf>(1), nullptr);
  EXPECT_FLOAT_EQ(PlayerData::getBanqBufType(1), 0.1f);
  // The army sums read the held research: sword, all-armies attack 0.02;
  // the selected lord 1 at level 2 covers sword with 0.15.
  auto sword = CardData::getArmyModel(1001);
  ASSERT_NE(sword, nullptr);
  EXPECT_FLOAT_EQ(sword->getResearchAtkRatioPlus(), 0.02f);
  const LordBuffDict buffs = LordData::getLordBuffDict(*sword, true);
  EXPECT_FLOAT_EQ(
      LordData::getLordBuff(buffs, LordLevelStatType::AtkUp, LordLevelStatRatioType::ratio), 0.15f);

  // The open check turns the badge on.
  PlayerLordData::getPlayerLord(2)->open_state = 0;
  ASSERT_FALSE(PlayerLordData::hasCanOpenLord());
  bool checked = false;
  LordLogic::DoCheckOpenLord([&] { checked = true; });
  ASSERT_TRUE(pump([&] { return checked; }));
  EXPECT_TRUE(PlayerLordData::hasCanOpenLord());
  EXPECT_EQ(overlay, 0);

  // The research action carries the quest codes; its answer updates the
  // player, the research and the quests, and notifies the page.
  int notices = 0;
  ResearchData::onResearchUpdater.add(engine::Delegate<void()>([&] { ++notices; }));
  PlayerLogic::doResearch(1);
  ASSERT_TRUE(pump([&] { return ResearchData::getPlayerResearch(1)->level == 2; }));
  const auto sent = server.requestsTo("player/doResearch");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(hasParam(sent[0], "id", "1"));
  EXPECT_TRUE(hasParam(
      sent[0], "quest",
      Quest2Data::makeReqQuest2("do_use_silver", "do_research", "none3", "none4", "none5")));
  EXPECT_EQ(PlayerData::get()->silver, 800);
  EXPECT_NE(Quest2Data::getQuest2(301), nullptr);
  EXPECT_EQ(notices, 1);
  EXPECT_FLOAT_EQ(sword->getResearchAtkRatioPlus(), 0.04f);

  // Past the banquet buff's end: one reload, whose answer replaces the store.
  passBanquetEnd();
  ASSERT_TRUE(pump([] { return PlayerData::getBuf<Buf>(2) != nullptr; }));
  EXPECT_EQ(server.requestsTo("player/BufList").size(), 1u);
  EXPECT_EQ(PlayerData::getBuf<Buf>(1), nullptr);
  EXPECT_EQ(PlayerData::getBufList<Buf>().size(), 1u);
}

// The lord page's four actions in the sample world: open lord 2, raise it,
// select it, reset it; each answer reaches the stores before its callback.
TEST_F(GrowthLoopbackTest, LordPageActionsReachTheStores) {
  login();
  int done = 0;
  auto next = [&] { ++done; };
  LordLogic::DoOpenLord(2, next);
  ASSERT_TRUE(pump([&] { return done == 1; }));
  EXPECT_EQ(PlayerLordData::getPlayerLord(2)->open_state, 2);
  EXPECT_FALSE(PlayerLordData::hasCanOpenLord());
  LordLogic::DoLevelupLord(2, next);
  ASSERT_TRUE(pump([&] { return done == 2; }));
  EXPECT_EQ(PlayerLordData::getPlayerLord(2)->lord_level, 2);
  EXPECT_EQ(PlayerData::get()->lord_point, 5);
  LordLogic::DoSelectLord(2, next);
  ASSERT_TRUE(pump([&] { return done == 3; }));
  EXPECT_EQ(PlayerLordData::getSelectPlayerLord()->lord_id, 2);
  EXPECT_FALSE(PlayerLordData::getPlayerLord(1)->isSelected()) << "the former mark is gone";
  LordLogic::DoResetLord(2, 2, next);
  ASSERT_TRUE(pump([&] { return done == 4; }));
  EXPECT_EQ(PlayerLordData::getPlayerLord(2)->lord_level, 1);
  EXPECT_EQ(PlayerData::get()->lord_point, 25);
  const auto reset = server.requestsTo("lord/DoResetLord");
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_TRUE(hasParam(reset[0], "lordId", "2"));
  EXPECT_TRUE(hasParam(reset[0], "lordLevel", "2"));
  for (const char* action :
       { "lord/DoOpenLord", "lord/DoLevelupLord", "lord/DoSelectLord", "lord/DoResetLord" })
    for (const auto& r : server.requestsTo(action))
      for (const auto& [name, value] : r.params) EXPECT_NE(name, "quest") << action;
}

TEST_F(GrowthLoopbackTest, DroppedReloadKeepsTheExpiredBuffOutOfTheAttackSum) {
  login();
  server.injectFault("player/BufList", testkit::StandInFault::drop());
  passBanquetEnd();
  ASSERT_TRUE(pump([&] { return !server.requestsTo("player/BufList").empty(); }));
  for (int i = 0; i < 30; ++i) step();
  ASSERT_NE(PlayerData::getBuf<Buf>(1), nullptr) << "the store stays";
  EXPECT_FLOAT_EQ(PlayerData::getBanqBufType(1), 0.0f);
}

}  // namespace
