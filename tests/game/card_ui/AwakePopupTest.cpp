// The awakening popup on a headless object with the shipped tile template:
// more requirements than its five tiles (each still counts), the grade
// panels of a top-grade card, and a card without army row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card_ui/AwakePopup.h"
#include "card_ui/CharMain.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradePanel.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/ConstMsg.h"
#include "shell/Popup.h"
#include "tests/game/card_ui/CardPageTest.h"

namespace {

class AwakePopupTest : public cardtest::CardPageTest {
protected:
  void SetUp() override {
    CardPageTest::SetUp();
    givePlayer();
    savedGrades = ConstMsg::txtGrade;
    ConstMsg::txtGrade = { "G1", "G2", "G3", "G4", "G5", "G6" };
    popup = makeInactive<AwakePopup>("awake");
    for (int i = 0; i < AwakePopup::kTiles; ++i)
      popup->charSlotList.emplace_back(engine::Object::create("slot" + std::to_string(i), popup->object()));
    popup->object()->setActive(true);  // opened without a card: nothing drawn
  }
  void TearDown() override {
    ConstMsg::txtGrade = savedGrades;
    CardPageTest::TearDown();
  }
  void registerTypes() override {
    CharMain::registerType();
    GradePanel::registerType();
    AwakePopup::registerType();
  }
  // Army rows 11-16 and the card 1001 of the grade, awakening at level 30
  // with the requirement text; the skill card 2001 with the same text.
  static void rows(int grade, const std::string& req) {
    std::vector<std::shared_ptr<CardModel>> models;
    std::vector<std::shared_ptr<ArmyModel>> armies;
    for (int id : { 11, 12, 13, 14, 15, 16, 1001, 2001 }) {
      auto m = std::make_shared<CardModel>();
      m->id = id;
      m->type = id == 2001 ? "skill" : "army";
      m->grade = id == 1001 ? grade : 1;
      if (id >= 1001) m->req_awake = req;
      models.push_back(m);
      if (id == 2001) continue;
      auto a = std::make_shared<ArmyModel>();
      a->card_id = id;
      a->type = "sword";
      a->base_atk = 100;
      armies.push_back(a);
    }
    CardData::setModel(models);
    CardData::setArmyModel(armies);
  }
  static std::shared_ptr<Card> own(int id, int level) {
    auto c = std::make_shared<Card>();
    c->card_id = id;
    c->grade = 1;
    c->level = level;
    CardData::dict.set(id, c);
    return c;
  }
  static std::string textOf(const engine::Handle<GradePanel>& p) {
    engine::Text* t = p.get() ? p->txtGrade.get() : nullptr;
    return t ? t->text() : "<none>";
  }

  std::vector<ConstMsg::Text> savedGrades;
  AwakePopup* popup { nullptr };
};

TEST_F(AwakePopupTest, SixRequirementsDrawFiveTilesAndEachCounts) {
  rows(1, "30|11*1 12*1 13*1 14*1 15*1 16*1");
  auto card = own(1001, 30);
  for (int id : { 11, 12, 13, 14, 15 }) own(id, 1);
  popup->build(card);
  for (int i = 0; i < AwakePopup::kTiles; ++i) {
    ASSERT_NE(popup->tile(i), nullptr) << i;
    ASSERT_NE(popup->tile(i)->getCard(), nullptr) << i;
    EXPECT_EQ(popup->tile(i)->getCard()->card_id, 11 + i);
    // A requirement tile's own awakening button would open this popup over
    // itself: the tiles show it nowhere.
    ASSERT_NE(popup->tile(i)->btnAwake.get(), nullptr) << i;
    EXPECT_FALSE(popup->tile(i)->btnAwake->object()->activeSelf()) << i;
  }
  EXPECT_EQ(popup->tile(AwakePopup::kTiles), nullptr);
  // The sixth, drawn nowhere, is not owned: no awakening.
  EXPECT_FALSE(popup->getIsAwake());
  own(16, 1);
  popup->build(card);
  EXPECT_TRUE(popup->getIsAwake());
  EXPECT_NE(popup->textAtk->text(), "");
}

TEST_F(AwakePopupTest, TopGradeAsksTheAfterPanelForAGradeItDoesNotDraw) {
  rows(1, "30|");
  popup->build(own(1001, 30));
  ASSERT_EQ(textOf(popup->prePanel), "G1");
  ASSERT_EQ(textOf(popup->afterPanel), "G2");
  rows(6, "30|");
  popup->build(CardData::get(1001, true));
  EXPECT_EQ(textOf(popup->prePanel), "G6");
  EXPECT_EQ(textOf(popup->afterPanel), "G2") << "grade 7 has no picture: the panel keeps its last";
}

TEST_F(AwakePopupTest, ACardWithoutArmyRowLeavesTheStatsEmpty) {
  rows(1, "1|");
  popup->build(own(1001, 5));
  ASSERT_NE(popup->textAtk->text(), "");
  popup->build(own(2001, 5));
  for (const auto* t : { &popup->textAtk, &popup->textDef, &popup->textHp, &popup->textSpd,
                         &popup->textMove, &popup->textRange })
    EXPECT_EQ((*t)->text(), "");
  EXPECT_TRUE(popup->getIsAwake());
}

// An empty requirement text is a card that cannot be awakened, not one that
// needs nothing: the button only tells so.
TEST_F(AwakePopupTest, ACardWithoutRequirementTextCannotBeAwakened) {
  rows(1, "");
  popup->build(own(1001, 30));
  EXPECT_FALSE(popup->getIsAwake());
  rows(1, "1|");
  popup->build(CardData::get(1001, true));
  EXPECT_TRUE(popup->getIsAwake()) << "a level alone is a requirement";
}

}  // namespace
