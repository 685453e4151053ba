/*
 * Exercises the way from a server answer's XML to typed records, and from an error answer to the
 * popup the player sees. Answers are read and then applied to a Response, whose status, code and
 * message decide what chkErrorMsg shows. The fixture replaces the hooks with recorders, so a test
 * can tell which marker was consulted and which popup was opened without a real view.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ProtocolTestSupport.h"
#include "engine/io/Xml.h"
#include "protocol/GameData.h"

using prototest::ProtocolTest;
using prototest::TestCard;
using prototest::TestPlayer;

namespace {

// An empty record type, used to show that a registration added from outside reaches the registry.
struct LateRecord : Bean {};

class GameDataTest : public ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    ProtocolHooks& h = ProtocolHooks::get();
    h.isPlayerLoaded = [this] { return playerLoaded; };
    h.chkEvent = [this](const std::string& marker) { markers.push_back(marker); };
    // Each opening is noted as key and first argument, such as "pay_new:4". The first argument has
    // to be an int, or any_cast throws.
    h.loadPopupSimple = [this](const std::string& key, std::vector<std::any> args) {
      opened.push_back(key + ":" + std::to_string(std::any_cast<int>(args.at(0))));
    };
    // The error text holds a backslash followed by the letter n, two characters, while the tests
    // expect a real line break once it has been looked up.
    L::dict = L::Dict { { "ID_POPUP_DEFENCE_MSG_AP_POPUP_HEADER", "헤더" },
                        { "ID_COMMON_CONST_MSG_POPUP_TITLE_ERROR_NAME", "오류" },
                        { "ID_ERR_NO_AP", "행동력이 부족합니다\\n충전할까요?" } };
  }

  // Runs both halves of decoding by hand: read parses the text and procXml applies the result to
  // the response. No request took place, so the answered status is set here first; an error
  // message in the answer then changes it to 4.
  Response decode(const std::string& xml) {
    Response res(1, "u", nullptr, 1, false, std::nullopt);
    res.status = Response::kAnswered;
    GameData::Answer answer = GameData::read(xml);
    EXPECT_TRUE(answer.ok);
    GameData::procXml(res, answer);
    return res;
  }

  bool playerLoaded { false };
  std::vector<std::string> markers;
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(GameDataTest, DecodesRecordsAndListsAndSkipsUnregisteredElements) {
  playerLoaded = true;
  Response res = decode(R"(<root event="e42">
      <player><level>9</level><name>p</name></player>
      <card_list>
        <card><card_id>1</card_id></card>
        <row><card_id>2</card_id></row>
      </card_list>
      <player_search><x>1</x></player_search>
      <message type="1">fine</message>
      <server_error_code>-1</server_error_code>
    </root>)");
  EXPECT_EQ(markers, (std::vector<std::string> { "e42" }));
  EXPECT_EQ(res.status, 3) << "a type-1 message keeps the records";
  ASSERT_TRUE(res.data);
  // Only player and card_list count as records; the message, the error code and the unregistered
  // element add nothing.
  EXPECT_EQ(res.data->size(), 2u);
  EXPECT_EQ(res.data->get<TestPlayer>("player")->level, 9);
  auto cards = res.data->getList<TestCard>("card_list");
  ASSERT_TRUE(cards);
  ASSERT_EQ(cards->size(), 2u) << "row names are free";
  EXPECT_EQ((*cards)[1]->card_id, 2);
  EXPECT_FALSE(res.data->contains("player_search"));
  EXPECT_EQ(res.data->get<TestCard>("player"), nullptr) << "wrong class reads as absent";
}

// Answers a server never sends in that form still read as the document
// parser reads them; a broken answer says why and where.
TEST_F(GameDataTest, AnswerTheOnePassReaderRefusesIsReadThroughTheDocument) {
  const GameData::Answer plain =
      GameData::read("<r event=\"e\"><player><level>3</level></player><x/></r>");
  const GameData::Answer doctype = GameData::read(
      "<?xml version=\"1.0\"?><!DOCTYPE r><r event=\"e\"><player><level>3</level></player>"
      "<x/></r>");
  // Both readers have to agree, down to the element names, which are listed in document order and
  // include the unregistered x.
  for (const GameData::Answer* a : { &plain, &doctype }) {
    ASSERT_TRUE(a->ok) << a->error;
    EXPECT_EQ(a->event, "e");
    EXPECT_EQ(a->elementNames, (std::vector<std::string> { "player", "x" }));
    ASSERT_TRUE(a->data.get<TestPlayer>("player"));
    EXPECT_EQ(a->data.get<TestPlayer>("player")->level, 3);
  }

  // The level is complete before the mismatched end tag appears, so the reader has already met
  // usable data when it fails, and must still hand out none of it.
  const GameData::Answer broken = GameData::read("<r><player><level>3</level></r>");
  EXPECT_FALSE(broken.ok);
  EXPECT_FALSE(broken.error.empty());
  EXPECT_GT(broken.errorOffset, 0u);
  EXPECT_TRUE(broken.data.empty()) << "no half-read records";
}

// An element without rows gives a list that exists and is empty, while an element that is absent
// gives null. Callers can tell "none" from "not sent".
TEST_F(GameDataTest, EmptyListElementGivesAnEmptyList) {
  Response res = decode("<r><card_list/></r>");
  auto cards = res.data->getList<TestCard>("card_list");
  ASSERT_TRUE(cards);
  EXPECT_TRUE(cards->empty());
  EXPECT_FALSE(res.data->getList<TestCard>("player_list"));
}

TEST_F(GameDataTest, EventMarkerIsConsultedOnlyOnceAPlayerIsLoaded) {
  decode("<r event=\"a\"/>");
  EXPECT_TRUE(markers.empty());
  playerLoaded = true;
  decode("<r event=\"a\"/>");
  // Without an event attribute the hook still runs, with an empty marker.
  decode("<r/>");
  EXPECT_EQ(markers, (std::vector<std::string> { "a", "" }));
}

// The card stands before the message, so its absence from the result shows that an error discards
// records wherever they appear in the answer.
TEST_F(GameDataTest, ServerMessageStopsDecodingAndOffersTheShop) {
  Response res =
      decode("<r><card><card_id>1</card_id></card><message type=\"6\">ID_ERR_NO_AP</message></r>");
  EXPECT_EQ(res.status, 4);
  EXPECT_EQ(res.error_code, 6);
  EXPECT_EQ(res.message, "ID_ERR_NO_AP");
  EXPECT_FALSE(res.data) << "nothing of an error answer is decoded";

  ASSERT_TRUE(GameData::chkErrorMsg(res));
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, "Decision");
  EXPECT_EQ(popups[0].title, "헤더");
  EXPECT_EQ(popups[0].text, "행동력이 부족합니다\n충전할까요?");
  ASSERT_TRUE(popups[0].onConfirm);
  popups[0].onConfirm();
  EXPECT_EQ(opened, (std::vector<std::string> { "pay_new:4" }));
}

TEST_F(GameDataTest, ErrorPopupByCodeAndTitle) {
  struct Case {
    int code;
    std::optional<std::string> title;
    std::string expected;  // kind|title, then what the confirmation does
    std::string afterConfirm;
  };
  // Codes 5, 6 and 7 offer the purchase popup with arguments 2, 4 and 3, and the caller's action
  // does not run. Code 8 asks for a decision and then runs the caller's action; code 2 asks but
  // does nothing. A title passed by the caller turns even code 6 into a plain popup, though an
  // empty title counts as no title.
  const std::vector<Case> cases {
    { 3, std::nullopt, "Base|오류", "caller" },
    { 5, std::nullopt, "Decision|헤더", "pay_new:2" },
    { 6, std::nullopt, "Decision|헤더", "pay_new:4" },
    { 7, std::nullopt, "Decision|헤더", "pay_new:3" },
    { 8, std::nullopt, "Decision|헤더", "caller" },
    { 2, std::nullopt, "Decision|헤더", "none" },
    { 6, std::string("mine"), "Base|mine", "caller" },
    { 6, std::string(""), "Decision|헤더", "pay_new:4" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The recorders only append, so each case has to start from empty lists.
    popups.clear();
    opened.clear();
    Response res(1, "u", nullptr, 1, false, std::nullopt);
    res.status = 4;
    res.error_code = c.code;
    res.message = "plain text";
    int callerRuns = 0;
    ASSERT_TRUE(GameData::chkErrorMsg(res, c.title, true, [&] { ++callerRuns; }));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].kind + "|" + popups[0].title, c.expected);
    EXPECT_EQ(popups[0].text, "plain text");
    if (popups[0].onConfirm) popups[0].onConfirm();
    const std::string did = callerRuns ? "caller" : opened.empty() ? "none" : opened[0];
    EXPECT_EQ(did, c.afterConfirm);
  }
}

TEST_F(GameDataTest, QuietCheckAndNonErrorStatuses) {
  Response res(1, "u", nullptr, 1, false, std::nullopt);
  // Of the statuses tried here only 4 is an error. Passing false as the third argument still
  // reports it but shows no popup.
  for (int status : { 0, 1, 2, 3 }) {
    res.status = status;
    EXPECT_FALSE(GameData::chkErrorMsg(res));
  }
  res.status = 4;
  EXPECT_TRUE(GameData::chkErrorMsg(res, std::nullopt, false));
  EXPECT_TRUE(popups.empty());
}

TEST_F(GameDataTest, LocaleMessageInDevAndLiveModes) {
  Response res(1, "u", nullptr, 1, false, std::nullopt);
  res.message = "ID_ERR_NO_AP";
  Setting::server_mode = "live";
  EXPECT_EQ(res.GetLocaleMessage(), "행동력이 부족합니다\n충전할까요?");
  Setting::server_mode = "dev";
  EXPECT_EQ(res.GetLocaleMessage(), "행동력이 부족합니다\n충전할까요?(ID_ERR_NO_AP)");
  // The key suffix is added only to text that was found: even in dev mode an unknown key comes
  // back unchanged.
  res.message = "no such key";
  EXPECT_EQ(res.GetLocaleMessage(), "no such key");
}

TEST_F(GameDataTest, PurchasePopupAlreadyOpenSwitchesItsTab) {
  std::vector<int> tabs;
  // When the hook returns a function, the popup is already open and that function switches its
  // tab, so loadPopupSimple must not run. Silver leads to tab 3, the other two calls to tab 4.
  ProtocolHooks::get().openPayPopupTab = [&]() -> std::function<void(int)> {
    return [&](int tab) { tabs.push_back(tab); };
  };
  GameData::openPayPopupSilver();
  GameData::openPayPopupAp();
  GameData::openPayPopupDia();
  EXPECT_EQ(tabs, (std::vector<int> { 3, 4, 4 }));
  EXPECT_TRUE(opened.empty());

  Game::webMBGA = true;
  GameData::openPayPopupSilver();
  GameData::openPayPopupDia();
  // The flag is static, so it is put back before the test ends.
  Game::webMBGA = false;
  EXPECT_EQ(tabs.size(), 3u) << "the MBGA web flavour sells no silver or diamonds here";
}

TEST_F(GameDataTest, BattleFormLeavesTheBattleWhateverTheCode) {
  int backs = 0;
  ProtocolHooks::get().goStageBack = [&] { ++backs; };
  Response res(1, "u", nullptr, 1, false, std::nullopt);
  res.status = 4;
  // Code 6 would offer the purchase popup in chkErrorMsg. Here it gives a plain popup whose
  // confirmation goes back to the stage.
  res.error_code = 6;
  res.message = "bad result";
  ASSERT_TRUE(GameData::chkErrorMsgDefence(res));
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind + "|" + popups[0].title, "Base|헤더");
  popups[0].onConfirm();
  EXPECT_EQ(backs, 1);
  bool loggedCode = false;
  for (const auto& l : logLines) loggedCode = loggedCode || l == "error code : 6";
  EXPECT_TRUE(loggedCode);
}

TEST_F(GameDataTest, RegistrationsAreOpenAndInitCanRunAgain) {
  EXPECT_NE(Bean::findClass("card"), nullptr);
  GameData::addRegistration("late", [] { Bean::setBeanFieldData<LateRecord>("host_record", {}); });
  // The second run must not add entries: the count stays at 3 with the late record included.
  GameData::init();
  GameData::init();
  EXPECT_NE(Bean::findClass("card"), nullptr);
  EXPECT_NE(Bean::findClass("host_record"), nullptr);
  EXPECT_EQ(Bean::registeredCount(), 3u);

  GameData::installStartupHooks();
  // Emptying the registry first shows that the start-up hook alone fills it again, late
  // registration included.
  Bean::reset();
  StartupHooks::get().gameDataInit();
  EXPECT_EQ(Bean::registeredCount(), 3u) << "the root object's start-up fills the registry";
}
