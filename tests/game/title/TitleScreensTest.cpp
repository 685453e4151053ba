// The small title screens: the idle picture viewer's wrap-around, the title
// page's breathing images, and the name page's checks and background.

#include <gtest/gtest.h>

#include "engine/io/UrlEscape.h"
#include "engine/ui/InputField.h"
#include "protocol/Comm.h"
#include "protocol/DataDic.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/Setting.h"
#include "shell/Web.h"
#include "testing/FakeTransport.h"
#include "tests/game/shell/ViewTestSupport.h"
#include "title/Page_Name.h"
#include "title/Page_Title.h"
#include "title/TitleIdleImage.h"

namespace {

class TitleScreensTest : public viewtest::ViewTest {};

TEST_F(TitleScreensTest, IdleViewerWrapsFromEitherEnd) {
  engine::Object* o = engine::Object::create("idle", canvas);
  auto* idle = o->addComponent<TitleIdleImage>();
  idle->imageMain = engine::Object::create("imageMain", o)->addComponent<engine::Image>();
  idle->textCount = engine::Object::create("textCount", o)->addComponent<engine::Text>();
  // The sprites have no texture and an empty rectangle; only their names are used, to tell which
  // picture is shown.
  for (int i = 0; i < 5; ++i) {
    engine::AssetRef<engine::Sprite> ref;
    ref.asset =
        std::make_shared<engine::Sprite>("pic" + std::to_string(i), nullptr, engine::Rect {});
    idle->idleImages.push_back(ref);
  }
  idle->setIdleImage();
  // The counter is the index plus one. Left from index 0 goes to index 4, shown as 5/5 with pic4,
  // and right from there returns to index 0.
  EXPECT_EQ(idle->textCount->text(), "1/5");
  idle->clickLeft();
  EXPECT_EQ(idle->textCount->text(), "5/5");
  EXPECT_EQ(idle->imageMain->sprite()->name(), "pic4");
  idle->clickRight();
  EXPECT_EQ(idle->textCount->text(), "1/5");
  EXPECT_EQ(idle->imageMain->sprite()->name(), "pic0");

  idle->Show();  // the title never shows it again
  EXPECT_FALSE(o->activeSelf());
}

TEST_F(TitleScreensTest, TitlePageBreathesUntilPageEndAndUnlockSwapsImages) {
  Setting::version = "1.2.3";
  engine::Object* o = engine::Object::create("page", canvas);
  // The page stays inactive until its references, the version and the lock are set, so its first
  // frame already finds all of them.
  o->setActive(false);
  auto* page = o->addComponent<Page_Title>();
  page->textVersion = engine::Object::create("v", o)->addComponent<engine::Text>();
  page->imgLoading = engine::Object::create("l", o)->addComponent<engine::Image>();
  page->imgTab = engine::Object::create("t", o)->addComponent<engine::Image>();
  page->processLock = true;
  o->setActive(true);
  step(1, 0.1f);
  EXPECT_EQ(page->textVersion->text(), "version : 1.2.3");
  EXPECT_TRUE(page->imgLoading->enabled());
  EXPECT_FALSE(page->imgTab->enabled());

  // Alpha falls from 1 to 0.2 in ten frames of 0.1 seconds. The tolerance absorbs the rounding of
  // ten added steps.
  step(10, 0.1f);  // one second of fading
  EXPECT_NEAR(page->imgLoading->alpha(), 0.2f, 1e-4);
  step(10, 0.1f);  // the hold
  EXPECT_NEAR(page->imgLoading->alpha(), 0.2f, 1e-4);
  // Half a second into the rise gives 0.2 + 0.8 * 0.5 = 0.6. One frame is worth 0.08, so the
  // bounds of 0.5 and 0.7 allow a frame either way. It is read from the disabled image, which
  // shows that both images fade together.
  step(5, 0.1f);
  EXPECT_GT(page->imgTab->alpha(), 0.5f);
  EXPECT_LT(page->imgTab->alpha(), 0.7f);

  page->pageEnd = true;
  // Six seconds leave time for the fade under way to finish. The routine has to end by itself and
  // leave the image fully opaque, not stop at some middle alpha.
  step(60, 0.1f);
  EXPECT_FALSE(page->isRoutineRunning("blink"));
  EXPECT_NEAR(page->imgLoading->alpha(), 1.0f, 1e-4);

  page->unlock();
  EXPECT_FALSE(page->processLock);
  EXPECT_FALSE(page->imgLoading->enabled());
  EXPECT_TRUE(page->imgTab->enabled());
}

class PageNameTest : public viewtest::ViewTest {
protected:
  // The base class goes first, since it provides the host and canvas used below. The records are
  // reset before their hooks and tables are installed again.
  void SetUp() override {
    ViewTest::SetUp();
    Comm::reset();
    GameData::reset();
    PlayerData::reset();
    PlayerLogic::reset();
    PlayerData::installStartupHooks();
    GameData::init();
    // The fake is registered twice: as the transport that receives the requests, and as a poller
    // so that it gets a turn while frames are stepped.
    Web::setTransport(&fake);
    engine::Engine::get().addPoller(&fake);
    Comm::init(*host);
    Comm::initUrl("http://game.test/game/");
    // Key and message are separated by the comma; the empty-name test expects this message in the
    // popup.
    L::procData("ID_COMMON_CONST_MSG_GAME_ID_ERROR,enter a name\n");
    GameView::installStartupHooks();
    PlayerLogic::hooks.setStoryPlayerName = [this](const std::string& n) { storyPlayer = n; };
    // A name that was not passed is recorded as "-", which keeps it apart from a name passed as an
    // empty string.
    SceneControl::hooks.setStoryTextNames = [this](std::optional<std::string> a,
                                                   std::optional<std::string> b) {
      storyNames = { a.value_or("-"), b.value_or("-") };
    };
    makeLayer(1);
    base = makeBase(1);
    engine::Object* o = engine::Object::create("create", canvas);
    o->setActive(false);
    page = o->addComponent<Page_Name>();
    page->InputName = engine::Object::create("InputName", o)->addComponent<engine::InputField>();
    page->imgMainBg = engine::Object::create("imgMainBg", o)->addComponent<engine::RawImage>();
  }
  // The fake is a member of this fixture, so transport and poller list must let go of it before
  // the fixture is destroyed.
  void TearDown() override {
    Web::setTransport(nullptr);
    engine::Engine::get().removePoller(&fake);
    Comm::reset();
    GameData::reset();
    PlayerData::reset();
    PlayerLogic::reset();
    ViewTest::TearDown();
  }

  // Shows the page twice without stepping a frame. The text typed in between must be gone after
  // the second showing, and work meant for the first showing only must not run again.
  void show() {
    page->object()->setActive(true);
    page->InputName->setText("left over");
    page->object()->setActive(false);
    page->object()->setActive(true);
  }
  // Waits in two stages: up to 5 frames for a request to be queued or sent, then up to 20 for the
  // queue to empty. Without the first stage, a queue that has not filled yet would look finished.
  // An empty name starts nothing, so the first wait simply runs out. The stored count keeps an
  // earlier request from satisfying a later call.
  void confirm(const std::string& name) {
    page->InputName->setText(name);
    page->onClick();
    stepUntil([&] { return !Comm::httpExcuters.empty() || fake.requests().size() > sent; }, 5);
    stepUntil([&] { return Comm::httpExcuters.empty(); }, 20);
    sent = fake.requests().size();
  }
  static std::string answer(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
  }

  testkit::FakeTransport fake;
  std::size_t sent { 0 };
  std::string storyPlayer;
  std::pair<std::string, std::string> storyNames;
  BasePopup* base { nullptr };
  Page_Name* page { nullptr };
};

TEST_F(PageNameTest, BackgroundIsRequestedOnlyOnTheFirstShowing) {
  // The counter is static and may hold requests from before, so it is cleared just ahead of the
  // two showings.
  TextureLoader::reqCount = 0;
  show();  // shown, hidden and shown again within one frame
  EXPECT_EQ(TextureLoader::reqCount, 1);
  EXPECT_TRUE(page->imgMainBg->enabled());
}

TEST_F(PageNameTest, EmptyNameShowsNoticeAndSendsNothingButSpacesAreSent) {
  show();
  EXPECT_EQ(page->InputName->text(), "");
  EXPECT_TRUE(page->chk);
  confirm("");
  EXPECT_TRUE(stepUntil([&] { return base->object()->activeInHierarchy(); }));
  EXPECT_EQ(base->detail->text(), "enter a name");
  EXPECT_TRUE(fake.requests().empty());

  // Three spaces are not treated as an empty name: they reach the server and are neither trimmed
  // nor refused by the page.
  fake.answer("/game/auth/doMake",
              testkit::FakeAnswer::ok(answer("<player><name>   </name></player>")));
  confirm("   ");
  ASSERT_EQ(fake.requests().size(), 1u);
  EXPECT_NE(fake.requests()[0].url.find("auth/doMake?seq="), std::string::npos);
  const std::string url = fake.requests()[0].url;
  // Compares everything from "&name=" to the end, so the name must be the last parameter. If it
  // were missing, substr would throw and the test would fail.
  EXPECT_EQ(url.substr(url.find("&name=")), "&name=" + engine::urlEscape("   "));
}

TEST_F(PageNameTest, AcceptedNameStoresPlayerAndPlaysOpeningStory) {
  fake.answer("/game/auth/doMake",
              testkit::FakeAnswer::ok(answer("<player><id>7</id><name>김용사</name></player>")));
  show();
  confirm("김용사");
  // An assertion that stops the test, because the next line reads through the pointer.
  ASSERT_NE(PlayerData::get(), nullptr);
  EXPECT_EQ(PlayerData::get()->name, "김용사");
  EXPECT_EQ(engine::KeyValueStore::current().getInt("story_skip"), 10);
  EXPECT_EQ(storyPlayer, "김용사");
  // Only the first story name is passed; the recorder fills in "-" for the second.
  EXPECT_EQ(storyNames, (std::pair<std::string, std::string> { "OP", "-" }));
  EXPECT_EQ(SceneControl::flow, SceneControl::Flow::m2m);
  EXPECT_EQ(page->InputName->text(), "");
}

TEST_F(PageNameTest, RefusedNameShowsServerMessageEmptiesInputAndStays) {
  fake.answer("/game/auth/doMake",
              testkit::FakeAnswer::ok(answer("<message type=\"3\">name taken</message>")));
  show();
  confirm("taken");
  EXPECT_TRUE(stepUntil([&] { return base->object()->activeInHierarchy(); }));
  EXPECT_EQ(page->InputName->text(), "");
  // None of the effects of an accepted name may appear: no player record, no story name, no scene
  // change, and a stored value of 0 where acceptance writes 10.
  EXPECT_EQ(PlayerData::get(), nullptr);
  EXPECT_EQ(storyPlayer, "");
  EXPECT_NE(SceneControl::flow, SceneControl::Flow::m2m);
  EXPECT_EQ(engine::KeyValueStore::current().getInt("story_skip"), 0);
}

}  // namespace
