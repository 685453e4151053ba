// The main scene's entry: the switches it releases and the first page it
// chooses from the return key, the player's name, the tutorial state and the
// mode scenes' return flags.

#include "shell/GameMain.h"

#include <gtest/gtest.h>

#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "tests/game/shell/ViewTestSupport.h"

namespace {

// Puts the inputs of the page choice back to a known state for each test and registers the six
// pages a test may land on. named() supplies the player record and enterMain() runs the scene
// component, so a test states just what differs from that base.
class GameMainTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    PlayerData::reset();
    GameMain::reset();
    // These flags are statics, so a value left by one test would change the page chosen in the
    // next.
    Game::clear_tutorial = false;
    SceneControl::isInit = true;
    // Each object is switched off before Page gets its key and on again afterwards, so the key is
    // already set when the object becomes active.
    for (const char* key : { "main", "card_troop", "shop", "create", "battle", "stage" }) {
      engine::Object* o = engine::Object::create(key, canvas);
      o->setActive(false);
      o->addComponent<Page>()->key = key;
      o->addComponent<viewtest::LoadsAtOnce>();
      o->setActive(true);
    }
  }
  void TearDown() override {
    PlayerData::reset();
    GameMain::reset();
    Game::clear_tutorial = false;
    ViewTest::TearDown();
  }
  // An empty name still creates a record, which is a different input from having no player record
  // at all.
  static void named(const std::string& name) {
    auto player = std::make_shared<Player>();
    player->name = name;
    PlayerData::set(player, true);
  }
  // Every call adds a new GameMain object, so a second call in one test stands for coming back to
  // the scene. The steps let its entry run before the caller looks at the result.
  GameMain* enterMain() {
    engine::Object* o = engine::Object::create("GameMain");
    auto* main = o->addComponent<GameMain>();
    step(2);
    return main;
  }
};

TEST_F(GameMainTest, FirstPageFollowsReturnKeyNameAndModeFlags) {
  struct Case {
    const char* what;
    std::optional<std::string> prev;
    std::optional<std::string> name;  // none: no player record
    bool clearTutorial, infinite, goShop, goDeploy, towerDeploy;
    std::optional<std::string> page;  // none: the tutorial battle
    bool loading;
  };
  const Case cases[] = {
    { "home", {}, "hero", false, false, false, false, false, "main", true },
    { "return key wins over all", "stage", "", false, true, true, true, true, "stage", true },
    { "empty return key ignored", "", "hero", false, false, false, false, false, "main", true },
    { "no name, first run", {}, "", false, false, false, false, false, {}, false },
    { "no player record", {}, {}, false, false, false, false, false, {}, false },
    { "no name after tutorial", {}, "", true, true, false, false, false, "create", false },
    { "infinite beats shop", {}, "hero", false, true, true, false, false, "card_troop", true },
    { "shop", {}, "hero", false, false, true, true, false, "shop", true },
    { "deploy", {}, "hero", false, false, false, true, false, "card_troop", true },
    { "tower deploy", {}, "hero", false, false, false, false, true, "card_troop", true },
  };
  for (const Case& c : cases) {
    // Without this the row that has no player record would run with the name set by the row before
    // it.
    PlayerData::reset();
    if (c.name) named(*c.name);
    // A row's {} means there is no return key, while "" is a key that is present but empty; the
    // table expects both to fall through to the other rules.
    GameMain::hooks.prevPageKey = [&] { return c.prev; };
    Game::clear_tutorial = c.clearTutorial;
    // All four flags are written for each row so that none carries over. Several may be set at
    // once, which is how the table checks precedence: infinite and goShop together give
    // "card_troop", not "shop".
    SceneControl::InfiniteSceneEnterPage = c.infinite;
    SceneControl::BattleRoomGoShop = c.goShop;
    SceneControl::BattleRoomGoDeploy = c.goDeploy;
    SceneControl::TowerGoDeploy = c.towerDeploy;
    const GameMain::FirstPage first = GameMain::chooseFirstPage();
    EXPECT_EQ(first.key, c.page) << c.what;
    // The loading flag is compared only when a page is chosen; rows that lead to the tutorial
    // battle have no page to load.
    if (c.page) {
      EXPECT_EQ(first.loading, c.loading) << c.what;
    }
  }
}

TEST_F(GameMainTest, EntryReleasesSwitchesAndOpensHomePage) {
  named("hero");
  std::vector<std::string> calls;
  // The three hooks append to one list, so the comparison below checks their order as well as that
  // each ran exactly once.
  GameMain::hooks.clearDefenceProcNow = [&] { calls.push_back("defence"); };
  GameMain::hooks.clearGachaProcNow = [&] { calls.push_back("gacha"); };
  GameMain::hooks.setDefenceStateNone = [&] { calls.push_back("state"); };
  GameView::disableOpenPopup();
  enterMain();
  EXPECT_EQ(calls, (std::vector<std::string> { "defence", "gacha", "state" }));
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>("main"));
  EXPECT_FALSE(GameView::isOpenLogBattle);
}

// The return key picks the page by itself and, being "battle", also raises isOpenLogBattle, which
// the plain home entry above leaves false.
TEST_F(GameMainTest, BattleReturnKeyAsksForTheBattleLog) {
  named("hero");
  GameMain::hooks.prevPageKey = [] { return std::optional<std::string>("battle"); };
  enterMain();
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>("battle"));
  EXPECT_TRUE(GameView::isOpenLogBattle);
}

TEST_F(GameMainTest, NamelessPlayerStartsTutorialBattleInTheTutorialSection) {
  named("");
  std::optional<GameMain::TutorialBattle> started;
  // Starts with a value the entry would not pass, so the later check for an empty string proves
  // that the hook was called.
  std::string storyPlayer = "unset";
  GameMain::hooks.tutorialSectionId = [] { return std::optional<std::int32_t>(9001); };
  GameMain::hooks.startTutorialBattle = [&](const GameMain::TutorialBattle& b) { started = b; };
  GameMain::hooks.setInterDialogue = [&](const std::string& n, std::optional<std::string> a,
                                         std::optional<std::string> b) {
    storyPlayer = n;
    EXPECT_FALSE(a || b);
  };
  enterMain();
  ASSERT_TRUE(started);
  EXPECT_EQ(started->sectionId, std::optional<std::int32_t>(9001));
  EXPECT_EQ(started->sectionIdx, 1);
  EXPECT_EQ(started->stageIdx, 1);
  EXPECT_EQ(storyPlayer, "");
  // The battle replaces the page, so no page key may have been recorded.
  EXPECT_EQ(GameView::curPageKey, std::nullopt);

  // Back in the main scene after the tutorial battle of this run.
  Game::clear_tutorial = true;
  // Dropping the first result makes a second start visible. The name is still empty, so
  // clear_tutorial alone now turns the choice from the battle to the "create" page.
  started.reset();
  enterMain();
  EXPECT_FALSE(started);
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>("create"));
}

}  // namespace
