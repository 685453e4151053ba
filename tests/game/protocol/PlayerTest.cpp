/*
 * Checks the player record: decoding it from answer XML, counting down against the frozen clock,
 * looking up values derived from its fields, and merging purchase entries into it. The decode test
 * goes through playertest::decode, while the others build a Player, set its fields and call its
 * methods directly. Constants, localised texts and Player::iapHooks are shared static state. The
 * fixture resets them around each test, so a test can install what it needs and leave it in place.
 */
#include "protocol/Player.h"

#include <set>

#include "tests/game/protocol/PlayerTestSupport.h"

namespace {

using playertest::kNow;
class PlayerTest : public playertest::PlayerRoadTest {};

// The purchase subsystem's premium entry, as updatePremium reads it.
struct IapEntry {
  // The tests fill this struct by position, so member order matters: in { "appremium2", 30, 50, 1,
  // 1234, 2, 0, 700 } the 30 lands in left and the 700 in silver.
  std::string key;
  std::int32_t left { 0 };
  std::int32_t cash { 0 };
  std::int32_t possible { 0 };
  std::int64_t buy_at { 0 };
  std::int32_t get_count { 0 };
  std::int64_t next_get_at { 0 };
  std::int32_t silver { 0 };
};

TEST_F(PlayerTest, PlayerDecodesEveryKindAndKeepsAbsentFields) {
  auto p = playertest::decode<Player>(playertest::fixture("player/PlayerInfo.xml"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->id, 1001);
  EXPECT_EQ(p->name, "용사");
  EXPECT_EQ(p->ap_update_at, 1700000000);
  // 5000000000 does not fit in 32 bits, so this fails if the field or its decoding is narrowed.
  EXPECT_EQ(p->war_ladder, 5000000000LL);
  EXPECT_FLOAT_EQ(p->vip_battle_atk, 1.5f);
  EXPECT_EQ(p->param_deploy, "1,2,3");
  EXPECT_EQ(p->grade_up_army, 7);
  // Pins the size of the field table; registering or dropping a Player field means changing this
  // number too.
  EXPECT_EQ(Bean::classOf<Player>()->fields.size(), 143u);

  // Only level is asserted as read here; fields without an element keep the values a new Player
  // starts with.
  auto sparse = playertest::decode<Player>(
      playertest::answer("<player><level>3</level><extra>9</extra></player>"));
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->level, 3);
  EXPECT_EQ(sparse->silver, 0);
  EXPECT_EQ(sparse->name, "");
  // Client-side fields are never read from an answer.
  auto client = playertest::decode<Player>(
      playertest::answer("<player><premium>5</premium><ap_update_remain>9</ap_update_remain>"
                         "</player>"));
  ASSERT_TRUE(client);
  EXPECT_EQ(client->premium, 0);
  EXPECT_EQ(client->ap_update_remain, 0);
}

TEST_F(PlayerTest, MakeRemainTimeCountsToTheNextApPoint) {
  // One AP period is 300 s here, so a step taken at kNow - 100 leaves 300 - 100 = 200. At exactly
  // 300 s or later the result is -1, not 0 or a negative remainder, the same value as for full AP
  // or no refill running.
  playertest::setConstants({ { "TimeAP", "300" } });
  struct Case {
    const char* what;
    int ap, maxAp;
    std::int64_t updateAt;
    int expected;
  } cases[] = {
    { "full AP, whatever the time", 60, 60, kNow - 10, -1 },
    { "above the cap", 70, 60, kNow - 10, -1 },
    { "no refill running", 10, 60, 0, -1 },
    { "step 100 s ago", 10, 60, kNow - 100, 200 },
    { "step exactly one period ago", 10, 60, kNow - 300, -1 },
    { "step long past", 10, 60, kNow - 5000, -1 },
  };
  for (const Case& c : cases) {
    // A new Player for each case keeps one case's remainder from passing as the next one's result.
    Player p;
    p.ap = c.ap;
    p.max_ap = c.maxAp;
    p.ap_update_at = c.updateAt;
    p.makeRemainTime();
    EXPECT_EQ(p.ap_update_remain, c.expected) << c.what;
  }
}

TEST_F(PlayerTest, MakeRemainTimeLeavesTheDailyRemainderWithoutAResetTime) {
  Player p;
  // 77 is only a marker: it survives while day_init_at is unset, which shows that the method
  // leaves the field alone instead of writing 0 or -1.
  p.day_init_remain = 77;
  p.makeRemainTime();
  EXPECT_EQ(p.day_init_remain, 77);
  // With the clock frozen at kNow the remainder is exactly 3600, with no tolerance needed.
  p.day_init_at = kNow + 3600;
  p.makeRemainTime();
  EXPECT_EQ(p.day_init_remain, 3600);
}

TEST_F(PlayerTest, DerivedLookups) {
  Player p;
  struct Least {
    int wei, shu, wu, expected;
  } least[] = { { 5, 5, 5, 1 }, { 5, 3, 3, 2 }, { 3, 5, 3, 1 }, { 5, 5, 4, 3 }, { 2, 1, 9, 2 } };
  for (const Least& c : least) {
    p.wei_count = c.wei;
    p.shu_count = c.shu;
    p.wu_count = c.wu;
    EXPECT_EQ(p.getTypeLeast(), c.expected) << c.wei << "," << c.shu << "," << c.wu;
  }

  // For day 3 the maximum applies when cur_week is 3 or 7. With cur_week at 4 the same question
  // gives 0.
  p.week_count_max = 4;
  p.cur_week = 3;
  EXPECT_EQ(p.getWeekMaxCount(3), 4);
  p.cur_week = 7;
  EXPECT_EQ(p.getWeekMaxCount(3), 4);
  p.cur_week = 4;
  EXPECT_EQ(p.getWeekMaxCount(3), 0);
  p.week_count_wed = 2;
  p.week_count_sun = 6;
  EXPECT_EQ(p.getWeekCount(3), 2);
  EXPECT_EQ(p.getWeekCount(7), 6);
  EXPECT_EQ(p.getWeekCount(8), 0);

  p.last_section = 12;
  p.last_stage = 5;
  // The section counts in thousands: 12 * 1000 + 5 = 12005.
  EXPECT_EQ(p.getNormalLastStage(), 12005);

  p.atk_scroll = 1;
  p.support_scroll = 3;
  p.levelup_piece_bow = 22;
  p.levelup_piece_car = 77;
  EXPECT_EQ(p.GetScroll(1), 1);
  EXPECT_EQ(p.GetScroll(3), 3);
  // A kind without a matching field gives 0, as does piece 0 below.
  EXPECT_EQ(p.GetScroll(4), 0);
  EXPECT_EQ(p.GetLevelupPiece(2), 22);
  EXPECT_EQ(p.GetLevelupPiece(7), 77);
  EXPECT_EQ(p.GetLevelupPiece(0), 0);

  // Positions count from 1, one character each: '0' gives 0, '1' gives 1 and a character that is
  // no digit gives -1. Position 4 is past the end and gives 0, as does an empty string.
  p.first_cash = "01x";
  EXPECT_EQ(p.getFirstCashOne(1), 0);
  EXPECT_EQ(p.getFirstCashOne(2), 1);
  EXPECT_EQ(p.getFirstCashOne(3), -1);
  EXPECT_EQ(p.getFirstCashOne(4), 0);
  p.first_cash.clear();
  EXPECT_EQ(p.getFirstCashOne(1), 0);

  // Matching is case-sensitive, so "korean" gives 0 just like an empty text or the word "null".
  for (auto [text, expected] : { std::pair { "", 0 },
                                 { "null", 0 },
                                 { "English", 1 },
                                 { "Korean", 2 },
                                 { "Japanese", 3 },
                                 { "korean", 0 } }) {
    p.guild_master_locale = text;
    EXPECT_EQ(p.getGuildMasterLocale(), expected) << text;
  }
}

TEST_F(PlayerTest, GuildNameFallsBackToTheLocalisedText) {
  playertest::loadTexts("ID_COMMON_CONST_MSG_GUILD_NONE,길드 없음\n");
  Player p;
  EXPECT_EQ(p.getGuildName(), "길드 없음");
  p.guild_name = "Red";
  EXPECT_EQ(p.getGuildName(), "Red");
}

TEST_F(PlayerTest, UpdatePremiumTouchesOnlyTheListedSubscriptions) {
  Player p;
  // Markers for subscriptions missing from the list; an update that cleared unlisted ones would
  // lose the 9 and the 8.
  p.premium = 9;
  p.appremium1 = 8;
  auto ap2 = std::make_shared<IapEntry>(IapEntry { "appremium2", 30, 50, 1, 1234, 2, 0, 700 });
  auto other = std::make_shared<IapEntry>(IapEntry { "vip", 1, 1, 1, 1, 1, 0, 1 });
  p.updatePremium(std::vector { ap2, other });
  EXPECT_EQ(p.appremium2, 30);
  EXPECT_EQ(p.appremiumAp2, 50);
  EXPECT_EQ(p.appremiumSilver2, 700);
  EXPECT_EQ(p.appremiumPoss2, 1);
  EXPECT_EQ(p.appremiumAt2, 1234);
  EXPECT_EQ(p.appremiumGetCount2, 2);
  EXPECT_EQ(p.premium, 9);
  EXPECT_EQ(p.appremium1, 8);
  EXPECT_EQ(p.getApPremiumGet(), 1);
  // premium is 9 here, so a count left on the subscription is not enough to make this 1.
  EXPECT_EQ(p.getPrimiumGet(), 0);

  auto p3 = std::make_shared<IapEntry>(IapEntry { "premium3", 4, 100, 1, 99, 3, 0, 0 });
  p.updatePremium(std::optional(std::vector { p3 }));
  EXPECT_EQ(p.premium3, 4);
  EXPECT_EQ(p.premiumCash3, 100);
  EXPECT_EQ(p.premiumAt3, 99);
  EXPECT_EQ(p.getPrimiumGet(), 1);
  // An empty optional means no list arrived, and the earlier values stay.
  p.updatePremium(std::optional<std::vector<std::shared_ptr<IapEntry>>>());
  EXPECT_EQ(p.premium3, 4);
}

TEST_F(PlayerTest, LevelPackageNeedsABoughtBeginnerPack) {
  // The hooks below capture both sets by reference, so changing a set changes the hooks' next
  // answer. The hooks are static and outlive these locals; the fixture's TearDown replaces them
  // before another test runs.
  std::set<std::string> bought;
  std::set<int> taken;
  Player::iapHooks.packageList = [] {
    return std::vector<Player::PackageOffer> { { "beginnerPack2", "codeA", 2 },
                                               { "begginerPack3", "codeB", 3 },
                                               { "other", "codeC", 4 } };
  };
  Player::iapHooks.isBought = [&](const std::string& code) { return bought.count(code) > 0; };
  Player::iapHooks.levelRewardList = [](std::int32_t type) {
    // Each row is a reward id and the level it needs. At level 12, row 21 (level 10) is reached
    // and row 22 (level 20) is not, so taking 21 leaves nothing to collect from this pack.
    if (type == 2) return std::vector<Player::LevelRewardRow> { { 21, 10 }, { 22, 20 } };
    if (type == 3) return std::vector<Player::LevelRewardRow> { { 31, 5 } };
    return std::vector<Player::LevelRewardRow> { { 41, 1 } };
  };
  Player::iapHooks.isLevelRewardTaken = [&](std::int32_t id) { return taken.count(id) > 0; };
  Player p;
  p.level = 12;
  EXPECT_EQ(p.getLevelPackageGet(), 0) << "nothing bought, rewards waiting";
  bought.insert("codeA");
  EXPECT_EQ(p.getLevelPackageGet(), 1);
  taken.insert(21);
  EXPECT_EQ(p.getLevelPackageGet(), 0) << "the level-20 row is not reached";
  bought.insert("codeB");
  EXPECT_EQ(p.getLevelPackageGet(), 1) << "the second pack's row is waiting";
}

}  // namespace
