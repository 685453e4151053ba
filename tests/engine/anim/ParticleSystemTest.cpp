/*
 * Steps particle systems through playing, pausing, looping, stopping and being shown again, and
 * checks their clocks and counters. One test mixes many running and stopped systems to see that a
 * step moves the right ones. Another follows play and stop from a parent object to its child.
 */
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/ParticleSystem.h"

using namespace engine;
using namespace animtest;

namespace {

class ParticleSystemTest : public AnimTest {};

TEST_F(ParticleSystemTest, PlaysForItsDurationOfScaledTimeThenStops) {
  Object* o = Object::create("effect");
  // The object is hidden while it is set up, so the duration is already in place when showing it
  // starts the system.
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
  // Five steps make 1.25 seconds, which is two full loops of 0.5 and 0.25 into the third.
  EXPECT_FLOAT_EQ(p->time(), 0.25f);
  p->stop();
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, EveryPlayingSystemAmongStoppedOnesMovesAndNoStoppedOneDoes) {
  // Twenty-one systems, so the running list's places span whole words and
  // a tail; stopped ones rest in every position of a word.
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 21; ++i) {
    auto* p = Object::create("effect")->addComponent<ParticleSystem>();
    // Far longer than the 1.5 seconds the three checks step through, so no clock wraps and a plain
    // difference of times is enough.
    p->setDuration(100);
    p->setLoop(true);
    systems.push_back(p);
  }
  // Compares clocks with their readings at the start of the check, so it does not matter whether
  // play() or stop() changed them in between.
  auto check = [&](const std::vector<bool>& playing, const char* when) {
    std::vector<float> before;
    for (auto* p : systems) before.push_back(p->time());
    step(0.25f, 2);
    for (std::size_t i = 0; i < systems.size(); ++i) {
      EXPECT_EQ(systems[i]->isPlaying(), playing[i]) << when << ", system " << i;
      EXPECT_FLOAT_EQ(systems[i]->time() - before[i], playing[i] ? 0.5f : 0.0f)
          << when << ", system " << i;
    }
  };
  std::vector<bool> playing(21, true);
  check(playing, "all playing");
  // Stops systems 1, 4, 7, 10, 13, 15, 16, 19 and 20, leaving gaps of different sizes and a
  // stopped one at the very end.
  for (std::size_t i = 0; i < 21; ++i)
    if (i % 3 == 1 || i == 7 || i == 15 || i == 20) {
      systems[i]->stop();
      playing[i] = false;
    }
  check(playing, "some stopped");
  for (std::size_t i = 0; i < 21; ++i) {
    // Systems already in the wanted state are left alone. Here 4, 10, 16 and 20 start, while 3, 5,
    // 9, 11 and 17 stop.
    if (playing[i] == (i % 2 == 0)) continue;
    if (i % 2 == 0)
      systems[i]->play();
    else
      systems[i]->stop();
    playing[i] = i % 2 == 0;
  }
  check(playing, "the even ones playing");
}

TEST_F(ParticleSystemTest, ShowingTheObjectAgainRestartsItsSystemsAndCountsIt) {
  Object* effect = Object::create("effect");
  auto* outer = effect->addComponent<ParticleSystem>();
  Object* spark = Object::create("spark", effect);
  spark->setActive(false);
  auto* inner = spark->addComponent<ParticleSystem>();
  // Has to be set before the spark is first shown, or the system would start by itself.
  inner->setPlayOnAwake(false);
  spark->setActive(true);
  EXPECT_EQ(outer->restartCount(), 0);
  EXPECT_FALSE(inner->isPlaying());

  effect->setActive(false);
  EXPECT_FALSE(outer->isPlaying());
  // Playing under a hidden object does nothing, and the play count of 2 below shows that it is not
  // counted either.
  outer->play();
  EXPECT_FALSE(outer->isPlaying());
  effect->setActive(true);
  EXPECT_EQ(outer->restartCount(), 1);
  // The restart is counted even for the inner system, which does not play on being shown.
  EXPECT_EQ(inner->restartCount(), 1);
  EXPECT_EQ(outer->playCount(), 2);
  EXPECT_TRUE(outer->isPlaying());
  EXPECT_FALSE(inner->isPlaying());

  // An explicit play reaches the child whatever its play-on-awake setting, and stop() reaches it
  // too.
  outer->play();
  EXPECT_TRUE(inner->isPlaying());
  EXPECT_EQ(outer->playCount(), 3);
  EXPECT_EQ(inner->playCount(), 1);
  outer->stop();
  EXPECT_FALSE(inner->isPlaying());
}

}  // namespace
