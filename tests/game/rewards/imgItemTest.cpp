// The large item cell: card details, the fixed pictures, the shop build
// against the reward build, and a cell rebuilt after cash.

#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "rewards/imgItem.h"

using namespace picturetest;

namespace {

// Reward and shop items are built into one large item cell, and the tests check which widgets are
// on, which texts are set and which texture requests are waiting. SetUp makes the cell by hand on
// a bare object and fills its picture, cost and button fields. Each test builds several items into
// that same cell, so whatever an earlier build leaves on shows up in the next expectation.
// forget() stands between builds where the requests are counted, so that the count belongs to one
// build alone.
class imgItemTest : public PictureTest {
protected:
  void SetUp() override {
    PictureTest::SetUp();
    engine::Object* o = engine::Object::create("cell");
    cell = o->addComponent<imgItem>();
    // Pictures go through track(), texts and the button do not, so shown() never lists those. The
    // order of these lines is the order in which shown() gives its names.
    auto raw = [&](const char* n) { return track(widget<engine::RawImage>(n, o)); };
    auto image = [&](const char* n) { return track(widget<engine::Image>(n, o)); };
    cell->imgCard = raw("imgCard");
    cell->imgMain = raw("imgMain");
    cell->imgGrade = raw("imgGrade");
    cell->imgArmyType = raw("imgArmyType");
    cell->imgCardPiece = raw("imgCardPiece");
    cell->textCost1 = widget<engine::Text>("textCost1", o);
    cell->textCost2 = widget<engine::Text>("textCost2", o);
    cell->imgFrame = raw("imgFrame");
    cell->imgFrameBg = raw("imgFrameBg");
    cell->imgAtkScroll = image("imgAtkScroll");
    cell->imgDefScroll = image("imgDefScroll");
    cell->imgSupportScroll = image("imgSupportScroll");
    cell->imgIconSilver = raw("imgIconSilver");
    cell->item_btn = widget<engine::Button>("item_btn", o);
    // Goods 1 give a letter the table knows, goods 2 a letter it does not, and every other id
    // gives no reward at all.
    RewardHooks::get().shopItemReward = [](int id) -> std::optional<std::string> {
      if (id == 1) return "s0*500";
      if (id == 2) return "?0*5";
      return std::nullopt;
    };
  }
  // Hands back the pointer with its own type, so one expression can both fill a field and store
  // the widget in the list as a plain component.
  template <class W>
  W* track(W* w) {
    widgets.push_back(w);
    return w;
  }
  // Shown pictures; imgMain counts once its picture is asked for (the
  // handler shows it on arrival).
  std::vector<std::string> shown() const {
    // Names come out in the order of tracking and are compared as a list: cash has to be written
    // as imgCard, then imgFrame.
    std::vector<std::string> out;
    for (engine::Component* w : widgets)
      if (w->enabled()) out.push_back(w->object()->name());
    return out;
  }

  imgItem* cell { nullptr };
  std::vector<engine::Component*> widgets;
};

using Names = std::vector<std::string>;

TEST_F(imgItemTest, BuildsByType) {
  struct Row {
    RewardItem item;
    Names shown;
    std::string cost1, cost2;
    std::vector<std::pair<std::string, std::string>> pictures;
  };
  // The order of the rows matters, since nothing resets the cell between them. CardPiece after the
  // two cards proves that both cost texts are emptied and imgFrameBg gives way to imgFrame; Equip
  // after Cash proves that imgCard goes off.
  const std::vector<Row> rows {
    { RewardItem("Card", 1001, 1),
      { "imgFrameBg" },
      "<color=#ffffff>9</color>",
      "",
      { { "CardBase", "knight" }, { "CardGradeBG", "3" }, { "CardGradeBG", "icon_job_1" } } },
    { RewardItem("Card", 2001, 1),
      { "imgFrameBg" },
      "",
      "<color=#ffffff>10</color>",
      { { "CardBase", "fire" }, { "CardGradeBG", "2" }, { "CardGradeBG", "icon_job_0" } } },
    { RewardItem("CardPiece", 1001, 1),
      { "imgFrame" },
      "",
      "",
      { { "CardBase", "knight" }, { "CardGradeBG", "3" }, { "ResourcesSmall", "CardPiece" } } },
    { RewardItem("Card", 999, 1), { "imgFrameBg" }, "", "", {} },
    { RewardItem("Scroll", 2, 1), { "imgFrame", "imgDefScroll" }, "", "", {} },
    { RewardItem("Scroll", 7, 1), { "imgFrame" }, "", "", {} },
    { RewardItem("GachaPoint", 1, 1), { "imgFrame" }, "", "", {} },
    { RewardItem("Silver", 0, 500), { "imgFrame", "imgIconSilver" }, "", "", {} },
    { RewardItem("Cash", 0, 5), { "imgCard", "imgFrame" }, "", "", {} },
    { RewardItem("Equip", 50, 3), { "imgFrame" }, "", "", {} },
    { RewardItem("Gift", 7, 1),
      { "imgFrame" },
      "",
      "",
      { { "Gift", "rose" }, { "CardGradeBG", "2" } } },
    { RewardItem("Talent", 0, 1), { "imgFrame" }, "", "", { { "ResourcesLarge", "icon_Talent" } } },
  };
  for (const Row& r : rows) {
    // Reads the type without a check, so a row added here must have one.
    const std::string what = *r.item.type + " " + std::to_string(r.item.id);
    cell->BuildRewardItem(r.item);
    EXPECT_EQ(shown(), r.shown) << what;
    EXPECT_EQ(cell->textCost1->text(), r.cost1) << what;
    EXPECT_EQ(cell->textCost2->text(), r.cost2) << what;
    for (const auto& [folder, name] : r.pictures)
      EXPECT_EQ(waiting(folder, name), 1u) << what << " " << name;
    // Together with the loop above, this rules out a request not listed: card 1001 lists three
    // pictures and must make exactly three requests, while a row with an empty list must make
    // none.
    EXPECT_EQ(TextureLoader::reqCount, static_cast<int>(r.pictures.size())) << what;
    forget();
  }
  // Equipment 50 has no row: no picture, but the level stays told.
  cell->textEnhance = widget<engine::Text>("textEnhance", cell->object());
  // SetUp leaves textEnhance unset, so the rows above were built without giving it a widget. The
  // amount 3 is what the text shows as the level.
  cell->BuildRewardItem(RewardItem("Equip", 50, 3));
  EXPECT_EQ(cell->textEnhance->text(), "LV 3");
}

TEST_F(imgItemTest, ShopBuildAgainstRewardBuildAndCashThenSilver) {
  // Goods 1 read as 500 silver. The shop build asks for the silver texture and leaves
  // imgIconSilver off; the reward build of the same silver below turns that icon on and asks for
  // nothing.
  cell->BuildShopItem(std::make_shared<ShopGoods>(ShopGoods { 1 }));
  EXPECT_EQ(waiting("COMMON", "silver"), 1u);
  EXPECT_FALSE(cell->imgIconSilver->enabled());
  EXPECT_FALSE(cell->curRewarddItem) << "the shop build keeps no reward";
  forget();
  cell->BuildRewardItem(RewardItem("Silver", 0, 500));
  EXPECT_TRUE(cell->imgIconSilver->enabled());
  EXPECT_EQ(TextureLoader::reqCount, 0);

  // A letter outside the table, a missing shop row and "Money" clear the
  // cell; clearing keeps the frame the last build showed.
  for (int id : { 2, 3 }) {
    // The silver build above left imgFrame and imgIconSilver on. Only the frame may remain, for
    // both ids.
    cell->BuildShopItem(std::make_shared<ShopGoods>(ShopGoods { id }));
    EXPECT_EQ(shown(), (Names { "imgFrame" })) << id;
  }
  // Switched on first, so that the button found off below was turned off by the build and not by
  // its starting state.
  cell->setClick(true);
  cell->BuildRewardItem(RewardItem("Money", 0, 5));
  EXPECT_EQ(shown(), (Names { "imgFrame" }));
  EXPECT_FALSE(cell->item_btn->interactable());

  // The cash picture goes when the next item is not cash.
  for (const char* next : { "Silver", "Scroll" }) {
    cell->BuildRewardItem(RewardItem("Cash", 0, 5));
    // Without this the check below could pass on a cash build that never showed its picture.
    ASSERT_TRUE(cell->imgCard->enabled());
    cell->BuildRewardItem(RewardItem(next, 1, 5));
    EXPECT_FALSE(cell->imgCard->enabled()) << next;
  }
  // The puzzle crop is for the reward build only.
  cell->BuildRewardItem(RewardItem("Puzzle", 3, 2));
  EXPECT_FLOAT_EQ(cell->imgMain->uvRect().y, 0.065f);
  EXPECT_EQ(waiting("Puzzle", "pz_7_2"), 1u);
  // The crop is set on the imgMain that every build shares, so the next item has to put it back to
  // zero or its own picture would be drawn shifted.
  cell->BuildRewardItem(RewardItem("AP", 0, 2));
  EXPECT_FLOAT_EQ(cell->imgMain->uvRect().y, 0.0f);
  forget();
}

}  // namespace
