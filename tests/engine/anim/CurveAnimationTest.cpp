/*
 * Checks that a curve animation plays when its object is shown, advances by scaled time, and then
 * either destroys the object or simply stops. The steps move the engine's clock, and the flags are
 * read between them.
 */
#include "AnimTestSupport.h"
#include "engine/anim/CurveAnimation.h"

using namespace engine;
using namespace animtest;

namespace {

class CurveAnimationTest : public AnimTest {};

TEST_F(CurveAnimationTest, PlaysWhenShownForItsDurationAndDestroysItsObjectAtTheEnd) {
  Object* effect = Object::create("effect");
  effect->setActive(false);
  auto* curve = effect->addComponent<CurveAnimation>();
  curve->setDuration(0.5f);
  curve->setDestroyAtEnd(true);
  EXPECT_FALSE(curve->isPlaying());

  effect->setActive(true);
  EXPECT_TRUE(curve->isPlaying());
  step(0.25f);
  setTimeScale(0);
  // These 0.75 paused seconds would carry the animation past its 0.5 second end if they counted.
  step(0.25f, 3);
  EXPECT_TRUE(curve->isPlaying());
  EXPECT_FALSE(effect->isDestroying());
  setTimeScale(1);
  // The handle is taken before the last step because the plain pointer must not be used once the
  // object is destroyed.
  ObjectHandle handle(effect);
  step(0.25f);
  EXPECT_FALSE(handle.alive());
}

TEST_F(CurveAnimationTest, WithoutDestroyItStopsAndShowingItAgainRestartsIt) {
  Object* effect = Object::create("effect");
  auto* curve = effect->addComponent<CurveAnimation>();
  curve->setDuration(-1);
  EXPECT_EQ(curve->duration(), 0.0f);
  curve->setDuration(0.3f);
  step(0.1f, 5);
  EXPECT_FALSE(curve->isPlaying());
  EXPECT_FALSE(effect->isDestroying());

  effect->setActive(false);
  effect->setActive(true);
  EXPECT_TRUE(curve->isPlaying());
  EXPECT_EQ(curve->time(), 0.0f);
  auto* copy = Object::instantiate(*effect)->getComponent<CurveAnimation>();
  EXPECT_FLOAT_EQ(copy->duration(), 0.3f);
}

}  // namespace
