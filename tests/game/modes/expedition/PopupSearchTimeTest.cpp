// The expedition time choice on a small scene as the expedition page places
// it: each button, bound in the scene with its own index, hands that index
// to the page's one waiting action; a second tap only plays the sound.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiModule.h"
#include "modes/expedition/PopupSearchTime.h"
#include "testing/FrameStepper.h"
#include "testing/UiDriver.h"

namespace {

class PopupSearchTimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Input::current().reset();
    engine::EventSystem::reset();
    engine::UiModule::install();
    engine::Screen::setSizeSource(nullptr);
    engine::Screen::setSize(1280, 720);
    PopupSearchTime::registerType();
    PopupSearchTime::popupCallback = nullptr;
    engine::Engine::get().registerSceneFile(
        "search_time",
        std::filesystem::path(CLIENT_TESTING_DIR) / "scenes" / "search_time.scene.json");
    auto load = engine::Engine::get().loadScene("search_time", engine::LoadMode::Additive);
    ASSERT_TRUE(stepper.stepUntil([&] { return load->isDone(); }, 10));
    ASSERT_FALSE(load->failed()) << load->error();
  }
  void TearDown() override {
    PopupSearchTime::popupCallback = nullptr;
    engine::Engine::reset();
  }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

TEST_F(PopupSearchTimeTest, EachButtonHandsItsIndexToTheOneWaitingAction) {
  std::vector<int> chosen;
  ASSERT_TRUE(ui.click("캔버스/popupSearchTime/btnTime2")) << ui.lastError();
  EXPECT_TRUE(chosen.empty()) << "no action waits: the sound only";

  for (int index : { 1, 2, 3 }) {
    PopupSearchTime::setPopupCallback([&](int i) { chosen.push_back(i); });
    const std::string button = "캔버스/popupSearchTime/btnTime" + std::to_string(index);
    ASSERT_TRUE(ui.click(button)) << ui.lastError();
    ASSERT_TRUE(ui.click(button)) << ui.lastError();
  }
  EXPECT_EQ(chosen, (std::vector<int> { 1, 2, 3 })) << "each second tap runs nothing";
  EXPECT_FALSE(PopupSearchTime::popupCallback);
}

}  // namespace
