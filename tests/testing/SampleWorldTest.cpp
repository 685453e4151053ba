#include "testing/SampleWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/io/CurlTransport.h"
#include "engine/io/UrlEscape.h"
#include "engine/platform/OneStoreBilling.h"
#include "tests/testing/SampleWorldFolderTest.h"

using engine::CurlTransport;
using engine::HttpRequestSpec;
using testkit::SampleWorld;
namespace fs = std::filesystem;

namespace {

class SampleWorldTest : public SampleWorldFolderTest {
protected:
  SampleWorldTest() : SampleWorldFolderTest("sample-world") {}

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
};

// A client learns the world's time from its login answer. The forge's clock
// must read that time when the login is answered, however long the client
// took to log in, or a production finished "a moment ago" still runs for
// the client.
TEST_F(SampleWorldTest, TheForgesClockReadsTheLoginsTimeFromTheLoginAnswerOn) {
  engine::Clock::freeze(engine::Clock::utcNow());
  const auto number = [](const std::string& xml, const std::string& name) {
    const auto from = xml.find("<" + name + ">");
    const auto to = xml.find("</" + name + ">");
    EXPECT_NE(from, std::string::npos) << name << "\n" << xml;
    if (from == std::string::npos || to == std::string::npos) return -1LL;
    return std::stoll(xml.substr(from + name.size() + 2, to - from - name.size() - 2));
  };
  {
    SampleWorld world;
    ASSERT_TRUE(world.start());
    engine::Clock::advance(std::chrono::seconds(30));
    const long long login = number(answerOf(world, "auth/Login?seq=1&"), "time");
    engine::Clock::advance(std::chrono::seconds(5));
    const std::string produced =
        answerOf(world, "equip/doProduce?seq=2&id=1&mat=i1%2A0_i3%2A100_i2%2A0");
    EXPECT_EQ(number(produced, "reward_time"), login + 5 + 60) << produced;
    const std::string finished = answerOf(world, "equip/doProduceImmediately?seq=3&id=1");
    EXPECT_EQ(number(finished, "reward_time"), login + 5 - 1) << finished;
  }
  engine::Clock::reset();
}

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

// The player's name is kept escaped in its record; a guild answer holding
// it escapes it once, as any answer does, so a client escaping fault shows.
TEST_F(SampleWorldTest, AGuildAnswerEscapesThePlayersNameOnce) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  make(world, engine::urlEscape("<b>&Co"));
  auto get = [&](const std::string& action) {
    HttpRequestSpec ask;
    ask.url = world.baseUrl() + "/game/" + action;
    auto request = client.send(ask);
    EXPECT_TRUE(client.pollUntil([&] { return request->isDone(); }));
    return request->text();
  };
  const std::string made = get("guild/doGuildMake?seq=2&name=G1&type=1&public=1");
  ASSERT_NE(made.find("<guild>"), std::string::npos) << made;
  const std::string members = get("guild/doGuildMemberList?seq=3&");
  EXPECT_NE(members.find("&lt;b&gt;&amp;Co"), std::string::npos) << members;
  EXPECT_EQ(members.find("&amp;lt;"), std::string::npos) << members;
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
  EXPECT_NE(list.find("<type>daily</type><idx>1</idx><state>3</state>"), std::string::npos) << list;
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

// The mail claimed and deleted, the tutorial finished, the piece worn and
// the pack bought: the next world on the folder answers each as done.
TEST_F(SampleWorldTest, MailTutorialForgeAndPurchasesOutliveTheWorld) {
  const fs::path data = root / "client-data";
  engine::OneStorePurchaseData purchase;
  purchase.purchaseId = "order-1";
  purchase.productId = "kr.startpack1";
  const std::string pay = "iap/doOneStoreIap?seq=9&data=" + engine::urlEscape(purchase.toJson());
  const std::string tutorialDone = "<qcode>102</qcode>";
  {
    SampleWorld first;
    first.rememberPlayerBeside(data);
    ASSERT_TRUE(first.start());
    EXPECT_TRUE(has(answerOf(first, "mail/dpGetRewardOne?seq=1&mail_id=21"), "<card_id>1002<"));
    const std::string all = answerOf(first, "mail/doRewardAll?seq=2&");
    EXPECT_TRUE(has(all, "<id>22</id>") && has(all, "<id>25</id>")) << all;
    EXPECT_TRUE(has(all, "<reward_silver>500</reward_silver>")) << all;
    answerOf(first, "mail/doDelOne?seq=3&mail_id=12");
    answerOf(first, "quest2/doComplete?seq=4&qcode=" + std::to_string(SampleWorld::kTutorialStep1));
    answerOf(first, "quest2/doCompleteGroup?seq=5&group_id=1");
    EXPECT_TRUE(has(answerOf(first, "equip/doEquip?seq=6&card_id=1001&equip_id=502"),
                    "<equip1>502</equip1>"));
    EXPECT_TRUE(has(answerOf(first, pay), "<order_id>order-1</order_id>"));
    EXPECT_EQ(first.grantCount(), 1);
  }
  SampleWorld second;
  second.rememberPlayerBeside(data);
  ASSERT_TRUE(second.start());
  // The mail.
  EXPECT_EQ(second.claimedMail(), (std::set<int> { 21, 22, 25 }));
  const std::string reward = answerOf(second, "mail/MailList?seq=1&type=1");
  for (const char* gone : { "<id>21</id>", "<id>22</id>", "<id>25</id>" })
    EXPECT_FALSE(has(reward, gone)) << gone << "\n" << reward;
  EXPECT_TRUE(has(reward, "<id>23</id>")) << reward;
  const std::string normal = answerOf(second, "mail/MailList?seq=2&type=2");
  EXPECT_FALSE(has(normal, "<id>12</id>")) << normal;
  EXPECT_TRUE(has(normal, "<id>11</id>")) << normal;
  EXPECT_TRUE(has(answerOf(second, "mail/dpGetRewardOne?seq=3&mail_id=21"), "type=\"3\""));
  const std::string again = answerOf(second, "mail/doRewardAll?seq=4&");
  EXPECT_FALSE(has(again, "<mail_list>") || has(again, "reward_silver")) << again;
  // The tutorial: finished, and the player's flag with it.
  EXPECT_EQ(second.tutorialProgress(), 2);
  const std::string user = userDataOf(second);
  EXPECT_TRUE(has(user, "<tutorial>1</tutorial>")) << user;
  const std::string quests = answerOf(second, "quest2/Quest2List?seq=5&");
  EXPECT_TRUE(has(quests, tutorialDone)) << quests;
  EXPECT_FALSE(has(quests, "<qcode>101</qcode>")) << quests;
  // The forge.
  const auto pieces = second.equipment().pieces();
  ASSERT_TRUE(pieces.count(501) && pieces.count(502));
  EXPECT_EQ(pieces.at(502).card_id, 1001);
  EXPECT_EQ(pieces.at(501).card_id, 0);
  EXPECT_EQ(pieces.at(501).trait, 501);
  EXPECT_EQ(pieces.at(501).trait2, 601);
  EXPECT_TRUE(has(user, "<equip1>502</equip1>")) << user;
  // The purchase: counted, and its order not granted twice.
  EXPECT_EQ(second.grantedOrders(), (std::set<std::string> { "order-1" }));
  EXPECT_TRUE(has(user, "<key>kr.startpack1</key><count>1</count>")) << user;
  answerOf(second, pay);
  EXPECT_EQ(second.grantCount(), 0);
}

// The client takes an answer's player record whole: once the tutorial is
// done, no answer may carry a player still in it (the home page would lock
// its menu again), nor another name, while the fields the action changed
// stay as recorded (but for the currencies, which are the world's).
TEST_F(SampleWorldTest, RecordedAnswersCarryThePlayerTheWorldHasNow) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  make(world, "Keeper");
  answerOf(world, "quest2/doComplete?seq=2&qcode=" + std::to_string(SampleWorld::kTutorialStep1));
  answerOf(world, "quest2/doCompleteGroup?seq=3&group_id=1");
  struct Case {
    std::string action;
    std::string recorded;  // a field the recorded answer sets
  };
  const std::vector<Case> cases {
    { "defence/doDefence?seq=4&section_id=1&type=1&idx=1&instant=0&repeatCount=1", "<ap>" },
    { "defence/doDefenceEnd?seq=5&section_id=1&type=1&idx=1&result=1&last_key=k-1-1",
      "<exp>20</exp>" },
    { "defence/doDefenceEnd?seq=6&section_id=1&type=1&idx=1&result=2&last_key=k-1-1", "<ap>" },
    { "card/doSynthesisTuto?seq=7&state=0", "<ap>30</ap>" },
    { "card/doSynthesisTuto?seq=8&state=1&id=1&code=1006%2C0%2C4", "<ap>30</ap>" },
    { "card/doMix?seq=9&id=3&cids=", "<silver>" },
  };
  for (const Case& c : cases) {
    const std::string text = answerOf(world, c.action);
    const auto from = text.find("<player>");
    const auto to = text.find("</player>");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << c.action << "\n" << text;
    const std::string player = text.substr(from, to - from);
    EXPECT_TRUE(has(player, "<tutorial>1</tutorial>")) << c.action << "\n" << player;
    EXPECT_TRUE(has(player, "<name>Keeper</name>")) << c.action << "\n" << player;
    EXPECT_TRUE(has(player, c.recorded)) << c.action << "\n" << player;
    EXPECT_EQ(text.find("<player>", from + 1), std::string::npos) << c.action << "\n" << text;
  }
}

// Entries of the kinds the later rows added, broken or out of range: each
// is left out (the world's own start stands), the rest still taken.
TEST_F(SampleWorldTest, BrokenOrOddEntriesOfEachKindFallBackToTheStart) {
  const fs::path data = root / "client-data";
  struct Case {
    const char* kept;
    int tutorial;
    std::set<int> claimedMail;
    bool fixtureForge;
  };
  const Case cases[] = {
    { R"({"tutorial": 7, "claimed_mail": [21, "x", 1e99]})", 0, { 21 }, true },
    { R"({"tutorial": "1", "equipment": "worn"})", 0, {}, true },
    { R"({"tutorial": 1, "equipment": {"pieces": []}})", 1, {}, true },
    // A piece of a model the table lacks.
    { R"({"equipment": {"pieces": [{"id": 501, "equip_id": 99, "card_id": 0, "enhance": 1,
          "exp": 0, "count": 1}], "worn": [], "materials": [], "produce": [], "max": [1, 2, 1],
          "smith_level": 1, "next_id": 900}})",
      0,
      {},
      true },
    // A piece worn by a card that does not hold it.
    { R"({"equipment": {"pieces": [{"id": 501, "equip_id": 1, "card_id": 0, "enhance": 1,
          "exp": 0, "count": 1}], "worn": [{"card_id": 1001, "pieces": [501, 0, 0]}],
          "materials": [], "produce": [], "max": [1, 2, 1], "smith_level": 1, "next_id": 900}})",
      0,
      {},
      true },
    // A whole forge: one piece, worn.
    { R"({"equipment": {"pieces": [{"id": 777, "equip_id": 1, "card_id": 1001, "enhance": 3,
          "exp": 400, "count": 1}], "worn": [{"card_id": 1001, "pieces": [777, 0, 0]}],
          "materials": [{"material_id": 1, "count": 2}], "produce": [], "max": [1, 2, 1],
          "smith_level": 2, "next_id": 5}})",
      0,
      {},
      false },
  };
  for (const Case& c : cases) {
    std::ofstream(SampleWorld::memoryFileFor(data), std::ios::trunc) << c.kept;
    SampleWorld world;
    world.rememberPlayerBeside(data);
    EXPECT_EQ(world.tutorialProgress(), c.tutorial) << c.kept;
    EXPECT_EQ(world.claimedMail(), c.claimedMail) << c.kept;
    const auto pieces = world.equipment().pieces();
    if (c.fixtureForge) {
      EXPECT_EQ(pieces.size(), 7u) << c.kept;
      EXPECT_EQ(world.equipment().smithLevel(), 1) << c.kept;
    } else {
      ASSERT_EQ(pieces.size(), 1u) << c.kept;
      EXPECT_EQ(pieces.at(777).enhance, 3);
      EXPECT_EQ(pieces.at(777).trait, 0) << "kept before pieces carried traits";
      EXPECT_EQ(world.equipment().smithLevel(), 2);
    }
  }

  // Buy counts, orders and the dia: a count out of range or under a key no
  // store sends is left out, the others taken.
  std::ofstream(SampleWorld::memoryFileFor(data), std::ios::trunc)
      << R"({"buy_counts": {"kr.pack4": -1, "kr.premium2": 3, "bad key<": 1}, "cash": -5,
            "granted_orders": ["order-1", 5, "<x>"]})";
  SampleWorld world;
  world.rememberPlayerBeside(data);
  ASSERT_TRUE(world.start());
  EXPECT_EQ(world.grantedOrders(), (std::set<std::string> { "order-1" }));
  const std::string user = userDataOf(world);
  EXPECT_TRUE(has(user, "<key>kr.premium2</key><count>3</count>")) << user;
  EXPECT_TRUE(has(user, "<key>kr.pack4</key><count>1</count>")) << "the user data's own\n" << user;
  EXPECT_FALSE(has(user, "bad key")) << user;
  EXPECT_FALSE(has(user, "<cash>-5</cash>")) << user;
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
    // Another chapter's start (an event stage's) carries that chapter's
    // record, never the first chapter's.
    { "defence/doDefence?section_id=901&type=1&idx=1&instant=0&repeatCount=1",
      "<section><section_id>901</section_id><stage_reward>000</stage_reward>",
      "<section_id>1</section_id>" },
    { "defence/doDefence?section_id=901&type=1&idx=2&instant=0&repeatCount=1",
      "<stage><section_id>901</section_id><stage_idx>2</stage_idx>", "<stage_idx>3</stage_idx>" },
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
  // Stages 1-1 to 1-3 start with the chapter record the user data holds
  // (1-1 cleared), not an empty one that would take the clear back.
  for (const std::size_t i : { 0u, 1u, 2u })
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
  EXPECT_NE(get(cases[6].action).find("<message"), std::string::npos);
}

// Each action reads its request against the master data and the world's
// state: a good one changes the state, and the next read shows it; an
// unknown id, a second claim, a material not held or too little currency
// gets its refusal and changes nothing.
TEST_F(SampleWorldTest, ActionsAnswerFromTheWorldsStateAndTheMasterData) {
  // The reads compare whole answers, countdowns among them: the clock holds
  // still so that a refusal's read after equals its read before.
  engine::Clock::freeze(engine::Clock::utcNow());
  struct ClockBack {
    ~ClockBack() { engine::Clock::reset(); }
  } clockBack;
  SampleWorld world;
  ASSERT_TRUE(world.start());
  // One copy of the card recipe's own material (the player's 1002 has none).
  world.holdCard(
      "<card><card_id>1002</card_id><level>1</level><grade>2</grade><exp>1</exp></card>");
  const std::string user = "auth/UserData?seq=1&";
  const std::string quests = "quest2/Quest2List?seq=1&";
  auto refused = [](const char* key) { return std::string("<message type=\"3\">") + key + "<"; };
  const std::string unknown = refused("ID_COMMON_CONST_MSG_REQUEST_ERROR");
  const std::string taken = refused("ID_COMMON_CONST_MSG_ALREADY_REWARDED");
  const std::string lacking = refused("ID_COMMON_CONST_MSG_LACK_MATERIAL");
  const std::string noSilver = refused("ID_COMMON_CONST_MSG_LACK_SILVER");
  const std::string noDia = refused("ID_COMMON_CONST_MSG_LACK_CASH");
  struct Case {
    std::string request;
    std::string answers;
    // For a good request, what the read after it shows (and did not
    // before); empty for a refusal, after which the read is unchanged.
    std::string read;
    std::string shows;
  };
  const std::vector<Case> cases {
    // The scroll recipe: 10 silver for three attack scrolls.
    { "card/doMixScroll?id=2", "<atk_scroll>3</atk_scroll>", user, "<silver>990</silver>" },
    { "card/doMixScroll?id=3", unknown, user },
    // The card recipe: 1002 and two copies of a grade-1 army card for 1003
    // (held only as a lost record until now), 500 silver; the card of
    // silver alone costs 500 too, more than is left.
    { "card/doMix?id=1&cids=1002%2C1001%2C0%2C0", "<card><card_id>1003</card_id>", user,
      "<card><card_id>1003</card_id><level>1</level><grade>3</grade><is_deleted>0</is_deleted>" },
    { "card/doMix?id=1&cids=1002%2C1001%2C0%2C0", lacking, user },
    { "card/doMix?id=1&cids=1002%2C2001%2C0%2C0", lacking, user },
    { "card/doMix?id=3&cids=", noSilver, user },
    { "card/doMix?id=99&cids=", unknown, user },
    // The synthesis takes three copies of 1001 (40 held).
    { "card/doSynthesis?id=1&code=1001%2C0%2C3", "<synthesis>1</synthesis>", user,
      "<card_id>1001</card_id><level>5</level><grade>1</grade><exp>35</exp>" },
    { "card/doSynthesisTuto?state=1&id=99&code=1001%2C0%2C1", unknown, user },
    { "card/doSynthesisTuto?state=1&id=1&code=9999%2C0%2C1", lacking, user },
    { "card/doSynthesis?id=1&code=1001%2C0%2C99", lacking, user },
    // The quests: the claimable one once; one in progress, one unknown.
    { "quest2/doComplete?qcode=301", "<reward_silver>100</reward_silver>", quests,
      "<type>daily</type><idx>1</idx><state>3</state>" },
    { "quest2/doComplete?qcode=301", taken, quests },
    { "quest2/doComplete?qcode=302", taken, quests },
    { "quest2/doComplete?qcode=99999", unknown, quests },
    // The gacha: the free draw (its card is the seed's), then 300 dia a
    // draw; ten draws are more than the player has.
    { "gacha/doGacha?id=10", "<point>13</point>", "-" },
    { "gacha/doGacha?id=10", "<cash>200</cash>", user, "<cash>200</cash>" },
    { "gacha/doGacha?id=11", noDia, user },
    { "gacha/doGacha?id=99", unknown, user },
    // The claimable collection pays its row's 10 dia, once.
    { "card/getCollectionReward?idx=2", "<reward_cash>10</reward_cash>", user,
      "<idx>2</idx><collect_data>11</collect_data><chk_reward>2</chk_reward>" },
    { "card/getCollectionReward?idx=2", taken, user },
    { "card/getCollectionReward?idx=3", lacking, user },
    { "card/getCollectionReward?idx=99", unknown, user },
    { "card/CollectionCheck?idx=3", lacking, user },
    // The complete puzzle, once.
    { "collection/doPuzzleComplete?id=1", "<new_chk>2</new_chk>", user,
      "<puzzle_id>1</puzzle_id><puzzle_data>111</puzzle_data><reward_puzzle></reward_puzzle>"
      "<new_chk>2</new_chk>" },
    { "collection/doPuzzleComplete?id=1", taken, user },
    { "collection/doPuzzleComplete?id=2", taken, user },
    { "collection/doPuzzleComplete?id=9", unknown, user },
    // The shop: 100 silver for a copy of 1001, from a stock of three; more
    // than the stock holds, and a shop that does not exist.
    { "shop/doBuy?shop_id=1&idx=1&shop_item_id=101&cnt=1", "<count>2</count>", user,
      "<silver>490</silver>" },
    { "shop/doBuy?shop_id=1&idx=1&shop_item_id=101&cnt=5", unknown, user },
    { "shop/doBuy?shop_id=9&idx=1&shop_item_id=101&cnt=1", unknown, user },
    // Its dia goods: 20 a piece, more than the player has left.
    { "shop/doBuy?shop_id=2&idx=1&shop_item_id=201&cnt=5", "<count>0</count>", user,
      "<cash>110</cash>" },
    { "shop/doBuy?shop_id=2&idx=1&shop_item_id=201&cnt=1", unknown, user },
    // The card actions answer the card's own record with its worn piece.
    { "card/doLevelup?id=1001", "<level>6</level>", user,
      "<card_id>1001</card_id><level>6</level>" },
    { "card/doLevelup?id=9999", unknown, user },
    // An awakening needs its row's level and cards (card 1002's row its own
    // level 1 and card 1004 at 1, both held; card 1001's a level 30 it
    // lacks); each is a step up. Card 1004's row has no requirement text:
    // it cannot be awakened.
    { "card/doAwake?id=1002", "<awake>1</awake>", user, "<awake>1</awake>" },
    { "card/doAwake?id=1002", "<awake>2</awake>", user, "<awake>2</awake>" },
    { "card/doAwake?id=1004", "ID_COMMON_CONST_MSG_AWAKE_REQ_NO_COND", user },
    { "card/doAwake?id=1001", "ID_COMMON_CONST_MSG_AWAKE_REQ_NO_COND", user },
    { "trait/doTraitNormal?card_id=1004&cat=1&idx=1", "<status>1</status>", user,
      "<card_id>1004</card_id><level>1</level><grade>1</grade><up_cost>10</up_cost><status>1</"
      "status>" },
    { "trait/doTraitNormal?card_id=9999&cat=1&idx=1", unknown, user },
    // The presents: 2's second claim is its card, the third waits its
    // time; the piece box pays the kind chosen, and only with a choice.
    { "present/doGetPresent?id=2", "<card_list><card><card_id>1002</card_id>", user,
      "<present><id>2</id><remaining_count>1</remaining_count>" },
    { "present/doGetPresent?id=2", taken, user },
    { "present/doGetPresent?id=3", unknown, user },
    { "present/doGetPresent?id=3&select=8", unknown, user },
    { "present/doGetPresent?id=3&select=2", "<reward_levelup_piece_bow>10<", user,
      "<levelup_piece_bow>10</levelup_piece_bow>" },
    { "present/doGetPresent?id=3&select=2", taken, user },
    { "present/doGetPresent?id=99", unknown, user },
    // The relay: step 1 once (three days in a row), step 2 not yet.
    { "player/GetAttendanceRelayReward?idx=1", "<atype_reward_chk>100<",
      "player/doAttendanceDataOnly?", "<atype_reward_chk>100</atype_reward_chk>" },
    { "player/GetAttendanceRelayReward?idx=1", taken, "player/doAttendanceDataOnly?" },
    { "player/GetAttendanceRelayReward?idx=2", unknown, "player/doAttendanceDataOnly?" },
    // The package mail: exactly one pick of its package's rows, once.
    { "mail/dpGetRewardOne?mail_id=24&selectedList=s0%2A9", unknown, user },
    { "mail/dpGetRewardOne?mail_id=24&selectedList=s0%2A1000%2Cg0%2A20", unknown, user },
    { "mail/dpGetRewardOne?mail_id=24&selectedList=g0%2A20", "<reward_cash>20</reward_cash>", "-" },
    { "mail/dpGetRewardOne?mail_id=24&selectedList=g0%2A20", unknown, user },
  };
  for (const Case& c : cases) {
    if (c.read == "-") {
      EXPECT_TRUE(has(answerOf(world, c.request), c.answers)) << c.request;
      continue;
    }
    const std::string before = answerOf(world, c.read.empty() ? user : c.read);
    const std::string answer = answerOf(world, c.request);
    EXPECT_TRUE(has(answer, c.answers)) << c.request << "\n" << answer;
    const std::string after = answerOf(world, c.read.empty() ? user : c.read);
    if (c.shows.empty()) {
      EXPECT_EQ(after, before) << c.request << " changed the state";
      continue;
    }
    EXPECT_FALSE(has(before, c.shows)) << c.request << "\n" << before;
    EXPECT_TRUE(has(after, c.shows)) << c.request << "\n" << after;
  }
  // A card answer carries the card with the piece it wears now.
  EXPECT_TRUE(has(answerOf(world, "equip/doEquip?card_id=1001&equip_id=502"), "<equip1>502<"));
  const std::string levelled = answerOf(world, "card/doLevelup?id=1001");
  EXPECT_TRUE(has(levelled, "<level>7</level>")) << levelled;
  EXPECT_TRUE(has(levelled, "<equip1>502</equip1>")) << levelled;
}

// What a run won, the next world on the folder starts with: the cards and
// their pieces, the collections and the puzzles claimed.
TEST_F(SampleWorldTest, CardsCollectionsAndPuzzlesWonOutliveTheWorld) {
  const fs::path data = root / "client-data";
  std::string ended;
  {
    SampleWorld first;
    first.rememberPlayerBeside(data);
    ASSERT_TRUE(first.start());
    answerOf(first, "gacha/doGacha?id=11");  // refused: too little dia
    answerOf(first, "gacha/doGacha?id=10");
    answerOf(first, "card/doLevelup?id=1002");
    answerOf(first, "card/getCollectionReward?idx=2");
    answerOf(first, "collection/doPuzzleComplete?id=1");
    answerOf(first, "equip/doEquip?card_id=1001&equip_id=502");
    ended = userDataOf(first);
  }
  SampleWorld second;
  second.rememberPlayerBeside(data);
  ASSERT_TRUE(second.start());
  const std::string started = userDataOf(second);
  const auto list = [](const std::string& xml, const std::string& tag) {
    const auto from = xml.find("<" + tag + ">");
    const auto to = xml.find("</" + tag + ">");
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                : xml.substr(from, to - from);
  };
  for (const char* tag : { "equip_list", "collection_list", "puzzle_list" }) {
    EXPECT_FALSE(list(ended, tag).empty()) << tag;
    EXPECT_EQ(list(started, tag), list(ended, tag)) << tag;
  }
  // The cards field by field (a kept record need not keep its order).
  const auto cards = [&list](const std::string& xml) {
    std::vector<std::map<std::string, std::string>> out;
    const std::string all = list(xml, "card_list");
    const std::regex card("<card>(.*?)</card>"), field("<(\\w+)>([^<]*)</\\1>");
    for (std::sregex_iterator c(all.begin(), all.end(), card), e; c != e; ++c) {
      const std::string inner = (*c)[1].str();
      auto& fields = out.emplace_back();
      for (std::sregex_iterator f(inner.begin(), inner.end(), field); f != e; ++f)
        fields[(*f)[1].str()] = (*f)[2].str();
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(cards(started), cards(ended));
  EXPECT_GE(cards(ended).size(), 9u);
  const auto levelled = cards(started);
  EXPECT_TRUE(std::any_of(levelled.begin(), levelled.end(), [](const auto& card) {
    return card.at("card_id") == "1002" && card.count("level") && card.at("level") == "4";
  })) << started;
  EXPECT_TRUE(has(answerOf(second, "collection/doPuzzleComplete?id=1"), "ALREADY_REWARDED"));
}

}  // namespace
