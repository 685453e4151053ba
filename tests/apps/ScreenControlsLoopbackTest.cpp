// Controls of the home, quest, shop, forge and gacha screens that a tap
// once left without an answer, tapped through the hit test in the client
// booted as the runner boots it (RunnerBootTest), against the sample world:
// each now does what its screen says, or shows that it takes no tap.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/client/HomeButtons.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/GameView.h"
#include "testing/LayoutAudit.h"
#include "testing/UiDriver.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class ScreenControlsLoopbackTest : public ReturningHomeTest {
protected:
  static engine::Object* at(const std::string& path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind(path) : nullptr;
  }
  static std::optional<std::string> topKey() {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty())
        if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy())
          return layer.stack.back()->key;
    return std::nullopt;
  }
  bool settle() {
    return frameUntil([] { return quiet(); }, 900);
  }
  // Taps the home page's button for the key and waits for the page.
  void openPage(const std::string& key) {
    engine::Object* button = HomeButtons::find(key);
    ASSERT_NE(button, nullptr) << key;
    ASSERT_EQ(HomeButtons::tap(*button), "") << key;
    ASSERT_TRUE(frameUntil([&] { return GameView::curPageKey == std::optional<std::string>(key); },
                           900))
        << key << "\n"
        << trace.str();
    ASSERT_TRUE(settle());
  }
  static bool shown(const engine::Object* o) { return o && o->activeInHierarchy(); }
  static bool infoShown() {
    const auto k = topKey();
    return k && (*k == "item_info" || *k == "CardInfo" || *k == "artifice_info");
  }
  // Closes the shown top popup by its close button.
  void closeTop() {
    engine::Object* popup = topPopup();
    ASSERT_NE(popup, nullptr);
    const std::string key = topKey().value_or("");
    engine::Object* close = popup->tryFind("btnClose");
    ASSERT_NE(close, nullptr) << key;
    ASSERT_EQ(tap(close), "") << key;
    ASSERT_TRUE(frameUntil([&] { return topKey() != std::optional<std::string>(key); }, 300))
        << key;
    ASSERT_TRUE(settle());
  }
  // Every object named so below root, in tree order.
  static std::vector<engine::Object*> named(engine::Object* root, const std::string& name) {
    std::vector<engine::Object*> out;
    const std::function<void(engine::Object*)> walk = [&](engine::Object* o) {
      if (o->name() == name) out.push_back(o);
      for (engine::Object* c : o->children()) walk(c);
    };
    if (root) walk(root);
    return out;
  }
};

TEST_F(ScreenControlsLoopbackTest, HomeBannersShowInTheirStripAndAQuestRewardCellTellsItsReward) {
  playToHome();
  ASSERT_TRUE(settle());
  for (int i = 0; i < 60; ++i) frame();
  engine::Object* home = at("캔버스/page/main");
  ASSERT_TRUE(shown(home));
  // The served banners are drawn, and the neighbours waiting beside the
  // strip stay inside its window: nothing of them lies over the quest
  // buttons.
  const auto* mid = home->tryFind("eventMain/event_mask/objImg/mid/img");
  ASSERT_NE(mid, nullptr);
  const auto* picture = mid->getComponent<engine::RawImage>();
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->texture(), nullptr) << "the event banner's picture was not served";
  for (const testkit::LayoutAudit::Problem& p : testkit::LayoutAudit::check(home))
    ADD_FAILURE() << p.path << ": " << p.what;
  // The position dots mark the banner shown; they take no tap.
  engine::Object* points = home->tryFind("eventMain/points");
  ASSERT_NE(points, nullptr);
  ASSERT_FALSE(points->children().empty());
  for (engine::Object* dot : points->children()) {
    engine::Object* b = dot->tryFind("btnPoint");
    if (!shown(b)) continue;
    EXPECT_NE(testkit::UiDriver::refusal(*b), "") << b->path();
  }

  // The lord's character answers a tap with one of its lobby lines.
  engine::Object* bubble = home->tryFind("mainChar/objDialog");
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(shown(bubble));
  ASSERT_EQ(tap(home->tryFind("mainChar/charView")), "");
  EXPECT_TRUE(shown(bubble));

  // The daily quests: a point reward's cell opens what it gives.
  engine::Object* daily = HomeButtons::find("clickDailyQuest");
  ASSERT_NE(daily, nullptr);
  ASSERT_EQ(HomeButtons::tap(*daily), "");
  ASSERT_TRUE(frameUntil([] { return topKey() == std::optional<std::string>("daily_quest"); }, 600));
  ASSERT_TRUE(settle());
  engine::Object* cell = at("캔버스/popup/#cover/daily_quest/qri1/btn_reward");
  ASSERT_TRUE(shown(cell));
  EXPECT_EQ(tap(cell), "");
  ASSERT_TRUE(frameUntil([] { return infoShown(); }, 300)) << topKey().value_or("(none)");
  ASSERT_TRUE(settle());
  closeTop();

  // The second cell gives a skill card: its preview has no list to page,
  // and its dia read-out opens the cash shop, whose dia rows lie apart.
  ASSERT_EQ(tap(at("캔버스/popup/#cover/daily_quest/qri2/btn_reward")), "");
  ASSERT_TRUE(frameUntil([] { return topKey() == std::optional<std::string>("artifice_info"); },
                         300))
      << topKey().value_or("(none)");
  ASSERT_TRUE(settle());
  engine::Object* skill = at("캔버스/popup/#cover/artifice_info");
  ASSERT_NE(skill, nullptr);
  EXPECT_FALSE(shown(skill->tryFind("btnArrowPrev")));
  EXPECT_FALSE(shown(skill->tryFind("btnArrowNext")));
  ASSERT_EQ(tap(skill->tryFind("panelCash/btn")), "");
  ASSERT_TRUE(frameUntil([] { return topKey() == std::optional<std::string>("pay_new"); }, 300))
      << topKey().value_or("(none)");
  ASSERT_TRUE(settle());
  engine::Object* shop = topPopup();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shown(shop->tryFind("dia_view")));
  for (const testkit::LayoutAudit::Problem& p : testkit::LayoutAudit::check(shop))
    ADD_FAILURE() << p.path << ": " << p.what;
  closeTop();
  closeTop();
  closeTop();

  // The weekly quests: each of the seven point rewards shows its part of
  // the group reward and tells it on a tap.
  engine::Object* weekly = HomeButtons::find("clickWeeklyQuest");
  ASSERT_NE(weekly, nullptr);
  ASSERT_EQ(HomeButtons::tap(*weekly), "");
  ASSERT_TRUE(frameUntil([] { return topKey() == std::optional<std::string>("weekly_quest"); },
                         600));
  ASSERT_TRUE(settle());
  ASSERT_EQ(tap(at("캔버스/popup/#cover/weekly_quest/qri7/btn_reward")), "");
  ASSERT_TRUE(frameUntil([] { return infoShown(); }, 300)) << topKey().value_or("(none)");
}

TEST_F(ScreenControlsLoopbackTest, ShopPreviewsTakeNoPagingAndTheBuyPopupsCellIsNoButton) {
  playToHome();
  ASSERT_TRUE(settle());
  openPage("shop");
  engine::Object* page = at("캔버스/page/shop");
  ASSERT_TRUE(shown(page));
  // A row's count, name and buy button lie apart.
  for (const testkit::LayoutAudit::Problem& p : testkit::LayoutAudit::check(page))
    ADD_FAILURE() << p.path << ": " << p.what;
  engine::Object* row = nullptr;
  for (engine::Object* o : named(page, "ShopListItem"))
    if (shown(o) && testkit::UiDriver::refusal(*o->tryFind("btnBuy")).empty()) {
      row = o;
      break;
    }
  ASSERT_NE(row, nullptr) << "no shop row to buy from";

  // The goods' preview: the card shown alone, without paging arrows.
  EXPECT_EQ(tap(row->tryFind("goods")), "");
  ASSERT_TRUE(frameUntil([] { return topKey().has_value(); }, 300));
  ASSERT_TRUE(settle());
  const std::string preview = topKey().value_or("");
  if (preview == "CardInfo" || preview == "artifice_info") {
    const char* prev = preview == "CardInfo" ? "btnPrev" : "btnArrowPrev";
    const char* next = preview == "CardInfo" ? "btnNext" : "btnArrowNext";
    engine::Object* popup = at("캔버스/popup/#cover/" + preview);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(shown(popup->tryFind(prev)));
    EXPECT_FALSE(shown(popup->tryFind(next)));
    ASSERT_EQ(tap(popup->tryFind("btnClose")), "");
  } else {
    ASSERT_EQ(preview, "item_info");
    ASSERT_EQ(tap(at("캔버스/popup/#cover/item_info/btnClose")), "");
  }
  ASSERT_TRUE(frameUntil([] { return !topKey(); }, 300)) << topKey().value_or("");

  // The buy popup's picture of the goods is no button.
  ASSERT_EQ(tap(row->tryFind("btnBuy")), "");
  ASSERT_TRUE(frameUntil([] { return topKey() == std::optional<std::string>("shop_buy"); }, 300))
      << topKey().value_or("(none)");
  ASSERT_TRUE(settle());
  engine::Object* cell = at("캔버스/popup/#cover/shop_buy/img_item/item_btn");
  ASSERT_NE(cell, nullptr);
  EXPECT_NE(testkit::UiDriver::refusal(*cell), "");
}

TEST_F(ScreenControlsLoopbackTest, TheSmithAnswersATapAndGachaTabsShowTheirRows) {
  playToHome();
  ASSERT_TRUE(settle());
  openPage("equip");
  engine::Object* smith = at("캔버스/page/equip/btnSmith/charView");
  ASSERT_NE(smith, nullptr);
  auto* view = smith->getComponent<engine::SkeletonGraphic>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(frameUntil([&] { return view->isValid(); }, 300)) << "the smith was not loaded";
  EXPECT_EQ(view->startingAnimation(), "idle");
  ASSERT_EQ(tap(at("캔버스/page/equip/btnSmith")), "");
  EXPECT_EQ(view->startingAnimation(), "idle_01") << "a tap plays the smith's work once";
  ASSERT_EQ(tap(at("캔버스/page/equip/btnSmith")), "");
  EXPECT_EQ(view->startingAnimation(), "idle");

  ASSERT_EQ(tap(at("캔버스/page/equip/btnBack")), "");
  ASSERT_TRUE(frameUntil([] { return GameView::curPageKey == std::optional<std::string>("main"); },
                         900));
  ASSERT_TRUE(settle());
  openPage("gacha");
  // Each tab is named by its place in the row; a tap shows its row.
  engine::Object* tabs = at("캔버스/page/gacha/tabs");
  ASSERT_NE(tabs, nullptr);
  engine::Object* second = tabs->tryFind("gachaTab1");
  ASSERT_TRUE(shown(second));
  EXPECT_TRUE(shown(tabs->tryFind("gachaTab0")));
  const auto* banner = at("캔버스/page/gacha/banner/textBanner")->getComponent<engine::Text>();
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(tap(tabs->tryFind("gachaTab0")), "");
  const std::string first = banner->text();
  ASSERT_EQ(tap(second), "");
  EXPECT_NE(banner->text(), first);
}

}  // namespace
