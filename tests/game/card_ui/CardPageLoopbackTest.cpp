// The card page of the shipped main scene against the sample world: what
// it shows of the player's deck, that its controls can be tapped, and a
// list card placed on an empty place as the stand-in server receives it.

#include <gtest/gtest.h>

#include <string>

#include "card_ui/CharMain.h"
#include "card_ui/Page_Card.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Scene.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "testing/LayoutAudit.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

class CardPageLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  Page_Card* page() const {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    engine::Object* o = scene ? scene->tryFind("캔버스/page/card") : nullptr;
    return o ? o->getComponent<Page_Card>() : nullptr;
  }
  void openPage() {
    GameView::loadPage("card", true);
    settle();
    frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }, 3000);
    settle();
    ASSERT_NE(page(), nullptr);
    ASSERT_TRUE(page()->object()->activeInHierarchy());
  }
};

TEST_F(CardPageLoopbackTest, ShowsTheDeckAndPlacesAListCardOnAnEmptyPlace) {
  openPage();
  Page_Card* p = page();
  engine::Scene* scene = engine::Engine::get().findScene("scMain");
  for (const char* part : { "캔버스/page/card/top", "캔버스/page/card/tabs", "캔버스/page/card/mid",
                            "캔버스/page/card/btnClose", "캔버스/page/card/btnSort" })
    EXPECT_EQ(testkit::LayoutAudit::describe(testkit::LayoutAudit::check(scene->tryFind(part))), "")
        << part;
  ASSERT_GT(p->listCount(), 0);
  CharMain* listed = p->listTile(1);
  const int cardId = listed->getCard()->card_id;
  listed->onClickCard();
  CharMain* panel = p->shownPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getCard()->card_id, cardId);
  panel->onClickDeploy();
  ASSERT_TRUE(p->getStatusDeploy());
  int empty = -1;
  for (int k = 0; k < Page_Card::kPlaces && empty < 0; ++k)
    if (p->stripTile(k)->chkSelected()) empty = k;
  ASSERT_GE(empty, 0);
  world.server().clearRequests();
  p->stripTile(empty)->onClickCard();
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("player/doDeploy").empty(); }, 600));
  settle();
  const auto sent = world.server().requestsTo("player/doDeploy").front();
  EXPECT_EQ(sent.param("idx").value_or(""), "1");
  // The deck string names the card at the chosen place.
  const std::string rest = sent.param("rest").value_or("");
  std::size_t from = 0;
  for (int k = 0; k < empty && from != std::string::npos; ++k) from = rest.find(',', from) + 1;
  EXPECT_EQ(rest.substr(from, std::to_string(cardId).size() + 1), std::to_string(cardId) + "|") << rest << " place " << empty << " card " << cardId;
  // The answer patches the store, whose notice redraws the page out of deploy status.
  frameUntil([&] { return !p->getStatusDeploy(); }, 600);
  EXPECT_FALSE(p->getStatusDeploy());

  // A tile's awakening button opens "awake" with its card.
  CharMain* tile = p->listTile(1);
  ASSERT_TRUE(tile && tile->getCard());
  tile->onClickAwake();
  ASSERT_TRUE(frameUntil([] { return GameView::popupDataDict[0].stack.size() == 1; }, 600));
  EXPECT_EQ(GameView::popupDataDict[0].stack.back()->key, "awake");
}

}  // namespace
