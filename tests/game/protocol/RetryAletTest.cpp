/*
 * Takes the retry popup through a lost connection, from the first failure to its two buttons.
 * failAndShow loses one request, picks up the Response recorded by the retry hook and hands it to
 * a popup built by makePopup. The tests then press a button or step frames, and check answered,
 * urls, overlay and titleReturns. The hooks are set in SetUp because the popup already registers
 * itself on creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProtocolTestSupport.h"
#include "engine/ui/Text.h"
#include "protocol/RetryAlet.h"

using prototest::ProtocolTest;
using testkit::FakeAnswer;

namespace {

class RetryAletTest : public ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    // Echoes the key in angle brackets, so the tests can see which text was asked for without
    // loading a table.
    StartupHooks::get().constLocale = [](std::string_view key) {
      return "<" + std::string(key) + ">";
    };
    ProtocolHooks::get().registerRetryPopup = [this](RetryAlet& p) { registered.push_back(&p); };
  }

  RetryAlet* makePopup() {
    engine::Object* o = engine::Object::create("retry");
    auto* popup = o->addComponent<RetryAlet>();
    // Each label is a child object with a Text component, stored in the popup through a pointer to
    // member.
    for (auto [name, field] : { std::pair { "title", &RetryAlet::textTitle },
                                std::pair { "detail", &RetryAlet::textDetail },
                                std::pair { "left", &RetryAlet::textBtnLeft },
                                std::pair { "right", &RetryAlet::textBtnRight } })
      popup->*field = engine::Object::create(name, o)->addComponent<engine::Text>();
    // Kept inactive so that failAndShow can set the response before the popup is shown.
    o->setActive(false);
    return popup;
  }

  // A foreground request whose connection is lost, and the popup shown
  // for it the way the page manager shows it.
  RetryAlet* failAndShow() {
    RetryAlet* popup = makePopup();
    // The enqueued answer serves the first send only. The standing answer below serves the resend,
    // so a retry succeeds.
    fake->enqueue("/game/card/a", FakeAnswer::noHeaders());
    fake->answer("/game/card/a", FakeAnswer::ok("<r/>"));
    Comm::request("card/a", "id=1", [this](Response& res) { answered.push_back(res.status); });
    settle();
    // An ASSERT needs a void function, and this one returns the popup. If no popup was recorded,
    // at(0) below throws instead of reading past the end.
    EXPECT_EQ(popups.size(), 1u);
    popup->setResponse(popups.at(0).res);
    popup->object()->setActive(true);
    popup->onBuild();
    return popup;
  }

  std::vector<RetryAlet*> registered;
  std::vector<int> answered;
};

}  // namespace

TEST_F(RetryAletTest, RegistersWhenCreatedAndShowsItsBuiltInTexts) {
  RetryAlet* popup = failAndShow();
  EXPECT_EQ(registered, (std::vector<RetryAlet*> { popup }));
  EXPECT_EQ(popup->textTitle->text(), "<noticePopupTitle>");
  EXPECT_EQ(popup->textDetail->text(), "<RetryAlertDetail>");
  EXPECT_EQ(popup->textBtnLeft->text(), "<RetryAlertBtnRetry>");
  EXPECT_EQ(popup->textBtnRight->text(), "<RetryAlertBtnTitle>");
}

TEST_F(RetryAletTest, PopsInPastFullSizeAndSettlesAtOne) {
  RetryAlet* popup = failAndShow();
  auto scale = [&] { return popup->object()->localScale().x; };
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  // At 0.05 s a frame the first step gives 0.5 + 3.5 * 0.05 = 0.675, and four frames reach 0.5 +
  // 3.5 * 0.2 = 1.2.
  stepper.setDt(0.05f);
  step();
  EXPECT_FLOAT_EQ(scale(), 0.5f + 3.5f * 0.05f) << "grows by 3.5 times the frame time";
  float peak = 0;
  // The peak is taken over five frames, so the test does not depend on which of them stands at
  // 1.2. The last one must already be smaller.
  for (int i = 0; i < 5; ++i) {
    step();
    peak = std::max(peak, scale());
  }
  EXPECT_FLOAT_EQ(peak, 1.2f) << "stands at 1.2 once 0.2 s have passed";
  EXPECT_LT(scale(), 1.2f) << "then shrinks";
  step(4);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(RetryAletTest, RetryResendsTheSameRequestUnderTheOverlay) {
  RetryAlet* popup = failAndShow();
  // Stays -1 if the retry sends nothing, which the check for 1 below would catch.
  int overlayWhileSent = -1;
  fake->onSend = [&](const engine::HttpRequestSpec&) -> std::optional<FakeAnswer> {
    overlayWhileSent = overlay;
    // No answer from this hook lets the fake use the one prepared for the path.
    return std::nullopt;
  };
  popup->onRetry();
  EXPECT_FALSE(popup->object()->activeSelf());
  EXPECT_FALSE(Comm::isReturnProc);
  settle();
  EXPECT_EQ(overlayWhileSent, 1);
  EXPECT_EQ(overlay, 0) << "the retried answer takes the overlay down";
  // One entry only: the callback did not run for the lost attempt, just for the resend.
  EXPECT_EQ(answered, (std::vector<int> { 3 }));
  // Both sends carry seq=1, so a retry repeats the request with its old sequence number instead of
  // drawing a new one.
  EXPECT_EQ(urls(), (std::vector<std::string> { "http://game.test/game/card/a?seq=1&id=1",
                                                "http://game.test/game/card/a?seq=1&id=1" }));
}

TEST_F(RetryAletTest, TitleButtonLeavesForTheTitle) {
  RetryAlet* popup = failAndShow();
  popup->onTitle();
  EXPECT_FALSE(popup->object()->activeSelf());
  EXPECT_EQ(titleReturns, 1);
  EXPECT_TRUE(Comm::httpExcuters.empty());
  EXPECT_FALSE(Comm::isReturnProc);
  // Frames are run on purpose, so that a callback arriving late would still show up in answered.
  settle();
  EXPECT_TRUE(answered.empty());
}
