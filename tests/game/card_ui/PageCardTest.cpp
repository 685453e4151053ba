// The card page on its registered children with the shipped card tile
// templates: the strip and the list of a deck, the cost line, the tutorial
// locks, the selection panels, and which taps send which deck request.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "card_ui/CardDiff.h"
#include "card_ui/CharMain.h"
#include "card_ui/Page_Card.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/Deploy.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiModule.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "tests/game/card_ui/CardPageTest.h"
#include "title/PrefabLoader.h"

namespace {

class PageCardTest : public cardtest::CardPageTest {
protected:
  void SetUp() override {
    CardPageTest::SetUp();
    givePlayer();
    CardData::isCardClick = true;
  }
  void registerTypes() override {
    CharMain::registerType();
    CardDiff::registerType();
    Page_Card::registerType();
  }
  void resetStores() override {
    CardPageTest::resetStores();
    Quest2Data::reset();
    Value::reset();
  }
  void cards(const std::vector<std::tuple<int, std::string, int, int, int>>& rows) {
    std::vector<std::shared_ptr<CardModel>> models;
    for (const auto& [id, type, cost, grade, level] : rows) {
      auto m = std::make_shared<CardModel>();
      m->id = id;
      m->type = type;
      m->cost = cost;
      m->grade = grade;
      models.push_back(m);
    }
    CardData::setModel(models);
    for (const auto& [id, type, cost, grade, level] : rows) {
      auto c = std::make_shared<Card>();
      c->card_id = id;
      c->grade = grade;
      c->level = level;
      c->next_exp = 10;
      CardData::dict.set(id, c);
    }
  }
  void open() {
    page = makeInactive<Page_Card>("card");
    page->object()->setActive(true);
  }
  int shownPlaces() const {
    int n = 0;
    for (int k = 0; k < Page_Card::kPlaces; ++k)
      if (page->stripTile(k)->getCard()) ++n;
    return n;
  }
  std::string text(const engine::Handle<engine::Text>& t) const { return t.get()->text(); }
  std::vector<std::string> sent() const {
    std::vector<std::string> out;
    for (const auto& e : Comm::httpExcuters) out.push_back(e->uri);
    return out;
  }
  static bool has(const std::vector<std::string>& uris, const std::string& part) {
    for (const auto& u : uris)
      if (u.find(part) != std::string::npos) return true;
    return false;
  }

  Page_Card* page { nullptr };
};

TEST_F(PageCardTest, StripListAndAverageCost) {
  cards({ { 1, "army", 4, 2, 5 }, { 2, "army", 0, 1, 3 }, { 3, "skill", 5, 3, 1 },
          { 4, "army", 2, 1, 9 }, { 5, "army", 7, 5, 2 } });
  deck(1, "1|1,2,3|2");
  open();
  // Three entries: three places drawn, two of them with a cost.
  EXPECT_EQ(shownPlaces(), 3);
  EXPECT_EQ(text(page->txtAvrCost), "4.5");
  EXPECT_EQ(text(page->txtHaveCard), "5");
  // The list holds the two cards the deck lacks, grade first.
  ASSERT_EQ(page->listCount(), 2);
  EXPECT_EQ(page->listTile(1)->getCard()->card_id, 5);
  EXPECT_EQ(page->listTile(2)->getCard()->card_id, 4);
  page->clickSort();  // by level
  EXPECT_EQ(page->listTile(1)->getCard()->card_id, 4);

  deck(1, "2,0,");
  page->refreshPage();
  EXPECT_EQ(text(page->txtAvrCost), "0");
  EXPECT_EQ(page->listCount(), 4);
}

TEST_F(PageCardTest, PvpTabListsArmyCardsWithTheTotalAndSendsNothing) {
  cards({ { 1, "army", 4, 2, 5 }, { 2, "army", 3, 1, 3 }, { 3, "skill", 5, 3, 1 } });
  auto cap = std::make_shared<V>();
  cap->key = "ValueMaxCostPvp";
  cap->value = "30";
  Value::valueDict.set("ValueMaxCostPvp", cap);
  deck(1, "1");
  deck(3, "1,2");
  open();
  const auto before = sent().size();
  page->clickTab(1);  // the shown tab
  page->clickTab(3);
  EXPECT_EQ(sent().size(), before);
  EXPECT_EQ(page->getTabIdx(), 3);
  EXPECT_EQ(page->listCount(), 0);  // both army cards sit in the deck, the skill card is left out
  EXPECT_EQ(text(page->txtAvrCost), "7/30");
  page->clickTab(2);
  EXPECT_TRUE(has(sent(), "player/ChangeDeck"));
}

TEST_F(PageCardTest, TutorialQuestIndexLocksTheLastPlaces) {
  cards({ { 1, "army", 4, 2, 5 } });
  deck(1, "1,0,0,0,0,0,0,0,0,0,0,0");
  PlayerData::get()->tutorial = 0;
  auto q = std::make_shared<Quest2>();
  q->qcode = 40;
  q->idx = 5;
  q->cond = "reach_deploy";
  q->state = 1;
  Quest2Data::quest2Dict.set(40, q);
  Quest2Data::mainQuestQcode = 40;
  open();
  for (int k = 0; k < Page_Card::kPlaces; ++k)
    EXPECT_EQ(page->stripTile(k)->getIsLock(), k >= 8) << "place " << k + 1;
  // Tabs are refused during the tutorial.
  page->clickTab(2);
  EXPECT_EQ(page->getTabIdx(), 1);
  Quest2Data::mainQuestQcode = 0;
}

TEST_F(PageCardTest, ChoosingDeployingAndPlacing) {
  std::vector<std::tuple<int, std::string, int, int, int>> rows;
  for (int id = 1; id <= 8; ++id) rows.emplace_back(id, "army", 1, 1, id);
  cards(rows);
  deck(1, "1");
  open();
  ASSERT_EQ(page->listCount(), 7);
  // A tile of the sixth column opens the big panel, others the small one.
  CharMain* sixth = page->listTile(6);
  page->clickCard(sixth->getDir(), sixth);
  EXPECT_EQ(page->shownPanel(), page->panel(true));
  EXPECT_EQ(page->getSelectCard(), sixth->getCard());
  CharMain* first = page->listTile(1);
  page->onClearSelect();
  page->clickCard(first->getDir(), first);
  ASSERT_EQ(page->shownPanel(), page->panel(false));

  // Deploy order from the panel, then an empty place takes the card.
  const int chosen = page->getSelectCard()->card_id;
  page->shownPanel()->onClickDeploy();
  ASSERT_TRUE(page->getStatusDeploy());
  EXPECT_EQ(page->getDeployCard()->card_id, chosen);
  EXPECT_EQ(page->listCount(), 1);
  CharMain* empty = page->stripTile(4);
  EXPECT_TRUE(empty->getStatusDeploy());
  empty->onClickCard();
  EXPECT_TRUE(has(sent(), "player/doDeploy"));

  // An occupied place first shows the change button.
  page->refreshPage();
  page->clickCard(first->getDir(), first);
  page->shownPanel()->onClickDeploy();
  CharMain* taken = page->stripTile(0);
  const auto before = sent().size();
  taken->onClickCard();
  EXPECT_EQ(sent().size(), before);
  EXPECT_TRUE(taken->getIsLock());
  EXPECT_TRUE(taken->btnChange.get()->object()->activeSelf());
  taken->onClickChange();
  EXPECT_EQ(sent().size(), before + 1);
}

}  // namespace
