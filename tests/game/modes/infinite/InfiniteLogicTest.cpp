// The infinite dungeons' requests and answers: the battle inputs a start
// answer writes (boss waves, buffs, pools) and the starts that fail, the
// parameters of every request, the wave end's rewards, the exit, the
// instant clear, the ranking claim's effect, and the failure roads (server
// error, transport failure, a dropped request, answers lacking records).

#include <string>
#include <vector>

#include "battle/requests/DefenceCrypt.h"
#include "battle/requests/DefenceLogic.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "campaign/Page_Stage.h"
#include "cards/Card.h"
#include "engine/core/Random.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "modes/infinite/InfiniteData.h"
#include "modes/infinite/InfiniteLogic.h"
#include "modes/infinite/InfiniteModule.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardItem.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::answer;
using modestest::ModesTest;
using testkit::FakeAnswer;

// Builds a floor whose map, length, wave count and castle are the same for all rows, so the start
// test can check them with fixed values. Callers vary only what decides the battle's script and
// pools.
std::shared_ptr<InfiniteInfoModel> floorRow(int seq, const std::string& gen,
                                            const std::string& pools, const std::string& monsters) {
  auto r = std::make_shared<InfiniteInfoModel>();
  r->seq = seq;
  r->name = "F" + std::to_string(seq);
  r->gen_script = gen;
  r->gen_pool_id_list = pools;
  r->mon_pool_id_list = monsters;
  // The boss condition is built from the first entry: card 301 here turns up as "301*1" in the
  // start test.
  r->monster = "301*2*1 302*1*4";
  r->map_tile = 7;
  r->map_length = 2100;
  // Five waves make wave 5 the last one, which is where a floor such as 12 switches to its boss
  // script.
  r->wave = 5;
  r->enemy_castle = 3;
  return r;
}

// The three index texts are the same for all buffs; the id sets the value, so buff 3 gets 0.3.
std::shared_ptr<InfiniteBufModel> buff(int id) {
  auto r = std::make_shared<InfiniteBufModel>();
  r->id = id;
  r->buf_idx1 = "all";
  r->buf_idx2 = "atk";
  r->buf_idx3 = "up";
  r->value = 0.1f * static_cast<float>(id);
  return r;
}

// The list stays raw text, so a piece that is not a number reaches the code that splits it.
std::shared_ptr<InfiniteBufGroupModel> set(int id, const std::string& list) {
  auto r = std::make_shared<InfiniteBufGroupModel>();
  r->id = id;
  r->buf_id_list = list;
  return r;
}

// Group 1 is the one buff set the fixture loads, and last_seq 11 differs from a new record's
// value, so reading it back proves that the answer was stored.
const std::string kState =
    "<player_infinite><buf_group_id>1</buf_group_id>"
    "<last_seq>11</last_seq></player_infinite>";
// Two cards, counted again in playerCardList after a start.
const std::string kCards =
    "<card_list><card><card_id>1001</card_id><level>3</level></card>"
    "<card><card_id>1002</card_id><level>1</level></card></card_list>";
// The key must come back from InterDefence::lastKey() once a start has gone through.
const std::string kCrypt = "<defenceCrypt><type>5</type><key>k-1</key></defenceCrypt>";

// Prepares floors, buffs and popups that the tests share, and puts the static battle state back
// afterwards. A test sets an answer with reply, sends a request through InfiniteLogic, and calls
// settle before it looks at the stores.
class InfiniteLogicTest : public ModesTest {
protected:
  // The base goes first, since the loading overlay registered below comes from it.
  void SetUp() override {
    ModesTest::SetUp();
    GameView::init();
    GameView::registerLoading(loading);
    // The popups go on layer 1, the layer whose stack the previous-period test inspects. They are
    // bare objects, enough to be opened by key.
    for (const char* key : { "reward", "rewardget", "Base", "Decision", "rank_reward" })
      GameView::registerPopup(engine::Object::create(key), key, 1);
    InfiniteModule::install();
    // Record types that the answers carry besides the infinite ones: battle key, cards, equipment
    // and reward items.
    for (void (*registerRecord)() :
         { &Card::init, &DefenceCrypt::init, &Equip::init, &RewardItem::init })
      registerRecord();
    // Floors 12 and 1001 have a usable boss script and 13 has none but is otherwise complete. The
    // others each break one thing: 20 has no script pools, 21 a boss id that is not a number, 22 a
    // monster pool that is not a number, and 23 gets a bad boss card below.
    InfiniteData::setInfiniteInfoModel(
        { floorRow(12, "boss,101", "4,5", "6,7,8"), floorRow(13, "", "9", "10"),
          floorRow(1001, "boss,102", "1", "2"), floorRow(20, "", "", "3"),
          floorRow(21, "boss,b", "1", "2"), floorRow(22, "", "x,9", "y"),
          floorRow(23, "boss,7", "1", "2") });
    // A boss floor whose first monster names no card.
    InfiniteData::getInfiniteInfoModel(23)->monster = "x*1*1";
    // Set 1 names four pieces, "1,x,3,5", but only buffs 1 and 3 have rows. That leaves one piece
    // that is not a number and one id without a row.
    InfiniteData::setInfiniteBufModel({ buff(1), buff(3) });
    InfiniteData::setInfiniteBufGroupModel({ set(1, "1,x,3,5") });
    WaveLogic::init();
    random.setSeed(42);
    // The logic draws from the current generator, so the fixed seed makes the pool choice
    // repeatable. Only a pointer is handed over; the generator itself belongs to the fixture.
    engine::Random::setCurrent(&random);
  }
  void TearDown() override {
    // Must be cleared while the fixture still exists, or the global pointer would outlive the
    // member it points to.
    engine::Random::setCurrent(nullptr);
    // Battle inputs, guard, stage lock and wave counters are static and would carry over into the
    // next test.
    InterDefence::reset();
    DefenceLogic::reset();
    DefenceStage::reset();
    Page_Stage::unlock();
    WaveLogic::init();
    ModesTest::TearDown();
  }

  // Wraps the body as a successful answer for the action. It stays in place for later requests
  // until another reply or answerPrefix replaces it.
  void reply(const std::string& action, const std::string& body) {
    fake->answerPrefix("/game/" + action, FakeAnswer::ok(answer(body)));
  }
  // The marker keeps a request that never went out apart from one sent without parameters, which
  // reads as an empty string.
  std::string lastSent(const std::string& action) const {
    const auto all = sent(action);
    return all.empty() ? "<not sent>" : all.back();
  }
  // Lists the buff ids in battle order, with -1 for an empty entry, so that gaps stay visible to
  // the caller.
  static std::vector<int> buffIds() {
    std::vector<int> out;
    for (const auto& b : InterDefence::infiniteBufModelList()) out.push_back(b ? b->id : -1);
    return out;
  }
  // A start as a page makes it: the battle guard and the stage lock taken.
  void start(int floor, int wave, bool first = true) {
    InfiniteLogic::selectFloor = floor;
    WaveLogic::setCurWave(wave);
    DefenceLogic::isProcNow = true;
    Page_Stage::locked = true;
    DefenceStage::isAutoRepeat = true;
    // The flags above are all set before the request, so finding them false afterwards proves that
    // the answer's handling released them. The first argument decides whether is_first is sent.
    InfiniteLogic::reqInfiniteStart(first);
    settle();
  }
  // The state a failed start must leave: no overlay, guard and lock released, auto repeat off, and
  // no infinite battle set up. It relies on start having set the flags, and on no earlier success
  // having left the type at INFINITE.
  void expectRefused(const std::string& why) {
    EXPECT_EQ(loading->count, 0) << why;
    EXPECT_FALSE(DefenceLogic::isProcNow) << why;
    EXPECT_FALSE(Page_Stage::locked) << why;
    EXPECT_FALSE(DefenceStage::isAutoRepeat) << why;
    EXPECT_NE(InterDefence::type, InterDefence::DefenceType::INFINITE) << why;
  }

  // Declared in the fixture so that a test can seed it again and know the next draws.
  engine::Random random;
};

TEST_F(InfiniteLogicTest, StartAnswersWriteTheBattleInputs) {
  struct Case {
    const char* name;
    int floor;
    int wave;
    int objective;
    int script;
    int pool;
    std::string cond;
    std::vector<int> buffs;
  };
  // The pools drawn under the fixed seed: one index of each list.
  engine::Random same(42);
  // A second generator with the same seed predicts the draws, and the order matters: script pool
  // first, monster pool second. Floor 12 lists "4,5" and "6,7,8", so adding the index to 4 or 6
  // gives the id.
  const int script12 = 4 + same.range(0, 2);
  const int pool12 = 6 + same.range(0, 3);
  // Floor 12 draws from its pools at wave 4 and has no condition; at wave 5 the 101 of "boss,101"
  // replaces both pools and the objective turns from 1 to 4. Floor 1001 takes its boss script from
  // wave 1 on, and stays without buffs although the answer names the same buff set.
  const std::vector<Case> cases {
    { "material boss floor before wave 5", 12, 4, 1, script12, pool12, "", { 1, 0, 3, 0 } },
    { "material boss floor at wave 5", 12, 5, 4, 101, 101, "301*1", { 1, 0, 3, 0 } },
    { "level-up floor from wave 1, no buffs", 1001, 1, 4, 102, 102, "301*1", {} },
  };
  for (const Case& c : cases) {
    // Earlier cases may have used up draws, so the seed is set again just before the start to keep
    // the prediction valid.
    random.setSeed(42);
    reply("infinite/doInfiniteStart", kCrypt + kState + kCards);
    start(c.floor, c.wave);
    ASSERT_EQ(InterDefence::type, InterDefence::DefenceType::INFINITE) << c.name;
    EXPECT_EQ(InterDefence::defenceType, c.objective) << c.name;
    ASSERT_TRUE(InterDefence::map) << c.name;
    EXPECT_EQ(InterDefence::map->infGenScriptId, c.script) << c.name;
    EXPECT_EQ(InterDefence::map->infMonsterId, c.pool) << c.name;
    EXPECT_EQ(InterDefence::map->mapImageKey, "7") << c.name;
    EXPECT_EQ(InterDefence::map->length, 2100) << c.name;
    EXPECT_EQ(InterDefence::inf_boss_clear_cond, c.cond) << c.name;
    // A piece that is no number names buff 0; an id without a row stays
    // an empty entry the battle skips.
    std::vector<int> ids = buffIds();
    // An empty entry comes as -1 from buffIds and is folded into 0, so the expected list needs a
    // single mark for both the unreadable piece and the id without a row.
    for (int& id : ids) id = id < 0 ? 0 : id;
    EXPECT_EQ(ids, c.buffs) << c.name;
    // The view holds just the buffs that have a row: of "1,x,3,5" those are 1 and 3.
    EXPECT_EQ(InterDefence::infiniteBufView().size(), c.buffs.empty() ? 0u : 2u) << c.name;
    EXPECT_EQ(InterDefence::playerCardList.size(), 2u) << c.name;
    EXPECT_EQ(InterDefence::lastKey(), "k-1") << c.name;
    EXPECT_EQ(InterDefence::stageName, "F" + std::to_string(c.floor)) << c.name;
    EXPECT_EQ(InterDefence::enemyCastle, 3) << c.name;
    EXPECT_EQ(WaveLogic::maxWave, 5) << c.name;
    EXPECT_EQ(InfiniteData::playerInfiniteData->last_seq, 11) << c.name;
    EXPECT_EQ(loading->count, 0) << c.name;
    EXPECT_FALSE(DefenceLogic::isProcNow) << c.name;
    // Without this the type would still be INFINITE in the next case, and its first check would
    // pass even if that start had failed.
    InterDefence::reset();
  }
}

TEST_F(InfiniteLogicTest, StartsThatCannotSetUpABattleEndAsRefused) {
  struct Case {
    const char* name;
    int floor;
    int wave;
    std::string body;
    const char* log;
  };
  // The first five cases send a complete answer and fail on the floor's own data; the last three
  // use the sound floor 13 and fail on the answer. Floors 21 and 23 start at wave 5, because their
  // faulty boss fields are read only when the boss script applies.
  const std::vector<Case> cases {
    { "missing floor", 99, 1, kCrypt + kState + kCards, "no floor row 99" },
    { "empty pool list", 20, 1, kCrypt + kState + kCards, "empty pool list" },
    { "no readable monster pool", 22, 1, kCrypt + kState + kCards, "pool id 'y' unreadable" },
    { "boss field not a number", 21, 5, kCrypt + kState + kCards, "names no boss id" },
    { "boss card not a number", 23, 5, kCrypt + kState + kCards, "names no boss card" },
    { "no buff set", 13, 1,
      kCrypt +
          "<player_infinite><buf_group_id>8</buf_group_id>"
          "</player_infinite>" +
          kCards,
      "no buff set 8" },
    { "no player_infinite", 13, 1, kCrypt + kCards, "without \"player_infinite\"" },
    { "no card_list", 13, 1, kCrypt + kState, "without \"card_list\"" },
  };
  // One object is compared by pointer after each case, so even a record with equal contents would
  // count as a replacement.
  auto kept = std::make_shared<PlayerInfinite>();
  for (const Case& c : cases) {
    InfiniteData::SetPlayerInfiniteData(kept);
    // Old lines are dropped so that a match must come from this case.
    logLines.clear();
    reply("infinite/doInfiniteStart", c.body);
    start(c.floor, c.wave);
    expectRefused(c.name);
    EXPECT_TRUE(logged(c.log)) << c.name;
    EXPECT_EQ(InfiniteData::playerInfiniteData, kept) << c.name << ": the store is kept";
  }

  // A server error, a transport failure and a drop end the same way.
  fake->answerPrefix("/game/infinite/doInfiniteStart",
                     FakeAnswer::ok(answer("<message type=\"3\">ID_NO</message>")));
  // Floor 13 could be started with a full answer, so these three refusals come from the way the
  // request itself ends.
  start(13, 1);
  expectRefused("server error");
  // The count covers the whole test up to here: the server's message opened one popup, and the
  // refusals in the table opened none.
  EXPECT_EQ(popups.size(), 1u);
  fake->answerPrefix("/game/infinite/doInfiniteStart", FakeAnswer::status(503));
  start(13, 1);
  expectRefused("HTTP failure");
  fake->answerPrefix("/game/infinite/doInfiniteStart", FakeAnswer::noHeaders());
  start(13, 1);
  expectRefused("dropped");
}

TEST_F(InfiniteLogicTest, EveryRequestSendsItsParameters) {
  InfiniteLogic::selectFloor = 12;
  // Set by hand so that the first start has something to clear.
  InfiniteLogic::goNextFloor = true;
  InfiniteLogic::reqInfiniteStart(true);
  EXPECT_FALSE(InfiniteLogic::goNextFloor) << "a first start clears the next-wave mark";
  InfiniteLogic::reqInfiniteStart(false);
  InfiniteLogic::doInfiniteExitLose(3);
  // A first argument of 1 asks for the reward and marks all waves as cleared at once, before any
  // answer has come in; the settle call for these requests is further down.
  InfiniteLogic::doInfiniteExit(1, 4);
  EXPECT_TRUE(InfiniteLogic::all_wave_clear);
  InfiniteLogic::doInfiniteExit(0, 1);
  InfiniteLogic::doInstant(5);
  EXPECT_EQ(InfiniteLogic::currInfInfoModel, InfiniteData::getInfiniteInfoModel(12))
      << "the floor of the instant clear is stored for its result popup";
  InfiniteLogic::doGetRankReward(2, "m-7", {});
  InfiniteLogic::doGetPointReward(3, {});
  InfiniteLogic::refreshBufGroup({});
  InfiniteLogic::reqBuf3Unlock({});
  InfiniteLogic::reqInfiniteJoin();
  InfiniteLogic::doInfiniteMain({});
  InfiniteLogic::doPrevInfo();
  WaveLogic::setCurWave(2);
  // The fraction is cut off, not rounded: 37.9 is sent as 37.
  WaveLogic::remainTime = 37.9f;
  // The wave end reads its kill and unit counters from base2, so one has to exist before
  // doInfiniteEnd. Two counters get different values to show that each lands in its own parameter.
  InterDefence::base2 = std::make_shared<DMBase>(false);
  InterDefence::base2->cnt_kill_unit = 6;
  InterDefence::base2->cnt_fun3_unit2 = 1;
  InfiniteLogic::doInfiniteEnd(1);
  // One settle delivers the whole batch, and the recorded requests are compared afterwards in the
  // order they were made.
  settle();

  // A later start leaves is_first out instead of sending 0.
  EXPECT_EQ(sent("infinite/doInfiniteStart"),
            (std::vector<std::string> { "inf_seq=12&is_first=1", "inf_seq=12" }));
  // The losing exit asks for the reward too and puts isLose in front; the normal exit has no
  // isLose at all.
  EXPECT_EQ(sent("infinite/doExit"),
            (std::vector<std::string> { "isLose=1&getReward=1&numWave=3&inf_seq=12",
                                        "getReward=1&numWave=4&inf_seq=12",
                                        "getReward=0&numWave=1&inf_seq=12" }));
  EXPECT_EQ(lastSent("infinite/doInfiniteInstant"), "inf_seq=12&count=5");
  EXPECT_EQ(lastSent("infinite/doGetRankReward"), "type=2&inf_key=m-7");
  EXPECT_EQ(lastSent("infinite/doGetPointReward"), "con_id=3");
  // These take no parameters. The empty text still proves that they were sent, since lastSent
  // would otherwise return its marker.
  for (const char* bare : { "infinite/doRefreshBufGroup", "infinite/doUnlock", "infinite/doJoin",
                            "infinite/doInfinitemain", "infinite/doPrevInfo" })
    EXPECT_EQ(lastSent(bare), "") << bare;
  const std::string end = lastSent("infinite/doInfiniteEnd");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check. What follows "quest=" is left open.
  EXPECT_EQ(end.rfind("inf_seq=12&result=1&remainTime=37&last_key=&numWave=2&kill_unit=6&"
                      "kill_boss=0&cnt_castle_attack=0&cnt_defence_money=0&cnt_use_skill=0&"
                      "cnt_fun3_unit1=0&cnt_fun3_unit2=1&cnt_fun3_unit3=0&quest=",
                      0),
            0u)
      << end;
}

TEST_F(InfiniteLogicTest, AWonWaveListsTheEquipmentFirst) {
  const std::string body =
      "<equip_list><equip><id>71</id><equip_id>5</equip_id></equip><equip><id>72</id>"
      "<equip_id>6</equip_id></equip></equip_list><reward_item_list>"
      "<reward_item><type>Silver</type><id>0</id><amount>10</amount></reward_item>"
      "<reward_item><type>Cash</type><id>0</id><amount>2</amount></reward_item>"
      "<reward_item><type>WhetStone</type><id>0</id><amount>3</amount></reward_item>"
      "</reward_item_list>";
  const GameData::Answer read = GameData::read(answer(body));
  ASSERT_TRUE(read.ok);
  // Starts as true so that the false below must have been written by waveRewards.
  bool newName = true;
  auto won = InfiniteLogic::waveRewards(read.data, true, newName);
  // Two pieces of equipment plus three reward items. The equipment takes places 0 and 1, also as
  // RewardItem, and the others follow in the answer's order from place 2.
  ASSERT_EQ(won.size(), 5u);
  EXPECT_TRUE(std::dynamic_pointer_cast<RewardItem>(won[0]));
  EXPECT_EQ(std::dynamic_pointer_cast<RewardItem>(won[2])->type, "Silver");
  EXPECT_EQ(std::dynamic_pointer_cast<RewardItem>(won[4])->type, "WhetStone");
  EXPECT_FALSE(newName) << "pieces without a master row name nothing";
  auto lost = InfiniteLogic::waveRewards(read.data, false, newName);
  EXPECT_EQ(lost.size(), 3u) << "a lost wave lists the reward items only";
}

TEST_F(InfiniteLogicTest, AnswersLackingTheirRecordsStoreNothing) {
  // The stores start with known objects: this record is compared by pointer, and silver 5 would
  // become 900 if a player from an incomplete answer were stored.
  auto kept = std::make_shared<PlayerInfinite>();
  InfiniteData::SetPlayerInfiniteData(kept);
  auto player = std::make_shared<Player>();
  player->silver = 5;
  PlayerData::set(player, true);
  int called = 0;
  const std::string playerXml = "<player><id>1</id><silver>900</silver></player>";

  // The answer carries a valid player but not the other record this request needs. One missing
  // record must hold back the whole answer, so the player is not stored either.
  reply("infinite/doRefreshBufGroup", playerXml);
  InfiniteLogic::refreshBufGroup([&] { ++called; });
  settle();
  reply("infinite/doInfiniteInstant", playerXml);
  InfiniteLogic::doInstant(1);
  settle();
  reply("infinite/doExit", playerXml);
  // Asks for the reward, which sets all_wave_clear; the failed answer must leave it set, as
  // checked below.
  InfiniteLogic::doInfiniteExit(1, 2);
  settle();
  // Here the week's record is present and the ranking list is missing, so the week must not be
  // stored on its own.
  reply("infinite/doInfinitemain", "<inf_player_week><point>1</point></inf_player_week>");
  InfiniteLogic::doInfiniteMain([&] { ++called; });
  settle();
  // Neither of the two callbacks ran: they are kept for answers that were stored in full.
  EXPECT_EQ(called, 0);
  EXPECT_EQ(InfiniteData::playerInfiniteData, kept);
  EXPECT_EQ(PlayerData::get()->silver, 5);
  EXPECT_EQ(InfiniteData::infinitePlayerWeek, nullptr);
  EXPECT_EQ(loading->count, 0);
  EXPECT_TRUE(logged("without \"rank_item_list\""));
  EXPECT_TRUE(InfiniteLogic::all_wave_clear) << "kept for the exit sent again";

  // A wave end without its reward list stores nothing and still ends the
  // battle's screen.
  reply("infinite/doInfiniteEnd", playerXml +
                                      "<player_infinite><last_seq>9</last_seq>"
                                      "</player_infinite><infinite><seq>12</seq></infinite>");
  // The answer has player, infinite state and floor record, so only the reward list is missing.
  // Floor 12 must then have no stored record.
  InfiniteLogic::doInfiniteEnd(1);
  settle();
  EXPECT_EQ(InfiniteData::playerInfiniteData, kept);
  EXPECT_EQ(InfiniteData::GetInfinite(12), nullptr);
  EXPECT_EQ(PlayerData::get()->silver, 5);
  EXPECT_TRUE(logged("without \"reward_item_list\""));

  // A server error and a drop take the overlay down and run nothing.
  fake->answerPrefix("/game/infinite/doUnlock",
                     FakeAnswer::ok(answer("<message type=\"3\">ID_NO</message>")));
  // The counter is still 0 from the steps above, so one check at the end covers both failures.
  InfiniteLogic::reqBuf3Unlock([&] { ++called; });
  settle();
  fake->answerPrefix("/game/infinite/doUnlock", FakeAnswer::noHeaders());
  InfiniteLogic::reqBuf3Unlock([&] { ++called; });
  settle();
  EXPECT_EQ(called, 0);
  EXPECT_EQ(loading->count, 0);
}

TEST_F(InfiniteLogicTest, TheRankingClaimShowsWhatItAdded) {
  // The state before the claim. The answer raises whetstone from 120 to 170, a gain of 50, and
  // leaves silver at 700.
  auto before = std::make_shared<Player>();
  before->whetstone = 120;
  before->silver = 700;
  PlayerData::set(before, true);
  int done = 0;
  reply("infinite/doGetRankReward",
        "<player><id>1</id><whetstone>170</whetstone><silver>700</silver></player>"
        "<inf_guild_week><inf_key>w-1</inf_key><rank>3</rank></inf_guild_week>"
        "<inf_player_week><get_reward>1</get_reward></inf_player_week>");
  // One answer fills three places: the player, the guild's week and the player's own week, the
  // last two in the slots for the previous period. The callback runs once, after the answer is in.
  InfiniteLogic::doGetRankReward(1, "w-1", [&] { ++done; });
  settle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(PlayerData::get()->whetstone, 170);
  ASSERT_TRUE(InfiniteData::prevInfiniteGuildWeek);
  EXPECT_EQ(InfiniteData::prevInfiniteGuildWeek->rank, 3);
  EXPECT_EQ(InfiniteData::prevInfinitePlayerWeek->get_reward, 1);
  EXPECT_EQ(InfiniteData::infiniteGuildWeek, nullptr) << "the previous period's slots only";
}

TEST_F(InfiniteLogicTest, ThePreviousPeriodOpensTheRewardPopupOnlyWhenAsked) {
  int done = 0;
  // doPrevInfo takes no callback of its own and runs this static one, so it has to be set before
  // the call.
  InfiniteLogic::callbackPrevInfo = [&] { ++done; };
  const std::string body = "<inf_guild_month><inf_key>m-1</inf_key></inf_guild_month>";
  reply("infinite/doPrevInfo", body);
  InfiniteLogic::doPrevInfo();
  settle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(InfiniteData::prevInfiniteGuildMonth->inf_key, "m-1");
  // By default the answer is stored and reported without opening anything on layer 1.
  EXPECT_TRUE(GameView::popupDataDict[1].stack.empty());

  // The same answer is still in place, so this mark is the only difference from the first call.
  // The callback runs again, and the popup now lies on top of the layer.
  InfiniteLogic::prevInfoPopupOpen = true;
  InfiniteLogic::doPrevInfo();
  settle();
  EXPECT_EQ(done, 2);
  ASSERT_FALSE(GameView::popupDataDict[1].stack.empty());
  EXPECT_EQ(GameView::popupDataDict[1].stack.back()->key, "rank_reward");
}

}  // namespace
