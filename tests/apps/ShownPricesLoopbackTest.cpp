// Prices a screen draws against the sample world over loopback, each
// reached by taps from the home page: the PvP season page's paid refresh
// (while the free one counts down), twice, the second dearer; and the
// guild timeline's banquet join; the forge's opening of the next locked
// production slot, a piece's level-ups to its top level and its upgrade.
// Each tap takes from what the player holds
// after the answer the number its price text drew.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "RunnerBootTest.h"
#include "apps/client/Hands.h"
#include "apps/client/HomeButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "equipment/EquipLevelupPopups.h"
#include "equipment/ForgeTabs.h"
#include "equipment/Page_Equip.h"
#include "equipment/ProduceTab.h"
#include "equipment/SynEquipSlot.h"
#include "protocol/Comm.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "social/Page_Battle.h"
#include "social/guild/GuildData.h"
#include "social/guild/Page_Guild.h"
#include "testing/SampleWorldGuild.h"
#include "testing/SampleWorldWar.h"

namespace {

// Each test walks to a screen and hands paysShown a price text, its button, the action name and
// two balance readers. paysShown then does the tap, the wait and the comparison. Requests are
// counted from the loopback server's log, while balances are read from PlayerData, so a check
// needs both the request to go out and the client's own figures to change.
class ShownPricesLoopbackTest : public ReturningHomeTest {
protected:
  // The guild is put into the world here, before loading, so the banquet test can enter its page
  // from home.
  void beforeLoading() override {
    ReturningHomeTest::beforeLoading();
    ASSERT_TRUE(world.keepGuild({ "Wolves", { { "id", testkit::SampleGuild::kOpenGuild } } }));
  }
  static engine::Object* mainObject(const char* path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind(path) : nullptr;
  }
  // The count covers the whole run, so callers compare it with a count taken before their tap.
  int sent(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  // The result of the wait is dropped: running out of its 600 frames fails nothing here, and the
  // ten extra frames run either way.
  void settle() {
    frameUntil([] { return quiet(); }, 600);
    for (int i = 0; i < 10; ++i) frame();
  }
  // The price `price` draws, the tap on `button` and the answer to
  // `action`: the number drawn is what `held` lost, and `other` is kept.
  void paysShown(const engine::Text* price, const engine::Object* button, const std::string& action,
                 const std::function<long long()>& held, const std::function<long long()>& other) {
    ASSERT_TRUE(price && price->object()->activeInHierarchy());
    // Read before the tap: the popup may close with the answer.
    const std::string drawn = price->text();
    // Grouping commas are dropped first, because stoll stops at the first character that is no
    // digit: "1,200" would read as 1 instead of 1200.
    std::string digits;
    for (char c : drawn)
      if (c != ',') digits += c;
    // An empty string would pass the digit check below and then make stoll throw.
    ASSERT_FALSE(digits.empty());
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << drawn;
    const long long shown = std::stoll(digits);
    // A price of 0 would let the balance comparison pass with nothing taken.
    EXPECT_GT(shown, 0);
    const long long before = held();
    const long long kept = other();
    // Taken before the tap because the same action can be sent more than once in a test, as with
    // the second paid refresh.
    const int asked = sent(action);
    ASSERT_EQ(tap(button), "");
    // A question first, where the screen asks one.
    for (int i = 0; i < 30 && sent(action) == asked; ++i) {
      // The loop gives a question up to 30 frames to appear and stops early once the request has
      // gone out. A screen that asks nothing simply falls through to the wait below.
      frame();
      engine::Object* popup = topPopup();
      if (popup && popup->name() == "Decision") {
        ASSERT_TRUE(hands.tap(ErrandScreen::yesButton(popup), "yes")) << hands.why();
        break;
      }
    }
    // The count must be exactly one higher, so a tap that sent the action twice would time out
    // here.
    ASSERT_TRUE(frameUntil([&] { return sent(action) == asked + 1 && quiet(); }, 600));
    settle();
    // A spend comes out positive: 1000 held before and 950 after matches a drawn price of 50.
    EXPECT_EQ(before - held(), shown) << action << " drew " << drawn;
    EXPECT_EQ(other(), kept) << action << " takes one currency";
  }
  // Home to the forge by its button.
  Page_Equip* openForge() {
    playToHome();
    settle();
    const HomeButtons::Opening opening = HomeButtons::open("equip");
    // An opening that fails gives null, which the callers assert on.
    if (!opening.ok() || opening.noRoad()) return nullptr;
    Page_Equip* page = nullptr;
    frameUntil(
        [&] {
          engine::Object* o = ErrandScreen::page("equip");
          page = o ? o->getComponent<Page_Equip>() : nullptr;
          return page && page->produceTabData && page->synTabData && quiet();
        },
        900);
    settle();
    return page;
  }
  // Both readers fetch PlayerData anew on every call, so the same function gives the balance
  // before the tap and after the answer.
  static long long dia() { return PlayerData::get()->cash; }
  static long long silver() { return PlayerData::get()->silver; }

  Hands hands { [](const std::string&) {} };
};

// Serves as lookup and readiness check at once: it stays null until the page and its objMyInfo are
// both active.
Page_Battle* drawnBattlePage() {
  engine::Scene* scene = engine::Engine::get().findScene("scMain");
  engine::Object* o = scene ? scene->tryFind("캔버스/page/battle") : nullptr;
  Page_Battle* page = o ? o->getComponent<Page_Battle>() : nullptr;
  return page && o->activeInHierarchy() && page->objMyInfo &&
                 page->objMyInfo->activeInHierarchy()
             ? page
             : nullptr;
}

TEST_F(ShownPricesLoopbackTest, EachPaidPvpRefreshTakesTheDiaItsButtonDrew) {
  playToHome();
  settle();
  ASSERT_EQ(tap(mainObject("캔버스/page/main/menu/btnBattle")), "");
  ASSERT_TRUE(frameUntil([] { return drawnBattlePage() && quiet(); }, 1200)) << trace.str();
  settle();
  long long last = 0;
  for (int paid = 1; paid <= 2; ++paid) {
    SCOPED_TRACE(paid);
    // Looked up again on each pass, so the second refresh doesn't rely on a pointer from before
    // the first answer.
    Page_Battle* page = drawnBattlePage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->textUseSearch.get(), nullptr);
    // Copied before paying, since the button's text may show the next price once the answer is in.
    const std::string drawn = page->textUseSearch->text();
    paysShown(page->textUseSearch.get(), page->object()->findChild("btnSearch"),
              "war/doRefreshOppo", dia, silver);
    // A fatal assertion inside paysShown only returns from paysShown, so the test has to stop
    // itself.
    if (HasFatalFailure()) return;
    EXPECT_GT(std::stoll(drawn), last) << "each paid refresh dearer than the one before";
    last = std::stoll(drawn);
    // The sample world's own count must agree: 1 after the first pass, 2 after the second.
    EXPECT_EQ(world.war().refreshCount(), paid);
  }
}

TEST_F(ShownPricesLoopbackTest, TheBanquetJoinTakesTheSilverItsButtonDrew) {
  playToHome();
  settle();
  engine::Object* button = HomeButtons::find("guild");
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(HomeButtons::tap(*button), "");
  Page_Guild* page = nullptr;
  ASSERT_TRUE(frameUntil(
      [&] {
        engine::Object* o = mainObject("캔버스/page/guild");
        // Reset to null on any frame where the page is inactive, so the wait can't end on a hidden
        // page.
        page = o && o->activeInHierarchy() ? o->getComponent<Page_Guild>() : nullptr;
        return page && page->objBanq && page->objBanq->activeInHierarchy() && quiet();
      },
      900))
      << trace.str();
  settle();
  ASSERT_TRUE(GuildData::getBanqOne());
  paysShown(page->textSilverJoin.get(), page->btnJoin.get(), "guild/doJoinBanq", silver, dia);
  // Payment alone isn't enough: the banquet must also list the player as joined.
  EXPECT_TRUE(GuildData::getBanqOne()->chkIn(PlayerData::get()->id));
}

TEST_F(ShownPricesLoopbackTest, TheNextProductionSlotOpensForTheDiaItsButtonDrew) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr) << trace.str();
  ASSERT_TRUE(hands.tapBound(page->object(), "onClickTab", "the production tab", 2))
      << hands.why();
  settle();
  ProduceSlot* locked = nullptr;
  // Takes the lowest key from 1 to 10 whose opening button is active; missing slots are skipped.
  for (int key = 1; key <= 10 && !locked; ++key)
    if (ProduceSlot* s = page->produceTabData->slot(key);
        s && s->objSlotOpenButton && s->objSlotOpenButton->activeInHierarchy())
      locked = s;
  ASSERT_NE(locked, nullptr) << "no slot offers its opening";
  paysShown(locked->slotOpenDia.get(), locked->objSlotOpenButton.get(), "equip/doProduceOpenSlot",
            dia, silver);
}

// Piece 502 (level 1 of 3, with an upgrade) chosen on the level-up tab:
// each level-up popup's cost, then the upgrade popup's silver.
TEST_F(ShownPricesLoopbackTest, APiecesLevelUpsAndUpgradeTakeTheSilverTheirPopupsDrew) {
  Page_Equip* page = openForge();
  ASSERT_NE(page, nullptr) << trace.str();
  Page_Equip_SynTab* tab = page->synTabData.get();
  SynEquipSlot* cell = nullptr;
  for (auto& c : tab->listObjEquip)
    if (c.get() && c->getEquipID() == 502) cell = c.get();
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(hands.tap(cell->object(), "piece 502")) << hands.why();
  settle();
  int levelUps = 0;
  bool upgraded = false;
  // Each step acts on whatever is on top: no popup means pressing the tab's button, a level-up or
  // upgrade popup is paid, and anything else is closed. The limit of 12 ends the loop if the
  // upgrade never comes.
  for (int step = 0; step < 12 && !upgraded; ++step) {
    engine::Object* popup = topPopup();
    if (!popup) {
      // The level-up button is preferred while it is shown; once it is gone, the upgrade button is
      // tapped.
      const bool synShown = tab->synButton && tab->synButton->activeInHierarchy();
      ASSERT_EQ(tap(synShown ? tab->synButton.get() : tab->upgradeButton.get()), "");
    } else if (auto* levelUp = popup->getComponent<EquipLevelupPopup>()) {
      SCOPED_TRACE("level-up " + std::to_string(levelUps + 1));
      paysShown(levelUp->levelupCostAmount.get(), popup->findChild("btnOK"),
                "equip/doLevelupNew", silver, dia);
      ++levelUps;
    } else if (auto* upgrade = popup->getComponent<UpgradeEquipPopup>()) {
      SCOPED_TRACE("upgrade");
      paysShown(upgrade->sliverCost.get(), popup->findChild("btnOK"), "equip/doUpgrade", silver,
                dia);
      upgraded = true;
    } else {
      engine::Object* close = popup->findChild("btnClose");
      ASSERT_NE(close, nullptr) << popup->name();
      ASSERT_EQ(tap(close), "") << popup->name();
    }
    if (HasFatalFailure()) return;
    settle();
  }
  // Level 1 to 2 and 2 to 3 make two level-ups before the upgrade.
  EXPECT_EQ(levelUps, 2);
  EXPECT_TRUE(upgraded);
}

}  // namespace
