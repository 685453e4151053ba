// A login against the sample world over real HTTP: the master-data pass
// fills the campaign and quest tables, and the user data hands the chapter
// progress and the quest counters to their stores. The puzzle popup of the
// main scene then acknowledges a completed puzzle once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/MapData.h"
#include "campaign/PuzzleFullPopup.h"
#include "campaign/PuzzleListItem.h"
#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "engine/core/Template.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Resources.h"
#include "engine/anim/AnimModule.h"
#include "engine/ui/UiModule.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "tests/game/protocol/LoopbackTestSupport.h"
#include "title/GameServer.h"
#include "title/TextureLoader.h"

namespace {

class CampaignLoopbackTest : public prototest::LoopbackTest {
protected:
  void registerStores() override {
    PlayerData::installStartupHooks();
    CardData::install();
    MapData::install();
  }
  void resetStores() override {
    Puzzle::hooks = {};
    CardData::reset();
    CollectionData::reset();
    MapData::reset();
    Quest2Data::reset();
    PlayerData::reset();
    GameServer::reset();
  }
};

TEST_F(CampaignLoopbackTest, LoginFillsCampaignAndQuestStores) {
  ASSERT_TRUE(loginPass());
  ASSERT_TRUE(ModelLoader::isAllLoaded());

  // Master tables.
  EXPECT_EQ(MapData::sectionModelList.size(), 5u);
  EXPECT_EQ(MapData::getSectionModel(1)->region_y, 340);
  EXPECT_EQ(MapData::getStageCount(1), 3);
  EXPECT_EQ(MapData::getStageCount(1001), 1);
  EXPECT_EQ(MapData::getStageModel(1, 1, 1)->displayRewardList.size(), 2u);
  EXPECT_EQ(MapData::mapInfoDict.get(1)->size(), 2u);
  EXPECT_EQ(Quest2Data::getMainQuestGroupCount(), 1);
  ASSERT_NE(Quest2Data::getModel2(3, 1), nullptr);
  EXPECT_EQ(Quest2Data::getModel2(3, 1)->group_type, "daily");
  EXPECT_EQ(Quest2Data::listAchievementModel.size(), 3u);

  // The user data.
  bool done = false;
  GameServer::startUserLogin([&] { done = true; });
  ASSERT_TRUE(pump([&] { return done; }));
  auto progress = MapData::getSection(1);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->getClearTotal(), 1);
  EXPECT_EQ(progress->getViewInfo(1), 1);
  ASSERT_NE(Quest2Data::playerQuest2, nullptr);
  EXPECT_EQ(Quest2Data::playerQuest2->daily_count, 2);
  // The enemy lists are parsed once the card tables are in.
  const auto& enemies = MapData::getStageModel(1, 1, 1)->monsterList;
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_NE(enemies[0].model, nullptr);
}

// The collection store keeps the puzzles (installed with the card store):
// master rows from the "puzzle" table, the player's puzzles from the user
// data, and the acknowledgement over the request road, its answer replacing
// the record.
class PuzzleLoopbackTest : public CampaignLoopbackTest {
protected:
  void TearDown() override {
    engine::Engine::get().removePoller(cache.get());
    engine::BundleCache::setCurrent(nullptr);
    SceneControl::reset();
    CampaignLoopbackTest::TearDown();
    if (cache) std::filesystem::remove_all(cache->root());
  }

  // The main scene's popups, with an empty bundle cache: the pictures of
  // group "Puzzle" are not shipped, so every request ends without one.
  void loadMainScene() {
    cache = std::make_unique<engine::BundleCache>(
        curl,
        std::filesystem::temp_directory_path() / ("puzzle-loopback-" + std::to_string(::getpid())));
    engine::BundleCache::setCurrent(cache.get());
    engine::Engine::get().addPoller(cache.get());
    engine::UiModule::install();
    // The popup's effect plays on its scene's animator.
    engine::AnimModule::registerComponents();
    GameView::registerComponents();
    MapData::install();
    TextureLoader::init(host);
    GameView::init();
    // As after the loading scene: the main scene's entry stays where it is.
    SceneControl::isInit = true;
    engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
    auto op = engine::Engine::get().loadScene("scMain", engine::LoadMode::Additive);
    ASSERT_TRUE(pump([&] { return op->isDone(); }));
    ASSERT_FALSE(op->failed()) << op->error();
  }

  PuzzleFullPopup* openedPopup() {
    pump([] { return !GameView::isOpenPopup; });
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get("puzzle_full"))
        if (engine::Object* o = (*entry)->go.get()) return o->getComponent<PuzzleFullPopup>();
    return nullptr;
  }

  static std::shared_ptr<PuzzleModel> model(int id) { return CollectionData::getPuzzle(id); }
  static std::shared_ptr<Puzzle> puzzle(int id) { return CollectionData::getPlayerPuzzle(id); }
  std::unique_ptr<engine::BundleCache> cache;
};

TEST_F(PuzzleLoopbackTest, CompletedPuzzleIsAcknowledgedOnceAndItsEffectPlays) {
  ASSERT_TRUE(loginPass());
  bool done = false;
  GameServer::startUserLogin([&] { done = true; });
  ASSERT_TRUE(pump([&] { return done; }));
  ASSERT_EQ(CollectionData::puzzleModelList().size(), 3u);
  ASSERT_EQ(CollectionData::getPuzzleList().size(), 3u);
  ASSERT_EQ(puzzle(1)->new_chk, 1);
  EXPECT_EQ(puzzle(1)->getModel(), model(1));
  loadMainScene();
  Setting::locale = "KO";

  GameView::loadPopupSimple("puzzle_full", GameView::Args { std::any(model(1)) });
  PuzzleFullPopup* popup = openedPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(pump([&] { return puzzle(1)->new_chk == 2; }));
  const auto sent = server.requestsTo("collection/doPuzzleComplete");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(std::find(sent[0].params.begin(), sent[0].params.end(),
                      std::pair<std::string, std::string>("id", "1")),
            sent[0].params.end());

  // The effect ends with the bonus text in the Korean layout and the outline off.
  ASSERT_TRUE(pump([&] { return !popup->imgOutLine->enabled(); }));
  EXPECT_EQ(popup->textBufKor->text(), "ID_PUZZLE_EFFECT2_1");
  EXPECT_EQ(popup->textBufJap->text(), "");
  EXPECT_TRUE(popup->objEffectKor->activeSelf());
  EXPECT_TRUE(popup->animat->enabled());
  popup->onClose();

  // Opened again from its collection row: acknowledged, so nothing is sent.
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  auto row = std::dynamic_pointer_cast<engine::Template>(
      engine::Resources::load("UI/ListItem/PuzzleListItem", engine::AssetKind::Template));
  ASSERT_NE(row, nullptr);
  auto* item = row->instantiate(nullptr)->getComponent<PuzzleListItem>();
  ASSERT_NE(item, nullptr);
  item->Clear();
  item->Build(model(1));
  EXPECT_EQ(item->textHaveCount->text(), "3");
  item->clickPuzzle();
  popup = openedPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->model, model(1));
  EXPECT_FALSE(GameView::isOpenPopup);  // its opening ended
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(server.requestsTo("collection/doPuzzleComplete").size(), 1u);
  EXPECT_FALSE(popup->imgOutLine->enabled());
  EXPECT_EQ(popup->textBufKor->text(), "");
}

}  // namespace
