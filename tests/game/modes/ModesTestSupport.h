#pragma once
// What the modes tests share: the modes and ranking records registered on
// the request road's fixture (fake transport, recording popups and log), a
// frozen clock at playertest::kNow, the request overlay, and the tower
// store emptied around each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "modes/ModesModule.h"
#include "modes/ModesRecords.h"
#include "modes/tower/TowerLogic.h"
#include "protocol/GameData.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "social/SocialRecords.h"
#include "tests/game/protocol/PlayerTestSupport.h"

namespace modestest {

using playertest::answer;
using playertest::kNow;

class ModesTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    ModesModule::reset();
    GameData::reset();
    PlayerData::installStartupHooks();
    SocialRecords::install();
    ModesRecords::install();
    GameData::init();
    GameView::reset();
    loading = engine::Object::create("loading")->addComponent<Loading>();
    GameView::registerLoading(loading);
  }
  void TearDown() override {
    GameView::reset();
    ModesModule::reset();
    PlayerRoadTest::TearDown();
  }

  template <class T>
  static std::shared_ptr<T> decode(const std::string& body) {
    return playertest::decode<T>(answer(body));
  }

  bool logged(const std::string& part) const {
    for (const std::string& line : logLines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  Loading* loading { nullptr };
};

}  // namespace modestest
