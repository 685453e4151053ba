// The home page's roads a player takes by a tap: the menu keys of the card
// page and the mix page, a card tile's awakening button on the card page,
// and the main banner, each tapped at its centre through the hit test on
// the shipped main scene against the sample world.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "shell/GameView.h"
#include "shell/LoadingPage.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace {

class HomeRoadsTest : public MainSceneLoopbackTest {
protected:
  bool pastTutorial() const override { return true; }
  void SetUp() override {
    MainSceneLoopbackTest::SetUp();
    pictures = std::make_unique<EmptyBundleCache>("home-roads");
  }
  void TearDown() override {
    pictures.reset();
    MainSceneLoopbackTest::TearDown();
  }

  static engine::Object* onMain(const std::string& path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind(path) : nullptr;
  }
  static bool coverDown() {
    const LoadingPage* cover = GameView::loadingPageObj.get();
    return !cover || !cover->object()->activeInHierarchy();
  }
  // Taps the object at `path` of the main scene; empty when the tap landed.
  std::string tap(const std::string& path) {
    engine::Object* target = onMain(path);
    if (!target) return path + ": not in the scene";
    std::string why;
    if (!testkit::UiDriver::tapPoint(*target, &why)) return path + ": " + why;
    if (!ui.tap(*target)) return path + ": " + ui.lastError();
    settle();
    return "";
  }
  bool pageShown(const std::string& key) {
    const bool shown = frameUntil(
        [&] { return GameView::curPageKey == std::optional<std::string>(key) && coverDown(); },
        1200);
    engine::Object* page = onMain("캔버스/page/" + key);
    return shown && page && page->activeInHierarchy();
  }
  static bool popupShown(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (!layer.stack.empty() && layer.stack.back()->key == key)
        if (engine::Object* go = layer.stack.back()->go.get(); go && go->activeInHierarchy())
          return true;
    return false;
  }
  void goHome() {
    GameView::unloadAllPopup(0);
    settle();
    GameView::loadPage("main", false);
    settle();
    frameUntil([] { return coverDown(); }, 1200);
    frame(20);
  }

  std::unique_ptr<EmptyBundleCache> pictures;
  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

TEST_F(HomeRoadsTest, TheMenuKeysTheBannerAndATilesAwakeningButtonOpenTheirScreens) {
  const bool down = frameUntil([] { return coverDown(); }, 1200);
  frame(20);
  ASSERT_TRUE(down);

  ASSERT_EQ(tap("캔버스/page/main/menu/btnDeck"), "");
  ASSERT_TRUE(pageShown("card"));
  // The card page's list tiles carry the awakening button.
  engine::Object* awake = nullptr;
  ASSERT_TRUE(frameUntil(
      [&] {
        engine::Object* list = onMain("캔버스/page/card/down/content");
        if (!list) return false;
        for (engine::Object* tile : list->children())
          if (engine::Object* button = tile->tryFind("btnAwake");
              button && button->activeInHierarchy() && testkit::UiDriver::tapPoint(*button))
            return (awake = button) != nullptr;
        return false;
      },
      600));
  ASSERT_TRUE(ui.tap(*awake)) << ui.lastError();
  settle();
  EXPECT_TRUE(frameUntil([] { return popupShown("awake"); }, 300));
  goHome();

  ASSERT_EQ(tap("캔버스/page/main/menu/btnMix"), "");
  EXPECT_TRUE(pageShown("mix"));
  goHome();

  ASSERT_EQ(tap("캔버스/page/main/mainBanner"), "");
  EXPECT_TRUE(frameUntil([] { return popupShown("main_banner"); }, 300));
}

}  // namespace
