#pragma once
// What the gacha and item shop tests share: the request road over the fake transport with
// the player, card, reward and gacha records registered, a signed-in player
// past the tutorial, the popup manager with "Decision" and "Base", and
// makers of catalogue rows and drawn cards.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Object.h"
#include "protocol/ProtocolHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/Loading.h"
#include "shell/TickGenerator.h"
#include "shop/GachaData.h"
#include "shop/GachaInput.h"
#include "shop/GachaLogic.h"
#include "shop/ItemShopModule.h"
#include "shop/ShopModule.h"
#include "tests/game/protocol/PlayerTestSupport.h"
#include "title/TextureLoader.h"

namespace shoptest {

using playertest::answer;
using testkit::FakeAnswer;

inline std::shared_ptr<GachaModel> row(int id, const std::string& pool, int type = 0,
                                       int seq = 0, const std::string& cost = "cash_item") {
  auto r = std::make_shared<GachaModel>();
  r->id = id;
  r->pool_type = pool;
  r->type = type;
  r->seq = seq;
  r->costType = cost;
  r->value = 300;
  return r;
}

inline std::shared_ptr<Card> drawn(int cardId, const std::string& gacha) {
  auto c = std::make_shared<Card>();
  c->card_id = cardId;
  c->gacha = gacha;
  return c;
}

class ShopTest : public playertest::PlayerRoadTest {
protected:
  void SetUp() override {
    PlayerRoadTest::SetUp();
    GameData::reset();
    PlayerData::installStartupHooks();
    RewardItem::install();
    CardData::install();
    ShopModule::install();
    ItemShopModule::install();
    GameData::init();
    ProtocolHooks::get().chkEvent = nullptr;
    TickGenerator::init(host);
    TextureLoader::init(host);
    GameView::init();
    canvas = engine::Object::create("캔버스");
    for (const char* key : { "Decision", "Base", "reward", "rewardget" })
      GameView::registerPopup(engine::Object::create(key, canvas), key, 1);
    loading = engine::Object::create("loading", canvas)->addComponent<Loading>();
    PlayerData::set(player(10), true);
  }
  void TearDown() override {
    ItemShopModule::reset();
    ShopModule::reset();
    RewardManager::reset();
    RewardHooks::get() = RewardHooks {};
    CardData::reset();
    GameView::reset();
    TextureLoader::reset();
    TickGenerator::reset();
    PlayerRoadTest::TearDown();
  }

  // The keys of the popups open in the first layer, bottom first.
  static std::vector<std::string> popupsOpened() {
    std::vector<std::string> out;
    for (const GameView::ViewPtr& v : GameView::popupDataDict[1].stack) out.push_back(v->key);
    return out;
  }
  // Runs argument `index` of the top popup (an action) and closes it.
  static void answerTopPopup(std::size_t index) {
    auto& stack = GameView::popupDataDict[1].stack;
    ASSERT_FALSE(stack.empty());
    const GameView::ViewPtr top = stack.back();
    GameView::unloadPopup(1);
    ASSERT_TRUE(top->data && top->data->size() > index);
    std::any_cast<GameView::Action>(top->data->at(index))();
  }


  // A page is open: the draw callbacks are registered and count their runs.
  void openPage() {
    GachaData::setGachaCallback([](const std::shared_ptr<Card>&) {}, [this] { ++shows; }, nullptr);
  }

  engine::Object* canvas { nullptr };
  // The request overlay; loading->count is how many requests hold it.
  Loading* loading { nullptr };
  int shows { 0 };
};

}  // namespace shoptest
