// Lane objects: a pooled skeleton object dressed from the cache and placed
// for a castle, a new unit, a revived copy or a produced unit, mirrored on
// the right side; named effects hung under an object.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/scene/BattleRandom.h"
#include "battle/sides/DMBase.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "engine/anim/CurveAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

using engine::Object;

// Builds a small stage with pools made from inactive templates, then asks DefenceObject for
// castles, units and effects and checks how each was dressed and placed. The factories take an
// object from the pool manager, give it skeleton data from DefenceMain's cache, hang it in the
// unit layer and mirror it by side. SetUp must therefore create the pools, call prepare with the
// stage and layer, and fill the cache before a test makes anything. Positions that involve a
// random spread are checked as ranges.
class DefenceObjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::get().reset();
    BattleModule::reset();
    BattleRandom::seed(5);
    Object* templates = Object::create("templates");
    templates->setActive(false);
    Object* spine = Object::create("SpineObject", templates);
    spine->addComponent<engine::SkeletonAnimation>();
    Object* debuff = Object::create("debuff", templates);
    debuff->addComponent<engine::ParticleSystem>();
    Object* flash = Object::create("summon_unit3", templates);
    // Two seconds differs from the 0.5 expected later, so the test can tell that the duration was
    // changed on the copy.
    flash->addComponent<engine::CurveAnimation>()->setDuration(2);
    Object* buff = Object::create("Buff_Bottom", templates);
    buff->addComponent<engine::ParticleSystem>();
    Object::create("ground", buff)->setLocalPosition({ 0.5f, 0.25f, 0 });
    Object* holder = Object::create("pools");
    // The holder is inactive until poolObj is filled, so the manager does not become active
    // without its templates.
    holder->setActive(false);
    holder->addComponent<DefenceObjectPoolManager>()->poolObj = { spine, debuff, flash, buff };
    holder->setActive(true);

    Object* stage = Object::create("스테이지");
    Object* layer = Object::create("유닛레이어", stage);
    layer->setPosition({ 0, 0.5f, 0 });
    DefenceObject::prepare(stage, layer);
    knight = std::make_shared<engine::SkeletonData>("knight");
    // Only the knight is cached. The castle test relies on there being no entry of its own name.
    DefenceMain::SpineDict["knight"] = knight;
    // The four points are all different, so a unit placed at the wrong side's point or at the
    // wrong kind of point is noticed.
    left.genPoint = 3;
    left.castlePoint = 1;
    right.genPoint = 40;
    right.castlePoint = 43;
  }
  void TearDown() override {
    BattleModule::reset();
    engine::Engine::get().reset();
  }

  static engine::SkeletonAnimation* skeleton(Object* o) {
    return o->getComponent<engine::SkeletonAnimation>();
  }

  std::shared_ptr<engine::SkeletonData> knight;
  DMBase left { true };
  DMBase right { false };
};

TEST_F(DefenceObjectTest, UnitsStandAtTheirSpawnPointOrGivenXWithSpreadAndTheRightSideIsMirrored) {
  EXPECT_EQ(DefenceObject::unitLayerY, 0.5f);
  EXPECT_NE(DefenceObject::spineObject, nullptr);
  // Repeated because the spread in x and the row in y are random.
  for (int i = 0; i < 40; ++i) {
    struct Case {
      const DMBase& side;
      bool revived;
      float x;
    };
    for (const Case& c :
         { Case { left, false, 3 }, Case { right, false, 40 }, Case { right, true, 22 } }) {
      // Every call passes 22, but only the revived case may use it; the other two must stand near
      // their side's spawn point, 3 or 40.
      Object* unit = DefenceObject::make(c.side, "knight", false, c.revived, 22);
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ(unit->parent(), DefenceObject::unitLayer.get());
      EXPECT_EQ(skeleton(unit)->skeletonData(), knight);
      EXPECT_EQ(skeleton(unit)->mirrorX(), !c.side.isLeft);
      EXPECT_EQ(unit->localScale(), (engine::Vec3 { 0.5f, 0.5f, 0.5f }));
      const engine::Vec3 p = unit->localPosition();
      EXPECT_LE(std::abs(p.x - c.x), DefenceObject::SPREAD_X);
      EXPECT_GE(p.y, 2.0f);
      EXPECT_LE(p.y, 3.5f);
      // The same rule of depth by height as for lane units: y 2.0 gives z -1 and y 3.5 gives z 0.
      EXPECT_FLOAT_EQ(p.z, (3.5f - p.y) / -1.5f);
      // Freed and taken again by the other side, it faces the other way.
      DefenceObjectPoolManager::instance()->Free(unit);
    }
  }
}

TEST_F(DefenceObjectTest, CastlesStandAtTheirCastlePointAndProducedUnitsFlashTheirGrade) {
  Object* castle = DefenceObject::make(right, "castle", true, false, 0);
  ASSERT_NE(castle, nullptr);
  // The castle takes x 43 from its side and ignores the 0 passed in. Its height and depth are
  // fixed, with no spread, and it keeps full scale where units are halved.
  EXPECT_EQ(castle->localPosition(), (engine::Vec3 { 43, 1.7f, -0.0001f }));
  EXPECT_EQ(castle->localScale(), (engine::Vec3 { 1, 1, 1 }));
  EXPECT_TRUE(skeleton(castle)->mirrorX());
  // No "castle" data was preloaded: the castle shows the built-in default.
  ASSERT_NE(skeleton(castle)->skeletonData(), nullptr);
  EXPECT_EQ(skeleton(castle)->skeletonData(), DefenceMain::getSpine("default"));

  // The unit appears around the given 10.1, within 0.25, and not at the left spawn point 3. Grade
  // 3 selects the summon_unit3 flash.
  Object* produced = DefenceObject::produceUnit(left, "knight", 10.1f, 3);
  ASSERT_NE(produced, nullptr);
  EXPECT_LE(std::abs(produced->position().x - 10.1f), 0.25f);
  EXPECT_EQ(produced->parent(), DefenceObject::unitLayer.get());
  Object* flash = produced->findChild("summon_unit3");
  ASSERT_NE(flash, nullptr);
  auto* curve = flash->getComponent<engine::CurveAnimation>();
  EXPECT_FLOAT_EQ(curve->duration(), 0.5f);
  EXPECT_TRUE(curve->destroyAtEnd());

  Object* skill = DefenceObject::makeObject(right, "knight");
  ASSERT_NE(skill, nullptr);
  EXPECT_TRUE(skeleton(skill)->mirrorX());
  EXPECT_EQ(skill->parent(), DefenceObject::unitLayer.get());
}

TEST_F(DefenceObjectTest, EffectsFallBackToDebuffAndTraitMarksTakeTheirBottomPool) {
  Object* unit = DefenceObject::make(left, "knight", false, false, 0);
  struct Case {
    const char* name;
    bool isTrait;
    const char* type;
    const char* pool;
  };
  // A plain effect is looked up by its exact name, so a path in front of a known name falls back
  // to debuff too. For a trait mark the name plays no part in choosing the pool.
  const Case cases[] = {
    { "summon_unit3", false, "", "summon_unit3" }, { "no_such_effect", false, "", "debuff" },
    { "../summon_unit3", false, "", "debuff" },    { "anything", true, "Buff", "Buff_Bottom" },
    { "anything", true, "", "Buff_Bottom" },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* eff = DefenceObject::showEffect(unit, c.name, true, c.isTrait, c.type);
    ASSERT_NE(eff, nullptr);
    EXPECT_EQ(eff->name(), c.pool);
    EXPECT_EQ(eff->parent(), unit);
    EXPECT_EQ(eff->localPosition(), (engine::Vec3 { 0, 0, 0 }));
    if (auto* p = eff->getComponent<engine::ParticleSystem>()) {
      // The unit is scaled to half, and its effects must not shrink with it.
      EXPECT_FALSE(p->scalesWithTransform());
    }
  }
  // The ground part takes the unit's depth.
  Object* mark = DefenceObject::showEffect(unit, "", true, true, "Buff");
  // Compares world depth: the ground part sits at local z 0 in its template, so following the
  // unit's depth has to hold for the final position.
  EXPECT_FLOAT_EQ(mark->findChild("ground")->position().z, unit->position().z);
  // No "Debuff_Bottom" pool: a debuff mark is not shown.
  EXPECT_EQ(DefenceObject::showEffect(unit, "", true, true, "debuff"), nullptr);
}

}  // namespace
