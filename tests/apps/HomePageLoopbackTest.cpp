// The shipped home page as a returning player meets it after the login, in
// the client booted as the runner boots it (RunnerBootTest): every control
// it shows can be tapped at its centre at 4:3, 16:9 and 19.5:9 (the
// loading scene's ticker band, always there above it, takes no taps), and
// its buttons, tapped through the hit test, open what they name.

#include <gtest/gtest.h>

#include "apps/client/HomeButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "protocol/Comm.h"
#include "shell/GameView.h"
#include "tests/apps/RunnerBootTest.h"

namespace {

class HomePageLoopbackTest : public RunnerBootTest {
protected:
  bool returningPlayer() const override { return true; }

  static engine::Object* home() {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind("캔버스/page/main") : nullptr;
  }
  bool quiet() const {
    return player.reachedHome() && Comm::httpExcuters.empty() && !GameView::isOpenPopup;
  }
};

TEST_F(HomePageLoopbackTest, EveryControlTakesItsTapAndTheButtonsOpenTheirPages) {
  player.skipErrand();
  ASSERT_TRUE(frameUntil([this] { return quiet(); }, 3000)) << trace.str();
  for (int i = 0; i < 60; ++i) frame();
  engine::Object* page = home();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->activeInHierarchy());
  EXPECT_EQ(audit(page), "");

  // The menu's key and the page's named actions find their buttons; a key
  // the page has no button for finds none.
  for (const char* key : { "collection", "stage", "clickPost", "clickDailyQuest" })
    EXPECT_NE(HomeButtons::find(key), nullptr) << key;
  EXPECT_EQ(HomeButtons::find("attachment"), nullptr);

  engine::Object* collection = HomeButtons::find("collection");
  ASSERT_NE(collection, nullptr);
  EXPECT_EQ(HomeButtons::tap(*collection), "");
  ASSERT_TRUE(frameUntil([] { return GameView::curPageKey == std::optional<std::string>("collection"); },
                         600))
      << trace.str();
  // Off the home page, its buttons are not there to be found.
  ASSERT_TRUE(frameUntil([] { return !home()->activeInHierarchy(); }, 300));
  EXPECT_EQ(HomeButtons::find("stage"), nullptr);
}

}  // namespace
