#include "AnimTestSupport.h"
#include "engine/anim/ParticleSystem.h"

using namespace engine;
using namespace animtest;

namespace {

class ParticleSystemTest : public AnimTest {};

TEST_F(ParticleSystemTest, PlaysForItsDurationOfScaledTimeThenStops) {
  Object* o = Object::create("effect");
  o->setActive(false);
  auto* p = o->addComponent<ParticleSystem>();
  p->setDuration(0.5f);
  o->setActive(true);
  EXPECT_TRUE(p->isPlaying());
  step(0.25f);
  setTimeScale(0);
  step(0.25f, 4);
  EXPECT_TRUE(p->isPlaying());
  setTimeScale(1);
  step(0.25f);
  EXPECT_FALSE(p->isPlaying());

  p->setLoop(true);
  p->play();
  step(0.25f, 5);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0.25f);
  p->stop();
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, ShowingTheObjectAgainRestartsItsSystemsAndCountsIt) {
  Object* effect = Object::create("effect");
  auto* outer = effect->addComponent<ParticleSystem>();
  Object* spark = Object::create("spark", effect);
  spark->setActive(false);
  auto* inner = spark->addComponent<ParticleSystem>();
  inner->setPlayOnAwake(false);
  spark->setActive(true);
  EXPECT_EQ(outer->restartCount(), 0);
  EXPECT_FALSE(inner->isPlaying());

  effect->setActive(false);
  EXPECT_FALSE(outer->isPlaying());
  outer->play();
  EXPECT_FALSE(outer->isPlaying());
  effect->setActive(true);
  EXPECT_EQ(outer->restartCount(), 1);
  EXPECT_EQ(inner->restartCount(), 1);
  EXPECT_EQ(outer->playCount(), 2);
  EXPECT_TRUE(outer->isPlaying());
  EXPECT_FALSE(inner->isPlaying());

  outer->play();
  EXPECT_TRUE(inner->isPlaying());
  EXPECT_EQ(outer->playCount(), 3);
  EXPECT_EQ(inner->playCount(), 1);
  outer->stop();
  EXPECT_FALSE(inner->isPlaying());
}

}  // namespace
