// The start banner on the popup clock: its timeline up to the start of
// play, the modes that hide it or not, delayed calls that wait while the
// battle plays, and the versus screen's figures and labels.

#include <memory>
#include <string>
#include <vector>

#include "battle_ui/UiParts.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/ui/Image.h"
#include "social/WarOppo.h"
#include "tests/game/battle_ui/result/ResultFixture.h"
#include "tests/game/cards/CardTestSupport.h"

namespace resulttest {
namespace {

// Plays the start banner by stepping the popup clock and reads back object visibility, image
// alpha, texts and the battle state. preparedBanner() sets the mode, loads the scene and leaves
// the battle in the Prepare state; showDefenceStart() then starts the timeline, which hands over
// to play at 3.2 s. The checks sit just before and just after each turning point, so the clock
// steps within a test add up and cannot be changed singly. Delayed calls are tested on the same
// clock, which stands still in the Play and Pause states.
class BannerTest : public ResultTest {
protected:
  // The mode has to be set before prepare(), which readies the popup for the mode it finds.
  void preparedBanner(Mode mode) {
    InterDefence::type = mode;
    loadBattleScene();
    P::prepare();
    DefenceMain::setDefenceState(State::Prepare);
  }
  // Returns -1 when the object or its Image is missing, a value no real alpha has, so a lost
  // object is not taken for a transparent one.
  static float alpha(const engine::ObjectHandle& h) {
    const auto* image = h.get() ? h->getComponent<engine::Image>() : nullptr;
    return image ? image->color().a : -1.0f;
  }
};

TEST_F(BannerTest, TitleBannerTimelineEndsInPlayAtThreePointTwo) {
  preparedBanner(Mode::DEFENCE);
  EXPECT_FALSE(shown(P::startText)) << "hidden after preparation";
  P::showDefenceStart();
  EXPECT_TRUE(shown(P::startText));
  EXPECT_TRUE(shown(P::startBg));
  // rfind from position 0 can match only at the very start, so this is a prefix test; which of the
  // eight tips was picked is left open.
  EXPECT_EQ(text(P::TextAdvice).rfind("stage tip ", 0), 0u) << "the tip is chosen at the start";
  clock(0.45f);
  EXPECT_FLOAT_EQ(alpha(P::startIcon), 0) << "ornament waits for 0.5 s";
  clock(0.8f);
  EXPECT_GT(alpha(P::startIcon), 0);
  EXPECT_FLOAT_EQ(alpha(P::startBg), 1) << "at 1.25 s the background is still there";
  // The total is now 1.55 s: the icon's fade from 0.5 s to 1.5 s is over, while the background's,
  // begun at 1.3 s, has just started.
  clock(0.3f);
  EXPECT_FLOAT_EQ(alpha(P::startIcon), 1) << "faded in over 1 s";
  EXPECT_LT(alpha(P::startBg), 1) << "background fades from 1.3 s";
  clock(1.4f);
  EXPECT_TRUE(DefenceMain::checkDefenceState(State::Prepare)) << "at 2.95 s still the banner";
  clock(0.2f);
  EXPECT_TRUE(DefenceMain::checkDefenceState(State::Prepare)) << "at 3.15 s still the banner";
  clock(0.1f);
  EXPECT_TRUE(DefenceMain::checkDefenceState(State::Play)) << "play begins at 3.2 s";
  EXPECT_FALSE(shown(P::startText));
  EXPECT_FALSE(shown(P::startIcon));
}

TEST_F(BannerTest, TheTutorialKeepsItsBannerObjectsAndRaidGetsNoBanner) {
  preparedBanner(Mode::TUTORIAL);
  P::showDefenceStart();
  clock(3.3f);
  EXPECT_TRUE(DefenceMain::checkDefenceState(State::Play));
  EXPECT_TRUE(shown(P::startText)) << "moved off and transparent, but still active";

  // Back to Prepare in the same scene, so that a change to Play could only come from the raid's
  // own call.
  DefenceMain::setDefenceState(State::Prepare);
  InterDefence::type = Mode::RAID;
  P::showDefenceStart();
  clock(5);
  EXPECT_TRUE(DefenceMain::checkDefenceState(State::Prepare)) << "a raid never reaches play";
}

TEST_F(BannerTest, DelayedCallsRunOnThePopupClockOnly) {
  preparedBanner(Mode::DEFENCE);
  int ran = 0;
  P::later(0, [&ran] { ++ran; });
  EXPECT_EQ(ran, 1) << "a delay of 0 runs inside the call";

  DefenceMain::setDefenceState(State::Play);
  // Queued during play: 2 s of play and 2 s of pause count for nothing. In the result state 0.4 s
  // is still short of 0.5, and 0.55 s is past it.
  P::later(0.5f, [&ran] { ++ran; });
  clock(2);
  DefenceMain::setDefenceState(State::Pause);
  clock(2);
  EXPECT_EQ(ran, 1) << "the clock stands while the battle plays or pauses";
  DefenceMain::setDefenceState(State::Result);
  clock(0.4f);
  EXPECT_EQ(ran, 1);
  clock(0.15f);
  EXPECT_EQ(ran, 2) << "the rest of the delay counted in the result state";
}

TEST_F(BannerTest, VersusScreenSortsFiguresByGradeAndClassAndLabelsBothSides) {
  struct Row {
    int id;
    const char* type;
    int grade;
  };
  // The cards go in out of grade order (5, 3, 4), so the sorted ids 1, 3, 2 differ from the order
  // of insertion.
  for (const Row& r : { Row { 1, "sword", 5 }, Row { 2, "sword", 3 }, Row { 3, "bow", 4 } }) {
    CardData::modelDict.set(r.id, cardtest::cardRow(r.id, "army"));
    CardData::armyModelDict.set(r.id, cardtest::armyRow(r.id, r.type));
    auto card = std::make_shared<Card>();
    card->card_id = r.id;
    card->grade = r.grade;
    InterDefence::playerCardList.push_back(card);
  }
  auto oppo = std::make_shared<WarOppo>();
  oppo->level = 15;
  oppo->name = "B";
  InterDefence::oppoInfo = oppo;
  PlayerData::get()->level = 12;
  PlayerData::get()->name = "A";

  // Works on a copy, because findUnitCard removes the card it returns; the banner below still
  // needs the player's full list.
  auto cards = InterDefence::playerCardList;
  P::cardSortByGrade(cards);
  std::vector<int> order;
  for (const auto& c : cards) order.push_back(c->card_id);
  EXPECT_EQ(order, (std::vector<int> { 1, 3, 2 }));
  std::vector<int> figures;
  // Slot 5 takes card 1, the better of the two swords. Slot 3 finds no shield and takes card 3,
  // the first one left. That was the only bow, so slot 0 falls back to card 2 and the list is
  // empty.
  for (int slot : { 5 /* Sword */, 3 /* Shield */, 0 /* Bow */ })
    figures.push_back(P::findUnitCard(cards, slot)->card_id);
  EXPECT_EQ(figures, (std::vector<int> { 1, 3, 2 }))
      << "no shield: the first remaining card takes the slot";
  EXPECT_EQ(P::findUnitCard(cards, 6), nullptr) << "an empty list fills nothing";

  preparedBanner(Mode::PVP);
  P::showDefenceStart();
  EXPECT_TRUE(shown(P::PopupWarStart));
  // Three cards fill three figures, and the fourth stays hidden.
  EXPECT_EQ(std::vector<bool>({ shown(P::warPlayer1Char[0]), shown(P::warPlayer1Char[1]),
                                shown(P::warPlayer1Char[2]), shown(P::warPlayer1Char[3]) }),
            std::vector<bool>({ true, true, true, false }));
  EXPECT_FALSE(shown(P::warPlayer2Char[0])) << "the opponent has no cards";
  // The two labels differ in form, "Lv." with a dot for the player and "Lv" with a space for the
  // opponent. The child names are looked up in the scene and must match it exactly.
  EXPECT_EQ(text(engine::ObjectHandle(uiparts::child(P::warStartPlayer1.get(), "플레이어1"))),
            "[Lv.12]A");
  EXPECT_EQ(text(engine::ObjectHandle(uiparts::child(P::warStartPlayer2.get(), "플레이어2"))),
            "[Lv 15]B");
  clock(3.1f);
  EXPECT_TRUE(shown(P::PopupWarStart));
  clock(0.2f);
  EXPECT_FALSE(shown(P::PopupWarStart)) << "hidden at 3.2 s, when play starts";
  // Tests only that Prepare was left: the battle is already over by now, so a check for Play would
  // fail.
  EXPECT_FALSE(DefenceMain::checkDefenceState(State::Prepare))
      << "started (and ended at once: no side has deployed units)";
}

}  // namespace
}  // namespace resulttest
