// The runner's equipment errand over loopback, in the client booted as the
// runner boots it (RunnerBootTest): at home it names what the login gave
// the equipment store, opens "attachment" for its first deck card's weapon
// and wears the first free piece. (The refused wear is shown on the main
// scene in tests/game/equipment.)

#include <gtest/gtest.h>

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModule.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class EquipRunnerLoopbackTest : public RunnerBootTest {
protected:
  void TearDown() override {
    RunnerBootTest::TearDown();
    EquipModule::reset();
  }
  // The player stops once the errand is traced, before the battle errand
  // sends anything, so the run ends with the request road idle.
  void afterStep() override {
    if (traced("now wears weapon")) playerOn = false;
  }
  bool traced(const std::string& line) const { return trace.str().find(line) != std::string::npos; }
  static bool attachmentShown() {
    for (const auto& v : GameView::popupDataDict[0].stack)
      if (v->key == "attachment") return true;
    return false;
  }
};

TEST_F(EquipRunnerLoopbackTest, HomeErrandWearsTheFirstFreePiece) {
  ASSERT_TRUE(frameUntil([this] { return traced("now wears weapon"); }, 20000)) << trace.str();
  ASSERT_TRUE(frameUntil([] { return Comm::httpExcuters.empty(); }, 600));
  EXPECT_TRUE(traced("equipment: 7 pieces (1 worn), 3 materials, smith level 1, open slots 1/2/1"))
      << trace.str();
  // By the card information popup of the troop page: its weapon is changed.
  EXPECT_TRUE(traced("CardInfo shown for card 1001 (weapon 501)")) << trace.str();
  EXPECT_TRUE(traced("tap the weapon's onClickEquipChange button")) << trace.str();
  EXPECT_TRUE(traced("wear piece 502 \"Iron Sword\""));
  // The figure is read from the popup, as the player sees it.
  EXPECT_TRUE(traced("card 1001 now wears weapon 502 (CardInfo's attack reads \"")) << trace.str();
  EXPECT_FALSE(traced("CardInfo's attack reads \"\")")) << trace.str();
  const auto wears = world.server().requestsTo("equip/doEquip");
  ASSERT_EQ(wears.size(), 1u);
  EXPECT_EQ(wears[0].param("card_id"), std::optional<std::string>("1001"));
  EXPECT_EQ(wears[0].param("equip_id"), std::optional<std::string>("502"));
  EXPECT_EQ(CardData::get(1001, true)->equip1, 502);
  EXPECT_EQ(EquipData::getEquip(501)->card_id, 0);
  EXPECT_FALSE(attachmentShown());
}

}  // namespace
