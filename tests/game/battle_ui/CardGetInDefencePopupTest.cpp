// The new-card popup: the panel of the card's grade with its stars, the
// duplicate line, the grades that have no panel, its close ending a quest
// claim's display, and the battle scene's popup layer that carries it.

#include "battle_ui/CardGetInDefencePopup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle_ui/BattleUiModule.h"
#include "campaign/QuestLogic2.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/BundleCache.h"
#include "engine/io/CurlTransport.h"
#include "engine/setup/EngineSetup.h"
#include "rewards/RewardItem.h"
#include "shell/Game.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "testing/LayoutAudit.h"
#include "tests/game/cards/CardTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/game/shell/ViewTestSupport.h"

namespace {

// Builds the popup by hand, without a scene file, so that its panel choice, duplicate line and
// close can be checked through direct calls to build() and onClose().
class CardGetInDefencePopupTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    engine::installEngineModules();
    BattleUiModule::install();
    CardData::reset();
    QuestLogic2::reset();
    L::dict = L::Dict { { "ID_COMMON_CONST_MSG_GRADEUP_ARMY_ITEM", "Crest" } };
    engine::Object* o = engine::Object::create("card_get_in_defence", canvas);
    // Stays inactive until show() has given it a card; show() activates it and then calls build().
    o->setActive(false);
    popup = o->addComponent<CardGetInDefencePopup>();
    // Panel g gets the stars Star1 to Star g, each inside a TextBG and grid of its own, so
    // eff_get_hero3 holds three such chains.
    for (int g = 1; g <= 3; ++g) {
      engine::Object* panel = engine::Object::create("eff_get_hero" + std::to_string(g), o);
      for (int i = 1; i <= g; ++i)
        engine::Object::create(
            "Star" + std::to_string(i),
            engine::Object::create("grid", engine::Object::create("TextBG", panel)))
            ->addComponent<engine::RawImage>();
      // The order matters: grade g sits at index g - 1, and panelsShown() writes its digits in
      // this order.
      popup->eff_get_hero.emplace_back(panel);
    }
    // Comes last, once the panels stand under the object. The duplicate test reads gradeUpArmyItem
    // and txtGradeUpArmyItem, which nothing above assigns.
    engine::SceneLoader::createExpected(*o);
  }
  void TearDown() override {
    CardData::reset();
    QuestLogic2::reset();
    ViewTest::TearDown();
  }

  // Opens the popup for card 1001 at the given grade. The row in modelDict is set anew on each
  // call, so one test can show the same id at several grades. cur_card has to be set before
  // build(), and a duplicate count of 0 leaves the card without a duplicate reward.
  void show(int grade, int duplicate = 0) {
    CardData::modelDict.set(1001, cardtest::cardRow(1001, "army", 0, grade));
    auto card = std::make_shared<Card>();
    card->card_id = 1001;
    if (duplicate > 0) card->setDuplicateCardReward(RewardItem("GradeUpArmyItem", 0, duplicate));
    popup->cur_card = card;
    popup->object()->setActive(true);
    popup->build();
  }
  // One digit per panel in grade order, 1 for a shown panel: grade 3 alone gives "001".
  std::string panelsShown() const {
    std::string s;
    for (const auto& p : popup->eff_get_hero) s += p->activeSelf() ? "1" : "0";
    return s;
  }

  CardGetInDefencePopup* popup { nullptr };
};

// The same popup is reused for all the cases, so each build must also hide the panel of the one
// before: grade 1 after grade 3 has to give "100", not "101". Grades 4, 0 and -2 lie beyond either
// end of the three panels and must leave them all hidden.
TEST_F(CardGetInDefencePopupTest, TheCardsGradePicksThePanelAndGradesWithoutOneShowNone) {
  struct Case {
    int grade;
    const char* panels;
  };
  for (const Case& c : { Case { 3, "001" }, Case { 1, "100" }, Case { 4, "000" }, Case { 0, "000" },
                         Case { -2, "000" } }) {
    SCOPED_TRACE(c.grade);
    show(c.grade);
    EXPECT_EQ(panelsShown(), c.panels);
  }
}

TEST_F(CardGetInDefencePopupTest, DuplicateLineShowsOnlyForADuplicate) {
  show(2);
  EXPECT_FALSE(popup->gradeUpArmyItem->activeSelf());
  show(2, 5);
  EXPECT_TRUE(popup->gradeUpArmyItem->activeSelf());
  // Only the ending is compared, so the wording before the count may change freely. The text needs
  // at least two characters, or size() - 2 wraps round and substr throws.
  EXPECT_EQ(popup->txtGradeUpArmyItem->text().substr(popup->txtGradeUpArmyItem->text().size() - 2),
            "x5");
}

TEST_F(CardGetInDefencePopupTest, CloseRunsAPendingClaimsCallbackOnceAndOtherwiseOnlyCloses) {
  show(1);
  int ran = 0;
  popup->onClose();
  EXPECT_EQ(ran, 0);
  // The flag and the callback together make a claim pending. Of the two closes that follow, only
  // one may run the callback, hence a count of 1.
  QuestLogic2::chkUpdate = true;
  QuestLogic2::ccompleteCallback = [&] { ++ran; };
  popup->onClose();
  popup->onClose();
  EXPECT_EQ(ran, 1);
}

// Runs the popup inside the shipped battle scene, loaded on top of the loading scene with the game
// modules installed, so the layers come from GameView's own registration.
class BattleSceneLayerTest : public LoadingSceneTest {
protected:
  void SetUp() override {
    LoadingSceneTest::SetUp();
    GameView::reset();
    engine::installEngineModules();
    installGameModules();
  }
  void TearDown() override {
    // Only a test that called emptyBundleCache() has a cache. The engine and the current-cache
    // setting were given its raw pointer, so both are cleared here, before the fixture's members
    // are destroyed.
    if (cache) {
      engine::Engine::get().removePoller(cache.get());
      engine::BundleCache::setCurrent(nullptr);
      std::filesystem::remove_all(cache->root());
    }
    CardData::reset();
    L::dict.reset();
    GameView::reset();
    LoadingSceneTest::TearDown();
  }
  // An empty bundle cache: no picture of the popup is shipped, so each
  // request ends without one and the popup finishes opening.
  void emptyBundleCache() {
    // The process id in the folder name keeps test processes running side by side out of each
    // other's cache.
    cache = std::make_unique<engine::BundleCache>(
        http, std::filesystem::temp_directory_path() /
                  ("card-get-in-defence-" + std::to_string(::getpid())));
    engine::BundleCache::setCurrent(cache.get());
    engine::Engine::get().addPoller(cache.get());
  }

  // Declared before cache, which is built on it: members are destroyed in reverse order, so the
  // transport outlives the cache.
  engine::CurlTransport http;
  std::unique_ptr<engine::BundleCache> cache;
};

TEST_F(BattleSceneLayerTest, BattleSceneCarriesTheNewCardPopupOnItsOwnLayer) {
  loadLoadingScene();
  auto op = engine::Engine::get().loadScene("scDefence", engine::LoadMode::Additive);
  ASSERT_TRUE(frameUntil([&] { return op->isDone(); }, 30));
  ASSERT_FALSE(op->failed()) << op->error();
  frame(2);
  // The lookup takes two steps: the popup's name gives its layer's number, and that number gives
  // the layer's data.
  const auto type = GameView::popupTypeMap.find("card_get_in_defence");
  ASSERT_NE(type, GameView::popupTypeMap.end());
  const GameView::PopupData* layer = GameView::popupDataDict.get(type->second);
  ASSERT_NE(layer, nullptr);
  EXPECT_NE(type->second, 0) << "not the main scene's layer";
  EXPECT_TRUE(layer->popupCover.get());
  EXPECT_TRUE(layer->popupPool.get());
  ASSERT_TRUE(layer->popupMap.get("card_get_in_defence"));
}

TEST_F(BattleSceneLayerTest, TheNewCardPopupOfEachGradeIsLaidOutAtEveryDevice) {
  emptyBundleCache();
  loadLoadingScene();
  auto op = engine::Engine::get().loadScene("scDefence", engine::LoadMode::Additive);
  ASSERT_TRUE(frameUntil([&] { return op->isDone(); }, 30));
  ASSERT_FALSE(op->failed()) << op->error();
  frame(2);
  // The loading scene alone finds no request road for its asset check and
  // says so in "Base"; that message is not this popup's.
  std::vector<int> types;
  // The numbers are copied out first so that unloading does not run while popupDataDict is being
  // iterated.
  for (auto& [type, layer] : GameView::popupDataDict) types.push_back(type);
  for (const int type : types) GameView::unloadAllPopup(type);
  // Unloading is given frames to finish; the count must reach 0 so that the stack holds only the
  // popup under test later on.
  ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0; }, 120));
  L::dict = L::Dict { { "ID_COMMON_CONST_MSG_GRADEUP_ARMY_ITEM", "Crest" } };
  // The result screen opens it as its win buttons appear: the popup lies
  // above the result windows (the scene file leaves them shown).
  engine::Object* result = engine::Engine::get().findScene("scDefence")->tryFind("캔버스/결과창");
  // Guards the set-up: with the result window hidden, the layout would be audited without the
  // windows the popup has to lie above.
  ASSERT_TRUE(result && result->activeInHierarchy());
  // Each grade has its own panel; a duplicate adds the item line.
  for (int grade = 1; grade <= CardGetInDefencePopup::kPanels; ++grade) {
    SCOPED_TRACE(grade);
    auto row = cardtest::cardRow(1001, "army", 0, grade);
    row->name1 = "북문의 수비대장";
    CardData::modelDict.set(1001, row);
    auto card = std::make_shared<Card>();
    card->card_id = 1001;
    // Even grades, such as 2, carry a duplicate and odd ones do not, so the loop covers the layout
    // both with and without the item line.
    if (grade % 2 == 0) card->setDuplicateCardReward(RewardItem("GradeUpArmyItem", 0, 3));
    ASSERT_TRUE(GameView::loadPopup("card_get_in_defence", GameView::Args { card }));
    // loadPopup() only starts the opening. The audit waits until isOpenPopup clears and then 30
    // more frames, half a second at 1/60 s each.
    ASSERT_TRUE(frameUntil([] { return !GameView::isOpenPopup; }, 120));
    frame(30);
    const auto type = GameView::popupTypeMap.find("card_get_in_defence");
    ASSERT_NE(type, GameView::popupTypeMap.end());
    const GameView::PopupData* layer = GameView::popupDataDict.get(type->second);
    ASSERT_TRUE(layer && !layer->stack.empty());
    engine::Object* shown = layer->stack.back()->go.get();
    ASSERT_TRUE(shown && shown->activeInHierarchy());
    // The first function fits each device size to the 1280 by 720 reference and the second steps a
    // frame. The audit returns its findings as text, so comparing with an empty string prints them
    // when the test fails.
    EXPECT_EQ(testkit::LayoutAudit::atEveryDevice(
                  [](int w, int h) { return Game::fitScreen(w, h, 1280, 720); },
                  [this] { frame(); }, shown),
              "");
    // Emptied before the next grade, so that stack.back() is then the popup just opened and not
    // this one.
    GameView::unloadAllPopup(type->second);
    ASSERT_TRUE(frameUntil([] { return GameView::getPopupCount() == 0; }, 120));
  }
}

}  // namespace
