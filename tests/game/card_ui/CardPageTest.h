// A card page test on the shipped slot and tile templates: fresh card,
// player, map and request stores, the user-interface types and the page
// types the test registers, the view registry, and helpers for a deck and
// for a page made on an inactive object with its registered children.

#pragma once

#include <memory>
#include <string>

#include "campaign/MapData.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/Deploy.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/ui/UiModule.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "tests/game/protocol/ProtocolTestSupport.h"
#include "title/PrefabLoader.h"

namespace cardtest {

class CardPageTest : public prototest::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    resetStores();
    engine::UiModule::install();
    registerTypes();
    engine::Resources::setRoot(std::string(CLIENT_ASSETS_DIR) + "/resources");
    if (templatesLoaded()) PrefabLoader::init();
    else PrefabLoader::reset();
    GameData::reset();
    PlayerData::installStartupHooks();
    CardData::install();
    MapData::install();
    GameData::init();
    GameView::init();
  }
  void TearDown() override {
    resetStores();
    PrefabLoader::reset();
    GameView::reset();
    MapData::reset();
    ProtocolTest::TearDown();
  }
  // The page and widget types the test makes.
  virtual void registerTypes() = 0;
  // False: the templates are not loaded when the test starts.
  virtual bool templatesLoaded() const { return true; }
  // The stores emptied before and after each test (and by a test between
  // its cases).
  virtual void resetStores() {
    CardLogic::reset();
    CardData::reset();
    PlayerData::reset();
  }

  // A player past the tutorial on deck 1, stored.
  static std::shared_ptr<Player> givePlayer() {
    auto p = std::make_shared<Player>();
    p->tutorial = 1;
    p->deck = 1;
    PlayerData::set(p, true);
    return p;
  }
  static void deck(int idx, const std::string& list) {
    auto d = std::make_shared<Deploy>();
    d->set(idx, list);
    CardData::setDeployOne(d);
  }
  // The component on a new inactive object with its registered children
  // made; the caller shows it.
  template <class P>
  static P* makeInactive(const std::string& name) {
    engine::Object* o = engine::Object::create(name);
    o->setActive(false);
    P* page = o->addComponent<P>();
    engine::SceneLoader::createExpected(*o);
    return page;
  }
};

}  // namespace cardtest
