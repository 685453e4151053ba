/*
 * Drives the player store directly with hand-built records and checks what each setter changes
 * besides the record itself: countdowns, carried-over fields, the mail hook, change notices and
 * lookup tables. The store is static, so a later set call in a test builds on what the earlier
 * ones left. Countdowns are moved by calling onTick by hand, and expected counts follow from the
 * fixed time kNow. Small record types stand in for the real ones through the store's template
 * setters and getters.
 */
#include "protocol/PlayerData.h"

#include <algorithm>

#include "tests/game/protocol/PlayerTestSupport.h"

namespace {

using playertest::kNow;

// The mail hook writes into the fixture's vector, so a test can tell a call with zero counts from
// no call at all.
class PlayerDataTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    // 300 seconds per action point is the base of the countdown numbers below: an ap_update_at 100
    // seconds ago leaves 200.
    playertest::setConstants({ { "TimeAP", "300" } });
    PlayerData::hooks.setMailUnread = [this](int normal, int reward) {
      mail.push_back({ normal, reward });
    };
  }
  std::vector<std::pair<int, int>> mail;
};

// Records of later subsystems, reduced to what the store reads of them.
struct EventStage : Bean {
  std::int32_t event_ap { 0 };
  std::int32_t ap_update_remain { 0 };
  std::int32_t nextRemain { 0 };
  // The store reads ap_update_remain after calling this, so a test picks the coming remainder by
  // setting nextRemain, including -1 for nothing to wait for.
  void makeRemainTime() { ap_update_remain = nextRemain; }
};

// Shared log of countdown operations, so the order across records shows.
std::vector<std::string>* g_ops = nullptr;

// Starting and stopping write the tag into the shared log. Buffs replaced under the same buf_id
// stay distinguishable that way, and the order across records can be compared.
struct TimedBuf : Bean {
  std::int32_t buf_id { 0 };
  std::int32_t card_id { 0 };
  std::int64_t end_at { 0 };
  std::string tag;
  bool running { false };
  void initTimer() {
    running = true;
    // Without a log set, as in the card buff test, only the running flag changes.
    if (g_ops) g_ops->push_back("start " + tag);
  }
  void Clear() {
    running = false;
    if (g_ops) g_ops->push_back("stop " + tag);
  }
};

struct BufRow : Bean {
  std::int32_t id { 0 };
  std::int32_t type { 0 };
  float value { 0 };
  std::int32_t req_level { 0 };
};

struct StageRecord : Bean {
  std::int32_t section_id { 0 };
  std::int32_t stage_idx { 0 };
  std::int32_t try_count { 0 };
};

struct Mileage : Bean {
  std::int32_t mileage_id { 0 };
  std::int32_t point { 0 };
};

struct VipRow : Bean {
  std::int32_t level { 0 };
  bool parsed { false };
  // Sets a flag, so that the test can see that setVipModel called it on the row.
  void procReward() { parsed = true; }
};

struct BaseRow : Bean {
  std::int32_t id { 0 };
  std::int32_t level { 0 };
  float value { 0 };
};

// cardId defaults to 0 because player buffs are held by buf_id; the card buff test passes it as
// the key.
std::shared_ptr<TimedBuf> buf(int id, std::string tag, int cardId = 0) {
  auto b = std::make_shared<TimedBuf>();
  b->buf_id = id;
  b->card_id = cardId;
  b->tag = std::move(tag);
  return b;
}

std::shared_ptr<BufRow> row(int id, int type, float value, int reqLevel) {
  auto r = std::make_shared<BufRow>();
  r->id = id;
  r->type = type;
  r->value = value;
  r->req_level = reqLevel;
  return r;
}

// The first record sets both the counts and the completion handlers. Later records set counts
// again but leave the handlers alone.
TEST_F(PlayerDataTest, FirstSetArmsTheReloadCountdownsOnce) {
  auto first = player(5, 10, 60);
  first->ap_update_at = kNow - 100;
  first->day_init_at = kNow + 7200;
  PlayerData::set(first, false);
  EXPECT_EQ(PlayerData::get(), first);
  // 300 - (kNow - (kNow - 100)) = 200 seconds to the next point; the day timer gets the plain
  // difference of 7200.
  EXPECT_EQ(PlayerData::apTimer.count, 200);
  EXPECT_EQ(PlayerData::dayInitTimer.count, 7200);
  // Callbacks bound to the same function compare equal, so the handler can be identified without
  // firing it.
  const auto reload = TickGenerator::callback::bind(&PlayerLogic::reloadPlayerInfo);
  EXPECT_TRUE(PlayerData::apTimer.completeCall == reload);
  EXPECT_TRUE(PlayerData::dayInitTimer.completeCall == reload);

  // A handler a screen put there stays: later records do not re-arm.
  int custom = 0;
  PlayerData::apTimer.setCompleteCallback(TickGenerator::callback([&] { ++custom; }));
  PlayerData::set(player(5, 10, 60), false);
  // With the count at 1, a single tick completes the countdown and calls the handler.
  PlayerData::apTimer.setCount(1);
  PlayerData::apTimer.onTick();
  EXPECT_EQ(custom, 1);
}

// When points are full the record has no remainder, yet the countdown already running goes on and
// asks the server once more at its end.
TEST_F(PlayerDataTest, FullApLeavesTheRunningCountdownToSendOneLastReload) {
  fake->answer("/game/player/PlayerInfo", testkit::FakeAnswer::ok(playertest::answer("")));
  auto refilling = player(5, 59, 60);
  refilling->ap_update_at = kNow - 290;
  PlayerData::set(refilling, false);
  // 290 of 300 seconds have passed, which leaves 10.
  ASSERT_EQ(PlayerData::apTimer.count, 10);

  // 60 of 60 points gives the remainder -1, which must not overwrite the running count of 10.
  PlayerData::set(player(5, 60, 60), false);
  EXPECT_EQ(PlayerData::get()->ap_update_remain, -1);
  EXPECT_TRUE(PlayerData::apTimer.is_tick) << "a full record does not stop the countdown";
  EXPECT_EQ(PlayerData::apTimer.count, 10);
  // Ten ticks use up the count. The completion handler sends the request, and settle lets its
  // answer arrive before the log is read.
  for (int i = 0; i < 10; ++i) PlayerData::apTimer.onTick();
  settle();
  EXPECT_FALSE(PlayerData::apTimer.is_tick);
  ASSERT_EQ(urls().size(), 1u);
  EXPECT_NE(urls()[0].find("player/PlayerInfo?seq="), std::string::npos);
}

TEST_F(PlayerDataTest, SetCarriesPremiumFieldsMailCountsAndTheSavedName) {
  // The server number becomes the end of the key for the saved name, hence savedPlayerName2 below.
  Setting::curServerNum = 2;
  auto old = player(5);
  old->premiumAt3 = 333;
  old->premiumGetCount2 = 22;
  old->appremiumSilver1 = 11;
  old->appremiumAt2 = 444;
  // The premium fields of this record are what the next set has to copy into its successor.
  PlayerData::set(old, true);

  auto next = player(6);
  next->name = "Hero";
  next->mail_unread = 4;
  next->mail_unread_reward = 2;
  next->mail_unread_chk = 1;
  next->premiumAt3 = 999;  // answers never carry these; the held state wins
  int notices = 0;
  PlayerData::onCallBack.add(TickGenerator::callback([&] { ++notices; }));
  PlayerData::set(next, true);

  EXPECT_EQ(next->premiumAt3, 333);
  EXPECT_EQ(next->premiumGetCount2, 22);
  EXPECT_EQ(next->appremiumSilver1, 11);
  EXPECT_EQ(next->appremiumAt2, 444);
  // With mail_unread_chk set, the counts go to the hook once and are then zeroed in the record
  // together with the flag.
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0], std::make_pair(4, 2));
  EXPECT_EQ(next->mail_unread, 0);
  EXPECT_EQ(next->mail_unread_reward, 0);
  EXPECT_EQ(next->mail_unread_chk, 0);
  EXPECT_EQ(notices, 0) << "noCallback suppresses the notice";
  EXPECT_EQ(engine::KeyValueStore::current().getString("savedPlayerName2"), "LV 6.\nHero");

  // The same path with the flag at 0: the hook is not called and the count of 9 stays in the
  // record. noCallback is false this time, so the one notice comes from here.
  auto quiet = player(6);
  quiet->mail_unread = 9;
  quiet->mail_unread_chk = 0;
  PlayerData::set(quiet, false);
  EXPECT_EQ(mail.size(), 1u) << "mail store left alone without the flag";
  EXPECT_EQ(quiet->mail_unread, 9);
  EXPECT_EQ(notices, 1);
}

// The list is copied before it runs. The first handler adds "late" and removes b, yet b still runs
// in this round and "late" does not.
TEST_F(PlayerDataTest, ChangeNoticeRunsInOrderOnASnapshot) {
  std::vector<std::string> order;
  TickGenerator::callback b([&] { order.push_back("b"); });
  TickGenerator::callback late([&] { order.push_back("late"); });
  PlayerData::onCallBack.add(TickGenerator::callback([&] {
    order.push_back("a");
    PlayerData::onCallBack.add(late);
    PlayerData::onCallBack.remove(b);
  }));
  PlayerData::onCallBack.add(b);
  PlayerData::callBack();
  EXPECT_EQ(order, (std::vector<std::string> { "a", "b" }));
  order.clear();
  PlayerData::onCallBack.clear();
  PlayerData::onCallBack.add(late);
  // Adding the same callback twice is allowed and makes it run twice.
  PlayerData::onCallBack.add(late);
  PlayerData::callBack();
  EXPECT_EQ(order, (std::vector<std::string> { "late", "late" }));
}

// Storing the record computes its remainder, restarts the timer if that is positive, and sends the
// notice either way.
TEST_F(PlayerDataTest, EventStageAlwaysNotifiesAndRestartsOnlyOnAPositiveRemainder) {
  PlayerData::bindEventStage<EventStage>();
  int notices = 0;
  PlayerData::onCallBack.add(TickGenerator::callback([&] { ++notices; }));
  auto stage = std::make_shared<EventStage>();
  stage->nextRemain = 40;
  PlayerData::setPlayerEventStage(stage);
  EXPECT_EQ(PlayerData::getPlayerEventStage<EventStage>(), stage);
  EXPECT_EQ(PlayerData::eventApTimer.count, 40);
  EXPECT_TRUE(PlayerData::eventApTimer.completeCall ==
              TickGenerator::callback::bind(&PlayerLogic::reloadPlayerEventStage));

  stage->nextRemain = -1;
  PlayerData::setPlayerEventStage(stage);
  EXPECT_EQ(notices, 2) << "also for the record already held";
  // The remainder -1 leaves the timer at 40, the count from the first call.
  EXPECT_EQ(PlayerData::eventApTimer.count, 40);
}

// The first row of the type is taken without a level check. Later rows replace it only if their
// value is greater and their req_level is within the player's level, here 10.
TEST_F(PlayerDataTest, SelectBufModelStartsFromTheFirstRow) {
  PlayerData::set(player(10), true);
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<BufRow>> rows;
    int expectedId;
  } cases[] = {
    { "first row beats a smaller later value", { row(1, 3, 5, 99), row(2, 3, 3, 1) }, 1 },
    { "greater value out of level reach is skipped",
      { row(1, 3, 1, 1), row(2, 3, 4, 20), row(3, 3, 2, 1) },
      3 },
  };
  for (const Case& c : cases) {
    PlayerData::setModel(c.rows);
    auto chosen = PlayerData::selectBufModel<BufRow>(3);
    ASSERT_TRUE(chosen) << c.what;
    EXPECT_EQ(chosen->id, c.expectedId) << c.what;
  }
  // A type without rows gives null.
  EXPECT_FALSE(PlayerData::selectBufModel(8));
}

// The rows are mixed on purpose: types 1 and 2 come back in ascending id, while type 3 keeps 8
// before 2 as in the table.
TEST_F(PlayerDataTest, BufTypesOneAndTwoSortByIdOthersKeepTableOrder) {
  PlayerData::setModel(std::vector { row(9, 1, 1, 0), row(4, 1, 1, 0), row(8, 3, 1, 0),
                                     row(2, 3, 1, 0), row(7, 2, 1, 0), row(5, 2, 1, 0) });
  auto ids = [](int type) {
    std::vector<int> out;
    const auto rows = PlayerData::getBufModelListByType<BufRow>(type);
    for (const auto& r : rows.value()) out.push_back(r->id);
    return out;
  };
  EXPECT_EQ(ids(1), (std::vector { 4, 9 }));
  EXPECT_EQ(ids(2), (std::vector { 5, 7 }));
  EXPECT_EQ(ids(3), (std::vector { 8, 2 }));
  // A type without rows has no list at all, which differs from an empty one, so callers must test
  // the optional before using it.
  EXPECT_FALSE(PlayerData::getBufModelListByType(4).has_value());
  EXPECT_EQ(PlayerData::getBufModel<BufRow>(8)->type, 3);
}

// Each replaced or dropped buff must have its countdown stopped, or it would go on running without
// being held.
TEST_F(PlayerDataTest, ActiveBuffsReplaceStopAndClearTheirCountdowns) {
  std::vector<std::string> ops;
  g_ops = &ops;
  auto a = buf(1, "a");
  auto b = buf(2, "b");
  PlayerData::setBufList(std::vector { a, b }, true);
  auto a2 = buf(1, "a2");
  PlayerData::setBufOne(a2);
  // a2 shares buf_id 1 with a, so a is stopped before a2 starts; b is not touched.
  EXPECT_EQ(ops, (std::vector<std::string> { "start a", "start b", "stop a", "start a2" }));
  EXPECT_EQ(PlayerData::getBuf<TimedBuf>(1), a2);

  PlayerData::setBufList(std::vector { buf(3, "c") }, false);
  EXPECT_EQ(PlayerData::getBufList().size(), 3u) << "isFirst false keeps the others";

  PlayerData::setModel(std::vector { row(1, 1, 0.5f, 0), row(2, 1, 0.25f, 0) });
  // Active buffs 1 and 2 have master rows of type 1, so 0.5 + 0.25 = 0.75. Buff 3 adds nothing.
  EXPECT_FLOAT_EQ(PlayerData::getBanqBufType(1), 0.75f) << "buff 3 has no master row";

  ops.clear();
  // isFirst true drops the whole held set first: all three are stopped before the new one starts.
  PlayerData::setBufList(std::vector { buf(4, "d") }, true);
  EXPECT_EQ(ops, (std::vector<std::string> { "stop a2", "stop b", "stop c", "start d" }));
  EXPECT_FALSE(a2->running);
  ops.clear();
  PlayerData::bufClear();
  EXPECT_EQ(ops, (std::vector<std::string> { "stop d" }));
  EXPECT_TRUE(PlayerData::getBufList().empty());
  EXPECT_FLOAT_EQ(PlayerData::getBanqBufType(1), 0.0f);
  // The log is a local vector, so the global pointer must be cleared before it goes out of scope.
  g_ops = nullptr;
}

// The two buffs differ in buf_id but share card 500, so the second replaces the first and stops
// it. A card holds one buff at a time.
TEST_F(PlayerDataTest, CardBuffsAreKeyedByCard) {
  auto first = buf(1, "x", 500);
  auto second = buf(2, "y", 500);
  PlayerData::setCardBufList(std::vector { first }, true);
  PlayerData::setBufCardOne(second);
  EXPECT_FALSE(first->running);
  EXPECT_EQ(PlayerData::getBufCard<TimedBuf>(500), second);
  EXPECT_EQ(PlayerData::getBufCardList().size(), 1u);
  PlayerData::bufCardClear();
  EXPECT_FALSE(second->running);
  EXPECT_FALSE(PlayerData::getBufCard(500));
}

// Covers tables looked up by id and level, by VIP level and by player level, including what each
// gives for a missing key.
TEST_F(PlayerDataTest, MasterTablesAnswerByKey) {
  auto base = std::make_shared<BaseRow>();
  base->id = 3;
  base->level = 2;
  base->value = 1.25f;
  PlayerData::setDefenceBaseModel(std::vector { base });
  EXPECT_FLOAT_EQ(PlayerData::getDefenceBase(3, 2), 1.25f);
  logLines.clear();
  // A missing pair gives 0 and one log line rather than an error the caller has to handle. The log
  // is cleared first so that the count belongs to this call.
  EXPECT_FLOAT_EQ(PlayerData::getDefenceBase(3, 9), 0.0f);
  EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Wrong defence base data Request"), 1);

  auto vip1 = std::make_shared<VipRow>();
  vip1->level = 1;
  auto vip0 = std::make_shared<VipRow>();
  PlayerData::setVipModel(std::vector { vip1, vip0 });
  EXPECT_TRUE(vip1->parsed);
  EXPECT_EQ(PlayerData::getVipModel<VipRow>(0), vip0);
  // The list keeps the order it was given, level 1 before level 0, while the lookup goes by level.
  EXPECT_EQ(PlayerData::getVipModelList<VipRow>()->front(), vip1);
  PlayerData::setVipModel(std::vector<std::shared_ptr<VipRow>> {});
  // Setting an empty table leaves no list, not an empty one.
  EXPECT_FALSE(PlayerData::getVipModelList().has_value());

  std::vector<std::shared_ptr<PlayerLevelNum>> levels;
  for (int lv : { 5, 6, 7, 8 }) {
    auto r = std::make_shared<PlayerLevelNum>();
    r->level = lv;
    r->lord_point = lv * 10;
    levels.push_back(r);
  }
  PlayerData::setPlayerLevelNum(levels);
  EXPECT_EQ(PlayerData::getTotalLevelupLordPoint(5, 5), 0);
  // The start level is left out and the target counted: 60 for level 6 plus 70 for level 7. Equal
  // or reversed levels give 0.
  EXPECT_EQ(PlayerData::getTotalLevelupLordPoint(5, 7), 130);
  EXPECT_EQ(PlayerData::getTotalLevelupLordPoint(7, 5), 0);
  EXPECT_EQ(PlayerData::getPlayerMaxLevel(), 8);
  EXPECT_EQ(PlayerData::getPlayerLevelNum(6)->lord_point, 60);
  EXPECT_FALSE(PlayerData::getPlayerLevelNum(9));
}

// The hook names the rows that belong to a section, and tries are summed over those, hard rows
// included. A row without a held record counts as 0.
TEST_F(PlayerDataTest, StageTriesSumOverTheSectionsRows) {
  PlayerData::hooks.stageRowsInSection = [](int sectionId) {
    // Normal rows of the section and the hard rows filed under section 900.
    return std::vector<PlayerData::StageRow> {
      { sectionId, 1 }, { sectionId, 2 }, { sectionId, 3 }, { 900, 1 }, { 900, 2 }
    };
  };
  auto rec = [](int section, int idx, int tries) {
    auto s = std::make_shared<StageRecord>();
    s->section_id = section;
    s->stage_idx = idx;
    s->try_count = tries;
    return s;
  };
  auto live = rec(4, 1, 1);
  PlayerData::setStage(std::vector { live, rec(4, 2, 2), rec(900, 1, 5), rec(7, 1, 50) });
  // 1 + 2 from section 4 plus 5 from the hard row (900, 1). The 50 tries of section 7 are not
  // among the hook's rows.
  EXPECT_EQ(PlayerData::GetTotalStageTryCountInSection(4), 8);
  // For one index the normal and the hard row are added: 1 + 5. Index 3 has a row but no record,
  // hence 0 below.
  EXPECT_EQ(PlayerData::GetStageTryCount(4, 1), 6);
  EXPECT_EQ(PlayerData::GetStageTryCount(4, 3), 0);
  live->try_count = 3;
  // Nothing is summed in advance: raising the held record to 3 gives 3 + 5.
  EXPECT_EQ(PlayerData::GetStageTryCount(4, 1), 8) << "read from the held record";
  PlayerData::setStage(std::vector { rec(4, 3, 1) });
  EXPECT_FALSE(PlayerData::getStage(4, 1)) << "setStage replaces the table";
}

// A new list is merged by mileage_id: id 1 is absent from the second list and keeps 10, while id 2
// is overwritten with 25.
TEST_F(PlayerDataTest, GachaMileageIsNeverRemoved) {
  auto m = [](int id, int point) {
    auto r = std::make_shared<Mileage>();
    r->mileage_id = id;
    r->point = point;
    return r;
  };
  PlayerData::setGachaMileage(std::vector { m(1, 10), m(2, 20) });
  PlayerData::setGachaMileage(std::vector { m(2, 25) });
  PlayerData::setGachaMileageOne(m(3, 30));
  EXPECT_EQ(PlayerData::getGachaMileageOne<Mileage>(1)->point, 10);
  EXPECT_EQ(PlayerData::getGachaMileageOne<Mileage>(2)->point, 25);
  EXPECT_EQ(PlayerData::getGachaMileageOne<Mileage>(3)->point, 30);
}

// getResourceList constructs its rows from six arguments in this order, so a row type used with it
// needs a matching constructor.
struct ResourceItemRow {
  ResourceItemRow(std::string t, std::string n, int c, int m, std::string d, std::string g)
      : type(std::move(t)),
        name(std::move(n)),
        count(c),
        max_count(m),
        desc(std::move(d)),
        getPlace(std::move(g)) {}
  std::string type, name;
  int count, max_count;
  std::string desc, getPlace;
};

// A configured name may be a text key or plain text: ID_MEDAL is looked up and gives the loaded
// word, while "Points" has no entry and is shown as it stands.
TEST_F(PlayerDataTest, ResourceListAddsGachaRowsOnlyWithAGachaRecord) {
  playertest::setConstants(
      { { "ValueMedalName", "ID_MEDAL" }, { "MaxMedal", "999" }, { "ValuePointName", "Points" } });
  playertest::loadTexts("ID_MEDAL,메달\nID_POPUP_OTHERRESOURCE_MSG_GETPLACE_MEDAL,PvP\n");
  auto p = player(3);
  p->medal = 42;
  PlayerData::set(p, true);
  auto types = [](const std::vector<ResourceItemRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.type);
    return out;
  };
  auto rows = PlayerData::getResourceList<ResourceItemRow>();
  EXPECT_EQ(types(rows), (std::vector<std::string> { "tower_medal", "medal", "GradeUpArmyItem",
                                                     "Talent", "LordPoint", "InstantTicket" }));
  EXPECT_EQ(rows[1].name, "메달");
  EXPECT_EQ(rows[1].count, 42);
  EXPECT_EQ(rows[1].max_count, 999);
  EXPECT_EQ(rows[1].getPlace, "PvP");

  // Once the hook returns a record, the point row goes to the front and three gacha rows come
  // before LordPoint, making ten rows instead of six.
  PlayerData::hooks.playerGacha = [] {
    return std::optional(PlayerData::GachaPoints { 7, 8, 9, 10 });
  };
  rows = PlayerData::getResourceList<ResourceItemRow>();
  EXPECT_EQ(types(rows),
            (std::vector<std::string> { "point", "tower_medal", "medal", "GradeUpArmyItem",
                                        "Talent", "GachaPoint", "GachaPointSkill",
                                        "GachaPointReward", "LordPoint", "InstantTicket" }));
  EXPECT_EQ(rows[0].count, 7);
  EXPECT_EQ(rows[0].name, "Points");
  // Of the four values given, the first lands in the point row and the last in GachaPointReward at
  // index 7.
  EXPECT_EQ(rows[7].count, 10);
}

}  // namespace
