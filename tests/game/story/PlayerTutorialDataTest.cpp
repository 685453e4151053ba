// The feature tutorial flags and their completion request.

#include "story/PlayerTutorialData.h"

#include "protocol/PlayerLogic.h"
#include "story/StoryModule.h"
#include "tests/game/protocol/PlayerTestSupport.h"

namespace {

using testkit::FakeAnswer;

// Checks how the list of feature tutorial records becomes a set of pending flags, and how a
// completion request updates it. This helper builds one record as the server would send it; state
// 0 means pending, while 1 and 2 do not. The tests hand lists to setData or let a faked server
// answer deliver one, then ask readyTutorial about one type or about any.
std::shared_ptr<PlayerTutorial> flag(const std::string& type, int state) {
  auto t = std::make_shared<PlayerTutorial>();
  t->tutorialType = type;
  t->state = state;
  return t;
}

class PlayerTutorialDataTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    StoryModule::install();
    GameData::init();
  }
  // Undoes the set-up in reverse: the story module goes before the player support it was installed
  // on.
  void TearDown() override {
    StoryModule::reset();
    PlayerRoadTest::TearDown();
  }
};

TEST_F(PlayerTutorialDataTest, EachListReplacesTheFlagsAsAWhole) {
  using T = PLAYER_TUTORIAL_TYPE;
  EXPECT_FALSE(PlayerTutorialData::readyTutorial()) << "empty before the login";
  // Of these five records only "2" leaves a flag pending: tower is done, the second pvp record
  // overrides the first, and "Search" matches no type name.
  PlayerTutorialData::setData(
      { flag("tower", 1), flag("pvp", 0), flag("pvp", 2), flag("2", 0), flag("Search", 0) });
  EXPECT_FALSE(PlayerTutorialData::readyTutorial(T::pvp)) << "the later record of a type counts";
  EXPECT_FALSE(PlayerTutorialData::readyTutorial(T::tower));
  EXPECT_TRUE(PlayerTutorialData::readyTutorial(T::infinite)) << "a value's decimal text parses";
  EXPECT_FALSE(PlayerTutorialData::readyTutorial(T::search)) << "names match case and all";
  EXPECT_TRUE(PlayerTutorialData::readyTutorial());

  // Tower was done in the first list and is pending now, which shows that nothing of the old list
  // is merged in.
  PlayerTutorialData::setData({ flag("tower", 0) });
  EXPECT_FALSE(PlayerTutorialData::readyTutorial(T::infinite)) << "missing now: not pending";
  EXPECT_TRUE(PlayerTutorialData::readyTutorial());
  PlayerTutorialData::setData({});
  EXPECT_FALSE(PlayerTutorialData::readyTutorial());
  EXPECT_FALSE(PlayerTutorialData::readyTutorial(T::tower));
}

TEST_F(PlayerTutorialDataTest, CompletionSendsTheNameAndStoresTheAnswer) {
  PlayerTutorialData::setData({ flag("infinite", 0) });
  // The answer has to be registered before the request goes out. It carries state 1 for the one
  // pending type, so storing it leaves nothing pending.
  fake->answer("/game/player/doCompletePlayerTutorial",
               FakeAnswer::ok("<?xml version=\"1.0\" encoding=\"utf-8\"?><result>"
                              "<player_tutorial_list><player_tutorial><tutorialType>infinite"
                              "</tutorialType><state>1</state></player_tutorial>"
                              "</player_tutorial_list></result>"));
  PlayerLogic::doCompletePlayerTutorial(PLAYER_TUTORIAL_TYPE::infinite);
  settle();
  ASSERT_FALSE(fake->requests().empty());
  EXPECT_NE(fake->requests().back().url.find("tutorial_type=infinite"), std::string::npos)
      << fake->requests().back().url;
  // Completing a tutorial by type alone must not send a quest parameter.
  EXPECT_EQ(fake->requests().back().url.find("quest="), std::string::npos);
  EXPECT_FALSE(PlayerTutorialData::readyTutorial());

  // An error answer leaves the flags as they were.
  PlayerTutorialData::setData({ flag("pvp", 0) });
  // Replaces the good answer for the same path, so the second completion fails and pvp stays
  // pending.
  fake->answer("/game/player/doCompletePlayerTutorial",
               FakeAnswer::ok(playertest::fixture("error/code3.xml")));
  PlayerLogic::doCompletePlayerTutorial(PLAYER_TUTORIAL_TYPE::pvp);
  settle();
  EXPECT_TRUE(PlayerTutorialData::readyTutorial(PLAYER_TUTORIAL_TYPE::pvp));
}

}  // namespace
