/*
 * Drives a coupon popup against a fake transport and reads the submitted codes back from the
 * recorded request addresses. The fixture builds the popup, opens it and waits for the opening to
 * end, so each test starts with a settled view. The tests then set the input text, click, and step
 * the engine to let requests and notices through.
 */
#include "protocol/CouponPopup.h"

#include <gtest/gtest.h>

#include "../shell/ViewTestSupport.h"
#include "engine/io/UrlEscape.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/PlayerData.h"
#include "protocol/ProtocolHooks.h"
#include "shell/Web.h"
#include "testing/FakeTransport.h"

using viewtest::ViewTest;

class CouponPopupTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    Comm::reset();
    GameData::reset();
    ProtocolHooks::reset();
    Web::setTransport(&fake);
    // The fake has to be the web transport and an engine poller at once; TearDown undoes both
    // because the fake is a fixture member and dies with it.
    engine::Engine::get().addPoller(&fake);
    Comm::init(*host);
    Comm::initUrl("http://game.test/game/");
    PlayerData::installStartupHooks();
    GameData::init();
    L::procData(std::string_view("ID_POPUP_COUPON_MSG_ALERT_NO_COUPON_NUM,type a code\n"));

    makeLayer(1);
    base = makeBase(1);
    engine::Object* o = engine::Object::create("coupon", canvas);
    // The object stays inactive while its components are added, so that activation finds the key,
    // the type and the input field already set.
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = "coupon";
    popup->type = 1;
    coupon = o->addComponent<CouponPopup>();
    coupon->inputCoupon = engine::Object::create("input", o)->addComponent<engine::InputField>();
    o->setActive(true);
    GameView::loadPopupSimple("coupon", GameView::Args {});
    ASSERT_TRUE(stepUntil([] { return !opening(); }));
  }
  void TearDown() override {
    engine::Engine::get().removePoller(&fake);
    Web::setTransport(nullptr);
    Comm::reset();
    ViewTest::TearDown();
  }
  std::vector<std::string> codesSent() const {
    std::vector<std::string> codes;
    for (const auto& r : fake.requestsTo("/game/player/doCouponNew")) {
      // Everything after "code=" is taken as the code, so it has to be the last parameter. A
      // request without it adds an empty string, which keeps one entry per request.
      const auto at = r.url.find("code=");
      codes.push_back(at == std::string::npos ? "" : engine::urlUnescape(r.url.substr(at + 5)));
    }
    return codes;
  }

  testkit::FakeTransport fake;
  BasePopup* base { nullptr };
  CouponPopup* coupon { nullptr };
};

TEST_F(CouponPopupTest, AnEmptyFieldShowsTheNoticeAndSendsNothing) {
  coupon->onClickCoupon();
  ASSERT_TRUE(stepUntil([] { return !opening(); }));
  EXPECT_TRUE(base->object()->activeInHierarchy());
  EXPECT_EQ(base->detail->text(), "type a code");
  // A few more frames give a wrongly queued request time to show up.
  step(3);
  EXPECT_TRUE(codesSent().empty());
}

TEST_F(CouponPopupTest, CodesGoAsTypedOneRequestAfterTheOther) {
  fake.answer("/game/player/doCouponNew", testkit::FakeAnswer::ok("<result/>").held());
  // Three blanks are not an empty field, so they are sent rather than answered with the notice.
  coupon->inputCoupon->setText("   ");
  coupon->onClickCoupon();
  coupon->inputCoupon->setText("ABC 12");
  coupon->onClickCoupon();
  step(2);
  // The second waits for the first answer.
  EXPECT_EQ(codesSent(), std::vector<std::string> { "   " });
  fake.releaseAll();
  ASSERT_TRUE(stepUntil([this] { return codesSent().size() == 2; }));
  EXPECT_EQ(codesSent(), (std::vector<std::string> { "   ", "ABC 12" }));
  EXPECT_TRUE(coupon->object()->activeInHierarchy());
  EXPECT_EQ(coupon->inputCoupon->text(), "ABC 12");
}
