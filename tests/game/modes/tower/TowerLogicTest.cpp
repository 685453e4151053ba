// The tower store: its tables and lookups with their defaults for absent
// keys, the met bosses by id and floor, the reset countdown into the
// tower reload, every action's path and parameters, and the answers: the
// join's door marks, gains and announcement, the give-up, reward, NPC and
// boss answers, and the answers that fail or lack their records.

#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "engine/io/KeyValueStore.h"
#include "modes/tower/TowerLogic.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "shell/GameView.h"
#include "shell/RemainTimer.h"
#include "shell/Volatile.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::answer;
using modestest::kNow;
using modestest::ModesTest;
using testkit::FakeAnswer;

// Drives the static tower store in two ways: tests fill its tables directly, or prepare an answer
// for a path, send an action and call settle() to have the answer handled. Results are read from
// the store, the door marks in the key-value store, the popup stack and the toast. The fixture
// counts change notices and page unlocks, which tells how far an answer got. The store is static,
// so steps within a test build on each other, and an answer must be set before the settle that
// uses it.
template <class T>
std::shared_ptr<T> row(int id) {
  auto r = std::make_shared<T>();
  r->id = id;
  return r;
}

std::shared_ptr<TowerInfoModel> floorRow(int tower, int seq, int silver, int medal) {
  auto r = std::make_shared<TowerInfoModel>();
  r->tower_id = tower;
  r->seq = seq;
  r->silver = silver;
  r->medal = medal;
  return r;
}

// All three rates are multipliers: r0 scales a floor's silver and r1 its medals, as the sums in
// the first test show.
std::shared_ptr<TowerEnhanceNum> level(int id, float power, float r0, float r1) {
  auto r = row<TowerEnhanceNum>(id);
  r->power_rate = power;
  r->reward0_rate = r0;
  r->reward1_rate = r1;
  return r;
}

std::shared_ptr<PlayerTowerBoss> met(int bossId, int floor) {
  auto r = std::make_shared<PlayerTowerBoss>();
  r->tower_boss_id = bossId;
  r->floor = floor;
  return r;
}

// initAt is an absolute time in seconds on the same clock as kNow, not a duration: kNow + 3 gives
// a countdown of 3.
std::shared_ptr<PlayerTower> tower(int curSeq, std::int64_t initAt = 0) {
  auto t = std::make_shared<PlayerTower>();
  t->cur_seq = curSeq;
  t->init_at = initAt;
  return t;
}

std::string towerXml(const std::string& fields) {
  return "<player_tower>" + fields + "</player_tower>";
}

std::string playerXml(int silver, int medal) {
  return "<player><id>1</id><tutorial>1</tutorial><silver>" + std::to_string(silver) +
         "</silver><tower_medal>" + std::to_string(medal) + "</tower_medal></player>";
}

class TowerLogicTest : public ModesTest {
protected:
  void SetUp() override {
    ModesTest::SetUp();
    GameView::init();
    GameView::registerLoading(loading);
    // Bare objects are enough as popups, since the tests look at which key lands on layer 1 and at
    // the arguments passed with it, not at the contents.
    for (const char* key : { "reward", "rewardget", "Base", "Decision" })
      GameView::registerPopup(engine::Object::create(key), key, 1);
    // The toast is built by hand, so its text component has to be wired up before toasts() can
    // read a message.
    engine::Object* t = engine::Object::create("volatile");
    toast = t->addComponent<Volatile>();
    toast->volatileMsg = engine::Object::create("txt_msg", t)->addComponent<engine::Text>();
    GameView::registerVolatile(toast);
    TowerLogic::onCallBack.add([this] { ++changes; });
    BattleHooks::get().towerPageUnlock = [this] { ++unlocks; };
    // Short lines make the expected toasts easy to write out. The $0 is replaced by the argument,
    // so "Run $0" with 3 gives "Run 3".
    playertest::loadTexts(
        "ID_PAGE_TOWER_MSG_TOWER_START,Run $0\nID_PAGE_TOWER_MSG_SELECT_NPC_VOL_MSG,Got $0\n");
  }
  void TearDown() override {
    // The unlock slot holds a lambda with this fixture's pointer, which must not stay in the
    // global hooks after the fixture is gone.
    BattleHooks::get() = BattleHooks {};
    ModesTest::TearDown();
  }

  // Matches by path prefix, so the parameters after the action do not matter. Setting the same
  // action again replaces its answer, which the case loops rely on.
  void reply(const std::string& action, const std::string& body) {
    fake->answerPrefix("/game/" + action, FakeAnswer::ok(answer(body)));
  }
  // The message on show counts only while isPlay is set; those still waiting follow in queue
  // order.
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    if (toast->isPlay) out.push_back(toast->volatileMsg->text());
    out.insert(out.end(), toast->queueList.begin(), toast->queueList.end());
    return out;
  }
  // Keys run from the bottom of the stack to its top, so back() is the popup the player sees.
  static std::vector<std::string> popupKeys() {
    std::vector<std::string> out;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack) out.push_back(v->key);
    return out;
  }
  // The -1 marks a key that was never written and keeps it apart from a door written as 0.
  static std::vector<int> doors() {
    std::vector<int> out;
    for (int i = 1; i <= 20; ++i)
      out.push_back(engine::KeyValueStore::current().getInt("tower_new_" + std::to_string(i), -1));
    return out;
  }

  Volatile* toast { nullptr };
  int changes { 0 };
  int unlocks { 0 };
};

TEST_F(TowerLogicTest, TablesAndLookupsWithTheirDefaults) {
  TowerLogic::initTowerModel({ row<TowerModel>(1) });
  // Floors come unsorted and from two towers, so the checks cover both the sorting and the filter
  // by tower.
  TowerLogic::initTowerInfo({ floorRow(1, 1, 15, 3), floorRow(1, 3, 25, 5), floorRow(1, 2, 0, 0),
                              floorRow(2, 1, 100, 100) });
  TowerLogic::SetTowerEnhanceNum(
      std::vector { level(3, 1.2f, 1.5f, 2.5f), level(1, 1.0f, 1, 1), level(2, 1.1f, 1, 1) });

  std::vector<int> seqs;
  for (const auto& f : TowerLogic::getTowerInfoList(1)) seqs.push_back(f->seq);
  EXPECT_EQ(seqs, (std::vector<int> { 3, 2, 1 })) << "the top floor first";
  EXPECT_TRUE(TowerLogic::getTowerInfoList(9).empty());
  EXPECT_EQ(TowerLogic::getTowerInfoModel(2, 1)->silver, 100);
  EXPECT_EQ(TowerLogic::getTowerInfoModel(9, 1), nullptr);
  EXPECT_EQ(TowerLogic::getTowerInfoModel(1, 7), nullptr);

  // 15 x 1.5 = 22.5 and 25 x 1.5 = 37.5, each cut before it is added.
  EXPECT_EQ(TowerLogic::GetAllAmountReward0InTower(1, 3), 59);
  // 3 x 2.5 = 7.5 and 5 x 2.5 = 12.5.
  EXPECT_EQ(TowerLogic::GetAllAmountReward1InTower(1, 3), 19);
  // The sum for an absent level is 0, although its reward rates on their own answer the neutral 1.
  EXPECT_EQ(TowerLogic::GetAllAmountReward0InTower(1, 8), 0) << "absent level";
  EXPECT_EQ(TowerLogic::GetAllAmountReward1InTower(9, 3), 0) << "tower without floors";
  // Kept per level until the floors or levels load again.
  EXPECT_EQ(TowerLogic::sumsByLevel.size(), 1u);
  // Loading floors drops the kept sums, so the next call computes with the rate set below.
  TowerLogic::initTowerInfo({ floorRow(1, 1, 100, 0) });
  TowerLogic::GetTowerEnhanceNum(3)->reward0_rate = 0.29f;
  // The float 0.29f lies slightly below 0.29. Multiplied by 100 in float it rounds to 29, while a
  // product in double would be about 28.9999992 and be cut to 28.
  EXPECT_EQ(TowerLogic::GetAllAmountReward0InTower(1, 3), 29) << "100 x 0.29";
  // Changing a row in place does not touch the kept sum; a fresh one would be 100 x 0.5 = 50.
  TowerLogic::GetTowerEnhanceNum(3)->reward0_rate = 0.5f;
  EXPECT_EQ(TowerLogic::GetAllAmountReward0InTower(1, 3), 29) << "kept";
  // Brings back the first floors and rate, so the 0 at the end of the test comes from the missing
  // levels alone.
  TowerLogic::initTowerInfo({ floorRow(1, 1, 15, 3), floorRow(1, 3, 25, 5), floorRow(1, 2, 0, 0) });
  TowerLogic::GetTowerEnhanceNum(3)->reward0_rate = 1.5f;

  // The percentage is the gain over 1, so 1.2 gives 20. An absent level has power rate 0 and
  // therefore gives -100 below.
  EXPECT_NEAR(TowerLogic::GetPowerRateToPercent(3), 20.0f, 1e-4);
  EXPECT_FLOAT_EQ(TowerLogic::GetTowerEnhancePowerRate(8), 0);
  EXPECT_FLOAT_EQ(TowerLogic::GetPowerRateToPercent(8), -100);
  EXPECT_FLOAT_EQ(TowerLogic::GetTowerEnhanceReward0Rate(8), 1);
  EXPECT_FLOAT_EQ(TowerLogic::GetTowerEnhanceReward1Rate(8), 1);
  // The bounds follow the ids, not the load order, which was 3, 1, 2.
  EXPECT_EQ(TowerLogic::GetMinTowerEnhance(), 1);
  EXPECT_EQ(TowerLogic::GetMaxTowerEnhance(), 3);

  // An absent list empties the table. This differs from setPlayerTower, where a null record keeps
  // the stored one.
  TowerLogic::SetTowerEnhanceNum(std::nullopt);
  EXPECT_FALSE(TowerLogic::GetMinTowerEnhance().has_value()) << "no difficulty rows: none";
  EXPECT_FALSE(TowerLogic::GetMaxTowerEnhance().has_value());
  EXPECT_EQ(TowerLogic::GetAllAmountReward0InTower(1, 3), 0);
}

TEST_F(TowerLogicTest, MetBossesByIdAndByTheirFloor) {
  // The null entry is skipped. Floor 0 means the boss stands on no floor, so it is found by id but
  // not by floor.
  TowerLogic::setPlayerTowerBoss({ met(1, 3), met(2, 0), nullptr });
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyBossID(2)->floor, 0);
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyFloor(0), nullptr) << "on no floor";
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyFloor(3)->tower_boss_id, 1);

  // Moved to floor 5: the floor-3 entry stays until the next whole list.
  TowerLogic::setPlayerTowerBossOne(met(1, 5));
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyFloor(5)->tower_boss_id, 1);
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyFloor(3)->tower_boss_id, 1);
  // A whole list replaces both lookups, so boss 1 is gone by id as well as by floor.
  TowerLogic::setPlayerTowerBoss({ met(2, 7) });
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyBossID(1), nullptr);
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyFloor(3), nullptr);
}

TEST_F(TowerLogicTest, ResetCountdownEndsInTheTowerReload) {
  // The countdown is init_at less the current time, here 3 seconds. The second argument set to
  // true holds back the change notice.
  TowerLogic::setPlayerTower(tower(1, kNow + 3), true);
  EXPECT_EQ(changes, 0) << "no notice asked for";
  EXPECT_EQ(TowerLogic::towerTimer.count, 3);
  EXPECT_EQ(TowerLogic::initAt, kNow + 3);

  // A reset already past leaves the running countdown alone.
  TowerLogic::setPlayerTower(tower(2, kNow - 10), false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(TowerLogic::towerTimer.count, 3);
  EXPECT_EQ(TowerLogic::playerTower->cur_seq, 2);

  TowerLogic::setPlayerTower(nullptr, false);
  EXPECT_EQ(TowerLogic::playerTower->cur_seq, 2) << "nothing to store keeps the record";

  // The reload's answer goes through the slot the install call fills.
  PlayerLogic::hooks.setPlayerTower = [](BeanPtr record, bool noCallback) {
    // The cast gives null for a record of another type, and setPlayerTower ignores null as shown
    // above.
    TowerLogic::setPlayerTower(std::dynamic_pointer_cast<PlayerTower>(record), noCallback);
  };
  // The new init_at is 86400 seconds after kNow. Ticks made by hand do not move the clock, so the
  // countdown starts at the full 86400.
  reply("player/PlayerTowerInfo", towerXml("<cur_seq>6</cur_seq><init_at>1700086400</init_at>"));
  // Three ticks use up the countdown of 3, and reaching zero sends the reload; the settle below
  // brings in its answer.
  for (int i = 0; i < 3; ++i) TowerLogic::towerTimer.onTick();
  settle();
  EXPECT_EQ(requestsTo("player/PlayerTowerInfo"), 1);
  EXPECT_EQ(TowerLogic::playerTower->cur_seq, 6) << "the reload's answer comes back here";
  EXPECT_EQ(TowerLogic::towerTimer.count, 86400) << "and counts toward the next reset";
}

TEST_F(TowerLogicTest, EveryActionSendsItsPathAndParameters) {
  struct Case {
    std::function<void()> send;
    const char* action;
    const char* param;
  };
  // Booleans travel as True and False. Both load calls share the older join's path and differ only
  // in isSkip.
  const std::vector<Case> cases = {
    { [] { TowerLogic::doTowerJoinNew(2, false); }, "tower/doTowerJoinNew",
      "lastEnhance=2&initSeq=False" },
    { [] { TowerLogic::doTowerJoinNew(1, true); }, "tower/doTowerJoinNew",
      "lastEnhance=1&initSeq=True" },
    { [] { TowerLogic::doTowerInit(); }, "tower/doTowerInit", "" },
    { [] { TowerLogic::doTowerInitAtClear({}); }, "tower/doTowerSetLadder", "" },
    { [] { TowerLogic::doTowerReward(); }, "tower/doTowerReward", "" },
    { [] { TowerLogic::doTowerNpc(5); }, "tower/doTowerNpc", "sid=5" },
    { [] { TowerLogic::doTowerLoadSkip(); }, "tower/doTowerJoin", "isSkip=True" },
    { [] { TowerLogic::doTowerLoad(); }, "tower/doTowerJoin", "isSkip=False" },
  };
  for (const Case& c : cases) {
    fake->clearRequests();
    c.send();
    // Checked before settle, because the loading must show from the moment of sending and not only
    // once the answer is in.
    EXPECT_EQ(loading->count, 1) << c.action;
    settle();
    EXPECT_EQ(sent(c.action), std::vector<std::string> { c.param }) << c.action;
    // Takes the loading away by hand, so the next case can expect a count of 1 again.
    GameView::removeLoading();
  }
  fake->clearRequests();
  TowerLogic::doTowerBossReward(2, {});
  settle();
  const auto boss = sent("tower/doTowerBossReward");
  ASSERT_EQ(boss.size(), 1u);
  // Finding the text at position 0 means the request starts with it; the value of quest is left
  // open.
  EXPECT_EQ(boss[0].rfind("bossId=2&quest=", 0), 0u) << boss[0];
}

TEST_F(TowerLogicTest, OlderJoinAsksOnlyWhenFloorsCanBeSkipped) {
  TowerLogic::initTowerModel({ [] {
    auto t = row<TowerModel>(1);
    t->last = 20;
    return t;
  }() });
  // At 5 there is nothing to skip yet, 20 is the tower's last floor and 25 lies past it, so all
  // three send at once without a question.
  for (int cur : { 5, 20, 25 }) {
    fake->clearRequests();
    TowerLogic::playerTower = tower(cur);
    TowerLogic::doTowerJoin();
    settle();
    EXPECT_EQ(sent("tower/doTowerJoin"), std::vector<std::string> { "isSkip=True" }) << cur;
    // The flag stays set after sending, since the handling of the answer reads it to choose the
    // skip notice.
    EXPECT_TRUE(TowerLogic::isSkip);
    GameView::removeLoading();
  }
  fake->clearRequests();
  TowerLogic::playerTower = tower(14);
  TowerLogic::doTowerJoin();
  // The question opens within the call, so no settle is needed, and nothing is sent until the
  // player chooses.
  EXPECT_EQ(popupKeys(), std::vector<std::string> { "Decision" });
  EXPECT_EQ(requestsTo("tower/doTowerJoin"), 0);
}

TEST_F(TowerLogicTest, JoinWritesTheDoorMarksAndAnnouncesWithoutGains) {
  PlayerData::set(std::make_shared<Player>(), true);
  reply("tower/doTowerJoinNew",
        playerXml(0, 0) + towerXml("<status>2</status><cur_seq>4</cur_seq><clear>2</clear>"));
  TowerLogic::doTowerJoinNew(1, false);
  settle();
  std::vector<int> expected(20, 0);
  // With cur_seq 4 the four cleared floors and the next one are marked 10, and floors 6 to 20 are
  // written as 0.
  for (int i = 0; i < 5; ++i) expected[static_cast<std::size_t>(i)] = 10;
  EXPECT_EQ(doors(), expected);
  EXPECT_EQ(toasts(), std::vector<std::string> { "Run 3" });
  EXPECT_TRUE(popupKeys().empty());
  EXPECT_EQ(changes, 2) << "the stored record, then the announcement";
  EXPECT_EQ(loading->count, 0);
}

TEST_F(TowerLogicTest, JoinGainsDecideBetweenAnnouncementAndRewardPopup) {
  struct Case {
    const char* what;
    std::string tower;
    bool skip;
    std::vector<std::string> popups;
  };
  // On a first run the reward popup begins at last_seq 11, while 10 is still only announced. A
  // cur_seq of 0 or a set start also leads to the plain announcement. With isSkip set, the skip
  // notice comes first and the rewards follow when it closes.
  const std::vector<Case> cases = {
    { "first run, last_seq 10",
      "<clear>0</clear><last_seq>10</last_seq><cur_seq>5</cur_seq>",
      false,
      {} },
    { "first run, last_seq 11",
      "<clear>0</clear><last_seq>11</last_seq><cur_seq>5</cur_seq>",
      false,
      { "reward" } },
    { "cleared, back at the bottom",
      "<clear>1</clear><last_seq>15</last_seq><cur_seq>0</cur_seq>",
      false,
      {} },
    { "announced by the server",
      "<clear>1</clear><last_seq>15</last_seq><cur_seq>3</cur_seq><start>1</start>",
      false,
      {} },
    { "older skip",
      "<clear>1</clear><last_seq>15</last_seq><cur_seq>3</cur_seq>",
      true,
      { "Base" } },
  };
  for (const Case& c : cases) {
    // Empties the layer and registers everything anew after init, so popups of the case before
    // cannot show up in this one's keys.
    GameView::ClearPopup(1);
    GameView::init();
    GameView::registerLoading(loading);
    for (const char* key : { "reward", "Base" })
      GameView::registerPopup(engine::Object::create(key), key, 1);
    // A toast still playing or queued from the previous case would be counted as this case's
    // announcement.
    toast->queueList.clear();
    toast->isPlay = false;
    // A fresh player keeps what one answer stored from reaching into the gains of the next case.
    PlayerData::set(std::make_shared<Player>(), true);
    TowerLogic::isSkip = c.skip;
    // Player values and money are the same in every case, so only the tower fields and isSkip
    // decide what is shown.
    reply("tower/doTowerJoinNew", playerXml(300, 20) + towerXml(c.tower + "<money>80</money>"));
    TowerLogic::doTowerJoinNew(1, false);
    settle();
    EXPECT_EQ(popupKeys(), c.popups) << c.what;
    // Exactly one of the two appears: the toast at once, or a popup that holds the toast back
    // until it is closed.
    EXPECT_EQ(toasts().size(), c.popups.empty() ? 1u : 0u) << c.what;
    std::vector<std::string> gains;
    for (const auto& g : TowerLogic::rewardListParam)
      gains.push_back(g->type.value_or("") + ":" + std::to_string(g->amount));
    EXPECT_EQ(gains, (std::vector<std::string> { "Silver:300", "TowerMedal:20", "Money:80" }))
        << c.what;
  }
  // The reward popup's close announces the run.
  const auto& stack = GameView::popupDataDict[1].stack;
  ASSERT_FALSE(stack.empty());
  // Follows the chain left by the last case: argument 2 of the skip notice opens the rewards, and
  // argument 1 of the rewards makes the announcement.
  GameView::Action close = GameView::argAction(stack.back()->data, 2);
  ASSERT_TRUE(close) << "the skip notice leads on to the rewards";
  close();
  ASSERT_EQ(popupKeys().back(), "reward");
  GameView::Action announce = GameView::argAction(GameView::popupDataDict[1].stack.back()->data, 1);
  ASSERT_TRUE(announce);
  announce();
  EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(TowerLogicTest, FailedOrIncompleteJoinKeepsTheRecordAndFreesThePage) {
  TowerLogic::playerTower = tower(7);
  // A telltale mark: rewriting the doors from cur_seq 7 would open floors 1 to 8 and set floor 9
  // to 0.
  engine::KeyValueStore::current().setInt("tower_new_9", 10);
  // The first body is a failed answer; the second succeeds and carries a player but no tower
  // record. Both must end the same way for the page.
  for (const std::string& body :
       { std::string("<message type=\"3\">ID_ERR</message>"), playerXml(50, 0) }) {
    unlocks = 0;
    reply("tower/doTowerJoinNew", body);
    TowerLogic::doTowerJoinNew(1, false);
    settle();
    EXPECT_EQ(unlocks, 1) << body;
    EXPECT_EQ(TowerLogic::playerTower->cur_seq, 7) << body;
    EXPECT_EQ(engine::KeyValueStore::current().getInt("tower_new_9", -1), 10) << body;
    EXPECT_EQ(loading->count, 0) << body;
    EXPECT_TRUE(toasts().empty()) << body;
  }
  EXPECT_TRUE(logged("without a tower record"));
}

TEST_F(TowerLogicTest, GiveUpAndRewardAnswersStoreWhatTheyCarry) {
  auto before = std::make_shared<Player>();
  before->silver = 5;
  PlayerData::set(before, true);
  TowerLogic::playerTower = tower(7);

  reply("tower/doTowerInit", playerXml(9, 0));
  TowerLogic::doTowerInit();
  settle();
  EXPECT_EQ(unlocks, 1) << "the give-up frees the page in every case";
  EXPECT_EQ(TowerLogic::playerTower->cur_seq, 7) << "no tower record: the state stays";
  EXPECT_EQ(PlayerData::get()->silver, 9);

  // This answer is the reverse of the give-up's: a tower and met bosses but no player, so each
  // record is stored on its own if present.
  reply("tower/doTowerReward",
        towerXml("<cur_seq>0</cur_seq>") +
            "<player_tower_boss_list><player_tower_boss><tower_boss_id>4</tower_boss_id>"
            "<floor>6</floor></player_tower_boss></player_tower_boss_list>");
  TowerLogic::doTowerReward();
  settle();
  EXPECT_EQ(TowerLogic::playerTower->cur_seq, 0);
  EXPECT_EQ(PlayerData::get()->silver, 9) << "no player record: the player stays";
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyFloor(6)->tower_boss_id, 4);
  // Still the one unlock from the give-up, because a successful collect does not free the page
  // through this slot.
  EXPECT_EQ(unlocks, 1);

  reply("tower/doTowerReward", "<message type=\"3\">ID_ERR</message>");
  TowerLogic::doTowerReward();
  settle();
  EXPECT_EQ(unlocks, 2) << "a failed collect frees the page";
  EXPECT_EQ(loading->count, 0);
}

TEST_F(TowerLogicTest, NpcAnswerToastsTheBuffTaken) {
  // The type decides how the value is written: type 2 turns 0.15 into 15%, type 1 shows 150 as it
  // is.
  auto rate = row<TowerNpcModel>(5);
  rate->name = "Speed";
  rate->type = 2;
  auto plain = row<TowerNpcModel>(6);
  plain->name = "Gold";
  plain->type = 1;
  TowerLogic::initTowerNpcModel({ rate, plain });
  struct Case {
    std::string fields;
    std::vector<std::string> toasts;
  };
  // The result_type is looked up as an NPC row id. Neither 0 nor the unknown 9 has a row, so no
  // toast appears, but the record is still stored.
  const std::vector<Case> cases = {
    { "<result_type>5</result_type><result_value>0.15</result_value>", { "Got Speed 15%" } },
    { "<result_type>6</result_type><result_value>150</result_value>", { "Got Gold 150" } },
    { "<result_type>0</result_type><result_value>3</result_value>", {} },
    { "<result_type>9</result_type><result_value>3</result_value>", {} },
  };
  for (const Case& c : cases) {
    toast->queueList.clear();
    toast->isPlay = false;
    // The counter runs on through all cases, so each one compares with its own starting value.
    const int before = changes;
    reply("tower/doTowerNpc", towerXml(c.fields));
    TowerLogic::doTowerNpc(5);
    settle();
    EXPECT_EQ(toasts(), c.toasts) << c.fields;
    EXPECT_EQ(changes, before + 2) << "stored, then rebuilt: " << c.fields;
  }
}

TEST_F(TowerLogicTest, OneShotCallbacksRunOnceForTheirOwnAnswer) {
  int ladder = 0, bosses = 0;
  reply("tower/doTowerSetLadder", towerXml("<cur_seq>1</cur_seq>"));
  TowerLogic::doTowerInitAtClear([&] { ++ladder; });
  settle();
  EXPECT_EQ(ladder, 1);

  reply("tower/doTowerBossReward",
        "<player_tower_boss><tower_boss_id>3</tower_boss_id><rewarded>1</rewarded>"
        "</player_tower_boss>");
  TowerLogic::doTowerBossReward(3, [&] { ++bosses; });
  settle();
  EXPECT_EQ(bosses, 1);
  // The single boss record in the answer also goes into the store, found by its boss id.
  EXPECT_EQ(TowerLogic::getPlayerTowerBossbyBossID(3)->rewarded, 1);
  // The answer set above still stands, so the same boss record arrives again, this time with an
  // empty callback.
  TowerLogic::doTowerBossReward(3, {});
  settle();
  EXPECT_EQ(bosses, 1) << "a second answer does not run the first request's callback";
  TowerLogic::doTowerInitAtClear({});
  settle();
  EXPECT_EQ(ladder, 1);
}

}  // namespace
