// The guild page booted as the runner boots it, against the sample world
// over loopback, by taps alone: the home page's guild button opens page
// "guild" without a guild (the list, sorted by contribution, and a search),
// a guild is founded through "guild_make" and the page lands on its
// timeline; a line typed with markup shows as typed on the player's side,
// the next poll keeps it, and a failed poll ends the polling with the
// banquets kept; the members tab lists the founder, whose own profile offers
// no right; the requests tab lists the applicants in the order they asked,
// their names as typed, and one is accepted and the other refused; the
// banquet popup opens and closes; tabs 2 to 4 and the popups are laid out at
// 4:3, 16:9 and 19.5:9. A member's first visit keeps both polls running
// while the timeline shows, and leaving the page, even with both polls'
// answers still on their way, ends them. The banquet panel's join takes a
// tap once, and refuses one when the banquet is full, over, already joined
// or dearer than the player's silver. A founder saves the guild's
// settings, exiles one member and hands the mastership to another, is asked
// before leaving and before dissolving, and is told the player already has
// a guild on another guild's information; the world's answers to these are
// stand-ins of the server's.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RunnerBootTest.h"
#include "apps/client/Hands.h"
#include "apps/client/HomeButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "growth/Buf.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/BasePopup.h"
#include "shell/ClientTime.h"
#include "shell/DecisionPopup.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LoadingPage.h"
#include "shell/Number.h"
#include "social/guild/BanqPopup.h"
#include "social/guild/GuildData.h"
#include "social/guild/GuildInfo.h"
#include "social/guild/GuildListItem.h"
#include "social/guild/GuildManagePopup.h"
#include "social/guild/GuildMemberInfoPopup.h"
#include "social/guild/GuildMemberListItem.h"
#include "social/guild/GuildReqListItem.h"
#include "social/guild/Page_Guild.h"
#include "social/guild/TimeSlot.h"
#include "testing/SampleWorldGuild.h"
#include "testing/SampleXml.h"
#include "testing/StandInServer.h"
#include "testing/UiDriver.h"

namespace {

class GuildPageLoopbackTest : public ReturningHomeTest {
protected:
  static bool quiet() {
    const LoadingPage* cover = GameView::loadingPageObj.get();
    return Comm::httpExcuters.empty() && !GameView::isOpenPopup &&
           !(cover && cover->object()->activeInHierarchy());
  }
  static Page_Guild* page() {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    engine::Object* o = scene ? scene->tryFind("캔버스/page/guild") : nullptr;
    return o && o->activeInHierarchy() ? o->getComponent<Page_Guild>() : nullptr;
  }
  static engine::Object* topPopup() {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty())
        if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy())
          return go;
    return nullptr;
  }
  template <class T>
  static bool shown(const engine::Handle<T>& o) {
    return o.get() && o->object()->activeInHierarchy();
  }
  static bool shown(const engine::ObjectHandle& o) { return o.get() && o->activeInHierarchy(); }
  int sent(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  // Taps the shown control under `root` bound to `method`; "" when tapped.
  std::string tap(const engine::Object* root, std::string_view method,
                  const Hands::Argument& argument = {}) {
    if (!hands.tapBound(root, method, std::string(method), argument)) return hands.why();
    frame();
    frame();
    return "";
  }
  std::string type(const engine::Object* field, const std::string& text) {
    return hands.type(field, text, "a field") ? "" : hands.why();
  }
  // A ceiling, not a pace: on a machine busy with the rest of the suite the
  // page's answers and covers can take longer than 600 frames to go.
  // Quiet that holds ten frames. A request may start in those frames (a
  // tab's list asked a few frames after its tap, a background poll); the
  // wait goes on past its answer.
  bool settle(int frames = 3000) {
    for (int tries = 0; tries < 5; ++tries) {
      if (!frameUntil([] { return quiet(); }, frames)) return false;
      for (int i = 0; i < 10; ++i) frame();
      if (quiet()) return true;
    }
    return false;
  }
  // Home to the guild page, drawn without a guild.
  Page_Guild* openPage() {
    playToHome();
    if (!settle()) return nullptr;
    engine::Object* button = HomeButtons::find("guild");
    if (!button || !HomeButtons::tap(*button).empty()) return nullptr;
    frameUntil([] { return page() != nullptr && quiet(); }, 600);
    settle();
    return page();
  }
  // The player's own timeline row of that text, or null.
  static TimeSlot* ownRow(Page_Guild& p, const std::string& text) {
    for (auto& [place, handle] : p.curChatListItem)
      if (TimeSlot* row = handle.get(); row && row->object()->activeInHierarchy() &&
                                        shown(row->objSelf) && row->textSelfSay &&
                                        row->textSelfSay->text() == text)
        return row;
    return nullptr;
  }
  Page_Guild* found(const std::string& name, int isPublic) {
    Page_Guild* p = page();
    if (!p || !tap(p->object(), "onClickGuildMake").empty()) return nullptr;
    frameUntil([] { return topPopup() != nullptr && quiet(); }, 300);
    engine::Object* make = topPopup();
    if (!make || make->name() != "guild_make") return nullptr;
    EXPECT_EQ(audit(make), "");
    // The price is the server's value.
    engine::Object* price = make->findChild("textMakePrice");
    EXPECT_NE(price, nullptr);
    if (price) {
      EXPECT_EQ(price->getComponent<engine::Text>()->text(),
                Number::commaInt(Value::getValueInt("ValueGuildMake")));
    }
    EXPECT_EQ(type(make->findChild("inputName"), name), "");
    EXPECT_EQ(type(make->findChild("inputDetail"), "Our intro"), "");
    if (isPublic == 1) {
      EXPECT_EQ(tap(make, "onClickPublic", 2), "");
    }
    EXPECT_EQ(tap(make, "onClickMake"), "");
    frameUntil([] { return topPopup() && topPopup()->name() == "Decision" && quiet(); }, 300);
    engine::Object* question = topPopup();
    if (!question) return nullptr;
    EXPECT_TRUE(hands.tap(ErrandScreen::yesButton(question), "yes")) << hands.why();
    frameUntil(
        [] {
          Page_Guild* g = page();
          return g && g->curMode == 2 && g->curTab == 2 && quiet() && !topPopup();
        },
        600);
    settle();
    return page();
  }

  Hands hands { [](const std::string&) {} };
};

TEST_F(GuildPageLoopbackTest, AGuildFoundedFromTheListLandsOnItsTimelineWhereALineIsKept) {
  Page_Guild* p = openPage();
  ASSERT_NE(p, nullptr) << trace.str();
  EXPECT_EQ(p->curMode, 1);
  EXPECT_EQ(sent("guild/GuildList"), 1);
  // Only the list: the first tab's selected look and no other tab.
  for (std::size_t i = 0; i < p->btnClickTab.size(); ++i) EXPECT_FALSE(shown(p->btnClickTab[i]));
  EXPECT_TRUE(shown(p->btnSelectTab[0]));
  EXPECT_FALSE(shown(p->objTimeLine));
  EXPECT_EQ(p->guildListCount, 3);
  EXPECT_EQ(p->sortAppearBtnTxt->text(),
            L::get("ID_PAGE_GUILD_MSG_TAB_LIST").value_or("ID_PAGE_GUILD_MSG_TAB_LIST"))
      << "the default list's kind has its caption";
  ASSERT_NE(p->curGuildListItem[1].get(), nullptr);
  EXPECT_NE(p->curGuildListItem[1]->myGuild, nullptr);
  EXPECT_EQ(audit(), "");

  // A search lists what matches; an empty one is refused before sending.
  EXPECT_EQ(type(p->inputSearch->object(), "Cro"), "");
  EXPECT_EQ(tap(p->object(), "onClickSearchList"), "");
  ASSERT_TRUE(settle());
  EXPECT_EQ(p->guildListCount, 1);
  EXPECT_EQ(p->curGuildListItem[1]->myGuild->name, "Crows");
  EXPECT_TRUE(shown(p->curGuildListItem[1]->imgLock)) << "a closed guild shows its lock";

  // Founded as a closed guild, with markup in its name.
  const std::string name = "<b>Tigers</b>";
  p = found(name, 1);
  ASSERT_NE(p, nullptr) << trace.str();
  ASSERT_NE(GuildData::guild, nullptr);
  EXPECT_EQ(GuildData::guild->name, name);
  EXPECT_EQ(GuildData::guild->is_public, 1);
  EXPECT_EQ(PlayerData::get()->guild_id, GuildData::guild->id);
  EXPECT_TRUE(shown(p->objTimeLine));
  EXPECT_EQ(p->textGuildName->text(), name);
  EXPECT_FALSE(p->textGuildName->richText()) << "the guild's name shows as typed";
  EXPECT_FALSE(shown(p->objBanq)) << "no banquet yet";
  EXPECT_EQ(audit(), "");

  // A line with markup and a placeholder shows as typed on the player's side.
  const std::string line = "<color=#ff0000>x</color> $1;";
  EXPECT_EQ(type(p->inputMsg->object(), line), "");
  EXPECT_EQ(tap(p->objTimeLine.get(), "sendMsg"), "");
  ASSERT_TRUE(settle());
  EXPECT_EQ(p->inputMsg->text(), "") << "the input is emptied at once";
  TimeSlot* row = ownRow(*p, line);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->textSelfSay->richText());
  EXPECT_FLOAT_EQ(row->playerBGSize->sizeDelta().x,
                  row->textSelfSay->preferredWidth() + TimeSlot::kBubblePadding);

  // The next poll asks again and keeps the line.
  const int polls = sent("guild/ChatList");
  ASSERT_TRUE(frameUntil([&] { return sent("guild/ChatList") > polls && quiet(); }, 900));
  settle();
  EXPECT_NE(ownRow(*p, line), nullptr);
  EXPECT_GT(GuildData::chatTimer.count, 0) << "armed again";

  // The members tab lists the founder; the founder's own profile offers no right.
  EXPECT_EQ(tap(p->object(), "onClickTab", 3), "");
  ASSERT_TRUE(settle());
  EXPECT_EQ(p->curTab, 3);
  EXPECT_EQ(GuildData::chatTimer.count, 0) << "tab 3 stops the polls";
  EXPECT_EQ(p->guildMemberListCount, 1);
  EXPECT_EQ(audit(), "");
  GuildMemberListItem* member = p->curGuildMemberListItem[1].get();
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(tap(member->object(), "onClickThis"), "");
  ASSERT_TRUE(frameUntil([] { return topPopup() != nullptr && quiet(); }, 300));
  auto* profile = topPopup()->getComponent<GuildMemberInfoPopup>();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(frameUntil([&] { return profile->paramPlayer != nullptr; }, 300));
  EXPECT_EQ(sent("guild/GuildProfile"), 1);
  for (const auto* b : { &profile->btnAuth, &profile->btnUp, &profile->btnDown, &profile->btnSuc })
    EXPECT_FALSE(testkit::UiDriver::refusal(*b->get()).empty()) << "withheld";
  EXPECT_EQ(audit(profile->object()), "");
  EXPECT_EQ(tap(profile->object(), "onClose"), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));

  // The requests tab of the closed guild: the world's two applicants in the
  // order they asked, their names as typed.
  EXPECT_EQ(tap(p->object(), "onClickTab", 4), "");
  ASSERT_TRUE(settle());
  EXPECT_EQ(p->curTab, 4);
  EXPECT_EQ(sent("guild/GuildReqList"), 1);
  EXPECT_FALSE(shown(p->objBlank));
  const std::string applicants[] = { "<color=#ff0000>Kai</color>", "민준 $1;" };
  ASSERT_EQ(p->guildReqListCount, 2);
  for (int i = 0; i < 2; ++i) {
    GuildReqListItem* request = p->curGuildReqListItem[i + 1].get();
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(shown(request->textName));
    EXPECT_EQ(request->textName->text(), applicants[i]) << i;
    EXPECT_FALSE(request->textName->richText()) << "shown as typed";
  }
  EXPECT_EQ(audit(), "");

  // Accepting the first takes them in; refusing the other empties the tab.
  const auto answered = [&](const char* notice) {
    if (!frameUntil([] { return topPopup() && topPopup()->name() == "Base" && quiet(); }, 300))
      return std::string("no notice");
    const auto* message = topPopup()->getComponent<BasePopup>();
    if (!message || !message->detail || message->detail->text() != L::get(notice).value_or(notice))
      return std::string("another notice");
    if (!hands.tap(ErrandScreen::yesButton(topPopup()), "ok")) return hands.why();
    frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300);
    return std::string();
  };
  EXPECT_EQ(tap(p->curGuildReqListItem[1]->object(), "onClickOk"), "");
  EXPECT_EQ(answered("ID_COMMON_CONST_MSG_GUILD_REQ_OK"), "");
  EXPECT_EQ(world.guilds().requestsTo(GuildData::guild->id), std::vector<int> { 302 });
  EXPECT_EQ(world.guilds().guild(GuildData::guild->id).members.size(), 2u);
  ASSERT_EQ(p->guildReqListCount, 1);
  EXPECT_EQ(p->curGuildReqListItem[1]->textName->text(), applicants[1]);
  EXPECT_EQ(tap(p->curGuildReqListItem[1]->object(), "onClickNo"), "");
  EXPECT_EQ(answered("ID_COMMON_CONST_MSG_GUILD_REQ_CANCEL"), "");
  EXPECT_TRUE(world.guilds().requestsTo(GuildData::guild->id).empty());
  EXPECT_EQ(world.guilds().guild(GuildData::guild->id).members.size(), 2u);
  EXPECT_EQ(p->guildReqListCount, 0);
  EXPECT_TRUE(shown(p->objBlank));
  EXPECT_EQ(
      p->textBlankMsg->text(),
      L::get("ID_COMMON_CONST_MSG_GUILD_REQ_NONE").value_or("ID_COMMON_CONST_MSG_GUILD_REQ_NONE"));
  EXPECT_EQ(audit(), "");

  // Back to the timeline, and the banquet popup.
  EXPECT_EQ(tap(p->object(), "onClickTab", 2), "");
  ASSERT_TRUE(settle());
  EXPECT_EQ(tap(p->objTimeLine.get(), "onClickOpenBanq"), "");
  ASSERT_TRUE(frameUntil([] { return topPopup() != nullptr && quiet(); }, 300));
  auto* banq = topPopup()->getComponent<BanqPopup>();
  ASSERT_NE(banq, nullptr);
  EXPECT_EQ(audit(banq->object()), "");
  EXPECT_EQ(tap(banq->object(), "onClose"), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));

  // A failed poll ends the polling; what is stored stays.
  world.server().injectFault("guild/ChatList", testkit::StandInFault::httpError(503));
  const int before = sent("guild/ChatList");
  ASSERT_TRUE(frameUntil([&] { return sent("guild/ChatList") > before && quiet(); }, 900));
  for (int i = 0; i < 700; ++i) frame();
  EXPECT_EQ(sent("guild/ChatList"), before + 1) << "no poll after the failed one";
  EXPECT_NE(ownRow(*p, line), nullptr);
}

// A member of a guild of the world, from the login on.
class GuildMemberLoopbackTest : public GuildPageLoopbackTest {
protected:
  void beforeLoading() override {
    GuildPageLoopbackTest::beforeLoading();
    ASSERT_TRUE(world.keepGuild({ "Wolves", { { "id", testkit::SampleGuild::kOpenGuild } } }));
  }
  // Plays `seconds` of the game's clock.
  void play(int seconds) {
    for (int i = 0; i < seconds * 60; ++i) frame();
  }
};

TEST_F(GuildMemberLoopbackTest, TheFirstVisitPollsTheTimelineAndLeavingEndsBothPolls) {
  Page_Guild* p = openPage();
  ASSERT_NE(p, nullptr) << trace.str();
  ASSERT_TRUE(frameUntil([&] { return p->curMode == 2 && quiet(); }, 600));
  EXPECT_EQ(p->curTab, 2);
  EXPECT_TRUE(shown(p->objTimeLine));
  const int chats = sent("guild/ChatList");
  const int banquets = sent("guild/BanqList");
  EXPECT_GE(chats, 1);
  EXPECT_GE(banquets, 1);

  // Thirty seconds on the timeline: both polls keep asking.
  play(30);
  EXPECT_GE(sent("guild/ChatList") - chats, 2) << "the chat poll runs";
  EXPECT_GE(sent("guild/BanqList") - banquets, 2) << "the banquet poll runs";
  EXPECT_GT(GuildData::chatTimer.count, 0);
  EXPECT_GT(GuildData::banqTimer.count, 0);

  // Left while both polls' answers are on their way: they arrive on the
  // home page and arm nothing.
  world.server().injectFault("guild/ChatList",
                             testkit::StandInFault::slow(std::chrono::milliseconds(400)));
  world.server().injectFault("guild/BanqList",
                             testkit::StandInFault::slow(std::chrono::milliseconds(400)));
  const int chatsBefore = sent("guild/ChatList");
  const int banquetsBefore = sent("guild/BanqList");
  ASSERT_TRUE(frameUntil(
      [&] {
        return sent("guild/ChatList") > chatsBefore && sent("guild/BanqList") > banquetsBefore;
      },
      1200));
  EXPECT_EQ(tap(p->object(), "onBack"), "");
  ASSERT_TRUE(frameUntil([] { return page() == nullptr && quiet(); }, 600));
  world.server().clearFaults();
  const int chatsLeft = sent("guild/ChatList");
  const int banquetsLeft = sent("guild/BanqList");
  play(30);
  EXPECT_EQ(sent("guild/ChatList"), chatsLeft) << "no chat poll after the page left";
  EXPECT_EQ(sent("guild/BanqList"), banquetsLeft) << "no banquet poll after the page left";
  EXPECT_LT(GuildData::chatTimer.count, 1);
  EXPECT_LT(GuildData::banqTimer.count, 1);
}

// The join button takes a tap only while the player can join.
static std::string joinRefusal(Page_Guild& p) {
  return p.btnJoin ? testkit::UiDriver::refusal(*p.btnJoin.get()) : "no join button";
}

TEST_F(GuildMemberLoopbackTest, TheBanquetJoinsOnceAndNotWhenFullOverOrTooDear) {
  Page_Guild* p = openPage();
  ASSERT_NE(p, nullptr) << trace.str();
  ASSERT_TRUE(frameUntil([&] { return shown(p->objBanq) && quiet(); }, 600));
  EXPECT_EQ(joinRefusal(*p), "") << "an open banquet the player can pay for";
  const auto banquet = GuildData::getBanqOne();
  ASSERT_NE(banquet, nullptr);
  const long long silver = PlayerData::get()->silver;
  EXPECT_EQ(tap(p->objTimeLine.get(), "onClickBanqIn"), "");
  ASSERT_TRUE(frameUntil([&] { return sent("guild/doJoinBanq") == 1 && quiet(); }, 600));
  settle();
  EXPECT_EQ(PlayerData::get()->silver, silver - testkit::SampleGuild::joinPrice(banquet->buf_id));
  EXPECT_TRUE(GuildData::getBanqOne()->chkIn(PlayerData::get()->id));
  EXPECT_NE(joinRefusal(*p), "") << "already joined";

  // The banquet as another answer has it: full, then over.
  const long long serverNow = -static_cast<long long>(ClientTime::getRemainTime(0));
  const auto answerBanquet = [&](int count, long long endAt, int bufId) {
    const auto tag = [](const char* name, long long v) { return testkit::tagXml(name, v); };
    world.server().setAnswer(
        "guild/BanqList",
        testkit::StandInAnswer::xml(testkit::answerXml(
            "<banq_list><banq>" + tag("id", banquet->id + 100) + tag("guild_id", banquet->guild_id) +
            tag("player_id", 9) + tag("buf_id", bufId) + tag("count", count) +
            tag("max_count", 10) + tag("end_at", endAt) + "<name>Akira</name>" + tag("grade", 3) +
            "<member></member></banq></banq_list>")));
    const int before = sent("guild/BanqList");
    EXPECT_EQ(tap(p->object(), "onClickTab", 3), "");
    EXPECT_TRUE(settle());
    EXPECT_EQ(tap(p->object(), "onClickTab", 2), "");
    EXPECT_TRUE(frameUntil([&] { return sent("guild/BanqList") > before && quiet(); }, 600));
    settle();
    return GuildData::getBanqOne() ? GuildData::getBanqOne()->id : 0;
  };
  const int bufId = banquet->buf_id;
  EXPECT_EQ(answerBanquet(10, serverNow + 3600, bufId), banquet->id + 100);
  EXPECT_NE(joinRefusal(*p), "") << "full";
  EXPECT_GT(p->timer.count, 0) << "its countdown runs";
  EXPECT_EQ(answerBanquet(3, serverNow - 60, bufId), banquet->id + 100);
  EXPECT_NE(joinRefusal(*p), "") << "over";
  EXPECT_EQ(p->textRemain->text(), "00:00");
  // A dearer buff than the silver left (the sample table's second costs
  // 1000): no join, and no countdown.
  const auto dear = PlayerData::getBufModel<BufModel>(2);
  ASSERT_NE(dear, nullptr);
  ASSERT_LT(PlayerData::get()->silver, dear->silver);
  EXPECT_EQ(answerBanquet(3, serverNow + 3600, 2), banquet->id + 100);
  EXPECT_NE(joinRefusal(*p), "") << "too little silver";
  EXPECT_LT(p->timer.count, 1) << "no countdown";
  world.server().clearAnswer("guild/BanqList");
  const int joins = sent("guild/doJoinBanq");
  EXPECT_NE(tap(p->objTimeLine.get(), "onClickBanqIn"), "") << "the disabled join takes no tap";
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(sent("guild/doJoinBanq"), joins);
}

// The server's answers to the founder's actions the sample world does not
// serve, made from what the client holds.
namespace standin {

std::string tag(const char* name, long long v) { return testkit::tagXml(name, v); }
std::string tag(const char* name, const std::string& v) {
  return std::string("<") + name + ">" + testkit::escapedXml(v) + "</" + name + ">";
}
std::string guild(const Guild& g, const std::string& notice, int members) {
  return "<guild>" + tag("id", g.id) + tag("name", g.name) + tag("image", g.image) +
         tag("type", g.type) + tag("level", g.level) + tag("rank", g.rank) +
         tag("cur_member", members) + tag("max_member", g.max_member) +
         tag("master_name", g.master_name) + tag("intro", g.intro) + tag("notice", notice) +
         tag("is_public", g.is_public) + tag("next_exp", -1) + tag("prev_exp", 0) + "</guild>";
}
std::string member(int id, int guildId, const std::string& name, int grade) {
  return "<player_guild>" + tag("player_id", id) + tag("guild_id", guildId) +
         tag("player_level", 1) + tag("player_name", name) + tag("grade", grade) + "</player_guild>";
}

}  // namespace standin

class GuildFounderLoopbackTest : public GuildPageLoopbackTest {
protected:
  // The shown question, or null.
  DecisionPopup* question() {
    if (!frameUntil([] { return topPopup() && topPopup()->name() == "Decision" && quiet(); }, 300))
      return nullptr;
    return topPopup()->getComponent<DecisionPopup>();
  }
  static std::string body(const DecisionPopup* q) {
    return q && q->detail ? q->detail->text() : std::string("<no question>");
  }
  std::string answer(DecisionPopup* q, bool yes) {
    if (!q) return "no question";
    if (!hands.tap(yes ? ErrandScreen::yesButton(q->object()) : q->btnNo->object(), "answer"))
      return hands.why();
    frameUntil([] { return quiet(); }, 600);
    return "";
  }
  // The popup of that name once it shows and all is quiet, or null.
  engine::Object* popup(const char* name) {
    frameUntil([name] { return topPopup() && topPopup()->name() == name && quiet(); }, 600);
    engine::Object* top = topPopup();
    return top && top->name() == name ? top : nullptr;
  }
  std::string closeNotice() {
    if (!frameUntil([] { return topPopup() && topPopup()->name() == "Base" && quiet(); }, 300))
      return "no notice";
    if (!hands.tap(ErrandScreen::yesButton(topPopup()), "ok")) return hands.why();
    frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300);
    return "";
  }
  void answerWith(const char* action, const std::string& body) {
    world.server().setAnswer(action, testkit::StandInAnswer::xml(testkit::answerXml(body)));
  }
  static std::string infoLabel(engine::Object* info) {
    auto* i = info ? info->getComponent<GuildInfo>() : nullptr;
    return i && i->textBtn ? i->textBtn->text() : "<none>";
  }
  static std::string text(const char* key) { return L::get(key).value_or(key); }
};

TEST_F(GuildFounderLoopbackTest, SettingsSavedAMemberExiledTheMastershipHandedOverAndLeavingAsked) {
  Page_Guild* p = openPage();
  ASSERT_NE(p, nullptr) << trace.str();
  p = found("Tigers", 1);
  ASSERT_NE(p, nullptr) << trace.str();
  ASSERT_NE(GuildData::guild, nullptr);
  const Guild g = *GuildData::guild;
  const int me = PlayerData::get()->id;

  // The settings: a notice typed and saved.
  EXPECT_EQ(tap(p->object(), "onClickGuildManage"), "");
  engine::Object* manage = popup("guild_manage");
  ASSERT_NE(manage, nullptr);
  auto* notice = manage->findChild("inputNotice")->getComponent<engine::InputField>();
  EXPECT_EQ(type(notice->object(), "Meet at nine"), "");
  const std::string typed = notice->text();
  answerWith("guild/doGuildMod", standin::guild(g, typed, 1));
  EXPECT_EQ(tap(manage, "doClickMod"), "");
  ASSERT_TRUE(frameUntil([&] { return sent("guild/doGuildMod") == 1 && quiet(); }, 600));
  EXPECT_EQ(world.server().requestsTo("guild/doGuildMod").front().param("notice"),
            std::optional<std::string>(typed));
  EXPECT_EQ(GuildData::guild->notice, typed);
  EXPECT_EQ(notice->text(), typed) << "the popup drawn again from the answer";

  // The mascot arrows: each is drawn disabled at its end of the mascots.
  auto* settings = manage->getComponent<GuildManagePopup>();
  ASSERT_NE(settings, nullptr);
  ASSERT_GE(GuildData::maxGuildLevel, 2);
  ASSERT_EQ(settings->curImageIdx, 1);
  const auto takesNoTap = [](const engine::ObjectHandle& arrow) {
    return arrow.get() && testkit::UiDriver::refusal(*arrow).find(": not interactable") !=
                              std::string::npos;
  };
  EXPECT_TRUE(takesNoTap(settings->btnLeft));
  for (int k = 1; k < GuildData::maxGuildLevel; ++k) EXPECT_EQ(tap(manage, "onClickRight"), "");
  EXPECT_EQ(settings->curImageIdx, GuildData::maxGuildLevel);
  EXPECT_TRUE(takesNoTap(settings->btnRight));
  EXPECT_EQ(tap(manage, "onClickLeft"), "");
  EXPECT_EQ(settings->curImageIdx, GuildData::maxGuildLevel - 1);
  EXPECT_FALSE(takesNoTap(settings->btnLeft));
  EXPECT_FALSE(takesNoTap(settings->btnRight));
  EXPECT_EQ(tap(manage, "onClose"), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));
  EXPECT_EQ(p->textGuildNotice->text(), typed);

  // Both applicants taken in.
  EXPECT_EQ(tap(p->object(), "onClickTab", 4), "");
  ASSERT_TRUE(settle());
  for (int k = 0; k < 2; ++k) {
    ASSERT_NE(p->curGuildReqListItem[1].get(), nullptr);
    EXPECT_EQ(tap(p->curGuildReqListItem[1]->object(), "onClickOk"), "");
    EXPECT_EQ(closeNotice(), "");
  }
  EXPECT_EQ(tap(p->object(), "onClickTab", 3), "");
  ASSERT_TRUE(settle());
  ASSERT_EQ(p->guildMemberListCount, 3);
  std::vector<std::pair<int, std::string>> others;
  for (const auto& m : GuildData::getGuildMemberList())
    if (m->player_id != me) others.emplace_back(m->player_id, m->player_name);
  ASSERT_EQ(others.size(), 2u);
  const auto openProfile = [&](int id) -> GuildMemberInfoPopup* {
    for (auto& [place, row] : p->curGuildMemberListItem)
      if (row.get() && row->object()->activeInHierarchy() && row->member &&
          row->member->player_id == id) {
        if (!tap(row->object(), "onClickThis").empty()) return nullptr;
        engine::Object* o = popup("guild_member");
        auto* profile = o ? o->getComponent<GuildMemberInfoPopup>() : nullptr;
        if (profile && frameUntil([&] { return profile->paramPlayer != nullptr && quiet(); }, 300))
          return profile;
        return nullptr;
      }
    return nullptr;
  };

  // The first exiled: asked, then the answer's members drawn and the
  // profile closed.
  GuildMemberInfoPopup* profile = openProfile(others[0].first);
  ASSERT_NE(profile, nullptr);
  answerWith("guild/doSec", standin::guild(g, typed, 2) + "<player_guild_list>" +
                                standin::member(me, g.id, PlayerData::get()->name, 3) +
                                standin::member(others[1].first, g.id, others[1].second, 1) +
                                "</player_guild_list>");
  EXPECT_EQ(tap(profile->object(), "onClickPrivSuc"), "");
  DecisionPopup* ask = question();
  EXPECT_NE(body(ask).find(others[0].second), std::string::npos) << body(ask);
  EXPECT_EQ(sent("guild/doSec"), 0) << "nothing before the yes";
  EXPECT_EQ(answer(ask, true), "");
  ASSERT_TRUE(frameUntil([&] { return sent("guild/doSec") == 1 && quiet(); }, 600));
  EXPECT_EQ(world.server().requestsTo("guild/doSec").front().param("tid"),
            std::optional<std::string>(std::to_string(others[0].first)));
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));
  settle();
  EXPECT_EQ(p->guildMemberListCount, 2);
  EXPECT_EQ(GuildData::getMember(others[0].first), nullptr);

  // The mastership handed to the other: the own membership and the member
  // list from the answer, the profile asked again.
  profile = openProfile(others[1].first);
  ASSERT_NE(profile, nullptr);
  const int profiles = sent("guild/GuildProfile");
  answerWith("guild/doAuth", standin::guild(g, typed, 2) +
                                 standin::member(me, g.id, PlayerData::get()->name, 1) +
                                 "<player_guild_list>" +
                                 standin::member(me, g.id, PlayerData::get()->name, 1) +
                                 standin::member(others[1].first, g.id, others[1].second, 3) +
                                 "</player_guild_list>");
  EXPECT_EQ(tap(profile->object(), "onClickAuth"), "");
  ask = question();
  EXPECT_NE(body(ask).find(others[1].second), std::string::npos) << body(ask);
  EXPECT_EQ(answer(ask, true), "");
  ASSERT_TRUE(frameUntil(
      [&] { return sent("guild/doAuth") == 1 && sent("guild/GuildProfile") > profiles && quiet(); },
      600));
  settle();
  EXPECT_EQ(GuildData::player_guild->grade, 1);
  ASSERT_NE(GuildData::getMasterMember(), nullptr);
  EXPECT_EQ(GuildData::getMasterMember()->player_id, others[1].first);
  for (const auto* b : { &profile->btnAuth, &profile->btnUp, &profile->btnSuc })
    EXPECT_FALSE(testkit::UiDriver::refusal(*b->get()).empty()) << "a member has no right";
  EXPECT_EQ(tap(profile->object(), "onClose"), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));

  // Now a member: the information offers leaving, asked first; no leaves it.
  EXPECT_EQ(tap(p->object(), "onClickGuildInfo"), "");
  engine::Object* info = popup("guild_info");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(infoLabel(info), text("ID_COMMON_CONST_MSG_GUILD_EXIT_BTN_NAME"));
  EXPECT_EQ(tap(info, "onClickBtn"), "");
  ask = question();
  EXPECT_EQ(body(ask), text("ID_POPUP_GUILD_MSG_EXIT_ALERT_NOTICE_DETAIL"));
  EXPECT_EQ(answer(ask, false), "");
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(sent("guild/doExit"), 0);
  EXPECT_EQ(topPopup(), info);
  for (const char* action : { "guild/doGuildMod", "guild/doSec", "guild/doAuth" })
    world.server().clearAnswer(action);
}

TEST_F(GuildFounderLoopbackTest, AnotherGuildsInfoSaysAlreadyJoinedAndDissolvingIsAskedFirst) {
  Page_Guild* p = openPage();
  ASSERT_NE(p, nullptr) << trace.str();
  p = found("Lions", 0);
  ASSERT_NE(p, nullptr) << trace.str();
  const int me = PlayerData::get()->id;
  const std::string name = GuildData::guild->name;

  // Another guild of the list: the player already has one.
  EXPECT_EQ(tap(p->object(), "onClickTab", 1), "");
  ASSERT_TRUE(settle());
  GuildListItem* row = nullptr;
  for (auto& [place, r] : p->curGuildListItem)
    if (r.get() && r->object()->activeInHierarchy() && r->myGuild &&
        r->myGuild->id != GuildData::guild->id && r->myGuild->cur_member < r->myGuild->max_member)
      row = r.get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(tap(row->object(), "onClickGuild"), "");
  engine::Object* info = popup("guild_info");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(infoLabel(info), text(row->myGuild->is_public < 1
                                       ? "ID_COMMON_CONST_MSG_GUILD_JOIN_BTN_NAME"
                                       : "ID_COMMON_CONST_MSG_GUILD_REQ_BTN_NAME"));
  EXPECT_EQ(tap(info, "onClickBtn"), "");
  ASSERT_TRUE(frameUntil([] { return topPopup() && topPopup()->name() == "Base" && quiet(); }, 300));
  const auto* message = topPopup()->getComponent<BasePopup>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->detail->text(), text("ID_COMMON_CONST_MSG_GUILD_ALREADY_JOIN"));
  EXPECT_TRUE(hands.tap(ErrandScreen::yesButton(topPopup()), "ok")) << hands.why();
  ASSERT_TRUE(frameUntil([&] { return topPopup() == info && quiet(); }, 300));
  EXPECT_EQ(tap(info, "onClose"), "");
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));

  // The own guild's information offers the master to dissolve it, asked
  // with its name; the answer ends the membership and the list is asked
  // again.
  EXPECT_EQ(tap(p->object(), "onClickTab", 2), "");
  ASSERT_TRUE(settle());
  EXPECT_EQ(tap(p->object(), "onClickGuildInfo"), "");
  info = popup("guild_info");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(infoLabel(info), text("ID_COMMON_CONST_MSG_GUILD_BREAK"));
  answerWith("guild/doGuildBreak", standin::member(me, 0, PlayerData::get()->name, 0));
  EXPECT_EQ(tap(info, "onClickBtn"), "");
  DecisionPopup* ask = question();
  EXPECT_NE(body(ask).find(name), std::string::npos) << body(ask);
  const int lists = sent("guild/GuildList");
  EXPECT_EQ(answer(ask, true), "");
  ASSERT_TRUE(frameUntil(
      [&] { return sent("guild/doGuildBreak") == 1 && sent("guild/GuildList") > lists && quiet(); },
      600));
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0 && quiet(); }, 300));
  ASSERT_NE(GuildData::player_guild, nullptr);
  EXPECT_EQ(GuildData::player_guild->guild_id, 0);
  world.server().clearAnswer("guild/doGuildBreak");
}

}  // namespace
