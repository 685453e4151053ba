// The lord, research and buff screens as a returning player meets them, in
// the client booted as the runner boots it (RunnerBootTest), against the
// sample world's lords, research and buffs, by taps from the home page's
// buttons: the guide once, a lord opened, raised, selected and reset (both
// reset popups sum the levels below), a refused reset keeping its popup, a
// research level bought and the buff list opened from the bar.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "growth/PlayerLordData.h"
#include "growth/ResearchData.h"
#include "growth/buff/BufPopup.h"
#include "growth/lord/LordPopups.h"
#include "growth/lord/Page_Lord.h"
#include "growth/lord/SlotLord.h"
#include "growth/research/Page_Research.h"
#include "growth/research/ResearchSlot.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "testing/FrameStepper.h"
#include "testing/SampleXml.h"
#include "testing/UiDriver.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class LordLoopbackTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }
  void afterStep() override { playerOn = !home; }

  bool playToHome() {
    player.skipErrand();
    if (!frameUntil([this] { return player.reachedHome(); }, 3000)) return false;
    home = true;
    return settled();
  }
  bool settled() {
    const bool idle = frameUntil(
        [] {
          const LoadingPage* cover = GameView::loadingPageObj.get();
          return Comm::httpExcuters.empty() && !GameView::isOpenPopup &&
                 !(cover && cover->object()->activeInHierarchy());
        },
        900);
    for (int i = 0; i < 20; ++i) frame();
    return idle;
  }
  static engine::Object* at(const std::string& path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind(path) : nullptr;
  }
  bool tap(engine::Object* control) {
    if (!control) {
      ADD_FAILURE() << "no control";
      return false;
    }
    const bool tapped = ui.tap(*control);
    if (!tapped) ADD_FAILURE() << ui.lastError();
    return tapped && settled();
  }
  template <class W>
  bool tap(const engine::Handle<W>& w) {
    return tap(w ? w->object() : nullptr);
  }
  static SlotLord* slotOf(Page_Lord& page, int lordId) {
    for (const auto& s : page.slotLordObjs)
      if (s && s->getLordMainModel() && s->getLordMainModel()->lord_id == lordId) return s.get();
    return nullptr;
  }
  static bool topIs(const std::string& key) { return GameView::isTopPopup(0, key); }
  static engine::Text* textAt(const std::string& path) {
    engine::Object* o = at(path);
    return o ? o->getComponent<engine::Text>() : nullptr;
  }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
  bool home { false };
};

TEST_F(LordLoopbackTest, LordsOpenRiseSelectAndResetByTaps) {
  ASSERT_TRUE(playToHome()) << trace.str();
  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnAdjutant")));
  engine::Object* pageObject = at("캔버스/page/lord");
  ASSERT_TRUE(pageObject && pageObject->activeInHierarchy());
  auto* page = pageObject->getComponent<Page_Lord>();
  // The guide shows on the first visit only.
  EXPECT_TRUE(page->coverGuide->activeSelf());
  EXPECT_EQ(engine::KeyValueStore::current().getInt("checkLordGuide"), 1);
  ASSERT_TRUE(tap(page->coverGuide.get()));
  EXPECT_FALSE(page->coverGuide->activeSelf());
  EXPECT_EQ(audit(), "");

  SlotLord* first = slotOf(*page, 1);
  SlotLord* second = slotOf(*page, 2);
  ASSERT_TRUE(first && second);
  // Lord 2 can be opened: its badge and open button; lord 1 is open at 2.
  EXPECT_TRUE(second->iconAlarm->activeSelf());
  EXPECT_TRUE(second->buttonOpen->object()->activeSelf());
  EXPECT_FALSE(second->buttonLevelup->object()->activeSelf());
  EXPECT_FALSE(first->buttonOpen->object()->activeSelf());
  EXPECT_TRUE(first->bgSelected->activeSelf());

  ASSERT_TRUE(tap(second->buttonOpen));
  ASSERT_TRUE(frameUntil([page] { return page->coverOpenEff->activeSelf(); }, 600))
      << "the open effect shows once the character has arrived (or could not)";
  EXPECT_EQ(PlayerLordData::getPlayerLord(2)->open_state, 2);
  ASSERT_TRUE(tap(page->coverOpenEff.get()));
  EXPECT_FALSE(second->iconAlarm->activeSelf());

  const int points = PlayerData::get()->lord_point;
  ASSERT_TRUE(tap(first->buttonLevelup));
  EXPECT_EQ(PlayerLordData::getPlayerLord(1)->lord_level, 3);
  EXPECT_EQ(PlayerData::get()->lord_point, points - 20);
  EXPECT_EQ(first->txtLevel->text(), "LV 3");

  // Selecting lord 2 moves the mark; its slot again sends nothing.
  ASSERT_TRUE(tap(second->object()));
  EXPECT_EQ(PlayerLordData::getSelectPlayerLord()->lord_id, 2);
  EXPECT_TRUE(second->bgSelected->activeSelf());
  EXPECT_FALSE(first->bgSelected->activeSelf());
  const std::size_t selects = world.server().requestsTo("lord/DoSelectLord").size();
  ASSERT_TRUE(tap(second->object()));
  EXPECT_EQ(world.server().requestsTo("lord/DoSelectLord").size(), selects);

  // Lord 1 at level 3: both popups show the lord points of levels 1 and 2.
  ASSERT_TRUE(tap(first->buttonReset));
  ASSERT_TRUE(topIs("lord_reset"));
  EXPECT_EQ(audit(at("캔버스/popup/#cover/lord_reset")), "");
  engine::Text* total = textAt("캔버스/popup/#cover/lord_reset/total/txtLevelupCostAmount");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text(), "30");
  const int before = PlayerData::get()->lord_point;
  ASSERT_TRUE(tap(at("캔버스/popup/#cover/lord_reset/btnReset")));
  ASSERT_TRUE(topIs("lord_reset_complete"));
  engine::Text* back = textAt("캔버스/popup/#cover/lord_reset_complete/txtLevelupCostAmount");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->text(), "30");
  EXPECT_EQ(PlayerLordData::getPlayerLord(1)->lord_level, 1);
  EXPECT_EQ(PlayerData::get()->lord_point, before + 30);
  EXPECT_EQ(first->txtLevel->text(), "LV 1") << "the page rebuilt after the reset";
}

TEST_F(LordLoopbackTest, ARefusedResetKeepsItsPopupAndTheLord) {
  ASSERT_TRUE(playToHome()) << trace.str();
  engine::KeyValueStore::current().setInt("checkLordGuide", 1);
  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnAdjutant")));
  auto* page = at("캔버스/page/lord")->getComponent<Page_Lord>();
  EXPECT_FALSE(page->coverGuide->activeSelf()) << "seen before";
  SlotLord* first = slotOf(*page, 1);
  ASSERT_NE(first, nullptr);
  // The server refuses the reset (as it does for a price not paid).
  world.server().setRule("lord/DoResetLord", [](const testkit::StandInRequest&) {
    return std::optional(testkit::StandInAnswer::xml(testkit::refusalXml()));
  });
  ASSERT_TRUE(tap(first->buttonReset));
  ASSERT_TRUE(topIs("lord_reset"));
  ASSERT_TRUE(tap(at("캔버스/popup/#cover/lord_reset/btnReset")));
  EXPECT_TRUE(topIs("lord_reset")) << "the refused reset keeps its popup";
  EXPECT_FALSE(topIs("lord_reset_complete"));
  EXPECT_EQ(PlayerLordData::getPlayerLord(1)->lord_level, 2);
  EXPECT_EQ(world.server().requestsTo("lord/DoResetLord").size(), 1u);
}

TEST_F(LordLoopbackTest, AResearchLevelIsBoughtAndTheBuffListOpensFromTheBar) {
  ASSERT_TRUE(playToHome()) << trace.str();
  ASSERT_TRUE(tap(at("캔버스/page/main/cards/bufMain")));
  ASSERT_TRUE(topIs("buf_info"));
  engine::Text* info = textAt("캔버스/popup/#cover/buf_info/scroll/content/txtBufInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->text().empty()) << "the banquet buff of the login";
  EXPECT_EQ(audit(at("캔버스/popup/#cover/buf_info")), "");
  ASSERT_TRUE(tap(at("캔버스/popup/#cover/buf_info/btnClose")));

  ASSERT_TRUE(tap(at("캔버스/page/main/menu/btnResearch")));
  engine::Object* pageObject = at("캔버스/page/research");
  ASSERT_TRUE(pageObject && pageObject->activeInHierarchy());
  auto* page = pageObject->getComponent<Page_Research>();
  EXPECT_EQ(audit(), "");
  ASSERT_TRUE(page->curResearchMap.contains(1));
  ResearchSlot* cell = page->curResearchMap[1].get();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->textPrice->text(), "200");
  const int silver = PlayerData::get()->silver;
  ASSERT_TRUE(tap(cell->btnResearch));
  ASSERT_TRUE(frameUntil([] { return ResearchData::getPlayerResearch(1)->level == 2; }, 300));
  EXPECT_EQ(PlayerData::get()->silver, silver - 200);
  cell = page->curResearchMap[1].get();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->textPrice->text(), "MAX");
  EXPECT_FALSE(cell->btnResearch->isInteractable());
  ASSERT_EQ(world.server().requestsTo("player/doResearch").size(), 1u);
}

}  // namespace
