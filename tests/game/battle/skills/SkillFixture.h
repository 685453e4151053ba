#pragma once
// What the skill tests share: the pooled lane with both castles standing, a
// host for the delay routines, skill rows, and frame stepping.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../LaneFixture.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceStage.h"
#include "battle/skills/DParticleEffect.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/ArmyModel.h"
#include "cards/SkillModel.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"

namespace skilltest {

using namespace lanetest;
using engine::Object;
using C = DUnit::UnitClass;

class SkillTest : public PooledLaneTest {
protected:
  void SetUp() override {
    PooledLaneTest::SetUp();
    engine::AnimModule::registerDecoders();
    engine::AnimModule::registerComponents();
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    if (!engine::ComponentRegistry::find("DParticleEffect")) DParticleEffect::registerType();
    DefenceMain::unitLayer = layer;
    hostRoutines();
    DefenceMain::state = DefenceMain::DefenceState::Play;
    left().setCastle(castlePicture(left().castlePoint));
    left().curAtkCool = 0;
    right().setCastle(castlePicture(right().castlePoint));
    left().castle->hp = left().castle->maxHp = 100000;
    right().castle->hp = right().castle->maxHp = 100000;
  }

  // A new battle for the next case of a table.
  void fresh() {
    TearDown();
    SetUp();
  }

  Object* castlePicture(float x) {
    Object* o = picture(x);
    o->setParent(layer, true);
    return o;
  }

  // A soldier at x: 1000 HP, of the class.
  std::shared_ptr<DUnit> soldier(DMBase& side, float x, C cls = C::Sword, UT type = UT::Unit,
                                 int cardId = 0) {
    auto u = knight(side, x, cardId, type);
    u->unitClass = cls;
    u->hp = u->maxHp = 1000;
    side.addUnit(u);
    return u;
  }

  // A skill row of the kind aimed at target.
  static std::shared_ptr<SkillModel> row(std::string type, std::string effect, std::string target,
                                         std::string sub, std::string image, float base = 10) {
    auto s = std::make_shared<SkillModel>();
    s->card_id = 2100;
    s->type = std::move(type);
    s->effect = std::move(effect);
    s->target = std::move(target);
    s->target_sub = std::move(sub);
    s->image = std::move(image);
    s->base_num = base;
    s->duration = 5;
    return s;
  }

  static void step(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) {
      DefenceStage::t += dt;
      engine::Engine::get().step(dt);
    }
  }

  // Pictures of that name under the unit layer.
  int pictures(std::string_view name) const {
    int n = 0;
    for (const Object* c : layer->children())
      if (c->name() == name) ++n;
    return n;
  }
};

}  // namespace skilltest
