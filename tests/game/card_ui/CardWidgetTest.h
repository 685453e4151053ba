// A card store test whose widgets are made on small object trees: a fresh
// engine and picture loader with a host object for the loader, widgets
// made on inactive objects with their registered children, a player of the
// test's own (the one before it back afterwards) and talent rows.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/SkillModel.h"
#include "cards/TraitModel.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"
#include "tests/game/cards/CardTestSupport.h"
#include "title/TextureLoader.h"

namespace cardtest {

// A skill row with the "$0|$1" detail text.
inline SkillModel skill(float base, float per, std::string image = "fireball", int awake = 0) {
  SkillModel m;
  m.image = std::move(image);
  m.base_num = base;
  m.per_num = per;
  m.awake = awake;
  m.detail = "$0|$1";
  return m;
}

// The player's research raising "fireball" skills by the ratio.
inline void fireballResearch(float ratio) {
  auto row = std::make_shared<ResearchModel>();
  row->id = 1;
  row->level = 1;
  row->value1 = "skill";
  row->value2 = "fireballRatio";
  row->effect = ratio;
  ResearchData::setModel({ row });
  auto mine = std::make_shared<Research>();
  mine->research_id = 1;
  mine->level = 1;
  ResearchData::setResearchList(std::vector<std::shared_ptr<Research>> { mine }, true);
}

// A talent row named "t<id>" of grade 1.
inline std::shared_ptr<TraitModel> traitRow(int id) {
  auto t = std::make_shared<TraitModel>();
  t->id = id;
  t->name = "t" + std::to_string(id);
  t->grade = 1;
  return t;
}

// Army cards made one by one into the store, each a relation card of its
// army type (attack 100, defence 50, hit points 1000) owned at grade 1,
// level 1 and relation level 2.
class RelationArmies {
public:
  std::shared_ptr<Card> add(int id, const char* type) {
    auto row = cardRow(id, "army");
    row->is_relation = 1;
    m_rows.push_back(row);
    CardData::setModel(m_rows);
    auto a = armyRow(id, type);
    a->base_atk = 100;
    a->base_def = 50;
    a->base_hp = 1000;
    m_armies.push_back(a);
    CardData::setArmyModel(m_armies);
    auto card = owned(id, 1);
    card->level = 1;
    card->relation_level = 2;
    return card;
  }

private:
  std::vector<std::shared_ptr<CardModel>> m_rows;
  std::vector<std::shared_ptr<ArmyModel>> m_armies;
};

class CardWidgetTest : public CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    engine::Engine::reset();
    // The widget types the shipped templates carry: loading binds only the
    // components it can make by name.
    engine::Text::registerType();
    engine::Image::registerType();
    engine::RawImage::registerType();
    engine::Button::registerType();
    TextureLoader::reset();
    host = engine::Object::create("Game")->addComponent<engine::Component>();
    TextureLoader::init(host);
  }
  void TearDown() override {
    if (m_playerGiven) PlayerData::set(m_playerBefore, true);
    m_playerGiven = false;
    L::dict.reset();
    TextureLoader::reset();
    engine::Engine::reset();
    CardStoreTest::TearDown();
  }
  // A new player at that tutorial step in the store; TearDown puts back the
  // one before.
  std::shared_ptr<Player> givePlayer(int tutorial) {
    if (!m_playerGiven) m_playerBefore = PlayerData::get();
    m_playerGiven = true;
    auto p = std::make_shared<Player>();
    p->tutorial = tutorial;
    PlayerData::set(p, true);
    return p;
  }
  // A component on an inactive object with its registered children made.
  template <class C>
  static C* make(const std::string& name) {
    engine::Object* o = engine::Object::create(name);
    o->setActive(false);
    C* c = o->addComponent<C>();
    engine::SceneLoader::createExpected(*o);
    return c;
  }
  engine::Component* host { nullptr };

private:
  std::shared_ptr<Player> m_playerBefore;
  bool m_playerGiven { false };
};

}  // namespace cardtest
