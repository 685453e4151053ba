// The single-card mix popup and its card cell: the door opens, its light
// comes, then the light stage and the made card with its grade's effects and
// stars; the stats as whole numbers and decimals; the cell's cost, counter,
// name, relation level and mix markings.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "shell/ConstMsg.h"
#include "synthesis/CardSlot.h"
#include "synthesis/MixPopup.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Drives the mix popup and its card cell on hand-made objects: the fixtures create bare children
// and assign them to the public handles, so no prefab is needed. MixPopupTest hands a card to
// startEffect and moves time on with step, 0.1 s a call unless told otherwise, checking which
// parts are on at each stage. CardSlotTest builds a cell from a card and reads its labels, gauge
// and markings. Both fill the static CardData tables, which are reset before and after a test.
// Handles must be assigned before the popup is activated or the cell's OnStart is called.
class MixPopupTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    engine::installEngineModules();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    ImageLoader::init();
    CardData::reset();
    // The name table is static and the stats test replaces it, so the old one is kept here and put
    // back in TearDown.
    m_armyNames = ConstMsg::txtArmyName;
    go = engine::Object::create("mix_card", canvas);
    // Kept inactive while the component is added and its handles filled, so that activation at the
    // end of SetUp finds all the parts in place.
    go->setActive(false);
    popup = go->addComponent<MixPopup>();
    // The list holds the addresses of the handles, so the assignment in the loop fills the popup's
    // own fields and not copies.
    for (auto* o :
         { &popup->objBg, &popup->objDoorLight, &popup->objLight, &popup->aniLight,
           &popup->objChar, &popup->imgCoverRare, &popup->objLightSpecial, &popup->objGrayBehind1,
           &popup->objGrayBehind2, &popup->objGreenBehind1, &popup->objGreenBehind2,
           &popup->objBlueBehind1, &popup->objBlueBehind2, &popup->objBlueBehind3,
           &popup->objPurpleBehind1, &popup->objPurpleBehind2, &popup->objStarLightPurple,
           &popup->objRedBehind1, &popup->objRedBehind2, &popup->objStarLightRed })
      *o = engine::Object::create("part", go);
    // The door hangs under objBg, so objBg must exist by now, and switching it off hides the door
    // too.
    popup->aniBg =
        engine::Object::create("door", popup->objBg.get())->addComponent<engine::SkeletonGraphic>();
    for (int i = 0; i < 5; ++i)
      popup->imgStars.emplace_back(
          engine::Object::create("star", go)->addComponent<engine::Image>());
    for (auto* t : { &popup->textCardName, &popup->atkPoint, &popup->hpPoint, &popup->defPoint,
                     &popup->spdPoint, &popup->movePoint, &popup->rangePoint, &popup->textName,
                     &popup->textBtnPrice, &popup->txtArmyName })
      *t = engine::Object::create("text", go)->addComponent<engine::Text>();
    popup->imgArmyBg = engine::Object::create("armyBg", go);
    go->setActive(true);
  }
  void TearDown() override {
    CardData::reset();
    ImageLoader::reset();
    ConstMsg::txtArmyName = m_armyNames;
    ViewTest::TearDown();
  }

  // Writes only the master row and returns a card that is not in CardData::dict, so the player
  // does not own it. startEffect gets the card itself, while the stats test goes through the id.
  static std::shared_ptr<Card> card(int id, int grade) {
    auto m = std::make_shared<CardModel>();
    m->id = id;
    m->type = "army";
    m->grade = grade;
    m->name1 = "Made" + std::to_string(id);
    CardData::modelDict.set(m->id, m);
    auto c = std::make_shared<Card>();
    c->card_id = m->id;
    c->grade = grade;
    return c;
  }

  // Stars are switched by the image's enabled flag, not by the object's active flag, so on() would
  // not tell them apart.
  int starsOn() const {
    int n = 0;
    for (const auto& s : popup->imgStars) n += s->enabled() ? 1 : 0;
    return n;
  }
  // An unassigned handle counts as off. activeSelf ignores the parents, so a part can be "on" here
  // below a hidden parent.
  static bool on(const engine::ObjectHandle& o) { return o.get() && o->activeSelf(); }
  engine::Object* door() const { return popup->aniBg->object(); }

  engine::Object* go { nullptr };
  MixPopup* popup { nullptr };
  std::vector<ConstMsg::Text> m_armyNames;
};

TEST_F(MixPopupTest, TheDoorOpensThenTheLightThenTheCardWithItsStars) {
  EXPECT_FALSE(on(popup->objBg)) << "an opening starts from a cleared show";
  popup->startEffect(card(71, 3));
  EXPECT_TRUE(on(popup->objBg));
  // The door starts at its own narrow scale and must still be below 1 at 1.9 s; it reaches 1 on
  // both axes by 3.4 s.
  EXPECT_FLOAT_EQ(door()->localScale().x, MixPopup::kDoorStartX);
  EXPECT_FLOAT_EQ(door()->localScale().y, MixPopup::kDoorStartY);
  step(19);  // 1.9 s
  EXPECT_FALSE(on(popup->objDoorLight));
  EXPECT_LT(door()->localScale().x, 1.0f);
  step(1);  // 2 s: the door's light
  EXPECT_TRUE(on(popup->objDoorLight));
  EXPECT_FALSE(on(popup->objLight));
  step(14);  // 3.4 s: the door is open
  EXPECT_FLOAT_EQ(door()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(door()->localScale().y, 1.0f);
  step(6);  // 4 s: the light stage
  EXPECT_TRUE(on(popup->objLight));
  EXPECT_TRUE(on(popup->aniLight));
  EXPECT_TRUE(popup->isPlay);
  EXPECT_FALSE(on(popup->objChar));
  step(5);  // 4.5 s: the card, without the door's light
  EXPECT_TRUE(on(popup->objChar));
  EXPECT_FALSE(on(popup->objDoorLight));
  EXPECT_TRUE(on(popup->objBlueBehind1) && on(popup->objBlueBehind3));
  EXPECT_FALSE(on(popup->imgCoverRare));
  EXPECT_EQ(popup->textCardName->text(), "Made71");
  // The first star comes together with the card at 4.5 s. At 5 s there are two and at 5.1 s three,
  // so the stars are still arriving after isPlay has gone false.
  EXPECT_EQ(starsOn(), 1);
  EXPECT_EQ(popup->imgStars[0]->sprite(), ImageLoader::star3);
  step(5);  // 5 s
  EXPECT_FALSE(popup->isPlay);
  EXPECT_EQ(starsOn(), 2);
  step(1);
  EXPECT_EQ(starsOn(), 3) << "the third star 0.6 s after the first";
  // One more second must add no fourth star to a grade 3 card.
  step(10);
  EXPECT_EQ(starsOn(), 3);
  popup->onClose();
  EXPECT_FALSE(on(popup->objBg));
  EXPECT_FALSE(on(popup->objChar));
  EXPECT_EQ(starsOn(), 0);
}

TEST_F(MixPopupTest, EachGradeShowsItsOwnEffects) {
  struct Case {
    int grade;
    // Addresses of the popup's handles, compared as pointers with those in the full list, so an
    // effect is identified by its field and not by its object.
    std::vector<const engine::ObjectHandle*> shownEffects;
    bool rare;
  };
  // Effects of every grade, so that each case also proves the other grades' effects are off,
  // including those left from the case before.
  const std::vector<const engine::ObjectHandle*> all {
    &popup->objGrayBehind1,   &popup->objGrayBehind2,   &popup->objGreenBehind1,
    &popup->objGreenBehind2,  &popup->objBlueBehind1,   &popup->objBlueBehind2,
    &popup->objBlueBehind3,   &popup->objPurpleBehind1, &popup->objPurpleBehind2,
    &popup->objStarLightPurple, &popup->objRedBehind1,  &popup->objRedBehind2,
    &popup->objStarLightRed
  };
  const std::vector<Case> cases {
    { 1, { &popup->objGrayBehind1, &popup->objGrayBehind2 }, false },
    { 2, { &popup->objGreenBehind1, &popup->objGreenBehind2 }, false },
    { 3, { &popup->objBlueBehind1, &popup->objBlueBehind2, &popup->objBlueBehind3 }, false },
    { 4,
      { &popup->objPurpleBehind1, &popup->objPurpleBehind2, &popup->objStarLightPurple },
      true },
    { 5, { &popup->objRedBehind1, &popup->objRedBehind2, &popup->objStarLightRed }, true },
    { 6, { &popup->objRedBehind1, &popup->objRedBehind2, &popup->objStarLightRed }, true },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    // The popup is reused without closing it, so the last card's effects are cleared before the
    // next show.
    popup->clearEffect();
    popup->startEffect(card(80 + c.grade, c.grade));
    // 45 steps of 0.1 s reach 4.5 s, the moment the card and its effects appear.
    step(45);  // 4.5 s
    ASSERT_TRUE(on(popup->objChar));
    for (std::size_t i = 0; i < all.size(); ++i) {
      const bool expected = std::find(c.shownEffects.begin(), c.shownEffects.end(), all[i]) !=
                            c.shownEffects.end();
      EXPECT_EQ(on(*all[i]), expected) << "effect " << i;
    }
    EXPECT_EQ(on(popup->imgCoverRare), c.rare);
    EXPECT_FALSE(on(popup->objLightSpecial));
    step(20);
    // Grade 6 takes the effects of grade 5 and also stops at five stars, the number of images
    // there are.
    EXPECT_EQ(starsOn(), std::min(c.grade, 5));
  }
}

TEST_F(MixPopupTest, TheStatsAreWholeNumbersAndTheSpeedsDecimals) {
  auto made = card(90, 4);
  auto army = std::make_shared<ArmyModel>();
  army->card_id = 90;
  army->type = "horse";
  // The fractions are chosen to tell cutting from rounding: 1234.9 must show as 1234 and 55.99 as
  // 55.
  army->base_atk = 1234.9f;
  army->base_def = 55.99f;
  army->base_hp = 300.5f;
  army->attack_speed = 1.5f;
  // A whole value among the decimal ones: it must print as "30" without a decimal part, while 62.5
  // keeps its own.
  army->speed = 30;
  army->range = 62.5f;
  CardData::armyModelDict.set(90, army);
  // The army type "horse" must pick the second name of this table.
  ConstMsg::txtArmyName = { "Sword", "Horse", "Spear" };
  // Build works from the id and the cost set on the popup; the card is in the master tables only,
  // not among the owned ones.
  popup->ownId = 90;
  popup->cost = 12500;
  popup->Build();
  EXPECT_EQ(popup->atkPoint->text(), "1234");
  EXPECT_EQ(popup->defPoint->text(), "55");
  EXPECT_EQ(popup->hpPoint->text(), "300");
  EXPECT_EQ(popup->spdPoint->text(), "1.5");
  EXPECT_EQ(popup->movePoint->text(), "30");
  EXPECT_EQ(popup->rangePoint->text(), "62.5");
  EXPECT_EQ(popup->textName->text(), "Made90");
  EXPECT_EQ(popup->textBtnPrice->text(), "12,500");
  EXPECT_EQ(popup->txtArmyName->text(), "Horse");
  EXPECT_TRUE(on(popup->imgArmyBg));
}

// The cell is tested alone, without a popup around it. card() does not make the card owned; a test
// that needs that puts it into CardData::dict itself.
class CardSlotTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    engine::installEngineModules();
    CardData::reset();
    engine::Object* o = engine::Object::create("mainSlot", canvas);
    slot = o->addComponent<CardSlot>();
    for (auto* t : { &slot->textCost1, &slot->textCost2, &slot->textExp, &slot->textName,
                     &slot->textRelationOne, &slot->textRelationTwo, &slot->textMixMsg })
      *t = engine::Object::create("text", o)->addComponent<engine::Text>();
    slot->imgGauge = engine::Object::create("gauge", o)->addComponent<engine::Image>();
    for (auto* h : { &slot->objRelation, &slot->objMix, &slot->imgMixOk, &slot->imgMixNo })
      *h = engine::Object::create("part", o);
    // Called by hand once all the labels and parts are assigned.
    slot->OnStart();
  }
  void TearDown() override {
    CardData::reset();
    ViewTest::TearDown();
  }

  // A card of the master table; owned with `copies` when copies > 0.
  static std::shared_ptr<Card> card(int cost, int relationLevel, int level = 3) {
    auto m = std::make_shared<CardModel>();
    m->id = 501;
    m->type = "army";
    m->grade = 2;
    m->cost = cost;
    m->name1 = "Knight";
    // A relation level of 0 also clears the master row's relation flag, so the two never disagree
    // in these tests.
    m->is_relation = relationLevel > 0 ? 1 : 0;
    CardData::modelDict.set(m->id, m);
    auto c = std::make_shared<Card>();
    c->card_id = m->id;
    c->grade = 2;
    c->level = level;
    c->relation_level = relationLevel;
    c->prev_exp = 10;
    c->exp = 15;
    c->next_exp = 30;
    return c;
  }
  static bool on(const engine::ObjectHandle& o) { return o.get() && o->activeSelf(); }
  template <class T>
  static bool on(const engine::Handle<T>& o) {
    // Component handles are judged by the object they sit on, not by the component's own enabled
    // flag.
    return o.get() && o->object()->activeSelf();
  }

  CardSlot* slot { nullptr };
};

// The border is between 9 and 10. For the cost the label not in use is emptied, while for the
// relation it is switched off.
TEST_F(CardSlotTest, CostAndRelationTakeTheTwoDigitLabelFromTen) {
  struct Case {
    int cost, relation;
    bool costTwo, relationShown, relationTwo;
  };
  for (const Case& c : std::vector<Case> { { 9, 9, false, true, false },
                                           { 10, 10, true, true, true },
                                           { 3, 0, false, false, false } }) {
    SCOPED_TRACE(c.cost);
    slot->Build(card(c.cost, c.relation));
    const std::string cost = "<color=#643e07>" + std::to_string(c.cost) + "</color>";
    EXPECT_EQ(slot->textCost1->text(), c.costTwo ? "" : cost);
    EXPECT_EQ(slot->textCost2->text(), c.costTwo ? cost : "");
    EXPECT_EQ(on(slot->objRelation), c.relationShown);
    // Without a relation the whole group is hidden, so the state of its labels is not looked at.
    if (!c.relationShown) continue;
    EXPECT_EQ(on(slot->textRelationTwo), c.relationTwo);
    EXPECT_EQ(on(slot->textRelationOne), !c.relationTwo);
    EXPECT_EQ((c.relationTwo ? slot->textRelationTwo : slot->textRelationOne)->text(),
              std::to_string(c.relation));
  }
}

// With prev_exp 10, exp 15 and next_exp 30 the counter is 5/20 and the width 5/20 of 140, which is
// 35. At 30/20 the counter runs over but the gauge stops at 140. A step of 0 gives a full gauge
// rather than a division by zero. Level 0 drops the "LV" part of the name.
TEST_F(CardSlotTest, CounterGaugeAndName) {
  struct Case {
    int exp, next, level;
    std::string counter;
    float width;
    std::string name;
  };
  for (const Case& c : std::vector<Case> {
           { 15, 30, 3, "5/20", 35, "LV 3 Knight" },
           { 40, 30, 0, "30/20", 140, "Knight" },
           { 10, 30, 1, "0/20", 0, "LV 1 Knight" },
           { 12, 10, 1, "2/0", 140, "LV 1 Knight" },
       }) {
    SCOPED_TRACE(c.counter);
    auto shown = card(3, 0, c.level);
    shown->exp = c.exp;
    shown->next_exp = c.next;
    slot->Build(shown);
    EXPECT_EQ(slot->textExp->text(), c.counter);
    EXPECT_FLOAT_EQ(slot->imgGauge->object()->width(), c.width);
    EXPECT_FLOAT_EQ(slot->imgGauge->object()->height(), CardSlot::kGaugeHeight);
    // The expected name goes through the same grade formatting, so only the plain text inside it
    // is fixed here.
    EXPECT_EQ(slot->textName->text(), ConstMsg::getCardNameByGrade(c.name, 2));
  }
}

TEST_F(CardSlotTest, TheMixMarkingsByWhatThePlayerHolds) {
  auto shown = card(3, 0);
  slot->BuildMix(1);
  EXPECT_FALSE(on(slot->objMix)) << "without a card nothing happens";
  slot->Build(shown);
  slot->BuildMix(1);
  EXPECT_TRUE(on(slot->objMix));
  EXPECT_TRUE(on(slot->imgMixNo)) << "not owned";
  EXPECT_FALSE(on(slot->imgMixOk));
  // Built anew so the result marking is tried on its own: BuildMixResult takes no required number,
  // as it asks only whether the card is owned.
  slot->Build(shown);
  slot->BuildMixResult();
  EXPECT_TRUE(on(slot->imgMixNo)) << "a result not owned yet";

  // Sets exp to 12 with prev_exp 10, so two copies can be spent; the entry in the dict below is
  // what makes the card owned.
  shown->exp = shown->prev_exp + 2;
  CardData::dict.set(shown->card_id, shown);
  struct Case {
    int required;
    bool ok;
  };
  // Holding exactly the required number is enough: 2 of 2 passes, 2 of 3 does not.
  for (const Case& c : std::vector<Case> { { 2, true }, { 3, false } }) {
    SCOPED_TRACE(c.required);
    slot->Build(shown);
    ASSERT_EQ(shown->getRealCount(), 2);
    slot->BuildMix(c.required);
    EXPECT_EQ(on(slot->imgMixOk), c.ok);
    EXPECT_EQ(on(slot->imgMixNo), !c.ok);
    if (c.ok) {
      EXPECT_EQ(slot->textMixMsg->text(), "OK");
    }
  }
  // The last case left the marking on, so these two calls together must also take it away.
  slot->Build(shown);
  slot->BuildMixResult();
  EXPECT_FALSE(on(slot->objMix)) << "an owned result has no marking";
}

}  // namespace
