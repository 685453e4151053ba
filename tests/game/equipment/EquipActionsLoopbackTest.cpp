// The equipment actions over real HTTP against the sample world's forge,
// with every part installed and a login behind: the login fills the store,
// each answer patches it and raises what the screens listen to, and an
// error answer changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Console.h"
#include "equipment/EquipData.h"
#include "equipment/EquipLogic.h"
#include "equipment/EquipModule.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

using testkit::StandInAnswer;

// Turns each equipment event into a word in one list, so a test can check which events came and in
// what order. The listeners are added after the base set-up.
class EquipActionsLoopbackTest : public MainSceneLoopbackTest {
protected:
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    popupSe = EquipLogic::callbackEquipPopupSe.add([this] { raised.push_back("popupSe"); });
    effect = EquipLogic::callbackEquipEffect.add(
        [this](std::shared_ptr<Equip> e) { raised.push_back("effect " + std::to_string(e->id)); });
    decomposition = EquipLogic::callbackDecomposition.add(
        [this](std::vector<std::shared_ptr<RewardItem>> gained) {
          raised.push_back("decomposition " + std::to_string(gained.size()));
        });
    openSlot = EquipLogic::callbackProduceOpenSlot.add(
        [this](int key) { raised.push_back("open " + std::to_string(key)); });
  }
  // The equipment part is reset before the base class takes down the scene and the server it was
  // working with.
  void TearDown() override {
    EquipModule::reset();
    MainSceneLoopbackTest::TearDown();
  }
  std::string sent(const std::string& action, const std::string& name) {
    const auto requests = world.server().requestsTo(action);
    return requests.empty() ? "<none>" : requests.back().param(name).value_or("<absent>");
  }

  std::vector<std::string> raised;
  // The handles of the listeners are kept as members for the length of the test.
  engine::CallbackList<>::Callback popupSe;
  engine::CallbackList<std::shared_ptr<Equip>>::Callback effect;
  engine::CallbackList<std::vector<std::shared_ptr<RewardItem>>>::Callback decomposition;
  engine::CallbackList<int>::Callback openSlot;
};

TEST_F(EquipActionsLoopbackTest, LoginFillsTheStore) {
  EXPECT_EQ(EquipData::getEquipListAll(), 7);
  ASSERT_NE(EquipData::getEquip(501), nullptr);
  EXPECT_EQ(EquipData::getEquip(501)->card_id, 1001);
  EXPECT_EQ(EquipData::getPlayerEquipMaterial(1)->count, 12);
  EXPECT_EQ(EquipData::getPlayerSmith(1)->level, 1);
  ASSERT_NE(EquipData::playerProduceCount, nullptr);
  EXPECT_EQ(EquipData::playerProduceCount->max_armor, 2);
  EXPECT_EQ(EquipData::produceMap.size(), 2u);
  EXPECT_EQ(EquipData::curWeaponCount, 5) << "the fodder's model is a weapon too";
  auto card = CardData::get(1001, true);
  // The added stats are not kept up to date by the store; they have to be worked out again before
  // addAtk is read.
  card->procEquipStat(false);
  EXPECT_FLOAT_EQ(card->addAtk, 15.0f) << "the worn sword's stat, as the server gave it";
}

TEST_F(EquipActionsLoopbackTest, WearRaisesTheEffectWithTheWornPiece) {
  EquipLogic::doEquip(1001, 502);
  settle();
  EXPECT_EQ(sent("equip/doEquip", "card_id"), "1001");
  EXPECT_EQ(sent("equip/doEquip", "equip_id"), "502");
  // Wearing 502 pushes 501 off the same card, so the answer carries both pieces. The effect must
  // name the new one, hence the last of the list.
  EXPECT_EQ(raised, (std::vector<std::string> { "popupSe", "effect 502" }))
      << "the released piece comes first in the list, the worn one last";
  EXPECT_EQ(EquipData::getEquip(501)->card_id, 0);
  EXPECT_EQ(CardData::get(1001, true)->equip1, 502);
  // Worked out again after the swap: the attack falls from the 15 of piece 501 to the 10 of piece
  // 502.
  auto card = CardData::get(1001, true);
  card->procEquipStat(false);
  EXPECT_FLOAT_EQ(card->addAtk, 10.0f);
}

TEST_F(EquipActionsLoopbackTest, FeedingSendsTheUnitsAndConsumesTheStacks) {
  // Maps a fodder stack to the number of units fed. The request joins them in the order they were
  // set, as id*count with underscores between.
  engine::OrderedMap<int, int> feed;
  feed.set(7, 1);
  feed.set(9, 4);
  EquipLogic::doLevelUP(500, feed);
  settle();
  EXPECT_EQ(sent("equip/doLevelup", "id"), "500");
  EXPECT_EQ(sent("equip/doLevelup", "ids"), "7*1_9*4");
  EXPECT_NE(sent("equip/doLevelup", "quest"), "<absent>");
  EXPECT_TRUE(raised.empty()) << "500 is not held: refused";
  // Closes what the refusal left on the popup layer before the next request is made.
  GameView::unloadAllPopup(1);

  // Setting the key again replaces the count, so two units of 7 and four of 9 are fed this time.
  feed.set(7, 2);
  EquipLogic::doLevelUP(502, feed);
  settle();
  EXPECT_EQ(raised, std::vector<std::string> { "popupSe" });
  EXPECT_EQ(EquipData::getEquip(7), nullptr) << "the last of a stack leaves";
  // This stack still has units left, so its count drops and the piece stays in the store, unlike
  // 7.
  EXPECT_EQ(EquipData::getEquip(9)->count, 2);
  EXPECT_EQ(EquipData::getEquip(502)->exp, 100);
  EXPECT_EQ(EquipData::getEquip(502)->enhance, 2);
}

TEST_F(EquipActionsLoopbackTest, SlotOpeningReportsTheOpenedKey) {
  for (int id : { 103, 202, 101 }) {
    EquipLogic::doProduceOpenSlot(id);
    settle();
  }
  // The listener gets the key that was opened, not simply the id that was asked for: the request
  // for 101 raises it with 0.
  EXPECT_EQ(raised, (std::vector<std::string> { "popupSe", "open 103", "popupSe", "open 202",
                                                "popupSe", "open 0" }));
  EXPECT_EQ(EquipData::playerProduceCount->max_accessory, 2);
}

// The materials event depends on something having been gained. Breaking up the fodder yields
// nothing, so just the general notice is raised.
TEST_F(EquipActionsLoopbackTest, DecompositionWithoutMaterialsRaisesOnlyTheScreenNotice) {
  EquipLogic::doDecomposition({ 7 });
  settle();
  EXPECT_EQ(sent("equip/doDecomposition", "ids"), "7");
  EXPECT_EQ(raised, std::vector<std::string> { "popupSe" });
  EXPECT_EQ(EquipData::getEquip(7), nullptr);

  raised.clear();
  EquipLogic::doDecomposition({ 502, 503 });
  settle();
  EXPECT_EQ(sent("equip/doDecomposition", "ids"), "502_503");
  // The 2 is the size of the list of gained rewards, not the number of pieces broken up.
  EXPECT_EQ(raised, (std::vector<std::string> { "popupSe", "decomposition 2" }));
  // The stack rises from the 12 of the login to 18.
  EXPECT_EQ(EquipData::getPlayerEquipMaterial(1)->count, 18);
}

TEST_F(EquipActionsLoopbackTest, AnErrorAnswerAppliesNothing) {
  int clickEnable = 0;
  // Counts how often the screens are told to turn their buttons back on.
  EquipData::callbackClickEnable = [&] { ++clickEnable; };
  int enhanced = 0;
  struct Action {
    const char* action;
    std::function<void()> send;
  };
  const Action actions[] = {
    { "equip/doEquip", [] { EquipLogic::doEquip(1001, 502); } },
    { "equip/doRelease", [] { EquipLogic::doRelease(1001, 501); } },
    { "equip/doSell", [&] { EquipLogic::doSell("502", [&] { ++enhanced; }); } },
    { "equip/doEnhance", [&] { EquipLogic::doEnhance(502, 1, 0, [&](bool) { ++enhanced; }); } },
    { "equip/doUpgrade", [] { EquipLogic::doUpgrade(502); } },
    { "equip/doSmithLevelup", [] { EquipLogic::doSmithLevelup(1); } },
  };
  for (const Action& a : actions) {
    SCOPED_TRACE(a.action);
    // From here on the forge answers this action with an error, while the request itself still
    // goes out.
    world.equipment().refuse(a.action);
    const int before = clickEnable;
    a.send();
    settle();
    // Proves that the request reached the server, so the unchanged store below comes from the
    // error answer and not from a check made before sending.
    EXPECT_EQ(world.server().requestsTo(a.action).size(), 1u);
    // A refused enhance has to release the buttons that the press locked; the other five actions
    // must leave that callback alone.
    EXPECT_EQ(clickEnable - before, std::string(a.action) == "equip/doEnhance" ? 1 : 0);
    GameView::unloadAllPopup(1);
  }
  EXPECT_TRUE(raised.empty());
  // Both the sell and the enhance callbacks add to this counter, so 0 means neither ran on its
  // error.
  EXPECT_EQ(enhanced, 0);
  EXPECT_EQ(EquipData::getEquip(501)->card_id, 1001);
  EXPECT_EQ(EquipData::getEquip(502)->equip_id, 1);
  EXPECT_EQ(EquipData::getPlayerSmith(1)->level, 1);

  // Answered again, the one-shot callbacks of the refused requests stay
  // with their request: the next enhance reports its own result.
  world.equipment().refuse("equip/doEnhance", false);
  std::vector<bool> results;
  EquipLogic::doEnhance(502, 1, 0, [&](bool rose) { results.push_back(rose); });
  settle();
  EXPECT_EQ(results, std::vector<bool> { true });
  EXPECT_EQ(EquipData::getEquip(502)->enhance, 2);
}

TEST_F(EquipActionsLoopbackTest, AnswersLackingTheirRecordsAreLoggedAndSkipped) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?><result>";
  // An enhance of a piece the store does not hold: stored, no rise.
  world.server().setAnswer(
      "equip/doEnhance",
      StandInAnswer::xml(head + "<player><id>2001</id></player><equip><id>999</id><equip_id>1</"
                                "equip_id><enhance>5</enhance></equip></result>"));
  std::vector<bool> results;
  // A rise is judged against the piece held before. There is none for 999, so the result is false
  // although the answer brings enhance 5.
  EquipLogic::doEnhance(999, 1, 0, [&](bool rose) { results.push_back(rose); });
  settle();
  EXPECT_EQ(results, std::vector<bool> { false });
  ASSERT_NE(EquipData::getEquip(999), nullptr);
  EXPECT_EQ(EquipData::getEquip(999)->enhance, 5);

  // A release answer without its card: the piece is stored, the rest goes on.
  engine::Console::clear();
  world.server().setAnswer("equip/doRelease",
                           StandInAnswer::xml(head + "<equip><id>501</id><equip_id>1</equip_id>"
                                                     "<card_id>0</card_id></equip></result>"));
  int released = 0;
  EquipLogic::doRelease(1001, 501, [&] { ++released; });
  settle();
  EXPECT_TRUE(engine::Console::contains("equip/doRelease: the answer has no \"card\""));
  EXPECT_EQ(EquipData::getEquip(501)->card_id, 0);
  // The missing card is logged, but the caller's callback and the general notice still come, so a
  // waiting screen is not left hanging.
  EXPECT_EQ(released, 1);
  EXPECT_EQ(raised, std::vector<std::string> { "popupSe" });
}

}  // namespace
