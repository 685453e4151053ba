/*
 * Checks that lookups by atlas key give the right sprite, or null for an unknown atlas, name or
 * index. The fixture points the resources at the test assets before it loads the atlases, and
 * results are compared by sprite name.
 */
#include "LoaderTestSupport.h"
#include "title/AtlasMgr.h"

using namespace loadertest;

namespace {

class AtlasMgrTest : public LoaderTest {
protected:
  void SetUp() override {
    LoaderTest::SetUp();
    engine::Resources::setRoot(kAssetResources);
    AtlasMgr::init();
  }
  // Null becomes "none", so a missing sprite can stand in the same table as the found ones.
  static std::string nameOf(const AtlasMgr::SpritePtr& s) { return s ? s->name() : "none"; }
};

TEST_F(AtlasMgrTest, NameTablesPickTheirSpriteOrNothing) {
  struct Case {
    AtlasMgr::SpritePtr (*get)(const std::string&, int);
    // Counts from 0 while most names count from 1: grade index 4 gives "5", and 5 is past the end.
    int index;
    const char* expected;
  } cases[] = {
    { &AtlasMgr::getSpriteGradeBg, 0, "1" },
    { &AtlasMgr::getSpriteGradeBg, 4, "5" },
    { &AtlasMgr::getSpriteGradeBg, 5, "none" },
    { &AtlasMgr::getSpriteFrame, 2, "info_3" },
    { &AtlasMgr::getSpriteArmyIcon, 7, "car" },
    { &AtlasMgr::getSpriteArmyIcon, 8, "none" },
    { &AtlasMgr::getSpriteArmyIcon, -1, "none" },
    { &AtlasMgr::getSpriteFrameDeploy, 0, "deploy1" },
    { &AtlasMgr::getSpriteLevelNum, 9, "Main-Level-9" },
  };
  for (const auto& c : cases) EXPECT_EQ(nameOf(c.get("card_main", c.index)), c.expected) << c.index;
}

TEST_F(AtlasMgrTest, EveryAtlasOfTheTableIsLoadedByItsKey) {
  // Walks the manager's own table, so an added atlas is checked too, provided its test picture has
  // a "shield".
  for (const auto& [key, path] : AtlasMgr::_atlas_data)
    EXPECT_EQ(nameOf(AtlasMgr::getAtlasSprite(key, "shield")), "shield") << key << " " << path;
  EXPECT_EQ(nameOf(AtlasMgr::getAtlasSprite("strip", "no_such_sprite")), "none");
  EXPECT_EQ(nameOf(AtlasMgr::getAtlasSprite("no_such_atlas", "shield")), "none");
  EXPECT_EQ(nameOf(AtlasMgr::getSpriteGradeBg("no_such_atlas", 0)), "none");
}

}  // namespace
