/*
 * Puts numbers into the battle screen's bars and slots and reads back their texts, widths, scales
 * and covers. The battle, the screen and the mode are held in statics, and calls between them pass
 * through global hook tables. A test that depends on a mode sets it first, then calls prepared(),
 * and only then looks up components through the handles in DefenceUI. Where casting matters, the
 * castSkill hook is replaced by one that counts or lists the calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BattleUiFixture.h"
#include "battle/scene/GenGroup.h"
#include "battle_ui/DTowerEnemySlot.h"
#include "battle_ui/DefenceMoneyBar.h"
#include "battle_ui/DefencePlayerHpBar.h"
#include "battle_ui/PvpSkillSlot.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "engine/anim/Tween.h"

namespace {

using uitest::BattleUiTest;
using Mode = InterDefence::DefenceType;

class BarsTest : public BattleUiTest {
protected:
  // An empty handle and an object without the component both give null, so a missing part can be
  // asserted before it is used.
  template <class T>
  static T* at(const engine::ObjectHandle& h) {
    return h.get() ? h.get()->getComponent<T>() : nullptr;
  }
  static std::shared_ptr<Card> card(int id, int cond = 0) {
    auto c = std::make_shared<Card>();
    c->card_id = id;
    c->skill_cond_id = cond;
    c->level = 3;
    c->grade = 2;
    return c;
  }
};

TEST_F(BarsTest, MoneyBarGaugeAndTexts) {
  prepared();
  auto* bar = at<DefenceMoneyBar>(DefenceUI::playerMoneyBar);
  ASSERT_TRUE(bar);
  engine::Object* gauge = bar->rt_gauge.get();
  // The full width must be set before the first init, because that call records it as the width of
  // a full gauge.
  gauge->setWidth(200);
  DefenceMain::base1->moneyPerSecond = 0.6f;
  bar->init(1, 7.9f, 10);
  EXPECT_EQ(bar->txt_gauge->text(), "7/10");
  struct Case {
    float money, cap;
    const char* text;
    float width;
  };
  // The text cuts off the fraction while the gauge keeps it: 9.99 of 10 reads 9/10 but is 199.8
  // wide out of 200. A cap of 0 must give an empty gauge and a finite ratio instead of a division
  // by zero.
  for (const Case& c : { Case { 9.99f, 10, "9/10", 199.8f }, Case { 0, 10, "0/10", 0 },
                         Case { 3, 0, "3/0", 0 }, Case { 16, 16, "16/16", 200 } }) {
    DefenceUI::updateMoney(c.money, c.cap);
    EXPECT_EQ(bar->txt_gauge->text(), c.text);
    EXPECT_NEAR(gauge->width(), c.width, 0.01f) << c.text;
    EXPECT_TRUE(std::isfinite(bar->curRatio));
  }
  // The design width is taken once: a later init keeps it.
  bar->init(1, 5, 10);
  EXPECT_NEAR(gauge->width(), 100, 0.01f);
  EXPECT_EQ(DefenceMoneyBar::rateText(0.6f), "(+0.600/sec)");
  // The rate has three decimals and a comma between thousands.
  EXPECT_EQ(DefenceMoneyBar::rateText(1234.5f), "(+1,234.500/sec)");
  bar->init(4, 5, 80);
  EXPECT_FALSE(bar->txt_ratio->object()->activeSelf());
}

TEST_F(BarsTest, HealthRatioIsUncappedAndNeverNaN) {
  struct Case {
    float hp, maxHp, ratio;
  };
  // Too much health is not capped, so 150 of 100 gives 1.5. Negative health gives 0, and so does a
  // maximum of 0, including 0 of 0, which would otherwise be NaN.
  for (const Case& c : { Case { 50, 100, 0.5f }, Case { 150, 100, 1.5f }, Case { -5, 100, 0 },
                         Case { 10, 0, 0 }, Case { 0, 0, 0 } })
    EXPECT_FLOAT_EQ(DefencePlayerHpBar::ratio(c.hp, c.maxHp), c.ratio) << c.hp << "/" << c.maxHp;
  prepared();
  // The same ratio through the hook: false selects the enemy's bar, and the ratio becomes its x
  // scale.
  BattleUiHooks::get().updateCastleHp(false, 150, 100);
  auto* right = at<DefencePlayerHpBar>(DefenceUI::enemyBar);
  EXPECT_FLOAT_EQ(right->hpBar.get()->localScale().x, 1.5f);
}

TEST_F(BarsTest, PvpHealthFiresEachHealthCardOnce) {
  InterDefence::type = Mode::PVP;
  CardData::setSkillCondModel({ [] {
                                 auto m = std::make_shared<SkillCondModel>();
                                 m->id = 1, m->type = "hp", m->value = 0.5f;
                                 return m;
                               }(),
                                [] {
                                  auto m = std::make_shared<SkillCondModel>();
                                  m->id = 2, m->type = "hp", m->value = 0.456f;
                                  return m;
                                }(),
                                [] {
                                  auto m = std::make_shared<SkillCondModel>();
                                  m->id = 3, m->type = "hp", m->value = 0.4f;
                                  return m;
                                }(),
                                [] {
                                  auto m = std::make_shared<SkillCondModel>();
                                  m->id = 4, m->type = "time", m->value = 0.9f;
                                  return m;
                                }() });
  prepared();
  DMBase& side = *DefenceMain::base2;
  // Cards 11 to 13 wait for health of 0.5, 0.456 and 0.4. Card 14 has a "time" condition and card
  // 15 names a condition without a row, so health must fire neither.
  side.pvpSkillCardList = { card(11, 1), card(12, 2), card(13, 3), card(14, 4), card(15, 9) };
  std::vector<int> cast;
  BattleScreenHooks::get().castSkill = [&](DMBase& s, const Card& c) {
    EXPECT_EQ(&s, &side);
    cast.push_back(c.card_id);
  };
  auto* bar = at<DefencePlayerHpBar>(DefenceUI::enemyBar);
  side.pvpMaxHp = 1000;
  // 456 of 1000 is exactly card 12's value, so reaching the value is enough. The second update
  // repeats the same health and must cast nothing more. The text cuts 45.6 down to 45%.
  side.pvpHp = 456;
  bar->updatePvpHp(side);
  bar->updatePvpHp(side);
  EXPECT_EQ(cast, (std::vector<int> { 11, 12 }));
  EXPECT_EQ(bar->txt_pvpHp->text(), "45%");
  // Health below zero counts as 0 for text and bar, and it takes the side past 0.4, so card 13
  // follows. Cards 11 and 12 stay used.
  side.pvpHp = -20;
  bar->updatePvpHp(side);
  EXPECT_EQ(cast, (std::vector<int> { 11, 12, 13 }));
  EXPECT_EQ(bar->txt_pvpHp->text(), "0%");
  EXPECT_FLOAT_EQ(bar->hpBar.get()->localScale().x, 0);
  side.pvpMaxHp = 0;
  bar->updatePvpHp(side);
  EXPECT_EQ(bar->txt_pvpHp->text(), "0%");
}

TEST_F(BarsTest, SkillSlotsTakeFourthSecondThirdFirst) {
  std::vector<std::shared_ptr<Card>> six;
  for (int id = 1; id <= 6; ++id) six.push_back(card(id));
  auto ids = [](const std::vector<std::shared_ptr<Card>>& cards) {
    std::vector<int> out;
    for (const auto& c : cards) out.push_back(c->card_id);
    return out;
  };
  // The slots take the deck's places in the order 4, 2, 3, 1. A shorter deck skips the places it
  // lacks, so two cards give 2, 1.
  EXPECT_EQ(ids(DefenceUI::pvpSlotCards(six)), (std::vector<int> { 4, 2, 3, 1 }));
  EXPECT_EQ(ids(DefenceUI::pvpSlotCards({ card(1), card(2) })), (std::vector<int> { 2, 1 }));
  // Empty deck places and army cards (by their card row, even without an
  // army row) take no skill slot.
  auto army = std::make_shared<CardModel>();
  army->id = 9;
  army->type = "army";
  CardData::setModel({ army });
  // Empty places and army cards are removed before the order is applied: 0, 1, 9, 0, 2 becomes 1,
  // 2 and then 2, 1. Ordering first would look at the places 0, 1, 9, 0 and lose card 2.
  EXPECT_EQ(ids(DefenceUI::pvpSlotCards({ card(0), card(1), card(9), card(0), card(2) })),
            (std::vector<int> { 2, 1 }));

  prepared();
  DefenceUI::setPvpSkillSlot({ card(1), card(2) });
  EXPECT_TRUE(shown(DefenceUI::pvpSkillSlots[0]));
  EXPECT_TRUE(shown(DefenceUI::pvpSkillSlots[1]));
  EXPECT_FALSE(shown(DefenceUI::pvpSkillSlots[2]));
  auto* first = at<PvpSkillSlot>(DefenceUI::pvpSkillSlots[0]);
  // The first slot holds card 2 because of that order, and with two cards the third slot stays
  // hidden.
  EXPECT_EQ(first->curCard->card_id, 2);
  EXPECT_EQ(first->txt_level->text(), "LV 3");
}

TEST_F(BarsTest, UsedSkillSlotShakesInsteadOfCasting) {
  prepared();
  // The slot casts for the side in InterDefence::base1, so it must be set before the first press.
  InterDefence::base1 = DefenceMain::base1;
  int casts = 0;
  BattleScreenHooks::get().castSkill = [&](DMBase&, const Card&) { ++casts; };
  DefenceUI::setPvpSkillSlot({ card(7) });
  auto* slot = at<PvpSkillSlot>(DefenceUI::pvpSkillSlots[0]);
  slot->onClickSlot();
  EXPECT_TRUE(slot->isEnd);
  EXPECT_TRUE(shown(slot->obj_cover));
  // The first press casts and covers the slot without any tween. The second adds the shake as a
  // tween and leaves the cast count at 1.
  EXPECT_EQ(engine::Tween::count(slot->object()), 0);
  slot->onClickSlot();
  EXPECT_EQ(casts, 1);
  EXPECT_EQ(engine::Tween::count(slot->object()), 1);
  // A card of id 0 ignores presses.
  slot->init(card(0));
  // The new init has cleared isEnd, and a press on an empty card must not set it again.
  slot->onClickSlot();
  EXPECT_FALSE(slot->isEnd);
  // This static outlives the test, so it is released here and the side does not carry over into
  // the next one.
  InterDefence::base1.reset();
}

TEST_F(BarsTest, TowerSlotCountsDownToCover) {
  prepared();
  auto* slot = at<DTowerEnemySlot>(DefenceUI::enemySlots[0]);
  ASSERT_TRUE(slot);
  GenGroup limited;
  limited.entryStock = 3;
  slot->initEnemySlot(&limited);
  std::vector<std::string> seen { slot->textCount->text() };
  for (int i = 0; i < 3; ++i) {
    // Nothing here lowers entryStock, so the countdown comes from this call. The cover appears
    // with the third one, when the text reaches x0.
    slot->updateEnemyCount();
    seen.push_back(slot->textCount->text());
    EXPECT_EQ(shown(slot->coverBlack), i >= 2) << i;
  }
  EXPECT_EQ(seen, (std::vector<std::string> { "x3", "x2", "x1", "x0" }));

  GenGroup endless;
  // A stock of -1 means endless: the count stays at ∞ after an update. Setting up the new group
  // also takes away the cover left by the used-up one.
  endless.entryStock = -1;
  slot->initEnemySlot(&endless);
  slot->updateEnemyCount();
  EXPECT_EQ(slot->textCount->text(), "∞");
  EXPECT_FALSE(shown(slot->coverBlack));
}

TEST_F(BarsTest, BattleSetsUpBarsAndTowerSlotsThroughItsSlots) {
  InterDefence::type = Mode::TOWER;
  prepared();
  DefenceMain::base1->money = 12.5f;
  // The text shows the side's own money, 12.5 cut to 12, and not the zeros passed in.
  BattleUiHooks::get().initBars(0, 0);
  auto* money = at<DefenceMoneyBar>(DefenceUI::playerMoneyBar);
  EXPECT_EQ(money->txt_gauge->text(), "12/80");
  EXPECT_FALSE(money->txt_ratio->object()->activeSelf());
  auto* right = at<DefencePlayerHpBar>(DefenceUI::enemyBar);
  // The child names mean green health and red health; the enemy's bar shows the red one.
  EXPECT_FALSE(right->trHpBar.get()->tryFind("녹색체력")->activeSelf());
  EXPECT_TRUE(right->trHpBar.get()->tryFind("적색체력")->activeSelf());

  // groups owns the objects and must outlive the calls below, since list holds only plain pointers
  // to them.
  std::vector<std::unique_ptr<GenGroup>> groups;
  std::vector<GenGroup*> list;
  for (int i = 0; i < 5; ++i) {
    groups.push_back(std::make_unique<GenGroup>());
    groups.back()->entryStock = 2 + i;
    list.push_back(groups.back().get());
  }
  BattleUiHooks::get().initTowerEnemySlots(list);
  BattleUiHooks::get().updateEnemyCount(list[1]);
  BattleUiHooks::get().updateEnemyCount(list[4]);  // a fifth group has no slot
  std::vector<std::string> counts;
  for (const auto& h : DefenceUI::enemySlots)
    counts.push_back(at<DTowerEnemySlot>(h)->textCount->text());
  // The stocks start at 2, 3, 4, 5 and 6. The update of the second group takes its 3 down to 2,
  // and the update of the fifth leaves all four slots as they are.
  EXPECT_EQ(counts, (std::vector<std::string> { "x2", "x2", "x4", "x5" }));
}

}  // namespace
