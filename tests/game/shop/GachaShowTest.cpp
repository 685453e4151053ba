// The draw show on the frame clock, from input a test sets: the box and
// the start button after the zoom, a reveal per result whose waits follow
// the scroll grade, next ignored while one runs; the result screen's retry
// buttons and keys by the player's state, and the flip of a multi-draw's
// extra reward in its own cell.

#include "tests/game/shop/GachaLoopbackSupport.h"

#include "cards/Card.h"
#include "cards/CardData.h"
#include "shop/GachaCardSlot.h"

#include <fstream>
#include <sstream>

#include "engine/anim/SkeletonComponent.h"
#include "engine/io/Resources.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "purchase/InfoPopups.h"
#include "shop/GachaGradeImages.h"

namespace {

using namespace shoptest;

// One step of the frame clock. Times in these tests are frame counts multiplied by this, so they
// do not depend on how fast the machine runs.
constexpr float kDt = 1.0f / 60.0f;

// Opens the show without a request: the tests fill the static input that a draw answer would have
// filled, then load the page. The input has to be complete before the page loads, since the show
// reads it while setting itself up.
class GachaShowTest : public GachaLoopbackTest {
protected:
  // Row 10 (cash, card pool) drawn: cards 1001 (scroll 1) and 1003 (scroll
  // 3), a "Card" reward at position 1.
  Gacha* openShow(bool withReward = false) {
    // Card 1003 is made and stored here, as both the card list and the reward refer to it by id.
    // Card 1001 is looked up in the stored cards.
    auto mage = std::make_shared<Card>();
    mage->card_id = 1003;
    CardData::setOne(mage);
    // The last id tells the show which row was drawn. The row's cost type picks the box, and a
    // retry from the result screen asks for the same row.
    GachaLogic::lastId = 10;
    GachaData::setGachaCallback([](const std::shared_ptr<Card>&) {}, nullptr, nullptr);
    GachaInput::initCardList();
    GachaInput::addGachaCard(CardData::get(1001, true), 1);
    GachaInput::addGachaCard(mage, 1);
    // Cards and rewards are static and outlive a show, so both are emptied first. Otherwise a
    // reward from an earlier show would appear in one opened without any.
    GachaInput::initGachaRewards();
    if (withReward) {
      auto reward = std::make_shared<GachaReward>();
      reward->type = "Card";
      reward->card_id = 1003;
      reward->amount = 1;
      // Position 1 counts from 0, so the reward belongs to the second card, 1003, and the first
      // card has none.
      reward->gacha_code = "1_1";
      GachaInput::AddGachaReward({ reward });
    }
    GameView::loadPage("gacha_in", false);
    // A page that does not open in time gives null, which the callers check before they use the
    // show.
    if (!frameUntil([] { return active(kShow); })) return nullptr;
    return at(kShow)->getComponent<Gacha>();
  }
  // Seconds stepped until the condition holds (frames at kDt).
  float secondsUntil(const std::function<bool()>& done, int maxFrames = 600) {
    // Running out of frames is not reported apart: the result is then the limit itself, 10 seconds
    // for 600 frames. A caller has to compare the time with something smaller, or check the
    // condition again.
    int frames = 0;
    while (!done() && frames < maxFrames) {
      frame();
      ++frames;
    }
    return float(frames) * kDt;
  }
  // A button that is enabled but lies under an inactive parent cannot be pressed, so both are
  // needed. An empty handle counts as not interactable.
  static bool interactable(const engine::Handle<engine::Button>& b) {
    return b && b->interactable() && b->object()->activeInHierarchy();
  }
};

TEST_F(GachaShowTest, RevealsWaitByScrollGradeAndNextWaitsForTheRevealToEnd) {
  Gacha* show = openShow();
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(show->isSpecial) << "a cash row uses the special box";
  EXPECT_EQ(show->arrow_anim, "special_arrow");
  ASSERT_EQ(show->scrollList.size(), 2u);
  EXPECT_FLOAT_EQ(show->scrollList[0]->localScale().x, 1.0f) << "the special box's scrolls";
  EXPECT_FALSE(interactable(show->btnStart));
  // The tolerance of 0.05 s is three frames, room for the frame on which a wait ends.
  EXPECT_NEAR(secondsUntil([&] { return interactable(show->btnStart); }), 1.0f, 0.05f)
      << "the start button waits for the zoom";

  show->gachaPlay();
  // The limit of 300 frames is 5 seconds, so a reveal that never starts gives 5.0 and fails the
  // check against 3.3.
  ASSERT_LT(secondsUntil([&] { return show->isResultPlaying; }, 300), 3.3f);
  // Card 1001, scroll 1: 1.0 + 0.5 + 0.5 s; next meanwhile does nothing.
  show->playNextGachaItem();
  // The first card has left the queue and the second is still in it, so the early call did not use
  // up card 1003.
  EXPECT_EQ(show->gcQueue.size(), 1u);
  EXPECT_NEAR(secondsUntil([&] { return !show->isResultPlaying; }), 2.0f, 0.05f);
  EXPECT_EQ(show->currentScroll, 1);
  EXPECT_FALSE(show->isSpecialScroll);
  // Card 1003, scroll 3: the special opening, 2.0 + 1.0 + 0.5 s, a fanfare.
  show->playNextGachaItem();
  EXPECT_TRUE(show->isResultPlaying);
  EXPECT_EQ(show->currentScroll, 3);
  EXPECT_TRUE(show->isSpecialScroll);
  EXPECT_NEAR(secondsUntil([&] { return !show->isResultPlaying; }), 3.5f, 0.05f);
  // The end of the last reveal does not open the result screen by itself. It takes one more call
  // for the next item, which finds the queue empty.
  EXPECT_FALSE(active(kResult));
  show->playNextGachaItem();
  EXPECT_TRUE(active(kResult)) << "nothing left: the result screen";
  EXPECT_TRUE(active(std::string(kResult) + "/gacha10result1")) << "two results use the grid";
}

// The scene names no box or scroll art: the show takes the built-in one,
// the special box for a draw paid in cash items.
TEST_F(GachaShowTest, TheBoxAndScrollsComeFromTheBuiltInArt) {
  // The cast gives null for a missing asset or one of another kind. The comparisons below are
  // between pointers, so they rely on the loader handing out the same object for the same name.
  const auto builtIn = [](const std::string& name) {
    return std::dynamic_pointer_cast<const engine::SkeletonData>(
        engine::Resources::load("UI/Gacha/" + name, engine::AssetKind::SkeletonData));
  };
  struct Case {
    int row;
    bool special;
    const char* box;
  };
  // Row 10 is paid in cash items; then, for a while, in points.
  const auto row = GachaData::get(10);
  ASSERT_TRUE(row);
  // The row is the catalogue's own object and the loop changes it in place. The destructor puts
  // the cost type back on every way out, including the early return of a failed ASSERT.
  struct Restore {
    std::shared_ptr<GachaModel> row;
    std::string was;
    ~Restore() { row->costType = was; }
  } restore { row, row->costType };
  for (const Case c : { Case { 10, true, "box_special" }, Case { 10, false, "box_normal" } }) {
    // The cost type has to change before the page loads, because the show chooses its box during
    // set-up. The next line confirms that the row reads its type from the changed text.
    if (!c.special) row->costType = "point";
    ASSERT_EQ(row->GetGachaCostType() == GACHA_COST_TYPE::cash_item, c.special);
    GachaLogic::lastId = c.row;
    GachaData::setGachaCallback([](const std::shared_ptr<Card>&) {}, nullptr, nullptr);
    GachaInput::initCardList();
    GachaInput::addGachaCard(CardData::get(1001, true), 1);
    GachaInput::initGachaRewards();
    GameView::loadPage("gacha_in", false);
    ASSERT_TRUE(frameUntil([] { return active(kShow); })) << c.row;
    Gacha* g = at(kShow)->getComponent<Gacha>();
    EXPECT_EQ(g->isSpecial, c.special) << c.row;
    const auto* box = g->boxObj->getComponent<engine::SkeletonComponent>();
    ASSERT_NE(box, nullptr);
    // Without this check a missing asset and an unset skeleton would both be null and the
    // comparison after it would pass.
    ASSERT_NE(builtIn(c.box), nullptr) << c.box;
    EXPECT_EQ(box->skeletonData(), builtIn(c.box)) << c.row;
    EXPECT_TRUE(box->hasAnimation("init") && box->hasAnimation("idle") && box->hasAnimation("attack"));
    ASSERT_FALSE(g->scrollList.empty());
    EXPECT_NE(g->scrollList[0]->getComponent<engine::SpriteRenderer>()->sprite(), nullptr)
        << "the built-in scroll picture of grade 1";
    g->gachaPlay();
    ASSERT_TRUE(frameUntil([&] { return g->isResultPlaying; }, 300));
    const auto* scroll = g->scrollObj->getComponent<engine::SkeletonComponent>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->skeletonData(), builtIn("scroll_1"));
    // The army picture and the name frame belong to the revealed card, so they are read once its
    // reveal is over.
    frameUntil([&] { return !g->isResultPlaying; });
    const int army = CardData::getModel(1001)->getArmyType();
    // The picture's name ends in the army type's number, 1 giving "army_type_1", so a card without
    // a type would make the expected name meaningless.
    ASSERT_GE(army, 1);
    EXPECT_EQ(g->armyType->sprite(),
              engine::Resources::sprite("UI/Gacha/army_type_" + std::to_string(army)))
        << "the army type's own picture";
    EXPECT_NE(g->cardNameFrame->sprite(), nullptr) << "the built-in name frame of grade 1";
    // The show is left and seen to be gone before the next round. If it were still active, the
    // next wait for it would succeed at once and the checks would read the old box.
    g->gachaSkip();
    GameView::loadPage("gacha", false);
    frameUntil([] { return !active(kShow); });
  }
}

TEST_F(GachaShowTest, TheResultScreensRetryFollowsTheTutorialAndTheFreeDraws) {
  // A new player (tutorial not done): retry grey, no free retry, G inert.
  Gacha* show = openShow();
  ASSERT_NE(show, nullptr);
  press(engine::Key::Escape);
  ASSERT_TRUE(active(kResult));
  EXPECT_FALSE(interactable(show->btnRetry));
  EXPECT_FALSE(active(std::string(kResult) + "/btnRetryFree"));
  press(engine::Key::G);
  // The frames that settle() steps give a request time to go out, so the empty list means that the
  // key sent nothing, not that it was read too early.
  settle();
  EXPECT_TRUE(draws().empty());

  // Past the tutorial with a free draw of the row's kind left: the free
  // retry shows, the paid one is grey, and G retries.
  PlayerData::get()->tutorial = 1;
  // The show is opened again so that its result screen is built for the changed tutorial state.
  show = openShow();
  ASSERT_NE(show, nullptr);
  press(engine::Key::Escape);
  ASSERT_TRUE(active(kResult));
  EXPECT_FALSE(interactable(show->btnRetry));
  EXPECT_TRUE(interactable(show->btnRetryFree));
  press(engine::Key::G);
  ASSERT_TRUE(frameUntil([this] { return draws().size() == 1; }));
  // No draw was made in this test, so the id 10 can only come from the last id that openShow()
  // set.
  EXPECT_EQ(draws()[0].rfind("id=10&", 0), 0u);
}

TEST_F(GachaShowTest, AMultiDrawFlipsTheCellOfItsExtraReward) {
  Gacha* show = openShow(true);
  ASSERT_NE(show, nullptr);
  // Skipping goes straight to the result screen with no reveal played, so the flip below is the
  // work of the result cells alone.
  show->gachaSkip();
  ASSERT_TRUE(active(kResult));
  // Cells follow the reveal positions: cell 0 holds card 1001 without a reward, cell 1 holds card
  // 1003 with the reward of position 1.
  auto* first = show->resultItemSlot[0]->getComponent<GachaCardSlot>();
  auto* second = show->resultItemSlot[1]->getComponent<GachaCardSlot>();
  // Twenty frames, a third of a second, let the flip come far enough for the cell to show its
  // reward's name. The colour tag checked below marks that name.
  frame(20);
  EXPECT_EQ(first->textName->text().find("<color=#ffefdd>"), std::string::npos);
  EXPECT_NE(second->textName->text().find("<color=#ffefdd>"), std::string::npos)
      << second->textName->text();
  // The flipped cell's reward picture plays its clip from the shipped
  // controller; the cell that did not flip keeps its animator off.
  ASSERT_NE(second->imgRewardAnim.get(), nullptr);
  EXPECT_TRUE(second->imgRewardAnim->enabled());
  EXPECT_TRUE(second->imgRewardAnim->isInState("GachaSlotGradeUpRewardClip"))
      << second->imgRewardAnim->currentStateName();
  ASSERT_NE(first->imgRewardAnim.get(), nullptr);
  EXPECT_FALSE(first->imgRewardAnim->enabled());
}

// The show's own dia button, tapped as a finger taps it, opens the dia
// breakdown over the show.
TEST_F(GachaShowTest, TheDiaButtonOpensTheBreakdownOverTheShow) {
  // The total is the sum of its parts, 1200 and 300, and all three differ, so a figure written
  // into the wrong field is noticed.
  PlayerData::get()->cash = 1500;
  PlayerData::get()->cash1 = 1200;
  PlayerData::get()->cash2 = 300;
  ASSERT_NE(openShow(), nullptr);
  settle();
  engine::Object* button = at("/캔버스/page/gacha_in/btnCashView");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(auditEveryDevice(at("/캔버스/page/gacha_in")), "");
  ASSERT_TRUE(ui.tap(*button)) << ui.lastError();
  settle();
  engine::Object* popup = nullptr;
  // The popup is looked for by its key on top of each layer's stack, so the test does not depend
  // on which layer it opens in.
  for (auto& [type, layer] : GameView::popupDataDict)
    if (!layer.stack.empty() && layer.stack.back()->key == "cash_view")
      popup = layer.stack.back()->go.get();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->activeInHierarchy());
  auto* split = popup->getComponent<CashViewPopup>();
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->txtTotalCashAmount->text(), "1,500");
  EXPECT_EQ(split->txtCash1Amount->text(), "1,200");
  EXPECT_EQ(split->txtCash2Amount->text(), "300");
  // The page key is unchanged: the breakdown lies over the show and does not replace it, so the
  // show's state is kept.
  EXPECT_EQ(GameView::curPageKey, std::optional<std::string>("gacha_in"));
}

}  // namespace

namespace {

using namespace shoptest;

// Adds pictures that are told apart by name, so a test can say which one the show chose for a
// grade.
class GachaRevealTest : public GachaShowTest {
protected:
  static std::shared_ptr<const engine::Sprite> sprite(const std::string& name) {
    return std::make_shared<engine::Sprite>(name, nullptr, engine::Rect {});
  }
  // Two scroll grades of pictures and name frames, before the show is set up.
  void giveScrollArt() {
    // The show's object exists before the page is opened, and the art has to be set then, because
    // the scroll pictures are chosen while the show sets itself up.
    auto* g = at(kShow)->getComponent<Gacha>();
    ASSERT_NE(g, nullptr);
    // The lists are cut to two grades on purpose: card 1003 has scroll grade 3, which is past
    // their end.
    g->sprScrolls.clear();
    g->nameFramesSprites.clear();
    for (const char* grade : { "1", "2" }) {
      g->sprScrolls.push_back({ std::string("scroll") + grade, sprite(std::string("scroll") + grade) });
      g->nameFramesSprites.push_back({ std::string("frame") + grade, sprite(std::string("frame") + grade) });
    }
  }
  // An empty handle or a renderer without a sprite gives an empty name, so a missing picture fails
  // a comparison and does not crash the test.
  static std::string spriteOf(const engine::Handle<engine::SpriteRenderer>& r) {
    return r && r->sprite() ? r->sprite()->name() : std::string();
  }
  // Each effect's own switch is read, not whether its parents are active, so the result shows what
  // the reveal turned on.
  static std::vector<bool> cardEffects(const Gacha& g) {
    std::vector<bool> out;
    for (const auto& e : g.cardGachaEffectList) out.push_back(e->activeSelf());
    return out;
  }
  float revealOne(Gacha* g) {
    return secondsUntil([g] { return !g->isResultPlaying; });
  }
};

TEST_F(GachaRevealTest, EachRevealShowsItsGradesFrameEffectStarsAndLabel) {
  giveScrollArt();
  Gacha* g = openShow(true);
  ASSERT_NE(g, nullptr);
  // Scroll sprites by grade, the grade past the last reading the last.
  ASSERT_EQ(g->scrollList.size(), 2u);
  EXPECT_EQ(g->scrollList[0]->getComponent<engine::SpriteRenderer>()->sprite()->name(), "scroll1");
  // Scroll grade 3 has no entry in a list of two, so it reads the last one, "scroll2". Without
  // that limit the index would run past the end.
  EXPECT_EQ(g->scrollList[1]->getComponent<engine::SpriteRenderer>()->sprite()->name(), "scroll2");
  EXPECT_NEAR(g->scrollList[0]->localEulerAngles().z, 90.0f, 1e-3);

  ASSERT_TRUE(frameUntil([&] { return interactable(g->btnStart); }));
  g->gachaPlay();
  ASSERT_TRUE(frameUntil([&] { return g->isResultPlaying; }, 300));
  revealOne(g);
  // Card 1001: grade 1, scroll 1, no extra reward.
  EXPECT_TRUE(g->cardNameFrame->object()->activeSelf());
  EXPECT_EQ(spriteOf(g->cardNameFrame), "frame1");
  EXPECT_FALSE(g->skillNameFrame->object()->activeSelf());
  // The effects are indexed by grade less one: grade 1 lights the first of the three, grade 3 the
  // last, and the one lit before is turned off.
  EXPECT_EQ(cardEffects(*g), (std::vector<bool> { true, false, false }));
  EXPECT_TRUE(g->armyType->object()->activeSelf());
  EXPECT_TRUE(g->gradeImages->object()->activeSelf());
  EXPECT_FALSE(g->rewardGradeUpItem->object()->activeSelf());
  EXPECT_EQ(g->textName->color(), Gacha::nameColor[0]);
  const int filled1 = [&] {
    int n = 0;
    for (const auto& s : g->gradeImages->fillStars) n += s->activeSelf();
    return n;
  }();
  EXPECT_EQ(filled1, 1);
  // The number of stars made for the first card is kept to check that the next reveal switches the
  // same stars on and off instead of adding more.
  const std::size_t made = g->gradeImages->fillStars.size();

  // Card 1003: grade 3, scroll 3 (art of the last grade), its "Card" reward.
  g->playNextGachaItem();
  revealOne(g);
  EXPECT_EQ(spriteOf(g->cardNameFrame), "frame2");
  EXPECT_EQ(cardEffects(*g), (std::vector<bool> { false, false, true }));
  EXPECT_EQ(g->textName->color(), Gacha::nameColor[2]);
  EXPECT_TRUE(g->rewardGradeUpItem->object()->activeSelf());
  EXPECT_NE(g->rewardGradeUpItem->textRewardName->text().find("x"), std::string::npos);
  EXPECT_EQ(g->gradeImages->fillStars.size(), made) << "the star row reuses its stars";
  int filled3 = 0;
  for (const auto& s : g->gradeImages->fillStars) filled3 += s->activeSelf();
  EXPECT_EQ(filled3, 3);

  // A grade outside 1-5 keeps the name's colour.
  for (int grade : { 0, 6 }) {
    // The colours are indexed by grade less one, so 0 would read before the first and 6 past the
    // fifth. Both leave the colour of the last valid grade, 3.
    g->setResultGrade(grade);
    EXPECT_EQ(g->textName->color(), Gacha::nameColor[2]) << grade;
  }
}

TEST_F(GachaRevealTest, AGradeTwoScrollOpensSpeciallyWithoutTheFanfare) {
  GachaLogic::lastId = 10;
  GachaData::setGachaCallback([](const std::shared_ptr<Card>&) {}, nullptr, nullptr);
  GachaInput::initCardList();
  GachaInput::addGachaCard(CardData::get(1002, true), 1);
  GachaInput::initGachaRewards();
  GameView::loadPage("gacha_in", false);
  ASSERT_TRUE(frameUntil([] { return active(kShow); }));
  Gacha* g = at(kShow)->getComponent<Gacha>();
  g->gachaPlay();
  ASSERT_TRUE(frameUntil([&] { return g->isResultPlaying; }, 300));
  EXPECT_EQ(g->currentScroll, 2);
  EXPECT_FALSE(g->isSpecialScroll) << "grade 2: \"open_scroll\", not the fanfare";
  // This is as long as a grade 3 reveal and 1.5 s longer than grade 1's 2.0 s, so only the flag
  // checked above separates grades 2 and 3.
  EXPECT_NEAR(revealOne(g), 3.5f, 0.05f) << "the special opening's 2.0 and 1.0 s, then 0.5 s";
}

TEST_F(GachaRevealTest, ASkeletonThatComesLateGoesOnItsCardsReveal) {
  Gacha* g = openShow();
  ASSERT_NE(g, nullptr);
  g->gachaPlay();
  ASSERT_TRUE(frameUntil([&] { return g->isResultPlaying; }, 300));
  revealOne(g);
  g->playNextGachaItem();  // card 1003, image "mage"
  auto* character = g->charSpineObj->getComponent<engine::SkeletonComponent>();
  ASSERT_NE(character, nullptr);
  // Erasing the entry and clearing the component puts the show back to the moment when the card is
  // being revealed but its skeleton has not come yet.
  g->charSaDict.erase("mage");
  character->clearSkeletonData();
  std::ifstream in(std::string(CLIENT_TESTING_DIR) + "/fixtures/skeletons/soldier.skel.json");
  std::ostringstream text;
  text << in.rdbuf();
  // The same file is decoded twice to get two separate objects, so the pointer checks can tell
  // which delivery the show kept.
  const auto first = engine::SkeletonData::decode("mage", text.str()).data;
  const auto second = engine::SkeletonData::decode("mage2", text.str()).data;
  ASSERT_TRUE(first);
  g->addCharToDict("mage", first);
  EXPECT_EQ(character->skeletonData(), first) << "the late skeleton goes on at once";
  g->addCharToDict("mage", second);
  EXPECT_EQ(g->charSaDict["mage"], first) << "the first delivery is kept";
  // The card on show uses "mage", so a skeleton under another name may be stored but must not
  // replace the one being drawn.
  g->addCharToDict("knight", second);
  EXPECT_EQ(character->skeletonData(), first) << "another card's skeleton waits in the map";
}

TEST_F(GachaRevealTest, ResultsBeyondTheCellsAreNotShown) {
  GachaLogic::lastId = 10;
  GachaData::setGachaCallback([](const std::shared_ptr<Card>&) {}, nullptr, nullptr);
  GachaInput::initCardList();
  // Each call adds one result, twelve in all. The input list keeps them, and the show limits
  // itself to its cells when it fills its queue.
  for (int i = 0; i < 12; ++i) GachaInput::addGachaCard(CardData::get(1001, true), 1);
  GachaInput::initGachaRewards();
  GameView::loadPage("gacha_in", false);
  ASSERT_TRUE(frameUntil([] { return active(kShow); }));
  Gacha* g = at(kShow)->getComponent<Gacha>();
  EXPECT_EQ(g->gcQueue.size(), g->resultItemSlot.size());
  // There is one scroll for each queued result, so the same limit holds for both. The skip that
  // follows must reach the result screen without writing past the last cell.
  EXPECT_EQ(g->scrollList.size(), g->resultItemSlot.size());
  g->gachaSkip();
  EXPECT_TRUE(active(kResult));
}

}  // namespace
