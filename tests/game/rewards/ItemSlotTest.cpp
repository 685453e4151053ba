// The small item cell: what each type shows and asks for, the gray look,
// the duplicate mark and the taps.

#include <any>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "PictureTestSupport.h"
#include "rewards/ItemSlot.h"
#include "rewards/RewardHooks.h"

using namespace picturetest;

namespace {

// Builds one item cell on the test canvas and checks which widgets it shows, which pictures it
// requests and what a tap on it opens. The fixture fills the static card rows and hooks, hangs the
// widgets under the slot and records them in a list that shown() walks to name the visible ones.
// Picture requests are counted while they still wait, by folder and name and by
// TextureLoader::reqCount. Both counts are shared static state and add up over successive builds
// until forget() clears them, so a case that expects exact numbers has to start from a cleared
// state.
class ItemSlotTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    installRows();
    // The same material goes to the loader's static field and to the fixture, so the gray checks
    // can compare pointers instead of looking at a rendered result.
    gray = std::make_shared<engine::Material>("gray");
    ImageLoader::grayMaterial = gray;
    engine::Object* o = engine::Object::create("slot", canvas);
    slot = o->addComponent<ItemSlot>();
    auto image = [&](const char* name) { return make<engine::Image>(name); };
    auto raw = [&](const char* name) { return make<engine::RawImage>(name); };
    // Creation order matters from here on: make() appends to the widget list and shown() reports
    // in that order, so moving a line breaks the expected name lists even though the slot behaves
    // the same.
    slot->imgBgOnly = image("imgBgOnly");
    slot->imgBg = image("imgBg");
    slot->imgItem = raw("imgItem");
    slot->imgIconGold = image("imgIconGold");
    slot->imgIconSilver = image("imgIconSilver");
    slot->imgIconPOint = image("imgIconPOint");
    slot->imgIconAp = image("imgIconAp");
    slot->textAmount = make<engine::Text>("textAmount");
    slot->imgFrame = raw("imgFrame");
    slot->imgCardBg = raw("imgCardBg");
    slot->imgComplete = raw("imgComplete");
    slot->imgPuzzleIcon = image("imgPuzzleIcon");
    slot->textEnhance = make<engine::Text>("textEnhance");
    slot->text_count = make<engine::Text>("text_count");
    for (int i = 0; i < 3; ++i)
      slot->imgIconLevelupPiece.push_back(image(("piece" + std::to_string(i)).c_str()));
    slot->imgIconLevelSelect2 = image("imgIconLevelSelect2");
    slot->img_icon_small = image("img_icon_small");
    slot->imgDuplicateCardReward = raw("imgDuplicateCardReward");
    // Comes after all the fields are set, so the slot clears the widgets just made and a test
    // starts from an empty cell.
    slot->Clear();
  }
  // The hooks are dropped before the base class tears down its part. One test installs a hook that
  // refers to a local variable of its own, which is already gone by now.
  void TearDown() override {
    resetRows();
    ImageLoader::grayMaterial = nullptr;
    ViewTest::TearDown();
  }

  // Makes a child of the slot carrying one component of type W. The returned pointer is not owned
  // by the caller; the list keeps the same pointer for shown().
  template <class W>
  W* make(const char* name) {
    auto* w = engine::Object::create(name, slot->object())->addComponent<W>();
    widgets.push_back(w);
    return w;
  }
  // The names of the shown widgets, in field order.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    // The level and count texts are only emptied, never hidden.
    for (engine::Component* w : widgets)
      if (w->enabled() && w->object()->activeSelf() && w != slot->textEnhance.get() &&
          w != slot->text_count.get())
        out.push_back(w->object()->name());
    return out;
  }
  // The folder's case does not matter, because waiting() lower-cases it for the key; the picture
  // name is compared as written.
  static std::size_t asked(const std::string& folder, const std::string& name) {
    return waiting(folder, name);
  }

  ItemSlot* slot { nullptr };
  // Plain pointers in creation order, including the two texts that shown() leaves out.
  std::vector<engine::Component*> widgets;
  std::shared_ptr<engine::Material> gray;
};

using Names = std::vector<std::string>;

// Each row is built on the same slot without clearing it in between, so a widget left over from
// the previous row would appear in the next row's list and fail it.
TEST_F(ItemSlotTest, EachTypeShowsItsWidgetsAndAsksForItsPicture) {
  struct Row {
    std::optional<RewardItem> item;
    Names shown;
    std::string amount;  // textAmount's text when shown
    // Folder and name of each request the build must make; an empty list means that it must make
    // none.
    std::vector<std::pair<std::string, std::string>> pictures;
  };
  // Several rows probe a boundary. Level-up piece 2 shows piece1, the icon at index id - 1, while
  // ids 0 and 4 fall outside the three icons and show none. Puzzle 3 with amount 4 joins the row's
  // image "pz_7" and the amount into "pz_7_4". Ids without a row, such as Card 999 or Equip 50,
  // keep the frame and background but request nothing. Talent's small icon is not among the shown
  // names while its picture is still awaited.
  const std::vector<Row> rows {
    { std::nullopt, {}, "", {} },
    { RewardItem("CardPiece", 1001, 1), {}, "", {} },
    { RewardItem("Silver", 0, 1234567),
      { "imgBg", "imgIconSilver", "textAmount", "imgFrame" },
      "1,234,567",
      {} },
    { RewardItem("PackageItem", 22, 3),
      { "imgBg", "textAmount", "imgFrame", "imgIconLevelSelect2" },
      "3",
      {} },
    { RewardItem("PackageItem", 15, 3), { "imgBg", "textAmount", "imgFrame" }, "3", {} },
    { RewardItem("LevelupPiece", 0, 2), { "imgBg", "textAmount", "imgFrame" }, "2", {} },
    { RewardItem("LevelupPiece", 4, 2), { "imgBg", "textAmount", "imgFrame" }, "2", {} },
    { RewardItem("LevelupPiece", 2, 2), { "imgBg", "textAmount", "imgFrame", "piece1" }, "2", {} },
    // Optional icons left out of the scene are skipped.
    { RewardItem("TowerMedal", 0, 5), { "imgBg", "textAmount", "imgFrame" }, "5", {} },
    { RewardItem("Equip", 5, 12),
      { "imgBgOnly", "imgItem", "imgFrame" },
      "",
      { { "equip", "sword5" } } },
    { RewardItem("Equip", 50, 12), { "imgBgOnly", "imgItem", "imgFrame" }, "", {} },
    { RewardItem("Puzzle", 3, 4),
      { "imgBgOnly", "imgItem", "imgFrame", "imgPuzzleIcon" },
      "",
      { { "Puzzle", "pz_7_4" } } },
    { RewardItem("Gift", 7, 1),
      { "imgBgOnly", "imgItem", "imgFrame" },
      "",
      { { "Gift", "rose" }, { "CardGradeBg", "bg_gift_2" } } },
    { RewardItem("Card", 1001, 1),
      { "imgBgOnly", "imgItem", "imgFrame", "imgCardBg" },
      "",
      { { "CardBase", "knight" }, { "CardGradeBG", "3" } } },
    { RewardItem("Card", 999, 1), { "imgBgOnly", "imgItem", "imgFrame" }, "", {} },
    { RewardItem("Scroll", 2, 1),
      { "imgBgOnly", "imgItem", "imgFrame" },
      "",
      { { "COMMON", "def_scroll" } } },
    { RewardItem("Scroll", 7, 1), { "imgBgOnly", "imgItem", "imgFrame" }, "", {} },
    { RewardItem("Exp", 0, 2500),
      { "imgBgOnly", "imgItem", "textAmount", "imgFrame" },
      "2,500",
      { { "COMMON", "exp" } } },
    { RewardItem("SummonTicket", 0, 35),
      { "imgBgOnly", "imgItem", "imgFrame" },
      "",
      { { "COMMON", "summon_ticket_35" } } },
    { RewardItem("Talent", 0, 8),
      { "imgBg", "textAmount", "imgFrame" },
      "8",
      { { "ResourcesSmall", "talent" } } },
    { RewardItem("EquipMaterial", 4, 8),
      { "imgBg", "textAmount", "imgFrame" },
      "8",
      { { "equip", "ore" } } },
    { RewardItem("EquipMaterial", 40, 8), { "imgBg", "textAmount", "imgFrame" }, "8", {} },
    { RewardItem("EventAp", 0, 3),
      { "imgBgOnly", "imgItem", "imgFrame" },
      "",
      { { "COMMON", "event_ap" } } },
  };
  for (const Row& r : rows) {
    const std::string what =
        r.item ? r.item->type.value_or("") + " " + std::to_string(r.item->id) : std::string("null");
    slot->onBuild(r.item, false);
    EXPECT_EQ(shown(), r.shown) << what;
    // An empty amount also covers rows where textAmount is hidden; its text is then left
    // unchecked.
    if (!r.amount.empty()) {
      EXPECT_EQ(slot->textAmount->text(), r.amount) << what;
    }
    for (const auto& [folder, name] : r.pictures)
      EXPECT_EQ(asked(folder, name), 1u) << what << " " << folder << "/" << name;
    // The loop above finds missing requests and this total finds surplus ones. Card 1001 lists two
    // pictures, so a third request to any folder would make it 3 and fail.
    EXPECT_EQ(TextureLoader::reqCount, static_cast<int>(r.pictures.size())) << what;
    forget();
  }

  // The number of an equipment item is read by the row's type: "equip" takes 12 as a level,
  // "equipExpUp" takes 3 as a count. The text not in use must be emptied, or the second build
  // would still show "LV 12".
  slot->onBuild(RewardItem("Equip", 5, 12), false);
  EXPECT_EQ(slot->textEnhance->text(), "LV 12");
  EXPECT_EQ(slot->text_count->text(), "");
  slot->onBuild(RewardItem("Equip", 6, 3), false);
  EXPECT_EQ(slot->textEnhance->text(), "");
  EXPECT_EQ(slot->text_count->text(), "x3");
  // The comma operator finishes the build before uvRect is read. Offset 0.065 and height 0.935 add
  // up to 1, so only a strip at the low end of y is cut off.
  const engine::Rect uv =
      (slot->onBuild(RewardItem("Puzzle", 3, 4), false), slot->imgItem->uvRect());
  EXPECT_FLOAT_EQ(uv.y, 0.065f);
  EXPECT_FLOAT_EQ(uv.height, 0.935f);
  forget();
}

TEST_F(ItemSlotTest, GiftBackgroundIsAskedByGrade) {
  // One background per grade, under the folder as the table spells it.
  RewardHooks::get().giftModel = [](int id) -> std::optional<RewardGiftRow> {
    // The grade equals the id, so gift 1 must lead to "bg_gift_1" and gift 2 to "bg_gift_2". This
    // replaces the fixture's hook, which knows gift 7 alone.
    return RewardGiftRow { "g" + std::to_string(id), id, "" };
  };
  slot->onBuild(RewardItem("Gift", 1, 1), false);
  EXPECT_EQ(asked("CardGradeBG", "bg_gift_1"), 1u);
  slot->onBuild(RewardItem("Gift", 2, 1), false);
  EXPECT_EQ(asked("cardgradebg", "bg_gift_2"), 1u);
  // Nothing is forgotten between the two builds: each asks for a gift picture and a background, 2
  // + 2 = 4.
  EXPECT_EQ(TextureLoader::reqCount, 4);
  forget();
}

// The null checks use types that involve the widget in question, for example level-up piece 1 for
// the icon at index 0. On another type a null material would prove little.
TEST_F(ItemSlotTest, GrayLookTakesOnlyTheCellsOwnWidgets) {
  slot->onBuild(RewardItem("Silver", 0, 1), true);
  for (engine::Graphic* g : std::initializer_list<engine::Graphic*> {
           slot->imgBg.get(), slot->imgIconSilver.get(), slot->imgFrame.get() })
    EXPECT_EQ(g->material(), gray) << g->object()->name();
  // The card's picture and grade background turn gray, while the plain background behind them
  // keeps its own look.
  slot->onBuild(RewardItem("Card", 1001, 1), true);
  EXPECT_EQ(slot->imgItem->material(), gray);
  EXPECT_EQ(slot->imgCardBg->material(), gray);
  EXPECT_EQ(slot->imgBgOnly->material(), nullptr);
  slot->onBuild(RewardItem("LevelupPiece", 1, 1), true);
  EXPECT_EQ(slot->imgIconLevelupPiece[0]->material(), nullptr);
  slot->onBuild(RewardItem("Talent", 0, 1), true);
  EXPECT_EQ(slot->img_icon_small->material(), nullptr);
  slot->onBuild(RewardItem("Puzzle", 3, 1), true);
  EXPECT_EQ(slot->imgPuzzleIcon->material(), nullptr);
  // The next plain build drops the gray look.
  slot->onBuild(RewardItem("Silver", 0, 1), false);
  EXPECT_EQ(slot->imgBg->material(), nullptr);
  EXPECT_EQ(slot->imgIconSilver->material(), nullptr);
  forget();
}

// The mark needs two things: the call to isDuplicateCardReward() and a grade row that says what
// the card converts into.
TEST_F(ItemSlotTest, DuplicateMarkAndCompleteMark) {
  slot->onBuild(RewardItem("Card", 1001, 1), false);
  EXPECT_FALSE(slot->imgDuplicateCardReward->object()->activeSelf());
  slot->onComplete();
  EXPECT_TRUE(slot->imgComplete->enabled());
  forget();

  // Despite its name this is called for its effect, and before the build, which is when the mark
  // and its icon are set up.
  slot->isDuplicateCardReward();
  slot->onBuild(RewardItem("Card", 1001, 1), false);
  EXPECT_TRUE(slot->imgDuplicateCardReward->object()->activeSelf());
  EXPECT_EQ(asked("COMMON", "silver"), 1u) << "the 50 silver it converts into, large icon";
  // Card picture, grade background and the silver icon: one more than the two requests of an
  // unmarked card.
  EXPECT_EQ(TextureLoader::reqCount, 3);
  forget();
  // A skill card has no grade row here: no mark.
  slot->onBuild(RewardItem("Card", 2001, 1), false);
  EXPECT_FALSE(slot->imgDuplicateCardReward->object()->activeSelf());
  forget();

  // Completing a cell without an item must not show the complete mark, although the same slot
  // showed it earlier in this test.
  slot->onBuild(std::nullopt, false);
  slot->onComplete();
  EXPECT_FALSE(slot->imgComplete->enabled());
  slot->onNone();
  EXPECT_EQ(shown(), (Names { "imgBgOnly", "imgFrame" }));
}

TEST_F(ItemSlotTest, TapsOpenTheItemOrCardPopups) {
  makeLayer(0);
  for (const char* key : { "item_info", "CardInfo", "artifice_info" }) makePopup(key, 0);
  // The hook reads this variable by reference, so a row switches the battle state by assignment
  // without installing a new hook.
  bool inBattle = false;
  RewardHooks::get().onDefence = [&] { return inBattle; };
  struct Row {
    RewardItem item;
    bool battle;
    std::string opens;  // empty: nothing
  };
  // Battle blocks both kinds of popup. Outside battle the card's type picks the popup: 1001 is an
  // army card and opens "CardInfo", 2001 is a skill card and opens "artifice_info", and 999 has no
  // row to open.
  const std::vector<Row> rows {
    { RewardItem("Silver", 0, 5), false, "item_info" },
    { RewardItem("Silver", 0, 5), true, "" },
    { RewardItem("Card", 1001, 1), true, "" },
    { RewardItem("Money", 0, 5), false, "" },
    { RewardItem("Puzzle", 3, 1), false, "" },
    { RewardItem("Card", 1001, 1), false, "CardInfo" },
    { RewardItem("Card", 2001, 1), false, "artifice_info" },
    { RewardItem("Card", 999, 1), false, "" },
  };
  for (const Row& r : rows) {
    const std::string what = *r.item.type + " " + std::to_string(r.item.id);
    viewtest::EnableLog::opened().clear();
    inBattle = r.battle;
    slot->onBuild(r.item, false);
    slot->onClick();
    stepUntil([] { return !opening(); });
    // Rows that open nothing skip the unload and the forget below. Their requests may pile up,
    // since this test never checks the counts.
    if (r.opens.empty()) {
      EXPECT_TRUE(viewtest::EnableLog::opened().empty()) << what;
      continue;
    }
    ASSERT_EQ(viewtest::EnableLog::opened(), (Names { r.opens })) << what;
    // Refers to the popup's own data, so it is read before the popup is unloaded.
    const auto& args = *GameView::popupDataDict[0].popupMap.get(r.opens)->get()->data;
    if (r.opens == "item_info") {
      // The pointer form of any_cast gives null on a wrong type, which ends the test with a
      // message instead of an exception.
      ASSERT_TRUE(std::any_cast<RewardItem>(&args[0])) << what;
      EXPECT_EQ(std::any_cast<RewardItem>(args[0]).type, r.item.type);
    } else {
      auto card = std::any_cast<std::shared_ptr<Card>>(args[0]);
      EXPECT_EQ(card->card_id, r.item.id);
      EXPECT_EQ(card->link, 100);
      EXPECT_EQ(std::any_cast<int>(args[1]), 1);
    }
    // The popup has to be gone, and its closing finished, before the next row taps.
    GameView::unloadPopup(0);
    stepUntil([] { return !opening(); });
    forget();
  }
  // An empty cell does nothing.
  viewtest::EnableLog::opened().clear();
  slot->onBuild(RewardItem("Nonsense", 0, 1), false);
  slot->onClick();
  // There is no event to wait for when nothing should happen, so a few steps give a wrongly opened
  // popup time to appear.
  step(3);
  EXPECT_TRUE(viewtest::EnableLog::opened().empty());
}

}  // namespace
