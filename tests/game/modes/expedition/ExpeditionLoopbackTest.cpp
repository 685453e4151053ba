// The expeditions as the runner puts the client together (every part
// installed, the shipped scenes, a login) against the sample world: the
// login fills the store and starts slot 1's countdown, the home badge
// lights for slot 2's end, a start on an idle slot, the world's clock past
// slot 1's end and one check for it however often the slot is drawn, the
// collect with its reward texts and gift, and the background requests the
// network drops or the server fails leave no overlay up.

#include <string>
#include <vector>

#include "growth/RelationData.h"
#include "lobby/Page_Main.h"
#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/SearchLogic.h"
#include "protocol/PlayerData.h"
#include "shell/Loading.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::SampleWorld;
using testkit::StandInFault;

class ExpeditionLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  static int overlays() {
    const Loading* l = GameView::loadingObj.get();
    return l ? l->count : -1;
  }
  int sentTo(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  static const PlayerSearchNew& record() { return *NewSearchData::playerSearch; }
};

TEST_F(ExpeditionLoopbackTest, LoginStartCheckAndCollectAgainstTheWorld) {
  // The tables and the record as the login hands them out.
  EXPECT_EQ(NewSearchData::searchDic.size(), 14u);
  ASSERT_TRUE(NewSearchData::getSearchModel(3));
  EXPECT_EQ(NewSearchData::getSearchModel(3)->getGiftIdReward(1), 2);
  EXPECT_EQ(NewSearchData::getRewardArmyProb(1, 2), 21);
  EXPECT_EQ(NewSearchData::getRewardMapProb(5, 5), 30);
  ASSERT_TRUE(NewSearchData::playerSearch);
  EXPECT_EQ(record().getMapStatus(1), 1);
  EXPECT_EQ(record().getMapId(1), 3);
  EXPECT_EQ(record().getMapStatus(2), 2);
  EXPECT_EQ(record().getMapStatus(3), 0);
  EXPECT_GT(NewSearchData::remainTimer1.count, SampleWorld::kSearchEndSeconds - 30);
  EXPECT_LE(NewSearchData::remainTimer1.count, SampleWorld::kSearchEndSeconds);
  EXPECT_TRUE(NewSearchData::remainTimer1.is_tick);
  EXPECT_FALSE(NewSearchData::remainTimer2.is_tick) << "ended before the login";

  // The home badge: slot 2 is complete.
  const auto main = GameView::pageMap.find("main");
  ASSERT_NE(main, GameView::pageMap.end());
  auto* home = main->second->go->getComponent<Page_Main>();
  ASSERT_NE(home, nullptr);
  home->checkNewSearchTime();
  EXPECT_TRUE(home->objNewSearch1.get()->activeSelf());

  // A start on an idle slot; the world refuses one on a searching slot.
  int started = 0;
  SearchLogic::doStartSearchNew(3, "1001,0,0,0", 1, [&] { ++started; });
  settle();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(record().getMapStatus(3), 1);
  EXPECT_EQ(record().getArmyData(3), "1001,0,0,0");
  EXPECT_EQ(world.search().state().slots[2].status, 1);
  EXPECT_GT(NewSearchData::remainTimer3.count, 3600 - 30);
  SearchLogic::doStartSearchNew(1, "1003,0,0,0", 1, [&] { ++started; });
  settle();
  EXPECT_EQ(started, 1);
  GameView::unloadAllPopup(1);
  EXPECT_EQ(overlays(), 0);

  // Past slot 1's end on the world's clock: the page asks at every drawing
  // while the slot stands at 0, and one check goes out.
  world.search().advanceClock(SampleWorld::kSearchEndSeconds + 5);
  world.server().clearRequests();
  int renewed = 0;
  SearchLogic::setRenewalSearchCallback([&] { ++renewed; });
  ASSERT_TRUE(frameUntil(
      [&] {
        SearchLogic::checkCompleteSearchNew(1);
        return record().getMapStatus(1) == 2;
      },
      600));
  EXPECT_EQ(sentTo("search/doCheckCompleteSearch"), 1);
  EXPECT_EQ(renewed, 1);
  EXPECT_EQ(overlays(), 0);

  // The collect: the reward texts reach the callback, the gift the relation
  // store, the silver the player.
  const auto giftBefore = RelationData::getGiftOne(2);
  const int giftsBefore = giftBefore ? giftBefore->count : 0;
  const auto silverBefore = PlayerData::get()->silver;
  std::vector<std::string> texts;
  SearchLogic::getSearchRewardNew(1, [&](const std::string& rewards, const std::string& boxes) {
    texts = { rewards, boxes };
  });
  settle();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "s0*350,r2*1") << "map 3's kind 1: one card sent";
  EXPECT_EQ(texts[1], "1,2");
  ASSERT_TRUE(RelationData::getGiftOne(2));
  EXPECT_EQ(RelationData::getGiftOne(2)->count, giftsBefore + 1);
  EXPECT_EQ(PlayerData::get()->silver, silverBefore + 350);
  EXPECT_EQ(record().getMapStatus(1), 0);
  EXPECT_EQ(world.search().state().slots[0].status, 0);
  EXPECT_EQ(overlays(), 0);
}

TEST_F(ExpeditionLoopbackTest, DroppedOrFailedBackgroundRequestsLeaveNoOverlay) {
  ASSERT_TRUE(NewSearchData::playerSearch);
  ASSERT_EQ(record().getMapStatus(1), 1);

  // A dropped check (which raises no overlay): the renewal slot is emptied.
  int renewed = 0;
  SearchLogic::setRenewalSearchCallback([&] { ++renewed; });
  world.server().injectFault("search/doCheckCompleteSearch", StandInFault::drop());
  SearchLogic::checkCompleteSearchNew(1);
  EXPECT_EQ(overlays(), 0);
  settle();
  world.server().clearFaults();
  EXPECT_EQ(overlays(), 0);
  EXPECT_EQ(renewed, 0);
  EXPECT_FALSE(SearchLogic::renewalSearchCallback);
  EXPECT_TRUE(SearchLogic::checksInFlight.empty());
  EXPECT_EQ(record().getMapStatus(1), 1);

  // A finish at once the server answers with HTTP 500: no popup, the
  // overlay down, its callback unrun, the client's slot still searching.
  int completed = 0;
  SearchLogic::setCompleteSearchCallback([&] { ++completed; });
  world.server().injectFault("search/doCompleteSearchNew", StandInFault::httpError(500));
  SearchLogic::completeSearchNew(1);
  settle();
  world.server().clearFaults();
  EXPECT_EQ(overlays(), 0);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(SearchLogic::completeSearchCallback) << "kept for the next finish";
  EXPECT_EQ(record().getMapStatus(1), 1);
  EXPECT_FALSE(GameView::isOpenPopup);

  // The hub's own check dropped, then refused: the hub is drawn each time
  // from the record kept, the overlay down.
  for (const StandInFault& fault : { StandInFault::drop(), StandInFault::httpError(500) }) {
    renewed = 0;
    SearchLogic::setRenewalSearchCallback([&] { ++renewed; });
    world.server().injectFault("search/doCheckCompleteSearch", fault);
    SearchLogic::checkCompleteSearchNew();
    settle();
    world.server().clearFaults();
    EXPECT_EQ(renewed, 1);
    EXPECT_FALSE(SearchLogic::renewalSearchCallback);
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(record().getMapStatus(1), 1) << "the record kept";
  }

  // The hub's check brings the record up to date with the world.
  SearchLogic::checkCompleteSearchNew();
  settle();
  EXPECT_EQ(record().getMapStatus(1), world.search().state().slots[0].status);
  EXPECT_EQ(overlays(), 0);
}

}  // namespace
