/*
 * Checks that animation components described in JSON come out with their fields set, once through
 * a scene file and once through a template whose copies are reused. Each test registers the
 * component types, then installs an asset resolver, and only then builds, because the asset names
 * in the JSON are turned into objects through that resolver. The second test changes and plays out
 * one copy before destroying it, so that anything carried over to the next copy would show.
 */
#include "AnimTestSupport.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SlabPool.h"
#include "engine/core/Template.h"

using namespace engine;
using namespace animtest;

namespace {

class AnimModuleTest : public AnimTest {
protected:
  void TearDown() override {
    // The resolver is set through a static call and its lambda holds the test's assets, so it is
    // cleared here rather than left for the next test.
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
        // Both the kind and the name must match, so a component asking for the right name under
        // the wrong kind gets null.
        if (kind == AssetKind::SkeletonData && ref == "ArmyBase/soldier") return skeleton;
        if (kind == AssetKind::Animator && ref == "Effects/hit") return controller;
        return nullptr;
      });
  Engine::get().registerScene("battle", [](Scene& s) {
    std::string error;
    // A failed assertion returns from this lambda only; the test itself would go on to the checks
    // after loading.
    ASSERT_TRUE(SceneLoader::buildScene(kScene, s, &error)) << error;
  });
  auto op = Engine::get().loadScene("battle");
  // The load finishes over later frames. The limit of five turns a load that never finishes into a
  // failure instead of an endless loop.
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
  // Frames stepped during loading may already have moved the track, so only the difference is
  // checked: 0.25 s at a timeScale of 0.5 adds 0.125 s.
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
  // SetUp cleared the console, so this covers everything logged while the scene was built and
  // stepped.
  EXPECT_FALSE(Console::contains("unknown"));
}

// A one-shot effect template (particles and a clip), as battles make one per
// critical hit: a destroyed copy is kept and serves the next instance, whose
// particles and clip start over exactly as a freshly built copy's.
TEST_F(AnimModuleTest, ARecycledEffectCopyStartsItsParticlesAndClipAfresh) {
  AnimModule::registerComponents();
  auto controller = AnimatorController::decode("short", R"({"states": [
      {"name": "play", "duration": 0.5}, {"name": "end", "duration": 0}],
      "transitions": [{"from": "play", "to": "end", "exitTime": 1.0}]})")
                        .controller;
  // Answers by kind alone: any animator name gets this controller.
  SceneLoader::setAssetResolver([=](AssetKind kind, std::string_view) -> std::shared_ptr<Asset> {
    return kind == AssetKind::Animator ? controller : nullptr;
  });
  auto effect = Template::parse("mark", R"({"name": "mark", "components": [
      {"type": "ParticleSystem", "fields": {"duration": 0.5, "loop": false}},
      {"type": "Animator", "fields": {"controller": "short", "speed": 2}}]})");
  ASSERT_TRUE(effect);
  Object* layer = Object::create("layer");

  Object* first = effect->instantiate(layer);
  // Moves the copy away from the template's speed of 2, so that a speed left over from it can be
  // told apart later.
  first->getComponent<Animator>()->setSpeed(1);
  // 0.8 s at speed 1 outlasts both the 0.5 s clip and the 0.5 s of particles.
  step(0.1f, 8);
  ASSERT_TRUE(first->getComponent<Animator>()->isInState("end"));
  ASSERT_FALSE(first->getComponent<ParticleSystem>()->isPlaying());
  // The handle turns null once the object is gone, while the raw pointer keeps its old value and
  // serves below only as an address to compare.
  const ObjectHandle gone = first;
  destroy(first);
  step();
  ASSERT_FALSE(gone.get());

  // Measured after the first copy is destroyed, so an unchanged figure means the second one needed
  // no new memory.
  const std::size_t reserved = detail::SlabPool::bytesReserved();
  Object* again = effect->instantiate(layer);
  // The same address and memory are expected only with pooling on; the checks after this block
  // hold for a newly built copy as well.
  if (detail::SlabPool::pooled()) {
    EXPECT_EQ(again, first) << "the kept copy, not a new build";
    EXPECT_EQ(detail::SlabPool::bytesReserved(), reserved);
  }
  auto* p = again->getComponent<ParticleSystem>();
  auto* a = again->getComponent<Animator>();
  ASSERT_TRUE(p && a);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0);
  EXPECT_EQ(p->restartCount(), 0);
  EXPECT_FLOAT_EQ(p->duration(), 0.5f);
  EXPECT_TRUE(a->isInState("play"));
  EXPECT_FLOAT_EQ(a->speed(), 2) << "the template's speed, not the last copy's";
  EXPECT_EQ(a->restartCount(), 0);
  // Two frames at speed 2 bring the clip to 0.4 s of its 0.5 s, and the third passes the end. At
  // the old copy's speed of 1 it would be at 0.3 s and still in "play".
  step(0.1f, 2);
  EXPECT_TRUE(a->isInState("play"));
  step(0.1f);
  EXPECT_TRUE(a->isInState("end")) << "0.5 s at speed 2";
}

}  // namespace
