#include "AnimTestSupport.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

using namespace engine;
using namespace animtest;

namespace {

class AnimModuleTest : public AnimTest {
protected:
  void TearDown() override {
    SceneLoader::setAssetResolver({});
    AnimTest::TearDown();
  }
};

constexpr const char* kScene = R"({ "objects": [
  { "name": "unit", "components": [
      { "type": "SkeletonAnimation",
        "fields": { "skeletonData": "ArmyBase/soldier", "animationName": "idle", "loop": true,
                    "timeScale": 0.5, "color": [1, 0, 0, 1] } },
      { "type": "ParticleSystem", "fields": { "duration": 0.5, "loop": false, "scalesWithTransform": false } },
      { "type": "Animator", "fields": { "controller": "Effects/hit", "speed": 2 } } ] } ] })";

TEST_F(AnimModuleTest, SceneFilesCarryTheComponentsWithTheirFields) {
  AnimModule::registerComponents();
  auto skeleton =
      SkeletonData::decode("soldier", R"({"animations": {"idle": {"duration": 1}}})").data;
  auto controller =
      AnimatorController::decode("hit", R"({"states": [{"name": "play", "duration": 1}]})")
          .controller;
  SceneLoader::setAssetResolver(
      [=](AssetKind kind, std::string_view ref) -> std::shared_ptr<Asset> {
        if (kind == AssetKind::SkeletonData && ref == "ArmyBase/soldier") return skeleton;
        if (kind == AssetKind::Animator && ref == "Effects/hit") return controller;
        return nullptr;
      });
  Engine::get().registerScene("battle", [](Scene& s) {
    std::string error;
    ASSERT_TRUE(SceneLoader::buildScene(kScene, s, &error)) << error;
  });
  auto op = Engine::get().loadScene("battle");
  for (int i = 0; i < 5 && !op->isDone(); ++i) step();
  ASSERT_TRUE(op->isDone());

  Object* unit = Engine::get().find("/unit");
  ASSERT_TRUE(unit);
  auto* s = unit->getComponent<SkeletonAnimation>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->skeletonData(), skeleton);
  EXPECT_EQ(s->color(), (Color { 1, 0, 0, 1 }));
  ASSERT_TRUE(s->state().current(0));
  EXPECT_TRUE(s->state().current(0)->loop());
  const double before = s->state().current(0)->trackTime();
  step(0.25f);
  EXPECT_DOUBLE_EQ(s->state().current(0)->trackTime() - before, 0.125);

  auto* p = unit->getComponent<ParticleSystem>();
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->scalesWithTransform());
  EXPECT_FLOAT_EQ(p->duration(), 0.5f);
  auto* a = unit->getComponent<Animator>();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->currentStateName(), "play");
  EXPECT_FLOAT_EQ(a->speed(), 2);
  EXPECT_FALSE(Console::contains("unknown"));
}

}  // namespace
