// The count popup's goods picture, its base operations and callbacks, and
// the talent-scroll icon row.

#include <any>
#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "rewards/ImageItem.h"
#include "rewards/ItemCountControlPopup.h"
#include "rewards/ScrollView.h"

using namespace picturetest;

namespace {

// Checks the picture of a goods entry, the count popup's base class and the scroll icon row, each
// on widgets built by hand. The fixture owns one ImageItem with five widgets; the first test feeds
// it different data, and the second hands it to a count popup, whose build passes the goods on to
// it. Texture requests are not answered here, so the tests count them and look them up by folder
// and name. forget() drops them between steps, which keeps each count tied to a single build.
class ItemCountPopupTest : public PictureTest {
protected:
  void SetUp() override {
    PictureTest::SetUp();
    engine::Object* o = engine::Object::create("goods");
    image = o->addComponent<ImageItem>();
    image->imgGrade = widget<engine::RawImage>("imgGrade", o);
    image->imgMain = widget<engine::RawImage>("imgMain", o);
    image->imgFrame = widget<engine::RawImage>("imgFrame", o);
    image->txtCount = widget<engine::Text>("txtCount", o);
    image->txtLevel = widget<engine::Text>("txtLevel", o);
  }
  void TearDown() override {
    // The callback lists are static and outlive the test. The handlers added below capture a local
    // vector by reference, so any left in the lists would write to a dead object when a later test
    // presses a button.
    ItemCountControlPopup::onYesCallback.clear();
    ItemCountControlPopup::onNoCallback.clear();
    ItemCountControlPopup::onPlusCallback.clear();
    ItemCountControlPopup::onMinusCallback.clear();
    PictureTest::TearDown();
  }
  // Names the enabled widgets in the fixed order grade, main, frame, count, level. Expected lists
  // must keep that order to compare equal.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (engine::Component* w : std::initializer_list<engine::Component*> {
             image->imgGrade.get(), image->imgMain.get(), image->imgFrame.get(),
             image->txtCount.get(), image->txtLevel.get() })
      if (w->enabled()) out.push_back(w->object()->name());
    return out;
  }

  ImageItem* image { nullptr };
};

using Names = std::vector<std::string>;

TEST_F(ItemCountPopupTest, OnlyAPieceOfEquipmentDraws) {
  // The third field selects the frame for ordinary equipment: 3 for sword5 leads to frame_equip_3
  // and 1 for the ring to frame_equip_1. The equipExpUp row also has a 1 but is expected with
  // frame_equip_0. Id 50 has no row and stands for unknown equipment.
  RewardHooks::get().equipModel = [](int id) -> std::optional<RewardEquipRow> {
    if (id == 5) return RewardEquipRow { "sword5", "equip", 3, 13, std::nullopt };
    if (id == 6) return RewardEquipRow { "potion", "equipExpUp", 1, 10, std::nullopt };
    if (id == 8) return RewardEquipRow { "ring", "accessory", 1, 21, std::nullopt };
    return std::nullopt;
  };
  // The hook answers for every shop id, so the ShopGoods row below stays empty even though a
  // reward text is available.
  RewardHooks::get().shopItemReward = [](int) { return std::optional<std::string>("E5*1"); };
  struct Row {
    std::any data;
    Names shown;
    std::vector<std::pair<std::string, std::string>> pictures;
  };
  // The second number of EquipGoods is the level, so { 5, 7, 1 } reads "Lv 7". Equipment of type
  // "equip" shows its level, the equipExpUp potion shows a count, and the accessory shows neither.
  // The rows that expect nothing come after drawn ones, so they also prove that old widgets are
  // switched off.
  const std::vector<Row> rows {
    { std::make_shared<EquipGoods>(EquipGoods { 5, 7, 1 }),
      { "imgMain", "imgFrame", "txtLevel" },
      { { "equip", "sword5" }, { "equip", "frame_equip_3" } } },
    { std::make_shared<EquipGoods>(EquipGoods { 6, 0, 5 }),
      { "imgMain", "imgFrame", "txtCount" },
      { { "equip", "potion" }, { "equip", "frame_equip_0" } } },
    { std::make_shared<EquipGoods>(EquipGoods { 8, 2, 2 }),
      { "imgMain", "imgFrame" },
      { { "equip", "ring" }, { "equip", "frame_equip_1" } } },
    { std::make_shared<EquipGoods>(EquipGoods { 50, 2, 2 }), {}, {} },
    { std::make_shared<ShopGoods>(ShopGoods { 3 }), {}, {} },
    { std::make_shared<Card>(), {}, {} },
    { RewardItem("Equip", 5, 1), {}, {} },
    { std::string("other"), {}, {} },
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    image->buildItem(rows[i].data);
    EXPECT_EQ(shown(), rows[i].shown) << i;
    for (const auto& [folder, name] : rows[i].pictures)
      EXPECT_EQ(waiting(folder, name), 1u) << i << " " << name;
    // Comparing the total as well catches a request for a picture that the row does not list.
    EXPECT_EQ(TextureLoader::reqCount, static_cast<int>(rows[i].pictures.size())) << i;
    forget();
  }
  // Draws the sword again so that the empty std::any has something to leave alone. A value of an
  // unknown type, such as the string above, clears the widgets, but an empty one does not touch
  // them.
  image->buildItem(std::make_shared<EquipGoods>(EquipGoods { 5, 7, 1 }));
  EXPECT_EQ(image->txtLevel->text(), "Lv 7");
  forget();
  image->buildItem(std::any());
  EXPECT_EQ(shown(), (Names { "imgMain", "imgFrame", "txtLevel" })) << "empty data: unchanged";
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(ItemCountPopupTest, BaseKeepsTheCountAndReportsEveryPress) {
  engine::Object* o = engine::Object::create("count");
  o->setActive(false);
  auto* popup = o->addComponent<ItemCountControlPopup>();
  popup->imageItem = image;
  popup->go_ui_count = engine::Object::create("go_ui_count", o);
  popup->txt_cnt_buy = widget<engine::Text>("txt_cnt_buy", o);
  popup->txt_cnt_remain = widget<engine::Text>("txt_cnt_remain", o);
  popup->text_desc = widget<engine::Text>("text_desc", o);
  // The three lists are parallel: the same index in each describes one button. They are merged
  // into buttonInfoList when the object becomes active, so they have to be filled before
  // setActive(true).
  for (int t : { 0, 2 }) {
    popup->buttonInfoButton.push_back(widget<engine::Button>("btn" + std::to_string(t), o));
    popup->buttonInfoCover.push_back(widget<engine::Image>("cover" + std::to_string(t), o));
    popup->buttonInfoType.push_back(t);
  }
  o->setActive(true);
  ASSERT_EQ(popup->buttonInfoList.size(), 2u);

  popup->setItemCount(5);
  // clear() hides the counter and switches its texts off, but the number 5 and the text already
  // written survive.
  popup->clear();
  EXPECT_EQ(popup->getItemCount(), 5);
  EXPECT_EQ(popup->txt_cnt_buy->text(), "5");
  EXPECT_FALSE(popup->go_ui_count->activeSelf());
  EXPECT_FALSE(popup->txt_cnt_buy->enabled());
  EXPECT_FALSE(popup->txt_cnt_remain->enabled());

  // The flag is static, so it is lowered first; otherwise a true value from earlier would pass for
  // the work of build().
  TextureLoader::onLoadComplete = false;
  RewardHooks::get().equipModel = [](int) {
    return std::optional<RewardEquipRow>(RewardEquipRow { "potion", "equipExpUp", 1, 10, {} });
  };
  popup->build(std::make_shared<EquipGoods>(EquipGoods { 6, 0, 3 }), true);
  popup->setItemCount(1);
  EXPECT_TRUE(popup->go_ui_count->activeSelf());
  EXPECT_TRUE(popup->txt_cnt_buy->enabled());
  EXPECT_EQ(popup->txt_cnt_buy->text(), "1");
  // The flag is already up while the potion's picture is still waiting, so it does not tell that
  // the texture has arrived.
  EXPECT_TRUE(TextureLoader::onLoadComplete);
  EXPECT_EQ(waiting("equip", "potion"), 1u);
  forget();
  TextureLoader::onLoadComplete = false;
  popup->build(std::any(), false);
  EXPECT_TRUE(TextureLoader::onLoadComplete) << "no goods: complete all the same";

  // The count was set to 1 and the build without goods did not reset it, so 1 + 10 - 3 gives 8.
  popup->addItemCount(10);
  popup->subItemCount(3);
  EXPECT_EQ(popup->txt_cnt_buy->text(), "8");

  // Buttons are found by type, not by position: minus matches the entry with type 2, which is at
  // index 1. The cover is enabled exactly when the button is not interactable.
  popup->setButtonInfo(ItemCountControlPopup::ButtonType::minus, false);
  EXPECT_FALSE(popup->buttonInfoList[1].button->interactable());
  EXPECT_TRUE(popup->buttonInfoList[1].cover->enabled());
  popup->setButtonInfo(ItemCountControlPopup::ButtonType::minus, true);
  EXPECT_TRUE(popup->buttonInfoList[1].button->interactable());
  EXPECT_FALSE(popup->buttonInfoList[1].cover->enabled());
  // A type without an entry changes nothing.
  popup->setButtonInfo(ItemCountControlPopup::ButtonType::plus10, false);
  EXPECT_TRUE(popup->buttonInfoList[0].button->interactable());

  std::vector<std::string> heard;
  auto yes = ItemCountControlPopup::onYesCallback.add(
      [&](int n) { heard.push_back("yes " + std::to_string(n)); });
  ItemCountControlPopup::onPlusCallback.add(
      [&](int i) { heard.push_back("plus " + std::to_string(i)); });
  ItemCountControlPopup::onMinusCallback.add(
      [&](int i) { heard.push_back("minus " + std::to_string(i)); });
  ItemCountControlPopup::onNoCallback.add([&] { heard.push_back("no"); });
  popup->onClickPlus(1);
  popup->onClickMinus(0);
  EXPECT_EQ(popup->getItemCount(), 8) << "presses leave the count to the derived popup";
  popup->onYes();
  popup->onNo();
  // add() returned the handle that remove() needs. The press after it must go unheard, which is
  // why the expected list has a single "yes 8".
  ItemCountControlPopup::onYesCallback.remove(yes);
  popup->onYes();
  EXPECT_EQ(heard, (Names { "plus 1", "minus 0", "yes 8", "no" }));
}

TEST_F(ItemCountPopupTest, ScrollRowPacksOneIconPerKind) {
  engine::Object* o = engine::Object::create("scrolls");
  auto* row = o->addComponent<ScrollView>();
  for (int i = 0; i < 3; ++i)
    row->imgScroll.push_back(widget<engine::Image>("slot" + std::to_string(i), o));
  auto tex = std::make_shared<engine::Texture>("s", 2, 2, engine::PixelFormat::RGBA32);
  for (const char* name : { "atk", "def", "sup" })
    row->smallScroll.push_back(
        { name, std::make_shared<engine::Sprite>(name, tex, engine::Rect { 0, 0, 2, 2 }) });
  // The arguments are the attack, defence and support scroll numbers of one trait, in that order.
  auto trait = [](int atk, int def, int sup) {
    auto t = std::make_shared<TraitMainModel>();
    t->atk_scroll = atk;
    t->def_scroll = def;
    t->support_scroll = sup;
    return t;
  };
  // One name per slot, with "-" for a disabled one, so gaps and packing are visible in the result.
  auto icons = [&] {
    Names out;
    for (const auto& s : row->imgScroll) out.push_back(s->enabled() ? s->sprite()->name() : "-");
    return out;
  };
  // Two attack traits share one icon, and the support icon moves up to the second slot instead of
  // keeping a place free for defence.
  row->Build({ trait(1, 0, 0), trait(2, 0, 0), trait(0, 0, 1) });
  EXPECT_EQ(icons(), (Names { "atk", "sup", "-" }));
  row->Build({ trait(1, 1, 0) });
  EXPECT_EQ(icons(), (Names { "atk", "-", "-" })) << "attack and defence counts for attack";
  EXPECT_EQ(row->defScroll, 0);
  // A trait without scrolls adds no icon. The trait with three defence scrolls raises defScroll by
  // one, not by three, as the last check shows.
  row->Build({ trait(0, 0, 0), trait(0, 3, 0), trait(0, 0, 2) });
  EXPECT_EQ(icons(), (Names { "def", "sup", "-" }));
  row->Build({});
  EXPECT_EQ(icons(), (Names { "-", "-", "-" }));
  EXPECT_EQ(row->defScroll, 1) << "an empty list keeps the counts";
}

}  // namespace
