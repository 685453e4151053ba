/*
 * Puts the process-wide engine, input, card, player and hook state back to a known start before
 * each test, then installs the modules over an in-memory store and the shipped scene folder. On
 * top of that it gives helpers to load the battle scene, prepare its camera and run frames. A test
 * loads the scene before it asks for the camera, because the camera is looked up by path among the
 * loaded objects. Time moves only through explicit engine steps, so a result doesn't depend on the
 * speed of the machine.
 */
#pragma once
// What the scene root tests share: a fresh engine and battle per test, the
// battle and interface installed, the shipped battle scene, a camera with
// known limits, and frames at a fixed step.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/Defence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DMBase.h"
#include "battle_ui/BattleScreenHooks.h"
#include "battle_ui/BattleUiModule.h"
#include "battle_ui/DCameraControl.h"
#include "cards/CardData.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Camera.h"
#include "protocol/PlayerData.h"
#include "shell/SceneControl.h"

namespace scenetest {

using State = DefenceMain::DefenceState;
using Mode = InterDefence::DefenceType;

class SceneRootTest : public ::testing::Test {
protected:
  // The hook structs are emptied before the modules install, so whatever an install puts into them
  // survives. Moving those assignments below the installs would wipe it.
  void SetUp() override {
    engine::Engine::reset();
    engine::Input::current().reset();
    BattleModule::reset();
    BattleUiModule::reset();
    CardData::reset();
    PlayerData::reset();
    BattleHooks::get() = BattleHooks {};
    BattleUiHooks::get() = BattleUiHooks {};
    BattleScreenHooks::get() = BattleScreenHooks {};
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::installEngineModules();
    BattleModule::install();
    BattleUiModule::install();
    engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
    InterDefence::type = Mode::DEFENCE;
    InterDefence::defenceType = 1;
    InterDefence::isTestMode = false;
    InterDefence::onDefence = false;
  }
  void TearDown() override {
    engine::Input::current().reset();
    BattleModule::reset();
    BattleUiModule::reset();
    SceneControl::hooks = {};
    engine::Engine::reset();
  }

  // Loading finishes over several frames, so the loop steps the engine until the operation is
  // done, for at most 20 frames. A failed ASSERT leaves only this helper, and the calling test
  // runs on.
  void loadBattleScene() {
    auto op = engine::Engine::get().loadScene("scDefence");
    for (int i = 0; i < 20 && !op->isDone(); ++i) frame();
    ASSERT_TRUE(op->isDone());
    ASSERT_FALSE(op->failed()) << op->error();
    ASSERT_NE(Defence::instance.get(), nullptr);
  }

  // The battle camera of the loaded scene at size 5 and x 0, within limits
  // of a 30 wide half lane and sizes 3 to 8.
  engine::Camera* limitedCamera() {
    BattleUiHooks::get().maxCameraX = [] { return 30.0f; };
    BattleUiHooks::get().cameraLimits = [] {
      return BattleUiHooks::CameraLimits {
        .maxCameraSize = 8, .minCameraSize = 3, .tmpCameraRatio = 1, .uiHeightRatio = 0
      };
    };
    // Without the object or its camera component, the result and DefenceMain::camera are both
    // null, so a test has to check the pointer before using it.
    engine::Object* holder = engine::Engine::get().tryFind("/디펜스카메라");
    engine::Camera* cam = holder ? holder->getComponent<engine::Camera>() : nullptr;
    DefenceMain::camera = cam;
    if (cam) {
      // Size 5 lies between the limits 3 and 8, which leaves room to zoom both ways.
      cam->setOrthographicSize(5);
      cam->setPosition({ 0, 5, -35 });
    }
    return cam;
  }

  static void frame(int count = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) engine::Engine::get().step(dt);
  }
};

}  // namespace scenetest
