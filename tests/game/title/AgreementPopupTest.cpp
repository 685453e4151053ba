// The agreement popup: the two ticks gate the confirming button, a recorded
// acceptance makes it clickable at once, closing without confirming still
// runs the caller's callback, and the language picks the blocks.

#include "title/AgreementPopup.h"

#include <gtest/gtest.h>

#include "protocol/DataDic.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "tests/game/shell/ViewTestSupport.h"
#include "title/ImageLoader.h"

namespace {

class AgreementPopupTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    Setting::reset();
    // Each text has its own value, so a test can tell from a label which block was chosen.
    ConstMsg::agreementKO1 = "terms-ko";
    ConstMsg::agreementKO1_1 = "terms-ko-2";
    ConstMsg::agreementKO2 = "privacy-ko";
    ConstMsg::agreementJP1 = "terms-jp";
    ConstMsg::agreementJP2 = "privacy-jp";
    ConstMsg::agreement1 = "web-1";
    ConstMsg::agreement2 = "web-2";
    // grey() takes any non-null material for grey, so this must exist before a popup is opened;
    // with a null one, greyed buttons would look live.
    ImageLoader::grayMaterial = std::make_shared<engine::Material>("gray");
    makeLayer(0);
    engine::Object* o = engine::Object::create("agree", canvas);
    // Kept inactive until the widgets below are assigned, so that nothing run on activation finds
    // an AgreementPopup with empty fields.
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = "agree";
    popup->type = 0;
    agree = o->addComponent<AgreementPopup>();
    agree->Agree1Ko = engine::Object::create("Agree1Ko", o);
    agree->Agree2Ko = engine::Object::create("Agree2Ko", o);
    agree->Agree1Jp = engine::Object::create("Agree1Jp", o);
    agree->Agree2Jp = engine::Object::create("Agree2Jp", o);
    agree->textAgree1Ko = label(o, "textAgree1Ko");
    agree->textAgree1_1Ko = label(o, "textAgree1_1Ko");
    agree->textAgreeInfoKo = label(o, "textAgreeInfoKo");
    agree->textAgree1Jp = label(o, "textAgree1Jp");
    agree->textAgree2Jp = label(o, "textAgree2Jp");
    agree->btnAgree = tick(o, "btnAgree");
    agree->btnAgreeInfo = tick(o, "btnAgreeInfo");
    agree->btnAgreeFinal = tick(o, "btnAgreeFinal");
    agree->textBtnAgree = label(o, "textBtnAgree");
    agree->textBtnAgreeInfo = label(o, "textBtnAgreeInfo");
    agree->txtBtnAgree1 = label(o, "txtBtnAgree1");
    o->setActive(true);
  }
  void TearDown() override {
    ImageLoader::grayMaterial.reset();
    Setting::reset();
    ViewTest::TearDown();
  }

  static engine::Text* label(engine::Object* parent, const std::string& name) {
    return engine::Object::create(name, parent)->addComponent<engine::Text>();
  }
  static engine::Button* tick(engine::Object* parent, const std::string& name) {
    engine::Object* o = engine::Object::create(name, parent);
    o->addComponent<engine::Image>();
    return o->addComponent<engine::Button>();
  }
  // Relies on tick() putting an Image beside the Button; a button built without one would be
  // dereferenced as null here.
  static bool grey(const engine::Handle<engine::Button>& b) {
    return b->getComponent<engine::Image>()->material() != nullptr;
  }
  // Checks both signs, because a button that looks live but cannot be clicked, or the reverse,
  // would be wrong.
  bool finalLive() const {
    return agree->btnAgreeFinal->interactable() && !grey(agree->btnAgreeFinal);
  }

  // Hands the popup a callback that counts in closed, then steps until it is active and its
  // opening has finished. The ASSERT leaves only this helper, so after a timeout the calling test
  // still runs on.
  void open(int mode) {
    GameView::loadPopupSimple("agree",
                              GameView::Args { GameView::Action([this] { ++closed; }), mode });
    ASSERT_TRUE(stepUntil([&] { return agree->object()->activeInHierarchy() && !opening(); }));
  }

  AgreementPopup* agree { nullptr };
  // Adds up over the whole test, so a test that opens the popup several times sees the total.
  int closed { 0 };
};

TEST_F(AgreementPopupTest, ConfirmStaysGreyUntilBothTicksAreSet) {
  open(0);
  EXPECT_FALSE(finalLive());
  // In mode 0 without a recorded acceptance, a grey tick is an unset one, so the material stands
  // in for the tick's state.
  EXPECT_TRUE(grey(agree->btnAgree));
  agree->btnAgree->click();
  EXPECT_FALSE(grey(agree->btnAgree));
  EXPECT_FALSE(finalLive());
  agree->btnAgreeInfo->click();
  EXPECT_TRUE(finalLive());
  agree->btnAgree->click();  // unset one again
  EXPECT_FALSE(finalLive());
  // click() returns false on a button that is not interactable, and the line after it checks that
  // the refused click recorded nothing.
  EXPECT_FALSE(agree->btnAgreeFinal->click());
  EXPECT_FALSE(DataDic::chkAgree1());

  agree->btnAgree->click();
  EXPECT_TRUE(agree->btnAgreeFinal->click());
  EXPECT_TRUE(DataDic::chkAgree1());
  // Exactly 1: confirming must not run the callback once for the acceptance and again for the
  // close.
  EXPECT_EQ(closed, 1);
}

TEST_F(AgreementPopupTest, RecordedAcceptanceMakesConfirmLiveAndTicksGreyAndViewOnlyLocksTicks) {
  // Has to be set before open(), as the popup starts from the recorded acceptance instead of from
  // clicks.
  DataDic::setAgree1(true);
  open(1);
  EXPECT_TRUE(finalLive());
  // Grey does not mean unset here: the ticks are locked because the acceptance is already
  // recorded, while the final button is live without them.
  EXPECT_TRUE(grey(agree->btnAgree));
  EXPECT_TRUE(grey(agree->btnAgreeInfo));
  EXPECT_FALSE(agree->btnAgree->interactable());
  EXPECT_FALSE(agree->btnAgreeInfo->interactable());
  EXPECT_EQ(agree->txtBtnAgree1->text(),
            ConstMsg::getConstLocale("AgreementPopup_txtBtnAgree1Complete"));
}

TEST_F(AgreementPopupTest, ClosingWithoutConfirmingRunsCallbackAndRecordsNothing) {
  open(0);
  agree->onClose();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(DataDic::chkAgree1());
}

TEST_F(AgreementPopupTest, LanguageAndWebFlavourChooseTheTexts) {
  struct Case {
    std::string locale;
    bool r18, mbga;
    std::string terms, terms2, privacy;  // Korean widgets
    bool korean;
  };
  // For Korean with webMBGA set, webR18 picks web-1 or web-2 as the terms, the second terms block
  // is empty and the privacy text is web-1 either way. The Japanese row sets both flags and still
  // expects the Japanese terms, so the flags have no say there. Rows share one popup, so an empty
  // text after a filled one also proves that old text is cleared.
  const Case cases[] = {
    { "KO", false, false, "terms-ko", "terms-ko-2", "privacy-ko", true },
    { "KO", true, true, "web-1", "", "web-1", true },
    { "KO", false, true, "web-2", "", "web-1", true },
    { "JP", true, true, "", "", "", false },
  };
  for (const Case& c : cases) {
    // The locale and flags are set before open() because the texts are chosen while the popup
    // opens.
    Setting::locale = c.locale;
    Game::webR18 = c.r18;
    Game::webMBGA = c.mbga;
    open(0);
    EXPECT_EQ(agree->Agree1Ko->activeSelf(), c.korean) << c.locale;
    EXPECT_EQ(agree->Agree2Jp->activeSelf(), !c.korean);
    EXPECT_EQ(agree->textAgree1Ko->text(), c.terms);
    EXPECT_EQ(agree->textAgree1_1Ko->text(), c.terms2);
    EXPECT_EQ(agree->textAgreeInfoKo->text(), c.privacy);
    EXPECT_EQ(agree->textAgree1Jp->text(), c.korean ? "" : "terms-jp");
    agree->onClose();
    // Gives the close a few frames to finish, so that the next row opens the same popup afresh.
    step(3);
  }
  // These are statics that this fixture's own TearDown code does not name, so they are put back
  // here to keep them out of later tests.
  Game::webR18 = Game::webMBGA = false;
}

}  // namespace
