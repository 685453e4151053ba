// The sample world's classic relation answers over HTTP: the classic gift
// by the card's relation step and the gifts held, the episode opening by
// level and vigor, once, and what the next run on the same data folder
// still sees of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/CurlTransport.h"
#include "testing/SampleWorld.h"
#include "tests/testing/SampleWorldFolderTest.h"

namespace {

namespace fs = std::filesystem;
using testkit::SampleWorld;

class SampleWorldEpisodeTest : public SampleWorldFolderTest {
protected:
  SampleWorldEpisodeTest() : SampleWorldFolderTest("sample-world-episode") {}
};

TEST_F(SampleWorldEpisodeTest, AGiftRaisesTheLevelThatOpensTheEpisodeAndTheNextRunKeepsIt) {
  const fs::path data = root / "client-data";
  {
    SampleWorld world;
    world.rememberPlayerBeside(data);
    ASSERT_TRUE(world.start());
    // Card 1001 at level 1 needs level 2 for episode 1.
    EXPECT_TRUE(refused(answerOf(world, "card/doOpenEpisode?seq=1&eid=1")));
    // Its first step asks for two flowers and a book, which the player holds.
    const std::string gift = answerOf(world, "card/doGift?seq=2&id=1001");
    EXPECT_TRUE(has(gift, "<relation_level>2</relation_level>")) << gift;
    EXPECT_TRUE(has(gift, "<gift><gift_id>3</gift_id><count>0</count>")) << gift;
    // The second asks for a ring: none held, then one.
    EXPECT_TRUE(refused(answerOf(world, "card/doGift?seq=3&id=1001")));
    world.holdGifts(2, 1);
    EXPECT_TRUE(
        has(answerOf(world, "card/doGift?seq=4&id=1001"), "<relation_level>3</relation_level>"));
    EXPECT_TRUE(refused(answerOf(world, "card/doGift?seq=5&id=1002")));  // no relation
    EXPECT_TRUE(refused(answerOf(world, "card/doGift?seq=6&id=abc")));

    const std::string opened = answerOf(world, "card/doOpenEpisode?seq=7&eid=1");
    EXPECT_TRUE(has(opened, "<status>1</status><episode>EP_1001_1</episode>")) << opened;
    EXPECT_TRUE(has(opened, "<vigor>20</vigor>")) << opened;
    EXPECT_TRUE(refused(answerOf(world, "card/doOpenEpisode?seq=8&eid=1")));  // once
    EXPECT_TRUE(refused(answerOf(world, "card/doOpenEpisode?seq=9&eid=99")));
    EXPECT_TRUE(has(answerOf(world, "card/doSay?seq=10&id=1001"), "<player>"));
  }
  SampleWorld next;
  next.rememberPlayerBeside(data);
  ASSERT_TRUE(next.start());
  EXPECT_EQ(next.openedEpisodes(), std::set<int> { 1 });
  const std::string login = answerOf(next, "auth/UserData?seq=1&");
  EXPECT_TRUE(has(login, "<vigor>20</vigor>")) << login;
  EXPECT_TRUE(has(login, "<episode_id>1</episode_id><clear>1</clear>")) << login;
}

}  // namespace
