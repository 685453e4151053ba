// "cardget" and "resource": the purchase line and the multi-buy line, the
// resource rows' pictures and texts, their reuse, and the resource cell's
// count against its limit.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "PictureTestSupport.h"
#include "rewards/CardGetPopup.h"
#include "rewards/ResourcePopup.h"
#include "rewards/ResourceSlot.h"

using namespace picturetest;

namespace {

// The text's object becomes a child of parent, so it belongs to the same tree as the popup or cell
// that shows it.
engine::Text* label(engine::Object* parent, const std::string& name) {
  return engine::Object::create(name, parent)->addComponent<engine::Text>();
}

// Puts a card popup and a resource popup on one canvas and drives them through GameView: open
// loads a popup by key with its arguments and steps the clock until the opening ends, and close
// unloads it again. The same two component instances serve every opening within a test, so a later
// opening can see what an earlier one left behind. The tests use this to check the remembered
// purchase count and the reused rows. The resource cell needs no popup and is built directly.
class CardGetResourceTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    installRows();
    // The purchase count takes the place of $0, so a count of 3 reads "3 bought".
    L::dict->emplace("ID_POPUP_CARD_GET_MSG_MULTI_BUY_DESC", "$0 bought");
    std::vector<std::shared_ptr<V>> values;
    for (auto [key, value] :
         { std::pair { "ValueApName", "Stamina" }, std::pair { "ValueCardPieceDesc", "piece" },
           std::pair { "ValueDefScrollName", "Def scroll" } }) {
      auto v = std::make_shared<V>();
      v->key = key;
      v->value = value;
      values.push_back(v);
    }
    Value::setValueModel(values);
    makeLayer(0);

    engine::Object* g = hidden("cardget");
    card = g->addComponent<CardGetPopup>();
    card->title = label(g, "title");
    card->desc = label(g, "desc");
    card->img_item = engine::Object::create("img_item", g)->addComponent<imgItem>();
    g->setActive(true);

    engine::Object* r = hidden("resource");
    resource = r->addComponent<ResourcePopup>();
    resource->scrollContent = engine::Object::create("scrollContent", r);
    engine::Object* row = engine::Object::create("row", r);
    auto* slot = row->addComponent<ResourcePopupSlot>();
    slot->imgItem = engine::Object::create("imgItem", row)->addComponent<engine::RawImage>();
    slot->resourceName = label(row, "resourceName");
    slot->resourceDesc = label(row, "resourceDesc");
    slot->resourceAmount = label(row, "resourceAmount");
    slot->resourceGetPlace = label(row, "resourceGetPlace");
    // This row is the template for the list entries. It stays inactive and hangs under the popup,
    // not under scrollContent, so the child counts in the tests cover built rows alone.
    row->setActive(false);
    resource->listitem = row;
    r->setActive(true);
  }
  void TearDown() override {
    resetRows();
    ViewTest::TearDown();
  }

  // The object is inactive before its components are added, so the caller can fill in the widget
  // fields before setActive(true) brings the popup to life. The key serves as object name and as
  // the name that open passes to GameView.
  engine::Object* hidden(const std::string& key) {
    engine::Object* o = engine::Object::create(key, canvas);
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = key;
    popup->type = 0;
    return o;
  }
  // Nothing delivers the requested pictures here, so an opening may have to sit out the loading
  // wait. Sixty steps of 1.0f are long enough for that, and the requests are still there for
  // waiting() to find afterwards.
  void open(const std::string& key, GameView::Args args) {
    GameView::loadPopupSimple(key, std::move(args));
    ASSERT_TRUE(stepUntil([] { return !opening(); }, 60, 1.0f));
  }
  void close() {
    GameView::unloadPopup(0);
    stepUntil([] { return !opening(); }, 60, 1.0f);
  }

  CardGetPopup* card { nullptr };
  ResourcePopup* resource { nullptr };
};

TEST_F(CardGetResourceTest, CardGetFirstLineByTypeAndTheMultiBuyLine) {
  struct Row {
    std::shared_ptr<RewardItem> reward;
    std::optional<int> count;
    std::string desc;
  };
  // The number in the reward is its amount and the one after it the purchase count: AP with amount
  // 30 and count 3 gives "Staminax30" and then "3 bought". A count of 1 adds no second line. A
  // card piece shows no amount, and Silver has no first line, so its text starts with the line
  // break. The order matters, because the last row relies on the count of 2 left by the row before
  // it.
  const std::vector<Row> rows {
    { std::make_shared<RewardItem>("Card", 1001, 1), 1, "Knightx1" },
    { std::make_shared<RewardItem>("AP", 0, 30), 3, "Staminax30\n3 bought" },
    { std::make_shared<RewardItem>("CardPiece", 2001, 5), 1, "Fire piece" },
    { std::make_shared<RewardItem>("Scroll", 2, 4), 1, "Def scrollx4" },
    { std::make_shared<RewardItem>("Gift", 7, 2), 1, "Rosex2" },
    { std::make_shared<RewardItem>("Silver", 0, 100), 1, "" },
    // Without a count the last one stays.
    { std::make_shared<RewardItem>("Silver", 0, 100), 2, "\n2 bought" },
    { std::make_shared<RewardItem>("Silver", 0, 100), std::nullopt, "\n2 bought" },
  };
  for (const Row& r : rows) {
    GameView::Args args { std::string("Shop"), r.reward };
    // A row without a count passes two arguments instead of three, which leaves the popup with the
    // count it already had.
    if (r.count) args.push_back(*r.count);
    open("cardget", args);
    EXPECT_EQ(card->title->text(), "Shop");
    EXPECT_EQ(card->desc->text(), r.desc) << *r.reward->type;
    close();
  }
  // A wrongly typed reward reads as none.
  open("cardget", { std::string("Shop"), RewardItem("Card", 1001, 1), 1 });
  // The rows above passed a shared pointer, this call a plain RewardItem, and std::any tells the
  // two types apart. The count of 1 also replaces the remembered 2, so no multi-buy line is left
  // either.
  EXPECT_EQ(card->desc->text(), "");
}

TEST_F(CardGetResourceTest, ResourceRowsShowTheirPictureAndTextsAndAreReused) {
  std::vector<ResourceItem> list { ResourceItem("point", "Points", 1234, 9999, "Play", "Arena"),
                                   ResourceItem("Talent", "Talent", 3, 10, "Grow", "Quests"),
                                   ResourceItem("unknown", "?", 1, 1, "", "") };
  open("resource", { list });
  ASSERT_EQ(resource->rewardCount, 3);
  // The type decides folder and name: "point" is looked up as play_point in COMMON, while "Talent"
  // takes the icon_ prefix in ResourcesLarge.
  EXPECT_EQ(waiting("COMMON", "play_point"), 1u);
  EXPECT_EQ(waiting("ResourcesLarge", "icon_Talent"), 1u);
  const auto& rows = resource->scrollContent->children();
  ASSERT_EQ(rows.size(), 3u);
  auto* first = rows[0]->getComponent<ResourcePopupSlot>();
  EXPECT_EQ(first->resourceName->text(), "Points");
  EXPECT_EQ(first->resourceAmount->text(), "1234");
  EXPECT_EQ(first->resourceGetPlace->text(), "Arena");
  EXPECT_TRUE(rows[0]->activeSelf());
  close();

  open("resource", { std::vector<ResourceItem> { list[1] } });
  EXPECT_EQ(resource->scrollContent->childCount(), 1u);
  // The list keeps the three rows built by the first opening while scrollContent holds just the
  // one in use, so a shorter list gives rows back instead of destroying them.
  EXPECT_EQ(resource->curRewardItemList.size(), 3u);
  close();
  // Anything but a list builds nothing and keeps the rows out.
  open("resource", { std::string("nothing") });
  EXPECT_EQ(resource->scrollContent->childCount(), 1u);
}

TEST_F(CardGetResourceTest, ResourceCellCountAgainstItsLimit) {
  engine::Object* o = engine::Object::create("cell", canvas);
  auto* cell = o->addComponent<ResourceSlot>();
  cell->textCount = label(o, "textCount");
  cell->textName = label(o, "textName");
  cell->imgMedal = engine::Object::create("imgMedal", o)->addComponent<engine::Image>();
  cell->imgTower = engine::Object::create("imgTower", o)->addComponent<engine::Image>();
  struct Row {
    int count, max;
    std::string text;
  };
  // The colour starts at the limit itself: 1000 of 1000 is coloured, 999 of 1000 is plain. Both
  // numbers get a thousands separator.
  for (const Row& r : { Row { 1500, 1000, "<color=#98ff34>1,500</color>/1,000" },
                        Row { 1000, 1000, "<color=#98ff34>1,000</color>/1,000" },
                        Row { 999, 1000, "999/1,000" } }) {
    cell->Build(ResourceItem("medal", "Medals", r.count, r.max, "", ""));
    EXPECT_EQ(cell->textCount->text(), r.text);
    EXPECT_EQ(cell->textName->text(), "Medals");
    EXPECT_TRUE(cell->imgMedal->enabled());
    EXPECT_FALSE(cell->imgTower->enabled());
  }
  // The cell still shows 999/1,000 and the medal from the last row, so this checks that having no
  // item clears an earlier one.
  cell->Build(std::nullopt);
  EXPECT_EQ(cell->textCount->text(), "");
  EXPECT_FALSE(cell->imgMedal->enabled());
  EXPECT_FALSE(cell->curItem);
}

}  // namespace
