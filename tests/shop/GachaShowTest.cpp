// The draw show on the frame clock, from input a test sets: the box and
// the start button after the zoom, a reveal per result whose waits follow
// the scroll grade, next ignored while one runs; the result screen's retry
// buttons and keys by the player's state, and the flip of a multi-draw's
// extra reward in its own cell.

#include "tests/shop/GachaLoopbackSupport.h"

#include "cards/Card.h"
#include "cards/CardData.h"
#include "shop/GachaCardSlot.h"

namespace {

using namespace shoptest;

constexpr float kDt = 1.0f / 60.0f;

class GachaShowTest : public GachaLoopbackTest {
protected:
  // Row 10 (cash, card pool) drawn: cards 1001 (scroll 1) and 1003 (scroll
  // 3), a "Card" reward at position 1.
  Gacha* openShow(bool withReward = false) {
    auto mage = std::make_shared<Card>();
    mage->card_id = 1003;
    CardData::setOne(mage);
    GachaLogic::lastId = 10;
    GachaData::setGachaCallback([](const std::shared_ptr<Card>&) {}, nullptr, nullptr);
    GachaInput::initCardList();
    GachaInput::addGachaCard(CardData::get(1001, true), 1);
    GachaInput::addGachaCard(mage, 1);
    GachaInput::initGachaRewards();
    if (withReward) {
      auto reward = std::make_shared<GachaReward>();
      reward->type = "Card";
      reward->card_id = 1003;
      reward->amount = 1;
      reward->gacha_code = "1_1";
      GachaInput::AddGachaReward({ reward });
    }
    GameView::loadPage("gacha_in", false);
    if (!frameUntil([] { return active(kShow); })) return nullptr;
    return at(kShow)->getComponent<Gacha>();
  }
  // Seconds stepped until the condition holds (frames at kDt).
  float secondsUntil(const std::function<bool()>& done, int maxFrames = 600) {
    int frames = 0;
    while (!done() && frames < maxFrames) {
      frame();
      ++frames;
    }
    return float(frames) * kDt;
  }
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
  EXPECT_NEAR(secondsUntil([&] { return interactable(show->btnStart); }), 1.0f, 0.05f)
      << "the start button waits for the zoom";

  show->gachaPlay();
  ASSERT_LT(secondsUntil([&] { return show->isResultPlaying; }, 300), 3.3f);
  // Card 1001, scroll 1: 1.0 + 0.5 + 0.5 s; next meanwhile does nothing.
  show->playNextGachaItem();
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
  EXPECT_FALSE(active(kResult));
  show->playNextGachaItem();
  EXPECT_TRUE(active(kResult)) << "nothing left: the result screen";
  EXPECT_TRUE(active(std::string(kResult) + "/gacha10result1")) << "two results use the grid";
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
  settle();
  EXPECT_TRUE(draws().empty());

  // Past the tutorial with a free draw of the row's kind left: the free
  // retry shows, the paid one is grey, and G retries.
  PlayerData::get()->tutorial = 1;
  show = openShow();
  ASSERT_NE(show, nullptr);
  press(engine::Key::Escape);
  ASSERT_TRUE(active(kResult));
  EXPECT_FALSE(interactable(show->btnRetry));
  EXPECT_TRUE(interactable(show->btnRetryFree));
  press(engine::Key::G);
  ASSERT_TRUE(frameUntil([this] { return draws().size() == 1; }));
  EXPECT_EQ(draws()[0].rfind("id=10&", 0), 0u);
}

TEST_F(GachaShowTest, AMultiDrawFlipsTheCellOfItsExtraReward) {
  Gacha* show = openShow(true);
  ASSERT_NE(show, nullptr);
  show->gachaSkip();
  ASSERT_TRUE(active(kResult));
  auto* first = show->resultItemSlot[0]->getComponent<GachaCardSlot>();
  auto* second = show->resultItemSlot[1]->getComponent<GachaCardSlot>();
  frame(20);
  EXPECT_EQ(first->textName->text().find("<color=#ffefdd>"), std::string::npos);
  EXPECT_NE(second->textName->text().find("<color=#ffefdd>"), std::string::npos)
      << second->textName->text();
}

}  // namespace
