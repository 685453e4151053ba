/*
 * Walks a fixed list of action keys against a running sample world and checks each one twice: in
 * process, by looking its key up among the server's rules, and over HTTP, by asking for it and
 * reading the answer. The fixture's helper turns a key into a request and hands back status and
 * body, using the HTTP client and the temporary folder inherited from the base fixture. A second
 * test asks for a key outside the list, which shows that both checks can tell a missing rule from
 * a present one. Each test builds its own world and must start it before asking anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/CurlTransport.h"
#include "testing/SampleWorld.h"
#include "tests/testing/SampleWorldFolderTest.h"

using testkit::SampleWorld;

namespace {

// Every server action the client's request road knows, by area and verb.
const std::vector<std::string> kCatalogue = {
  "auth/GameExit",
  "auth/Login",
  "auth/UserData",
  "auth/doGetUserLink",
  "auth/doMake",
  "auth/doSetUserLink",
  "card/CollectionCheck",
  "card/DoGetCard",
  "card/doAwake",
  "card/doDeployAuto",
  "card/doExpup",
  "card/doFavCard",
  "card/doGift",
  "card/doGiftNew",
  "card/doGiftTuto",
  "card/doGradeUp",
  "card/doLevelup",
  "card/doMix",
  "card/doMixScroll",
  "card/doOpenEpisode",
  "card/doReinforce",
  "card/doReleaseAll",
  "card/doReleaseOne",
  "card/doSay",
  "card/doSellSkill",
  "card/doSynthesis",
  "card/doSynthesisTuto",
  "card/doTraitLevelup",
  "card/doUnFavCard",
  "card/getCollectionReward",
  "collection/doPuzzleComplete",
  "defence/doDefence",
  "defence/doDefenceEnd",
  "defence/doDefenceInstant",
  "defence/doTutorialDefence",
  "equip/doDecomposition",
  "equip/doEnhance",
  "equip/doEquip",
  "equip/doLevelup",
  "equip/doLevelupNew",
  "equip/doProduce",
  "equip/doProduceComplete",
  "equip/doProduceImmediately",
  "equip/doProduceOpenSlot",
  "equip/doRelease",
  "equip/doSell",
  "equip/doSmithLevelup",
  "equip/doUpgrade",
  "event/EventConnCheck",
  "event/EventList",
  "funevent/doEventDraw",
  "funevent/doEventLoseEnd",
  "funevent/doEventRetry",
  "funevent/doEventStart",
  "funevent/doEventWin",
  "funevent/doExchangeTicket",
  "funevent/doGetLastReward",
  "funevent/doSelectResult",
  "funevent2/doReward",
  "funevent3/doGetDailyRewardFun3",
  "funevent3/doGetLastRewardFun3",
  "gacha/GetHeroMileageReward",
  "gacha/doGacha",
  "gacha/doGachaMileage",
  "gacha/doGachaNew",
  "guild/BanqList",
  "guild/ChatList",
  "guild/GetGuildOne",
  "guild/GuildList",
  "guild/GuildListRec",
  "guild/GuildProfile",
  "guild/GuildReqList",
  "guild/doAddChat",
  "guild/doAuth",
  "guild/doAuthMaster",
  "guild/doAuthMasterSe",
  "guild/doExit",
  "guild/doGuildBreak",
  "guild/doGuildGradeChange",
  "guild/doGuildJoin",
  "guild/doGuildMake",
  "guild/doGuildMemberList",
  "guild/doGuildMod",
  "guild/doGuildReqAllCancel",
  "guild/doGuildReqCancel",
  "guild/doGuildReqMsg",
  "guild/doGuildReqOk",
  "guild/doJoinBanq",
  "guild/doOpenBanq",
  "guild/doPrivDown",
  "guild/doPrivUp",
  "guild/doSec",
  "iap/GetIapList",
  "iap/PlayerBuyList",
  "iap/PremiumList",
  "iap/doBuy",
  "iap/doBuyEventPack",
  "iap/doCheckPlayerRestrict",
  "iap/doGetLevelReward",
  "iap/doIap",
  "iap/doOneStoreIap",
  "iap/doPremium",
  "iap/doRefreshPlayerIapRestrict",
  "infinite/doExit",
  "infinite/doGetPointReward",
  "infinite/doGetRankReward",
  "infinite/doInfiniteEnd",
  "infinite/doInfiniteInstant",
  "infinite/doInfiniteStart",
  "infinite/doInfinitemain",
  "infinite/doJoin",
  "infinite/doPrevInfo",
  "infinite/doRefreshBufGroup",
  "infinite/doUnlock",
  "lord/DoCheckOpenLord",
  "lord/DoLevelupLord",
  "lord/DoOpenLord",
  "lord/DoResetLord",
  "lord/DoSelectLord",
  "mail/MailList",
  "mail/doDelOne",
  "mail/doRead",
  "mail/doRewardAll",
  "mail/doSendMail",
  "mail/dpGetRewardOne",
  "model/List",
  "player/BufCardList",
  "player/BufList",
  "player/ChangeDeck",
  "player/GetAttendanceRelayReward",
  "player/PlayerInfo",
  "player/PlayerTowerInfo",
  "player/ReloadPlayerEventStage",
  "player/doAttendance",
  "player/doAttendanceDataOnly",
  "player/doAttendanceGet",
  "player/doAttendanceGetLast",
  "player/doChangeMain",
  "player/doCompletePlayerTutorial",
  "player/doCostumeBuy",
  "player/doCostumeEquip",
  "player/doCouponNew",
  "player/doDeploy",
  "player/doPlusResource",
  "player/doResearch",
  "present/doGetPresent",
  "quest2/Quest2List",
  "quest2/checkReady",
  "quest2/doComplete",
  "quest2/doCompleteEvent",
  "quest2/doCompleteGroup",
  "quest2/doCompleteMain",
  "quest2/doRefreshWeeklyQuest",
  "quest2/getDailyPointReward",
  "quest2/getWeeklyPointReward",
  "ranking/DoGetStageRankList",
  "ranking/InfiniteRankList",
  "ranking/InfiniteTypeRankList",
  "ranking/RankList",
  "search/doCancelSearch",
  "search/doCancelSearchNew",
  "search/doCheckCompleteSearch",
  "search/doCompleteSearch",
  "search/doCompleteSearchNew",
  "search/doGetSearchReward",
  "search/doGetSearchRewardNew",
  "search/doRefreshArea",
  "search/doSelectArmy",
  "search/doStartSearch",
  "search/doStartSearchNew",
  "shop/ShopList",
  "shop/doBuy",
  "shop/doRefresh",
  "tickerMsg/doGetTickerMsg",
  "tower/doTowerBossReward",
  "tower/doTowerEnd",
  "tower/doTowerInit",
  "tower/doTowerJoin",
  "tower/doTowerJoinNew",
  "tower/doTowerNpc",
  "tower/doTowerReward",
  "tower/doTowerSetLadder",
  "tower/doTowerStart",
  "trait/doSetTrait",
  "trait/doTraitInit",
  "trait/doTraitNormal",
  "trait/doTraitRelease",
  "war/WarInfo",
  "war/WarPrevInfo",
  "war/WarRecordList",
  "war/doGetWarRankReward",
  "war/doOppoTop5",
  "war/doRefreshOppo",
  "war/doWar",
  "war/doWarEnd",
};

// Adds to the base fixture a request helper that keeps the status code; the inherited answerOf
// returns the body alone, which could not tell a 404 from a 200.
class SampleWorldCatalogueTest : public SampleWorldFolderTest {
protected:
  // The prefix becomes the start of the temporary folder's name, followed by the random seed and
  // the test's name, so the tests of this class do not share a folder.
  SampleWorldCatalogueTest() : SampleWorldFolderTest("sample-world-catalogue") {}

  // The status and text of the world's answer to an action asked bare.
  std::pair<int, std::string> ask(SampleWorld& world, const std::string& action) {
    // The query holds a sequence number and nothing else, so "auth/Login" is asked as
    // "/game/auth/Login?seq=1&" and actions that want ids get none.
    engine::HttpRequestSpec wanted;
    wanted.url = world.baseUrl() + "/game/" + action + "?seq=1&";
    auto request = client.send(wanted);
    // The request is read only after polling has seen it done. EXPECT is used because gtest's
    // ASSERT macros return without a value, which does not compile in a function returning a pair;
    // after a failed wait the lines below still run.
    EXPECT_TRUE(client.pollUntil([&] { return request->isDone(); }));
    return { request->statusCode(), request->text() };
  }
};

// Each action has a rule of the world, and its answer is a result (its own
// records or a refusal of code 3), never a missing page: a client action the
// world does not know would end in the "cannot reach the server" popup.
TEST_F(SampleWorldCatalogueTest, EveryActionOfTheCatalogueHasARuleAndIsAnswered) {
  SampleWorld world;
  // Comes before start, and names the same folder that TearDown passes to memoryFileFor, so what
  // the world keeps beside it is removed after the test.
  world.rememberPlayerBeside(root / "client-data");
  ASSERT_TRUE(world.start());
  // Pins the list's length: adding or dropping an action fails here until the number is changed
  // with it.
  EXPECT_EQ(kCatalogue.size(), 195u);
  // One world answers the whole list in order, so whatever an earlier action changed is still in
  // place for the later ones.
  for (const std::string& action : kCatalogue) {
    // The rule's key is the bare area and verb, without the "/game/" prefix or the query that ask
    // adds.
    EXPECT_TRUE(world.server().hasRule(action)) << action << " has no rule";
    const auto [status, text] = ask(world, action);
    // A refusal must also arrive with status 200, since it is carried in the body.
    EXPECT_EQ(status, 200) << action;
    // The tag is searched for without its closing bracket, so a result element with attributes
    // matches too.
    EXPECT_NE(text.find("<result"), std::string::npos) << action << "\n" << text;
  }
}

// The test fails for an action without a rule: a key the world never set.
TEST_F(SampleWorldCatalogueTest, AnActionWithoutARuleIsFoundAndGetsNoAnswer) {
  SampleWorld world;
  ASSERT_TRUE(world.start());
  // Without this case, a hasRule that returned true for every key would pass the test above.
  EXPECT_FALSE(world.server().hasRule("guild/doNothing"));
  // A 404 is still a finished request, so the wait inside ask is expected to succeed here as well;
  // only the status is compared and the body is dropped.
  EXPECT_EQ(ask(world, "guild/doNothing").first, 404);
}

}  // namespace
