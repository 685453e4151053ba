/*
 * Checks that preloading the troop pictures raises the loader's shared request count by the
 * expected number and that the count returns to zero. One test goes through the title hook that
 * CardData::install fills, the other calls the preload directly without grade rows.
 */
#include <gtest/gtest.h>

#include "CardTestSupport.h"
#include "tests/game/title/LoaderTestSupport.h"
#include "title/TitleMain.h"

namespace {

class TroopPreloadTest : public loadertest::LoaderTest {
protected:
  void SetUp() override {
    LoaderTest::SetUp();
    CardData::reset();
  }
  void TearDown() override {
    CardData::reset();
    LoaderTest::TearDown();
  }
};

TEST_F(TroopPreloadTest, RequestsEveryFrameOnceAndSettlesTheCount) {
  using cardtest::gradeRow;
  CardData::List<GradeModel> rows;
  for (int g = 1; g <= 5; ++g) {
    rows.push_back(gradeRow("army", g));
    rows.push_back(gradeRow("skill", g));
  }
  CardData::setCardMaxModel(rows);
  CardData::install();
  ASSERT_TRUE(TitleMain::hooks.preLoadTroopInfoTexture) << "the title's slot is filled";
  TitleMain::hooks.preLoadTroopInfoTexture();
  // The ten grade rows account for 25 requests; the other 14 are made even without rows.
  EXPECT_EQ(TextureLoader::reqCount, 15 + 10 + 2 + 8 + 4);
  ASSERT_TRUE(stepUntil([] { return TextureLoader::reqCount == 0; }, 200));
  // A few more steps give a late second answer the chance to push the count below zero.
  step(5);
  EXPECT_EQ(TextureLoader::reqCount, 0) << "each request lowered the count exactly once";
}

TEST_F(TroopPreloadTest, NoGradeRowsStillAsksTheSharedIcons) {
  CardData::preLoadTroopInfoTexture();
  EXPECT_EQ(TextureLoader::reqCount, 2 + 8 + 4);
  ASSERT_TRUE(stepUntil([] { return TextureLoader::reqCount == 0; }, 200));
}

}  // namespace
