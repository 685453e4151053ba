#pragma once
// The gacha as the runner installs it, over the sample world, on the main
// scene (whose empty bundle cache ships no picture of these screens, so each
// request ends without one and the page-loading cover comes down).

#include <gtest/gtest.h>

#include <memory>

#include "campaign/MapData.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "shop/Gacha.h"
#include "shop/GachaData.h"
#include "shop/GachaInput.h"
#include "shop/GachaLogic.h"
#include "testing/FrameStepper.h"
#include "testing/LayoutAudit.h"
#include "testing/UiDriver.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"
#include "title/TextureLoader.h"

namespace shoptest {

constexpr const char* kPage = "/캔버스/page/gacha";
constexpr const char* kShow = "/gacha_in_root";
constexpr const char* kResult = "/gacha_in_root/ui/result";

class GachaLoopbackTest : public MainSceneLoopbackTest {
protected:
  static engine::Object* at(const std::string& path) { return engine::Engine::get().find(path); }
  static bool active(const std::string& path) {
    engine::Object* o = at(path);
    return o && o->activeInHierarchy();
  }
  std::vector<std::string> draws() {
    std::vector<std::string> out;
    for (const auto& r : world.server().requestsTo("gacha/doGacha"))
      out.push_back("id=" + r.param("id").value_or("") + "&quest=" + r.param("quest").value_or(""));
    return out;
  }
  void press(engine::Key key) {
    engine::Input::current().press(key);
    frame();
    engine::Input::current().release(key);
    frame();
  }
  bool coverDown() {
    return frameUntil([] { return !active("/캔버스/pageLoading"); }, 600);
  }
  // The new player's tutorial claimed through the world, whose answers then
  // carry a player past it.
  void finishTutorial() {
    int answered = 0;
    const auto count = [&answered](Response&) { ++answered; };
    Comm::request("quest2/doComplete",
                  Comm::makeParam({ "qcode", testkit::SampleWorld::kTutorialStep1 }), count);
    Comm::request("quest2/doCompleteGroup", Comm::makeParam({ "group_id", 1 }), count);
    ASSERT_TRUE(frameUntil([&] { return answered == 2; }));
    settle();
    ASSERT_EQ(world.tutorialProgress(), 2);
    PlayerData::get()->tutorial = 1;
  }
  void openPage() {
    GameView::loadPage("gacha", true);
    ASSERT_TRUE(frameUntil([] { return active(kPage); }));
    settle();
    ASSERT_TRUE(coverDown()) << "textures still asked for: " << TextureLoader::reqCount;
  }

  testkit::FrameStepper stepper;
  testkit::UiDriver ui { stepper };
};

}  // namespace shoptest
