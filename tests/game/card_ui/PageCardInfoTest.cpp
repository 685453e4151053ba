// The card list page on the objects it finds by path, with the shipped card
// tile template: the grid of a type tab, its count and height, the empty
// tab, the order of cards of equal grade and level, and the tutorial's
// refusals.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/MapData.h"
#include "card_ui/Page_CardInfo.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "synthesis/ArmyInfoSlot.h"
#include "tests/game/card_ui/CardPageTest.h"
#include "title/PrefabLoader.h"

namespace {

// Builds the page's object tree by hand, fills the card stores, and reads the result back through
// tiles, texts and sizes. A test calls cards() first and open() second, because activating the
// page in open() is what draws the first tab from the stores. The raw pointers stay null until
// open() has run.
class PageCardInfoTest : public cardtest::CardPageTest {
protected:
  void SetUp() override {
    CardPageTest::SetUp();
    player = givePlayer();
  }
  void registerTypes() override {
    ArmyInfoSlot::registerType();
    Page_CardInfo::registerType();
  }
  struct Row {
    int id;
    std::string army;  // empty: a skill card
    int grade, level;
    std::string name;
  };
  // Writes each row twice: as table models and as a card the player owns, with the same grade in
  // both. A row with an empty army becomes a skill card and gets no army model, so the two model
  // lists can differ in length.
  void cards(const std::vector<Row>& rows) {
    std::vector<std::shared_ptr<CardModel>> models;
    std::vector<std::shared_ptr<ArmyModel>> armies;
    for (const Row& r : rows) {
      auto m = std::make_shared<CardModel>();
      m->id = r.id;
      m->type = r.army.empty() ? "skill" : "army";
      m->grade = r.grade;
      m->name1 = r.name;
      models.push_back(m);
      if (!r.army.empty()) {
        auto a = std::make_shared<ArmyModel>();
        a->card_id = r.id;
        a->type = r.army;
        armies.push_back(a);
      }
    }
    CardData::setModel(models);
    CardData::setArmyModel(armies);
    for (const Row& r : rows) {
      auto c = std::make_shared<Card>();
      c->card_id = r.id;
      c->grade = r.grade;
      c->level = r.level;
      CardData::dict.set(r.id, c);
    }
  }
  // Walks the path one name at a time, reusing a child that exists and creating one that doesn't.
  // After "우측설명/text_count", the path "우측설명/text_type" finds the first part and adds only
  // text_type, so both texts share one parent.
  engine::Object* make(engine::Object* root, const std::string& path) {
    engine::Object* at = root;
    std::size_t from = 0;
    while (from <= path.size()) {
      const std::size_t slash = path.find('/', from);
      const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      engine::Object* next = at->tryFind(name);
      at = next ? next : engine::Object::create(name, at);
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return at;
  }
  void open() {
    root = engine::Object::create("card_info");
    // The root stays inactive until its children and the page component are in place, so the page
    // first becomes active with every path present.
    root->setActive(false);
    list = make(root, "스크롤/마스크/내용");
    // The width of 900 must survive the page's layout, while the height of 100 is a placeholder it
    // replaces.
    list->setSizeDelta({ 900, 100 });
    count = make(root, "우측설명/text_count")->addComponent<engine::Text>();
    type = make(root, "우측설명/text_type")->addComponent<engine::Text>();
    empty = make(root, "빈칸");
    page = root->addComponent<Page_CardInfo>();
    root->setActive(true);
  }
  std::vector<int> shownIds() const {
    std::vector<int> out;
    // Tiles are numbered from 1, so the loop includes the slot count itself.
    for (int k = 1; k <= page->getSlotCount(); ++k) out.push_back(page->tile(k)->getCardInfo());
    return out;
  }

  std::shared_ptr<Player> player;
  engine::Object* root { nullptr };
  engine::Object* list { nullptr };
  engine::Object* empty { nullptr };
  engine::Text* count { nullptr };
  engine::Text* type { nullptr };
  Page_CardInfo* page { nullptr };
};

TEST_F(PageCardInfoTest, TabsListTheirCardsAgainstTheTotal) {
  std::vector<Row> rows;
  for (int i = 0; i < 32; ++i) rows.push_back({ 100 + i, "sword", 1, 1, "" });
  for (int i = 0; i < 5; ++i) rows.push_back({ 200 + i, "", 1, 1, "" });
  cards(rows);
  open();
  EXPECT_EQ(page->getCurTab(), 1);
  EXPECT_EQ(page->getSlotCount(), 37);
  EXPECT_EQ(count->text(), "37/37");
  EXPECT_EQ(type->text(), "All:");
  // 37 tiles at five to a row need 8 rows, and 8 × 195 = 1560; the 5 skill cards below fill one
  // row of 195.
  EXPECT_FLOAT_EQ(list->sizeDelta().y, 1560.f);
  EXPECT_FLOAT_EQ(list->sizeDelta().x, 900.f);
  EXPECT_FALSE(empty->activeSelf());

  page->onClickTab(8);
  EXPECT_EQ(page->getSlotCount(), 5);
  // The second number stays the total over all types, not the tab's own.
  EXPECT_EQ(count->text(), "5/37");
  EXPECT_FLOAT_EQ(list->sizeDelta().y, 195.f);
  // Tiles beyond the tab's cards are put away.
  EXPECT_FALSE(page->tile(6)->object()->activeSelf());

  page->onClickTab(3);  // no bow cards
  EXPECT_EQ(page->getSlotCount(), 0);
  EXPECT_EQ(count->text(), "0/37");
  EXPECT_TRUE(empty->activeSelf());

  // Showing the page again starts from the first tab.
  root->setActive(false);
  root->setActive(true);
  EXPECT_EQ(page->getCurTab(), 1);
  EXPECT_EQ(page->getSlotCount(), 37);
}

TEST_F(PageCardInfoTest, OrderIsGradeThenLevelThenName) {
  L::dict = L::Dict { { "N_A", "Alpha" }, { "N_B", "Bravo" }, { "N_C", "Charlie" } };
  cards({ { 1, "sword", 1, 5, "N_C" },
          { 2, "sword", 2, 1, "N_C" },
          { 3, "bow", 1, 5, "N_A" },
          { 4, "bow", 1, 9, "N_B" },
          { 5, "", 1, 5, "N_B" } });
  open();
  // Card 2 leads by grade despite its level 1, then card 4 by level 9. Cards 3, 5 and 1 tie at
  // level 5 and follow their translated names Alpha, Bravo, Charlie; skill card 5 gets no separate
  // place.
  EXPECT_EQ(shownIds(), (std::vector<int> { 2, 4, 3, 5, 1 }));
}

TEST_F(PageCardInfoTest, TutorialKeepsTheFirstTab) {
  cards({ { 1, "sword", 1, 1, "" }, { 2, "", 1, 1, "" } });
  player->tutorial = 0;
  open();
  page->onClickTab(8);
  EXPECT_EQ(page->getCurTab(), 1);
  // Tab 8 would list only the one skill card, so a count of 2 shows the grid was not rebuilt.
  EXPECT_EQ(page->getSlotCount(), 2);
}

}  // namespace
