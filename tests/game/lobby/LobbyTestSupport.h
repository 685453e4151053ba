#pragma once
// What the lobby tests share: the request road over the fake transport with
// the player, card, reward and lobby records registered, a frozen clock at
// playertest::kNow, a signed-in player, and the popup manager with the
// popups the lobby opens recorded in order with their arguments.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "lobby/LobbyModule.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Value.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/TickGenerator.h"
#include "tests/game/protocol/PlayerTestSupport.h"
#include "title/TextureLoader.h"

namespace lobbytest {

using playertest::answer;
using playertest::kNow;
using testkit::FakeAnswer;

// A server constant row.
inline std::shared_ptr<V> value(const std::string& key, const std::string& text) {
  auto v = std::make_shared<V>();
  v->key = key;
  v->value = text;
  return v;
}

// An equipment row as the reward manager's equipment slot receives it.
class TestEquip : public Bean {
public:
  std::int32_t id { 0 };
  static void init() {
    Bean::setBeanFieldData<TestEquip>("equip", { Bean::field("id", &TestEquip::id) });
  }
};

class LobbyTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    GameData::reset();
    PlayerData::installStartupHooks();
    RewardItem::install();
    CardData::install();
    LobbyModule::install();
    GameData::addRegistration("lobby-test", [] { TestEquip::init(); });
    GameData::init();
    // Only the event tests follow the answers' event mark.
    ProtocolHooks::get().chkEvent = nullptr;
    TickGenerator::init(host);
    TextureLoader::init(host);
    GameView::init();
    canvas = engine::Object::create("캔버스");
    for (const char* key :
         { "attendance", "event_attend", "post_main", "Base", "reward", "rewardget", "cardget" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
    PlayerData::set(player(10), true);
  }
  void TearDown() override {
    LobbyModule::reset();
    RewardManager::reset();
    RewardHooks::get() = RewardHooks {};
    CardData::reset();
    GameView::reset();
    TextureLoader::reset();
    TickGenerator::reset();
    PlayerRoadTest::TearDown();
  }

  // The popups asked for, in order: the key and each argument.
  static std::vector<std::string> popupsOpened() {
    std::vector<std::string> out;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack) {
      std::string s = v->key;
      if (v->data)
        for (const std::any& a : *v->data) {
          if (const auto* n = std::any_cast<int>(&a))
            s += " " + std::to_string(*n);
          else if (const auto* t = std::any_cast<std::string>(&a))
            s += " '" + *t + "'";
        }
      out.push_back(s);
    }
    return out;
  }

  // A warning or error line of the log or the console holding `part`.
  bool logged(const std::string& part) const {
    for (const auto& l : logLines)
      if (l.find(part) != std::string::npos) return true;
    for (const auto& l : engine::Console::lines())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }

  engine::Object* canvas { nullptr };
};

}  // namespace lobbytest
