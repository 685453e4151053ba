// The guild page's widgets on a frozen clock: who may take over the
// leadership in the management and takeover popups, the rights a member's
// profile offers by viewer and target, a profile's deck and costume lists
// read entry by entry (malformed ones skipped), the timeline rows (own and
// other lines as typed, notices, unknown types), the banquet countdowns,
// and the page's standing texts and content heights.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextMetrics.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "social/guild/BanqPopup.h"
#include "social/guild/GuildAuthPopup.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildManagePopup.h"
#include "social/guild/GuildMemberInfoPopup.h"
#include "social/guild/GuildMemberListItem.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/LineSlot.h"
#include "social/guild/Page_Guild.h"
#include "social/guild/TimeSlot.h"
#include "tests/game/social/SocialTestSupport.h"

namespace {

using socialtest::kNow;

// Seconds in a day, the unit of the login times and absences used below.
constexpr std::int64_t kDay = 86400;

// Builds a membership row of guild 7, the own player's guild in SetUp. The absence is given in
// seconds and turned into a login time by subtracting it from the frozen clock, so 0 means logged
// in right now. Grades used here are 3 for the master, 2 for a sub-master and 1 for a plain
// member.
std::shared_ptr<PlayerGuild> member(int id, int grade, std::int64_t away) {
  auto m = std::make_shared<PlayerGuild>();
  m->player_id = id;
  m->guild_id = 7;
  m->grade = grade;
  m->player_name = "m" + std::to_string(id);
  m->last_login_at = kNow - away;
  return m;
}

// Fixture for widgets that read their data from the static stores rather than from arguments. A
// test fills GuildData through own() and members(), calls Build() on a widget from make() and then
// reads the widget's texts and active flags. Because the stores outlive a widget, the same widget
// can be built again after each change of data.
class GuildScreensTest : public socialtest::SocialTest {
protected:
  void SetUp() override {
    SocialTest::SetUp();
    GuildManagePopup::registerType();
    GuildAuthPopup::registerType();
    GuildMemberInfoPopup::registerType();
    GuildMemberListItem::registerType();
    TimeSlot::registerType();
    LineSlot::registerType();
    BanqPopup::registerType();
    Page_Guild::registerType();
    // Only these four texts are loaded. Any other text is expected as its bare key, which is why
    // several expectations below contain ID_ names. $0 takes the first argument, so rank 12 reads
    // "#12".
    L::procData(
        "ID_COMMON_CONST_MSG_DAY_NAME,d\n"
        "ID_COMMON_CONST_MSG_TODAY_NAME,today\n"
        "ID_COMMON_RANK_MSG_RANK_NUM_NOTICE,#$0\n"
        "ID_POPUP_RANK_MSG_INFINITE_MAIN_RANK_NOTICE,rank $0\n");
    // The viewer is player 1 of guild 7. own() stores a membership with the same id, and the
    // timeline test relies on it to tell own lines from those of others.
    auto self = std::make_shared<Player>();
    self->id = 1;
    self->guild_id = 7;
    self->name = "Me";
    PlayerData::set(self, true);
  }
  // The player and the dictionary are static, so they are emptied before the base teardown and the
  // next test starts without them.
  void TearDown() override {
    PlayerData::set(nullptr, true);
    L::dict.reset();
    SocialTest::TearDown();
  }
  // Creates an object with the component on it and has the loader create what the component
  // expects, so handles such as btnAuth can be used without loading a scene. The object is left
  // inactive; a test that needs it shown activates it itself.
  template <class C>
  static C* make(const std::string& name) {
    engine::Object* o = engine::Object::create(name);
    o->setActive(false);
    C* c = o->addComponent<C>();
    engine::SceneLoader::createExpected(*o);
    return c;
  }
  // True only for a live handle whose object carries an interactable Button. An empty handle and
  // an object without a Button also give false, so the tests add a Button to the control before
  // the first Build(); otherwise a refusal could not be told from a missing component.
  static bool pressable(const engine::ObjectHandle& control) {
    const engine::Object* o = control.get();
    const auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && b->interactable();
  }
  // Replaces the stored member list, so rows of an earlier case do not carry over into the next
  // one.
  static void members(std::initializer_list<std::shared_ptr<PlayerGuild>> rows) {
    GuildData::setMemberList(rows, true);
  }
  // Stores the viewer's own membership with the given grade. The member list is separate and stays
  // as it was.
  static void own(int grade) { GuildData::setPlayerGuild(member(1, grade, 0)); }
};

// Walks one management popup through both sides of the 15-day limit, then does the same with the
// takeover popup, where the absence of master and sub-master both count.
TEST_F(GuildScreensTest, TheLeadershipIsOfferedOnlyAfterTheLeadersStayAway) {
  GuildData::setGuild(std::make_shared<Guild>());
  GuildData::guild->level = 1;
  struct Case {
    const char* what;
    int viewer;
    std::int64_t masterAway;  // -1: no master listed
    bool offered;
    // Only the end of the line is compared, as the popup puts other text before the absence.
    const char* lineEnd;
  };
  // 15 days are 15 * 86400 = 1,296,000 s, and the limit itself is enough. Days are cut, not
  // rounded: 1,295,999 s still read "14d". Anything under two full days reads "today", so 172,799
  // s do and 172,800 s give "2d".
  const Case cases[] = {
    { "sub-master, master away 1,295,999 s", 2, 1295999, false, "14d" },
    { "sub-master, master away 1,296,000 s", 2, 1296000, true, "15d" },
    { "master away 172,799 s", 2, 172799, false, "today" },
    { "master away 172,800 s", 2, 172800, false, "2d" },
    { "the master itself", 3, 0, false, "today" },
    { "no master listed, a master looking", 3, -1, true, "ID_COMMON_CONST_MSG_GUILD_NOMASTER" },
  };
  auto* popup = make<GuildManagePopup>("guild_manage");
  popup->btnAuth->addComponent<engine::Button>();
  for (const Case& c : cases) {
    own(c.viewer);
    // A negative absence stands for an empty list, not for a login in the future.
    if (c.masterAway < 0)
      members({});
    else
      members({ member(1, c.viewer, 0), member(9, 3, c.masterAway) });
    // When the viewer is the master, the list above would hold two rows of grade 3, players 1 and
    // 9. It is replaced by the viewer's own row, so that the master found is the viewer.
    if (c.viewer == 3 && c.masterAway >= 0) members({ member(1, 3, c.masterAway) });
    // The popup is reused for all cases, so Build() has to set the button and the line both ways
    // and not just switch them on.
    popup->Build();
    EXPECT_EQ(pressable(popup->btnAuth), c.offered) << c.what;
    const std::string line = popup->textSubMaster->text();
    EXPECT_EQ(line.substr(line.size() - std::string(c.lineEnd).size()), c.lineEnd) << c.what;
  }

  // The takeover popup: both leaders away 15 days (a missing one counts so).
  auto* takeover = make<GuildAuthPopup>("guild_auth");
  takeover->btnAuth->addComponent<engine::Button>();
  own(1);
  // Only a master is listed. The missing sub-master must not block the takeover, so the master's
  // 20 days decide.
  members({ member(9, 3, 20 * kDay) });
  takeover->Build();
  EXPECT_TRUE(pressable(takeover->btnAuth)) << "master 20 days away, no sub-master";
  // 15 days less one hour are 1,292,400 s, below the limit of 1,296,000 s. One leader who was
  // there recently enough is sufficient to refuse, however long the other has been away.
  members({ member(9, 3, 20 * kDay), member(8, 2, 15 * kDay - 3600) });
  takeover->Build();
  EXPECT_FALSE(pressable(takeover->btnAuth)) << "a sub-master 14 d 23 h away";
  // Both sub-masters reach the limit, one of them exactly, and the master is past it.
  members({ member(9, 3, 20 * kDay), member(8, 2, 15 * kDay), member(6, 2, 16 * kDay) });
  takeover->Build();
  EXPECT_TRUE(pressable(takeover->btnAuth)) << "the longest-away sub-master counts";
  // The member list stays as in the case before, which was offered; only the viewer's grade
  // changes, so the refusal comes from that alone.
  own(3);
  takeover->Build();
  EXPECT_FALSE(pressable(takeover->btnAuth)) << "never for the master";
}

// A leader's login time the server has not (0) or sent in milliseconds is
// no absence: no takeover is offered, and a member row shows no last-seen
// text for it.
TEST_F(GuildScreensTest, LoginTimesTheClockCannotReadOfferNothing) {
  // The popups are built with a stored guild and its level set, so both are in place before the
  // first Build().
  GuildData::setGuild(std::make_shared<Guild>());
  GuildData::guild->level = 1;
  auto* manage = make<GuildManagePopup>("guild_manage");
  manage->btnAuth->addComponent<engine::Button>();
  auto* takeover = make<GuildAuthPopup>("guild_auth");
  takeover->btnAuth->addComponent<engine::Button>();
  auto* row = make<GuildMemberListItem>("member_row");
  // Read as plain seconds, 0 would be an absence as long as the whole clock, far over the limit,
  // and the millisecond value would lie far after the present. Neither may count as an absence.
  for (const std::int64_t at : { std::int64_t { 0 }, (kNow - 30 * kDay) * 1000 }) {
    auto master = member(9, 3, 0);
    // Written over the value from member(), which can only place a login relative to the clock.
    master->last_login_at = at;
    auto sub = member(8, 2, 0);
    sub->last_login_at = at;
    own(2);
    // The viewer is a sub-master here, the grade that is offered the leadership in the test above
    // once the master has been away long enough. The unreadable time is thus the only reason left
    // to refuse.
    members({ member(1, 2, 0), master });
    manage->Build();
    EXPECT_FALSE(pressable(manage->btnAuth)) << at;
    // The last five characters are compared, the length of "today". An unreadable time falls back
    // to this text instead of showing a day count.
    EXPECT_EQ(manage->textSubMaster->text().substr(manage->textSubMaster->text().size() - 5),
              "today")
        << at;
    own(1);
    // Both leaders carry the unreadable time, so neither of them can be what allows or blocks the
    // takeover by a real absence.
    members({ master, sub });
    takeover->Build();
    EXPECT_FALSE(pressable(takeover->btnAuth)) << at;
    // make() leaves the object inactive, and the row is reused in the second pass, so it is
    // activated and cleared before it is built.
    row->object()->setActive(true);
    row->Clear();
    row->Build(master);
    EXPECT_FALSE(row->textStatusDate->object()->activeSelf()) << at;
  }
}

// Checks the rights as a pure function of the viewer's grade, the target and the viewer's id,
// without building the popup.
TEST_F(GuildScreensTest, AProfileOffersTheRightsOfTheViewersGrade) {
  using R = GuildMemberInfoPopup::Rights;
  // The target's grade travels in param_grade of the Player record, not in a PlayerGuild row as
  // for the member list.
  const auto profile = [](int id, int guild, int grade) {
    Player p;
    p.id = id;
    p.guild_id = guild;
    p.param_grade = grade;
    return p;
  };
  struct Case {
    const char* what;
    int viewer;
    Player target;
    // Expected flags in the order in which Rights declares them. Empty braces mean that no right
    // is offered.
    R rights;
  };
  // The second and third flag tell the master's two targets apart: a plain member gets the second,
  // a sub-master the third. A sub-master keeps only the last flag, and only over a plain member.
  // Grade 0 stands for a viewer without a stored membership.
  const Case cases[] = {
    { "master on a sub-master", 3, profile(5, 7, 2), { true, false, true, true } },
    { "master on a member", 3, profile(5, 7, 1), { true, true, false, true } },
    { "sub-master on a member", 2, profile(5, 7, 1), { false, false, false, true } },
    { "sub-master on the master", 2, profile(5, 7, 3), {} },
    { "member on anyone", 1, profile(5, 7, 1), {} },
    { "own profile", 3, profile(1, 7, 3), {} },
    { "an applicant without a guild", 3, profile(5, 0, 0), {} },
    { "no membership stored", 0, profile(5, 7, 1), {} },
  };
  for (const Case& c : cases)
    EXPECT_EQ(GuildMemberInfoPopup::rightsOver(c.viewer, c.target, 1), c.rights) << c.what;
}

// Both parsers are fed good and bad entries mixed, to show that one bad entry does not spoil those
// after it.
TEST_F(GuildScreensTest, ADeckShowsTwelveEntriesAndSkipsWhatDoesNotParse) {
  // Entries are split at commas and the id is what stands before the first bar: "1|a" gives 1 and
  // "5|1|2" gives 5. An entry without a readable id, such as "x|3" or the empty one, becomes 0 and
  // keeps its place, so the later cards do not move up. The string has 14 entries; 13 and 14 fall
  // off the end.
  const auto ids = GuildMemberInfoPopup::deckCards("1|a,2,x|3,,5|1|2,6,7,8,9,10,11,12,13,14");
  EXPECT_EQ(ids, (std::vector<std::int32_t> { 1, 2, 0, 0, 5, 6, 7, 8, 9, 10, 11, 12 }));
  EXPECT_TRUE(GuildMemberInfoPopup::deckCards("").empty());
  // Here both halves of an entry must be numbers. "bad", "|" and "1002|x" leave no trace in the
  // map, since its entries are found by key and need no place holder.
  const auto worn = GuildMemberInfoPopup::costumes("1001|2,bad,|,1002|x,1003|4");
  EXPECT_EQ(worn, (std::map<std::int32_t, std::int32_t> { { 1001, 2 }, { 1003, 4 } }));
  EXPECT_TRUE(GuildMemberInfoPopup::costumes("").empty());
}

// Runs one row through every kind of record in turn. As the row is reused, each step also shows
// that the parts of the previous kind are hidden again.
TEST_F(GuildScreensTest, TimelineRowsShowLinesAsTypedAndNoticesByType) {
  auto* row = make<TimeSlot>("TimeSlot");
  row->object()->setActive(true);
  // Makes a new record on each call. Two calls with the same arguments give equal contents at
  // different addresses, which the redraw checks further down depend on.
  const auto chat = [](int player, int grade, int type, const std::string& name,
                       const std::string& msg) {
    auto c = std::make_shared<Chat>();
    c->player_id = player;
    c->grade = grade;
    c->type = type;
    c->name = name;
    c->msg = msg;
    return c;
  };
  // Holds a colour tag, a placeholder and a semicolon, all of which have to reach the screen as
  // plain characters.
  const std::string hostile = "<color=#ff0000>x</color> $1;";
  // Player 1 is the viewer, so the line goes to the own side of the row.
  row->Build(chat(1, 2, Chat::kMessage, "Me", hostile));
  EXPECT_TRUE(row->objSelf->activeSelf());
  EXPECT_FALSE(row->objOther->activeSelf());
  EXPECT_EQ(row->textSelfSay->text(), hostile);
  // With rich text off the tag is drawn as typed, which is why the text needs no escaping here,
  // unlike the notices.
  EXPECT_FALSE(row->textSelfSay->richText());
  EXPECT_TRUE(row->imgPlayerSub->object()->activeSelf());
  // The bubble follows the measured text plus a fixed padding, so it has to be sized after the
  // text is set.
  EXPECT_FLOAT_EQ(row->playerBGSize->sizeDelta().x,
                  row->textSelfSay->preferredWidth() + TimeSlot::kBubblePadding);
  // The grade icon sits to the left of the own name, 15 units beyond its measured width, hence the
  // negative position.
  EXPECT_FLOAT_EQ(row->imgPlayerSub->object()->anchoredPosition().x,
                  -(row->textSelfName->preferredWidth() + 15));

  row->Build(chat(5, 2, Chat::kMessage, "김민지", std::string(300, 'a')));
  EXPECT_TRUE(row->objOther->activeSelf());
  EXPECT_TRUE(row->imgSub->object()->activeSelf());
  // The name starts at 38 to leave room for the grade icon. Without an icon it moves back to 10,
  // as the plain member below shows.
  EXPECT_FLOAT_EQ(row->textOtherName->object()->anchoredPosition().x, 38);
  EXPECT_EQ(row->textOtherName->text(), "김민지");
  // 300 characters go in and 200 are shown.
  EXPECT_EQ(row->textOtherSay->text().size(), 200u) << "cut at the chat bound";
  row->Build(chat(6, 1, Chat::kMessage, "Plain", "hi"));
  EXPECT_FALSE(row->imgSub->object()->activeSelf());
  EXPECT_FALSE(row->imgMaster->object()->activeSelf());
  EXPECT_FLOAT_EQ(row->textOtherName->object()->anchoredPosition().x, 10);

  row->Build(chat(6, 1, Chat::kLeft, "<b>Bob", ""));
  EXPECT_TRUE(row->objNotice->activeSelf());
  EXPECT_TRUE(row->imgBgAlert->object()->activeSelf());
  EXPECT_FALSE(row->imgBgNormal->object()->activeSelf());
  // rfind with start position 0 only matches at the very beginning, so this checks that the notice
  // opens with the colour tag.
  EXPECT_EQ(row->textNotice->text().rfind("<color=#fffc00>", 0), 0u);
  // A notice colours the name with a tag and therefore needs rich text, so the tags inside the
  // name must be escaped.
  EXPECT_NE(row->textNotice->text().find(engine::TextMetrics::escapeTags("<b>Bob")),
            std::string::npos)
      << "the name is escaped";
  // The colour ends right after the name. The sentence that follows is the bare key, as its text
  // is not loaded.
  EXPECT_NE(row->textNotice->text().find("</color>ID_PAGE_GUILD_MSG_EXIT_CHAT_NOTICE"),
            std::string::npos);
  // Drawn again from an equal record (the next poll's copy) the row keeps
  // what it shows; hidden in between, or with another type, it draws anew.
  row->Build(chat(1, 2, Chat::kMessage, "Me", hostile));
  const float bubble = row->playerBGSize->sizeDelta().x;
  row->Build(chat(1, 2, Chat::kMessage, "Me", hostile));
  EXPECT_TRUE(row->objSelf->activeSelf());
  EXPECT_FLOAT_EQ(row->playerBGSize->sizeDelta().x, bubble);
  // Clear() must also forget the last drawn record. Otherwise the equal record that follows would
  // count as already shown and the row would stay empty.
  row->Clear();
  row->Build(chat(1, 2, Chat::kMessage, "Me", hostile));
  EXPECT_TRUE(row->objSelf->activeSelf()) << "shown again after a clear";
  // Player, grade, name and message are unchanged and only the type differs, so the type has to be
  // part of the comparison.
  row->Build(chat(1, 2, Chat::kJoined, "Me", hostile));
  EXPECT_TRUE(row->objNotice->activeSelf());
  EXPECT_FALSE(row->objSelf->activeSelf());
  // One character more makes this a different record, and the bubble has to be measured again.
  row->Build(chat(1, 2, Chat::kMessage, "Me", hostile + "!"));
  EXPECT_GT(row->playerBGSize->sizeDelta().x, bubble) << "a longer line, a wider bubble";
  EXPECT_FLOAT_EQ(row->playerBGSize->sizeDelta().x,
                  row->textSelfSay->preferredWidth() + TimeSlot::kBubblePadding);

  // These types have no view in this row. 10 is the value of Chat::kBanquet, which LineSlot draws.
  // The row still keeps the type in chatType although all three parts are hidden.
  for (int type : { 2, 4, 10 }) {
    row->Build(chat(6, 1, type, "x", "y"));
    EXPECT_FALSE(row->objNotice->activeSelf() || row->objSelf->activeSelf() ||
                 row->objOther->activeSelf())
        << type;
    EXPECT_EQ(row->chatType, type);
  }
}

// Follows LineSlot through the empty row, plain lines, a leaving notice and banquets, including
// the request that its join button sends.
TEST_F(GuildScreensTest, TheOtherTimelineRowShowsLinesEscapedAndJoinsOpenBanquets) {
  auto* row = make<LineSlot>("LineSlot");
  row->btnJoin->addComponent<engine::Button>();
  row->object()->setActive(true);
  // Leaves player_id at its default, as the checks here depend on grade, type, name and message
  // alone.
  const auto chat = [](int grade, int type, const std::string& name, const std::string& msg) {
    auto c = std::make_shared<Chat>();
    c->grade = grade;
    c->type = type;
    c->name = name;
    c->msg = msg;
    return c;
  };
  // A null record is valid input and shows the part for a row without a message.
  row->Build(nullptr);
  EXPECT_TRUE(row->objDisMsg->activeSelf());
  EXPECT_FALSE(row->objMsg->activeSelf() || row->objBanq->activeSelf());

  // The name opens a colour tag and the message closes one. Name and message sit inside the row's
  // own colour tag, so each has to be escaped or they would break out of it.
  const std::string name = "<color=#ff0000>x";
  const std::string line = "</color> $1;";
  row->Build(chat(2, Chat::kMessage, name, line));
  EXPECT_FALSE(row->objDisMsg->activeSelf());
  EXPECT_TRUE(row->objMsg->activeSelf());
  EXPECT_TRUE(row->imgIcon22->object()->activeSelf());
  EXPECT_FALSE(row->textMsg->object()->activeSelf()) << "beside the icon instead";
  EXPECT_EQ(row->textIconMsg->text(), "<color=#ffffff>" + engine::TextMetrics::escapeTags(name) +
                                          ": " + engine::TextMetrics::escapeTags(line) +
                                          "</color>");
  // A notice shows the message itself in its own colour without the name in front, and grade 1
  // moves the text from textIconMsg back to textMsg.
  row->Build(chat(1, Chat::kLeft, "Bob", "Bob left"));
  EXPECT_FALSE(row->imgIcon22->object()->activeSelf());
  EXPECT_TRUE(row->textMsg->object()->activeSelf());
  EXPECT_EQ(row->textMsg->text(), "<color=#6ed4ff>Bob left</color>");

  auto banq = std::make_shared<Banq>();
  banq->id = 12;
  banq->count = 2;
  banq->max_count = 5;
  // 3725 s are 1 h 2 min 5 s; the row drops the hour and shows "02:05".
  banq->end_at = kNow + 3725;
  // The banquet has to be stored before the row is built, because the chat record only carries its
  // id, as the text "12".
  GuildData::setBanqList({ banq }, true);
  row->Build(chat(3, Chat::kBanquet, "Opener", "12"));
  EXPECT_TRUE(row->objBanq->activeSelf());
  EXPECT_FALSE(row->objMsg->activeSelf());
  EXPECT_TRUE(row->imgIcon1->object()->activeSelf());
  EXPECT_EQ(row->textCount->text(), "2/5");
  EXPECT_EQ(row->textRemain->text(), "02:05") << "minutes and seconds within the hour";
  EXPECT_TRUE(pressable(row->btnJoin));
  row->onClickJoin();
  // Lets the request go out before the sent ones are counted.
  settle();
  ASSERT_EQ(sent("guild/doJoinBanq").size(), 1u);
  EXPECT_TRUE(sent("guild/doJoinBanq")[0].starts_with("bid=12&")) << sent("guild/doJoinBanq")[0];

  // Changes the stored banquet itself through the shared pointer, so no new setBanqList() is
  // needed, only another Build().
  banq->count = 5;
  row->Build(chat(1, Chat::kBanquet, "Opener", "12"));
  EXPECT_FALSE(pressable(row->btnJoin)) << "full";
  // The count goes back to 2 so that the end time is the only reason left to refuse. A time
  // already past shows as "00:00", not as a negative one.
  banq->count = 2;
  banq->end_at = kNow - 1;
  row->Build(chat(1, Chat::kBanquet, "Opener", "12"));
  EXPECT_EQ(row->textRemain->text(), "00:00");
  EXPECT_FALSE(pressable(row->btnJoin)) << "over";

  // An id that is not stored, one with a trailing letter and an empty one. "12x" must not be read
  // as 12, which is still stored.
  for (const char* msg : { "13", "12x", "" }) {
    row->Build(chat(1, Chat::kBanquet, "Opener", msg));
    EXPECT_FALSE(row->objBanq->activeSelf() || row->objMsg->activeSelf() ||
                 row->objDisMsg->activeSelf())
        << "no stored banquet \"" << msg << "\": nothing shows";
    // Clicking must not join the banquet that the row showed before.
    row->onClickJoin();
  }
  settle();
  EXPECT_EQ(sent("guild/doJoinBanq").size(), 1u) << "nothing to join";
}

// Drives the countdowns by setting the timers directly and calling updateCounter(), so nothing
// here waits for real time.
TEST_F(GuildScreensTest, BanquetCountdownsAndThePagesStandingTexts) {
  auto* popup = make<BanqPopup>("banq");
  // 3725 s are shown in full as 01:02:05. The page below shows the same count without the hour.
  GuildData::playerBanqMakeTimer.setCount(3725);
  popup->updateCounter();
  EXPECT_TRUE(popup->imgBg->activeSelf());
  EXPECT_EQ(popup->textRemain->text(), "ID_POPUP_BANQ_MSG_CHARGE_NOTICE 01:02:05");
  // At zero the background goes and the text is emptied, so no 00:00:00 stays behind.
  GuildData::playerBanqMakeTimer.setCount(0);
  popup->updateCounter();
  EXPECT_FALSE(popup->imgBg->activeSelf());
  EXPECT_EQ(popup->textRemain->text(), "");

  auto* page = make<Page_Guild>("guild");
  page->object()->setActive(true);
  page->objBanq->setActive(true);
  page->timer.setCount(3725);
  page->updateCounter();
  EXPECT_EQ(page->textRemain->text(), "02:05") << "hours are not shown";
  page->object()->setActive(false);

  // The two counts are not interchangeable: 2 and 4 give 800, while 4 and 2 give 716.
  EXPECT_EQ(Page_Guild::contentHeight(2, 4), 800);
  EXPECT_EQ(Page_Guild::contentHeight(4, 2), 716);
  EXPECT_EQ(Page_Guild::contentHeight(1, 0), 300);
  // Ranks past 999 are capped with a plus sign, and 0 means unranked.
  EXPECT_EQ(Page_Guild::rankText(1000), "#999+");
  EXPECT_EQ(Page_Guild::rankText(12), "#12");
  EXPECT_EQ(Page_Guild::rankText(0), "ID_PAGE_INFINITE_MSG_RANKING_NORANK");
  // The rank is capped in the same way, and the score of 250,000,000 is shown as 25, a division by
  // ten million.
  EXPECT_EQ(Page_Guild::standingText(1000, 250000000), "<color=#fff66d>rank 999+</color>/25P");
  // An absence of one minute still counts as connected, while three hours read "today".
  EXPECT_EQ(GuildMemberListItem::lastSeenText(60, kNow - 60),
            "<color=#ccff01>ID_COMMON_CONST_MSG_CONNECT_DESC </color>");
  EXPECT_EQ(GuildMemberListItem::lastSeenText(3 * 3600, kNow), "today");
}

// Covers two rules of the page that depend on earlier calls: when the grade change message may
// open again, and which looked-up guild replaces the stored one.
TEST_F(GuildScreensTest, TheGradeChangeMessageOpensOnceAndALookupAdoptsOnlyTheOwnGuild) {
  GameView::init();
  GameView::registerLoading(loading);
  engine::Object* canvas = engine::Object::create("canvas");
  // The message opens as the "Base" popup, so one is registered under a canvas for the page to
  // find.
  GameView::registerPopup(engine::Object::create("Base", canvas), "Base", 1);
  // Counts the open messages by their key, so other popups in the same stack do not matter.
  const auto messages = [] {
    int n = 0;
    for (const auto& view : GameView::popupDataDict[1].stack) n += view->key == "Base";
    return n;
  };
  auto* page = make<Page_Guild>("guild");
  auto changed = member(1, 2, 0);
  // A previous grade that differs from the current one is what marks a change to be announced.
  changed->prev_grade = 1;
  GuildData::setPlayerGuild(changed);
  page->Build();
  page->Build();
  EXPECT_EQ(messages(), 1) << "not again while it shows";
  // Takes the message away without settle(), so the acknowledgement from the first Build() has not
  // been answered yet.
  GameView::popupDataDict[1].stack.clear();
  page->Build();
  EXPECT_EQ(messages(), 0) << "nor while its acknowledgement is out";
  auto seen = member(1, 2, 0);
  // Equal grades mean that the change has been acknowledged. Building with this record makes the
  // page ready to announce the next change.
  seen->prev_grade = 2;
  GuildData::setPlayerGuild(seen);
  page->Build();
  auto again = member(1, 1, 0);
  again->prev_grade = 2;
  GuildData::setPlayerGuild(again);
  page->Build();
  EXPECT_EQ(messages(), 1) << "a later change shows";

  // The web build's lookup: another guild's answer changes nothing.
  auto mine = std::make_shared<Guild>();
  mine->id = 7;
  mine->name = "Mine";
  GuildData::setGuild(mine);
  // A copy that differs only in its id, so the id alone decides that it is not adopted.
  auto other = std::make_shared<Guild>(*mine);
  other->id = 8;
  GuildData::setGuildOne(other);
  page->loadMyGuild();
  // Compares pointers, so even an equal copy in place of the stored guild would fail here.
  EXPECT_EQ(GuildData::guild, mine);
  auto fresh = std::make_shared<Guild>(*mine);
  fresh->name = "Mine again";
  GuildData::setGuildOne(fresh);
  page->loadMyGuild();
  // The looked-up record itself becomes the stored guild, its new name included.
  EXPECT_EQ(GuildData::guild, fresh);
  // The popup stack is static, so the message is removed before the test ends.
  GameView::popupDataDict[1].stack.clear();
}

}  // namespace
