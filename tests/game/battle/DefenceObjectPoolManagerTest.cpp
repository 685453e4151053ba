// The battle's object pools: first in, first out reuse, copies on demand,
// objects of unknown names destroyed, a freed object parked clean, and
// parking without growing the pool's folder.

#include <gtest/gtest.h>

#include <vector>

#include "battle/units/DefenceObjectPoolManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

using engine::Object;
using engine::ObjectHandle;

class DefenceObjectPoolManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::get().reset();
    Object* templates = Object::create("templates");
    templates->setActive(false);
    spine = Object::create("SpineObject", templates);
    Object::create("Cond", spine);
    hpBar = Object::create("HpBarObject", templates);
    Object* holder = Object::create("DefenceObjectPoolManager");
    holder->setActive(false);
    manager = holder->addComponent<DefenceObjectPoolManager>();
    manager->poolObj = { spine, nullptr, hpBar };
    holder->setActive(true);
  }
  void TearDown() override { engine::Engine::get().reset(); }

  static void step() { engine::Engine::get().step(0.1f); }

  Object* spine { nullptr };
  Object* hpBar { nullptr };
  DefenceObjectPoolManager* manager { nullptr };
};

TEST_F(DefenceObjectPoolManagerTest, PoolsHandOutTheObjectFreedLongestAgoFirst) {
  EXPECT_EQ(DefenceObjectPoolManager::instance(), manager);
  EXPECT_TRUE(manager->isPool("SpineObject"));
  EXPECT_TRUE(manager->isPool("HpBarObject"));
  EXPECT_FALSE(manager->isPool("debuff"));
  EXPECT_EQ(manager->Get("debuff"), nullptr);

  Object* a = manager->Get("SpineObject");
  Object* b = manager->Get("SpineObject");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_NE(a, spine);
  EXPECT_EQ(a->name(), "SpineObject");
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_NE(a->findChild("Cond"), nullptr);

  manager->Free(a);
  manager->Free(b);
  manager->Free(a);  // a second free does not queue it twice
  EXPECT_EQ(manager->idleCount("SpineObject"), 2u);
  EXPECT_EQ(manager->Get("SpineObject"), a);
  EXPECT_EQ(manager->Get("SpineObject"), b);
  Object* c = manager->Get("SpineObject");
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);

  // More objects than the idle list ever held keep their order as it grows.
  std::vector<Object*> many;
  for (int i = 0; i < 9; ++i) many.push_back(manager->Get("HpBarObject"));
  for (Object* o : many) manager->Free(o);
  for (Object* o : many) EXPECT_EQ(manager->Get("HpBarObject"), o);
}

TEST_F(DefenceObjectPoolManagerTest, AFreedObjectIsParkedStillAndCleanAndAStrangerIsDestroyed) {
  Object* unit = manager->Get("SpineObject");
  Object* layer = Object::create("유닛레이어");
  layer->setPosition({ 1, 2, 0 });
  unit->setParent(layer, false);
  unit->setLocalPosition({ 3, 0, 0 });
  unit->setLocalScale({ -0.5f, 0.5f, 0.5f });
  Object* cond = unit->findChild("Cond");
  engine::Tween::moveBy(unit, { 5, 0, 0 }, { .duration = 1 });
  engine::Tween::scaleTo(cond, { 2, 2, 2 }, { .duration = 1 });

  manager->Free(unit);
  EXPECT_EQ(engine::Tween::count(unit), 0);
  EXPECT_EQ(engine::Tween::count(cond), 0);
  EXPECT_FALSE(unit->activeSelf());
  EXPECT_TRUE(unit->isChildOf(manager->object()));
  EXPECT_EQ(unit->localScale(), (engine::Vec3 { 1, 1, 1 }));
  EXPECT_FLOAT_EQ(unit->position().x, 4);
  step();
  EXPECT_EQ(cond->localScale(), (engine::Vec3 { 1, 1, 1 }));

  // A copy of a template made outside the pools carries a name no pool has.
  Object* stranger = Object::instantiate(*hpBar);
  stranger->setName("HpBarObject(Clone)");
  ObjectHandle handle(stranger);
  manager->Free(stranger);
  step();
  EXPECT_FALSE(handle.alive());
}

TEST_F(DefenceObjectPoolManagerTest, ParkingEveryObjectMadeNeverGrowsThePoolsFolder) {
  // Each object leaves the folder as soon as it is handed out, so the folder
  // never held more than one at a time before they all come back.
  Object* layer = Object::create("유닛레이어");
  std::vector<Object*> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(manager->Get("SpineObject"));
    ASSERT_NE(out.back(), nullptr);
    out.back()->setParent(layer, false);
  }
  Object* folder = manager->object()->findChild("SpineObject");
  ASSERT_NE(folder, nullptr);
  EXPECT_GE(folder->children().capacity(), 20u);
  const auto* before = folder->children().data();
  for (Object* o : out) manager->Free(o);
  EXPECT_EQ(folder->childCount(), 20u);
  EXPECT_EQ(folder->children().data(), before);
  EXPECT_EQ(manager->idleCount("SpineObject"), 20u);
}

}  // namespace
