#pragma once
// What the battle interface tests share: a fresh engine, store and battle
// per test, the shipped battle scene loaded, and frames at 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/Defence.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "battle_ui/BattleScreenHooks.h"
#include "battle_ui/BattleUiModule.h"
#include "battle_ui/DefenceUI.h"
#include "battle_ui/UiParts.h"
#include "cards/CardData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Text.h"
#include "protocol/PlayerData.h"
#include "shell/GameModules.h"

namespace uitest {

class BattleUiTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    resetGameModules();
    BattleModule::reset();
    BattleUiModule::reset();
    CardData::reset();
    PlayerData::reset();
    BattleUiHooks::get() = BattleUiHooks {};
    BattleScreenHooks::get() = BattleScreenHooks {};
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::installEngineModules();
    BattleUiModule::install();
    // The battle scene's own drivers, as the shipped client has them, so the
    // scene runs the same whether or not an earlier case installed the game.
    Defence::registerType();
    DefenceStage::registerType();
    DefenceObjectPoolManager::registerType();
    engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
    InterDefence::type = InterDefence::DefenceType::DEFENCE;
    InterDefence::defenceType = 1;
    InterDefence::isTestMode = false;
    DefenceMain::base1 = std::make_shared<DMBase>(true);
    DefenceMain::base2 = std::make_shared<DMBase>(false);
    DefenceMain::setDefenceState(DefenceMain::DefenceState::Play);
    DefenceMain::result = DefenceMain::DefenceResult::None;
  }
  void TearDown() override {
    DefenceMain::base1.reset();
    DefenceMain::base2.reset();
    BattleModule::reset();
    BattleUiModule::reset();
    engine::Engine::reset();
    resetGameModules();
  }

  void loadBattleScene() {
    auto op = engine::Engine::get().loadScene("scDefence");
    for (int i = 0; i < 20 && !op->isDone(); ++i) frame();
    ASSERT_TRUE(op->isDone());
    ASSERT_FALSE(op->failed()) << op->error();
    ASSERT_TRUE(DefenceUI::instance.get());
    // The scene's set-up starts a battle afresh; the cases run it in play.
    DefenceMain::setDefenceState(DefenceMain::DefenceState::Play);
  }
  // The battle scene with the HUD prepared for the current mode.
  void prepared() {
    loadBattleScene();
    DefenceUI::prepare();
  }

  static void frame(int count = 1) {
    for (int i = 0; i < count; ++i) engine::Engine::get().step(1.0f / 60.0f);
  }
  static void seconds(float s) { frame(static_cast<int>(s * 60.0f + 0.5f)); }

  static engine::KeyValueStore& store() { return engine::KeyValueStore::current(); }
  static bool shown(const engine::ObjectHandle& h) {
    const engine::Object* o = h.get();
    return o && o->activeSelf();
  }
  static std::string text(const engine::ObjectHandle& h) {
    const auto* t = uiparts::textOf(h.get());
    return t ? t->text() : std::string("<no text>");
  }
};

}  // namespace uitest
