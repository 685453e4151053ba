// The awakening popup of the shipped main scene against the sample world:
// the requirement marks, the refusal without a request, the request with
// the card's id and the reveal during which closing does nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "card_ui/AwakePopup.h"
#include "card_ui/CharMain.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Scene.h"
#include "shell/GameView.h"
#include "testing/LayoutAudit.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

class AwakePopupLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  // Null until the popup has been loaded. A closed popup can still be found here as an inactive
  // object, so callers also check activeInHierarchy.
  static AwakePopup* popup() {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get("awake"))
        if (engine::Object* o = (*entry)->go.get()) return o->getComponent<AwakePopup>();
    return nullptr;
  }
  // Card `id` owned at `level` (made when the player lacks it).
  static std::shared_ptr<Card> ownAt(int id, int level) {
    // An owned card is changed in place, so whoever already holds this record sees the new level;
    // its grade stays as it was.
    auto c = CardData::get(id, true);
    if (!c) {
      c = std::make_shared<Card>();
      c->card_id = id;
      c->grade = 1;
      CardData::dict.set(id, c);
    }
    c->level = level;
    return c;
  }
  static void forget(int id) { CardData::dict.erase(id); }
  // Returns null when the popup is not showing after 600 frames, so callers assert on the result
  // before using it.
  AwakePopup* open(const std::shared_ptr<Card>& card) {
    EXPECT_TRUE(GameView::loadPopup("awake", GameView::Args { card }));
    frameUntil([] { return popup() && popup()->object()->activeInHierarchy(); }, 600);
    settle();
    AwakePopup* p = popup();
    return p && p->object()->activeInHierarchy() ? p : nullptr;
  }
};

TEST_F(AwakePopupLoopbackTest, RequirementsDecideWhetherTheAwakeningIsSent) {
  // The sample card 1001 asks for level 30, 1002 at 20 and 1003 at 25.
  auto row = CardData::getModel(1001);
  // The levels in the cases below depend on these sample values; if the data changes, the test
  // stops here.
  ASSERT_TRUE(row);
  ASSERT_EQ(row->reqLevel, 30);
  ASSERT_EQ(row->reqCardList.size(), 2u);
  struct Case {
    const char* what;
    int own, second, third;  // third 0: not owned
    bool awake;
  };
  for (const Case& k : { Case { "own level 29", 29, 20, 25, false },
                         Case { "a requirement not owned", 30, 20, 0, false },
                         Case { "exactly the levels", 30, 20, 25, true } }) {
    SCOPED_TRACE(k.what);
    auto card = ownAt(1001, k.own);
    ownAt(1002, k.second);
    // The first case leaves 1003 in the dictionary at level 25, so the second must erase it to
    // count as not owned.
    if (k.third) ownAt(1003, k.third);
    else forget(1003);
    AwakePopup* p = open(card);
    ASSERT_NE(p, nullptr);
    for (const char* control : { "btnClose", "btnAwake" })
      EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(p->object()->find(control))), "");
    EXPECT_EQ(p->getIsAwake(), k.awake);
    // Tiles count from 0, so tile 1 is the second requirement, card 1003. With third at 0 its OK
    // mark is off and its frame carries a material; at 25 it is the reverse.
    CharMain* third = p->tile(1);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->imgAwakeOk.get()->object()->activeSelf(), k.third >= 25);
    EXPECT_EQ(third->imgFrame.get()->material() != nullptr, k.third == 0);
    EXPECT_EQ(p->textReqLevelDesc.get()->text() == "OK", k.own >= 30);
    if (!k.awake) {
      // Earlier traffic is dropped so that the emptiness check covers this press alone.
      world.server().clearRequests();
      p->onClickAwake();
      settle();
      EXPECT_TRUE(world.server().requestsTo("card/doAwake").empty());
    }
    // The refusal's notice sits on the shared layer above.
    if (!GameView::popupDataDict[1].stack.empty()) GameView::unloadPopup(1);
    settle();
    GameView::unloadPopup(0);
    settle();
  }
}

TEST_F(AwakePopupLoopbackTest, AwakeningSendsTheIdAndPlaysTheReveal) {
  auto card = ownAt(1001, 30);
  ownAt(1002, 20);
  ownAt(1003, 25);
  // The world holds them at those levels too, or it refuses the awakening.
  world.holdCard("<card><card_id>1001</card_id><level>30</level><grade>1</grade></card>");
  world.holdCard("<card><card_id>1002</card_id><level>20</level><grade>2</grade></card>");
  world.holdCard("<card><card_id>1003</card_id><level>25</level><grade>3</grade></card>");
  AwakePopup* p = open(card);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->getIsAwake());
  world.server().clearRequests();
  p->onClickAwake();
  ASSERT_TRUE(frameUntil([&] { return p->getIsPlay(); }, 600));
  const auto sent = world.server().requestsTo("card/doAwake");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().param("id").value_or(""), "1001");
  // The same call closes the popup further down, so staying open here is due to the running
  // reveal.
  p->onClose();
  settle();
  EXPECT_TRUE(p->object()->activeInHierarchy());
  ASSERT_TRUE(frameUntil([&] { return !p->getIsPlay(); }, 600));
  p->onClose();
  settle();
  EXPECT_FALSE(p->object()->activeInHierarchy());
}

TEST_F(AwakePopupLoopbackTest, AnErrorAnswerPlaysNoReveal) {
  auto card = ownAt(1001, 30);
  ownAt(1002, 20);
  ownAt(1003, 25);
  answerWith("card/doAwake", "game/error/code3.xml");
  AwakePopup* p = open(card);
  ASSERT_NE(p, nullptr);
  world.server().clearRequests();
  p->onClickAwake();
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("card/doAwake").empty(); }, 600));
  // The request's arrival does not mean its answer has been handled. These extra rounds give a
  // wrongly started reveal time to show; without them the check could pass too early.
  for (int i = 0; i < 30; ++i) settle();
  EXPECT_FALSE(p->getIsPlay());
  EXPECT_EQ(CardData::get(1001, true)->level, 30);
}

}  // namespace
