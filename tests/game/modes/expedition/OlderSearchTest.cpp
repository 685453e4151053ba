// The older expedition generation: its records registered only by its own
// call (an answer before it skips them), the store's countdown into the
// quiet completion, the operations' guards and parameters, the area slot's
// time text, and the reward popup over frames: the wait, the box, the
// opening, the three fades, the outcome's text and the way out.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/expedition/SearchData.h"
#include "modes/expedition/SearchLogic.h"
#include "modes/expedition/SearchRewardPopup.h"
#include "modes/expedition/SearchWidgets.h"
#include "shell/GameView.h"
#include "shell/Volatile.h"
#include "tests/game/modes/ModesTestSupport.h"

namespace {

using modestest::answer;
using modestest::kNow;
using modestest::ModesTest;
using testkit::FakeAnswer;

// An answer body holding one older expedition record. The four card places carry two cards, and
// the area text begins with 4, the id show() gives the popup's area below. An endAt left out stays
// 0, for the cases that look only at the status.
std::string oldSearchXml(int status, std::int64_t endAt = 0) {
  return "<player_search><status>" + std::to_string(status) +
         "</status><army_data>1001,1002,0,0"
         "</army_data><area>4,s*100</area><end_at>" +
         std::to_string(endAt) + "</end_at></player_search>";
}

// A row of the area table. The name and image are the same for each id, so the tests tell rows
// apart by their stars and time.
std::shared_ptr<SearchModel> area(int id, int minutes, int stars = 2) {
  auto a = std::make_shared<SearchModel>();
  a->id = id;
  a->name = "Hill";
  a->use_time = minutes;
  a->difficult = stars;
  a->image = "hill";
  return a;
}

class OlderSearchTest : public ModesTest {
protected:
  // The toast is registered here because a refused start reports through it and nowhere else the
  // tests could read. In the loaded texts $0 is where the number goes, so "$0 h" with 1 gives "1
  // h".
  void SetUp() override {
    ModesTest::SetUp();
    engine::Object* t = engine::Object::create("volatile");
    toast = t->addComponent<Volatile>();
    toast->volatileMsg = engine::Object::create("txt_msg", t)->addComponent<engine::Text>();
    GameView::registerVolatile(toast);
    playertest::loadTexts(
        "ID_PAGE_SEARCH_MSG_GUIDE_MSG_NO_MEMBER,Pick cards\n"
        "ID_PAGE_SEARCH_MSG_SLOT_USE_TIME,$0 h\nID_PAGE_SEARCH_MSG_SLOT_USE_TIME_MINUTE,$0 min\n");
  }
  // Sets a lasting answer, not a single one: the first test below sets one reply and cancels twice
  // on it.
  void reply(const std::string& action, const std::string& body) {
    fake->answerPrefix("/game/" + action, FakeAnswer::ok(answer(body)));
  }
  Volatile* toast { nullptr };
};

// The same answer arrives twice, before and after initRecords(), so the registration is the one
// difference that can explain why only the second fills the store.
TEST_F(OlderSearchTest, RecordsDecodeOnlyOnceTheirOwnRegistrationRan) {
  reply("search/doCancelSearch", oldSearchXml(1, kNow + 30));
  SearchLogic::cancelSearch();
  settle();
  EXPECT_FALSE(SearchData::playerSearch) << "start-up does not register the record";
  // The overlay must come down even when the answer held nothing the client could decode.
  EXPECT_EQ(loading->count, 0);

  SearchData::initRecords();
  int changes = 0;
  // Added after the first answer, so the count covers the second cancel and the completion only.
  SearchData::onCallBack.add([&] { ++changes; });
  SearchLogic::cancelSearch();
  settle();
  ASSERT_TRUE(SearchData::playerSearch);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(SearchData::remainTimer.count, 30);

  // The countdown's end asks quietly; the answer's record ends it.
  reply("search/doCompleteSearch", oldSearchXml(2));
  // The ticks are given by hand, 30 for the 30 seconds left. The last one sends the request, which
  // is why its reply is set before the loop.
  for (int i = 0; i < 30; ++i) SearchData::remainTimer.onTick();
  settle();
  // The list has one entry for each request, so this checks the number sent together with the
  // parameters.
  EXPECT_EQ(sent("search/doCompleteSearch"), std::vector<std::string> { "" });
  EXPECT_EQ(SearchData::playerSearch->status, 2);
  EXPECT_EQ(loading->count, 0) << "no overlay raised, none lowered";
  // One change from the cancel's record and one from the completion's.
  EXPECT_EQ(changes, 2);

  // No longer searching: nothing more is sent.
  SearchLogic::completeSearch();
  settle();
  EXPECT_EQ(requestsTo("search/doCompleteSearch"), 1);
}

// First the calls that must send nothing, then the exact parameters of those that do send.
TEST_F(OlderSearchTest, OperationsGuardsAndParameters) {
  SearchLogic::completeSearch();
  // The overlay is read straight after the call, before any answer could lower it, so a guard
  // placed after the raising would show here.
  for (const char* army : { "", "1" }) {
    SearchLogic::doReqStart(5, army);
    EXPECT_EQ(loading->count, 0) << '"' << army << '"';
  }
  settle();
  EXPECT_EQ(requestsTo("search/doCompleteSearch"), 0) << "no record held";
  EXPECT_EQ(requestsTo("search/doStartSearch"), 0);
  EXPECT_TRUE(toast->isPlay);
  EXPECT_EQ(toast->volatileMsg->text(), "Pick cards");

  // The parameter text is compared whole: the order of the fields and the encoding count too, so
  // the comma of "1001,2" has to go out as %2C.
  struct Case {
    std::function<void()> send;
    const char* action;
    const char* param;
  };
  const std::vector<Case> cases = {
    { [] { SearchLogic::doReqStart(5, "1001,2"); }, "search/doStartSearch",
      "sid=5&data=1001%2C2&quest=" },
    { [] { SearchLogic::doReqSelectArmy(7, {}); }, "search/doSelectArmy", "sid=7" },
    { [] { SearchLogic::cancelSearch(); }, "search/doCancelSearch", "" },
    { [] { SearchLogic::completeCashSearch({}); }, "search/doCompleteSearch", "cash=10" },
    { [] { SearchLogic::getSearchReward({}); }, "search/doGetSearchReward", "quest=" },
  };
  // One prefix answers each action in the table. The operations given {} have no callback to run
  // and must still lower the overlay.
  fake->answerPrefix("/game/search/", FakeAnswer::ok(answer("")));
  for (const Case& c : cases) {
    fake->clearRequests();
    c.send();
    settle();
    EXPECT_EQ(sent(c.action), std::vector<std::string> { c.param }) << c.action;
    EXPECT_EQ(loading->count, 0) << c.action;
  }
}

// Time is shown in whole hours from 60 minutes on, with the rest dropped: 90 gives "1 h", 60 gives
// "1 h", 45 stays "45 min". Ids 0 and 9 have no row.
TEST_F(OlderSearchTest, AreaSlotShowsStarsTimeAndName) {
  SearchData::initSearchModel({ area(1, 90, 3), area(2, 45), area(3, 60, 0) });
  auto* root = engine::Object::create("slot");
  auto label = [root](const char* name) {
    return engine::Object::create(name, root)->addComponent<engine::Text>();
  };
  auto* slot = root->addComponent<SearchSlot>();
  slot->txtStar = label("txtStar");
  slot->txtTime = label("txtTime");
  slot->txtName = label("txtName");
  struct Case {
    int id;
    const char* stars;
    const char* time;
    const char* name;
  };
  for (const Case c :
       { Case { 1, "★★★", "1 h", "Hill" }, Case { 2, "★★", "45 min", "Hill" },
         Case { 3, "", "1 h", "Hill" }, Case { 0, "", "", "" }, Case { 9, "", "", "" } }) {
    // The same slot is built again for each case, so the ids without a row must clear the texts
    // the row before them left.
    slot->Build(c.id);
    EXPECT_EQ(slot->txtStar->text(), c.stars) << c.id;
    EXPECT_EQ(slot->txtTime->text(), c.time) << c.id;
    EXPECT_EQ(slot->txtName->text(), c.name) << c.id;
  }
}

class SearchRewardPopupTest : public OlderSearchTest {
protected:
  void SetUp() override {
    OlderSearchTest::SetUp();
    // Without this the record in show()'s answer would be skipped and each popup would find
    // nothing to collect.
    SearchData::initRecords();
    root = engine::Object::create("search_reward");
    auto child = [this](const std::string& name, engine::Object* parent = nullptr) {
      return engine::Object::create(name, parent ? parent : root);
    };
    popup = root->addComponent<SearchRewardPopup>();
    popup->txtName = child("txtName")->addComponent<engine::Text>();
    popup->txtSuccess = child("txtSuccess");
    popup->txtFail = child("txtFail");
    popup->objBox = child("objBox");
    popup->btnBox = child("btnBox");
    popup->objOpen = child("objOpen");
    engine::Object* close = child("btnClose");
    closeLook = close->addComponent<engine::Image>();
    popup->btnClose = close->addComponent<engine::Button>();
    // Only the children are made here. The test never fills popup->fades, which alpha() reads, so
    // the popup has to gather them itself.
    for (int i = 1; i <= 3; ++i)
      child("fade" + std::to_string(i))->addComponent<engine::CanvasGroup>();
    for (int i = 1; i <= 2; ++i) {
      engine::Object* place = child("reward" + std::to_string(i));
      child("txtAmount", place)->addComponent<engine::Text>();
    }
    // Ten steps make one second; the step counts in the tests below rest on this.
    stepper.setDt(0.1f);
  }
  // Brings a record in through a cancel's answer, then builds the popup. Status 0 skips the
  // answer, so the store stays as the caller left it. The requests are cleared so that the tests
  // count only the popup's own.
  void show(int status) {
    if (status > 0) {
      reply("search/doCancelSearch", oldSearchXml(status));
      SearchLogic::cancelSearch();
      settle();
      fake->clearRequests();
    }
    popup->Build(area(4, 30), [this] { ++closed; });
    ASSERT_TRUE(GameView::popupLoadLastCallback);
    EXPECT_FALSE(popup->btnClose->interactable());
  }
  float alpha(int i) const { return popup->fades[static_cast<std::size_t>(i)]->alpha(); }

  engine::Object* root { nullptr };
  SearchRewardPopup* popup { nullptr };
  engine::Image* closeLook { nullptr };
  int closed { 0 };
};

// Both ended states take the same path and differ only in the text shown at the end. The popup is
// reused for the second status, so the close count and the requests are reset at the bottom of the
// loop.
TEST_F(SearchRewardPopupTest, AnEndedExpeditionAsksAfterASecondThenOpensAndFadesIn) {
  for (int status : { 2, 3 }) {
    SCOPED_TRACE(status);
    show(status);
    reply("search/doGetSearchReward",
          "<player><id>1</id><tutorial>1</tutorial><reward_silver>300</reward_silver></player>");
    // The wait counts from this callback, not from Build(). Nine steps are 0.9 s, still too early;
    // the request must follow within three more.
    GameView::popupLoadLastCallback();
    step(9);
    EXPECT_EQ(requestsTo("search/doGetSearchReward"), 0) << "under a second";
    stepUntil([&] { return requestsTo("search/doGetSearchReward") == 1; }, 3);
    stepUntil([&] { return popup->objOpen->activeSelf(); }, 30);
    EXPECT_EQ(requestsTo("search/doGetSearchReward"), 1);
    EXPECT_FALSE(popup->objBox->activeSelf());
    EXPECT_TRUE(root->tryFind("reward1")->activeSelf());
    EXPECT_EQ(root->tryFind("reward1/txtAmount")->getComponent<engine::Text>()->text(), "x300");
    EXPECT_FALSE(root->tryFind("reward2")->activeSelf()) << "one item, one place";
    // A tap on a box already open must neither ask again nor disturb the fades; the request count
    // further down checks it.
    popup->onClickBox();
    step(14);
    EXPECT_FALSE(popup->objOpen->activeSelf()) << "after 1.3 s";
    EXPECT_GT(alpha(0), 0.0f);
    EXPECT_LT(alpha(0), 1.0f);
    EXPECT_EQ(alpha(1), 0.0f) << "one after another";
    // 2.2 s after the opening the first fade is full, but the way out stays locked until the last
    // one is, checked at 3.9 s.
    step(8);
    EXPECT_EQ(alpha(0), 1.0f);
    EXPECT_FALSE(popup->btnClose->interactable());
    step(17);
    EXPECT_EQ(alpha(2), 1.0f);
    EXPECT_TRUE(popup->btnClose->interactable());
    EXPECT_EQ(popup->txtSuccess->activeSelf(), status == 2);
    EXPECT_EQ(popup->txtFail->activeSelf(), status == 3);
    EXPECT_EQ(closeLook->color().r, 1.0f);
    EXPECT_EQ(requestsTo("search/doGetSearchReward"), 1) << "the box asked nothing more";
    popup->onClose();
    EXPECT_EQ(closed, 1);
    closed = 0;
    fake->clearRequests();
  }
}

// The taps come 0.2 s in, well inside the wait. The 15 steps after them carry the clock past one
// second, so the wait's own end must not send a second request either.
TEST_F(SearchRewardPopupTest, TheBoxAsksAtOnceAndOnlyOnce) {
  show(2);
  reply("search/doGetSearchReward", "");
  GameView::popupLoadLastCallback();
  step(2);
  popup->onClickBox();
  popup->onClickBox();
  step(15);
  EXPECT_EQ(requestsTo("search/doGetSearchReward"), 1);
}

// Status 0 runs with no record held, status 1 with one still searching. The store is reset for
// each, and the registration repeated so that show(1) can decode its record.
TEST_F(SearchRewardPopupTest, NothingToAskForLeavesTheWayOutOpen) {
  for (int status : { 0, 1 }) {
    SCOPED_TRACE(status);
    SearchData::reset();
    SearchData::initRecords();
    show(status);
    GameView::popupLoadLastCallback();
    popup->onClickBox();
    // Three seconds, well past the wait after which an ended expedition would have asked.
    step(30);
    EXPECT_EQ(requestsTo("search/doGetSearchReward"), 0);
    EXPECT_TRUE(popup->btnClose->interactable());
    EXPECT_TRUE(popup->objBox->activeSelf());
  }
}

}  // namespace
