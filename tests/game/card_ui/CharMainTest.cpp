// The card tile on an object tree made from its registered children: what
// one redraw shows for a card, the marks, the awakening requirement look
// and which clicks reach the owner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "card_ui/CharMain.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CharListMain.h"
#include "cards/Deploy.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/HandleOps.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"
#include "tests/game/card_ui/CardWidgetTest.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

using Sprites = CharMain::Sprites;

// Drives one CharMain tile through redraws and clicks and reads the outcome from its child widgets
// and its callbacks. The sprite sets hold sprites named by prefix and index, so a name such as
// "grade1" tells which entry the tile picked. A test stores a master row and an owned card with
// card(), shows it with draw(), then looks at texts, active flags, sprites and materials. The tile
// also depends on static state (the click gate, the player, the grey material and the dictionary),
// which SetUp fills before the tile is made and TearDown restores or clears.
Sprites named(const std::string& prefix, int n) {
  Sprites out;
  for (int i = 0; i < n; ++i) {
    engine::AssetRef<engine::Sprite> s;
    s.asset = std::make_shared<engine::Sprite>(prefix + std::to_string(i), nullptr, engine::Rect {});
    out.push_back(s);
  }
  return out;
}

class CharMainTest : public cardtest::CardWidgetTest {
protected:
  void SetUp() override {
    CardWidgetTest::SetUp();
    CharMain::registerType();
    CardData::isCardClick = true;
    L::dict = L::Dict { { "ID_COMMON_CONST_MSG_RESEARCH_BTN_NAME2", "Level" },
                        { "ID_COMMON_CONST_MSG_AWAKE_REQ_LEVEL_LESS", "short" } };
    // The player is swapped in the field itself, not through givePlayer(), so the base class does
    // not know of it and TearDown here has to put the saved one back.
    savedPlayer = PlayerData::player;
    PlayerData::player = std::make_shared<Player>();
    PlayerData::player->tutorial = 1;
    // A material of the test's own, so that comparing pointers tells a greyed graphic from a
    // normal one.
    ImageLoader::grayMaterial = std::make_shared<engine::Material>("grey");
    tile = make();
  }
  void TearDown() override {
    PlayerData::player = savedPlayer;
    ImageLoader::grayMaterial = nullptr;
    L::dict.reset();
    // The gate is static and a test closes it; left shut, it would swallow the clicks of later
    // tests.
    CardData::isCardClick = true;
    CardWidgetTest::TearDown();
  }
  // Fills in by hand what the registered children do not bring: the sprite sets, the arrows and an
  // image on the deploy button. The object is activated last, so whatever the tile does on being
  // shown finds these in place.
  CharMain* make() {
    CharMain* c = CardWidgetTest::make<CharMain>("tile");
    engine::Object* o = c->object();
    // The deck test reads the button's grey material from this image.
    c->btnDeploy.get()->object()->addComponent<engine::Image>();
    c->gradeImages = named("grade", 6);
    c->frameImages = named("frame", 6);
    c->armyImages = named("army", 8);
    c->gaugeImages = named("gauge", 2);
    c->outlineImages = named("outline", 3);
    for (const char* a : { "arrowLevel", "arrowSelect", "arrowDeploy", "arrowTarget", "arrowLevelSel" }) {
      engine::Object* arrow = engine::Object::create(a, o);
      if (std::string(a) == "arrowLevel") c->arrowLevel = arrow;
      if (std::string(a) == "arrowSelect") c->arrowSelect = arrow;
      if (std::string(a) == "arrowDeploy") c->arrowDeploy = arrow;
      if (std::string(a) == "arrowTarget") c->arrowTarget = arrow;
      if (std::string(a) == "arrowLevelSel") c->arrowLevelSel = arrow;
    }
    o->setActive(true);
    return c;
  }
  // Card `id` of `type` with cost and grade, owned with the given experience.
  std::shared_ptr<Card> card(int id, const std::string& type, int cost, int grade, int level,
                             int prev, int exp, int next) {
    // The list grows with each call and is stored as a whole, so a second card keeps the first
    // one's row. A test that uses an id again clears the list first.
    models.push_back(cardtest::cardRow(id, type, cost, grade));
    models.back()->name1 = "N" + std::to_string(id);
    CardData::setModel(models);
    auto c = cardtest::owned(id, grade);
    c->level = level;
    c->prev_exp = prev;
    c->exp = exp;
    c->next_exp = next;
    return c;
  }
  // The order matters: initCard() clears what the previous card left, setCard() hands over the new
  // one, and updateCard() draws it. Deck 1 is the index under which the tests store their decks.
  void draw(const std::shared_ptr<Card>& c, int deck = 1) {
    tile->initCard();
    tile->setCard(1, c, deck);
    tile->updateCard();
  }
  // Looks at the object's own flag, not at its parents, so the answer does not depend on whether
  // the tile itself is shown. An empty handle counts as off.
  static bool on(const auto& h) { return h.get() && h.get()->object()->activeSelf(); }
  static bool onObj(const engine::ObjectHandle& h) { return h.get() && h.get()->activeSelf(); }
  static std::string text(const engine::Handle<engine::Text>& t) { return t.get()->text(); }
  float gaugeWidth() const { return tile->mask.get()->sizeDelta().x; }

  CharMain* tile { nullptr };
  std::vector<std::shared_ptr<CardModel>> models;
  std::shared_ptr<Player> savedPlayer;
};

TEST_F(CharMainTest, OneRedrawShowsExperienceGaugeCostAndName) {
  struct Case {
    const char* what;
    std::string type;
    int cost, level, prev, exp, next;
    std::string expText;
    float width;
    bool levelButton, gaugeAnim;
    int fontSize;
    std::string name;
  };
  // Experience counts from prev_exp: "half way" has gained 150 - 100 = 50 of 200 - 100 = 100, so
  // the gauge is 140 × 0.5 = 70 wide. At the top level next is -1: the text is the gain alone and
  // the gauge is full, yet the level button stays off. A cost of 10 needs the smaller font.
  const std::vector<Case> cases {
    { "top level", "army", 5, 30, 100, 160, -1, "60", 140.f, false, false, 36, "LV 30 N1" },
    { "exp at next", "army", 5, 3, 100, 200, 200, "100/100", 140.f, true, true, 36, "LV 3 N1" },
    { "half way", "army", 9, 3, 100, 150, 200, "50/100", 70.f, false, false, 36, "LV 3 N1" },
    { "nothing gained", "army", 10, 3, 100, 100, 200, "0/100", 0.f, false, false, 22, "LV 3 N1" },
    { "level 0", "army", 5, 0, 0, 0, 10, "0/10", 0.f, false, false, 36, "N1" },
    { "skill card", "skill", 3, 7, 0, 5, 10, "5/10", 70.f, false, false, 36, "N1" },
  };
  for (const Case& k : cases) {
    // Each case uses card id 1 again, so the rows and the store are emptied to keep the last
    // case's card out.
    models.clear();
    CardData::reset();
    auto c = card(1, k.type, k.cost, 2, k.level, k.prev, k.exp, k.next);
    draw(c);
    tile->setSelected();
    SCOPED_TRACE(k.what);
    EXPECT_EQ(text(tile->textExp), k.expText);
    EXPECT_FLOAT_EQ(gaugeWidth(), k.width);
    EXPECT_EQ(on(tile->btnLevel), k.levelButton);
    // The two buttons exclude each other: info shows exactly when level does not.
    EXPECT_EQ(on(tile->btnInfo), !k.levelButton);
    EXPECT_EQ(onObj(tile->aniGauge), k.gaugeAnim);
    EXPECT_EQ(text(tile->txtCost), "<color=#643e07>" + std::to_string(k.cost) + "</color>");
    EXPECT_EQ(tile->txtCost.get()->fontSize(), k.fontSize);
    EXPECT_NE(text(tile->textName).find(k.name), std::string::npos) << text(tile->textName);
    // Grades count from 1 and the sprite sets from 0, so grade 2 takes entry 1.
    EXPECT_EQ(tile->imgGrade.get()->spriteName(), "grade1");
    EXPECT_EQ(tile->imgFrame.get()->spriteName(), "frame1");
    EXPECT_TRUE(on(tile->btnDeploy));
  }
}

TEST_F(CharMainTest, RelationLevelPicksItsText) {
  // The two sides of the bound: 9 is the last level for the first text, 10 the first for the
  // second.
  for (int level : { 9, 10 }) {
    models.clear();
    auto c = card(1, "army", 1, 1, 1, 0, 0, 10);
    models.back()->is_relation = 1;
    c->relation_level = level;
    draw(c);
    tile->viewRelation();
    EXPECT_TRUE(onObj(tile->objRelation));
    EXPECT_EQ(on(tile->textRelationOne), level < 10) << level;
    EXPECT_EQ(on(tile->textRelationTwo), level >= 10) << level;
    EXPECT_EQ(text(level < 10 ? tile->textRelationOne : tile->textRelationTwo), std::to_string(level));
  }
}

TEST_F(CharMainTest, DeckEntryWithConditionCountsAsDeployedAndGreysTheButton) {
  auto c = card(7, "skill", 1, 1, 1, 0, 0, 10);
  card(8, "army", 1, 1, 1, 0, 0, 10);
  // Entries are split by commas and an id ends at the bar, so "7|2" is card 7. In "3,17,70|1" the
  // digit 7 occurs only inside other ids, which must not match.
  for (const std::string deck : { "3,7|2,0", "7", "3,17,70|1", "" }) {
    auto d = std::make_shared<Deploy>();
    d->set(1, deck);
    CardData::setDeployOne(d);
    draw(c);
    const bool expected = deck == "3,7|2,0" || deck == "7";
    EXPECT_EQ(tile->getDeployedStatus(), expected) << deck;
    EXPECT_EQ(tile->btnDeploy.get()->isInteractable(), !expected) << deck;
    EXPECT_EQ(tile->btnDeploy.get()->object()->getComponent<engine::Image>()->material() ==
                  ImageLoader::grayMaterial,
              expected)
        << deck;
  }
  // A deployed card's deploy button does nothing.
  int reported = 0;
  tile->setCallback([&](int, CharMain*) { ++reported; }, nullptr);
  auto d = std::make_shared<Deploy>();
  d->set(1, "7|3");
  CardData::setDeployOne(d);
  draw(c);
  // For a free card this click reports an order and hides the tile; here neither may happen.
  tile->onClickDeploy();
  EXPECT_EQ(reported, 0);
  EXPECT_TRUE(tile->object()->activeSelf());
}

TEST_F(CharMainTest, LockAndCoverAndMissingRows) {
  tile->initCard();
  tile->viewLickOrEmpty(1);
  EXPECT_TRUE(tile->getIsLock());
  // 0 marks an empty place: the lock picture shows, but the tile is not locked and chkSelected()
  // holds, which is how a place open to a card is recognised.
  tile->viewLickOrEmpty(0);
  EXPECT_FALSE(tile->getIsLock());
  EXPECT_FALSE(on(tile->imgCover));
  EXPECT_TRUE(on(tile->imgLock));
  EXPECT_TRUE(tile->chkSelected());
  tile->initCard();
  EXPECT_FALSE(on(tile->imgLock));

  // A card without master row leaves the tile cleared.
  auto ghost = cardtest::owned(99, 1);
  // Card 99 is owned but has no row in the store, so nothing is drawn after initCard() has cleared
  // the tile.
  draw(ghost);
  EXPECT_FALSE(on(tile->imgGrade));
  EXPECT_FALSE(on(tile->textName));
  EXPECT_FALSE(on(tile->btnDeploy));

  // A grade outside the sprite set draws no picture.
  auto odd = card(5, "army", 1, 9, 1, 0, 0, 10);
  // Grade 9 would be entry 8 of a set of six; the pictures stay empty and the rest of the card is
  // still drawn.
  draw(odd);
  EXPECT_FALSE(tile->imgGrade.get()->hasSprite());
  EXPECT_FALSE(tile->imgFrame.get()->hasSprite());
  EXPECT_TRUE(on(tile->textName));

  // A skill card's grade counts from 1001: 1002 takes the second badge (entry 1).
  auto skill = card(6, "skill", 1, 1002, 1, 0, 0, 10);
  draw(skill);
  EXPECT_EQ(tile->imgGrade.get()->spriteName(), "grade1");
  EXPECT_EQ(tile->imgFrame.get()->spriteName(), "frame1");
}

TEST_F(CharMainTest, AwakeningRequirementMarks) {
  struct Case {
    int level;
    bool ok, no;
    std::string text;
  };
  // The required level itself is enough: 30 passes and 29 fails. Level 0 gets neither mark nor
  // text, only the grey frame.
  for (const Case& k : std::vector<Case> { { 29, false, true, "Level short" },
                                           { 30, true, false, "OK" },
                                           { 0, false, false, "" } }) {
    models.clear();
    auto c = card(3, "army", 1, 1, k.level, 0, 0, 10);
    draw(c);
    tile->reqAwakeLevel = 30;
    // Blanked so that the empty text expected at level 0 cannot be confused with a text from an
    // earlier case.
    engine::setText(tile->textAwake, "");
    tile->procAwake();
    EXPECT_EQ(on(tile->imgAwakeOk), k.ok) << k.level;
    EXPECT_EQ(on(tile->imgAwakeNo), k.no) << k.level;
    EXPECT_EQ(text(tile->textAwake), k.text) << k.level;
    const bool grey = tile->imgFrame.get()->material() == ImageLoader::grayMaterial;
    EXPECT_EQ(grey, k.level == 0) << k.level;
  }
  tile->reqAwakeLevel = 0;
}

TEST_F(CharMainTest, ClicksReachTheOwner) {
  std::vector<int> got;
  int unselected = 0;
  auto c = card(1, "army", 1, 1, 1, 0, 0, 10);
  draw(c);
  tile->setCallback([&](int d, CharMain*) { got.push_back(d); }, [&] { ++unselected; });
  tile->onClickCard();
  EXPECT_EQ(got, std::vector<int>({ 1 }));
  EXPECT_EQ(unselected, 1);

  // In deploy status the same click means choosing this place, so it reports kPlaceClicked instead
  // of the value before.
  tile->setStatusDeploy(1);
  tile->onClickCard();
  tile->onClickChange();
  EXPECT_EQ(got, std::vector<int>({ 1, CharMain::kPlaceClicked, CharMain::kChangeConfirm }));

  // Closed gate or lock: nothing.
  CardData::isCardClick = false;
  tile->onClickCard();
  tile->onClickChange();
  CardData::isCardClick = true;
  tile->viewAbleChange();
  tile->onClickCard();
  // Still three reports: the closed gate stopped both clicks, and the lock set by viewAbleChange()
  // stopped the card click.
  EXPECT_EQ(got.size(), 3u);
  tile->onClickChange();  // the change button ignores the lock
  EXPECT_EQ(got.size(), 4u);
  tile->hideAbleChange();

  tile->setStatusDeploy(0);
  // Ordering a deployment reports first to the owner's callback and leaves the tile in deploy
  // status and hidden.
  tile->onClickDeploy();
  EXPECT_EQ(got.back(), CharMain::kDeployOrder);
  EXPECT_TRUE(tile->getStatusDeploy());
  EXPECT_FALSE(tile->object()->activeSelf());

  // Hiding a tile reopens the gate.
  tile->object()->setActive(true);
  // The deploy click above hid the tile, so it was shown again first: only a change from active to
  // inactive runs the hiding code. Without the reopening, a tile hidden while the gate is shut
  // would leave it shut for the others.
  CardData::isCardClick = false;
  tile->object()->setActive(false);
  EXPECT_TRUE(CardData::isCardClick);
}

TEST_F(CharMainTest, CardListWidgetResetsItsTiles) {
  // CharListMain holds plain objects and reaches the tiles through its hooks; without this call
  // init() would have no link to CharMain.
  CharMain::installListHook();
  auto c = card(1, "army", 1, 1, 1, 0, 0, 10);
  draw(c);
  engine::Object* list = engine::Object::create("list");
  auto* holder = list->addComponent<CharListMain>();
  holder->charCards = { tile->object() };
  holder->init();
  EXPECT_FALSE(tile->getCard());
  EXPECT_FALSE(on(tile->textName));
  // The hooks are static, so they are emptied to keep this test's link out of later ones.
  CharListMain::hooks = {};
}

}  // namespace
