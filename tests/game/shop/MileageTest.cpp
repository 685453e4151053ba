// The gacha mileage over the sample world: the popup "mileagereward" shows
// the track's three steps and claims one from its controls; a track line
// lays its gauge and markers along the track in floating point.

#include "tests/game/shop/GachaLoopbackSupport.h"

#include "shop/MileagePopup.h"

namespace {

using namespace shoptest;

class MileageTest : public GachaLoopbackTest {
protected:
  // The popup's object (it moves under the popup cover while shown).
  static engine::Object* popup() {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get("mileagereward"))
        if (engine::Object* o = (*entry)->go.get()) return o;
    return nullptr;
  }
  static bool shown() {
    const engine::Object* o = popup();
    return o && o->activeInHierarchy();
  }
  std::optional<std::string> textOf(const std::string& path) {
    engine::Object* o = popup();
    if (!o) return std::nullopt;
    ui.setBase(o);
    auto out = ui.text(path);
    ui.setBase(nullptr);
    return out;
  }
  bool clickOn(const std::string& path) {
    engine::Object* o = popup();
    engine::Object* b = o ? o->tryFind(path) : nullptr;
    return b && ui.tap(*b);
  }
  // A track line made in code: the gauge bar and three markers at height 5.
  MileageSlot* makeLine() {
    engine::Object* line = engine::Object::create("mileageLine", at("/캔버스"));
    auto* slot = line->addComponent<MileageSlot>();
    slot->mileName = engine::Object::create("mileName", line)->addComponent<engine::Text>();
    slot->point = engine::Object::create("point", line)->addComponent<engine::Text>();
    engine::Object* bar = engine::Object::create("gauge", line);
    bar->setSizeDelta({ 0, 12 });
    slot->gaugePoint = bar;
    for (auto* marker : { &slot->mileage1, &slot->mileage2, &slot->mileage3 }) {
      engine::Object* m = engine::Object::create("marker", line);
      m->setLocalPosition({ 0, 5, 0 });
      *marker = m;
    }
    return slot;
  }
};

TEST_F(MileageTest, ThePopupShowsTheStepsAndClaimsTheOnePressed) {
  // Track 1: 10 / 30 / 60 points for 1000 silver, 50 dia and card 1003;
  // the player holds 12.
  const auto track = GachaData::getMileageModelOne(1);
  ASSERT_TRUE(track);
  ASSERT_TRUE(GameView::loadPopupSimple("mileagereward", GameView::Args { track }));
  ASSERT_TRUE(frameUntil([] { return shown(); }));
  settle();
  EXPECT_NE(textOf("popupName").value_or("").find(track->name), std::string::npos);
  EXPECT_EQ(textOf("popupDetail"), track->detail);
  EXPECT_NE(textOf("rewardSlot1/slotMileage").value_or("").find("10"), std::string::npos);
  EXPECT_NE(textOf("rewardSlot3/slotMileage").value_or("").find("60"), std::string::npos);
  EXPECT_EQ(textOf("rewardSlot1/itemCount"), "x1000");
  EXPECT_EQ(textOf("rewardSlot2/itemCount"), "x50");
  EXPECT_EQ(textOf("rewardSlot3/itemCount"), "x1");
  EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(popup())), "");

  ASSERT_TRUE(clickOn("btnReward1")) << ui.lastError();
  ASSERT_TRUE(frameUntil([this] {
    return world.server().requestsTo("gacha/doGachaMileage").size() == 1 && Comm::httpExcuters.empty();
  }));
  const auto sent = world.server().requestsTo("gacha/doGachaMileage")[0];
  EXPECT_EQ(sent.param("id"), "1");
  EXPECT_EQ(sent.param("grade"), "1");
  EXPECT_TRUE(shown()) << "the popup stays open";
  EXPECT_EQ(PlayerData::getGachaMileageOne<PlayerGachaMileage>(1)->point, 12);

  // A step not reached: the server refuses, the error box shows, the
  // stored record stays.
  ASSERT_TRUE(clickOn("btnReward3")) << ui.lastError();
  ASSERT_TRUE(frameUntil([] { return GameView::isTopPopup(0, "Base") || GameView::isTopPopup(1, "Base"); }));
  EXPECT_EQ(world.server().requestsTo("gacha/doGachaMileage")[1].param("grade"), "3");
  EXPECT_EQ(PlayerData::getGachaMileageOne<PlayerGachaMileage>(1)->point, 12);
}

TEST_F(MileageTest, StepCellsPictureAndCountByRewardType) {
  ASSERT_TRUE(GameView::loadPopupSimple("mileagereward",
                                        GameView::Args { GachaData::getMileageModelOne(1) }));
  ASSERT_TRUE(frameUntil([] { return shown(); }));
  auto* cell = popup()->tryFind("rewardSlot1")->getComponent<MileageRewardPopupSlot>();
  ASSERT_NE(cell, nullptr);
  struct Case {
    RewardItem reward;
    std::string count;
  };
  const std::vector<Case> cases {
    { RewardItem("Scroll", 4, 7), "x7" },        // no picture for another scroll
    { RewardItem("Scroll", 2, 7), "x7" },
    { RewardItem("SummonTicket", 0, 3), "x1" },   // "summon_ticket_3"
    { RewardItem("Puzzle", 999, 2), "" },        // no puzzle row: hidden, no count
    { RewardItem("Card", 424242, 1), "x1" },     // no card row: hidden
    { RewardItem("Equip", 99999, 4), "x1" },         // no equipment model
    { RewardItem("GachaPoint", 3, 2), "x2" },
    { RewardItem("Exp", 0, 9), "" },             // not drawn by this cell
  };
  // A type the cell draws hides the picture until its own comes (the test
  // world delivers none); one it does not draw keeps the picture as it was.
  for (const Case& c : cases) {
    cell->imgMain->setEnabled(true);
    cell->Build(20, c.reward);
    EXPECT_EQ(cell->itemCount->text(), c.count) << *c.reward.type;
    EXPECT_EQ(cell->imgMain->enabled(), *c.reward.type == "Exp") << *c.reward.type;
    settle();
  }
  cell->Build(20, RewardItem("Puzzle", 1, 2));
  EXPECT_FLOAT_EQ(cell->imgMain->uvRect().y, 0.065f) << "a puzzle shows its band";
  cell->Build(20, RewardItem("Silver", 0, 2));
  EXPECT_FLOAT_EQ(cell->imgMain->uvRect().y, 0.0f);
}

TEST_F(MileageTest, TheGaugeAndMarkersFollowThePointsAlongTheTrack) {
  MileageSlot* line = makeLine();
  auto track = std::make_shared<GachaMileageModel>();
  track->id = 77;
  track->name = "track";
  track->mileage1 = 10;
  track->mileage2 = 25;
  track->mileage3 = 40;
  const auto width = [line] { return line->gaugePoint->sizeDelta().x; };
  const auto markerX = [](const engine::ObjectHandle& m) { return m->localPosition().x; };

  line->Build(track);  // no record for the track
  EXPECT_EQ(line->point->text(), "0");
  EXPECT_FLOAT_EQ(width(), 0);
  EXPECT_FLOAT_EQ(markerX(line->mileage1), 58.0f);
  EXPECT_FLOAT_EQ(markerX(line->mileage2), 145.0f);
  EXPECT_FLOAT_EQ(markerX(line->mileage3), 232.0f);
  EXPECT_FLOAT_EQ(line->mileage2->localPosition().y, 5.0f) << "markers keep their height";
  EXPECT_FLOAT_EQ(line->gaugePoint->sizeDelta().y, 12.0f);

  for (const auto& [points, expected] : std::vector<std::pair<int, float>> {
           { 13, 75.4f }, { 40, 232.0f }, { 80, 464.0f } }) {
    auto record = std::make_shared<PlayerGachaMileage>();
    record->mileage_id = 77;
    record->point = points;
    PlayerData::setGachaMileageOne(record);
    line->Build(track);
    EXPECT_NEAR(width(), expected, 1e-3) << points << " points, the bar is not capped";
    EXPECT_EQ(line->point->text(), std::to_string(points));
  }

  // A last threshold of 0: full from one point, markers at the end.
  track->mileage3 = 0;
  line->Build(track);
  EXPECT_FLOAT_EQ(width(), 232.0f);
  EXPECT_FLOAT_EQ(markerX(line->mileage1), 232.0f);

  line->onClick();
  ASSERT_TRUE(frameUntil([] { return shown(); }));
  EXPECT_EQ(textOf("popupDetail"), "");
}

}  // namespace
