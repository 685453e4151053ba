// The overlays whose components later subsystems own (item-get effect,
// tutorial speech), the home page's battle-menu back key, and the request
// road when no retry popup can show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "engine/core/Engine.h"
#include "protocol/Comm.h"
#include "protocol/ProtocolHooks.h"
#include "shell/GameView.h"
#include "shell/ItemEffectOverlay.h"
#include "shell/TutorialScriptOverlay.h"

using viewtest::ViewTest;

namespace {

// A real component as well as an overlay, so the tests can destroy its object. It writes each call
// down as text, which lets one comparison check both order and arguments.
class FakeItemEffect : public engine::Component, public ItemEffectOverlay {
public:
  void addAndShow(std::shared_ptr<RewardItem>) override { calls.push_back("addAndShow"); }
  void addListAndShow(const std::vector<std::shared_ptr<RewardItem>>& list) override {
    calls.push_back("addListAndShow " + std::to_string(list.size()));
  }
  void showGrade(int grade) override { calls.push_back("showGrade " + std::to_string(grade)); }
  void remove() override { calls.push_back("remove"); }
  std::vector<std::string> calls;
};

// Records calls like the item effect's fake. BuildAnim also runs its callback at once, so a test
// can see that runTuto passes it through without playing an animation.
class FakeTutorialScript : public engine::Component, public TutorialScriptOverlay {
public:
  void Clear() override { calls.push_back("Clear"); }
  void Build(std::shared_ptr<Quest2>, bool openPopup) override {
    calls.push_back(std::string("Build ") + (openPopup ? "open" : "closed"));
  }
  void setNextScript(std::shared_ptr<Quest2>) override { calls.push_back("setNextScript"); }
  void BuildAnim(std::function<void()> callback, const std::string& type, int idx) override {
    calls.push_back("BuildAnim " + type + " " + std::to_string(idx));
    if (callback) callback();
  }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

using GameViewOverlaysTest = ViewTest;

// The first registration is kept and a later one is ignored, so the second overlay gets no call at
// all, not even the remove() that registering brings.
TEST_F(GameViewOverlaysTest, ItemEffectFirstWinsIsRemovedAtOnceAndGetsTheCalls) {
  // Nothing registered: the calls do nothing.
  GameView::showItemEffect(nullptr);
  GameView::showItemEffectGrade(3);

  auto* first = engine::Object::create("itemEffect")->addComponent<FakeItemEffect>();
  auto* second = engine::Object::create("itemEffect2")->addComponent<FakeItemEffect>();
  GameView::registerItemEffect(first);
  GameView::registerItemEffect(second);
  EXPECT_EQ(first->calls, (Calls { "remove" }));
  EXPECT_TRUE(second->calls.empty());

  GameView::showItemEffect(nullptr);
  // Null entries are passed on as they are: the overlay still receives a list of two.
  GameView::showItemEffectList({ nullptr, nullptr });
  GameView::showItemEffectGrade(4);
  EXPECT_EQ(first->calls, (Calls { "remove", "addAndShow", "addListAndShow 2", "showGrade 4" }));

  // A destroyed overlay counts as none.
  engine::destroy(first->object());
  // The step lets the destruction take effect. The second overlay is not promoted to the free
  // place, as its empty call list shows.
  engine::Engine::get().step(0.1f);
  GameView::showItemEffectGrade(5);
  EXPECT_TRUE(second->calls.empty());
}

// The opposite rule to the item effect: the newest registration replaces the older one, which
// keeps only the Clear it got on registering.
TEST_F(GameViewOverlaysTest, TutorialScriptLatestWinsIsClearedAndGetsTheCalls) {
  // With no overlay registered the call must return without doing anything.
  GameView::sciptTuto(nullptr, true);
  auto* first = engine::Object::create("tuto")->addComponent<FakeTutorialScript>();
  auto* second = engine::Object::create("tuto2")->addComponent<FakeTutorialScript>();
  GameView::registerTutorialScript(first);
  GameView::registerTutorialScript(second);
  EXPECT_EQ(first->calls, (Calls { "Clear" }));

  int ended = 0;
  GameView::sciptTuto(nullptr, true);
  GameView::sciptTutoNext(nullptr);
  GameView::runTuto([&] { ++ended; }, "synthesis", 1);
  EXPECT_EQ(first->calls, (Calls { "Clear" }));
  EXPECT_EQ(second->calls,
            (Calls { "Clear", "Build open", "setNextScript", "BuildAnim synthesis 1" }));
  EXPECT_EQ(ended, 1);
}

TEST_F(GameViewOverlaysTest, BackKeyClosesTheOpenBattleMenuFirst) {
  int closed = 0;
  GameView::onCloseBattleMain = [&] { ++closed; };
  // Closed menu: the handler is not the back key's.
  GameView::procBackBtn(1);
  EXPECT_EQ(closed, 0);
  // Both conditions are needed for the handler to run: the flag says the menu is open and the
  // callback says how to close it. The call above had only the callback.
  GameView::IS_MAIN_BATTLE_MENU_OPEN = true;
  GameView::procBackBtn(1);
  EXPECT_EQ(closed, 1);
  // Open flag without a handler: the main scene's own back handling.
  GameView::onCloseBattleMain = nullptr;
  // The flag is still true here, so this passes only if the empty callback is noticed before it is
  // called.
  GameView::procBackBtn(1);
  EXPECT_EQ(closed, 1);
}

TEST_F(GameViewOverlaysTest, NoRetryPopupClearsTheReturnFlagAndTakesTheTitleRoad) {
  int titleRoads = 0;
  ProtocolHooks::get().closeCurLoadTitle = [&] { ++titleRoads; };
  // Set to true beforehand so that the clearing can be seen.
  Comm::isReturnProc = true;
  GameView::showRetryPopup(nullptr);
  EXPECT_FALSE(Comm::isReturnProc);
  EXPECT_TRUE(Comm::httpExcuters.empty());
  EXPECT_EQ(titleRoads, 1);
  // The hook holds a reference to a local counter, so it has to be dropped before this test
  // returns.
  ProtocolHooks::reset();
  Comm::isReturnProc = false;
}
