/*
 * Drives SceneControl through scene swaps, stories around battles and returns to the title, with
 * small scenes built in code. A swap unloads the old scene, shows the overlay while the next one
 * loads, and sets sceneName at the end, so tests step frames until settled() holds. The flow value
 * remembers why a story is playing and decides which scene follows it. Story names and battle
 * tear-down reach SceneControl through hooks, which the tests fill with local variables.
 */
#include "shell/SceneControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "protocol/DataDic.h"

using viewtest::ViewTest;

namespace {

// Scenes built in code: "scLoading" with the overlay and its bar, and
// plain scenes above it (the main scene with its popup layer 0).
void registerScenes() {
  // Every scene gets one root object named after it, which is enough to load and unload it without
  // assets.
  engine::Engine& e = engine::Engine::get();
  for (const char* name : { "scTitle", "scInfinite", "scDefence", "scDialogue", "scTower" })
    e.registerScene(name, [name](engine::Scene& s) { s.createRoot(std::string(name) + "-root"); });
  e.registerScene("scMain", [](engine::Scene& s) { s.createRoot("main-root"); });
}

}  // namespace

class SceneControlTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    registerScenes();
    // Spreads a load over four frames. The overlay, the growing bar and a load cut short could not
    // be observed if it finished at once.
    engine::Engine::get().setSceneLoadFrames(4);
    overlay = engine::Object::create("로딩", canvas);
    bar = engine::Object::create("로딩-바", engine::Object::create("로딩-바닥", overlay));
    bar->makeRect();
    engine::Object::create("text_loading_msg", engine::Object::create("로딩 설명", overlay))
        ->addComponent<engine::Text>();
    // Comes after the overlay's children are built, so the bar and the message text exist when the
    // overlay is handed over.
    SceneControl::init(host, overlay);
  }

  void loadFirst(const std::string& name) {
    // loadScene is a routine and does nothing by itself; host runs it while stepUntil advances the
    // frames.
    host->startRoutine(SceneControl::loadScene(name));
    ASSERT_TRUE(stepUntil([&] { return SceneControl::sceneName == name; }));
  }
  static bool loaded(const char* name) { return SceneControl::isSceneLoaded(name); }
  // Both conditions are needed: during a swap the name and the loaded scene do not change
  // together.
  static bool settled(const char* name) { return SceneControl::sceneName == name && loaded(name); }

  engine::Object* overlay { nullptr };
  engine::Object* bar { nullptr };
};

TEST_F(SceneControlTest, SwapUnloadsThenLoadsBehindTheOverlayWithProgress) {
  loadFirst("scMain");
  makeLayer(0);
  makePopup("mainPopup", 0);
  EXPECT_FALSE(overlay->activeSelf());

  SceneControl::loadInfinite();
  std::vector<float> widths;
  bool sawUnloadFirst = false;
  // Twenty frames are the limit, so a swap that never ends fails at the check below and does not
  // hang the test.
  for (int frame = 0; frame < 20 && !settled("scInfinite"); ++frame) {
    step();
    // A frame with neither scene loaded and the overlay still hidden proves that the old scene was
    // gone before the load began.
    if (!loaded("scMain") && !loaded("scInfinite") && !overlay->activeSelf()) sawUnloadFirst = true;
    if (overlay->activeSelf()) {
      // While the overlay is up there is no current scene, so callers get an empty name and not
      // the old one.
      EXPECT_EQ(SceneControl::getCurSceneName(), std::nullopt);
      EXPECT_FLOAT_EQ(bar->height(), SceneControl::kBarHeight);
      widths.push_back(bar->width());
    }
  }
  ASSERT_TRUE(settled("scInfinite"));
  EXPECT_FALSE(loaded("scMain"));
  EXPECT_TRUE(sawUnloadFirst);
  EXPECT_FALSE(overlay->activeSelf());
  ASSERT_GE(widths.size(), 2u);
  // The bar starts empty and has grown by the last overlay frame without passing its full width.
  EXPECT_EQ(widths.front(), 0.0f);
  EXPECT_GT(widths.back(), 0.0f);
  EXPECT_LE(widths.back(), SceneControl::kBarWidth);
  // Leaving the main scene forgets its popup layer.
  EXPECT_EQ(GameView::popupDataDict.get(0)->popupMap.size(), 0u);
}

TEST_F(SceneControlTest, SwapFromASceneNotLoadedGoesStraightToTheLoad) {
  // Nothing was loaded before, so there is no scene to unload and the swap must not wait for one.
  SceneControl::loadInfinite();
  ASSERT_TRUE(stepUntil([] { return settled("scInfinite"); }));
  EXPECT_FALSE(loaded("scMain"));
}

TEST_F(SceneControlTest, PreBattleStoryRules) {
  struct Case {
    const char* name;
    std::optional<std::string> story;
    std::optional<std::string> second;
    bool seen;
    bool storySwitch;
    const char* next;
    std::optional<std::string> storyAfter;
  };
  // A missing or one-character name leads straight to battle. A story already seen is skipped when
  // the switch is off; when it is on, the second story moves up and plays, so "s1" becomes "s2".
  // An unseen story plays even with the switch off.
  const Case cases[] = {
    { "no story", std::nullopt, std::nullopt, false, false, "scDefence", std::nullopt },
    { "one character", "가", std::nullopt, false, false, "scDefence", "가" },
    { "seen, switch off", "s1", "s2", true, false, "scDefence", "s1" },
    { "seen, switch on, second given", "s1", "s2", true, true, "scDialogue", "s2" },
    { "not seen", "s1", std::nullopt, false, false, "scDialogue", "s1" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs the whole fixture again for each case, so a case does not begin in the scene where the
    // last one ended.
    TearDown();
    SetUp();
    std::optional<std::string> story = c.story;
    std::optional<std::string> second = c.second;
    // The hooks work on this pass's local copies, so the check on story at the end sees what
    // SceneControl wrote back.
    SceneControl::hooks.storyTextName = [&] { return story; };
    SceneControl::hooks.storyTextName2 = [&] { return second; };
    SceneControl::hooks.setStoryTextNames = [&](auto first, auto next) {
      story = first;
      second = next;
    };
    // Marks the story as seen. The cases with seen set all have a story, so the value is there to
    // read.
    if (c.seen) DataDic::setFirstStory(*c.story);
    DataDic::setStorySkip(c.storySwitch);
    loadFirst("scMain");

    SceneControl::mainToDefence();
    ASSERT_TRUE(stepUntil([&] { return settled(c.next); }));
    EXPECT_FALSE(loaded("scMain"));
    EXPECT_EQ(SceneControl::flow, SceneControl::Flow::m2d);
    EXPECT_EQ(story, c.storyAfter);
  }
}

TEST_F(SceneControlTest, StoryRoundTripIntoAndOutOfBattle) {
  std::optional<std::string> story = "opening";
  SceneControl::hooks.storyTextName = [&] { return story; };
  int teardowns = 0;
  SceneControl::hooks.battleTeardown = [&] { ++teardowns; };
  loadFirst("scMain");

  SceneControl::mainToDefence();
  ASSERT_TRUE(stepUntil([] { return settled("scDialogue"); }));
  // The end of the story marks it as seen, goes on to the battle because the flow was m2d, and
  // sets the flow back to none.
  SceneControl::dialogueEnd();
  ASSERT_TRUE(stepUntil([] { return settled("scDefence"); }));
  EXPECT_TRUE(DataDic::chkFirstStory("opening"));
  EXPECT_EQ(SceneControl::flow, SceneControl::Flow::none);

  // After the battle the story was seen and the switch is off: straight home.
  SceneControl::defenceToMain();
  // Checked before any frame runs: the battle is torn down within the call itself, ahead of the
  // scene swap.
  EXPECT_EQ(teardowns, 1);
  ASSERT_TRUE(stepUntil([] { return settled("scMain"); }));
  EXPECT_FALSE(loaded("scDefence"));
  EXPECT_FALSE(loaded("scDialogue"));

  // An unseen one-character story after a battle still plays.
  story = "끝";
  // Before the battle a one-character name is passed over as in the rules above. The same name is
  // then played on the way home, so that exception holds in one direction only.
  SceneControl::mainToDefence();
  ASSERT_TRUE(stepUntil([] { return settled("scDefence"); }));
  SceneControl::defenceToMain();
  ASSERT_TRUE(stepUntil([] { return settled("scDialogue"); }));
  SceneControl::dialogueEnd();
  ASSERT_TRUE(stepUntil([] { return settled("scMain"); }));
}

TEST_F(SceneControlTest, EpisodeStoryReturnsToTheMainScene) {
  // Also when the episode did not mark its way back: a story that loads no
  // scene at its end would leave the player on an empty screen.
  for (const bool episodeBack : { true, false }) {
    SCOPED_TRACE(episodeBack);
    SceneControl::hooks.isEpisodeBack = [episodeBack] { return episodeBack; };
    // The second pass normally starts in the main scene that the first one returned to.
    if (!settled("scMain")) loadFirst("scMain");
    SceneControl::loadDialogueAndBack();
    ASSERT_TRUE(stepUntil([] { return settled("scDialogue"); }));
    // The flow m2e is what tells dialogueEnd to go back to the main scene and not on to a battle.
    EXPECT_EQ(SceneControl::flow, SceneControl::Flow::m2e);
    SceneControl::dialogueEnd();
    ASSERT_TRUE(stepUntil([] { return settled("scMain"); }));
    EXPECT_EQ(SceneControl::flow, SceneControl::Flow::none);
  }
}

TEST_F(SceneControlTest, CloseToTitleInTheMiddleOfALoad) {
  makeLayer(1);
  makePopup("shared", 1);
  GameView::loadPopupSimple("shared", std::nullopt);
  ASSERT_TRUE(stepUntil([] { return !opening(); }));

  SceneControl::loadMain();
  // One frame starts the load without finishing it; the empty scene name confirms that the close
  // comes in the middle.
  step();
  ASSERT_EQ(SceneControl::getCurSceneName(), std::nullopt);
  SceneControl::closeCurLoadTitle();
  // Open popups are gone as soon as the call returns, without waiting for the title scene.
  EXPECT_EQ(GameView::getPopupCount(), 0);

  ASSERT_TRUE(stepUntil([] { return settled("scTitle"); }));
  EXPECT_FALSE(loaded("scMain"));
  EXPECT_FALSE(overlay->activeSelf());
  // Runs longer than the four frames a load takes, so the abandoned main scene would have appeared
  // by now if it were still loading.
  step(10);
  EXPECT_TRUE(settled("scTitle"));
}

TEST_F(SceneControlTest, CloseToTitleFromTitleOrLoadingLoadsNothing) {
  loadFirst("scTitle");
  SceneControl::closeCurLoadTitle();
  // On the title scene the request is only noted in this flag and the scene stays as it is.
  EXPECT_TRUE(GameView::isReloadFirstTitle);
  step(10);
  EXPECT_TRUE(settled("scTitle"));

  GameView::isReloadFirstTitle = false;
  // Only the name is changed; scTitle stays loaded. While the loading scene is current the call
  // must neither raise the flag nor start a load.
  SceneControl::sceneName = "scLoading";
  SceneControl::closeCurLoadTitle();
  step(10);
  EXPECT_FALSE(GameView::isReloadFirstTitle);
  EXPECT_TRUE(loaded("scTitle"));
}

TEST_F(SceneControlTest, CloseToTitleFromAModeSceneSwapsIt) {
  loadFirst("scTower");
  SceneControl::closeCurLoadTitle();
  ASSERT_TRUE(stepUntil([] { return settled("scTitle"); }));
  EXPECT_FALSE(loaded("scTower"));
}

TEST_F(SceneControlTest, BattleRoomReturnOnlyFromTheBattleRoom) {
  loadFirst("scTower");
  // The tower is not the battle room, so the call must leave it in place. The ten frames give a
  // wrongly started swap time to show.
  SceneControl::unLoadBattleRoom();
  step(10);
  EXPECT_TRUE(settled("scTower"));
}

TEST_F(SceneControlTest, ForgottenLayersByScene) {
  // Gives the popup layer to be forgotten when a scene is left, such as layer 0 for the main scene
  // in the swap test above. Scenes without a layer of their own give an empty result, which must
  // not be confused with layer 0.
  EXPECT_EQ(SceneControl::popupLayerOf("scMain"), 0);
  EXPECT_EQ(SceneControl::popupLayerOf("scInfinite"), 2);
  EXPECT_EQ(SceneControl::popupLayerOf("scBattleRoom"), 3);
  EXPECT_EQ(SceneControl::popupLayerOf("scTower"), 4);
  for (const char* scene : { "scRelation", "scSearch", "scDefence" })
    EXPECT_EQ(SceneControl::popupLayerOf(scene), std::nullopt) << scene;
}
