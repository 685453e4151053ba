#pragma once
// What the purchase tests share: offer and record makers, and a fixture
// with a fresh engine, platform and purchase stores for each test. The
// store stand-ins keep their ledgers in the platform folder, which the
// fixture empties before and after each test; restartStores() makes the
// platform anew on the same folder, as a restart of the client would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "engine/platform/Platform.h"
#include "protocol/PlayerData.h"
#include "purchase/IapData.h"
#include "purchase/IapLogic.h"
#include "purchase/LevelRewardModel.h"
#include "purchase/PurchaseHooks.h"
#include "purchase/PurchaseRecords.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace purchasetest {

inline BeanPtr offer(int seq, const std::string& code, int type, const std::string& key, int order,
                     const std::string& ccode = "KRW") {
  auto iap = std::make_shared<Iap>();
  iap->seq = seq;
  iap->code = code;
  iap->type = type;
  iap->key = key;
  iap->order = order;
  iap->ccode = ccode;
  iap->tier = 1;
  iap->title = code;
  return iap;
}

inline std::shared_ptr<PlayerBuy> buy(const std::string& key, int count) {
  auto b = std::make_shared<PlayerBuy>();
  b->key = key;
  b->count = count;
  return b;
}

inline std::shared_ptr<LevelRewardModel> step(int id, int level, int type) {
  auto s = std::make_shared<LevelRewardModel>();
  s->id = id;
  s->level = level;
  s->type = type;
  s->reward = "s0*100";
  return s;
}

inline void resetPurchaseStores() {
  IapLogic::reset();
  IapData::reset();
  PurchaseHooks::reset();
}

// The stores' folder of this test process (test processes run side by side).
inline std::filesystem::path platformFolder() {
  return engine::files::dataFolder() / "purchase_platform";
}

// The platform's two stores anew on this process's folder: they read their
// ledgers as a restarted client's would.
inline void openStores(const engine::PlatformSettings& settings) {
  engine::Platform& platform = engine::Platform::instance();
  platform.setPlayStore(std::make_unique<engine::LocalPlayStoreBilling>(
      settings.playStore, platformFolder(), platform.mainThread()));
  platform.setOneStore(std::make_unique<engine::LocalOneStoreBilling>(
      settings.oneStore, platformFolder(), platform.mainThread()));
}

inline void dropLedgers() {
  std::error_code ec;
  for (const char* name : { "play_store_ledger.json", "onestore_ledger.json" })
    std::filesystem::remove(platformFolder() / name, ec);
}

class StoreFixture : public LoadingSceneTest {
protected:
  void SetUp() override {
    dropLedgers();
    LoadingSceneTest::SetUp();
    openStores({});
    resetPurchaseStores();
    PlayerData::reset();
  }
  void TearDown() override {
    resetPurchaseStores();
    PlayerData::reset();
    LoadingSceneTest::TearDown();
    dropLedgers();
  }
  static engine::LocalPlayStoreBilling& playStore() {
    return *engine::Platform::local<engine::LocalPlayStoreBilling>(
        engine::Platform::instance().playStore());
  }
  static engine::LocalOneStoreBilling& oneStore() {
    return *engine::Platform::local<engine::LocalOneStoreBilling>(
        engine::Platform::instance().oneStore());
  }
};

}  // namespace purchasetest
