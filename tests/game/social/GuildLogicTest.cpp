// The guild's server actions and the banquet requests over the fake
// transport: each action's path and parameters as the server reads them,
// the callback slots (run once, kept on an error), the role-change and
// request answers, the timeline and banquet polls (re-armed only by an
// answer without error; an error, a dropped and an HTTP-failed answer end
// them with nothing changed) and the background lookup.

#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2Data.h"
#include "engine/core/Object.h"
#include "lobby/Page_Main.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "shell/GameView.h"
#include "shell/TickGenerator.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildLogic.h"
#include "social/guild/GuildModule.h"
#include "tests/game/social/SocialTestSupport.h"

namespace {

using socialtest::answer;
using socialtest::kNow;
using socialtest::SocialTest;
using testkit::FakeAnswer;

// Sends guild and banquet requests to a scripted transport and checks what each answer does to the
// client. A test scripts an answer for a path, calls a GuildLogic or PlayerLogic request and lets
// settle() deliver the result. It then reads the static stores in GuildData, the callback slots
// and the popup stack. Those stores carry over from step to step within a test, so later
// expectations build on earlier answers. The small builders below write the XML that the scripted
// answers carry.
FakeAnswer errorAnswer() {
  return FakeAnswer::ok(answer("<message type=\"3\">ID_GUILD_REFUSED</message>"));
}

// Takes pairs of player id and grade: { 4, 2 } is player 4 at grade 2. The records all belong to
// guild 7, the guild inGuild() uses by default.
std::string members(std::initializer_list<std::pair<int, int>> idGrade) {
  std::string out = "<player_guild_list>";
  for (const auto& [id, grade] : idGrade)
    out += "<player_guild><player_id>" + std::to_string(id) + "</player_id><guild_id>7</guild_id>" +
           "<grade>" + std::to_string(grade) + "</grade></player_guild>";
  return out + "</player_guild_list>";
}

// Lines are numbered from idx 1 in the order given. The text goes into the XML as it stands, so a
// caller must escape markup itself: "&lt;b&gt;x" arrives as "<b>x".
std::string chats(std::initializer_list<const char*> lines) {
  std::string out = "<chat_list>";
  int idx = 0;
  for (const char* l : lines)
    out +=
        "<chat><idx>" + std::to_string(++idx) + "</idx><type>1</type><msg>" + l + "</msg></chat>";
  return out + "</chat_list>";
}

// Gives each banquet an id and nothing else. An empty list here still writes the banq_list
// element, unlike answer(""), which has none.
std::string banqs(std::initializer_list<int> ids) {
  std::string out = "<banq_list>";
  for (int id : ids) out += "<banq><id>" + std::to_string(id) + "</id></banq>";
  return out + "</banq_list>";
}

class GuildLogicTest : public SocialTest {
protected:
  // SocialTest goes first because the tick generator and the game view set up here take its host
  // and loading objects.
  void SetUp() override {
    SocialTest::SetUp();
    TickGenerator::init(host);
    GameView::init();
    GameView::registerLoading(loading);
    canvas = engine::Object::create("canvas");
    // Registered on layer 1, the layer whose stack basePopups() and closeNewestBase() read.
    GameView::registerPopup(engine::Object::create("Base", canvas), "Base", 1);
    // The two counters grow through a whole test, so expectations give running totals unless a
    // test sets one back to 0 itself.
    redraw = GuildData::guildListUpdater.add([this] { ++redraws; });
    chatRedraw = GuildData::chatUpdater.add([this] { ++chatRedraws; });
    // The store is emptied with the counters already attached. Tests count from 0, so this
    // clearing must not raise a redraw.
    GuildData::setModel({});
  }
  void TearDown() override {
    // The tick generator was started on the base fixture's host, so it is taken down before the
    // base.
    TickGenerator::reset();
    SocialTest::TearDown();
  }

  // Stores player 1's membership straight into GuildData, without a request. The polls depend on
  // it: without a guild they send nothing.
  void inGuild(int guildId = 7) {
    auto own = std::make_shared<PlayerGuild>();
    own->player_id = 1;
    own->guild_id = guildId;
    own->grade = 3;
    GuildData::setPlayerGuild(own);
  }
  // The "Base" popups open now, newest last: title, body.
  std::vector<std::pair<std::string, std::string>> basePopups() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& view : GameView::popupDataDict[1].stack)
      if (view->key == "Base" && view->data && view->data->size() >= 2)
        out.emplace_back(std::any_cast<std::string>(view->data->at(0)),
                         std::any_cast<std::string>(view->data->at(1)));
    return out;
  }
  // Stands in for the player closing the top popup: takes it off the stack, then runs the close
  // action that may be its third value.
  void closeNewestBase() {
    auto& stack = GameView::popupDataDict[1].stack;
    ASSERT_FALSE(stack.empty());
    // Copied before the pop, since removing the view may free its data, and run after it, so the
    // action meets a stack that no longer holds the popup.
    const auto data = *stack.back()->data;
    stack.pop_back();
    if (data.size() >= 3 && data[2].has_value()) std::any_cast<std::function<void()>>(data[2])();
  }

  engine::Object* canvas { nullptr };
  int redraws { 0 };
  int chatRedraws { 0 };
  engine::CallbackList<>::Callback redraw;
  engine::CallbackList<>::Callback chatRedraw;
};

TEST_F(GuildLogicTest, EachActionSendsItsPathAndParameters) {
  inGuild();
  struct Case {
    std::function<void()> send;
    const char* action;
    std::string param;
    bool overlay;
  };
  // The parameters are written in their encoded form: a space becomes +, & becomes %26 and 길
  // becomes its UTF-8 bytes, %EA%B8%B8. The first case passes 3 yet expects type=1. ChatList
  // serves two requests, told apart by id: the own guild, 7, for the timeline and -1 for the news.
  const Case cases[] = {
    { [] { GuildLogic::reqGuildList(3); }, "guild/GuildList", "type=1", false },
    { [] { GuildLogic::reqGuildListSearch(1, "a b&c 길드"); }, "guild/GuildList",
      "type=1&search=a+b%26c+%EA%B8%B8%EB%93%9C", true },
    { [] { GuildLogic::reqGuildListOther(2); }, "guild/GuildListRec", "type=2", true },
    { [] { GuildLogic::reqGuildMake(2, 1, "Name&", "in tro", {}); }, "guild/doGuildMake",
      "type=2&public=1&name=Name%26&intro=in+tro&quest=", true },
    { [] { GuildLogic::reqGuildJoin(9, {}); }, "guild/doGuildJoin", "guild_id=9", true },
    { [] { GuildLogic::reqGuildReqMsg(9, {}); }, "guild/doGuildReqMsg", "guild_id=9", true },
    { [] { GuildLogic::reqGuildReqList(7); }, "guild/GuildReqList", "guild_id=7", true },
    { [] { GuildLogic::reqPlayerProfile(4, {}); }, "guild/GuildProfile", "tid=4", true },
    { [] { GuildLogic::reqGuildReqOk(7, 4, 12); }, "guild/doGuildReqOk",
      "guild_id=7&tid=4&msg_id=12", true },
    { [] { GuildLogic::reqGuildReqCancel(7, 4, 12); }, "guild/doGuildReqCancel",
      "guild_id=7&tid=4&msg_id=12", true },
    { [] { GuildLogic::reqGuildReqAllCancel(7); }, "guild/doGuildReqAllCancel", "guild_id=7",
      true },
    { [] { GuildLogic::reqGuildMemberList(); }, "guild/doGuildMemberList", "", true },
    { [] { GuildLogic::reqPrivUp(4, {}); }, "guild/doPrivUp", "tid=4", true },
    { [] { GuildLogic::reqPrivDown(4, {}); }, "guild/doPrivDown", "tid=4", true },
    { [] { GuildLogic::reqPrivAuth(4, {}); }, "guild/doAuth", "tid=4", true },
    { [] { GuildLogic::doExile(4, {}); }, "guild/doSec", "tid=4", true },
    { [] { GuildLogic::doExit({}); }, "guild/doExit", "", true },
    { [] { GuildLogic::doBreak({}); }, "guild/doGuildBreak", "", true },
    { [] { GuildLogic::reqGuildMod(2, 0, "no;te", "<b>", 3, {}); }, "guild/doGuildMod",
      "type=2&public=0&notice=no%3Bte&intro=%3Cb%3E&img_idx=3", true },
    { [] { GuildLogic::reqAuthMaster({}); }, "guild/doAuthMaster", "", true },
    { [] { GuildLogic::reqAuthMasterSe({}); }, "guild/doAuthMasterSe", "", true },
    { [] { GuildLogic::reqSendMsg("   "); }, "guild/doAddChat", "msg=+++", false },
    { [] { GuildLogic::reqSendList(); }, "guild/ChatList", "id=7", false },
    { [] { GuildLogic::reqCardGetList(); }, "guild/ChatList", "id=-1", false },
    { [] { GuildLogic::reqNoticeChangeGrade(); }, "guild/doGuildGradeChange", "", false },
    { [] { GuildLogic::reqGuildOne(9, {}); }, "guild/GetGuildOne", "guildId=9", false },
    { [] { PlayerLogic::reqBanqOpen(3, {}); }, "guild/doOpenBanq", "id=3&quest=", true },
    { [] { PlayerLogic::reqBanqList(); }, "guild/BanqList", "id=7", false },
    { [] { PlayerLogic::reqJoinBanq(5); }, "guild/doJoinBanq", "bid=5&quest=", true },
  };
  for (const Case& c : cases) {
    // Each case starts from a membership in guild 7, the source of the id=7 parameters, and from
    // an empty request log, so that the single request expected below is its own.
    inGuild();
    fake->clearRequests();
    fake->answerPrefix(std::string("/game/") + c.action, FakeAnswer::ok(answer("")));
    c.send();
    // Checked between sending and settling: the overlay has to be up as soon as the request
    // leaves, and after settle() it reads 0 for both kinds of request.
    EXPECT_EQ(loading->count, c.overlay ? 1 : 0) << c.action;
    settle();
    EXPECT_EQ(loading->count, 0) << c.action << ": the overlay comes down";
    const auto got = sent(c.action);
    ASSERT_EQ(got.size(), 1u) << c.action;
    // What follows quest= is not fixed by this test, so for these requests only the part up to it
    // is compared.
    if (c.param.ends_with("quest="))
      EXPECT_TRUE(got[0].starts_with(c.param)) << got[0];
    else
      EXPECT_EQ(got[0], c.param) << c.action;
    // Drops whatever popup the answer opened, so that none piles up under the next case.
    GameView::popupDataDict[1].stack.clear();
  }
}

TEST_F(GuildLogicTest, AnErrorStoresNothingAndKeepsTheSlot) {
  int joined = 0;
  fake->answerPrefix("/game/guild/doGuildJoin", errorAnswer());
  GuildLogic::reqGuildJoin(9, [&] { ++joined; });
  settle();
  EXPECT_EQ(joined, 0);
  EXPECT_TRUE(GuildLogic::guildMakeCallback) << "kept until the next request replaces it";
  EXPECT_FALSE(GuildData::guild);
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(loading->count, 0);
  // The message may reach either the recorded popups or the Base stack; one of the two is enough.
  EXPECT_FALSE(popups.empty() && basePopups().empty()) << "the server's message shows";

  fake->answerPrefix("/game/guild/doGuildJoin",
                     FakeAnswer::ok(answer("<guild><id>9</id><level>2</level></guild>"
                                           "<player_guild><player_id>1</player_id>"
                                           "<guild_id>9</guild_id><grade>1</grade>"
                                           "</player_guild>")));
  // This request puts its own callback in the slot over the one left by the refusal. A joined
  // count of 1 instead of 2 shows that the old callback was replaced and not run as well.
  GuildLogic::reqGuildJoin(9, [&] { ++joined; });
  settle();
  EXPECT_EQ(joined, 1);
  EXPECT_FALSE(GuildLogic::guildMakeCallback) << "run once, emptied";
  ASSERT_TRUE(GuildData::guild && GuildData::player_guild);
  EXPECT_EQ(GuildData::guild->id, 9);
  EXPECT_EQ(GuildData::player_guild->guild_id, 9);
  EXPECT_EQ(redraws, 1);

  // An exile refused: the member popup's close does not run.
  int closed = 0;
  fake->answerPrefix("/game/guild/doSec", errorAnswer());
  GuildLogic::doExile(4, [&] { ++closed; });
  settle();
  EXPECT_EQ(closed, 0);
}

TEST_F(GuildLogicTest, RoleChangesReloadMembersThenTheTargetsProfile) {
  // Records the id of each profile handed over, or 0 for a null one. The single 4 expected at the
  // end therefore also shows that the first callback did not run, not even with null.
  std::vector<int> profiles;
  fake->answerPrefix("/game/guild/doPrivUp", FakeAnswer::ok(answer("")));
  GuildLogic::reqPrivUp(4, [&](std::shared_ptr<Player> p) { profiles.push_back(p ? p->id : 0); });
  settle();
  EXPECT_EQ(redraws, 0) << "no member list: nothing redraws";
  // The follow-up request depends on the member list: without one in the answer, the target's
  // profile is not asked for and the callback stays in its slot.
  EXPECT_EQ(requestsTo("guild/GuildProfile"), 0);
  EXPECT_TRUE(GuildLogic::privCallback) << "the slot stays";

  // With a list the steps chain: the members are stored and redrawn, GuildProfile is sent for tid
  // 4, and its answer goes to the callback, after which paramTid is back at 0. One settle()
  // carries both requests, so both answers must be scripted before the call.
  fake->answerPrefix("/game/guild/doPrivUp",
                     FakeAnswer::ok(answer(members({ { 1, 3 }, { 4, 2 } }))));
  fake->answerPrefix("/game/guild/GuildProfile",
                     FakeAnswer::ok(answer("<player><id>4</id><name>target</name></player>")));
  GuildLogic::reqPrivUp(4, [&](std::shared_ptr<Player> p) { profiles.push_back(p ? p->id : 0); });
  settle();
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(GuildData::getMember(4)->grade, 2);
  EXPECT_EQ(sent("guild/GuildProfile"), std::vector<std::string> { "tid=4" });
  EXPECT_EQ(profiles, std::vector<int> { 4 });
  EXPECT_EQ(GuildLogic::paramTid, 0);
  EXPECT_FALSE(PlayerData::get() && PlayerData::get()->name == "target")
      << "a profile is not the player's own record";
}

TEST_F(GuildLogicTest, TakeoversAlwaysShowTheRoleChangeMessage) {
  int made = 0;
  fake->answerPrefix("/game/guild/doAuthMaster", FakeAnswer::ok(answer("")));
  GuildLogic::reqAuthMaster([&] { ++made; });
  settle();
  EXPECT_EQ(made, 0) << "no member list: the callback waits";
  ASSERT_EQ(basePopups().size(), 1u);
  EXPECT_EQ(basePopups()[0].second, "");  // no text table: the keys' empty texts

  // This answer carries the member list, which lets the callback run, and the player's own record,
  // which replaces the stored membership.
  fake->answerPrefix(
      "/game/guild/doAuthMasterSe",
      FakeAnswer::ok(answer(members({ { 1, 3 } }) + "<player_guild><player_id>1</player_id>"
                                                    "<guild_id>7</guild_id><grade>3</grade>"
                                                    "</player_guild>")));
  GuildLogic::reqAuthMasterSe([&] { ++made; });
  settle();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(GuildData::player_guild->grade, 3);
  // The first popup was not closed, so two are open, one for each takeover.
  EXPECT_EQ(basePopups().size(), 2u);
}

TEST_F(GuildLogicTest, AJoinRequestsCallbackRunsWhenTheConfirmationCloses) {
  int closed = 0;
  fake->answerPrefix("/game/guild/doGuildReqMsg", FakeAnswer::ok(answer("")));
  GuildLogic::reqGuildReqMsg(9, [&] { ++closed; });
  settle();
  EXPECT_EQ(closed, 0);
  // By now the callback has left the slot and waits in the confirmation as its close action. That
  // is why closed is still 0 here and becomes 1 through closeNewestBase().
  EXPECT_FALSE(GuildLogic::guildMakeCallback);
  ASSERT_EQ(basePopups().size(), 1u);
  closeNewestBase();
  EXPECT_EQ(closed, 1);
}

TEST_F(GuildLogicTest, TheTimelinePollRunsOnlyWhileAnswersComeWithoutError) {
  // No guild: nothing is sent and nothing re-arms.
  GuildLogic::reqSendList();
  PlayerLogic::reqBanqList();
  settle();
  EXPECT_EQ(requestsTo("guild/ChatList") + requestsTo("guild/BanqList"), 0);

  // Answered while no timeline wants the polls (the page left): the lines
  // are kept, nothing re-arms.
  inGuild();
  fake->answerPrefix("/game/guild/ChatList", FakeAnswer::ok(answer(chats({ "hi", "&lt;b&gt;x" }))));
  fake->answerPrefix("/game/guild/BanqList", FakeAnswer::ok(answer(banqs({ 3 }))));
  GuildLogic::reqSendList();
  PlayerLogic::reqBanqList();
  settle();
  EXPECT_EQ(GuildData::getChatList()->size(), 2u);
  EXPECT_FALSE(GuildData::chatTimer.is_tick);
  EXPECT_FALSE(GuildData::banqTimer.is_tick);
  // Set back so that the 1 expected below counts the next answer alone, whatever the one before it
  // raised.
  chatRedraws = 0;

  // The switch that lets an answer re-arm its poll: the same answer that left both timers off
  // above now starts a countdown of 10.
  GuildData::pollsWanted = true;
  GuildLogic::reqSendList();
  settle();
  ASSERT_TRUE(GuildData::getChatList());
  EXPECT_EQ(GuildData::getChatList()->size(), 2u);
  EXPECT_EQ((*GuildData::getChatList())[1]->msg, "<b>x");
  EXPECT_EQ(chatRedraws, 1);
  EXPECT_EQ(GuildData::chatTimer.count, 10);
  EXPECT_TRUE(GuildData::chatTimer.is_tick);

  struct Fault {
    const char* what;
    FakeAnswer answer;
  };
  const Fault faults[] = {
    { "a server error", errorAnswer() },
    { "a dropped request", FakeAnswer::noHeaders() },
    { "an HTTP failure", FakeAnswer::status(500) },
  };
  for (const Fault& f : faults) {
    // The timer is still running from the last good answer. Stopped first, it can be ticking after
    // settle() only if the faulty answer armed it.
    GuildData::chatTimer.tickOff();
    fake->answerPrefix("/game/guild/ChatList", f.answer);
    GuildLogic::reqSendList();
    settle();
    EXPECT_FALSE(GuildData::chatTimer.is_tick) << f.what << ": the poll ends";
    EXPECT_EQ(GuildData::getChatList()->size(), 2u) << f.what << ": the timeline stays";
    EXPECT_EQ(chatRedraws, 1) << f.what;
    EXPECT_EQ(loading->count, 0) << f.what;
  }
  EXPECT_TRUE(basePopups().empty()) << "a background poll shows nothing";

  // The countdown's end polls again (the level table armed it).
  fake->answerPrefix("/game/guild/ChatList", FakeAnswer::ok(answer(chats({ "a" }))));
  // Starts the countdown again after the tickOff() above, with one second left. Moving the clock
  // by a second and invoking the updater ends it, which sends the poll without a direct call.
  GuildData::chatTimer.setCount(1);
  engine::Clock::advance(std::chrono::seconds(1));
  TickGenerator::instance->updater.invoke();
  settle();
  // The new answer replaces the timeline and is not added to it: two lines become one.
  EXPECT_EQ(GuildData::getChatList()->size(), 1u);
  EXPECT_EQ(GuildData::chatTimer.count, 10);
}

TEST_F(GuildLogicTest, TheBanquetPollEmptiesOnAnAnswerWithoutBanquetsAndKeepsThemOnFaults) {
  inGuild();
  GuildData::pollsWanted = true;
  fake->answerPrefix("/game/guild/BanqList", FakeAnswer::ok(answer(banqs({ 3, 2 }))));
  PlayerLogic::reqBanqList();
  settle();
  EXPECT_EQ(GuildData::getBanqOne()->id, 3);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(GuildData::banqTimer.count, 10);

  // The three ways a poll can fail: an answer that carries a server error, a connection that
  // yields no headers and an HTTP error status.
  const FakeAnswer faults[] = { errorAnswer(), FakeAnswer::noHeaders(), FakeAnswer::status(503) };
  for (const FakeAnswer& f : faults) {
    GuildData::banqTimer.tickOff();
    fake->answerPrefix("/game/guild/BanqList", f);
    PlayerLogic::reqBanqList();
    settle();
    EXPECT_FALSE(GuildData::banqTimer.is_tick);
    EXPECT_EQ(GuildData::banqDict.size(), 2u) << "the banquets are kept";
  }

  // An answer free of errors but without a banquet list means there are none, unlike a fault. So
  // the map is emptied and the polling goes on.
  fake->answerPrefix("/game/guild/BanqList", FakeAnswer::ok(answer("")));
  PlayerLogic::reqBanqList();
  settle();
  EXPECT_TRUE(GuildData::banqDict.empty());
  EXPECT_EQ(redraws, 1) << "emptied without a redraw";
  EXPECT_TRUE(GuildData::banqTimer.is_tick) << "and re-armed";
}

TEST_F(GuildLogicTest, OpeningAndJoiningABanquet) {
  inGuild();
  int opened = 0;
  fake->answerPrefix(
      "/game/guild/doOpenBanq",
      FakeAnswer::ok(answer("<banq><id>8</id><buf_id>1</buf_id></banq>"
                            "<buf><buf_id>1</buf_id><banq_id>8</banq_id></buf>"
                            "<player_guild><player_id>1</player_id><guild_id>7</guild_id>"
                            "<open_banquet_at>" +
                            std::to_string(kNow + 3600) + "</open_banquet_at></player_guild>")));
  // One answer feeds three stores: the banquet itself, its buf record and the membership that
  // holds the time of the next opening.
  PlayerLogic::reqBanqOpen(1, [&] { ++opened; });
  settle();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(PlayerLogic::callback);
  EXPECT_TRUE(GuildData::getBanq(8));
  // The countdown is the gap between open_banquet_at and the present: kNow + 3600 less kNow leaves
  // 3600.
  EXPECT_EQ(GuildData::playerBanqMakeTimer.count, 3600) << "the cooldown restarts";
  EXPECT_EQ(redraws, 1);

  // Refused: the popup's callback does not run, nothing is stored.
  fake->answerPrefix("/game/guild/doOpenBanq", errorAnswer());
  PlayerLogic::reqBanqOpen(2, [&] { ++opened; });
  settle();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(GuildData::banqDict.size(), 1u);

  // A join answer with banquets but no membership updates the map, no redraw.
  fake->answerPrefix("/game/guild/doJoinBanq", FakeAnswer::ok(answer(banqs({ 8, 9 }))));
  PlayerLogic::reqJoinBanq(8);
  settle();
  // Banquets are keyed by id. Banquet 8 was already held from the opening, so an answer with 8 and
  // 9 leaves two entries and not three.
  EXPECT_EQ(GuildData::banqDict.size(), 2u);
  EXPECT_EQ(redraws, 1);
}

TEST_F(GuildLogicTest, BackgroundAnswersThatFailChangeNothing) {
  inGuild();
  // A failed acknowledgement of a role change keeps the membership.
  fake->answerPrefix("/game/guild/doGuildGradeChange", FakeAnswer::status(500));
  GuildLogic::reqNoticeChangeGrade();
  settle();
  ASSERT_TRUE(GuildData::player_guild);
  EXPECT_EQ(GuildData::player_guild->guild_id, 7);
  // So does one answered without the record; one with it takes it.
  fake->answerPrefix("/game/guild/doGuildGradeChange", FakeAnswer::ok(answer("")));
  GuildLogic::reqNoticeChangeGrade();
  settle();
  ASSERT_TRUE(GuildData::player_guild);
  EXPECT_EQ(GuildData::player_guild->guild_id, 7);
  fake->answerPrefix("/game/guild/doGuildGradeChange",
                     FakeAnswer::ok(answer("<player_guild><player_id>1</player_id>"
                                           "<guild_id>7</guild_id><grade>2</grade>"
                                           "<prev_grade>2</prev_grade></player_guild>")));
  GuildLogic::reqNoticeChangeGrade();
  settle();
  ASSERT_TRUE(GuildData::player_guild);
  // inGuild() stored grade 3, so the 2 can have come only from this last record.
  EXPECT_EQ(GuildData::player_guild->grade, 2);

  // A lookup answered without a guild still runs its callback and keeps the
  // previous one.
  auto before = std::make_shared<Guild>();
  before->id = 3;
  GuildData::setGuildOne(before);
  int looked = 0;
  fake->answerPrefix("/game/guild/GetGuildOne", FakeAnswer::ok(answer("")));
  GuildLogic::reqGuildOne(9, [&] { ++looked; });
  settle();
  EXPECT_EQ(looked, 1);
  // Compares the pointers, so a fresh guild with the same id would not pass: the stored object
  // itself must remain.
  EXPECT_EQ(GuildData::getGuildOne(), before);
  fake->answerPrefix("/game/guild/GetGuildOne", FakeAnswer::noHeaders());
  GuildLogic::reqGuildOne(9, [&] { ++looked; });
  settle();
  // After a dropped request only the stored guild is checked; whether the callback runs then is
  // left open here.
  EXPECT_EQ(GuildData::getGuildOne(), before);

  // Leaving reloads the default list.
  fake->answerPrefix("/game/guild/doExit",
                     FakeAnswer::ok(answer("<player_guild><player_id>1</player_id>"
                                           "<guild_id>0</guild_id></player_guild>")));
  fake->answerPrefix("/game/guild/GuildList",
                     FakeAnswer::ok(answer("<guild_list><guild><id>5</id></guild></guild_list>")));
  int left = 0;
  // The exit is followed by a list request of its own, so both answers are scripted beforehand and
  // one settle() delivers them.
  GuildLogic::doExit([&] { ++left; });
  settle();
  EXPECT_EQ(left, 1);
  // Having no guild is a membership record with guild_id 0, not a missing record, so player_guild
  // can still be read after leaving.
  EXPECT_EQ(GuildData::player_guild->guild_id, 0);
  ASSERT_TRUE(GuildData::getGuildList());
  EXPECT_EQ(GuildData::getGuildList()->size(), 1u);
}

TEST_F(GuildLogicTest, TheInstalledSlotsPreloadTheOwnGuildOnlyWhenItIsThePlayers) {
  // Fills the main page's hooks. It has to run before they are called, and the check below stops
  // the test if the preload hook is empty.
  GuildModule::install();
  inGuild();
  ASSERT_TRUE(Page_Main::hooks.reqGuildPreload);
  fake->answerPrefix("/game/guild/doGuildMemberList",
                     FakeAnswer::ok(answer(members({ { 1, 3 } }))));
  fake->answerPrefix("/game/guild/GetGuildOne",
                     FakeAnswer::ok(answer("<guild><id>9</id><level>4</level></guild>")));
  int loaded = 0;
  // The preload asks for the member list and for the guild. Its callback runs even though the
  // guild that comes back is 9 and not the requested 7; only the storing depends on the match.
  Page_Main::hooks.reqGuildPreload(7, [&] { ++loaded; });
  settle();
  EXPECT_EQ(sent("guild/GetGuildOne"), std::vector<std::string> { "guildId=7" });
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(GuildData::memberDict.size(), 1u);
  EXPECT_FALSE(GuildData::guild) << "another guild's answer is not taken as the player's";

  fake->answerPrefix("/game/guild/GetGuildOne",
                     FakeAnswer::ok(answer("<guild><id>7</id><level>4</level></guild>")));
  Page_Main::hooks.reqGuildPreload(7, [&] { ++loaded; });
  settle();
  EXPECT_EQ(loaded, 2);
  ASSERT_TRUE(GuildData::guild);
  EXPECT_EQ(GuildData::guild->id, 7);
  // The quest data reads the guild level through a source that follows GuildData::guild, so the
  // level 4 just stored shows up there.
  EXPECT_EQ(Quest2Data::reachSources.guildLevel(), 4);

  // The news ticker reads the lines it can show; a malformed entry is left out.
  EXPECT_FALSE(Page_Main::hooks.cardGetNews()) << "no news answer yet";
  fake->answerPrefix("/game/guild/ChatList", FakeAnswer::ok(answer(chats({ "gacha_x" }))));
  GuildLogic::reqCardGetList();
  settle();
  // Null and empty differ: before any answer there is no news list at all, while an answer whose
  // one entry cannot be read gives a list without lines.
  const auto news = Page_Main::hooks.cardGetNews();
  ASSERT_TRUE(news);
  EXPECT_TRUE(news->empty());
  // The news request has a countdown of its own, apart from the timeline's, and it is armed here
  // without this test setting pollsWanted.
  EXPECT_EQ(GuildData::mainCardTimer.count, 10);
}

}  // namespace
