// The popups a reward mail's claim opens to pick what it pays: the level-up
// piece kind (also opened by presents).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/setup/EngineSetup.h"
#include "lobby/LevelupPieceSelectPopup.h"
#include "protocol/Value.h"
#include "shell/Popup.h"
#include "tests/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

std::shared_ptr<V> value(const std::string& key, const std::string& text) {
  auto v = std::make_shared<V>();
  v->key = key;
  v->value = text;
  return v;
}

// Opens popups on a test canvas with a fake server that answers requests under /game/ with
// success.
class MailPickPopupsTest : public LobbyTest {
protected:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::installEngineModules();
    fake->answerPrefix("/game/", FakeAnswer::ok(answer("")));
  }
  void TearDown() override {
    // The server values are shared by the whole process; left in place, they would spoil the next
    // test's check for "x0".
    Value::reset();
    LobbyTest::TearDown();
  }

  // The popup under `key`, opened with `args` and shown.
  template <class T>
  T* open(const std::string& key, GameView::Args args) {
    engine::Object* o = engine::Object::create(key, canvas);
    // Kept inactive until the frame, the popup and the objects it expects are in place.
    o->setActive(false);
    auto* frame = o->addComponent<Popup>();
    frame->key = key;
    // Type 1 has to match the popupDataDict[1] stack that receives the data below.
    frame->type = 1;
    T* popup = o->addComponent<T>();
    engine::SceneLoader::createExpected(*o);
    o->setActive(true);
    frame->getData()->data = std::move(args);
    GameView::popupDataDict[1].stack.push_back(frame->getData());
    // The first activation ran without arguments. Switching off and on again makes the popup show
    // itself with its data set and on the stack.
    o->setActive(false);
    o->setActive(true);
    return popup;
  }
};

TEST_F(MailPickPopupsTest, PieceSelectShowsTheAmountsValueAndClaimsTheChosenKind) {
  // The last argument, 3, selects the amount from ValueLevelUpPieceSelect3Value, and 55 is the
  // mail id sent with the claim.
  Value::setValueModel({ value("ValueLevelUpPieceSelect3Value", "40"),
                         value("ValueLevelUpPiece4", "Magic") });
  auto* popup = open<LevelupPieceSelectPopup>("pieceselect",
                                             GameView::Args { std::string("mail"), 55, 3 });
  EXPECT_EQ(popup->slotAmount[6]->text(), "x40");
  // Kinds count from 1 and slots from 0, so the name of ValueLevelUpPiece4 is in slot 3.
  EXPECT_EQ(popup->slotName[3]->text(), "Magic");
  // Neither 7 nor 0 has a value set, and a missing value counts as 0.
  EXPECT_EQ(LevelupPieceSelectPopup::pieceCount(7), 0);
  EXPECT_EQ(LevelupPieceSelectPopup::pieceCount(0), 0);

  // Nothing chosen: grey, and the claim does nothing.
  EXPECT_FALSE(popup->btnOK->interactable());
  popup->onClickOk();
  settle();
  EXPECT_EQ(requestsTo("mail/dpGetRewardOne"), 0);

  popup->onClickTab(4);
  std::string marks;
  // One digit per slot; kind 4 marks the fourth of seven.
  for (const auto& m : popup->selected) marks += m->activeSelf() ? '1' : '0';
  EXPECT_EQ(marks, "0001000");
  EXPECT_TRUE(popup->btnOK->interactable());
  // A second choice replaces the first, so the request carries select=2 and not 4.
  popup->onClickTab(2);
  popup->onClickOk();
  settle();
  EXPECT_EQ(sent("mail/dpGetRewardOne"), (std::vector<std::string> { "mail_id=55&select=2" }));
  EXPECT_TRUE(GameView::popupDataDict[1].stack.empty()) << "closed after the claim";
}

TEST_F(MailPickPopupsTest, PieceSelectFromAPresentPassesItsCallbacksOn) {
  int done = 0;
  // Counts its calls, so the check below shows that the callback ran exactly once.
  PresentLogic::Callback callback = [&] { ++done; };
  PresentLogic::CardCallback cardCallback = [](std::shared_ptr<Card>) {};
  auto* popup = open<LevelupPieceSelectPopup>(
      "pieceselect", GameView::Args { std::string("present"), 2, 1, callback, cardCallback });
  EXPECT_EQ(popup->slotAmount[0]->text(), "x0") << "no server value: 0";
  popup->onClickTab(7);
  popup->onClickOk();
  settle();
  EXPECT_EQ(sent("present/doGetPresent"), (std::vector<std::string> { "id=2&select=7" }));
  EXPECT_EQ(done, 1);

  // Another caller's name: nothing is sent and the popup stays.
  auto* other = open<LevelupPieceSelectPopup>("pieceselect",
                                             GameView::Args { std::string("shop"), 3, 1 });
  other->onClickTab(1);
  other->onClickOk();
  settle();
  EXPECT_EQ(requestsTo("mail/dpGetRewardOne"), 0);
  // The popup stays on the stack, whereas the mail claim in the test above emptied it.
  EXPECT_FALSE(GameView::popupDataDict[1].stack.empty());
}

}  // namespace
