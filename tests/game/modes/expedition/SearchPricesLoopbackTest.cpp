// The expedition page's two dia prices against the sample world over
// loopback, reached by taps: the finish-at-once button of a slot out on its
// search and the list's refresh button each draw a price; a tap, the
// question's yes, and the dia the player holds after the answer is down by
// that price.

#include <functional>
#include <optional>
#include <string>

#include "modes/expedition/NewSearchData.h"
#include "modes/expedition/PlayerSearchNew.h"
#include "modes/expedition/SearchPage.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

const std::string kPage = "캔버스/page/search";

class SearchPricesLoopbackTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }

  SearchPage* enter() {
    SceneControl::loadSearchScene();
    if (!frameUntil([] { return SceneControl::getCurSceneName() == "scSearch"; }, 600))
      return nullptr;
    settle();
    frame(5);
    return SearchPage::instance;
  }
  bool click(const std::string& path) { return ui.click(kPage + "/" + path); }
  bool active(const std::string& path) { return ui.isActive(kPage + "/" + path).value_or(false); }
  std::optional<std::string> text(const std::string& path) { return ui.text(kPage + "/" + path); }
  int sentTo(const std::string& action) {
    return static_cast<int>(world.server().requestsTo(action).size());
  }
  // The shared question on top, answered yes.
  bool answerYes() {
    frame(2);
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == "Decision")
        if (engine::Object* go = layer.stack.back()->go.get())
          if (engine::Object* button = go->tryFind("btnOk")) {
            const bool ok = ui.tap(*button);
            settle();
            return ok;
          }
    return false;
  }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

TEST_F(SearchPricesLoopbackTest, EachDiaPriceTheScreenDrawsIsWhatTheWorldTakes) {
  SearchPage* page = enter();
  ASSERT_NE(page, nullptr);
  struct Priced {
    const char* what;
    // Taps that bring the priced button into view.
    std::function<void()> open;
    std::string price;
    std::string button;
    std::string action;
  };
  const Priced table[] = {
    { "finish at once",
      [&] {
        // Slot 3 sent out with its recruits, then its detail opened again.
        ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
        page->closeTutorialLayer();
        ASSERT_TRUE(click("goMid2/btnRecruit")) << ui.lastError();
        frame(45);
        ASSERT_TRUE(click("goMid2/btnStart")) << ui.lastError();
        settle();
        ASSERT_EQ(NewSearchData::playerSearch->getMapStatus(3), 1);
        ASSERT_TRUE(click("goMid1/listMap/map3")) << ui.lastError();
      },
      "goMid2/btnComplete/txtCash", "goMid2/btnComplete", "search/doCompleteSearchNew" },
    { "refresh",
      [&] {
        if (active("goMid2")) {
          ASSERT_TRUE(click("btnBack")) << ui.lastError();
        }
      },
      "goMid1/btnRefresh/txtCash", "goMid1/btnRefresh", "search/doRefreshArea" },
  };
  for (const Priced& p : table) {
    SCOPED_TRACE(p.what);
    p.open();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(active(p.button));
    const std::optional<std::string> drawn = text(p.price);
    ASSERT_TRUE(drawn && !drawn->empty() && drawn->find_first_not_of("0123456789") == std::string::npos)
        << drawn.value_or("(none)");
    const long long shown = std::stoll(*drawn);
    EXPECT_GT(shown, 0);
    const long long dia = PlayerData::get()->cash;
    const long long silver = PlayerData::get()->silver;
    const int sent = sentTo(p.action);
    ASSERT_TRUE(click(p.button)) << ui.lastError();
    ASSERT_TRUE(answerYes()) << ui.lastError();
    ASSERT_EQ(sentTo(p.action), sent + 1);
    EXPECT_EQ(dia - PlayerData::get()->cash, shown) << "drew " << *drawn;
    EXPECT_EQ(PlayerData::get()->silver, silver) << "a dia price takes no silver";
  }
}

}  // namespace
