// The lord and research pages and the home page's buff bar as a player
// meets them, by taps in the shipped main scene against the sample world:
// a lord's buff list opened from its slot, a lord level the table lacks, a
// research level past its table, and a buff that has ended but is still
// stored.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "growth/Buf.h"
#include "growth/LordData.h"
#include "growth/PlayerLord.h"
#include "growth/PlayerLordData.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "growth/buff/BufMain.h"
#include "growth/lord/Page_Lord.h"
#include "growth/lord/SlotLord.h"
#include "growth/research/Page_Research.h"
#include "growth/research/ResearchSlot.h"
#include "protocol/PlayerData.h"
#include "shell/LoadingPage.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

// Builds on the logged-in main scene and reads the results back from page components, the popup
// stacks, the console and the requests the world's server received. Where a test needs broken
// data, it writes it straight into the stored record and only then has the page built or the
// change callback invoked, because the widgets take their values at that moment. The console is
// cleared before such a build, so that logged() finds only lines the build wrote.
class GrowthPagesLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  static engine::Object* at(const std::string& path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind(path) : nullptr;
  }
  // Gives an empty string for a tap that landed and the reason otherwise, so ASSERT_EQ(tap(x), "")
  // prints why it failed. A null control is accepted and reported as a reason.
  std::string tap(engine::Object* control) {
    if (!control) return "no control";
    if (!ui.tap(*control)) return ui.lastError();
    settle();
    return "";
  }
  std::string tap(const std::string& path) { return tap(at(path)); }
  // Until the page-loading cover is down.
  void coverDown() {
    // The result of the wait is dropped: a cover that never comes down shows up in the caller's
    // next check, not here.
    frameUntil([] {
      const LoadingPage* cover = GameView::loadingPageObj.get();
      return !cover || !cover->object()->activeInHierarchy();
    });
    settle();
  }
  // Only the last entry of each layer's stack counts, and its object must be active up to the
  // root; a popup covered by another of its own layer gives false.
  static bool topIs(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == key)
        if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy())
          return true;
    return false;
  }
  static bool logged(const std::string& part) {
    for (const auto& line : engine::Console::lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  Page_Lord* openLords() {
    engine::KeyValueStore::current().setInt("checkLordGuide", 1);
    if (!tap("캔버스/page/main/menu/btnLord").empty()) return nullptr;
    coverDown();
    engine::Object* o = at("캔버스/page/lord");
    return o && o->activeInHierarchy() ? o->getComponent<Page_Lord>() : nullptr;
  }
  // Slots without a lord model are passed over. The pointer belongs to the page, so look the slot
  // up again after a rebuild.
  static SlotLord* slotOf(Page_Lord& page, int lordId) {
    for (const auto& s : page.slotLordObjs)
      if (s && s->getLordMainModel() && s->getLordMainModel()->lord_id == lordId) return s.get();
    return nullptr;
  }

  testkit::FrameStepper stepper;
  // Declared after stepper because it is constructed from it, and members are initialised in the
  // order of declaration.
  testkit::UiDriver ui { stepper };
};

TEST_F(GrowthPagesLoopbackTest, ALordsBuffListOpensFromItsSlotAndALevelWithoutARowCannotRise) {
  Page_Lord* page = openLords();
  ASSERT_NE(page, nullptr);
  SlotLord* first = slotOf(*page, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(PlayerLordData::getPlayerLord(1)) << "lord 1 has its record";
  ASSERT_EQ(tap(first->object()->tryFind("btnBuffList")), "");
  EXPECT_TRUE(topIs("lord_buff"));
  EXPECT_FALSE(logged("lord_buff: no player lord to list"));
  GameView::unloadAllPopup(0);
  GameView::unloadAllPopup(1);
  settle();

  // The record stands at a level the table does not hold.
  PlayerLordData::getPlayerLord(1)->lord_level = 999;
  engine::Console::clear();
  page->Build();
  settle();
  // Build may have replaced the slots, so the earlier pointer is not used again.
  first = slotOf(*page, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->buttonLevelup);
  EXPECT_FALSE(first->buttonLevelup->interactable());
  EXPECT_EQ(first->txtCost->text(), "Max");
  EXPECT_TRUE(logged("level 999 has no row"));
  // The count before the tap is the baseline; the check is that the tap adds no request, not that
  // none was ever sent.
  const std::size_t raised = world.server().requestsTo("lord/DoLevelupLord").size();
  // The returned reason is ignored on purpose, since a refused tap and a tap without effect are
  // equally good here.
  tap(first->buttonLevelup->object());
  EXPECT_EQ(world.server().requestsTo("lord/DoLevelupLord").size(), raised);
}

TEST_F(GrowthPagesLoopbackTest, AResearchPastItsTableShowsItsLevelAndIsLoggedOnce) {
  ASSERT_FALSE(ResearchData::playerResearchDict.empty());
  const auto& [id, held] = *ResearchData::playerResearchDict.begin();
  ASSERT_TRUE(held);
  // The binding is const, but the record behind the pointer is not, so this changes the stored
  // level itself before the page reads it.
  held->level = 77;
  engine::Console::clear();
  ASSERT_EQ(tap("캔버스/page/main/menu/btnResearch"), "");
  coverDown();
  engine::Object* o = at("캔버스/page/research");
  ASSERT_TRUE(o && o->activeInHierarchy());
  auto* page = o->getComponent<Page_Research>();
  const auto found = page->curResearchMap.find(id);
  ASSERT_NE(found, page->curResearchMap.end());
  ResearchSlot* row = found->second.get();
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->textName->text().find("LV 77"), std::string::npos) << row->textName->text();
  EXPECT_EQ(row->textPrice->text(), "MAX");
  EXPECT_TRUE(logged("level 77 has no row"));
  int lines = 0;
  // The second build meets the same missing row. Opening the page logged it once, so logging on
  // each build would make the count 2.
  page->Build();
  for (const auto& line : engine::Console::lines())
    if (line.text.find("level 77 has no row") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << "logged once";
}

TEST_F(GrowthPagesLoopbackTest, AnEndedBuffStillStoredIsNotCountedDownOnTheHomeBar) {
  const auto bufs = PlayerData::getBufList<Buf>();
  ASSERT_FALSE(bufs.empty()) << "the login's banquet buff";
  // An end of 1 is one second into Unix time: long past, yet not 0, which stands for a buff
  // without an end. The records stay in the store.
  for (const auto& buf : bufs) buf->end_at = 1;
  // Writing the field directly tells nobody, so the callback is invoked by hand to make the bar
  // look again.
  PlayerData::onBufCallback.invoke();
  frame(2);
  auto* bar = at("캔버스/page/main/cards/bufMain")->getComponent<BufMain>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->objAtk->activeSelf());
  // A minus sign would mean the time left had been counted on below zero.
  EXPECT_EQ(bar->textAtk->text().find('-'), std::string::npos) << bar->textAtk->text();
}

}  // namespace
