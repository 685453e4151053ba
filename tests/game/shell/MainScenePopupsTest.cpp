// The options, keyboard-guide, coupon and account-link popups as the main
// scene file lays them out.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/UiModule.h"
#include "protocol/CouponPopup.h"
#include "protocol/Setting.h"
#include "shell/GameView.h"
#include "shell/KeyBoardGuidePopup.h"
#include "shell/OptionPopup.h"
#include "shell/PeripheryModule.h"
#include "shell/SceneControl.h"
#include "shell/StartupHooks.h"
#include "title/ConnectPopup.h"
#include "title/TextureLoader.h"

// Loads the shipped scMain scene with its component types registered, so the tests see the
// bindings made by the scene file and not ones set in code.
class MainScenePopupsTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    GameView::reset();
    TextureLoader::reset();
    StartupHooks::reset();
    Setting::reset();
    // The store lives in memory, so each test starts with no saved option and leaves nothing on
    // disk.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::UiModule::install();
    GameView::registerComponents();
    PeripheryModule::install();
    host = engine::Object::create("Game")->addComponent<engine::Component>();
    TextureLoader::init(host);
    GameView::init();
    // As after the loading scene: the main scene's entry stays where it is.
    SceneControl::isInit = true;
    engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
    auto op = engine::Engine::get().loadScene("scMain", engine::LoadMode::Additive);
    // The load finishes over several frames; it gets at most 20 steps before the assertion below
    // fails.
    for (int i = 0; i < 20 && !op->isDone(); ++i) step();
    ASSERT_TRUE(op->isDone());
    ASSERT_FALSE(op->failed()) << op->error();
  }
  void TearDown() override {
    engine::Engine::reset();
    SceneControl::reset();
    GameView::reset();
    TextureLoader::reset();
  }
  static void step() { engine::Engine::get().step(0.1f); }
  // Opening also takes frames, and isOpenPopup stays true until it is over. The loop gives up
  // after 30 steps, 3 seconds of engine time, without reporting it, so a popup that never finishes
  // shows only in the caller's own checks.
  static void open(const std::string& key) {
    GameView::loadPopupSimple(key, GameView::Args { 1 });
    for (int i = 0; i < 30 && GameView::isOpenPopup; ++i) step();
  }
  // Popups move between their layer's cover and pool, so they are found by
  // key, and their children below them.
  static engine::Object* find(const std::string& key, const std::string& child = {}) {
    // The first layer that knows the key decides the result. A popup whose object is gone gives
    // null even when a child was asked for, because `o` is tested before find is called on it.
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key)) {
        engine::Object* o = (*entry)->go.get();
        return child.empty() || !o ? o : o->find(child);
      }
    return nullptr;
  }
  engine::Component* host { nullptr };
};

TEST_F(MainScenePopupsTest, PopupsAreBoundAndOpenWithoutSceneWarnings) {
  // The console was cleared before the scene was loaded, so these lines come from the set-up, and
  // none may mention the path of one of the four popups.
  for (const auto& line : engine::Console::lines())
    for (const char* name : { "option", "keyboardguide", "coupon", "connect" })
      EXPECT_EQ(line.text.find(std::string("popup/") + name), std::string::npos) << line.text;

  Setting::platform = "googlegames";
  open("option");
  ASSERT_NE(find("option"), nullptr);
  auto* options = find("option")->getComponent<OptionPopup>();
  ASSERT_EQ(options->btnOn.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(options->btnOn[i].alive());
    ASSERT_TRUE(options->btnDisable[i].alive());
  }
  EXPECT_TRUE(options->object()->activeInHierarchy());
  // Nothing is stored yet, so music counts as on by default. The click stores 0, and the fallback
  // of -1 tells that 0 apart from a key that was never written.
  EXPECT_TRUE(options->btnOn[OptionPopup::kMusic]->object()->activeSelf());
  options->btnOn[OptionPopup::kMusic]->click();
  EXPECT_EQ(engine::KeyValueStore::current().getInt("is_bgm", -1), 0);

  // The scene's close button is bound to the popup.
  ASSERT_TRUE(find("option", "btnClose")->getComponent<engine::Button>()->click());
  EXPECT_EQ(GameView::getPopupCount(), 0);

  open("keyboardguide");
  EXPECT_EQ(find("keyboardguide")->getComponent<KeyBoardGuidePopup>()->explainList.size(), 13u);
  GameView::unloadAllPopup(0);
  open("coupon");
  EXPECT_TRUE(find("coupon")->getComponent<CouponPopup>()->inputCoupon.alive());
  GameView::unloadAllPopup(0);
  open("connect");
  EXPECT_TRUE(find("connect", "imgGoogle")->activeSelf());
}
