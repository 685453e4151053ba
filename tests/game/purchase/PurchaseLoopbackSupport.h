#pragma once
// The client put together as the runner puts it, logged in to the sample
// world over loopback, with the Play stand-in signing receipts with the
// world's key and the catalogue loaded. restart() is the client started
// again on its data folder: the stores come back from their ledgers and
// the purchase layer starts empty, as after a new process.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "protocol/Comm.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "purchase/IapLogic.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Loading.h"
#include "shell/Volatile.h"
#include "tests/game/purchase/PurchaseTestSupport.h"
#include "tests/game/shell/MainSceneLoopbackTest.h"

namespace purchasetest {

inline void setValues(const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::shared_ptr<V>> rows;
  for (const auto& [key, value] : values) {
    auto v = std::make_shared<V>();
    v->key = key;
    v->value = value;
    rows.push_back(v);
  }
  Value::setValueModel(rows);
}

inline std::string playerAnswer(const std::string& fields, const std::string& more = {}) {
  return "<result><player><id>2001</id><level>1</level>" + fields + "</player>" + more +
         "</result>";
}

}  // namespace purchasetest

class PurchaseLoopbackTest : public MainSceneLoopbackTest {
protected:
  void SetUp() override {
    purchasetest::dropLedgers();
    MainSceneLoopbackTest::SetUp();
    installPlatform(platformSettings());
    purchasetest::openStores(platformSettings());
    ASSERT_TRUE(loadCatalogue());
    world.server().clearRequests();
  }
  void TearDown() override {
    purchasetest::resetPurchaseStores();
    Value::reset();
    L::dict.reset();
    Game::webNHN = false;
    MainSceneLoopbackTest::TearDown();
    purchasetest::dropLedgers();
  }

  static engine::PlatformSettings platformSettings() {
    engine::PlatformSettings settings;
    settings.playStore.receiptKey = testkit::SampleWorld::kReceiptKey;
    return settings;
  }

  // "iap/GetIapList", then the store ready (OneStore: connected).
  bool loadCatalogue() {
    bool loaded = false;
    IapLogic::reqIapList(Setting::provider, [&] { loaded = true; });
    if (!frameUntil([&] { return loaded; })) return false;
    if (Setting::isOneStore)
      return frameUntil([] { return engine::Platform::instance().oneStore().isConnected(); });
    return frameUntil([] { return engine::Platform::instance().playStore().isInitialized(); });
  }

  void restart() {
    // Answers of the old run never reach the new one.
    Comm::dropPending();
    GameView::loadingObj->reset();
    purchasetest::resetPurchaseStores();
    installPlatform(platformSettings());
    purchasetest::openStores(platformSettings());
    IapLogic::base64EncodedPublicKey = kPublicKey;
    ASSERT_TRUE(loadCatalogue());
    // The home page's first showing hands on a OneStore purchase found open.
    if (Setting::isOneStore) IapLogic::deliverWaitingOneStorePurchase();
    settle();
  }

  // What the login answer hands the OneStore connection.
  static constexpr const char* kPublicKey = "stand-in";

  // A popup's object by its key, wherever the manager keeps it.
  static engine::Object* popupObject(const std::string& key) {
    for (auto& [type, layer] : GameView::popupDataDict)
      if (auto* entry = layer.popupMap.get(key)) return (*entry)->go.get();
    return nullptr;
  }
  static engine::Object* popupChild(const std::string& key, const std::string& path) {
    engine::Object* o = popupObject(key);
    return o ? o->tryFind(path) : nullptr;
  }

  static engine::Object* mainObject(const std::string& path) {
    engine::Scene* scene = engine::Engine::get().findScene("scMain");
    return scene ? scene->tryFind(path) : nullptr;
  }
  static engine::Object* loadingObject(const std::string& path) {
    engine::Scene* scene = engine::Engine::get().findScene("scLoading");
    return scene ? scene->tryFind(path) : nullptr;
  }
  template <class T>
  static T* mainComponent(const std::string& path) {
    engine::Object* o = mainObject(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  static bool press(engine::Object* o) {
    engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
    return b && b->click();
  }
  static int overlayCount() { return GameView::loadingObj ? GameView::loadingObj->count : -1; }
  // The toast on show now, then the queued ones.
  static std::vector<std::string> toasts() {
    std::vector<std::string> out;
    Volatile* v = GameView::loadingVola.get();
    if (!v) return out;
    if (v->isPlay && v->volatileMsg.get()) out.push_back(v->volatileMsg->text());
    out.insert(out.end(), v->queueList.begin(), v->queueList.end());
    return out;
  }
  // A view on a host object of its own under the main canvas, its expected
  // children made, then shown: the views' popups host them so.
  template <class View>
  View* host(const char* type, const char* name) {
    const nlohmann::json description = { { "name", name },
                                         { "active", false },
                                         { "components", { { { "type", type } } } } };
    engine::Object* o = engine::SceneLoader::buildTree(description);
    if (!o) return nullptr;
    engine::SceneLoader::createExpected(*o);
    o->setParent(mainObject("캔버스"));
    o->setActive(true);
    return o->getComponent<View>();
  }
  static Player& player() { return *PlayerData::get(); }

  static engine::LocalPlayStoreBilling& playStore() {
    return *engine::Platform::local<engine::LocalPlayStoreBilling>(
        engine::Platform::instance().playStore());
  }
  static engine::LocalOneStoreBilling& oneStore() {
    return *engine::Platform::local<engine::LocalOneStoreBilling>(
        engine::Platform::instance().oneStore());
  }
  std::vector<std::string> actionsSent() {
    std::vector<std::string> out;
    for (const auto& r : world.server().requests())
      if (r.action.starts_with("iap/")) out.push_back(r.action);
    return out;
  }
};
