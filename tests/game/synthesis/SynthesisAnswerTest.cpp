// A synthesis answer over the request road with the subsystem installed:
// the stored points, the result event, and the failure event that lets a
// screen send again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/MapData.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CardLogic.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "synthesis/SynthesisData.h"
#include "synthesis/SynthesisModule.h"
#include "tests/game/protocol/ProtocolTestSupport.h"

namespace {

// Sends a synthesis request through CardLogic to a fake server that has its answer queued
// beforehand, and counts which of three static SynthesisData callbacks fire. The helpers build the
// XML bodies, and the fixture installs the stores and hooks before setting the callbacks. Each
// answer should end either in the result and page-rebuild callbacks or in the failure callback
// alone.
std::string xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>" + body + "</result>";
}

// In these answers a card made has synthesis 0 and a syn_reward above 0, the number of copies.
// Cards with a synthesis value of 1 or 2 and no reward are not reported as made.
std::string synCard(int id, int synthesis, int reward) {
  return "<card><card_id>" + std::to_string(id) + "</card_id><level>1</level><synthesis>" +
         std::to_string(synthesis) + "</synthesis><syn_reward>" + std::to_string(reward) +
         "</syn_reward></card>";
}

class SynthesisAnswerTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    // This also empties CardHooks and RewardHooks, so it has to come before the install calls; a
    // hook set earlier would be lost.
    resetStores();
    GameData::reset();
    PlayerData::installStartupHooks();
    CardData::install();
    MapData::install();
    SynthesisModule::install();
    RewardItem::init();
    GameData::init();
    GameView::init();
    PlayerData::set(std::make_shared<Player>(), true);
    // The callbacks are static but capture this fixture and write to its counters, so they must
    // not be called once it is gone.
    SynthesisData::synthesisResultCallback = [this](const SynthesisData::RecordPtr& record,
                                                    const std::vector<std::shared_ptr<Card>>& made) {
      ++results;
      lastRecord = record;
      madeIds.clear();
      // Packs id and copy count into one number: card 13 with a reward of 3 becomes 13 * 10 + 3 =
      // 133.
      for (const auto& c : made) madeIds.push_back(c->card_id * 10 + c->syn_reward);
    };
    SynthesisData::synthesisResultCallbackToPage = [this] { ++pageRebuilds; };
    SynthesisData::synthesisFailedCallback = [this] { ++failures; };
  }
  void TearDown() override {
    resetStores();
    GameView::reset();
    SceneControl::reset();
    MapData::reset();
    ProtocolTest::TearDown();
  }
  static void resetStores() {
    SynthesisModule::reset();
    CardLogic::reset();
    CardData::reset();
    Quest2Data::reset();
    PlayerData::reset();
    RewardManager::reset();
    CardHooks::get() = CardHooks {};
    RewardHooks::get() = RewardHooks {};
  }
  // The answer is queued before the request goes out, and settle lets it arrive before the caller
  // checks anything. The body is fixed, so the materials sent have no effect on it.
  void answer(const std::string& body) {
    fake->enqueue("/game/card/doSynthesis", testkit::FakeAnswer::ok(body));
    CardLogic::doSynthesis(1, "1203,0,3");
    settle();
  }
  int results { 0 }, pageRebuilds { 0 }, failures { 0 };
  SynthesisData::RecordPtr lastRecord;
  std::vector<int> madeIds;
};

TEST_F(SynthesisAnswerTest, AnAnswerStoresThePointsAndReportsTheCardsMade) {
  // Starts with no stored record at all, so the 420 points below can come only from the answer.
  SynthesisData::setList({}, true);
  answer(xml("<player><level>3</level></player><synthesis><synthesis_id>1</synthesis_id>"
             "<point>420</point></synthesis><card_list>" +
             synCard(11, 1, 0) + synCard(12, 2, 0) + synCard(13, 0, 3) + "</card_list>"));
  EXPECT_EQ(SynthesisData::storedPoint(1), 420);
  EXPECT_EQ(results, 1);
  ASSERT_NE(lastRecord, nullptr);
  EXPECT_EQ(lastRecord->point, 420);
  EXPECT_EQ(madeIds, (std::vector<int> { 133 })) << "one result card standing for three";
  EXPECT_EQ(pageRebuilds, 1);
  EXPECT_EQ(failures, 0);
}

TEST_F(SynthesisAnswerTest, ErrorsAndEarlyStopsRaiseTheFailureAndNothingElse) {
  // The three bodies are an error message, an answer with neither record nor cards, and one with a
  // card but no synthesis record.
  const std::string cases[] = {
    xml("<message type=\"3\">ID_ERR</message>"),
    xml("<player><level>3</level></player>"),
    xml("<card_list>" + synCard(13, 0, 1) + "</card_list>"),
  };
  int expected = 0;
  for (const std::string& body : cases) {
    answer(body);
    // The count must rise by exactly one per answer, so a failure reported twice is caught as well
    // as one not reported.
    EXPECT_EQ(failures, ++expected) << body;
    EXPECT_EQ(results, 0) << body;
    EXPECT_EQ(pageRebuilds, 0) << body;
  }
  // The last body did list card 13. It is not in the store because handling stops at the absent
  // record before the cards are taken in.
  EXPECT_EQ(CardData::get(13, false), nullptr);
}

}  // namespace
