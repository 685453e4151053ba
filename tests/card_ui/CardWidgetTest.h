// A card store test whose widgets are made on small object trees: a fresh
// engine and picture loader with a host object for the loader, and widgets
// made on inactive objects with their registered children.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/SkillModel.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneLoader.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "tests/cards/CardTestSupport.h"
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

class CardWidgetTest : public CardStoreTest {
protected:
  void SetUp() override {
    CardStoreTest::SetUp();
    engine::Engine::reset();
    TextureLoader::reset();
    host = engine::Object::create("Game")->addComponent<engine::Component>();
    TextureLoader::init(host);
  }
  void TearDown() override {
    TextureLoader::reset();
    engine::Engine::reset();
    CardStoreTest::TearDown();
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
};

}  // namespace cardtest
