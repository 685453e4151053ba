// A card-collection row's reward button against what the player holds and
// what the record says, the five-member limit, and the page's content
// heights.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CardTestSupport.h"
#include "cards/CardCollectionListItem.h"
#include "cards/CardScreens.h"
#include "cards/CollectionData.h"
#include "cards/CollectionScreenHooks.h"
#include "cards/Page_Collection.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "shell/L.h"
#include "title/TextureLoader.h"

using namespace cardtest;

namespace {

// Runs CardCollectionListItem::Build and Page_Collection::scrollUpdate on engine objects put
// together by the test and reads the widgets back. The fixture loads seven army cards, wires the
// row's button, labels and image, and gives L the two button texts. Tests then choose the held
// cards and the collection record before they build the row. Both live in static stores, so SetUp
// and TearDown reset them around each test, with the base class set up first and torn down last.
class CollectionRowTest : public CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    // The host and the row are created after this reset, and TearDown resets the engine again, so
    // the raw pointers in the fixture are good for one test.
    engine::Engine::reset();
    TextureLoader::reset();
    host = engine::Object::create("Game")->addComponent<engine::Component>();
    TextureLoader::init(host);
    CardScreens::registerTypes();
    CollectionData::reset();
    L::dict = L::Dict { { "ID_COMMON_CONST_MSG_CARD_COLLECTION_REWARD_ABLE", "Claim" },
                        { "ID_COMMON_CONST_MSG_CARD_COLLECTION_REWARD_COMPLETE", "Claimed" } };
    std::vector<std::shared_ptr<CardModel>> cards;
    for (int id = 1; id <= 7; ++id) cards.push_back(cardRow(id, "army"));
    CardData::setModel(cards);
    // Notes the member id in place of building a slot, so a test can see which members were asked
    // for and in what order. The lambda holds this, so TearDown must put a default hook set back,
    // or the static hook would outlive the fixture.
    CollectionScreenHooks::get().buildMemberSlot = [this](engine::Object*, int id) {
      built.push_back(id);
    };

    engine::Object* o = engine::Object::create("row");
    // No test fills row->slots, though they read it, so the row has to find these five children
    // itself. They are in place before the component is added.
    for (int n = 1; n <= 5; ++n) engine::Object::create("slot" + std::to_string(n), o);
    row = o->addComponent<CardCollectionListItem>();
    engine::Object* b = engine::Object::create("btnReward", o);
    b->addComponent<engine::Image>();
    row->btnReward = b->addComponent<engine::Button>();
    row->textBtnName = engine::Object::create("textBtnName", b)->addComponent<engine::Text>();
    row->textSlotTitle = engine::Object::create("title", o)->addComponent<engine::Text>();
    row->imgComplete = engine::Object::create("imgComplete", o)->addComponent<engine::Image>();
  }
  void TearDown() override {
    CollectionScreenHooks::get() = CollectionScreenHooks {};
    CollectionData::reset();
    L::dict.reset();
    TextureLoader::reset();
    engine::Engine::reset();
    CardStoreTest::TearDown();
  }

  // The model goes straight to Build and is not put into CollectionData, so prepare() is called
  // here.
  static std::shared_ptr<CollectionModel> collection(int idx, std::string data) {
    auto m = std::make_shared<CollectionModel>();
    m->type = "card";
    m->idx = idx;
    m->data = std::move(data);
    m->prepare();
    return m;
  }
  // The dictionary is cleared first so that nullopt means no record at all, a different case from
  // a record with 0.
  static void record(int idx, std::optional<int> chk) {
    CollectionData::haveCollectionDict.clear();
    if (!chk) return;
    auto c = std::make_shared<Collection>();
    c->type = "card";
    c->idx = idx;
    c->chk_reward = *chk;
    CollectionData::setCollectionOne(c, false);
  }

  engine::Component* host { nullptr };
  CardCollectionListItem* row { nullptr };
  std::vector<int> built;
};

TEST_F(CollectionRowTest, RewardButtonByHeldMembersAndRecord) {
  struct Case {
    const char* what;
    bool allHeld;
    std::optional<int> chk;
    bool active;
    const char* text;
    bool complete;
  };
  // The button is active when all members are held and the record is not 2. The complete image
  // follows the record alone, while the text "Claimed" needs both a record of 2 and all members
  // held.
  const Case cases[] = {
    { "a member missing", false, 0, false, "Claim", false },
    { "a member missing, record taken", false, 2, false, "Claim", true },
    { "all held, no record", true, std::nullopt, true, "Claim", false },
    { "all held, 0", true, 0, true, "Claim", false },
    { "all held, 1", true, 1, true, "Claim", false },
    { "all held, 2", true, 2, false, "Claimed", true },
  };
  auto model = collection(1, "1 2");
  for (const Case& c : cases) {
    // The collection needs cards 1 and 2. Emptying the store makes each case start with card 1
    // alone.
    CardData::dict.clear();
    owned(1, 1);
    if (c.allHeld) owned(2, 1, 0, 1);  // a deleted record still counts as held
    record(1, c.chk);
    row->Build(model);
    EXPECT_EQ(row->btnReward->interactable(), c.active) << c.what;
    EXPECT_EQ(row->textBtnName->text(), c.text) << c.what;
    EXPECT_EQ(row->imgComplete->object()->activeSelf(), c.complete) << c.what;
  }
}

TEST_F(CollectionRowTest, AtMostFiveMembersShow) {
  row->Build(collection(4, "1 2 3 4 5 6 7"));
  EXPECT_EQ(built, (std::vector<int> { 1, 2, 3, 4, 5 }));
  // slotModel counts from 0 and the ids from 1, so the last of the five places holds card 5, and
  // cards 6 and 7 are left out.
  ASSERT_TRUE(row->slotModel[4]);
  EXPECT_EQ(row->slotModel[4]->id, 5);
  for (const auto& slot : row->slots) EXPECT_TRUE(slot->activeSelf());
  built.clear();
  // The same row is built again with one member, so slots shown by the first build must be hidden
  // again.
  row->Build(collection(5, "6"));
  EXPECT_EQ(built, std::vector<int> { 6 });
  EXPECT_FALSE(row->slots[1]->activeSelf());
}

TEST_F(CollectionRowTest, ContentHeights) {
  engine::Object* o = engine::Object::create("page");
  auto* page = o->addComponent<Page_Collection>();
  page->scrollRectPuzzle = engine::Object::create("puzzles", o);
  page->scrollRectPuzzle->makeRect();
  page->scrollRectCardCollection = engine::Object::create("cards", o);
  page->scrollRectCardCollection->makeRect();
  struct Case {
    int tab, count;
    float height;
  };
  // On tab 1 each collection adds 228 to a base of 300: 3 * 228 + 300 = 984. The puzzle heights
  // are 500 plus 188 a line, with 9 puzzles making three lines (1064), 4 making one (688) and 0
  // none (500). Tabs 3 and 6 both size the puzzle content.
  for (const Case& c :
       { Case { 3, 9, 1064 }, Case { 6, 0, 500 }, Case { 3, 4, 688 }, Case { 1, 3, 984 } }) {
    page->curTab = c.tab;
    page->puzzleCount = c.count;
    page->cardCollectionCount = c.count;
    page->scrollUpdate();
    engine::Object* content =
        c.tab == 1 ? page->scrollRectCardCollection.get() : page->scrollRectPuzzle.get();
    EXPECT_FLOAT_EQ(content->height(), c.height) << c.tab << " " << c.count;
  }
}

}  // namespace
