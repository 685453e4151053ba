// The post page: the tabs and their badges, the list in the store's order
// drawn at once and again on the answer, the content height, the action
// button of each tab, the silver read-out and the way back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/MailData.h"
#include "lobby/Page_Post.h"
#include "purchase/CashPanel.h"
#include "shell/Page.h"
#include "tests/game/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// A higher id also means an older mail. Sorting by id or by newest first would give the same
// order, so a list such as 5, 2, 9 can only come from the store.
std::shared_ptr<Mail> mail(int id, int type) {
  auto m = std::make_shared<Mail>();
  m->id = id;
  m->type = type;
  m->title = "mail " + std::to_string(id);
  m->mail_at = kNow - id;
  return m;
}

// The rows carry type 2, the type the page asks for on its first tab.
std::string mailList(std::initializer_list<int> ids) {
  std::string rows;
  for (int id : ids)
    rows += "<mail><id>" + std::to_string(id) + "</id><type>2</type><title>t</title><mail_at>" +
            std::to_string(kNow) + "</mail_at></mail>";
  return answer("<mail_list>" + rows + "</mail_list>");
}

class PagePostTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    SilverPanel::registerType();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    L::dict = L::Dict { { "ID_COMMON_CONST_MSG_POST_BTN_NAME1", "Write" },
                        { "ID_COMMON_CONST_MSG_POST_BTN_NAME2", "Claim all" } };
    GameView::registerPopup(engine::Object::create("mail_write", canvas), "mail_write", 1);
    main = engine::Object::create("main", canvas);
    main->addComponent<Page>()->key = "main";
    GameView::registerPage(main, "main", 0);
  }

  // Tabs, badges, silver panel and texts are attached by hand while the page is inactive.
  // Activation then draws the list and sends the request at once, so anything added later would
  // miss the first draw.
  Page_Post* open() {
    engine::Object* o = engine::Object::create("post", canvas);
    o->setActive(false);
    auto* page = o->addComponent<Page_Post>();
    engine::SceneLoader::createExpected(*o);
    for (int i = 0; i < 2; ++i) {
      page->btnSelectTab.emplace_back(engine::Object::create("select" + std::to_string(i), o));
      engine::Object* badge = engine::Object::create("badge" + std::to_string(i), o);
      engine::Object::create("text", badge)->addComponent<engine::Text>();
      page->remainCount.emplace_back(badge);
    }
    engine::Object* silver = engine::Object::create("silverPanel", o);
    silverPanel = silver->addComponent<SilverPanel>();
    engine::SceneLoader::createExpected(*silver);
    page->objSilverPanel = silver;
    page->textCurCount = engine::Object::create("count", o)->addComponent<engine::Text>();
    page->textGetAll = engine::Object::create("caption", o)->addComponent<engine::Text>();
    o->setActive(true);
    return page;
  }

  // Rows are keyed from 1 to postCount. Call this only after a list with mail was drawn, as an
  // empty one leaves postCount at its old value with no rows behind it.
  static std::vector<int> rowIds(Page_Post& page) {
    std::vector<int> out;
    for (int i = 1; i <= page.postCount; ++i) out.push_back(page.curPostListItem[i]->curMail->id);
    return out;
  }
  // A hidden badge gets a word of its own, so it cannot be confused with one that shows an old
  // number.
  static std::string badge(Page_Post& page, int i) {
    engine::Object* o = page.remainCount[static_cast<std::size_t>(i)].get();
    if (!o->activeSelf()) return "hidden";
    return o->findChild("text")->getComponent<engine::Text>()->text();
  }

  engine::Object* main { nullptr };
  SilverPanel* silverPanel { nullptr };
};

TEST_F(PagePostTest, ShowingListsNormalMailInStoreOrderAndTheAnswerRedraws) {
  // The answer is prepared before the page opens, because opening already sends the request.
  fake->answerPrefix("/game/mail/MailList", FakeAnswer::ok(mailList({ 31, 30 })));
  MailData::setMailListNormal(
      MailData::MailList { mail(5, Mail::kNormal), mail(2, Mail::kNormal), mail(9, Mail::kNormal) },
      false);
  MailData::remainNormal = 3;
  Page_Post* page = open();
  EXPECT_EQ(sent("mail/MailList"), (std::vector<std::string> { "type=2" }));
  // Drawn from the store at once, unsorted.
  EXPECT_EQ(rowIds(*page), (std::vector<int> { 5, 2, 9 }));
  // Each row takes 108 and a fixed 500 is added, so three mails give 824.
  EXPECT_EQ(page->scrollContent->height(), 3 * 108 + 500);
  EXPECT_EQ(page->textGetAll->text(), "Write");
  EXPECT_EQ(page->textCurCount->text(), "3");
  EXPECT_TRUE(page->btnSelectTab[0]->activeSelf());
  EXPECT_FALSE(page->btnSelectTab[1]->activeSelf());
  EXPECT_EQ(badge(*page, 0), "3");
  EXPECT_EQ(badge(*page, 1), "hidden");
  ASSERT_TRUE(silverPanel->textSilver);
  EXPECT_EQ(silverPanel->textSilver->text(), std::to_string(PlayerData::get()->silver));

  settle();
  // The answer merges into the store; the page redraws from it.
  EXPECT_EQ(page->postCount, 5);
  // Three stored mails and two from the answer make five. A count of eight would mean that the
  // rows of the first draw had not been removed.
  EXPECT_EQ(page->scrollContent->childCount(), 5u);
  EXPECT_EQ(page->textCurCount->text(), "2") << "the count the answer's list describes";
}

TEST_F(PagePostTest, TabTwoShowsRewardMailAndAnEmptyListKeepsTheHeight) {
  fake->answerPrefix("/game/mail/", FakeAnswer::ok(answer("")));
  MailData::setMailListNormal(MailData::MailList { mail(1, Mail::kNormal) }, false);
  Page_Post* page = open();
  // The count is set after opening, so the badge can only pick it up from the draws that follow
  // the tab change.
  MailData::remainReward = 4;
  page->onClickTab(2);
  settle();
  EXPECT_EQ(sent("mail/MailList"), (std::vector<std::string> { "type=2", "type=1" }));
  EXPECT_EQ(page->postCount, 1) << "nothing listed on the reward tab keeps the last count";
  EXPECT_EQ(page->scrollContent->childCount(), 0u);
  // The height still follows the kept count of one mail, 608, although no row is left.
  EXPECT_EQ(page->scrollContent->height(), 108 + 500);
  EXPECT_EQ(page->textGetAll->text(), "Claim all");
  EXPECT_EQ(badge(*page, 1), "4");
  EXPECT_TRUE(page->btnSelectTab[1]->activeSelf());
  EXPECT_FALSE(page->btnSelectTab[0]->activeSelf());

  // One button serves both tabs: here it claims all rewards, and back on the first tab it opens
  // the writing popup instead.
  page->onCLickBtnG();
  settle();
  EXPECT_EQ(requestsTo("mail/doRewardAll"), 1);
  page->onClickTab(1);
  page->onCLickBtnG();
  EXPECT_EQ(popupsOpened().back(), "mail_write") << "opened with no addressee";
  // The normal mail outlived the empty answers, and it is drawn on the tab change without waiting
  // for a new one.
  EXPECT_EQ(rowIds(*page), (std::vector<int> { 1 }));
}

TEST_F(PagePostTest, BackOpensTheHomePageAndHidingStopsListening) {
  fake->answerPrefix("/game/mail/", FakeAnswer::ok(answer("")));
  Page_Post* page = open();
  page->onBack();
  EXPECT_TRUE(main->activeSelf());
  page->object()->setActive(false);
  MailData::setMailListNormal(MailData::MailList { mail(1, Mail::kNormal) }, false);
  // The store now holds one mail and announces it; a page still listening would draw it and count
  // 1.
  MailData::mailUpdate();
  EXPECT_EQ(page->postCount, 0) << "a hidden page draws nothing";
}

}  // namespace
