// The shared popups and overlays of the loading scene, wired through the
// start-up slots the way the runner wires them.

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/BasePopup.h"
#include "shell/GameView.h"
#include "shell/SceneControl.h"
#include "title/TextureLoader.h"

class ViewsInLoadingSceneTest : public LoadingSceneTest {
protected:
  void SetUp() override {
    LoadingSceneTest::SetUp();
    GameView::reset();
    SceneControl::reset();
    TextureLoader::reset();
    engine::RawImage::registerType();
    GameView::installStartupHooks();
    SceneControl::installStartupHooks();
  }
  void TearDown() override {
    GameView::reset();
    SceneControl::reset();
    LoadingSceneTest::TearDown();
  }
};

TEST_F(ViewsInLoadingSceneTest, StartUpFailureShowsTheSharedMessageAndConfirmRetries) {
  // No web transport: the asset-info request fails and asks to retry.
  loadLoadingScene();
  ASSERT_TRUE(SceneControl::isInit);
  EXPECT_TRUE(GameView::loadingObj.get());
  EXPECT_TRUE(GameView::loadingPageObj.get());
  EXPECT_TRUE(GameView::loadingVola.get());
  EXPECT_TRUE(GameView::loadingVolaQuest.get());
  EXPECT_FALSE(engine::Engine::get().find("/캔버스/로딩")->activeSelf());

  ASSERT_TRUE(
      frameUntil([] { return GameView::isTopPopup(1, "Base") && !GameView::isOpenPopup; }, 120));
  engine::Object* base = engine::Engine::get().find("/캔버스/popup_shared/#cover/Base");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->getComponent<BasePopup>()->detail->text(),
            StartupHooks::get().builtInText("serverRequestError"));

  // Confirming closes it and retries; without a transport the retry fails
  // at once and asks again, on a single message.
  GameView::clickEnterBtn();
  EXPECT_TRUE(GameView::isTopPopup(1, "Base"));
  EXPECT_EQ(GameView::getPopupCount(), 1);
}
