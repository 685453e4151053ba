// The new-card reveal: the light stage, then the card with the effects of
// its grade and one star per grade every 0.3 s in the grade's star picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "synthesis/NewCardPopup.h"
#include "title/ImageLoader.h"

namespace {

// Plays the reveal on a popup whose parts are made by hand as plain child objects, then reads
// which parts are on as time is stepped forward. One step is 0.1 s, so step(5) reaches the moment
// the card and its first star appear. The parts are assigned while the object is inactive, and it
// is activated last. CardData and ImageLoader are static, so the fixture sets them up before the
// popup and resets them afterwards.
class NewCardPopupTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    engine::installEngineModules();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    ImageLoader::init();
    CardData::reset();
    go = engine::Object::create("new_card_show", canvas);
    go->setActive(false);
    popup = go->addComponent<NewCardPopup>();
    for (auto* o : { &popup->objBlueBehind1, &popup->objBlueBehind2, &popup->objBlueBehind3,
                     &popup->objPurpleBehind1, &popup->objRedBehind1, &popup->imgCoverRare,
                     &popup->objChar, &popup->aniLight })
      *o = engine::Object::create("part", go);
    for (int i = 0; i < 5; ++i)
      popup->imgStars.emplace_back(
          engine::Object::create("star", go)->addComponent<engine::Image>());
    popup->textCardName = engine::Object::create("name", go)->addComponent<engine::Text>();
    go->setActive(true);
  }
  void TearDown() override {
    CardData::reset();
    ImageLoader::reset();
    ViewTest::TearDown();
  }

  // The id is 70 plus the grade, so a grade 4 card is 74 and each grade tried here has its own
  // model. The name the popup prints comes from that model, not from the card.
  static std::shared_ptr<Card> card(int grade) {
    auto m = std::make_shared<CardModel>();
    m->id = 70 + grade;
    m->type = "army";
    m->grade = grade;
    m->name1 = "Made";
    CardData::modelDict.set(m->id, m);
    auto c = std::make_shared<Card>();
    c->card_id = m->id;
    c->grade = grade;
    return c;
  }

  // A star counts as on by its image's enabled flag; the star objects themselves are never looked
  // at.
  int starsOn() const {
    int n = 0;
    for (const auto& s : popup->imgStars) n += s->enabled() ? 1 : 0;
    return n;
  }
  // An empty handle reads as off, so a part that is gone fails an expectation instead of crashing
  // the test.
  static bool on(const engine::ObjectHandle& o) { return o.get() && o->activeSelf(); }

  engine::Object* go { nullptr };
  NewCardPopup* popup { nullptr };
};

TEST_F(NewCardPopupTest, AGradeThreeCardShowsBlueAndThreeStarsAFifthOfASecondApart) {
  popup->startEffect(card(3));
  EXPECT_TRUE(popup->isPlay);
  step(4);  // 0.4 s: still the light
  EXPECT_FALSE(on(popup->objChar));
  EXPECT_EQ(starsOn(), 0);
  step(1);  // 0.5 s: the card and its first star
  EXPECT_TRUE(on(popup->objChar));
  EXPECT_TRUE(on(popup->objBlueBehind1) && on(popup->objBlueBehind3));
  EXPECT_FALSE(on(popup->objPurpleBehind1) || on(popup->imgCoverRare));
  EXPECT_EQ(popup->textCardName->text(), "Made");
  EXPECT_EQ(starsOn(), 1);
  EXPECT_EQ(popup->imgStars[0]->sprite(), ImageLoader::star3);
  step(3);
  EXPECT_EQ(starsOn(), 2);
  step(3);
  EXPECT_EQ(starsOn(), 3) << "the third star 0.6 s after the first";
  // Stars come at 0.5, 0.8 and 1.1 s, and isPlay falls with the last one. The extra second stepped
  // below shows that no fourth star follows.
  EXPECT_FALSE(popup->isPlay);
  step(10);
  EXPECT_EQ(starsOn(), 3);
}

TEST_F(NewCardPopupTest, TheRareGradesCoverTheCardInTheirOwnColour) {
  struct Case {
    int grade;
    bool purple, red;
  };
  for (const Case& c : std::vector<Case> { { 4, true, false }, { 5, false, true } }) {
    SCOPED_TRACE(c.grade);
    // Both grades play on the same popup, so the purple effect and the stars of grade 4 are
    // cleared before grade 5 starts.
    popup->clearEffect();
    popup->startEffect(card(c.grade));
    step(5);
    EXPECT_TRUE(on(popup->imgCoverRare));
    EXPECT_EQ(on(popup->objPurpleBehind1), c.purple);
    EXPECT_EQ(on(popup->objRedBehind1), c.red);
    EXPECT_FALSE(on(popup->objBlueBehind1));
    // Grade 5 needs the longest time: its fifth star is due at 0.5 + 4 * 0.3 = 1.7 s, well inside
    // the 2.5 s stepped in all.
    step(20);
    EXPECT_EQ(starsOn(), c.grade);
    EXPECT_EQ(popup->imgStars[0]->sprite(), ImageLoader::starOf(c.grade));
  }
  // The sprite comparison in the loop would also pass if both pictures were null or the same one,
  // so that is ruled out here.
  EXPECT_NE(ImageLoader::star4, nullptr);
  EXPECT_NE(ImageLoader::star4, ImageLoader::star5) << "each grade has its own star";
}

TEST_F(NewCardPopupTest, AReplayStartsTheGradeEffectsAnimationsAgain) {
  // A 10 s clip keeps the few seconds played here inside its first loop, so a smaller normalized
  // time can mean nothing but a restart.
  auto controller = engine::AnimatorController::decode(
      "glow", R"({"defaultState": "glow", "states": [{"name": "glow", "duration": 10,
        "loop": true}]})");
  ASSERT_TRUE(controller.controller) << controller.error;
  auto* restarted = popup->objBlueBehind1->addComponent<engine::Animator>();
  auto* playsOn = popup->objBlueBehind2->addComponent<engine::Animator>();
  for (auto* a : { restarted, playsOn }) a->setController(controller.controller);
  popup->ownCard = card(3);
  popup->Build();
  step(25);
  const float before = playsOn->normalizedTime();
  ASSERT_GT(before, 0.15f);
  // Shown again with the effects still on: blue 1 starts over, blue 2 plays on.
  popup->Build();
  // Half a second of a 10 s clip is 0.05, so blue 1 stays below 0.1 if it started over. Had it
  // played on, it would be past the 0.15 already reached.
  step(5);
  EXPECT_LT(restarted->normalizedTime(), 0.1f);
  EXPECT_GT(playsOn->normalizedTime(), before);
}

}  // namespace
