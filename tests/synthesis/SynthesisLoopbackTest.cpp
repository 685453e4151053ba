// The client as the runner puts it together, logged in against the sample
// world: the recipe tables and the player's points arrive through the
// installed subsystem, and a synthesis sent over HTTP reaches the store and
// the result subscriber.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "synthesis/MixData.h"
#include "synthesis/SynthesisData.h"
#include "tests/shell/MainSceneLoopbackTest.h"

namespace {

class SynthesisLoopbackTest : public MainSceneLoopbackTest {
protected:
  // Applies to both tests, the tutorial one included, which still expects do_synthesis to start at
  // 0.
  bool pastTutorial() const override { return true; }
};

TEST_F(SynthesisLoopbackTest, TheTablesAndPointsArriveAndASynthesisUpdatesThem) {
  auto sword = SynthesisData::getModel(1);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->card_type, "sword");
  EXPECT_EQ(SynthesisData::getSynthesisList(1).size(), 2u);
  EXPECT_EQ(SynthesisData::storedPoint(1), 250);

  const auto mixes = MixData::getMixList(1);
  ASSERT_TRUE(mixes);
  // Stays false if recipe 2 is absent as well as if it lists materials, so the check after the
  // loop covers both.
  bool scroll = false;
  for (const auto& m : *mixes) {
    if (m->id == 1) {
      EXPECT_EQ(m->reqCardList, (std::vector<int> { 1002, -1001 }));
    }
    if (m->id == 2) scroll = m->reqCardList.empty();
  }
  EXPECT_TRUE(scroll) << "the material-free scroll recipe is listed";

  std::vector<int> made;
  // The callback is a static that outlives the test body and captures the local vector by
  // reference, so it has to be cleared before the test returns.
  SynthesisData::synthesisResultCallback = [&](const SynthesisData::RecordPtr& record,
                                               const std::vector<std::shared_ptr<Card>>& cards) {
    EXPECT_NE(record, nullptr);
    for (const auto& c : cards) made.push_back(c->card_id);
  };
  // One synthesis of recipe 1 with card 1002: it yields card 1003 and takes the stored points from
  // 250 to 150, a cost of 100. Nothing can be read until settle has let the answer arrive.
  CardLogic::doSynthesis(1, "1002,0,1");
  settle();
  SynthesisData::synthesisResultCallback = nullptr;
  EXPECT_EQ(made, (std::vector<int> { 1003 }));
  EXPECT_EQ(SynthesisData::storedPoint(1), 150);
  ASSERT_FALSE(world.server().requests().empty());
}

TEST_F(SynthesisLoopbackTest, TheTutorialsFirstStateGrantsItsMaterials) {
  ASSERT_NE(Quest2Data::playerQuest2, nullptr);
  EXPECT_EQ(Quest2Data::playerQuest2->do_synthesis, 0);
  EXPECT_EQ(CardData::get(1006, true), nullptr);
  int ran = 0;
  // The counter must end at exactly 1, so a callback that is dropped or run twice fails alike.
  CardLogic::doSynthesisForTuto([&] { ++ran; }, 0);
  settle();
  EXPECT_EQ(ran, 1);
  // Read again through the static instead of a pointer kept from before the request, since the
  // answer may have put a new object there.
  ASSERT_NE(Quest2Data::playerQuest2, nullptr);
  EXPECT_EQ(Quest2Data::playerQuest2->do_synthesis, 1);
  auto granted = CardData::get(1006, true);
  ASSERT_NE(granted, nullptr);
  // Card 1006 was not owned before, so both values come from the grant; their difference is the
  // gain of 4.
  EXPECT_EQ(granted->exp - granted->prev_exp, 4);
}

}  // namespace
