// The leaderboard requests: their actions and parameters, each answer
// filed into the list its own request named and sorted by rank, the
// popup's redraw, and the answers that leave a list as it was.

#include <string>
#include <vector>

#include "shell/GameView.h"
#include "social/RankLogic.h"
#include "tests/game/social/SocialTestSupport.h"

namespace {

using socialtest::answer;
using socialtest::SocialTest;
using testkit::FakeAnswer;

// Writes the rows in the order given, not by rank, so a test can hand over an unsorted answer and
// see the sort happen on the receiving side.
std::string rows(std::initializer_list<std::pair<int, int>> idRank) {
  std::string xml = "<rank_player_list>";
  for (const auto& [id, rank] : idRank)
    xml += "<rank_player><id>" + std::to_string(id) + "</id><rank>" + std::to_string(rank) +
           "</rank></rank_player>";
  return xml + "</rank_player_list>";
}

// Reads the ids in stored order. An absent list and an empty one both come out as an empty vector,
// so a test that must tell them apart checks has_value() itself.
std::vector<int> ids(const RankLogic::List& list) {
  std::vector<int> out;
  if (list)
    for (const auto& r : *list) out.push_back(r->id);
  return out;
}

class RankLogicTest : public SocialTest {
protected:
  void SetUp() override {
    SocialTest::SetUp();
    // Installed after the base SetUp, because that one resets RankLogic. The lambda counts into
    // this fixture, so it is only meaningful while the fixture lives.
    RankLogic::onCallbackRankingPopup = [this] { ++redraws; };
  }
  int redraws { 0 };
};

TEST_F(RankLogicTest, EachBoardAsksItsActionAndFillsItsList) {
  struct Case {
    void (*request)();
    const char* action;
    const char* param;
    RankLogic::List* list;
  };
  const Case cases[] = {
    { &RankLogic::requestWarWeekRank, "ranking/RankList", "type=3", &RankLogic::warWeekRankList },
    { &RankLogic::requestWarRank, "ranking/RankList", "type=1", &RankLogic::warRankList },
    { &RankLogic::requestTowerRank, "ranking/RankList", "type=2", &RankLogic::towerRankList },
    { &RankLogic::requesInfMainRank, "ranking/InfiniteRankList", "", &RankLogic::infiniteRankList },
    { &RankLogic::requesInfWeekRank, "ranking/InfiniteTypeRankList", "type=1",
      &RankLogic::infiniteWeekRankList },
    { &RankLogic::requesInfMonthRank, "ranking/InfiniteTypeRankList", "type=2",
      &RankLogic::infiniteMonthRankList },
  };
  // Three of the boards share one action and differ only in the type parameter, so each case runs
  // to its end on its own, with the request log cleared first and the prefix answered afresh.
  for (const Case& c : cases) {
    fake->clearRequests();
    fake->answerPrefix(std::string("/game/") + c.action,
                       FakeAnswer::ok(answer(rows({ { 5, 3 }, { 6, 1 }, { 7, 2 } }))));
    // The counter runs on across the cases, so each one compares against its own starting value.
    const int before = redraws;
    c.request();
    // The overlay goes up inside the request call itself, before any answer is handled, and is
    // down again once the answer has settled.
    EXPECT_EQ(loading->count, 1) << c.action;
    settle();
    EXPECT_EQ(loading->count, 0) << c.action;
    EXPECT_EQ(sent(c.action), std::vector<std::string> { c.param }) << c.action;
    // Ids 5, 6 and 7 arrive with ranks 3, 1 and 2, so sorting by rank gives 6, 7, 5.
    EXPECT_EQ(ids(*c.list), (std::vector<int> { 6, 7, 5 })) << c.param;
    EXPECT_EQ(redraws, before + 1);
  }
}

TEST_F(RankLogicTest, CampaignAnswersLandInTheListTheirRequestNamed) {
  // Both requests wait in the queue before either answer arrives.
  fake->enqueue("/game/ranking/DoGetStageRankList", FakeAnswer::ok(answer(rows({ { 1, 1 } }))));
  fake->enqueue("/game/ranking/DoGetStageRankList",
                FakeAnswer::ok(answer(rows({ { 2, 2 }, { 3, 1 } }))));
  RankLogic::requestStageRank(1);
  RankLogic::requestStageRank(2);
  // The shared type already names the second request while the first answer is still pending.
  // Filing by it would put both answers into the hard list; the checks below show that id 1 still
  // reaches the normal one.
  EXPECT_EQ(RankLogic::stageRankType, 2);
  settle();
  EXPECT_EQ(sent("ranking/DoGetStageRankList"), (std::vector<std::string> { "type=1", "type=2" }));
  EXPECT_EQ(ids(RankLogic::normalStageRankList), (std::vector<int> { 1 }));
  EXPECT_EQ(ids(RankLogic::hardStageRankList), (std::vector<int> { 3, 2 }));
  EXPECT_EQ(redraws, 2);
}

TEST_F(RankLogicTest, EmptyAbsentAndRefusedAnswers) {
  fake->answerPrefix("/game/ranking/RankList", FakeAnswer::ok(answer(rows({ { 9, 1 } }))));
  RankLogic::requestWarRank();
  settle();
  ASSERT_EQ(ids(RankLogic::warRankList), (std::vector<int> { 9 }));

  // An empty list replaces the stored one and still redraws.
  fake->answerPrefix("/game/ranking/RankList",
                     FakeAnswer::ok(answer("<rank_player_list></rank_player_list>")));
  RankLogic::requestWarRank();
  settle();
  ASSERT_TRUE(RankLogic::warRankList.has_value());
  EXPECT_TRUE(RankLogic::warRankList->empty());
  EXPECT_EQ(redraws, 2);

  // No list: the board keeps its list and nobody is told...
  RankLogic::warRankList = std::vector<std::shared_ptr<RankPlayer>> {};
  // The body holds no rank_player_list element at all, unlike the empty element above. The list
  // was set by hand just before, so a value that is still there means it was left alone.
  fake->answerPrefix("/game/ranking/RankList", FakeAnswer::ok(answer("")));
  RankLogic::requestWarRank();
  settle();
  EXPECT_TRUE(RankLogic::warRankList.has_value());
  EXPECT_EQ(redraws, 2);
  // ...but a campaign answer without one still redraws.
  fake->answerPrefix("/game/ranking/DoGetStageRankList", FakeAnswer::ok(answer("")));
  RankLogic::requestStageRank(2);
  settle();
  EXPECT_FALSE(RankLogic::hardStageRankList.has_value());
  EXPECT_EQ(redraws, 3);

  // A server error shows its popup and leaves the list.
  fake->answerPrefix("/game/ranking/RankList",
                     FakeAnswer::ok(answer("<message type=\"3\">ID_ERR</message>")));
  // Seeded with an empty list so that the check after the refused answer can tell a kept list from
  // a dropped one.
  RankLogic::towerRankList = std::vector<std::shared_ptr<RankPlayer>> {};
  RankLogic::requestTowerRank();
  settle();
  EXPECT_TRUE(RankLogic::towerRankList->empty());
  EXPECT_EQ(redraws, 3);
  EXPECT_EQ(loading->count, 0);
  EXPECT_FALSE(popups.empty());
}

TEST_F(RankLogicTest, OpenTheRankingsOnTheRememberedTab) {
  GameView::init();
  GameView::registerLoading(loading);
  auto* canvas = engine::Object::create("캔버스");
  GameView::registerPopup(engine::Object::create("ranking", canvas), "ranking", 1);
  // The remembered tab has to travel as the first entry of the popup's data, stored as an int:
  // any_cast throws if the stored type is anything else.
  RankLogic::rankOpenTab = 6;
  RankLogic::requestWarRankOpen();
  // This is a reference into GameView's own store, so it is read to the end before the reset at
  // the bottom of the test.
  const auto& stack = GameView::popupDataDict[1].stack;
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack.back()->key, "ranking");
  ASSERT_TRUE(stack.back()->data.has_value());
  EXPECT_EQ(std::any_cast<int>(stack.back()->data->at(0)), 6);
  GameView::reset();
}

}  // namespace
