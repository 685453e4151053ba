// "item_info": picture, name and description per type, and when the popup
// manager may show it.

#include <any>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "PictureTestSupport.h"
#include "rewards/ItemInfoPopup.h"

using namespace picturetest;

namespace {

// Opens the item popup through GameView with one reward after another and compares picture, name
// and description with a table. A popup whose item has a picture is held back until the texture
// arrives, while one without a picture must open at once, so the two kinds of row follow different
// paths. Every row uses the same popup, and close() also drops the texture requests, so the checks
// on request counts start from zero each time.
class ItemInfoPopupTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    installRows();
    // Each value is its own key in angle brackets, so the text on screen tells which key the popup
    // looked up.
    std::vector<std::shared_ptr<V>> values;
    for (const char* key :
         { "ValueExpName", "ValueExpDesc", "ValueSilverName", "ValueSummonTicketArmy4Desc",
           "ValueSummonTicketDesc", "ValueCardPieceName", "ValueCardPieceDesc",
           "ValueLevelUpPieceSelectDesc", "ValueLordPointName" }) {
      auto v = std::make_shared<V>();
      v->key = key;
      v->value = std::string("<") + key + ">";
      values.push_back(v);
    }
    Value::setValueModel(values);
    makeLayer(0);
    engine::Object* o = engine::Object::create("item_info", canvas);
    // Kept inactive until the picture and text fields are set, so the popup does not start with
    // missing widgets.
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = "item_info";
    popup->type = 0;
    info = o->addComponent<ItemInfoPopup>();
    info->imgItem = engine::Object::create("imgItem", o)->addComponent<engine::RawImage>();
    info->textName = engine::Object::create("textName", o)->addComponent<engine::Text>();
    info->textDetail = engine::Object::create("textDetail", o)->addComponent<engine::Text>();
    o->setActive(true);
  }
  void TearDown() override {
    resetRows();
    ViewTest::TearDown();
  }

  // Opens the popup with the argument; true when the opening ended within
  // a second (the loading wait gives up only after 41).
  bool open(std::any arg) {
    GameView::loadPopupSimple("item_info", GameView::Args { std::move(arg) });
    return stepUntil([] { return !opening(); }, 10);
  }
  void close() {
    GameView::unloadPopup(0);
    stepUntil([] { return !opening(); });
    forget();
  }

  ItemInfoPopup* info { nullptr };
};

TEST_F(ItemInfoPopupTest, EachTypeShowsItsPictureAndTexts) {
  struct Row {
    RewardItem item;
    std::optional<std::pair<std::string, std::string>> picture;
    std::string name, detail;
  };
  // The hook names any id, so the empty name of equipment 50 comes from its missing row and not
  // from this lookup.
  RewardHooks::get().equipName = [](int) { return std::string("Blade"); };
  // For a summon ticket the amount selects the picture: 4 gives summon_ticket_4 and has a
  // description of its own, 7 gives summon_ticket_7 with the general one. For a puzzle the amount
  // is the last part of the picture name, so 4 gives pz_7_4.
  const std::vector<Row> rows {
    { RewardItem("Puzzle", 3, 4), std::pair { "Puzzle", "pz_7_4" }, "", "" },
    { RewardItem("Exp", 0, 10), std::nullopt, "<ValueExpName>", "<ValueExpDesc>" },
    { RewardItem("SummonTicket", 0, 4), std::pair { "COMMON", "summon_ticket_4" }, "",
      "<ValueSummonTicketArmy4Desc>" },
    { RewardItem("SummonTicket", 0, 7), std::pair { "COMMON", "summon_ticket_7" }, "",
      "<ValueSummonTicketDesc>" },
    { RewardItem("LordPoint", 0, 7), std::pair { "ResourcesLarge", "LordPoint" },
      "<ValueLordPointName>", "" },
    { RewardItem("Equip", 5, 1), std::pair { "equip", "sword5" }, "Blade", "Sharp\nand long" },
    { RewardItem("Equip", 6, 1), std::pair { "equip", "potion" }, "Blade", "" },
    { RewardItem("CardPiece", 1001, 1), std::pair { "CardBase", "knight" },
      "Knight <ValueCardPieceName>", "Knight <ValueCardPieceDesc>" },
    { RewardItem("LevelupPiece", 9, 1), std::pair { "COMMON", "icon_levelpiece_9" }, "", "" },
    { RewardItem("LevelupPieceSelect", 0, 9), std::pair { "COMMON", "icon_levelup" }, "",
      "<ValueLevelUpPieceSelectDesc>" },
    { RewardItem("GachaPoint", 1, 1), std::nullopt, "", "" },
    { RewardItem("Scroll", 7, 1), std::nullopt, "", "" },
    // Rows that do not exist.
    { RewardItem("Equip", 50, 1), std::nullopt, "", "" },
    { RewardItem("CardPiece", 999, 1), std::nullopt, "", "" },
    { RewardItem("Gift", 8, 1), std::nullopt, "", "" },
    { RewardItem("Puzzle", 30, 1), std::nullopt, "", "" },
    // Types the popup does not show, and no item at all: empty, at once.
    { RewardItem("Card", 1001, 1), std::nullopt, "", "" },
    { RewardItem("Money", 0, 1), std::nullopt, "", "" },
  };
  for (const Row& r : rows) {
    const std::string what = *r.item.type + " " + std::to_string(r.item.id);
    // open() cannot serve here, as it would report failure while the popup waits for its picture.
    if (r.picture) {
      // The picture holds the popup back until it arrives.
      GameView::loadPopupSimple("item_info", GameView::Args { std::any(r.item) });
      // Several frames pass to show that the popup really stays back and asks for its picture
      // once, not in every frame.
      step(5);
      ASSERT_TRUE(opening()) << what;
      EXPECT_EQ(waiting(r.picture->first, r.picture->second), 1u) << what;
      EXPECT_EQ(TextureLoader::reqCount, 1) << what;
      // Plays the part of the finished download. The key has the folder in lower case but the name
      // as written, such as resourceslarge/LordPoint; with another spelling the popup would go on
      // waiting.
      TextureWaiting(engine::toLowerAscii(r.picture->first) + "/" + r.picture->second, {}, nullptr)
          .OnCompleted(std::make_shared<engine::Texture>("t", 2, 2, engine::PixelFormat::RGBA32));
      ASSERT_TRUE(stepUntil([] { return !opening(); }, 10)) << what;
      EXPECT_TRUE(info->imgItem->enabled()) << what;
    } else {
      // Nothing is requested for these rows, so the popup must not run into the loading wait.
      ASSERT_TRUE(open(std::any(r.item))) << what;
      EXPECT_FALSE(info->imgItem->enabled()) << what;
      EXPECT_EQ(TextureLoader::reqCount, 0) << what;
    }
    EXPECT_EQ(info->textName->text(), r.name) << what;
    EXPECT_EQ(info->textDetail->text(), r.detail) << what;
    close();
  }
  // An argument that is no reward opens the empty popup at once.
  ASSERT_TRUE(open(std::any(5)));
  // An int is no RewardItem, so the popup has no item and leaves its texts empty.
  EXPECT_FALSE(info->item);
  EXPECT_EQ(info->textName->text(), "");
}

TEST_F(ItemInfoPopupTest, SecondOpeningShowsOnlyTheSecondItem) {
  // Exp fills both texts, so there is something for the second opening to clear.
  ASSERT_TRUE(open(std::any(RewardItem("Exp", 0, 1))));
  EXPECT_EQ(info->textName->text(), "<ValueExpName>");
  close();
  ASSERT_TRUE(open(std::any(RewardItem("Money", 0, 1))));
  EXPECT_EQ(info->textName->text(), "");
  EXPECT_EQ(info->textDetail->text(), "");
  // Money is a type the popup does not show, and it ends up without an item just as a wrong
  // argument does.
  EXPECT_FALSE(info->item);
}

}  // namespace
