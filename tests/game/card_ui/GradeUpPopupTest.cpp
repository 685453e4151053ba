// The grade-up popup on a headless object: the grade whose talent the table
// shows, the cost block's gauge (no division by a cost of 0, a missing
// grade row), the popup after the last grade-up, and the star row of the
// reveal across two reveals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card_ui/GradeUpPopup.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "cards/TraitModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"
#include "title/TextureLoader.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

class GradeUpPopupTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    GradeUpAnimation::registerType();
    GradeUpPopup::registerType();
    givePlayer(10);
    L::dict = L::Dict { { "ID_POPUP_GRADE_UP_MSG_TOP_TITLE", "Grade up" } };
    CardData::setModel({ cardtest::cardRow(1001, "army") });
    CardData::setArmyModel({ cardtest::armyRow(1001, "sword") });
    CardData::setTraitModel({ cardtest::traitRow(21), cardtest::traitRow(31), cardtest::traitRow(41) });

    popup = make<GradeUpPopup>("grade_up");
    engine::Object* o = popup->object();
    for (int i = 0; i < 3; ++i) {
      popup->grade_up_effect_backs.emplace_back(engine::Object::create("back", o));
      // One front fewer than backs.
      if (i < 2) popup->grade_up_effect_fronts.emplace_back(engine::Object::create("front", o));
    }
    o->setActive(true);
  }
  // Grades 1..slots.size() of the army type, grade g opening slots[g - 1]
  // talent places and costing 10 × g pieces.
  static void grades(const std::vector<int>& slots, int cost = 10) {
    std::vector<std::shared_ptr<GradeModel>> rows;
    for (int g = 1; g <= static_cast<int>(slots.size()); ++g)
      rows.push_back(cardtest::gradeRow("army", g, 10 * g, cost * g,
                                        slots[static_cast<std::size_t>(g - 1)]));
    CardData::setCardMaxModel(rows);
  }
  std::shared_ptr<Card> card(int grade, int pieces) {
    auto c = cardtest::owned(1001, grade);
    c->level = 1;
    c->piece = pieces;
    c->trait2 = 21;
    c->trait3 = 31;
    c->trait4 = 41;
    return c;
  }
  void show(std::shared_ptr<Card> c) {
    popup->cur_card = std::move(c);
    popup->build();
  }
  static bool on(const engine::ObjectHandle& o) { return o.get() && o->activeSelf(); }
  static std::string textOf(const engine::Handle<engine::Text>& t) {
    return t.get() ? t.get()->text() : "<none>";
  }
  int starsShown() const {
    int n = 0;
    for (const auto& s : popup->gradeUpAnimation->objStars) n += on(s) ? 1 : 0;
    return n;
  }

  GradeUpPopup* popup { nullptr };
};

TEST_F(GradeUpPopupTest, GradeWhoseTalentTheTableShows) {
  struct Case {
    std::vector<int> slots;
    int grade, shown;
    const char* what;
  };
  const Case cases[] = {
    { { 1, 2, 3, 4 }, 1, 2, "the next grade opening a place" },
    { { 1, 2, 3, 4 }, 2, 2, "a grade that opens one itself" },
    { { 1, 2, 3, 4 }, 4, 4, "the top grade" },
    { { 1, 1, 3, 3 }, 1, 3, "a grade without a new place looks ahead" },
    { { 1, 1, 3, 3 }, 2, 3, "ahead over a gap" },
    { { 1, 1, 3, 3 }, 4, 4, "nothing opens at or above: the top grade" },
    { { 4, 4, 4, 4 }, 1, 4, "every place open at the lowest grade: the top grade" },
    { { 4, 4, 4, 4 }, 3, 4, "the same from the middle" },
  };
  for (const Case& c : cases) {
    grades(c.slots);
    const int type = cardtest::cardRow(1001, "army")->getType();
    EXPECT_EQ(GradeUpPopup::GetMinGradeForTraitUnlock(type, c.grade), c.shown) << c.what;
  }
  // The talent cells: the place grade 2 opens shows talent 21, locked at
  // grade 1 and open at grade 2.
  grades({ 1, 2, 3, 4 });
  show(card(1, 0));
  EXPECT_EQ(textOf(popup->txt_trait), "t21");
  EXPECT_TRUE(on(popup->lockTrait));
  EXPECT_EQ(textOf(popup->txt_trait_next), "t21");
  EXPECT_FALSE(on(popup->lockTraitNext));
  // All places open at the lowest grade: no grade shows a talent.
  grades({ 4, 4, 4, 4 });
  show(card(1, 0));
  EXPECT_EQ(textOf(popup->txt_trait), "");
  EXPECT_FALSE(on(popup->lockTrait));
}

TEST_F(GradeUpPopupTest, CostGaugeByPiecesHeld) {
  struct Case {
    int cost, pieces;
    const char* count;
    float fill;
    bool glow;
  };
  const Case cases[] = {
    { 10, 0, "0/10", 0, false },
    { 10, 5, "5/10", 0.5f, false },
    { 10, 25, "25/10", 1, true },   // never wider than its frame
    { 0, 0, "0/0", 0, true },       // nothing to pay: met, and no division
    { 0, 3, "3/0", 1, true },
  };
  for (const Case& c : cases) {
    grades({ 1, 2, 3 }, c.cost);
    show(card(1, c.pieces));
    const float frame = popup->costGaugeBg->width();
    EXPECT_EQ(textOf(popup->txtGradeUpCostCount), c.count);
    EXPECT_FLOAT_EQ(popup->costGauge->width(), frame * c.fill) << c.count;
    EXPECT_EQ(on(popup->gradeUpEffect), c.glow) << c.count;
  }
  // No row for the card's grade: no price, an empty gauge, no picture.
  grades({ 1, 2, 3 });
  show(card(7, 99));
  EXPECT_EQ(textOf(popup->txtGradeUpCostCount), "0/0");
  EXPECT_EQ(textOf(popup->txt_item_name), "");
  EXPECT_FLOAT_EQ(popup->costGauge->width(), 0);
  EXPECT_FALSE(on(popup->gradeUpEffect));
}

// One grade below the top, then the answer's card at the top: the reveal
// shows, the button turns grey "MAX" and ignores taps, the next column is
// empty; a second reveal reuses the star copies.
TEST_F(GradeUpPopupTest, LastGradeUpEndsWithMaxAndTheRevealReusesItsStars) {
  grades({ 1, 2, 3, 4 });
  show(card(3, 40));
  EXPECT_FALSE(popup->lockGradeUp);
  EXPECT_EQ(textOf(popup->textBtnGradeUp), "Grade up");
  EXPECT_NE(textOf(popup->txt_attack_next), "");
  EXPECT_EQ(textOf(popup->txtGradeUpCostCount), "40/30");

  popup->cur_card = card(3, 40);
  popup->CompleteGradeUp();
  const auto stars = popup->gradeUpAnimation->objStars;
  ASSERT_EQ(stars.size(), 4u);
  EXPECT_EQ(starsShown(), 3);
  EXPECT_TRUE(on(popup->coverGradeUp));
  EXPECT_TRUE(on(popup->grade_up_effect_backs[1]));
  EXPECT_TRUE(on(popup->grade_up_effect_fronts[1]));
  EXPECT_FALSE(on(popup->grade_up_effect_backs[0]));

  popup->cur_card = card(4, 10);
  popup->CompleteGradeUp();
  EXPECT_EQ(popup->gradeUpAnimation->objStars.size(), 4u);
  for (std::size_t i = 0; i < stars.size(); ++i)
    EXPECT_EQ(popup->gradeUpAnimation->objStars[i].get(), stars[i].get()) << i;
  EXPECT_EQ(starsShown(), 4);
  // Grade 4 has a back effect (entry 2) but the shorter front list none.
  EXPECT_TRUE(on(popup->grade_up_effect_backs[2]));
  EXPECT_FALSE(on(popup->grade_up_effect_backs[1]));
  EXPECT_FALSE(on(popup->grade_up_effect_fronts[1]));

  EXPECT_TRUE(popup->lockGradeUp);
  EXPECT_EQ(textOf(popup->textBtnGradeUp), "MAX");
  for (const auto* t : { &popup->txt_attack_next, &popup->txt_def_next, &popup->txt_hp_next,
                         &popup->txt_crit_power_next, &popup->txt_crit_prob_next,
                         &popup->txt_trait_next })
    EXPECT_EQ(textOf(*t), "");
  EXPECT_FALSE(on(popup->lockTraitNext));
  EXPECT_EQ(textOf(popup->txtGradeUpCostCount), "0/0");
  EXPECT_FLOAT_EQ(popup->costGauge->width(), 0);

  // Two taps on the cover: the star row, then nothing.
  EXPECT_FALSE(popup->gradeUpAnimation->CheckEndAnimation());
  popup->ClickCoverGradeUpImage();
  EXPECT_TRUE(popup->gradeUpAnimation->CheckEndAnimation());
  EXPECT_TRUE(on(popup->gradeUpAnimation->infoArea));
  EXPECT_TRUE(on(popup->coverGradeUp));
  popup->ClickCoverGradeUpImage();
  EXPECT_FALSE(on(popup->coverGradeUp));
  EXPECT_FALSE(on(popup->gradeUpAnimation->infoArea));

  // A grade 1 effect shows nothing.
  popup->clearGradeUpEffect();
  popup->setGradeEffectOn(1);
  for (const auto& e : popup->grade_up_effect_backs) EXPECT_FALSE(on(e));
  for (const auto& e : popup->grade_up_effect_fronts) EXPECT_FALSE(on(e));
}

TEST_F(GradeUpPopupTest, TheCoverTapPlaysTheBuiltInEndClipsOnTheRevealAndEveryStar) {
  // The shipped scene gives the reveal and the star template these
  // controllers; the clips the popup plays must be states of theirs.
  const auto controller = [](const char* path) {
    return std::dynamic_pointer_cast<const engine::AnimatorController>(
        engine::Resources::load(path, engine::AssetKind::Animator));
  };
  auto* reveal = popup->gradeUpAnimation->object()->addComponent<engine::Animator>();
  reveal->setController(controller("UI/Animation/GradeUpCover"));
  ASSERT_NE(reveal->controller(), nullptr);
  engine::Object* star = popup->gradeUpAnimation->objStar.get();
  ASSERT_NE(star, nullptr);
  star->addComponent<engine::Animator>()->setController(controller("UI/Animation/GradeUpStar"));
  grades({ 1, 2, 3 });
  show(card(2, 40));
  popup->cur_card = card(3, 10);
  popup->CompleteGradeUp();
  ASSERT_EQ(popup->gradeUpAnimation->objStars.size(), 3u);

  popup->ClickCoverGradeUpImage();
  EXPECT_TRUE(reveal->isInState(GradeUpPopup::kCoverEndClip)) << reveal->currentStateName();
  for (const auto& copy : popup->gradeUpAnimation->objStars) {
    auto* anim = copy->getComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->isInState(GradeUpAnimation::kStarEndClip)) << anim->currentStateName();
  }
}

}  // namespace
