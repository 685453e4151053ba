// The hero mileage popup over the sample world: the current hero's count,
// gauge and previews, the claim that rebuilds it on the next hero, and the
// cover once no hero is left, where the claim sends nothing.

#include "tests/game/shop/GachaLoopbackSupport.h"

#include "shop/HeroMileagePopup.h"

namespace {

using namespace shoptest;


// Runs the popup against the sample world's server and reads its widgets after each step. A claim
// goes from the popup's button to the server, back into the player's record and from there into
// the same popup object, which stays open. The first test follows that path in order, each step
// building on the points and the hero the last one left. The second calls setStar() and setGauge()
// directly and needs no claim.
class HeroMileageTest : public GachaLoopbackTest {
protected:
  // Searches the layers by key, as loading returns no popup, and gives null if the popup did not
  // open; callers assert on that before use.
  HeroMileagePopup* open() {
    GameView::loadPopupSimple("hero_mileage", GameView::Args {});
    settle();
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get("hero_mileage"))
        if (engine::Object* o = (*entry)->go.get()) return o->getComponent<HeroMileagePopup>();
    return nullptr;
  }
  static std::vector<bool> previews(const HeroMileagePopup& p) {
    return { p.slot1->object()->activeSelf(), p.slot2->object()->activeSelf(),
             p.slot3->object()->activeSelf() };
  }
};

TEST_F(HeroMileageTest, TheCurrentHeroItsPreviewsTheClaimAndTheEnd) {
  // The user data: hero 3 of 10 next, 35 points against its 30.
  HeroMileagePopup* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->object()->activeInHierarchy());
  // Counts the heroes still to come, the current one included: 3 to 10 is 8, and 7 after the
  // claim.
  EXPECT_EQ(popup->txt_count_hero->text(), "8/10");
  EXPECT_EQ(popup->txt_gauge->text(), "30P/30P") << "points beyond the need show as the need";
  EXPECT_FLOAT_EQ(popup->rt_gauge->sizeDelta().x, popup->init_gauge_size_x);
  EXPECT_EQ(previews(*popup), (std::vector<bool> { true, true, true }));
  EXPECT_FALSE(popup->go_cover->activeSelf());
  EXPECT_EQ(popup->list_point_txt[0]->text(), "5P");

  popup->onClickBtnReward();
  // Waits on the server's own record first; settle() then lets the answer reach the client.
  ASSERT_TRUE(frameUntil([this] { return world.gacha().nextHero() == 4; }));
  settle();
  EXPECT_EQ(GachaData::getPlayerGacha()->next_hero, 4);
  EXPECT_EQ(popup->txt_count_hero->text(), "7/10") << "the claim's answer rebuilds it";
  // The claim spent 30 of the 35 points, and the next hero needs 40.
  EXPECT_EQ(popup->txt_gauge->text(), "5P/40P");
  EXPECT_LT(popup->rt_gauge->sizeDelta().x, popup->init_gauge_size_x);

  // Short of points: the claim sends nothing.
  popup->onClickBtnReward();
  settle();
  EXPECT_EQ(world.server().requestsTo("gacha/GetHeroMileageReward").size(), 1u);

  // No hero left: the cover, nothing else, and no claim.
  GachaData::getPlayerGacha()->next_hero = -1;
  GachaData::getPlayerGacha()->hero_point = 999;
  popup->build();
  EXPECT_TRUE(popup->go_cover->activeSelf());
  EXPECT_FALSE(popup->go_gauge->activeSelf());
  EXPECT_FALSE(popup->txt_count_hero->object()->activeSelf());
  EXPECT_EQ(previews(*popup), (std::vector<bool> { false, false, false }));
  popup->onClickBtnReward();
  settle();
  // Still the one request from the first claim, although 999 points would cover any need seen
  // here.
  EXPECT_EQ(world.server().requestsTo("gacha/GetHeroMileageReward").size(), 1u);
}

TEST_F(HeroMileageTest, StarsAreCentredInTheRowOfTheGradesParity) {
  HeroMileagePopup* popup = open();
  ASSERT_NE(popup, nullptr);
  // Gives the places lit, counted from 1, and passes over empty handles.
  auto shownPlaces = [](const std::vector<engine::ObjectHandle>& row) {
    std::vector<int> out;
    for (std::size_t i = 0; i < row.size(); ++i)
      if (row[i] && row[i]->activeSelf()) out.push_back(int(i) + 1);
    return out;
  };
  popup->setStar(1);
  EXPECT_TRUE(popup->go_star_odd->activeSelf());
  EXPECT_FALSE(popup->go_star_even->activeSelf());
  // A single star sits in the third place of the odd row, not the first.
  EXPECT_EQ(shownPlaces(popup->arr_tr_star_odd), (std::vector<int> { 3 }));
  popup->setStar(4);
  EXPECT_TRUE(popup->go_star_even->activeSelf());
  EXPECT_EQ(shownPlaces(popup->arr_tr_star_even), (std::vector<int> { 1, 2, 3, 4 }));
  // A need of 0 cannot be divided by: no points give an empty gauge.
  popup->setGauge(0, 0);
  EXPECT_FLOAT_EQ(popup->rt_gauge->sizeDelta().x, 0);
  popup->setGauge(3, 0);
  EXPECT_FLOAT_EQ(popup->rt_gauge->sizeDelta().x, popup->init_gauge_size_x)
      << "a need of 0 is met by any point";
}

}  // namespace
