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

#include "engine/platform/Platform.h"
#include "protocol/PlayerData.h"
#include "purchase/IapData.h"
#include "purchase/IapLogic.h"
#include "purchase/LevelRewardModel.h"
#include "purchase/PurchaseHooks.h"
#include "purchase/PurchaseRecords.h"
#include "tests/shell/ShellTestSupport.h"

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

inline std::filesystem::path platformFolder() {
  return std::filesystem::path(::testing::TempDir()) / "shell_platform";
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
