/*
 * Drives audio sources through whole frames and checks both their state and the records they leave
 * in AudioLog. A test builds a source on an inactive object, gives it a clip, activates the object
 * and moves time on with step(), 0.25 s a frame by default. Records carry the frame number, so the
 * count of step() calls before an action decides the expected value. Engine, console and log are
 * process-wide, and SetUp() resets them so that a test begins at frame 0 with an empty log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::reset();
    Console::clear();
    AudioLog::reset();
  }
  void TearDown() override {
    Engine::reset();
    AudioLog::reset();
  }

  static void step(float dt = 0.25f, int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::get().step(dt);
  }
  static std::shared_ptr<const AudioClip> clip(const char* name, float length) {
    return std::make_shared<AudioClip>(name, length);
  }
  // An object whose source is set up before it becomes active.
  static AudioSource* source(const char* name, bool music) {
    Object* o = Object::create(name);
    // Components added to an active object wake at once, so the object goes inactive first;
    // otherwise the source would wake before its loop and play-on-awake flags are set.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->setLoop(music);
    s->setPlayOnAwake(music);
    return s;
  }
};

using Records = std::vector<AudioRecord>;

// The object is still inactive during the first step, so Play is recorded at frame 1, Mute two
// frames later at 3 and Unmute at 6. The 1 s clip has then run 5 * 0.25 = 1.25 s, which wraps to
// 0.25 s: muting does not hold the playhead, and the second setMute(true) leaves no record.
TEST_F(AudioSourceTest, MusicStartsWhenEnabledLoopsAndKeepsRunningWhileMuted) {
  AudioSource* music = source("bgm", true);
  music->setClip(clip("Sound/bgm/title", 1.0f));
  step();
  music->object()->setActive(true);
  EXPECT_TRUE(music->isPlaying());
  step(0.25f, 2);
  music->setMute(true);
  music->setMute(true);
  step(0.25f, 3);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->time(), 0.25f);
  music->setMute(false);

  EXPECT_EQ(AudioLog::records(),
            (Records { { 1, AudioEvent::Play, "Sound/bgm/title", "bgm", false, true },
                       { 3, AudioEvent::Mute, "Sound/bgm/title", "bgm", true, true },
                       { 6, AudioEvent::Unmute, "Sound/bgm/title", "bgm", false, true } }));
}

TEST_F(AudioSourceTest, EffectsReplaceWithPlayAndOverlapWithOneShots) {
  AudioSource* effect = source("effect", false);
  effect->object()->setActive(true);
  effect->setClip(clip("Sound/effect/click", 0.5f));
  effect->play();
  step();
  // The first clip is halfway through here. play() drops it and starts the new one from time 0,
  // while the one-shots below run beside it.
  effect->setClip(clip("Sound/effect/error_001", 0.5f));
  effect->play();
  effect->playOneShot(clip("Sound/effect/attack1", 1.0f));
  effect->playOneShot(clip("Sound/effect/attack1", 1.0f));
  EXPECT_EQ(effect->oneShotsPlaying(), 2);
  EXPECT_FLOAT_EQ(effect->time(), 0);
  // Half a second ends the 0.5 s clip but leaves the 1 s one-shots halfway; the next half second
  // ends them.
  step(0.25f, 2);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_EQ(effect->oneShotsPlaying(), 2);
  step(0.25f, 2);
  EXPECT_EQ(effect->oneShotsPlaying(), 0);

  EXPECT_EQ(AudioLog::count(AudioEvent::Play), 2);
  EXPECT_EQ(AudioLog::count(AudioEvent::OneShot, "Sound/effect/attack1"), 2);
  const auto plays = AudioLog::find(AudioEvent::Play);
  EXPECT_EQ(plays[0].frame, 0);
  EXPECT_EQ(plays[1].clip, "Sound/effect/error_001");
  EXPECT_EQ(plays[1].frame, 1);
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndTheOneShots) {
  AudioSource* music = source("bgm", true);
  music->setClip(clip("main", 10));
  music->object()->setActive(true);
  music->playOneShot(clip("door", 3));
  step();
  music->stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->oneShotsPlaying(), 0);
  // One Stop record covers the call: it names the main clip, and the one-shot that was cut off
  // gets none.
  const auto stops = AudioLog::find(AudioEvent::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].clip, "main");
  EXPECT_EQ(stops[0].frame, 1);
}

TEST_F(AudioSourceTest, ASourceThatCannotPlayRecordsNothing) {
  AudioSource* effect = source("effect", false);
  effect->setClip(clip("click", 0.1f));
  effect->play();
  effect->playOneShot(clip("click", 0.1f));
  EXPECT_TRUE(Console::contains("inactive"));

  // Activating with a clip set starts nothing, since source() left play-on-awake off. What follows
  // covers a disabled source and then a missing clip.
  effect->object()->setActive(true);
  effect->setEnabled(false);
  effect->play();
  effect->setEnabled(true);
  effect->setClip(nullptr);
  effect->play();
  effect->playOneShot(nullptr);
  EXPECT_TRUE(AudioLog::records().empty());
  EXPECT_FALSE(effect->isPlaying());
}

TEST_F(AudioSourceTest, DisablingAPlayingSourceStopsIt) {
  AudioSource* music = source("bgm", true);
  music->setClip(clip("main", 10));
  music->object()->setActive(true);
  music->object()->setActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(AudioLog::count(AudioEvent::Stop, "main"), 1);
}

TEST_F(AudioSourceTest, TheLogKeepsTheMostRecentRecords) {
  AudioSource* effect = source("effect", false);
  effect->object()->setActive(true);
  AudioLog::setCapacity(3);
  // Four records go into room for three, so the oldest, a, falls out and b becomes the first.
  for (const char* name : { "a", "b", "c", "d" }) effect->playOneShot(clip(name, 1));
  ASSERT_EQ(AudioLog::records().size(), 3u);
  EXPECT_EQ(AudioLog::records().front().clip, "b");
  EXPECT_NE(AudioLog::describe().find("0 one-shot d on effect"), std::string::npos);
}

TEST_F(AudioSourceTest, AMusicSourceFromASceneFileStartsWhenTheSceneActivates) {
  AudioModule::registerComponents();
  const auto title = std::make_shared<AudioClip>("Sound/bgm/title", 30);
  SceneLoader::setAssetResolver(
      [=](AssetKind kind, std::string_view ref) -> std::shared_ptr<Asset> {
        return kind == AssetKind::AudioClip && ref == "Sound/bgm/title" ? title : nullptr;
      });
  // The scene text does not set play-on-awake, so the start checked below rests on the component's
  // default. An ASSERT that fails inside this builder leaves the builder, not the test.
  Engine::get().registerScene("title", [](Scene& s) {
    ASSERT_TRUE(SceneLoader::buildScene(R"({ "objects": [ { "name": "sound", "children": [
        { "name": "listener", "components": [ { "type": "AudioListener" } ] },
        { "name": "bgm", "components": [ { "type": "AudioSource",
            "fields": { "clip": "Sound/bgm/title", "loop": true, "mute": true } } ] } ] } ] })",
                                        s));
  });
  auto op = Engine::get().loadScene("title");
  for (int i = 0; i < 5 && !op->isDone(); ++i) step();
  // Cleared before the assertion below, which could return from the test and leave the resolver,
  // with its captured clip, in place for later tests.
  SceneLoader::setAssetResolver({});
  ASSERT_TRUE(op->isDone());
  auto* bgm = Engine::get().find("/sound/bgm")->getComponent<AudioSource>();
  ASSERT_TRUE(bgm);
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_TRUE(Engine::get().find("/sound/listener")->getComponent<AudioListener>());
  const auto plays = AudioLog::find(AudioEvent::Play, "Sound/bgm/title");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].muted);
  EXPECT_TRUE(plays[0].loop);
}

}  // namespace
