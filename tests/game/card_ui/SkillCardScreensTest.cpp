// The skill card detail popup, the sale slider, the release question, the
// condition rows, the deck tile and the comparison panel, each on a small
// object tree built from its registered children.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "card_ui/CardDiff.h"
#include "card_ui/CardStats.h"
#include "card_ui/CardSkillInfo.h"
#include "card_ui/DeploySlot.h"
#include "card_ui/ReleasePopup.h"
#include "card_ui/SellSkillPopup.h"
#include "card_ui/SkillCondPopup.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "cards/TraitModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "growth/ResearchData.h"
#include "protocol/Setting.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "title/TextureLoader.h"
#include "tests/game/card_ui/CardWidgetTest.h"

namespace {

using cardtest::fireballResearch;
using cardtest::skill;

// Builds card popups and tiles on small object trees and checks the texts, sizes, colours and
// states they end up with. SetUp registers the types and installs a short dictionary, whose
// templates explain expected strings such as "max 30" and "grade 3". The helpers skillCard() and
// army() add master rows to the fixture's lists and hand the whole lists to CardData, so cards
// made earlier in a test stay known. A test usually creates a widget, sets its fields, calls a
// build method and reads the result. Locale, dictionary and research data are static, so TearDown
// puts them back.
class SkillCardScreensTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    ResearchData::reset();
    CardSkillInfo::registerType();
    SellSkillPopup::registerType();
    ReleasePopup::registerType();
    SkillCondSlot::registerType();
    SkillCondPopup::registerType();
    DeploySlot::registerType();
    CardDiff::registerType();
    // Saved before any test body runs, because the grade name test overwrites the static locale.
    savedLocale = Setting::locale;
    L::dict = L::Dict { { "ID_POPUP_CARD_SKILL_INFO_MSG_MAX_STAT_INFO", "max $0" },
                        { "ID_COMMON_GRADE_MSG_GRADE_DESC_NOTICE", "grade $0" },
                        { "ID_PAGE_DEPLOY_MSG_NEED_TALENT_ALERT", "need" },
                        { "ID_COMMON_CONST_MSG_RESEARCH_BTN_NAME_LABEL", "top" } };
  }
  void TearDown() override {
    Setting::locale = savedLocale;
    L::dict.reset();
    ResearchData::reset();
    CardWidgetTest::TearDown();
  }
  // Skill card `id` with its row, owned at `level` unless level is 0.
  std::shared_ptr<Card> skillCard(int id, SkillModel row, int level, int grade = 1) {
    models.push_back(cardtest::cardRow(id, "skill", 3, grade));
    CardData::setModel(models);
    row.card_id = id;
    skills.push_back(std::make_shared<SkillModel>(row));
    CardData::setSkillModel(skills);
    if (level == 0) return nullptr;
    auto c = cardtest::owned(id, grade);
    c->level = level;
    return c;
  }
  // The object at a slash path under root, made level by level.
  static engine::Object* at(engine::Object* root, const std::string& path) {
    engine::Object* o = root;
    std::size_t from = 0;
    while (from <= path.size()) {
      const std::size_t to = std::min(path.find('/', from), path.size());
      const std::string name = path.substr(from, to - from);
      engine::Object* next = o->tryFind(name);
      o = next ? next : engine::Object::create(name, o);
      from = to + 1;
    }
    return o;
  }
  static std::string text(const engine::Handle<engine::Text>& t) {
    return t ? t->text() : std::string("<none>");
  }

  std::string savedLocale;
  std::vector<std::shared_ptr<CardModel>> models;
  std::vector<std::shared_ptr<SkillModel>> skills;
};

TEST_F(SkillCardScreensTest, EffectTextsScaleRoundAndTakeTheBonus) {
  struct Case {
    SkillModel row;
    float ratio;
    const char* text;
  };
  // 0.34375 is exact in binary: 34.375 percent.
  const Case cases[] = {
    { skill(12.5f, 0.5f), 0, "12|50" },             // a whole number skill truncates
    { skill(3.0f, 0.25f), 0, "3|25" },              // 3.0 is written "3"
    { skill(0.34375f, 0.1f, "Invincible"), 0, "34.37|10" },  // scale 100: two decimals
    { skill(0.34375f, 0.1f), 0, "34.3|10" },        // scale 10: one decimal
    { skill(12.5f, 0.5f), 0.1f, "13.2|50" },        // the bonus on the truncated amount
    { skill(0.25f, 0.5f), 0.5f, "37.5|50" },
    { skill(12.5f, 0.5f, "fireball", 1), 0, "7|$1" },  // awake 1: the level in "$0"
  };
  // The level passed is 7 throughout, but it shows up just in the awake 1 row, where it replaces
  // the base number.
  for (const Case& c : cases)
    EXPECT_EQ(CardSkillInfo::effectText(c.row, 7, c.ratio), c.text) << c.row.base_num;
}

// JP has fixed letter names for the grades, and 6 lies past them and gives an empty name. KO fills
// the "grade $0" text from the dictionary.
TEST_F(SkillCardScreensTest, GradeNamesFollowTheLocale) {
  Setting::locale = "JP";
  EXPECT_EQ(CardSkillInfo::gradeName(1), "N");
  EXPECT_EQ(CardSkillInfo::gradeName(5), "SSR");
  EXPECT_EQ(CardSkillInfo::gradeName(6), "");
  Setting::locale = "KO";
  EXPECT_EQ(CardSkillInfo::gradeName(3), "grade 3");
}

TEST_F(SkillCardScreensTest, DetailViewGaugePricesAndPrefixes) {
  // A research bonus of 0.1 turns the truncated 12 into the 13.2 expected below.
  fireballResearch(0.1f);
  auto card = skillCard(2001, skill(12.5f, 0.5f), 4);
  CardSkillInfo* p = make<CardSkillInfo>("artifice_info");
  p->onStart();
  p->imgGauge->setSize(100, 20);
  p->gaugeHeight = 20;
  p->ownCard = card;

  // Levelling: prefixes, the research bonus, the gauge share.
  card->prev_exp = 10;
  card->exp = 15;
  card->next_exp = 20;
  card->up_cost = 1500;
  p->Build();
  EXPECT_EQ(text(p->textTalent1), "LV 4 13.2|50");
  // The next level has the same figures because this skill's amount does not grow with the level;
  // the prefix is what differs.
  EXPECT_EQ(text(p->textTalent2), "LV 5 13.2|50");
  EXPECT_EQ(text(p->textExp), "5/10");
  EXPECT_FLOAT_EQ(p->imgGauge->width(), 130.0f);
  EXPECT_EQ(text(p->textPrice), "1,500");
  EXPECT_TRUE(p->btnLevelup->interactable());

  // No experience within the level: an empty gauge.
  card->exp = 10;
  p->Build();
  EXPECT_FLOAT_EQ(p->imgGauge->width(), 0.0f);

  // A level spanning nothing is full once anything is gained.
  card->next_exp = 10;
  card->exp = 11;
  p->Build();
  EXPECT_FLOAT_EQ(p->imgGauge->width(), 260.0f);

  // The top level: full gauge, cur alone, "MAX", no prefix and no bonus.
  card->next_exp = -1;
  card->exp = 14;
  p->Build();
  EXPECT_FLOAT_EQ(p->imgGauge->width(), 260.0f);
  EXPECT_EQ(text(p->textExp), "4");
  EXPECT_EQ(text(p->textPrice), "MAX");
  EXPECT_EQ(text(p->textBtnName), "top");
  EXPECT_EQ(text(p->textTalent1), "12|50");
  EXPECT_EQ(text(p->textTalent2), "");
  EXPECT_FALSE(p->btnLevelup->interactable());
  EXPECT_FALSE(p->nextArrow->activeSelf());

  // The information view: "LV 1", no next text, no button.
  p->info = 1;
  card->next_exp = 20;
  p->Build();
  EXPECT_EQ(text(p->textTalent1), "LV 1 13.2|50");
  EXPECT_FALSE(p->textTalent2->enabled());
  EXPECT_FALSE(p->btnLevelup->object()->activeSelf());
}

TEST_F(SkillCardScreensTest, CardNotOwnedShowsItsGradesTopLevelAndTheNote) {
  skillCard(2002, skill(12.5f, 0.5f), 0, 2);
  // The grade row for skill cards of grade 2 sets the top level of 30 that the unowned card is
  // shown at.
  CardData::setCardMaxModel({ cardtest::gradeRow("skill", 2, 30) });
  auto given = std::make_shared<Card>();
  // Only the id is given; grade 2 and level 30 must come from the master rows during Build.
  given->card_id = 2002;
  CardSkillInfo* p = make<CardSkillInfo>("artifice_info");
  p->onStart();
  p->ownCard = given;
  p->Build();
  ASSERT_NE(p->ownCard, nullptr);
  EXPECT_FALSE(p->ownCard->is_exist);
  EXPECT_EQ(p->ownCard->level, 30);
  EXPECT_EQ(p->ownCard->grade, 2);
  EXPECT_TRUE(p->maxStatInfo->activeSelf());
  EXPECT_EQ(text(p->textMaxStatInfo), "max 30");
  EXPECT_FALSE(p->btnLevelup->object()->activeSelf());
  EXPECT_EQ(text(p->textPrice), "MAX");
}

TEST_F(SkillCardScreensTest, MissingSkillRowLeavesTheEffectTextsEmpty) {
  // The card has a master row but no skill row, which is the gap under test.
  models.push_back(cardtest::cardRow(2003, "skill", 3, 1));
  CardData::setModel(models);
  auto card = cardtest::owned(2003, 1);
  card->level = 2;
  card->next_exp = 10;
  CardSkillInfo* p = make<CardSkillInfo>("artifice_info");
  p->onStart();
  p->ownCard = card;
  // Text left from an earlier card, so the check proves that Build clears it.
  p->textTalent1->setText("old");
  p->Build();
  EXPECT_EQ(text(p->textTalent1), "");
  EXPECT_EQ(text(p->textTalent2), "");
  EXPECT_EQ(text(p->textDetail), "");
}

TEST_F(SkillCardScreensTest, ArrowsWalkTheListAndStopAtBothEnds) {
  auto a = skillCard(2001, skill(1, 0), 1);
  auto b = skillCard(2002, skill(2, 0), 2);
  CardSkillInfo* p = make<CardSkillInfo>("artifice_info");
  p->onStart();
  p->ownCard = a;
  p->onClickArrow(1);  // no list: nothing
  EXPECT_EQ(p->ownCard, a);
  p->cardList = { a, b };
  // The arrows depend on this flag together with cardList; before both are set, a press changes
  // nothing.
  p->hasList = true;
  p->onClickArrow(-1);
  EXPECT_EQ(p->listIndex, 0);
  EXPECT_EQ(p->ownCard->card_id, 2001);
  p->onClickArrow(1);
  // The second press comes at the last entry and stays there, without wrapping to the first.
  p->onClickArrow(1);
  EXPECT_EQ(p->listIndex, 1);
  EXPECT_EQ(p->ownCard->card_id, 2002);
}

// The same Invincible row reads 34.37 in effectText, but the overlay cuts it to one decimal and
// adds the percent sign.
TEST_F(SkillCardScreensTest, LevelUpOverlayUsesScaleTenWithAPercentSign) {
  auto card = skillCard(2001, skill(0.34375f, 0.1f, "Invincible"), 5);
  CardSkillInfo* p = make<CardSkillInfo>("artifice_info");
  p->onStart();
  p->onEffect(card);
  EXPECT_FALSE(p->enableClick);
  EXPECT_TRUE(p->objLevelUp->activeSelf());
  EXPECT_EQ(text(p->textLevelUpLevel), "Level 5");
  EXPECT_EQ(text(p->textNamef), "|$1");
  EXPECT_EQ(text(p->textCurValue), "34.3%");
  EXPECT_EQ(text(p->textNextValue), "34.3%");

  // With awake 1 the value follows the level, so the two figures differ by one, while the pair
  // above is equal.
  auto whole = skillCard(2002, skill(3.0f, 0, "fireball", 1), 4);
  p->onEffect(whole);
  EXPECT_EQ(text(p->textCurValue), "3");
  EXPECT_EQ(text(p->textNextValue), "4");
}

TEST_F(SkillCardScreensTest, SaleSliderStepsDragsAndCounts) {
  skillCard(2001, skill(1, 0), 0);
  CardData::setCardMaxModel({ [] {
    auto g = cardtest::gradeRow("skill", 1);
    // The price of one unit; it makes the two units chosen later worth 3000.
    g->towermedal = 1500;
    return g;
  }() });
  SellSkillPopup* p = make<SellSkillPopup>("sellskill");
  p->skillLVExp->setSize(10, 24);

  auto card = cardtest::owned(2001, 1);
  // No experience: one unit; a step up is the full sale; the mark capped at 380.
  p->setCard(card);
  EXPECT_EQ(p->total, 1);
  EXPECT_EQ(p->exp, 0);
  EXPECT_EQ(p->lvExp, 1);
  EXPECT_FLOAT_EQ(p->skillLVExp->width(), 380.0f);
  // With nothing gained in the level the part maximum is 0, so a step up goes straight to the
  // total of 1.
  p->changeCurExp(1);
  EXPECT_EQ(p->curExp, 1);

  card->exp = 10;
  card->prev_exp = 6;
  p->setCard(card);
  // The total is exp + 1 = 11 and the part maximum exp - prev_exp = 4. Setting the card again also
  // returns the chosen amount to 0.
  EXPECT_EQ(p->total, 11);
  EXPECT_EQ(p->exp, 4);
  EXPECT_EQ(p->curExp, 0);
  struct Step {
    int by, then;
  };
  // Amounts from 0 to 4 and the full 11 can be chosen, nothing between. From 4 a step up gives 5
  // and moves on to 11; from 11 a step down gives 10 and drops to 4. A step of -20 stops at 0.
  for (const Step s : { Step { -1, 0 }, Step { 4, 4 }, Step { 1, 11 }, Step { -1, 4 },
                        Step { 1, 11 }, Step { -20, 0 } }) {
    p->changeCurExp(s.by);
    EXPECT_EQ(p->curExp, s.then) << s.by;
  }
  p->changeCurExp(2);
  // The track is 386 wide for 11 units, so 2 units put the button at about 70.2.
  EXPECT_FLOAT_EQ(p->skillExpButton->anchoredPosition().x, 2 * 386.0f / 11);
  EXPECT_FLOAT_EQ(p->skillExpGauge->height(), 24.0f);
  EXPECT_EQ(text(p->txtSkillExp), "2/11");
  EXPECT_EQ(text(p->txtSkillTotalValue), "3000");  // no group separators

  // 300 * 11 / 386 is about 8.5, cut to 8, which is past 4 and so becomes 11. The gauge keeps the
  // dragged 300 and does not jump to the end.
  p->dragTo(300);  // 8 units lie past the part maximum: the whole
  EXPECT_EQ(p->curExp, 11);
  EXPECT_FLOAT_EQ(p->skillExpGauge->width(), 300.0f);
  // 100 * 11 / 386 is about 2.6 to 2.9, cut to 2, which is within the part maximum and stays as it
  // is.
  p->dragTo(100);
  EXPECT_EQ(p->curExp, 2);
  // Positions outside the track are held to its ends, 0 here and 386 for the drag to 500 below.
  p->dragTo(-5);
  EXPECT_EQ(p->curExp, 0);
  EXPECT_FLOAT_EQ(p->skillExpButton->anchoredPosition().x, 0.0f);
  p->dragTo(500);
  EXPECT_EQ(p->curExp, 11);
  EXPECT_FLOAT_EQ(p->skillExpButton->anchoredPosition().x, 386.0f);

  // A bad answer: experience below the level's start.
  card->exp = 3;
  card->prev_exp = 6;
  // The gain 3 - 6 is held at 0, while the total is still 3 + 1 = 4. With exp at -5 the total is
  // held at 1, so it never reaches zero as a divisor.
  p->setCard(card);
  EXPECT_EQ(p->exp, 0);
  EXPECT_EQ(p->total, 4);
  card->exp = -5;
  p->setCard(card);
  EXPECT_EQ(p->total, 1);
}

TEST_F(SkillCardScreensTest, ReleaseStarsAreCappedByTheRow) {
  ReleasePopup* p = make<ReleasePopup>("Release");
  // Three stars make up the row, so the 7 asked for below must stop at the third.
  for (int i = 0; i < 3; ++i)
    p->star_group.emplace_back(
        engine::Object::create("s" + std::to_string(i), p->starGroupObject.get())
            ->addComponent<engine::RawImage>());
  p->clear();
  p->setStar(0);
  for (const auto& s : p->star_group) EXPECT_FALSE(s->enabled());
  p->setStar(2);
  EXPECT_TRUE(p->star_group[1]->enabled());
  EXPECT_FALSE(p->star_group[2]->enabled());
  p->setStar(7);  // more than the row holds
  for (const auto& s : p->star_group) EXPECT_TRUE(s->enabled());
}

TEST_F(SkillCardScreensTest, ReleaseAnswersRunWithTheIndex) {
  ReleasePopup* p = make<ReleasePopup>("Release");
  std::vector<std::string> got;
  p->index = 12;
  p->callback = [&](int i) { got.push_back("yes " + std::to_string(i)); };
  p->onClickEnter();
  // The no answer is optional: onNo has to test it before the call, and nothing is added to got.
  p->callback2 = nullptr;
  p->onNo();  // without a no answer it only closes
  p->callback2 = [&] { got.push_back("no"); };
  p->onNo();
  EXPECT_EQ(got, (std::vector<std::string> { "yes 12", "no" }));
}

TEST_F(SkillCardScreensTest, ConditionRowsChooseSkipMissingIdsAndRestoreOnClose) {
  SkillCondPopup* p = make<SkillCondPopup>("pvp_skill_cond");
  for (int id = 1; id <= 4; ++id) {
    engine::Object* o = engine::Object::create("row" + std::to_string(id), p->object());
    SkillCondSlot* r = o->addComponent<SkillCondSlot>();
    // The children must exist before Build, which writes the condition text into them.
    engine::SceneLoader::createExpected(*o);
    auto m = std::make_shared<SkillCondModel>();
    m->id = id;
    m->detail = "cond " + std::to_string(id);
    r->Build(m);
    r->initMB(p);
    // Ids count from 1 and the list from 0; row() takes the id.
    p->listSkillCondSlot[id - 1] = engine::Handle<SkillCondSlot>(r);
  }
  p->skillCondId = p->orgSkillCondId = 3;
  // Setting the fields above does not change how a row looks, so row 3 is pressed by hand to match
  // them.
  p->row(3)->pressSlot(true);
  EXPECT_EQ(text(p->row(2)->textDetailPress), "cond 2");

  // The click reaches the popup that initMB() gave the row; the popup takes over the id and
  // releases row 3.
  p->row(2)->onClick();
  EXPECT_EQ(p->skillCondId, 2);
  EXPECT_TRUE(p->row(2)->pressed());
  EXPECT_FALSE(p->row(3)->pressed());
  EXPECT_TRUE(p->row(2)->textDetailPress->enabled());
  EXPECT_FALSE(p->row(2)->textDetail->enabled());

  p->setSkillCondId(9);  // no such row: no look changes, the id is kept
  EXPECT_EQ(p->skillCondId, 9);
  // The former row is released even though no row takes over, so an unknown id leaves row 2
  // unpressed.
  EXPECT_FALSE(p->row(2)->pressed());

  // Closing goes back to orgSkillCondId, 3, and drops the choice made since.
  p->onClose();
  EXPECT_TRUE(p->row(3)->pressed());
  for (int id : { 1, 2, 4 }) EXPECT_FALSE(p->row(id)->pressed()) << id;
}

TEST_F(SkillCardScreensTest, DeckTileCostDigitsAndBuilders) {
  // The pair names the pictures of the tens and the units; below ten the first holds the single
  // digit and the second is empty.
  EXPECT_EQ(DeploySlot::costDigits(10), std::make_pair(std::string("r1"), std::string("r0")));
  EXPECT_EQ(DeploySlot::costDigits(9), std::make_pair(std::string("r9"), std::string()));
  EXPECT_EQ(DeploySlot::costDigits(23), std::make_pair(std::string("r2"), std::string("r3")));

  models = { cardtest::cardRow(1, "army", 10), cardtest::cardRow(2, "skill", 4) };
  CardData::setModel(models);
  auto cond = std::make_shared<SkillCondModel>();
  cond->id = 2;
  cond->detail = "below half";
  CardData::setSkillCondModel({ cond });
  engine::Object* o = engine::Object::create("slot");
  // The tile's parts have to stand in the tree before Init() is called on it.
  for (const char* part : { "img_bg", "img_frame", "img_army", "cost_one/img_cost",
                            "cost_two/img_cost1", "cost_two/img_cost2", "img_se_bg" })
    at(o, part)->addComponent<engine::Image>();
  at(o, "img_char")->addComponent<engine::RawImage>();
  for (const char* part : { "text_name", "text_detail", "btn_skill_cond/txt_skill_cond" })
    at(o, part)->addComponent<engine::Text>();
  // This object came into being as the parent of txt_skill_cond in the loop above, so the lookup
  // must follow that loop.
  o->tryFind("btn_skill_cond")->addComponent<engine::Button>();
  DeploySlot* tile = o->addComponent<DeploySlot>();
  tile->Init();

  // Card 2 is owned and card 1 is not, which separates the cases below.
  auto card = cardtest::owned(2, 1);
  card->level = 7;
  // Card 2 costs 4, a single digit, so the one digit group is shown.
  tile->Build(2, 2);
  EXPECT_EQ(tile->getCardInfo(), 2);
  EXPECT_EQ(tile->getSkillCondId(), 2);
  EXPECT_EQ(text(tile->txt_skill_cond), "below half");
  EXPECT_TRUE(tile->objCost1->activeSelf());
  EXPECT_FALSE(tile->objCost2->activeSelf());

  tile->setSkillCondId(3);  // remembered, not drawn
  EXPECT_EQ(tile->getSkillCondId(), 3);
  EXPECT_EQ(text(tile->txt_skill_cond), "below half");

  tile->Build(0, 2);  // no card id: unchanged
  tile->Build(99, 2);  // no master row: unchanged
  EXPECT_EQ(tile->getCardInfo(), 2);

  // The condition 4 passed in is dropped together with the card, and the tile goes back to
  // condition 1.
  tile->Build(1, 4);  // not owned: a cleared tile with condition 1
  EXPECT_EQ(tile->getCardInfo(), 0);
  EXPECT_EQ(tile->getSkillCondId(), 1);
  EXPECT_EQ(tile->getCardInfoObj(), nullptr);

  // Unlike Build, this draws a card the player does not own; its cost of 10 brings up the two
  // digit group.
  tile->BuildGuildMember(1);  // not owned: "LV 1" and two digits
  EXPECT_NE(text(tile->textName).find("LV 1"), std::string::npos);
  EXPECT_TRUE(tile->objCost2->activeSelf());
  EXPECT_FALSE(tile->objCost1->activeSelf());

  tile->BuildCollection(2);
  EXPECT_EQ(text(tile->textName), "");
}

// Adds army cards to the fixture for comparing two cards: Build() takes the card shown and
// BuildDiff() the one it is measured against.
class CardDiffTest : public SkillCardScreensTest {
protected:
  // The card is owned at grade 1 and level 1 with one trait, so two cards differ just in the
  // figures passed in.
  std::shared_ptr<Card> army(int id, float atk, float range, float aspd, float speed) {
    auto row = cardtest::cardRow(id, "army");
    row->trait_count = 1;
    models.push_back(row);
    CardData::setModel(models);
    auto a = cardtest::armyRow(id, "sword");
    a->base_atk = atk;
    a->range = range;
    a->attack_speed = aspd;
    a->speed = speed;
    armies.push_back(a);
    CardData::setArmyModel(armies);
    auto c = cardtest::owned(id, 1);
    c->level = 1;
    return c;
  }
  std::vector<std::shared_ptr<ArmyModel>> armies;
};

TEST_F(CardDiffTest, ArrowsMarkOnlyTheFiguresThatDiffer) {
  auto a = army(1, 100, 5, 20, 20);
  auto b = army(2, 100, 3, 20, 20);
  CardDiff* d = make<CardDiff>("diff");
  d->Build(a);
  // Range 5 against 3 is the one difference. The higher figure is blue, an equal one brown, and
  // after the swap below the lower one is red.
  d->BuildDiff(b);
  EXPECT_FALSE(d->imgArrowAtk->enabled());
  EXPECT_TRUE(d->imgArrowRange->enabled());
  EXPECT_EQ(d->textAtk->color(), Number::hexToColor(CardDiff::kBrown));
  EXPECT_EQ(d->textRange->color(), Number::hexToColor(CardDiff::kBlue));
  d->Build(b);
  d->BuildDiff(a);
  EXPECT_EQ(d->textRange->color(), Number::hexToColor(CardDiff::kRed));

  // A skill card has no army figures to compare, so the arrows and the attack text are off, and
  // the talent text carries the skill effect instead.
  auto s = skillCard(3, skill(12.5f, 0.5f), 1);
  d->Build(s);
  d->BuildDiff(a);
  for (const auto* arrow : { &d->imgArrowAtk, &d->imgArrowHp, &d->imgArrowDef, &d->imgArrowSpd,
                             &d->imgArrowMove, &d->imgArrowRange })
    EXPECT_FALSE((*arrow)->enabled());
  EXPECT_FALSE(d->textAtk->enabled());
  EXPECT_EQ(text(d->textTalnet), "12|50");
}

TEST_F(CardDiffTest, SpeedClassesDecideTheSpeedArrows) {
  // The attack speed figure is better when lower, with 40 still in the faster class; move speed is
  // better when higher, with 18 still in it.
  EXPECT_EQ(CardStats::attackSpeed(40).rank, 4);
  EXPECT_EQ(CardStats::attackSpeed(40.5f).rank, 2);
  EXPECT_EQ(CardStats::moveSpeed(18).rank, 4);
  EXPECT_EQ(CardStats::moveSpeed(17.9f).rank, 2);
  auto fast = army(1, 100, 5, 40, 18);
  auto slow = army(2, 100, 5, 40.5f, 17.9f);
  CardDiff* d = make<CardDiff>("diff");
  d->Build(fast);
  d->BuildDiff(slow);
  // Blue marks the better class, so 40 counts as better than 40.5 although the number is smaller.
  EXPECT_EQ(d->textSpd->color(), Number::hexToColor(CardDiff::kBlue));
  EXPECT_EQ(d->textMove->color(), Number::hexToColor(CardDiff::kBlue));
}

TEST_F(CardDiffTest, TalentLinesFollowTheTalentCount) {
  auto a = army(1, 100, 5, 20, 20);
  CardDiff* d = make<CardDiff>("diff");
  d->Build(a);
  EXPECT_EQ(text(d->textTalnet), "-\n-\n-");
  // The row is shared with CardData through its pointer, so the new count takes effect without
  // setting the models again. The second talent line then changes from "-" to the dictionary's
  // "need".
  models[0]->trait_count = 2;
  d->Build(a);
  EXPECT_EQ(text(d->textTalnet), "-\nneed\n-");
}

}  // namespace
