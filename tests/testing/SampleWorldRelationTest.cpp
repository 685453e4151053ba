// The sample world's relation answers: the tutorial's steps in order, gifts
// given for relation experience by the level rows (liked groups count
// twice), what it refuses, and the state kept with the player.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "engine/io/CurlTransport.h"
#include "testing/SampleWorld.h"
#include "tests/testing/SampleWorldFolderTest.h"

using engine::CurlTransport;
using engine::HttpRequestSpec;
using testkit::SampleWorld;
namespace fs = std::filesystem;

namespace {

class SampleWorldRelationTest : public SampleWorldFolderTest {
protected:
  SampleWorldRelationTest() : SampleWorldFolderTest("sample-relation") {}
};

TEST_F(SampleWorldRelationTest, TheTutorialWalksItsStepsAndGiftsLiftARelationLevel) {
  const fs::path data = root / "client-data";
  {
    SampleWorld world;
    world.rememberPlayerBeside(data);
    ASSERT_TRUE(world.start());
    EXPECT_TRUE(has(answerOf(world, "auth/UserData?seq=1&"), "<do_relation>0</do_relation>"));
    // Only the step the tutorial is at.
    EXPECT_TRUE(refused(answerOf(world, "card/doGiftTuto?seq=2&state=1&id=1001")));
    const std::string first = answerOf(world, "card/doGiftTuto?seq=3&state=0&id=0");
    EXPECT_TRUE(has(first, "<do_relation>1</do_relation>")) << first;
    EXPECT_TRUE(has(first, "<gift_id>1</gift_id><count>8</count><org_count>3</org_count>"))
        << "five flowers beside the user data's three\n"
        << first;
    EXPECT_TRUE(has(first, "<daily_count>")) << "the whole quest record";
    EXPECT_EQ(world.relationTutorial(), 1);

    // One flower (group 1, liked by 1001: 10 x 2) lifts 90 of 100 to level 2.
    const std::string gift =
        answerOf(world, "card/doGiftNew?seq=4&cardId=1001&giftId=1&cnt=1&quest=");
    EXPECT_TRUE(has(gift, "<relation_level>2</relation_level>")) << gift;
    EXPECT_TRUE(has(gift, "<relation_exp>110</relation_exp>")) << gift;
    EXPECT_TRUE(has(gift, "<relation_prev>100</relation_prev>")) << gift;
    EXPECT_TRUE(has(gift, "<relation_next>250</relation_next>")) << gift;
    EXPECT_TRUE(has(gift, "<gift_id>1</gift_id><count>7</count><org_count>8</org_count>")) << gift;
    // Refused: more than held, a gift or card unknown, a card without
    // relation, a count that is no number.
    for (const char* bad : { "card/doGiftNew?seq=5&cardId=1001&giftId=1&cnt=8&quest=",
                             "card/doGiftNew?seq=5&cardId=1001&giftId=99&cnt=1&quest=",
                             "card/doGiftNew?seq=5&cardId=4242&giftId=1&cnt=1&quest=",
                             "card/doGiftNew?seq=5&cardId=1002&giftId=1&cnt=1&quest=",
                             "card/doGiftNew?seq=5&cardId=1001&giftId=1&cnt=x&quest=",
                             "card/doGiftNew?seq=5&cardId=1001&giftId=1&cnt=0&quest=" })
      EXPECT_TRUE(refused(answerOf(world, bad))) << bad;
    // All held (cnt -1): seven flowers to 1005, which dislikes group 1 (35).
    const std::string all =
        answerOf(world, "card/doGiftNew?seq=6&cardId=1005&giftId=1&cnt=-1&quest=");
    EXPECT_TRUE(has(all, "<relation_exp>35</relation_exp>")) << all;
    EXPECT_TRUE(has(all, "<count>0</count>")) << all;
    EXPECT_TRUE(refused(answerOf(world, "card/doGiftNew?seq=7&cardId=1005&giftId=1&cnt=-1&quest=")))
        << "none left";
    // The classic page's step raises the card a level; the last ends it.
    const std::string second = answerOf(world, "card/doGiftTuto?seq=8&state=1&id=1005");
    EXPECT_TRUE(has(second, "<relation_level>2</relation_level>")) << second;
    answerOf(world, "card/doGiftTuto?seq=9&state=2&id=0");
    EXPECT_EQ(world.relationTutorial(), SampleWorld::kRelationTutorialDone);
    EXPECT_TRUE(refused(answerOf(world, "card/doGiftTuto?seq=10&state=3&id=0")));
    EXPECT_TRUE(
        has(answerOf(world, "player/doChangeMain?seq=11&card_id=1005"), "<main>1005</main>"));
    EXPECT_TRUE(refused(answerOf(world, "player/doChangeMain?seq=12&card_id=4242")));
  }
  // The next world on the folder goes on from there.
  SampleWorld again;
  again.rememberPlayerBeside(data);
  ASSERT_TRUE(again.start());
  EXPECT_EQ(again.relationTutorial(), SampleWorld::kRelationTutorialDone);
  const std::string user = answerOf(again, "auth/UserData?seq=1&");
  EXPECT_TRUE(has(user, "<do_relation>3</do_relation>"));
  EXPECT_TRUE(has(user, "<gift_id>1</gift_id><count>0</count>")) << user;
  EXPECT_TRUE(has(user, "<main>1005</main>"));
  EXPECT_TRUE(has(user, "<card_id>1001</card_id>")) << user;
  EXPECT_TRUE(std::regex_search(
      user, std::regex("<card><card_id>1001</card_id>[^]*?<relation_level>2</relation_level>")))
      << user;
}

TEST_F(SampleWorldRelationTest, FinishingTheTutorialEndsTheRelationTutorialToo) {
  SampleWorld world;
  world.finishTutorial();
  ASSERT_TRUE(world.start());
  EXPECT_EQ(world.relationTutorial(), SampleWorld::kRelationTutorialDone);
  EXPECT_TRUE(has(answerOf(world, "quest2/Quest2List?seq=1&"), "<do_relation>3</do_relation>"));
}

}  // namespace
