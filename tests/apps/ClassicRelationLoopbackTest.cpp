// The classic relation page over loopback, in the client booted as the
// runner boots it (RunnerBootTest): a returning player past both tutorials,
// holding (at least) the gifts card 1001's first relation step asks for, opens the page
// (no shipped screen leads there) and taps, through the hit test, the gift
// button (the card one level up, the gifts spent), the say button, and the
// episode button; episode 1, unlocked by the new level, plays its story in
// "scDialogue" and the main scene comes back on the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "campaign/InterDialogue.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/EpisodePopup.h"
#include "cards/EpisodeSlot.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "growth/RelationData.h"
#include "growth/relation/Page_Relation.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "shell/SceneControl.h"
#include "story/Dialogue.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class ClassicRelationLoopbackTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  void beforeLoading() override {
    world.finishTutorial();
    world.holdGifts(1, 2);
    world.holdGifts(3, 1);
  }
  void TearDown() override {
    // The edition switch outlives the boot; the next test's title is the
    // plain edition's.
    Game::webR18 = false;
    RunnerBootTest::TearDown();
  }
  // The scripted player answers only on the way to the home page.
  void afterStep() override { playerOn = !home; }

  Page_Relation* openPage() {
    player.skipErrand();
    if (!frameUntil([this] { return player.reachedHome(); }, 4000)) return nullptr;
    home = true;
    frameUntil([] { return Comm::httpExcuters.empty() && !GameView::isOpenPopup; }, 600);
    // The web edition shows the episode button and the vigor.
    Game::webR18 = true;
    GameView::loadPage("relation", true);
    frameUntil([] { return pageShown(); }, 600);
    idle();
    Page_Relation* page = relationPage();
    return page && page->object()->activeInHierarchy() ? page : nullptr;
  }
  static bool pageShown() {
    Page_Relation* page = relationPage();
    return page && page->object()->activeInHierarchy();
  }
  static Page_Relation* relationPage() {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    engine::Object* o = scene ? scene->tryFind("캔버스/page/relation") : nullptr;
    return o ? o->getComponent<Page_Relation>() : nullptr;
  }
  // No request out, no gift effect running, no picture cover up.
  void idle() {
    frameUntil(
        [] {
          const LoadingPage* cover = GameView::loadingPageObj.get();
          return Comm::httpExcuters.empty() && !GameView::getChkComplete() &&
                 !(cover && cover->object()->activeInHierarchy());
        },
        900);
    for (int i = 0; i < 10; ++i) frame();
  }
  bool tap(engine::Object* control) {
    if (!control) return false;
    const bool tapped = ui.tap(*control);
    if (!tapped) ADD_FAILURE() << ui.lastError();
    return tapped;
  }
  int sent(const std::string& action) {
    const auto requests = world.server().requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) {
      return r.path.find(action) != std::string::npos;
    }));
  }
  static engine::Object* topPopupObject() {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty())
        if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy())
          return go;
    return nullptr;
  }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
  bool home { false };
};

TEST_F(ClassicRelationLoopbackTest, AGiftASayAndAnEpisodeToTheStoryAndBack) {
  Page_Relation* page = openPage();
  ASSERT_NE(page, nullptr) << trace.str();
  ASSERT_NE(page->getCurCard(), nullptr);
  ASSERT_EQ(page->getCurCard()->card_id, 1001);
  EXPECT_EQ(page->getCurCard()->relation_level, 1);
  EXPECT_TRUE(page->isComplete);
  // The web edition's episode button and vigor read-out among the rest.
  EXPECT_EQ(audit(), "");
  ASSERT_NE(RelationData::getGiftOne(1), nullptr);
  const int flowers = RelationData::getGiftOne(1)->count;

  ASSERT_TRUE(tap(page->btnGift->object()));
  idle();
  EXPECT_EQ(sent("card/doGift"), 1);
  EXPECT_EQ(CardData::get(1001, true)->relation_level, 2);
  // The first step asks for two flowers and a book.
  EXPECT_EQ(RelationData::getGiftOne(1)->count, flowers - 2);
  EXPECT_TRUE(page->imgNum->object()->activeSelf());
  EXPECT_FALSE(GameView::getChkComplete());

  engine::Object* say = page->object()->tryFind("bottom/btnSay");
  ASSERT_TRUE(tap(say));
  idle();
  EXPECT_EQ(sent("card/doSay"), 1);

  const int vigor = PlayerData::get()->vigor;
  ASSERT_EQ(vigor, 30);
  ASSERT_TRUE(tap(page->objEpisode.get()));
  frameUntil([] { return topPopupObject() != nullptr; }, 300);
  idle();
  // The popup's opening tween ends.
  for (int i = 0; i < 40; ++i) frame();
  engine::Object* popup = topPopupObject();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(audit(popup), "");
  auto* episodes = popup->getComponent<EpisodePopup>();
  ASSERT_NE(episodes, nullptr);
  ASSERT_FALSE(episodes->curEpisodeItemList.empty());
  EpisodeSlot* slot = episodes->curEpisodeItemList.begin()->second.get();
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(tap(slot->btnView.get()));
  frameUntil([] { return topPopupObject() && topPopupObject()->name() == "Decision"; }, 300);
  engine::Object* decision = topPopupObject();
  ASSERT_NE(decision, nullptr);
  ASSERT_TRUE(tap(decision->tryFind("btnOk")));

  ASSERT_TRUE(frameUntil(
      [] { return SceneControl::getCurSceneName() == std::optional<std::string>("scDialogue"); },
      900));
  EXPECT_EQ(InterDialogue::textName, std::optional<std::string>("EP_1001_1"));
  EXPECT_EQ(world.openedEpisodes(), std::set<int> { 1 });
  // Through the story line by line, as a player reads it.
  ASSERT_TRUE(frameUntil(
      [this] {
        engine::Scene* scene = engine::Engine::get().findScene("scDialogue");
        engine::Object* root = scene && scene->isLoaded() ? scene->tryFind("캔버스") : nullptr;
        Dialogue* story = root ? root->getComponent<Dialogue>() : nullptr;
        if (story && !story->ended && story->nextArrow && story->nextArrow->activeInHierarchy()) {
          engine::Input::current().press(engine::Key::Return);
          engine::Input::current().release(engine::Key::Return);
        }
        return SceneControl::getCurSceneName() == std::optional<std::string>("scMain") &&
               pageShown();
      },
      4000));
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>("relation"));
  EXPECT_FALSE(InterDialogue::IS_EPISODE_BACK);
  EXPECT_EQ(PlayerData::get()->vigor, vigor - 10);
  EXPECT_NE(CardData::GetEpisode(1), nullptr);
}

}  // namespace
