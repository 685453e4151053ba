// The card actions over real HTTP against the sample world, with the client
// put together as the runner puts it: every part installed, the shipped
// loading and main scenes, a login's master tables and user data. Each
// action's answer reaches the stores, the shipped overlays and its own
// caller's callback.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CollectionData.h"
#include "engine/setup/EngineSetup.h"
#include "protocol/Comm.h"
#include "protocol/ModelLoader.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "rewards/RewardItem.h"
#include "shell/DecisionPopup.h"
#include "shell/GameModules.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/LevelupEffectNew.h"
#include "shell/Loading.h"
#include "shell/SceneControl.h"
#include "shell/Volatile.h"
#include "testing/SampleWorld.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"
#include "title/GameServer.h"

namespace {

using testkit::SampleWorld;
using testkit::StandInAnswer;

class CardActionsLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  // Popups of the reward screens, which the shipped scenes do not carry
  // yet: each request opens at once, so the layer lists them in order.
  void registerRewardPopups() {
    for (const char* key : { "rewardget", "reward", "card_get_in_defence" })
      GameView::registerPopup(engine::Object::create(key), key, 1);
  }
  static std::vector<std::string> rewardRequests() {
    std::vector<std::string> out;
    // The shipped main scene carries the reward popups on layer 0.
    std::vector<GameView::ViewPtr> stack = GameView::popupDataDict[0].stack;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack) stack.push_back(v);
    for (const GameView::ViewPtr& v : stack) {
      if (v->key != "rewardget" && v->key != "reward") continue;
      std::size_t entries = 0;
      for (const std::any& a : v->data.value_or(GameView::Args {}))
        if (const auto* list = std::any_cast<std::vector<std::shared_ptr<RewardItem>>>(&a))
          entries = list->size();
      out.push_back(v->key + " " + std::to_string(entries));
    }
    return out;
  }
  static std::string topPopup() {
    const auto& stack = GameView::popupDataDict[1].stack;
    return stack.empty() ? std::string() : stack.back()->key;
  }
};

TEST_F(CardActionsLoopbackTest, LevelupStoresAndCallsBackAndAFailureTouchesNothing) {
  int notices = 0;
  auto counter = CardData::updater.add([&] { ++notices; });
  std::vector<std::string> ran;
  // The answer file as the server sends it (the sample world's own rule
  // keeps the player's silver).
  answerWith("card/doLevelup", "game/card/doLevelup.xml");
  CardLogic::levelup(
      1001, [&](std::shared_ptr<Card> c) { ran.push_back("levelup " + std::to_string(c->level)); });
  ASSERT_TRUE(GameView::loadingObj->object()->activeInHierarchy()) << "the overlay shows";
  settle();
  EXPECT_FALSE(GameView::loadingObj->object()->activeInHierarchy());
  EXPECT_EQ(ran, std::vector<std::string> { "levelup 6" });
  EXPECT_EQ(CardData::get(1001, true)->level, 6);
  EXPECT_EQ(PlayerData::get()->silver, 900);
  EXPECT_GE(notices, 1);
  const auto sent = world.server().requestsTo("card/doLevelup");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("id"), std::optional<std::string>("1001"));

  // A failure: the error popup, nothing stored, no callback.
  answerWith("card/doLevelup", "game/error/code3.xml");
  notices = 0;
  CardLogic::levelup(1001, [&](std::shared_ptr<Card>) { ran.push_back("failed levelup"); });
  settle();
  EXPECT_EQ(topPopup(), "Base");
  EXPECT_EQ(CardData::get(1001, true)->level, 6);
  EXPECT_EQ(notices, 0);
  GameView::unloadAllPopup(1);

  // The next experience-up runs its own callback only.
  CardLogic::doExpUp(
      1001, [&](std::shared_ptr<Card> c) { ran.push_back("expup " + std::to_string(c->exp)); });
  settle();
  EXPECT_EQ(ran, (std::vector<std::string> { "levelup 6", "expup 60" }));
  CardData::updater.remove(counter);
}

TEST_F(CardActionsLoopbackTest, GradeUpCodeEightOffersTheShopAndSkillSaleToastsItsGain) {
  answerWith("card/doGradeUp", "game/error/code8.xml");
  int shop = 0, graded = 0;
  CardLogic::doGradeUp(
      1002, [&](std::shared_ptr<Card>) { ++graded; }, [&] { ++shop; });
  settle();
  ASSERT_EQ(topPopup(), "Decision");
  auto* decision = GameView::popupDataDict[1].stack.back()->go.get()->getComponent<DecisionPopup>();
  ASSERT_NE(decision, nullptr);
  decision->onYes();
  EXPECT_EQ(shop, 1);
  EXPECT_EQ(graded, 0);
  EXPECT_EQ(CardData::get(1002, true)->grade, 2);
  settle();

  if (!L::dict) L::dict.emplace();
  (*L::dict)["ID_COMMON_CONST_MSG_SELL_SKILL"] = "medals +$0";
  CardLogic::doSellSkill(2001, 2, 0);
  settle();
  Volatile* toast = GameView::loadingVola.get();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->volatileMsg->text(), "medals +30");
}

TEST_F(CardActionsLoopbackTest, CollectionRewardStoresTheCollectionAndAsksForItsRewardPopup) {
  registerRewardPopups();
  const int silver = PlayerData::get()->silver;
  CardLogic::doGetCollectionRewardOne(1);
  settle();
  // The login completed collection 1; the world answers its claim with the
  // record marked taken and pays its row's 500 silver.
  auto collection = CollectionData::getCollection("card", 1);
  ASSERT_NE(collection, nullptr);
  EXPECT_EQ(collection->chk_reward, 2);
  EXPECT_EQ(PlayerData::get()->silver, silver + 500);
  // One reward: the one-by-one popup alone.
  EXPECT_EQ(rewardRequests(), (std::vector<std::string> { "rewardget 1" }));
}

TEST_F(CardActionsLoopbackTest, ALevelRiseShowsTheShippedPanelWhoseCloseListsTheRewards) {
  registerRewardPopups();
  std::string answer = SampleWorld::fixtureText("game/card/getCollectionReward.xml");
  const std::string level = "<level>1</level>";
  answer.replace(answer.find(level), level.size(), "<level>2</level>");
  world.server().setAnswer("card/getCollectionReward", StandInAnswer::xml(answer));
  // Collection 3 is not complete, so the world's own claim rule leaves it
  // to the answer set here.
  CardLogic::doGetCollectionRewardOne(3);
  settle();
  LevelupEffectNew* panel = GameView::levelEffectMainNew.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->object()->activeInHierarchy());
  EXPECT_TRUE(rewardRequests().empty());
  ASSERT_TRUE(panel->object()->getComponent<engine::Button>()->click());
  settle();
  EXPECT_FALSE(panel->object()->activeInHierarchy());
  EXPECT_EQ(rewardRequests(), std::vector<std::string> { "reward 3" });
}

TEST_F(CardActionsLoopbackTest, AnOpenedEpisodeWithStatusOneLeavesForItsStory) {
  std::string stays = SampleWorld::fixtureText("game/card/doOpenEpisode.xml");
  const std::string status = "<status>1</status>";
  stays.replace(stays.find(status), status.size(), "<status>0</status>");
  world.server().setAnswer("card/doOpenEpisode", StandInAnswer::xml(stays));
  CardLogic::doOpenEpisode(1);
  settle();
  ASSERT_NE(CardData::GetEpisode(1), nullptr);
  frame(10);
  EXPECT_EQ(SceneControl::getCurSceneName(), std::optional<std::string>("scMain"));
  EXPECT_FALSE(InterDialogue::textName);

  world.server().clearAnswer("card/doOpenEpisode");
  // The world opens episode 1 once its character has the relation level.
  world.holdCard(
      "<card><card_id>1001</card_id><level>5</level><grade>1</grade>"
      "<relation_level>2</relation_level></card>");
  CardLogic::doOpenEpisode(1);
  ASSERT_TRUE(frameUntil([] { return SceneControl::getCurSceneName() == "scDialogue"; }));
  EXPECT_EQ(InterDialogue::textName, std::optional<std::string>("EP_1001_1"));
  EXPECT_TRUE(InterDialogue::IS_EPISODE_BACK);
  EXPECT_EQ(InterDialogue::playerName, std::optional<std::string>("Sample"));
  EXPECT_EQ(MapData::prev_page_key, std::optional<std::string>("relation"));
}

}  // namespace

TEST_F(CardActionsLoopbackTest, ACardAwakenedTwiceKeepsItsAwakeningTwoInItsRecord) {
  // Card 1002's row asks for its own level 1 and card 1004 at level 1, both
  // held, so the world awakens it each time.
  ASSERT_NE(CardData::get(1002, true), nullptr);
  const int before = CardData::get(1002, true)->awake;
  std::vector<int> seen;
  for (int i = 0; i < 2; ++i) {
    CardLogic::awake(1002, [&](std::shared_ptr<Card> c) { seen.push_back(c->awake); });
    settle();
  }
  EXPECT_EQ(seen, (std::vector<int> { before + 1, before + 2 }));
  EXPECT_EQ(CardData::get(1002, true)->awake, before + 2);
  EXPECT_EQ(world.server().requestsTo("card/doAwake").size(), 2u);
}
