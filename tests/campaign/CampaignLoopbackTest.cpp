// A login against the sample world over real HTTP: the master-data pass
// fills the campaign and quest tables, and the user data hands the chapter
// progress and the quest counters to their stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/MapData.h"
#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "protocol/PlayerData.h"
#include "tests/protocol/LoopbackTestSupport.h"
#include "title/GameServer.h"

namespace {

class CampaignLoopbackTest : public prototest::LoopbackTest {
protected:
  void registerStores() override {
    PlayerData::installStartupHooks();
    CardData::install();
    MapData::install();
  }
  void resetStores() override {
    CardData::reset();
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
  EXPECT_EQ(MapData::sectionModelList.size(), 3u);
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

}  // namespace
