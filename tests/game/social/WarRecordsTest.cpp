// The ranking and war records as the answers deliver them: the ladder
// values' parts, the deck, costume and grade pieces, the guild master's
// language, the season key, the honour points, the battle point countdown
// and the daily refresh reset across a local midnight.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "shell/ClientTime.h"
#include "social/Ladder.h"
#include "social/PlayerWar.h"
#include "social/PlayerWarStat.h"
#include "social/RankItem.h"
#include "social/RankPlayer.h"
#include "social/WarGrade.h"
#include "social/WarRecord.h"
#include "tests/game/social/SocialTestSupport.h"

namespace {

using socialtest::kNow;
using socialtest::SocialTest;

class WarRecordsTest : public SocialTest {};

// Each ladder value packs several numbers into one 64-bit integer, one per group of decimal
// digits. The cases put known numbers into the groups and read them back; lower digits are cut
// off, never rounded.
TEST_F(WarRecordsTest, LadderPartsByCategory) {
  struct Case {
    const char* what;
    std::int64_t got, expected;
  };
  const std::int64_t e10 = 10'000'000'000;
  // Season: 7 * 10^13 + 420 * 10^10 gives grade 7, and the rest divided by 10^10 gives 420 points.
  // Stage: section from 10^14, idx from 10^11, time from 10^7. Infinite: 42'000'123'456'789'012
  // gives floor 42'000 above 10^12, and the rest over 10^7 gives 12'345. The LL suffix is needed
  // where both factors would fit an int, as 654 * 10'000'000 is over 6.5 billion and overflows 32
  // bits.
  const Case cases[] = {
    { "weekly honour", Ladder::honour(35 * e10 + 4 * e10 / 10), 35 },
    { "season grade below 1 raised", Ladder::seasonGrade(123), 1 },
    { "season grade", Ladder::seasonGrade(7 * 10'000'000'000'000 + 420 * e10), 7 },
    { "season points", Ladder::seasonPoints(7 * 10'000'000'000'000 + 420 * e10 + 9), 420 },
    { "tower 10^15: upper", Ladder::towerUpper(1'000'000'000'000'000), 1 },
    { "tower 10^15: lower", Ladder::towerLower(1'000'000'000'000'000), 0 },
    { "tower 10^15 - 1: upper", Ladder::towerUpper(999'999'999'999'999), 0 },
    { "tower 10^15 - 1: lower", Ladder::towerLower(999'999'999'999'999), 99'999 },
    { "infinite floor", Ladder::infiniteFloor(42'000'123'456'789'012), 42'000 },
    { "infinite time", Ladder::infiniteTime(42'000'123'456'789'012), 12'345 },
    { "infinite guild points", Ladder::infiniteGuildPoints(98'765 * 10'000'000LL + 9'999'999),
      98'765 },
    { "stage section",
      Ladder::stageSection(3 * 100'000'000'000'000 + 12 * 100'000'000'000 + 654 * 10'000'000LL + 1),
      3 },
    { "stage idx",
      Ladder::stageIdx(3 * 100'000'000'000'000 + 12 * 100'000'000'000 + 654 * 10'000'000LL + 1),
      12 },
    { "stage time",
      Ladder::stageTime(3 * 100'000'000'000'000 + 12 * 100'000'000'000 + 654 * 10'000'000LL + 1),
      654 },
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  PlayerWar row;
  // The last ten digits do not count: one below 10^10 still reads 0, and 123'456'789'012'345 reads
  // 12'345.
  row.rankpoint = 9'999'999'999;
  EXPECT_EQ(row.getRealRankPoint(), 0);
  row.rankpoint = 123'456'789'012'345;
  EXPECT_EQ(row.getRealRankPoint(), 12'345);
}

// The three piece lists hold broken entries on purpose and differ in strictness: the deck keeps a
// place for a broken entry, while costumes and grades drop it.
TEST_F(WarRecordsTest, RankPlayerDecodesWithItsSixtyFourBitLadderAndPieces) {
  const auto row = decode<RankPlayer>(
      "<rank_player><id>77</id><name>Rival</name><rank>2</rank>"
      "<ladder>123456789012345</ladder><card_list>1001|1,,x|1,0|1,1004|2|9</card_list>"
      "<costume_list>1001|3,bad,1002|,|4,1004|1|2,1001|5</costume_list>"
      "<card_grade_list>1001|2,,1002|1</card_grade_list>"
      "<guild_master_locale>Japanese</guild_master_locale></rank_player>");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->ladder, 123'456'789'012'345);
  const auto slots = row->getDeckSlots();
  // Always twelve slots, however short the list; the five entries sent are followed by empty ones.
  ASSERT_EQ(slots.size(), 12u);
  const std::vector<int> ids { slots[0].cardId, slots[1].cardId, slots[2].cardId,
                               slots[3].cardId, slots[4].cardId, slots[5].cardId };
  // Position matters in a deck, so the blank, the "x" and the 0 each leave an empty slot and 1004
  // stays fifth. Its extra third part does not spoil it.
  EXPECT_EQ(ids, (std::vector<int> { 1001, 0, 0, 0, 1004, 0 }));
  const auto costumes = row->getCostumeMap();
  // Here a third part does spoil the entry: "1004|1|2" is skipped, as are "bad", "1002|" and "|4".
  // What is left is 1001, sent twice.
  ASSERT_EQ(costumes.size(), 1u) << "every malformed pair is skipped";
  EXPECT_EQ(costumes.at(1001), 5) << "a repeated card keeps its last costume";
  const auto grades = row->getCardGradeMap();
  EXPECT_EQ(grades.size(), 2u);
  EXPECT_EQ(grades.at(1002), 1);
  EXPECT_EQ(row->getGuildMasterLocale(), GUILD_MASTER_LOCALE_TYPE::Japanese);
}

TEST_F(WarRecordsTest, RankItemDecodes) {
  const auto item = decode<RankItem>(
      "<rank_item><id>1</id><rank>3</rank><name>Top</name><value>9000000000000</value>"
      "<data>x</data></rank_item>");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->rank, 3);
  // Larger than 32 bits can hold, so a narrower field or parse would show.
  EXPECT_EQ(item->value, 9'000'000'000'000);
  EXPECT_EQ(item->name, "Top");
}

// The same text goes through the rank row, the war log and the player, which must agree. Names
// match by exact case, so "english" is None.
TEST_F(WarRecordsTest, GuildMasterLocaleOfEveryRecordAndItsFlag) {
  struct Case {
    const char* text;
    GUILD_MASTER_LOCALE_TYPE locale;
    const char* flag;
  };
  const Case cases[] = {
    { "", GUILD_MASTER_LOCALE_TYPE::None, "" },
    { "null", GUILD_MASTER_LOCALE_TYPE::None, "" },
    { "None", GUILD_MASTER_LOCALE_TYPE::None, "" },
    { "Klingon", GUILD_MASTER_LOCALE_TYPE::None, "" },
    { "english", GUILD_MASTER_LOCALE_TYPE::None, "" },
    { "English", GUILD_MASTER_LOCALE_TYPE::English, "" },
    { "Korean", GUILD_MASTER_LOCALE_TYPE::Korean, "GMLocale_Korean" },
    { "Japanese", GUILD_MASTER_LOCALE_TYPE::Japanese, "GMLocale_Japanese" },
  };
  for (const Case& c : cases) {
    RankPlayer row;
    row.guild_master_locale = c.text;
    WarRecord log;
    log.guild_master_locale = c.text;
    Player player;
    player.guild_master_locale = c.text;
    EXPECT_EQ(row.getGuildMasterLocale(), c.locale) << c.text;
    EXPECT_EQ(log.getGuildMasterLocale(), c.locale) << c.text;
    // The player's getter returns a plain int, hence the cast.
    EXPECT_EQ(player.getGuildMasterLocale(), static_cast<int>(c.locale)) << c.text;
    // English has a locale of its own but no flag. value_or folds "no flag" into the empty string
    // the table uses.
    EXPECT_EQ(guildMasterLocaleFlag(c.locale).value_or(""), std::string(c.flag)) << c.text;
  }
  const auto missing = decode<WarRecord>("<war_record><id>1</id></war_record>");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getGuildMasterLocale(), GUILD_MASTER_LOCALE_TYPE::None);
}

// The whole text has to be a number that fits an int: "s13" is not read in part, and "99999999999"
// gives 0 instead of a wrapped value. A minus sign is accepted.
TEST_F(WarRecordsTest, SeasonKeyThatIsNoNumberReadsZero) {
  for (const auto& [key, number] : std::vector<std::pair<std::string, int>> {
           { "13", 13 }, { "", 0 }, { "s13", 0 }, { "99999999999", 0 }, { "-2", -2 } }) {
    PlayerWar row;
    row.warkey = key;
    EXPECT_EQ(row.getWarKeyNumber(), number) << key;
  }
}

TEST_F(WarRecordsTest, PlayerWarDecodesWithItsDefaults) {
  const auto fresh = decode<PlayerWar>("<player_war><warkey>3</warkey><bp>2</bp></player_war>");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->max_bp, 10) << "a new row holds 10 until the answer sets it";
  // -1 means that no countdown is known; decoding alone does not work it out, makeRemainTime()
  // does.
  EXPECT_EQ(fresh->bp_update_remain, -1);
  const auto full = decode<PlayerWar>(
      "<player_war><warkey>3</warkey><rankpoint>123456789012345</rankpoint>"
      "<bp_update_at>1700000000</bp_update_at><refresh_count>4</refresh_count></player_war>");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->rankpoint, 123'456'789'012'345);
  EXPECT_EQ(full->bp_update_at, 1'700'000'000);
  EXPECT_EQ(full->refresh_count, 4);
}

// A point takes 1800 seconds from its reference time, so 600 seconds after it 1800 - 600 = 1200
// remain. At exactly 1800 the result is -1 and not 0, and a full row or a reference of 0 gives -1
// too.
TEST_F(WarRecordsTest, BattlePointCountdown) {
  struct Case {
    const char* what;
    int bp, maxBp;
    std::int64_t updateAt;
    int remain;
  };
  const Case cases[] = {
    { "due in 1,200 s", 3, 10, kNow - 600, 1200 },
    { "full", 10, 10, kNow - 600, -1 },
    { "no reference", 3, 10, 0, -1 },
    { "1,800 s past", 3, 10, kNow - 1800, -1 },
    { "long past", 3, 10, kNow - 5000, -1 },
  };
  for (const Case& c : cases) {
    PlayerWar row;
    row.bp = c.bp;
    row.max_bp = c.maxBp;
    row.bp_update_at = c.updateAt;
    row.makeRemainTime();
    EXPECT_EQ(row.bp_update_remain, c.remain) << c.what;
  }
}

TEST_F(WarRecordsTest, DailyRefreshResetsOnceAcrossLocalMidnight) {
  using namespace std::chrono;
  // 23:59:50 local at UTC+9.
  engine::Clock::setLocalOffset(hours(9));
  const auto localEvening = engine::Clock::fromCivil(2026, 3, 1, 23, 59, 50);
  // The civil time is read as local time, so nine hours come off to get the real moment, 14:59:50
  // UTC.
  engine::Clock::freeze(localEvening - hours(9));
  ClientTime::reset();
  PlayerWar row;
  row.refresh_at = 0;
  row.refresh_count = 6;
  EXPECT_TRUE(row.updateRefreshCount()) << "a stamp of 1970 lies on another day";
  EXPECT_EQ(row.refresh_count, 0);
  // The reset also stamps the row with the current time; that stamp makes the next call on the
  // same day return false.
  EXPECT_EQ(row.refresh_at, engine::Clock::unixSeconds());
  row.refresh_count = 3;
  EXPECT_FALSE(row.updateRefreshCount()) << "the same local day";
  EXPECT_EQ(row.refresh_count, 3);
  // Nine seconds lead to 23:59:59 and the next two to 00:00:01, so the day changes between the two
  // calls.
  engine::Clock::advance(seconds(9));
  EXPECT_FALSE(row.updateRefreshCount()) << "23:59:59 local";
  engine::Clock::advance(seconds(2));
  EXPECT_TRUE(row.updateRefreshCount()) << "past local midnight";
  EXPECT_EQ(row.refresh_count, 0);

  // The same UTC moments at UTC+0 lie on one day: 14:59:50 and 15:00:01.
  engine::Clock::setLocalOffset(hours(0));
  // Same moments as before with only the offset changed, which shows that the local day decides
  // and not the time passed.
  engine::Clock::freeze(localEvening - hours(9));
  row.refresh_at = engine::Clock::unixSeconds();
  row.refresh_count = 2;
  engine::Clock::advance(seconds(11));
  EXPECT_FALSE(row.updateRefreshCount());
  EXPECT_EQ(row.refresh_count, 2);
  // The offset is global to the clock and would otherwise carry over into later tests.
  engine::Clock::useMachineZone();
}

// An empty guild name falls back to a text from the table. A grade name is looked up as a text id,
// and one without an entry, such as "Legend", is shown as it is.
TEST_F(WarRecordsTest, GuildNamesAndGradeNames) {
  playertest::loadTexts("ID_COMMON_CONST_MSG_BATTLE_NO_GUILD,No guild\nID_WAR_GRADE_GOLD,Gold\n");
  PlayerWarStat stat;
  EXPECT_EQ(stat.getGuildName(), "No guild");
  stat.guild_name = "Wolves";
  EXPECT_EQ(stat.getGuildName(), "Wolves");
  WarRecord log;
  EXPECT_EQ(log.getGuildName(), "No guild");
  WarGrade grade;
  grade.name = "ID_WAR_GRADE_GOLD";
  EXPECT_EQ(grade.GetName(), "Gold");
  grade.name = "Legend";
  EXPECT_EQ(grade.GetName(), "Legend");
}

}  // namespace
