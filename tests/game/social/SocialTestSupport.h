#pragma once
// What the social tests share: the social records registered on the
// request road's fixture (fake transport, recording popups and overlay), a
// frozen clock at playertest::kNow, the request overlay, and the war, ranking and guild stores
// emptied around each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "protocol/GameData.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "social/RankLogic.h"
#include "social/SocialRecords.h"
#include "social/WarData.h"
#include "social/WarLogic.h"
#include "social/guild/GuildModule.h"
#include "tests/game/protocol/PlayerTestSupport.h"

namespace socialtest {

using playertest::answer;
using playertest::kNow;

class SocialTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    resetStores();
    GameData::reset();
    PlayerData::installStartupHooks();
    SocialRecords::install();
    GameData::init();
    GameView::reset();
    loading = engine::Object::create("loading")->addComponent<Loading>();
    GameView::registerLoading(loading);
  }
  void TearDown() override {
    GameView::reset();
    resetStores();
    PlayerRoadTest::TearDown();
  }
  static void resetStores() {
    WarData::reset();
    WarLogic::reset();
    RankLogic::reset();
    GuildModule::reset();
  }

  // The request overlay the war and ranking requests raise.
  Loading* loading { nullptr };

  // The first record of type T in an answer's body.
  template <class T>
  static std::shared_ptr<T> decode(const std::string& body) {
    return playertest::decode<T>(answer(body));
  }
};

}  // namespace socialtest
