// "rewardget", "reward" and the reward strip: what each reward shows, the
// presses through the one-by-one popup, the list's reuse of its rows and the
// strip's puzzle pieces.

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ViewTestSupport.h"
#include "PictureTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardGetPopup.h"
#include "rewards/RewardPopup.h"
#include "rewards/RewardScreenHooks.h"
#include "rewards/RewardScreens.h"
#include "rewards/RewardScroll.h"

using namespace picturetest;

namespace {

engine::Text* label(engine::Object* parent, const std::string& name) {
  return engine::Object::create(name, parent)->addComponent<engine::Text>();
}

using List = std::vector<std::shared_ptr<RewardItem>>;

std::shared_ptr<RewardItem> item(const char* word, int id, int amount) {
  return std::make_shared<RewardItem>(word, id, amount);
}

// Builds both popups by hand on layer 0, with just the widgets that the tests read. Their
// components are kept as plain pointers to objects under the canvas.
class RewardPopupsTest : public viewtest::ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    installRows();
    // Adds to a dictionary that must already exist, so this comes after the rows are installed.
    L::dict->emplace("ID_COMMON_CONST_MSG_ITEM_GET_DESC", "A piece!");
    std::vector<std::shared_ptr<V>> values;
    for (auto [key, value] :
         { std::pair { "ValueEventApName", "Event stamina" },
           std::pair { "ValueSilverName", "Silver" }, std::pair { "ValueCashName", "Diamond" } }) {
      auto v = std::make_shared<V>();
      v->key = key;
      v->value = value;
      values.push_back(v);
    }
    Value::setValueModel(values);
    // Captures the fixture, so TearDown replaces the hooks before the fixture goes away.
    RewardScreenHooks::get().onAfterQuestUpdate = [this] { ++questUpdates; };
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    // The list's row template is read by its registered widget types.
    engine::Text::registerType();
    engine::Image::registerType();
    engine::RawImage::registerType();
    ItemSlot::registerType();
    RewardScreens::registerTypes();
    makeLayer(0);

    // The object stays inactive until its widgets are assigned, so the popup first becomes active
    // with all the fields set here. The list popup below follows the same order.
    engine::Object* g = popupObject("rewardget", true);
    get = g->addComponent<RewardGetPopup>();
    get->title = label(g, "title");
    get->itemCount = label(g, "itemCount");
    get->imgMain = engine::Object::create("imgMain", g)->addComponent<engine::RawImage>();
    get->imgBg = engine::Object::create("imgBg", g)->addComponent<engine::RawImage>();
    g->setActive(true);

    engine::Object* r = popupObject("reward", true);
    list = r->addComponent<RewardPopup>();
    list->scrollContent = engine::Object::create("scrollContent", r);
    r->setActive(true);
  }
  void TearDown() override {
    RewardScreenHooks::get() = RewardScreenHooks {};
    resetRows();
    ViewTest::TearDown();
  }

  engine::Object* popupObject(const std::string& key, bool) {
    engine::Object* o = engine::Object::create(key, canvas);
    o->setActive(false);
    auto* popup = o->addComponent<Popup>();
    popup->key = key;
    popup->type = 0;
    return o;
  }
  // Opens a popup and waits until it is fully open. A failed ASSERT_TRUE leaves just this helper,
  // so the calling test still runs on.
  void open(const std::string& key, GameView::Args args) {
    GameView::loadPopupSimple(key, std::move(args));
    // Pictures stay waiting here; the loading wait gives up after 41 s.
    ASSERT_TRUE(stepUntil([] { return !opening(); }, 60, 1.0f));
  }
  bool isOpen(const char* key) const {
    // The base class name is spelled out because the two-argument popupObject above hides the
    // inherited lookup.
    engine::Object* o = viewtest::ViewTest::popupObject(key);
    return o && o->activeSelf();
  }
  // Reads the rows in child order and skips children that are not reward rows.
  std::vector<std::string> rowTexts() const {
    std::vector<std::string> out;
    for (engine::Object* row : list->scrollContent->children())
      if (auto* r = row->getComponent<RewardListItem>()) out.push_back(r->textDetail->text());
    return out;
  }

  int questUpdates { 0 };
  RewardGetPopup* get { nullptr };
  RewardPopup* list { nullptr };
};

TEST_F(RewardPopupsTest, RewardGetShowsEachRewardThenClosesWithOneQuestUpdate) {
  // Three kinds of reward, since the background and the picture come from different folders by
  // type. The count text is the name, an x and the amount.
  open("rewardget", { std::string("Rewards"),
                      List { item("Card", 1001, 2), item("Gift", 7, 3), item("Silver", 0, 10) } });
  EXPECT_EQ(get->title->text(), "Rewards");
  EXPECT_EQ(get->itemCount->text(), "Knightx2");
  EXPECT_EQ(waiting("CardGradeBG", "3"), 1u);
  EXPECT_EQ(waiting("CardBase", "knight"), 1u);
  EXPECT_FALSE(get->imgMain->enabled());  // hidden while loading

  get->onClickEnter();
  EXPECT_EQ(get->itemCount->text(), "Rosex3");
  // The folder is spelled CardGradeBg for gifts and CardGradeBG for cards and silver, and the
  // expectations keep that difference.
  EXPECT_EQ(waiting("CardGradeBg", "bg_gift_2"), 1u);
  EXPECT_EQ(waiting("Gift", "rose"), 1u);
  // The back key does what confirm does.
  ASSERT_TRUE(get->basePopup->callbackEscape);
  get->basePopup->callbackEscape();
  EXPECT_EQ(get->itemCount->text(), "Silverx10");
  EXPECT_EQ(waiting("CardGradeBG", "1"), 1u);
  // No update while the last reward is still on screen; the next press finds nothing more to show,
  // closes the popup and reports once.
  EXPECT_EQ(questUpdates, 0);
  get->onClickEnter();
  stepUntil([] { return !opening(); }, 60, 1.0f);
  EXPECT_FALSE(isOpen("rewardget"));
  EXPECT_EQ(questUpdates, 1);
}

TEST_F(RewardPopupsTest, RewardGetCountTexts) {
  // The text is the part expected after the reward's name. An empty text means no count is shown
  // at all.
  struct Row {
    std::shared_ptr<RewardItem> reward;
    std::string text;
  };
  // A summon ticket shows x1 although its amount is 4, because that number is not a quantity. The
  // last two types add nothing after the name.
  const std::vector<Row> rows {
    { item("Equip", 5, 7), "x1" },  // ordinary equipment: its amount is enhancement
    { item("Equip", 6, 4), "x4" },  // experience equipment counts
    { item("EventAp", 0, 20), "Event staminax20" },
    { item("SummonTicket", 0, 4), "x1" },
    { item("Puzzle", 3, 4), "" },
    { item("Nonsense", 0, 4), "" },
  };
  for (const Row& r : rows) {
    open("rewardget", { std::string("T"), List { r.reward } });
    EXPECT_EQ(get->itemCount->text(), r.reward->getName() + r.text) << *r.reward->type;
    // Closes the popup directly instead of confirming, and waits, so the next row starts with a
    // closed popup.
    GameView::unloadPopup(0);
    stepUntil([] { return !opening(); }, 60, 1.0f);
  }
}

// Covers an empty list, a missing list and a string in the list's place. All three must close the
// popup, leave nothing opening and still report one quest update, so that whatever waits for the
// popup can go on.
TEST_F(RewardPopupsTest, RewardGetWithAnEmptyOrWronglyTypedListClosesAtOnce) {
  for (GameView::Args args :
       { GameView::Args { std::string("T"), List {} }, GameView::Args { std::string("T") },
         GameView::Args { std::string("T"), std::string("not a list") } }) {
    const int before = questUpdates;
    // Does not use open(), because this popup closes itself and is not expected to stay.
    GameView::loadPopupSimple("rewardget", args);
    stepUntil([] { return !opening(); }, 60, 1.0f);
    step(2);
    EXPECT_FALSE(isOpen("rewardget"));
    EXPECT_FALSE(opening());
    EXPECT_EQ(questUpdates, before + 1);
  }
  // Later popups still open.
  open("rewardget", { std::string("T"), List { item("Silver", 0, 1) } });
  EXPECT_TRUE(isOpen("rewardget"));
}

TEST_F(RewardPopupsTest, RewardListRowsAreReusedAndPuzzleRowsSayTheyArePieces) {
  bool closed = false;
  // The second argument is run on confirm. A puzzle row shows the general piece text instead of a
  // name and count.
  open("reward", { List { item("Silver", 0, 10), item("Puzzle", 3, 2), item("Cash", 0, 5),
                          item("Silver", 0, 11), item("Silver", 0, 12) },
                   GameView::Action([&closed] { closed = true; }) });
  EXPECT_EQ(list->rewardCount, 5);
  EXPECT_EQ(rowTexts(), (std::vector<std::string> { "Silverx10", "A piece!", "Diamondx5",
                                                    "Silverx11", "Silverx12" }));
  list->onClickEnter();
  // Checked before any further step: the callback runs inside the press itself, not after the
  // closing has finished.
  EXPECT_TRUE(closed);
  stepUntil([] { return !opening(); }, 60, 1.0f);

  // Reopened with fewer rewards and an empty callback. The five rows made earlier stay in
  // curRewardItemList for reuse, while two show up under the content, and the old callback must be
  // gone so that it cannot run for the new list.
  open("reward", { List { item("Cash", 0, 1), item("Silver", 0, 2) }, std::any() });
  EXPECT_EQ(list->rewardCount, 2);
  EXPECT_EQ(rowTexts(), (std::vector<std::string> { "Diamondx1", "Silverx2" }));
  EXPECT_EQ(list->curRewardItemList.size(), 5u);
  EXPECT_FALSE(list->callback);
}

TEST_F(RewardPopupsTest, DuplicateCardRowNamesWhatItBecame) {
  auto card = item("Card", 1001, 1);
  // The amount the card was turned into is given twice, on the reward itself and in the map passed
  // as the third argument, keyed by card id.
  card->duplicateCardReward = 3;
  open("reward", { List { card }, std::any(), std::map<int, int> { { 1001, 3 } } });
  ASSERT_EQ(rowTexts(), std::vector<std::string> { "Silverx3" });
  // The only row is found under 1, not 0.
  auto* row = list->curRewardItemList[1].get();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->duplicateCardReward.at(1001), 3);
  EXPECT_TRUE(row->itemSlot->_isDuplicateCardReward);
}

TEST_F(RewardPopupsTest, StripShowsARepeatedPieceOnceAndMarksHeldPieces) {
  auto held = std::make_shared<Puzzle>();
  held->puzzle_id = 3;
  // One character per piece, counted from 1. The third is 1, so piece 3 is held, and the fifth is
  // 0, so piece 5 is not.
  held->puzzle_data = "0010000";
  CollectionData::setPuzzleList(std::vector<std::shared_ptr<Puzzle>> { held }, true);
  engine::Object* strip = engine::Object::create("strip", canvas);
  auto* scroll = strip->addComponent<RewardScroll>();
  engine::Object* tpl = engine::Object::create("cell", canvas);
  auto* tplSlot = tpl->addComponent<ItemSlot>();
  tplSlot->imgComplete =
      engine::Object::create("imgComplete", tpl)->addComponent<engine::RawImage>();
  // The mark starts disabled and the template inactive, so a visible cell or a visible mark can
  // only come from Build.
  tplSlot->imgComplete->setEnabled(false);
  tpl->setActive(false);
  scroll->objSlot = tpl;
  scroll->slotContainer = engine::Object::create("cells", strip);

  // For a puzzle reward the id is the puzzle and the amount is the piece number. The repeated
  // piece 3 is dropped, so three rewards fill two cells, for pieces 3 and 5.
  scroll->Build({ item("Puzzle", 3, 3), item("Puzzle", 3, 3), item("Puzzle", 3, 5) });
  ASSERT_EQ(scroll->objSlots.size(), 2u);
  auto cell = [&](int i) { return scroll->objSlots[static_cast<std::size_t>(i)].get(); };
  EXPECT_TRUE(cell(0)->activeSelf());
  EXPECT_TRUE(cell(1)->activeSelf());
  auto complete = [&](int i) {
    auto* mark = cell(i)->getComponent<ItemSlot>()->imgComplete.get();
    return mark && mark->enabled();
  };
  EXPECT_TRUE(complete(0));
  EXPECT_FALSE(complete(1));
  EXPECT_EQ(cell(0)->getComponent<ItemSlot>()->ownItem->amount, 3);
  EXPECT_EQ(cell(1)->getComponent<ItemSlot>()->ownItem->amount, 5);
  // A shorter list reuses the cells and hides the rest.
  scroll->Build({ item("Silver", 0, 1) });
  EXPECT_TRUE(cell(0)->activeSelf());
  EXPECT_FALSE(cell(1)->activeSelf());
}

}  // namespace
