// The guild records as the answers deliver them (malformed fields fall back
// and are logged, nothing else is lost), the store's maps in the order of
// the last list, who leads the guild, the banquet helpers, the opening
// cooldown, the login's takers and the card-get news lines with other
// players' names kept as typed.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "growth/Buf.h"
#include "protocol/PlayerData.h"
#include "shell/ConstMsg.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildRecords.h"
#include "tests/game/social/SocialTestSupport.h"

namespace {

using socialtest::answer;
using socialtest::kNow;
using socialtest::SocialTest;

// Unlike an absence, lastLogin is stored as given, so the smaller number belongs to the member who
// has been offline longer.
std::shared_ptr<PlayerGuild> member(int id, int grade, std::int64_t lastLogin,
                                    const std::string& name = "m") {
  auto m = std::make_shared<PlayerGuild>();
  m->player_id = id;
  m->grade = grade;
  m->last_login_at = lastLogin;
  m->player_name = name;
  return m;
}

// The members are one string of player ids separated by commas, as chkIn() reads it.
std::shared_ptr<Banq> banq(int id, const std::string& members = "") {
  auto b = std::make_shared<Banq>();
  b->id = id;
  b->member = members;
  return b;
}

// Fixture for the records and the store without widgets. Tests decode answers or fill GuildData
// directly and read the results back; card and equipment tables are emptied afterwards because
// they are static too.
class GuildStoreTest : public SocialTest {
protected:
  void TearDown() override {
    CardData::reset();
    EquipData::reset();
    SocialTest::TearDown();
  }
  // Looks for a piece of text in any line logged so far in the test. It tells neither how often
  // nor when the line was written.
  bool logged(const std::string& part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// Decodes one answer per record type. A broken number is placed ahead of good fields to show that
// decoding goes on after it.
TEST_F(GuildStoreTest, RecordsDecodeEveryFieldAndMalformedNumbersFallBackLogged) {
  // The name arrives with XML entities and comes out with real angle brackets. Nothing is escaped
  // at this stage; that is left to the code that displays it.
  const auto g = decode<Guild>(
      "<guild><id>7</id><name>&lt;color=#ff0000&gt;x</name><image>g2</image><type>2</type>"
      "<level>abc</level><cur_member>3</cur_member><max_member>20</max_member>"
      "<master_name>김철수</master_name><is_public>1</is_public><next_exp>-1</next_exp>"
      "<create_at>1700000000000</create_at><infinite_week_ladder>42000123456789012"
      "</infinite_week_ladder><guild_master_locale>Korean</guild_master_locale></guild>");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->id, 7);
  EXPECT_EQ(g->name, "<color=#ff0000>x") << "carried as typed";
  EXPECT_EQ(g->level, 0) << "a malformed number falls back";
  EXPECT_EQ(g->cur_member, 3) << "the fields after it are kept";
  EXPECT_EQ(g->master_name, "김철수");
  EXPECT_EQ(g->next_exp, -1);
  // Too large for 32 bits, so the field has to be a 64-bit one.
  EXPECT_EQ(g->create_at, 1700000000000);
  // This value lies above 2^53 and is not a multiple of 8, so a detour through a double would
  // change its last digits.
  EXPECT_EQ(g->infinite_week_ladder, 42000123456789012);
  EXPECT_EQ(g->getTypeName(), "蜀");
  EXPECT_EQ(g->getGuildMasterLocale(), GUILD_MASTER_LOCALE_TYPE::Korean);
  EXPECT_TRUE(logged("level")) << "the fallback is logged";

  const auto pg = decode<PlayerGuild>(
      "<player_guild><player_id>11</player_id><guild_id>7</guild_id><grade>3</grade>"
      "<last_login_at>x</last_login_at><open_banquet_at>99</open_banquet_at>"
      "<prev_grade>2</prev_grade></player_guild>");
  ASSERT_TRUE(pg);
  EXPECT_EQ(pg->player_id, 11);
  // The broken login time becomes 0, the value that the guild screens do not count as an absence.
  // The fields after it are still read.
  EXPECT_EQ(pg->last_login_at, 0);
  EXPECT_EQ(pg->open_banquet_at, 99);
  EXPECT_EQ(pg->prev_grade, 2);
  // Without a main card the picture falls back to a fixed default.
  EXPECT_EQ(pg->getPlayerImage(), "s4_jwajwa") << "no main card";

  const auto b = decode<Banq>(
      "<banq><id>5</id><buf_id>3</buf_id><count>2</count><max_count>10</max_count>"
      "<end_at>123</end_at><name>a</name><member>11,12</member></banq>");
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->chkIn(12));
  const auto c = decode<Chat>(
      "<chat><idx>1</idx><player_id>2</player_id><name>n</name><type>10</type><msg>5</msg>"
      "</chat>");
  ASSERT_TRUE(c);
  // 10 is the type of a banquet record, whose message carries the banquet's id.
  EXPECT_EQ(c->type, Chat::kBanquet);
  const auto r = decode<GuildReq>(
      "<guild_req><id>4</id><player_id>9</player_id><sender>s</sender><title>t</title>"
      "</guild_req>");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->title, "t");
  const auto m = decode<GuildModel>(
      "<guildModel><level>2</level><member_count>25</member_count><image>g2</image>"
      "<mascot>ID_M</mascot></guildModel>");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->member_count, 25);
}

TEST_F(GuildStoreTest, KingdomAndMasterLanguage) {
  Guild g;
  // Indexed by the type number. 0 and 4 lie just outside the three kingdoms and give an empty
  // name.
  const char* names[] = { "", "魏", "蜀", "呉", "" };
  for (int t = 0; t <= 4; ++t) {
    g.type = t;
    EXPECT_EQ(g.getTypeName(), names[t]) << t;
  }
  // An empty value, the word "null" and an unknown language all end up as None.
  for (const char* none : { "", "null", "Klingon" }) {
    g.guild_master_locale = none;
    EXPECT_EQ(g.getGuildMasterLocale(), GUILD_MASTER_LOCALE_TYPE::None) << none;
  }
}

// Fills the member map three times and asks for the leaders after each, so it also shows that
// nothing of an earlier list survives.
TEST_F(GuildStoreTest, MembersKeepTheirFirstPlaceAndLeadersAreFoundInMapOrder) {
  // Player 1 comes twice, first with grade 1 and later with grade 3. The map keeps the first
  // position but the later row, and that is why player 1 is found as the master. Players 2 and 3
  // share the login time 30, so the order decides between them.
  GuildData::setMemberList(
      { member(1, 1, 50), member(2, 2, 30), member(3, 2, 30), member(1, 3, 10, "again") }, true);
  ASSERT_EQ(GuildData::memberDict.size(), 3u);
  const auto list = GuildData::getGuildMemberList();
  EXPECT_EQ(list[0]->player_id, 1) << "a repeated id keeps its first place";
  EXPECT_EQ(list[0]->player_name, "again") << "with the later row";
  ASSERT_TRUE(GuildData::getMasterMember());
  EXPECT_EQ(GuildData::getMasterMember()->player_id, 1);
  ASSERT_TRUE(GuildData::getSubMasterMember());
  EXPECT_EQ(GuildData::getSubMasterMember()->player_id, 2) << "a tie: the earlier one";

  // Player 6 logged in at 5 and player 5 at 20. The smaller time is the longer absence, so 6 is
  // chosen although 5 comes first.
  GuildData::setMemberList({ member(4, 1, 0), member(5, 2, 20), member(6, 2, 5) }, true);
  EXPECT_FALSE(GuildData::getMasterMember()) << "no master";
  EXPECT_EQ(GuildData::getSubMasterMember()->player_id, 6) << "offline longest";
  EXPECT_FALSE(GuildData::getMember(1)) << "the list replaced the map";
  GuildData::setMemberList({ member(7, 1, 0) }, true);
  EXPECT_FALSE(GuildData::getSubMasterMember());
}

TEST_F(GuildStoreTest, LevelTableAndMascots) {
  auto row = [](int level, const std::string& image) {
    auto r = std::make_shared<GuildModel>();
    r->level = level;
    r->image = image;
    return r;
  };
  // The rows are deliberately out of order: the highest level stands in the middle, so taking the
  // last row would give 2 instead of 3.
  GuildData::setModel({ row(1, "g1"), row(3, "g3"), row(2, "g2") });
  EXPECT_EQ(GuildData::maxGuildLevel, 3);
  EXPECT_EQ(GuildData::getImageIdx("g2"), 2);
  EXPECT_EQ(GuildData::getImageIdx("G2"), 1) << "case-sensitive";
  // An unknown image gives 1 instead of an error value, and a name that differs only in case
  // counts as unknown.
  EXPECT_EQ(GuildData::getImageIdx("missing"), 1);
  EXPECT_FALSE(GuildData::getModel(9));
  EXPECT_TRUE(GuildData::chatTimer.completeCall.callable());
  EXPECT_TRUE(GuildData::banqTimer.completeCall.callable());
  // An empty table is valid and also resets the highest level, which would otherwise remain at 3.
  GuildData::setModel({});
  EXPECT_EQ(GuildData::maxGuildLevel, 0);
  EXPECT_TRUE(GuildData::guildDict.empty());
}

// Covers the banquet map, the test for having joined and the text of a buff's value.
TEST_F(GuildStoreTest, BanquetMapJoinedTestAndValueText) {
  EXPECT_FALSE(GuildData::getBanqOne());
  // Id 9 comes twice. As with the members, it keeps its first place and takes the later record, so
  // getBanqOne() returns 9 with the member list "1".
  GuildData::setBanqList({ banq(9), banq(4), banq(9, "1") }, true);
  ASSERT_EQ(GuildData::banqDict.size(), 2u);
  EXPECT_EQ(GuildData::getBanqOne()->id, 9);
  EXPECT_EQ(GuildData::getBanq(9)->member, "1");
  EXPECT_FALSE(GuildData::getBanq(5));

  struct Joined {
    const char* member;
    int id;
    bool in;
  };
  // Whole ids are compared, not pieces of text: 1 is not found in "12,3", nor 50 in "5". Empty
  // entries are passed over, and the broken "x" does not hide the 4 behind it.
  const Joined joined[] = {
    { "", 1, false },     { "1,,2,", 2, true }, { ",,3", 3, true },
    { "12,3", 1, false }, { "x,4", 4, true },   { "5", 50, false },
  };
  for (const auto& j : joined) EXPECT_EQ(banq(1, j.member)->chkIn(j.id), j.in) << j.member;
  EXPECT_TRUE(logged("\"x\"")) << "a malformed member id is skipped, logged";

  struct Value {
    float value;
    const char* shown;
  };
  // The value is shown as a percentage without decimals. 0.057 is 5.7 percent and is cut to 5, not
  // rounded to 6; 0.29 must still come out as 29 although a float cannot hold it exactly.
  const Value values[] = { { 0.05f, "5" }, { 0.29f, "29" }, { 0.057f, "5" }, { 1.0f, "100" } };
  std::vector<std::shared_ptr<BufModel>> rows;
  for (int i = 0; i < 4; ++i) {
    auto r = std::make_shared<BufModel>();
    // Ids start at 1 and match the buf_id set in the loop below, so each banquet finds its own
    // row.
    r->id = i + 1;
    r->type = 1;
    r->value = values[i].value;
    rows.push_back(r);
  }
  PlayerData::setModel(rows);
  for (int i = 0; i < 4; ++i) {
    auto b = banq(1);
    b->buf_id = i + 1;
    EXPECT_EQ(b->getValueToString(), values[i].shown) << values[i].value;
    EXPECT_EQ(b->getModel(), rows[i]) << "kept";
  }
  auto missing = banq(1);
  // No row has this id. The text is then empty, and the lookup must cope with finding nothing.
  missing->buf_id = 99;
  EXPECT_EQ(missing->getValueToString(), "");
}

// The cooldown timer is driven by setPlayerGuild() alone: a future opening time starts it, a past
// one or no membership stops it.
TEST_F(GuildStoreTest, OpeningCooldownFollowsTheOwnMembership) {
  auto own = member(1, 1, 0);
  own->open_banquet_at = kNow + 3725;
  GuildData::setPlayerGuild(own);
  EXPECT_TRUE(GuildData::playerBanqMakeTimer.is_tick);
  // The count is the distance to the frozen clock in seconds, not the stored time itself.
  EXPECT_EQ(GuildData::playerBanqMakeTimer.count, 3725);
  auto past = member(1, 1, 0);
  past->open_banquet_at = kNow - 5;
  GuildData::setPlayerGuild(past);
  EXPECT_FALSE(GuildData::playerBanqMakeTimer.is_tick);
  // Starts the timer again, so that the following null has a running one to stop.
  GuildData::setPlayerGuild(own);
  GuildData::setPlayerGuild(nullptr);
  EXPECT_FALSE(GuildData::player_guild);
  EXPECT_FALSE(GuildData::playerBanqMakeTimer.is_tick);
}

// A news message is a source and an id joined by an underscore, with the new level as a third part
// for "enhance". The test checks the finished lines and that every message which cannot be
// resolved gives no line.
TEST_F(GuildStoreTest, CardGetNewsLines) {
  // The templates name the finder $0, the source $1 and the item $2, in an order of their own, so
  // the arguments must be matched by number and not by position.
  playertest::loadTexts(
      "ID_PAGE_COMMON_MSG_CARD_GET_MSG_DETAIL_MAIN,$0 got $2 from $1\n"
      "ID_PAGE_COMMON_MSG_CARD_GET_TYPE_GACHA,gacha\n"
      "ID_PAGE_COMMON_MSG_CARD_GET_TYPE_TOWER,tower\n"
      "ID_POPUP_ENHANCE_MSG_MSG_EQUIP_LOG_MSG_ENHANCE,$0 made $1\n"
      "ID_POPUP_ENHANCE_MSG_MSG_EQUIP_LOG_MSG_GET,$0 found $2 in $1\n"
      "ID_COMMON_PAGE_MSG_INFINITE_DUNGEON_NAME,the dungeon\n"
      "ID_CARD_1001,Guan Yu\n"
      "ID_EQUIP_501,Blade\n");
  auto card = std::make_shared<CardModel>();
  card->id = 1001;
  card->name1 = "ID_CARD_1001";
  card->grade = 3;
  // The lines are built from the card and equipment tables, so both are filled before the first
  // message is read.
  CardData::setModel({ card });
  auto equip = std::make_shared<EquipModel>();
  equip->id = 501;
  equip->name = "ID_EQUIP_501";
  EquipData::setModel({ equip });

  const std::string blue = "<color=#a4c0f8>";
  const std::string bladeColour = "<color=#640000>";
  struct Case {
    const char* name;
    const char* msg;
    // Without a value the message is expected to give no line at all, which differs from an empty
    // line.
    std::optional<std::string> line;
  };
  // "enhance_501_7" gives "+7 Blade". An unknown source such as "forge" still gives a line, with
  // nothing after "in ". No line comes from a missing or unreadable id, an id not in the tables,
  // such as 2 or 777, or an "enhance" without its level.
  const Case cases[] = {
    { "Kim", "gacha_1001",
      blue + "Kim</color> got " + ConstMsg::getCardNameByGrade("Guan Yu", 3) + " from gacha" },
    { "Kim", "enhance_501_7", blue + "Kim</color> made " + bladeColour + "+7 Blade</color>" },
    { "Kim", "infinite_501",
      blue + "Kim</color> found " + bladeColour + "Blade</color> in the dungeon" },
    { "Kim", "forge_501", blue + "Kim</color> found " + bladeColour + "Blade</color> in " },
    // Another player's name shows as typed: no tag of it is read, no
    // placeholder or marker in it is filled.
    { "$1;x", "tower_1001",
      blue + "$1;x</color> got " + ConstMsg::getCardNameByGrade("Guan Yu", 3) + " from tower" },
    { "gacha", "gacha", std::nullopt },
    { "k", "gacha_x", std::nullopt },
    { "k", "gacha_2", std::nullopt },
    { "k", "enhance_501", std::nullopt },
    { "k", "enhance_501_", std::nullopt },
    { "k", "infinite_777", std::nullopt },
    { "k", "", std::nullopt },
  };
  for (const auto& c : cases) {
    Chat entry;
    entry.name = c.name;
    entry.msg = c.msg;
    EXPECT_EQ(entry.getCardMsg(), c.line) << c.msg;
  }
  EXPECT_TRUE(logged("skipped"));

  Chat hostile;
  // The tags come first, so they survive the cut of the long name and their escaping can be
  // checked in the same line.
  hostile.name = "</color><color=#ff0000>x" + std::string(300, 'a');
  hostile.msg = "gacha_1001";
  const auto line = hostile.getCardMsg();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->find("</color><color=#ff0000>"), std::string::npos) << "the tags are defused";
  // The name holds a run of 300 letters. Not even 40 of them in a row may be left in the line.
  EXPECT_EQ(line->find(std::string(40, 'a')), std::string::npos) << "cut at the name bound";
}

// Another player's chat line is logged with its control characters
// escaped: a line break in it fakes no log line of its own.
TEST_F(GuildStoreTest, AnotherPlayersTextIsLoggedEscaped) {
  Chat entry;
  entry.idx = 7;
  entry.msg = "x\n[Comm #1 request] faked\x1b[2J\\";
  EXPECT_EQ(entry.getCardMsg(), std::nullopt);
  // In the log the line break is the two characters \n, the escape character reads \x1b and the
  // single backslash is doubled, so the quoted text stays unambiguous.
  EXPECT_TRUE(logged("(\"x\\n[Comm #1 request] faked\\x1b[2J\\\\\") skipped"));
  // Checks every collected line and not just the one above, so a raw line break cannot turn up
  // elsewhere.
  for (const auto& l : logLines) EXPECT_EQ(l.find('\n'), std::string::npos) << l;
  EXPECT_FALSE(logged("\x1b"));
}

}  // namespace
