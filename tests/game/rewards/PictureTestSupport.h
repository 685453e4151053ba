#pragma once
// What the item picture tests share: an engine with a host for the load
// routines but no bundle cache, so every picture asked for stays waiting
// under its sharing key (lower-cased folder + "/" + name) where the test
// can see it; card, army, gift, material and equipment rows; constants.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/Puzzle.h"
#include "cards/ArmyModel.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "cards/GradeModel.h"
#include "engine/core/Ascii.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "protocol/Value.h"
#include "rewards/RewardHooks.h"
#include "shell/L.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"
#include "title/TextureLoaderCallback.h"

namespace picturetest {

// Cards 1001 (army "knight", grade 3, cost 9), 2001 (skill "fire", grade 2,
// cost 10), 1002 (army without army row); gift 7 ("rose", grade 2);
// material 4 ("ore"); equipment 5 ("sword5", equip, rarity 13) and 6
// ("potion", equipExpUp, rarity 10); random table 2.
inline void installRows() {
  auto army = std::make_shared<CardModel>();
  army->id = 1001;
  army->type = "army";
  army->name1 = "Knight";
  army->grade = 3;
  army->cost = 9;
  auto skill = std::make_shared<CardModel>();
  skill->id = 2001;
  skill->type = "skill";
  skill->name1 = "Fire";
  skill->image = "fire";
  skill->grade = 2;
  skill->cost = 10;
  // An army card whose army row is missing.
  auto orphan = std::make_shared<CardModel>();
  orphan->id = 1002;
  orphan->type = "army";
  CardData::setModel({ army, skill, orphan });
  auto armyRow = std::make_shared<ArmyModel>();
  armyRow->card_id = 1001;
  armyRow->type = "sword";
  armyRow->image = "knight";
  CardData::setArmyModel({ armyRow });
  // Grade 3 army cards convert into 50 silver when they come twice.
  auto grade = std::make_shared<GradeModel>();
  grade->type = "army";
  grade->grade = 3;
  grade->gacha_reward_type = "Silver";
  grade->gacha_reward_amount = 50;
  CardData::setCardMaxModel({ grade });
  auto puzzle = std::make_shared<PuzzleModel>();
  puzzle->id = 3;
  puzzle->image = "pz_7";
  CollectionData::setPuzzleModel({ puzzle });

  RewardHooks& h = RewardHooks::get();
  h.giftModel = [](int id) -> std::optional<RewardGiftRow> {
    if (id != 7) return std::nullopt;
    return RewardGiftRow { "rose", 2, "A rose" };
  };
  h.giftName = [](int id) { return id == 7 ? std::string("Rose") : std::string(); };
  h.equipMaterialModel = [](int id) -> std::optional<RewardMaterialRow> {
    if (id != 4) return std::nullopt;
    return RewardMaterialRow { "ore" };
  };
  h.equipMaterialName = [](int id) { return id == 4 ? std::string("Ore") : std::string(); };
  h.equipModel = [](int id) -> std::optional<RewardEquipRow> {
    if (id == 5) return RewardEquipRow { "sword5", "equip", 3, 13, "Sharp\\nand long" };
    if (id == 6) return RewardEquipRow { "potion", "equipExpUp", 1, 10, std::nullopt };
    return std::nullopt;
  };
  h.equipName = [](int id) { return id == 5 ? std::string("Blade") : std::string(); };
  h.randomTableExists = [](int id) { return id == 2; };
  h.randomTableName = [](int id) { return "Box " + std::to_string(id); };

  L::dict = L::Dict {};
  L::dict->emplace("ID_DEFENCE_REWARD_MSG_REWARD_SILVER", "Silver");
  L::dict->emplace("ID_DEFENCE_REWARD_MSG_REWARD_CASH", "Diamond");
}

// Pictures asked for under folder/name, still waiting.
inline std::size_t waiting(const std::string& folder, const std::string& name) {
  return TextureWaiting::waitingCount(engine::toLowerAscii(folder) + "/" + name);
}
// Forgets the requests of the last case.
inline void forget() {
  TextureWaiting::clearAll();
  TextureLoader::reqCount = 0;
}

inline void resetRows() {
  CardData::reset();
  CollectionData::reset();
  Value::reset();
  L::dict.reset();
  RewardHooks::get() = RewardHooks {};
}

class PictureTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetAll();
    hostObject = engine::Object::create("Game");
    TextureLoader::init(hostObject->addComponent<engine::Component>());

    installRows();
  }

  void TearDown() override { resetAll(); }

  static void resetAll() {
    engine::Engine::reset();
    TextureLoader::reset();
    TextureWaiting::clearAll();
    resetRows();
  }

  template <class W>
  W* widget(const std::string& name, engine::Object* parent = nullptr) {
    engine::Object* o = engine::Object::create(name);
    if (parent) o->setParent(parent);
    return o->addComponent<W>();
  }

  engine::Object* hostObject { nullptr };
};

}  // namespace picturetest
