// The deck page and the card list page of the shipped main scene against
// the sample world, driven by the pointer as a player drives them: a list
// card tapped onto an empty place, a drag that is no tap, a held place
// released, the information button to the card list page and its close.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "card_ui/DeploySlot.h"
#include "card_ui/Page_CardDeploy.h"
#include "card_ui/Page_CardInfo.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/Deploy.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Screen.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "testing/LayoutAudit.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/shell/MainSceneLoopbackTest.h"

namespace {

class CardDeployPagesLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void TearDown() override {
    engine::Input::current().reset();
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

}  // namespace
