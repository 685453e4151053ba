#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "testing/SampleEquipment.h"
#include "testing/SampleWorld.h"
#include "testing/SampleXml.h"
#include "tests/testing/SampleWorldFolderTest.h"

using testkit::SampleWorld;
namespace fs = std::filesystem;
namespace xml = testkit::xml;

namespace {

class SampleWorldEconomyTest : public SampleWorldFolderTest {
protected:
  SampleWorldEconomyTest() : SampleWorldFolderTest("sample-world-economy") {}

  long long held(SampleWorld& world, const char* field) {
    const std::string player = xml::tagValue(answerOf(world, "player/PlayerInfo?seq=1&"), "player");
    return std::stoll(xml::tagValue(player, field));
  }
  // A forge piece's record as the user data holds it.
  std::string pieceOf(SampleWorld& world, int id) {
    const std::string data = answerOf(world, "auth/UserData?seq=1&");
    for (const std::string& piece : xml::blocks(data, "equip"))
      if (xml::tagValue(piece, "id") == std::to_string(id)) return piece;
    return {};
  }
  std::string cardOf(SampleWorld& world, int id) {
    const std::string data = answerOf(world, "auth/UserData?seq=1&");
    for (const std::string& card : xml::blocks(data, "card"))
      if (xml::tagValue(card, "card_id") == std::to_string(id)) return card;
    return {};
  }
};

// What a screen shows as a price is what the world takes: each row names the
// price as the screen reads it (a record's field, a server value, a master
// row) and the action that charges it.
TEST_F(SampleWorldEconomyTest, EveryPricedActionChargesThePriceShown) {
  // The expedition's and the production's finishing prices fall with the
  // time left; a second passing between the reading and the charge would
  // part them.
  engine::Clock::freeze(engine::Clock::utcNow());
  struct ClockBack {
    ~ClockBack() { engine::Clock::reset(); }
  } clockBack;
  SampleWorld world;
  world.payPlayer(100000, 1000);
  ASSERT_TRUE(world.start());
  struct Priced {
    const char* what;
    const char* field;  // "silver" or "cash"
    std::function<long long()> shown;
    std::string action;
  };
  const std::vector<Priced> table = {
    { "card level-up", "silver",
      [&] { return std::stoll(xml::tagValue(cardOf(world, 1001), "up_cost")); },
      "card/doLevelup?seq=2&id=1001" },
    { "guild founding", "silver", [] { return *xml::serverValue("ValueGuildMake"); },
      "guild/doGuildMake?seq=3&type=1&public=0&name=Priced&intro=" },
    { "costume", "silver",
      [] {
        const std::string price =
            xml::tagValue(xml::masterRow("costume", "costumeShopModel", "id", 1), "cos_price");
        return std::stoll(price.substr(price.find('*') + 1));
      },
      "player/doCostumeBuy?seq=4&idx=1" },
    { "expedition refresh", "cash",
      [&] {
        const int count = xml::number(xml::tagValue(
            xml::tagValue(answerOf(world, "auth/UserData?seq=1&"), "player_search_new"),
            "refresh_count"));
        return static_cast<long long>(testkit::SampleSearch::refreshPrice(count));
      },
      "search/doRefreshArea?seq=5&" },
    { "expedition finish", "cash",
      [&] {
        const auto slot = world.search().state().slots[0];
        return static_cast<long long>(
            testkit::SampleSearch::finishPrice(slot.end_at - world.search().now(), slot.level));
      },
      "search/doCompleteSearchNew?seq=6&mapId=1" },
    // The forge: an enhancement at the piece's silver or dia, a synthesis
    // at the silver of each unit fed, an upgrade at its model's silver, a
    // production slot at its row's dia.
    { "plain enhancement", "silver",
      [&] { return std::stoll(xml::tagValue(pieceOf(world, 502), "silver")); },
      "equip/doEnhance?seq=7&type=1&equip_id=502&item=0" },
    { "rare enhancement", "cash",
      [&] { return std::stoll(xml::tagValue(pieceOf(world, 502), "cash")); },
      "equip/doEnhance?seq=8&type=2&equip_id=502&item=0" },
    { "synthesis", "silver",
      [&] { return 2 * std::stoll(xml::tagValue(pieceOf(world, 7), "silver")); },
      "equip/doLevelup?seq=9&id=502&ids=7*2" },
    { "upgrade", "silver",
      [] { return std::stoll(xml::tagValue(xml::masterRow("equip", "equipModel", "id", 1),
                                           "upgrade_silver")); },
      "equip/doUpgrade?seq=10&id=502" },
    { "production slot", "cash",
      [] {
        for (const std::string& row : xml::blocks(
                 SampleWorld::fixtureText("game/model/Detail/equip.xml"), "produceSlotCost"))
          if (xml::tagValue(row, "type") == "1" && xml::tagValue(row, "index") == "2")
            return std::stoll(xml::tagValue(row, "cost"));
        return 0LL;
      },
      "equip/doProduceOpenSlot?seq=11&id=2" },
    { "production finished at once", "cash",
      [] { return testkit::SampleEquipment::finishNowPrice(60); },
      "equip/doProduceImmediately?seq=13&id=1" },
  };
  // A production to finish at once: a minute of it left.
  ASSERT_FALSE(refused(answerOf(world, "equip/doProduce?seq=12&id=1&mat=i3*100")));
  for (const Priced& p : table) {
    const long long before = held(world, p.field);
    const long long shown = p.shown();
    const std::string answer = answerOf(world, p.action);
    EXPECT_FALSE(refused(answer)) << p.what << "\n" << answer;
    EXPECT_GT(shown, 0) << p.what;
    EXPECT_EQ(before - held(world, p.field), shown) << p.what;
  }
  // The expedition's finish: its time left in steps of the server value.
  EXPECT_EQ(testkit::SampleSearch::finishPrice(600, 2),
            600 / *xml::serverValue("ValueSearchTimeIndex"));
  EXPECT_EQ(testkit::SampleSearch::finishPrice(30, 5), 3);
  EXPECT_EQ(testkit::SampleSearch::finishPrice(0, 1), 0);
}

// A card goes up to its grade's top level, each level at its row's price,
// and is refused there with nothing taken.
TEST_F(SampleWorldEconomyTest, LevelUpsStopAtTheGradesTopLevel) {
  SampleWorld world;
  world.payPlayer(100000, 0);
  ASSERT_TRUE(world.start());
  int level = std::stoi(xml::tagValue(cardOf(world, 1001), "level"));
  const int top =
      std::stoi(xml::tagValue(xml::masterRow("card", "gradeModel", "grade", 1), "max_level"));
  for (; level < top; ++level)
    ASSERT_FALSE(refused(answerOf(world, "card/doLevelup?seq=2&id=1001"))) << level;
  const std::string card = cardOf(world, 1001);
  EXPECT_EQ(xml::tagValue(card, "level"), std::to_string(top));
  EXPECT_EQ(xml::tagValue(card, "next_exp"), "-1") << card;
  const long long silver = held(world, "silver");
  EXPECT_TRUE(refused(answerOf(world, "card/doLevelup?seq=3&id=1001")));
  EXPECT_EQ(held(world, "silver"), silver);
}

// An awakening needs its row's level and cards; each one is a step up, and
// the one past the cap is refused with the card as it was. A row without
// requirement text cannot be awakened.
TEST_F(SampleWorldEconomyTest, AnAwakeningNeedsItsRowAndStopsAtItsCap) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  EXPECT_TRUE(refused(answerOf(world, "card/doAwake?seq=2&id=1001"))) << "level 5 of 30";
  world.holdCard("<card><card_id>1001</card_id><level>30</level><grade>3</grade></card>");
  world.holdCard("<card><card_id>1002</card_id><level>20</level><grade>2</grade></card>");
  world.holdCard("<card><card_id>1003</card_id><level>25</level><grade>3</grade></card>");
  // 1004's row has no requirement text: a card that cannot be awakened.
  EXPECT_TRUE(refused(answerOf(world, "card/doAwake?seq=3&id=1004")));
  EXPECT_EQ(xml::number(xml::tagValue(cardOf(world, 1004), "awake")), 0) << cardOf(world, 1004);
  int seq = 4;
  for (int step = 1; step <= SampleWorld::kMaxAwake; ++step) {
    const std::string awoken =
        answerOf(world, "card/doAwake?seq=" + std::to_string(seq++) + "&id=1001");
    EXPECT_NE(awoken.find("<awake>" + std::to_string(step) + "</awake>"), std::string::npos)
        << awoken;
  }
  EXPECT_TRUE(refused(answerOf(world, "card/doAwake?seq=" + std::to_string(seq++) + "&id=1001")));
  const std::string kept = answerOf(world, "auth/UserData?seq=1&");
  EXPECT_NE(kept.find("<awake>" + std::to_string(SampleWorld::kMaxAwake) + "</awake>"),
            std::string::npos);
}

// Claims pay once: a second claim of a point reward or an event group is
// refused.
TEST_F(SampleWorldEconomyTest, PointRewardsAndEventGroupsPayOnce) {
  for (const char* claim : { "quest2/getDailyPointReward?seq=2&rewardId=1",
                             "quest2/getWeeklyPointReward?seq=2&rewardId=1",
                             "quest2/doCompleteEvent?seq=2&group_id=5" }) {
    SampleWorld world;
    ASSERT_TRUE(world.start());
    EXPECT_FALSE(refused(answerOf(world, claim))) << claim;
    EXPECT_TRUE(refused(answerOf(world, claim))) << claim;
  }
}

// An expedition started in one run is collected in a later one once its
// time has passed on the world's clock, which goes on from the last run.
TEST_F(SampleWorldEconomyTest, TheExpeditionClockGoesOnFromTheLastRun) {
  const fs::path data = root / "client-data";
  long long left = 0;
  {
    SampleWorld world;
    world.rememberPlayerBeside(data);
    ASSERT_TRUE(world.start());
    ASSERT_FALSE(refused(
        answerOf(world, "search/doStartSearchNew?seq=2&mapId=3&data=1001,0,0,0&timeIdx=1")));
    left = world.search().state().slots[2].end_at - world.search().now();
    world.search().advanceClock(600);
  }
  {
    SampleWorld world;
    world.rememberPlayerBeside(data);
    ASSERT_TRUE(world.start());
    const auto slot = world.search().state().slots[2];
    EXPECT_EQ(slot.status, 1);
    EXPECT_LE(slot.end_at - world.search().now(), left - 600);
    world.search().advanceClock(left);
    EXPECT_NE(answerOf(world, "search/doCheckCompleteSearch?seq=3&mapId=3").find("<map3_status>2"),
              std::string::npos);
    EXPECT_FALSE(refused(answerOf(world, "search/doGetSearchRewardNew?seq=4&mapId=3")));
  }
}

// The PvP season page counts down to the next free refresh: before it the
// refresh costs what the counter asks, after it nothing, and the next free
// time lies ahead again.
TEST_F(SampleWorldEconomyTest, ThePvpRefreshIsFreeOnceItsCountdownHasPassed) {
  engine::Clock::freeze(engine::Clock::utcNow());
  {
    SampleWorld world;
    ASSERT_TRUE(world.start());
    const long long dia = held(world, "cash");
    const std::string unit = std::to_string(*xml::serverValue("ValueRefreshWar"));
    ASSERT_FALSE(refused(answerOf(world, "war/doRefreshOppo?seq=2&cost=" + unit)));
    EXPECT_EQ(dia - held(world, "cash"), std::stoll(unit));
    engine::Clock::advance(std::chrono::seconds(testkit::SampleWar::kFreeRefreshSeconds));
    const std::string twice = std::to_string(2 * std::stoll(unit));
    const std::string free = answerOf(world, "war/doRefreshOppo?seq=3&cost=" + twice);
    ASSERT_FALSE(refused(free)) << free;
    EXPECT_EQ(dia - held(world, "cash"), std::stoll(unit)) << "the free one took nothing";
    const long long next =
        std::stoll(xml::tagValue(xml::tagValue(free, "player_war"), "refresh_at"));
    EXPECT_GT(next, std::stoll(xml::tagValue(answerOf(world, "auth/Login?seq=4&"), "time")));
    EXPECT_EQ(world.war().refreshCount(), 1);
  }
  engine::Clock::reset();
}

// The server values the client reads by a key of its own, written in a
// read, held in a table of keys, or built at run time from a prefix and a
// number or name: each is in the login's list, or optional with the fallback
// the client then takes.
TEST_F(SampleWorldEconomyTest, EveryServerValueTheClientReadsIsInTheSampleData) {
  std::map<std::string, std::string> optional = {
    { "ValueEventDefenceMonId", "no event stage runs: no event unit is counted" },
    { "ValueEventDefenceSpine", "no event stage runs: the home page shows no event figure" },
    { "ValueEventMonId1", "no kill-goal event unit: none is counted" },
    { "ValueEventMonId2", "no kill-goal event unit: none is counted" },
    { "ValueEventMonId3", "no kill-goal event unit: none is counted" },
    { "ValueLinkSurbey", "no survey: the stage page opens no link" },
    { "ValueMainNotice", "no notice: the home page's line stays empty" },
    { "ValueTutorialGetCardId", "no level-up or grade-up tutorial quest: never asked" },
    { "ValueLevelupTutorialQuest2Index", "0: no main quest is the level-up tutorial's" },
    { "ValueGradeupTutorialQuest2Index", "0: no main quest is the grade-up tutorial's" },
    { "ValueSkillDeployTutorialQuest2Index", "0: no main quest is the skill tutorial's" },
    { "ValueServiceUrl", "no terms page: the option popup's link opens nothing" },
    { "ValueServiceUrlJp", "no terms page: the option popup's link opens nothing" },
    { "ValueTraitUnLock", "0: a usable talent slot is shown free, as the world opens it" },
    { "ValueTraitUnLock2", "0: a locked talent slot shows the client's 10" },
    { "ValueTraitUnLock3", "0: a locked talent slot shows the client's 10" },
  };
  // The modes' gates: 0, open from the first stage, as the sample world
  // opens every mode.
  for (const char* mode : { "Infinite", "PVP", "Relation", "Search", "Tower" })
    for (const char* part : { "Section", "Stage" })
      optional[std::string("Value") + mode + "Open" + part] = "0: open from the start";
  // Keys built at run time, by the prefix the code writes: the keys the
  // client may build, and the fallback when the sample data leaves them out.
  struct Family {
    std::vector<std::string> keys;
    const char* fallback;  // null: every key is served
  };
  const auto numbered = [](const std::string& head, int from, int to, const std::string& tail) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(head + std::to_string(i) + tail);
    return out;
  };
  const auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<std::string> typeKeys;
  for (const char* t : { "sword", "horse", "spear", "bow", "magic", "shield", "car" })
    for (const char* end : { "Name", "Desc" })
      typeKeys.push_back(std::string("Value") + t + "ArmyType" + end);
  for (const char* t : { "attack", "defence", "support", "recall", "num" })
    for (const char* end : { "Name", "Desc" })
      typeKeys.push_back(std::string("Value") + t + "SkillType" + end);
  const std::map<std::string, Family> families = {
    { "ValueRelayAttendReward", { numbered("ValueRelayAttendReward", 1, 3, ""), nullptr } },
    { "ValueDailyPoint",
      { numbered("ValueDailyPoint", 1, 3, ""),
        "0: every point reward is reached; the world pays each once" } },
    { "ValueWeeklyPoint",
      { numbered("ValueWeeklyPoint", 1, 3, ""),
        "0: every point reward is reached; the world pays each once" } },
    { "ValueLevelUpPiece",
      { joined(numbered("ValueLevelUpPiece", 1, 7, ""), numbered("ValueLevelUpPiece", 1, 7, "Desc")),
        "a piece kind without a text shows an empty description" } },
    { "ValueLevelUpPieceSelect",
      { joined(numbered("ValueLevelUpPieceSelect", 1, 6, ""),
               numbered("ValueLevelUpPieceSelect", 1, 6, "Value")),
        "a choice the world never grants: an empty name, no count" } },
    { "ValuePackageTitle",
      { numbered("ValuePackageTitle", 1, 4, ""), "a package item the world never grants: no title" } },
    { "ValuePackageInfo",
      { numbered("ValuePackageInfo", 1, 4, ""), "a package item the world never grants: no text" } },
    { "ValueSummonTicket",
      { { "ValueSummonTicketName", "ValueSummonTicketDesc" }, nullptr } },
    { "ValueSummonTicketArmy",
      { joined(numbered("ValueSummonTicketArmy", 3, 5, "Name"),
               numbered("ValueSummonTicketArmy", 3, 5, "Desc")),
        "a graded ticket the world never grants: empty texts" } },
    { "ValueSummonTicketSkill",
      { joined(numbered("ValueSummonTicketSkill", 1, 3, "Name"),
               numbered("ValueSummonTicketSkill", 1, 3, "Desc")),
        "a graded ticket the world never grants: empty texts" } },
    { "ValueSSRPackDetail",
      { numbered("ValueSSRPackDetail", 1, 2, ""), "the second pack's information is empty" } },
    { "ValueLevelupPack",
      { numbered("ValueLevelupPack", 1, 3, "Detail"), "the level-up packs' information is empty" } },
    { "ValueEventHero",
      { numbered("ValueEventHero", 1, 2, "Url"), "no event hero page: the link opens nothing" } },
    { "Value", { typeKeys, "the army type popup's rows have empty texts" } },
  };
  const std::string login = SampleWorld::fixtureText("game/auth/Login.xml");
  std::set<std::string> listed;
  for (const std::string& v : xml::blocks(xml::tagValue(login, "v_list"), "v"))
    listed.insert(xml::tagValue(v, "key"));
  // A read with the key written in it, a key written in a table (not the
  // head of a built key), and the head of a built key.
  const std::regex read(R"re(Value::getValue(?:Int|Float|String|Model)\("(\w+)"\))re");
  const std::regex written(R"re("((?:Value|Max)[A-Z]\w*)"(?!\)?\s*\+))re");
  const std::regex built(
      R"re((?:std::string\("((?:Value|Max)\w*)"\)|"((?:Value|Max)\w*)")\s*\+)re");
  const std::regex comment(R"(//[^\n]*)");
  std::set<std::string> keys;
  std::map<std::string, std::string> heads;
  const fs::path source = fs::path(CLIENT_TESTING_DIR).parent_path();
  for (const char* folder : { "game", "apps" })
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string all = std::regex_replace(text.str(), comment, "");
      for (const std::regex* r : { &read, &written })
        for (std::sregex_iterator m(all.begin(), all.end(), *r), end; m != end; ++m)
          keys.insert((*m)[1]);
      for (std::sregex_iterator m(all.begin(), all.end(), built), end; m != end; ++m)
        heads[(*m)[1].matched ? (*m)[1].str() : (*m)[2].str()] = entry.path().filename().string();
    }
  EXPECT_GT(keys.size(), 100u);
  EXPECT_GT(heads.size(), 10u);
  std::set<std::string> builtOptional;
  for (const auto& [head, family] : families)
    if (family.fallback) builtOptional.insert(family.keys.begin(), family.keys.end());
  for (const std::string& key : keys)
    EXPECT_TRUE(listed.count(key) || optional.count(key) || builtOptional.count(key))
        << key << " is read but not served";
  for (const auto& [key, why] : optional) EXPECT_FALSE(listed.count(key)) << key << ": " << why;
  for (const auto& [head, file] : heads) {
    const auto family = families.find(head);
    EXPECT_NE(family, families.end()) << file << " builds keys from \"" << head << "\"";
    if (family == families.end()) continue;
    bool allServed = true;
    for (const std::string& key : family->second.keys) {
      allServed = allServed && listed.count(key);
      EXPECT_TRUE(listed.count(key) || family->second.fallback) << key << " is built but not served";
    }
    EXPECT_FALSE(allServed && family->second.fallback) << head << ": every key is served";
  }
}

}  // namespace
