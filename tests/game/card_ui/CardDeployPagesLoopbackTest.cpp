// The deck page and the card list page of the shipped main scene against
// the sample world, driven by the pointer as a player drives them: a list
// card tapped onto an empty place, a drag that is no tap, a held place
// released (and the holds that release nothing), the information button to
// the card list page and its close; the PvP deck's skill conditions as the
// world's answers redraw it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "campaign/MapData.h"
#include "card_ui/DeploySlot.h"
#include "card_ui/Page_CardDeploy.h"
#include "card_ui/Page_CardInfo.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Screen.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "testing/LayoutAudit.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

class CardDeployPagesLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void TearDown() override {
    engine::Input::current().reset();
    MapData::pvp_mode = 0;
    MainSceneLoopbackTest::TearDown();
  }
  static engine::Scene* scene() { return engine::Engine::get().findScene("scMain"); }
  template <class T>
  static T* pageAt(const char* path) {
    engine::Object* o = scene() ? scene()->tryFind(path) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
  }
  void openPage(const std::string& key) {
    GameView::loadPage(key, true);
    settle();
    frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }, 3000);
    settle();
  }
  static std::optional<engine::Vec2> centre(DeploySlot* slot) {
    engine::Object* area = slot ? slot->object()->tryFind("img_empty") : nullptr;
    std::string why;
    auto at = area ? testkit::UiDriver::tapPoint(*area, &why) : std::nullopt;
    if (!at) ADD_FAILURE() << "slot " << (slot ? slot->getCardInfo() : -1) << ": " << why;
    return at;
  }
  // Pointer down at `from`, `held` frames, up at `to`.
  void press(engine::Vec2 from, engine::Vec2 to, int held = 1) {
    engine::Input::current().pointerDown(from.x, from.y);
    frame(held);
    engine::Input::current().pointerMove(to.x, to.y);
    engine::Input::current().pointerUp(to.x, to.y);
    frame(2);
  }
  static DeploySlot* listed(Page_CardDeploy* page, int cardId) {
    for (int k = 0; k < page->listSlotCount(); ++k)
      if (DeploySlot* s = page->listSlot(k); s && s->getCardInfo() == cardId) return s;
    return nullptr;
  }
  // Taps the list card onto the place; the (card, condition) the request
  // sent there, once the world's answer is stored.
  std::pair<int, int> place(Page_CardDeploy* page, int cardId, int number) {
    world.server().clearRequests();
    page->tapSlot(listed(page, cardId));
    page->tapSlot(page->place(number));
    if (!frameUntil([&] { return !world.server().requestsTo("player/doDeploy").empty(); }, 600))
      return { -1, -1 };
    const auto sent = world.server().requestsTo("player/doDeploy").front();
    settle();
    frameUntil([&] { return page->place(number)->getCardInfo() == cardId; }, 600);
    EXPECT_EQ(sent.param("idx").value_or(""), "3");
    const auto slots = Deploy::readSlots(sent.param("rest").value_or(""));
    const Deploy::Slot& s = slots[static_cast<std::size_t>(number - 1)];
    return { s.cardId, s.condId };
  }
  static std::string audit(const char* path) {
    return testkit::LayoutAudit::describe(testkit::LayoutAudit::check(scene()->tryFind(path)));
  }
};

TEST_F(CardDeployPagesLoopbackTest, PointerPlacesReleasesAndLeadsToTheCardList) {
  openPage("card_deploy");
  auto* page = pageAt<Page_CardDeploy>("캔버스/page/card_deploy");
  ASSERT_TRUE(page && page->object()->activeInHierarchy());
  for (const char* part : { "캔버스/page/card_deploy/top", "캔버스/page/card_deploy/tabs",
                            "캔버스/page/card_deploy/btnClose", "캔버스/page/card_deploy/btnInfo",
                            "캔버스/page/card_deploy/btnReleaseAll", "캔버스/page/card_deploy/filters",
                            "캔버스/page/card_deploy/info" })
    EXPECT_EQ(audit(part), "") << part;
  ASSERT_EQ(page->getCurTab(), 1);

  // A shown list card that is an army card, and an empty army place.
  DeploySlot* card = nullptr;
  for (int k = 0; k < page->listSlotCount() && !card; ++k)
    if (DeploySlot* s = page->listSlot(k); s && s->object()->activeInHierarchy() && s->getCardInfoObj() &&
                                           !s->getCardInfoObj()->getArmyType().empty())
      card = s;
  ASSERT_NE(card, nullptr);
  DeploySlot* empty = nullptr;
  for (int i = 1; i <= 4 && !empty; ++i)
    if (!page->place(i)->getCardInfoObj()) empty = page->place(i);
  ASSERT_NE(empty, nullptr);
  const auto from = centre(card);
  ASSERT_TRUE(from.has_value());

  // A pointer that moves 3 % of the screen width is no tap.
  const float share = 0.03f * static_cast<float>(engine::Screen::width());
  press(*from, { from->x + share, from->y });
  EXPECT_FALSE(page->inPickState());

  press(*from, *from);
  ASSERT_TRUE(page->inPickState());
  const auto to = centre(empty);
  ASSERT_TRUE(to.has_value());
  world.server().clearRequests();
  const int cardId = card->getCardInfo();
  press(*to, *to);
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("player/doDeploy").empty(); }, 600));
  const auto sent = world.server().requestsTo("player/doDeploy").front();
  EXPECT_EQ(sent.param("idx").value_or(""), "1");
  const auto slots = Deploy::readSlots(sent.param("rest").value_or(""));
  EXPECT_EQ(slots[static_cast<std::size_t>(empty->deployIdx - 1)].cardId, cardId);
  settle();
  EXPECT_FALSE(page->inPickState());
  // The answer is stored and the page redraws with the card on its place.
  ASSERT_TRUE(frameUntil([&] { return empty->getCardInfo() == cardId; }, 600));

  // Held for more than two seconds a deck place gives its card back.
  world.server().clearRequests();
  const auto held = centre(page->place(1));
  ASSERT_TRUE(held.has_value());
  // Shorter, it is a tap that picks the card; a tap on its own place puts it back.
  press(*held, *held, 90);
  EXPECT_TRUE(world.server().requestsTo("card/doReleaseOne").empty());
  EXPECT_TRUE(page->inPickState());
  press(*held, *held);
  EXPECT_FALSE(page->inPickState());
  // A list card held as long gives nothing back; nor does a deck place
  // during the tutorial.
  DeploySlot* shown = nullptr;
  for (int k = 0; k < page->listSlotCount() && !shown; ++k)
    if (DeploySlot* s = page->listSlot(k); s && s->object()->activeInHierarchy()) shown = s;
  ASSERT_NE(shown, nullptr);
  const auto listAt = centre(shown);
  ASSERT_TRUE(listAt.has_value());
  press(*listAt, *listAt, 110);
  frame(5);
  EXPECT_TRUE(world.server().requestsTo("card/doReleaseOne").empty());
  const int tutorial = PlayerData::get()->tutorial;
  PlayerData::get()->tutorial = 0;
  press(*held, *held, 110);
  frame(5);
  PlayerData::get()->tutorial = tutorial;
  EXPECT_TRUE(world.server().requestsTo("card/doReleaseOne").empty());
  EXPECT_FALSE(page->inPickState());
  press(*held, *held, 110);
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("card/doReleaseOne").empty(); }, 600));
  const auto release = world.server().requestsTo("card/doReleaseOne").front();
  EXPECT_EQ(release.param("tab").value_or(""), "1");
  EXPECT_EQ(release.param("idx").value_or(""), "1");
  settle();
  EXPECT_FALSE(page->inPickState());

  // The information button leads to the card list page; its close goes home.
  testkit::FrameStepper stepper;
  testkit::UiDriver ui(stepper);
  ASSERT_TRUE(ui.click("캔버스/page/card_deploy/btnInfo"));
  settle();
  frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }, 3000);
  auto* info = pageAt<Page_CardInfo>("캔버스/page/card_info");
  ASSERT_TRUE(info && info->object()->activeInHierarchy());
  EXPECT_EQ(info->getSlotCount(), static_cast<int>(CardData::getCardListByType(1).size()));
  EXPECT_GT(info->getSlotCount(), 0);
  for (const char* part : { "캔버스/page/card_info/상단", "캔버스/page/card_info/탭버튼영역",
                            "캔버스/page/card_info/우측설명", "캔버스/page/card_info/btnClose" })
    EXPECT_EQ(audit(part), "") << part;
  ASSERT_TRUE(ui.click("캔버스/page/card_info/탭버튼영역/레이아웃/버튼_책략/btn_normal"));
  EXPECT_EQ(info->getCurTab(), 8);
  ASSERT_TRUE(ui.click("캔버스/page/card_info/우측설명/btn_deploy"));
  settle();
  ASSERT_TRUE(frameUntil([&] { return page->object()->activeInHierarchy(); }, 600));
  frameUntil([] { return !GameView::loadingPageObj->object()->activeInHierarchy(); }, 3000);
  ASSERT_TRUE(ui.click("캔버스/page/card_deploy/btnClose"));
  settle();
  EXPECT_TRUE(frameUntil([] { return GameView::curPageKey == std::optional<std::string>("main"); }, 600));
}

// Opened as the PvP page's card button opens it, the page shows the PvP
// deck; each skill card placed takes the first condition its deck leaves
// free, as the world's answers redraw the deck, and after the whole deck is
// released the conditions start from 1 again.
TEST_F(CardDeployPagesLoopbackTest, PvpSkillCardsTakeTheFreeConditionsTheWorldKeeps) {
  MapData::pvp_mode = 10;
  openPage("card_deploy");
  auto* page = pageAt<Page_CardDeploy>("캔버스/page/card_deploy");
  ASSERT_TRUE(page && page->object()->activeInHierarchy());
  ASSERT_EQ(page->getCurTab(), 3);
  // The world's PvP deck holds the skill card 2001 with condition 2.
  ASSERT_EQ(page->skillCondIds(), (std::vector<int> { 2 }));
  ASSERT_NE(listed(page, 2003), nullptr);
  ASSERT_NE(listed(page, 2004), nullptr);

  EXPECT_EQ(place(page, 2003, 5), std::make_pair(2003, 1));
  EXPECT_EQ(place(page, 2004, 6), std::make_pair(2004, 3));
  EXPECT_EQ(page->skillCondIds(), (std::vector<int> { 1, 3, 2 }));
  // Placed skill cards of the PvP deck stay where they are.
  page->tapSlot(page->place(6));
  EXPECT_FALSE(page->inPickState());

  world.server().clearRequests();
  page->releaseAll();
  ASSERT_TRUE(frameUntil([&] { return !world.server().requestsTo("card/doReleaseAll").empty(); }, 600));
  EXPECT_EQ(world.server().requestsTo("card/doReleaseAll").front().param("tab").value_or(""), "3");
  settle();
  ASSERT_TRUE(frameUntil([&] { return page->deckCardIds().empty(); }, 600));
  EXPECT_TRUE(page->skillCondIds().empty());
  EXPECT_EQ(place(page, 2004, 12), std::make_pair(2004, 1));
  EXPECT_EQ(place(page, 2001, 11), std::make_pair(2001, 2));
}

}  // namespace
