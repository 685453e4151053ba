#include "testing/SampleWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/io/CurlTransport.h"

using engine::CurlTransport;
using engine::HttpRequestSpec;
using testkit::SampleWorld;
namespace fs = std::filesystem;

namespace {

class SampleWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("sample-world-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "client-data");
  }
  void TearDown() override { fs::remove_all(root); }

  // The user-data answer of a world on the folder: what a login sees.
  std::string userDataOf(SampleWorld& world) {
    HttpRequestSpec ask;
    ask.url = world.baseUrl() + "/game/auth/UserData?seq=1&";
    auto request = client.send(ask);
    EXPECT_TRUE(client.pollUntil([&] { return request->isDone(); }));
    return request->text();
  }
  void make(SampleWorld& world, const std::string& escapedName) {
    HttpRequestSpec ask;
    ask.url = world.baseUrl() + "/game/auth/doMake?seq=1&name=" + escapedName;
    auto request = client.send(ask);
    ASSERT_TRUE(client.pollUntil([&] { return request->isDone(); }));
  }

  fs::path root;
  CurlTransport client;
};

TEST_F(SampleWorldTest, ThePlayerMadeIsKeptBesideTheDataFolderForTheNextRun) {
  const fs::path data = root / "client-data";
  EXPECT_EQ(SampleWorld::memoryFileFor(data), root / "client-data.sample-player");
  EXPECT_EQ(SampleWorld::memoryFileFor(root / "client-data/"), root / "client-data.sample-player");
  {
    SampleWorld first;
    first.rememberPlayerBeside(data);
    ASSERT_TRUE(first.start());
    EXPECT_EQ(first.playerName(), std::nullopt);
    make(first, "%EA%B0%80b");
  }
  SampleWorld second;
  second.rememberPlayerBeside(data);
  ASSERT_TRUE(second.start());
  EXPECT_EQ(second.playerName(), "가b");
  EXPECT_NE(userDataOf(second).find("<name>가b</name>"), std::string::npos);

  // Another data folder is another player; a world not asked to remember
  // keeps nothing.
  SampleWorld other;
  other.rememberPlayerBeside(root / "other-data");
  EXPECT_EQ(other.playerName(), std::nullopt);
  SampleWorld plain;
  EXPECT_EQ(plain.playerName(), std::nullopt);
}

TEST_F(SampleWorldTest, AnUnusableKeptFileCountsAsNoPlayer) {
  const fs::path data = root / "client-data";
  for (const std::string& kept :
       { std::string(), std::string("two\nlines"), std::string(300, 'x') }) {
    std::ofstream(SampleWorld::memoryFileFor(data), std::ios::binary | std::ios::trunc) << kept;
    SampleWorld world;
    world.rememberPlayerBeside(data);
    EXPECT_EQ(world.playerName(), std::nullopt) << kept.size();
  }
}

// What one world changed of the player, the next on the folder answers:
// the claimed collection and quest taken, the won stage cleared.
TEST_F(SampleWorldTest, ClaimsAndClearedStagesOutliveTheWorld) {
  const fs::path data = root / "client-data";
  auto get = [this](SampleWorld& world, const std::string& action) {
    HttpRequestSpec ask;
    ask.url = world.baseUrl() + "/game/" + action;
    auto request = client.send(ask);
    EXPECT_TRUE(client.pollUntil([&] { return request->isDone(); }));
    return request->text();
  };
  const std::string claimable = "<idx>" + std::to_string(SampleWorld::kClaimableCollection) +
                                "</idx><collect_data>11</collect_data><chk_reward>";
  // The claimable daily quest (the tutorial's step, also claimable, is no
  // daily one).
  const std::string daily = "<type>daily</type><idx>1</idx><state>2</state>";
  {
    SampleWorld first;
    first.rememberPlayerBeside(data);
    ASSERT_TRUE(first.start());
    EXPECT_NE(userDataOf(first).find(claimable + "1<"), std::string::npos);
    EXPECT_NE(get(first, "quest2/Quest2List?seq=1&").find(daily), std::string::npos);
    get(first,
        "card/getCollectionReward?seq=2&idx=" + std::to_string(SampleWorld::kClaimableCollection));
    get(first,
        "quest2/doComplete?seq=3&qcode=" + std::to_string(SampleWorld::kClaimableDailyQuest));
    get(first, "defence/doDefenceEnd?seq=4&section_id=1&idx=2&result=1");
    // A loss clears nothing.
    get(first, "defence/doDefenceEnd?seq=5&section_id=1&idx=3&result=2");
  }
  SampleWorld second;
  second.rememberPlayerBeside(data);
  ASSERT_TRUE(second.start());
  EXPECT_EQ(second.clearedStages(), (std::set<std::string> { "1-2" }));
  EXPECT_EQ(second.claimedQuests(), (std::set<int> { SampleWorld::kClaimableDailyQuest }));
  const std::string user = userDataOf(second);
  EXPECT_NE(user.find(claimable + "2<"), std::string::npos) << user;
  // Chapter 1's record: 1-1 as the fixture has it, 1-2 won since.
  EXPECT_NE(user.find("<section_id>1</section_id><stage_reward>110<"), std::string::npos) << user;
  const std::string list = get(second, "quest2/Quest2List?seq=1&");
  EXPECT_EQ(list.find(daily), std::string::npos) << list;
  EXPECT_NE(list.find("<type>daily</type><idx>1</idx><state>3</state>"), std::string::npos)
      << list;
}

TEST_F(SampleWorldTest, AKeptFileWithBrokenEntriesKeepsWhatParses) {
  const fs::path data = root / "client-data";
  std::ofstream(SampleWorld::memoryFileFor(data), std::ios::trunc)
      << R"({"name": 5, "claimed_quests": [301, "x", 1.5], "cleared_stages": "1-1",
            "unknown": [1]})";
  SampleWorld world;
  world.rememberPlayerBeside(data);
  EXPECT_EQ(world.playerName(), std::nullopt);
  EXPECT_EQ(world.claimedQuests(), (std::set<int> { 301 }));
  EXPECT_TRUE(world.clearedStages().empty());

  // Stage names that are not SECTION-IDX are left out of the answers.
  std::ofstream(SampleWorld::memoryFileFor(data), std::ios::trunc)
      << R"({"cleared_stages": ["x", "1-", "1-0", "-1", "1-3"]})";
  SampleWorld odd;
  odd.rememberPlayerBeside(data);
  ASSERT_TRUE(odd.start());
  const std::string user = userDataOf(odd);
  EXPECT_NE(user.find("<section_id>1</section_id><stage_reward>101<"), std::string::npos) << user;
}

// The battle answers: stage 1-1 has its own start; the stage end answers
// the result sent, and an answer a test sets still goes first.
TEST_F(SampleWorldTest, BattleAnswersFollowTheStageAndTheResultSent) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  auto get = [&](const std::string& action) {
    HttpRequestSpec ask;
    ask.url = world.baseUrl() + "/game/" + action;
    auto request = client.send(ask);
    EXPECT_TRUE(client.pollUntil([&] { return request->isDone(); }));
    return request->text();
  };
  struct Case {
    std::string action;
    std::string has;
    std::string lacks;
  };
  const std::vector<Case> cases {
    { "defence/doDefence?section_id=1&type=1&idx=1&instant=0&repeatCount=1", "<key>k-1-1</key>",
      "k-1-3" },
    { "defence/doDefence?section_id=1&type=1&idx=2&instant=0&repeatCount=1", "<key>k-1-2</key>",
      "<stage_idx>1</stage_idx>" },
    { "defence/doDefence?section_id=1&type=1&idx=3&instant=0&repeatCount=1", "<key>k-1-3</key>",
      "k-1-1" },
    { "defence/doDefenceEnd?section_id=1&type=1&idx=1&result=1&last_key=k-1-1",
      "<reward_item_list>", "<message" },
    { "defence/doDefenceEnd?section_id=1&type=1&idx=1&result=2&last_key=k-1-1", "<player>",
      "<reward_item_list>" },
    { "defence/doDefenceEnd?section_id=1&type=1&idx=1&result=x", "<message type=\"3\">",
      "<player>" },
  };
  for (const Case& c : cases) {
    const std::string text = get(c.action);
    EXPECT_NE(text.find(c.has), std::string::npos) << c.action << "\n" << text;
    EXPECT_EQ(text.find(c.lacks), std::string::npos) << c.action << "\n" << text;
  }
  // Stages 1-1 and 1-2 start with the chapter record the user data holds
  // (1-1 cleared), not an empty one that would take the clear back.
  for (const std::size_t i : { 0u, 1u })
    EXPECT_NE(get(cases[i].action).find("<stage_reward>100</stage_reward>"), std::string::npos)
        << cases[i].action;
  // The deck fills a five-slot hand: seven cards.
  const std::string start = get(cases[0].action);
  std::size_t cards = 0;
  for (auto at = start.find("<card>"); at != std::string::npos; at = start.find("<card>", at + 1))
    ++cards;
  EXPECT_EQ(cards, 7u);

  world.server().setAnswer(
      "defence/doDefenceEnd",
      testkit::StandInAnswer::xml(SampleWorld::fixtureText("game/error/code3.xml")));
  EXPECT_NE(get(cases[4].action).find("<message"), std::string::npos);
}

}  // namespace
