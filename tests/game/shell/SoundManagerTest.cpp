/*
 * Drives the sound manager with clips from a fixture bundle and reads the outcome from the audio
 * log, the music and effect sources and the loader's count of pending requests. A clip that is not
 * cached yet raises that count and plays once enough frames have been stepped, while a cached or
 * built-in clip plays within the call. Expectations placed before settle() therefore look at a
 * load still under way, and those after it at the finished state. Manager, loader, settings and
 * log are global, so the fixture resets them for each test.
 */
#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "protocol/Setting.h"
#include "shell/Log.h"
#include "testing/FakeTransport.h"
#include "title/TextureLoader.h"

namespace fs = std::filesystem;
using engine::AudioEvent;
using engine::AudioLog;

namespace {

// The fixture bundle "sound" holds click, good1, main, gacha and attack1
// (".mp3") and hero_voice (".wav"); "title" is a built-in clip.
class SoundManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Engine::reset();
    engine::Console::clear();
    Log::setLogLevel(1);
    Log::setLogOutput(0);
    AudioLog::clear();
    Setting::reset();
    TextureLoader::reset();
    SoundManager::reset();
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::Resources::setRoot(fs::path(CLIENT_ASSETS_DIR) / "resources");

    // The process id and test name keep the cache folders of parallel runs apart.
    m_cacheRoot = fs::temp_directory_path() /
                  ("sound-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    m_cache = std::make_unique<engine::BundleCache>(m_transport, m_cacheRoot);
    engine::BundleCache::setCurrent(m_cache.get());
    // Loads make progress only when the engine polls these two, so a request stays pending until a
    // test steps frames.
    engine::Engine::get().addPoller(m_cache.get());
    engine::Engine::get().addPoller(&engine::AssetBundle::loadPoller());

    // Loader and manager both hang on this component, so it is created after the engine reset and
    // before either init.
    host = engine::Object::create("Game")->addComponent<engine::Component>();
    TextureLoader::init(host);
    auto opened = engine::AssetBundle::openFile(fs::path(CLIENT_TESTING_DIR) / "fixtures" /
                                                "sounds" / "sound.bundle");
    ASSERT_TRUE(opened.bundle) << opened.error;
    TextureLoader::addAssetBundle("sound", opened.bundle);
  }
  void TearDown() override {
    engine::Engine::reset();
    engine::Engine::get().removePoller(&engine::AssetBundle::loadPoller());
    // The engine and the current-cache slot hold plain pointers to m_cache, so both must let go
    // before it is destroyed.
    engine::Engine::get().removePoller(m_cache.get());
    engine::BundleCache::setCurrent(nullptr);
    m_cache.reset();
    SoundManager::reset();
    TextureLoader::reset();
    // With an error code, a folder that cannot be removed does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(m_cacheRoot, ec);
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::get().step(0.1f);
  }
  // Lets every pending load arrive.
  static void settle() { frames(12); }
  static engine::AudioSource& music() { return *SoundManager::instance->asBgm; }
  static engine::AudioSource& effects() { return *SoundManager::instance->asEffect; }
  // Gives an empty name when the music source has no clip, so a test can compare without a null
  // check.
  static std::string musicClip() {
    const auto& clip = music().clip();
    return clip ? clip->name() : "";
  }

  testkit::FakeTransport m_transport;
  fs::path m_cacheRoot;
  std::unique_ptr<engine::BundleCache> m_cache;
  engine::Component* host { nullptr };
};

TEST_F(SoundManagerTest, InitMakesOneInstanceWithTheStoredSwitches) {
  // Stored before init, because init is what reads the switch and applies it to the music source
  // as mute. The effect switch is left unset to show its default.
  engine::KeyValueStore::current().setInt("is_bgm", 0);
  SoundManager::init(host);
  SoundManager* first = SoundManager::instance.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(SoundManager::getBgm(), 0);
  EXPECT_EQ(SoundManager::getEffect(), 1) << "a missing switch counts as on";
  EXPECT_TRUE(music().loop());
  EXPECT_TRUE(music().playOnAwake());
  EXPECT_TRUE(music().mute());
  EXPECT_NE(host->object()->getComponentInChildren<engine::AudioListener>(), nullptr);

  SoundManager::init(host);
  EXPECT_EQ(SoundManager::instance.get(), first) << "a second init does nothing";

  // After unInit both play calls must return quietly: nothing reaches the log and no load stays
  // pending, although isAlive still answers true.
  SoundManager::unInit();
  AudioLog::clear();
  EXPECT_TRUE(SoundManager::isAlive());
  SoundManager::playSound(SoundManager::kBgm, "title");
  SoundManager::playSound(SoundManager::kEffect, "click");
  settle();
  EXPECT_TRUE(AudioLog::records().empty()) << "no instance, no sound";
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(SoundManagerTest, SameMusicAgainDoesNothingAndAnotherStopsTheCurrentAtOnce) {
  SoundManager::init(host);
  SoundManager::playSound(SoundManager::kBgm, "main");
  // The name is remembered at the request, not on arrival, so this second call is dropped and the
  // log shows one Play, not two.
  SoundManager::playSound(SoundManager::kBgm, "main");
  EXPECT_TRUE(SoundManager::isPlayingNow("main")) << "remembered while it loads";
  EXPECT_FALSE(music().isPlaying());
  settle();
  EXPECT_EQ(AudioLog::count(AudioEvent::Play, "main.mp3"), 1);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().loop());

  // stopBgm halts the source but keeps the remembered name, so asking for main again counts as the
  // same music and does not restart it.
  SoundManager::stopBgm();
  SoundManager::playSound(SoundManager::kBgm, "main");
  settle();
  EXPECT_FALSE(music().isPlaying()) << "a stopped music is still the remembered one";
  EXPECT_EQ(AudioLog::count(AudioEvent::Play, "main.mp3"), 1);

  // This load is overtaken at once by the built-in title, so whatever comes of it must not disturb
  // the music that follows.
  SoundManager::playSound(SoundManager::kBgm, "main2");
  SoundManager::playSound(SoundManager::kBgm, "title");
  EXPECT_EQ(musicClip(), "title") << "a built-in clip arrives at once";
  SoundManager::playSound(SoundManager::kBgm, "gacha");
  EXPECT_FALSE(music().isPlaying()) << "stopped before the new clip has loaded";
  settle();
  EXPECT_EQ(musicClip(), "gacha.mp3");
  EXPECT_TRUE(music().isPlaying());

  // The first part of the test left main in the cache, so no frames are needed between the call
  // and the checks.
  SoundManager::playSound(SoundManager::kBgm, "main");
  EXPECT_EQ(musicClip(), "main.mp3") << "a cached music starts at once";
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

TEST_F(SoundManagerTest, MusicThatArrivesAfterANewerRequestDoesNotReplaceIt) {
  SoundManager::init(host);
  SoundManager::playSound(SoundManager::kBgm, "main");
  // Both loads are now pending and gacha is the remembered name. When main arrives it no longer
  // matches, so it goes into the cache without being played.
  SoundManager::playSound(SoundManager::kBgm, "gacha");
  settle();
  EXPECT_EQ(musicClip(), "gacha.mp3");
  EXPECT_EQ(AudioLog::count(AudioEvent::Play, "main.mp3"), 0);
  // Cache keys are made of the channel folder and the bare name, without the file extension.
  EXPECT_TRUE(SoundManager::_sounds.contains("Sound/bgm/main")) << "the clip is kept for later";
}

TEST_F(SoundManagerTest, EmptyMusicNameOnlyStopsTheMusic) {
  SoundManager::init(host);
  SoundManager::playSound(SoundManager::kBgm, "title");
  SoundManager::playDefenceEffect(SoundManager::kBgm, "", "mp3");
  EXPECT_FALSE(music().isPlaying());
  // The empty name also replaces the remembered one, unlike stopBgm, after which the old name
  // stays.
  EXPECT_FALSE(SoundManager::isPlayingNow("title"));
  settle();
  EXPECT_EQ(TextureLoader::reqCount, 0);
}

// The music switch only sets mute on the source. Loading and playing go on underneath, which is
// why switching it on again needs no new Play event.
TEST_F(SoundManagerTest, MutedMusicStillLoadsAndPlaysAndUnmutingMakesItAudible) {
  SoundManager::init(host);
  SoundManager::setBgm(0);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::KeyValueStore::current().getInt("is_bgm", -1), 0);
  SoundManager::playSound(SoundManager::kBgm, "main");
  settle();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().mute());

  SoundManager::setBgm(1);
  EXPECT_FALSE(music().mute());
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(AudioLog::count(AudioEvent::Play, "main.mp3"), 1) << "it goes on, not again";
}

TEST_F(SoundManagerTest, EffectsSwitchedOffNeitherLoadNorPlay) {
  SoundManager::init(host);
  SoundManager::setEffect(0);
  EXPECT_EQ(engine::KeyValueStore::current().getInt("is_effect", -1), 0);
  SoundManager::playSound(SoundManager::kEffect, "click");
  SoundManager::playDefenceEffect(SoundManager::kEffect, "attack1", "mp3");
  // Checked before settle(), since afterwards the count would be back at 0 even if a load had been
  // started.
  EXPECT_EQ(TextureLoader::reqCount, 0);
  settle();
  EXPECT_TRUE(AudioLog::records().empty());
  EXPECT_TRUE(SoundManager::_sounds.empty());
}

TEST_F(SoundManagerTest, PendingEffectsEachPlayOnArrival) {
  SoundManager::init(host);
  SoundManager::playSound(SoundManager::kEffect, "click");
  SoundManager::playSound(SoundManager::kEffect, "good1");
  SoundManager::playSound(SoundManager::kEffect, "good1");
  SoundManager::playDefenceEffect(SoundManager::kEffect, "hero_voice", "wav");
  // The count goes by request, not by clip: click, good1 twice and hero_voice make 4, though only
  // three clips are involved.
  EXPECT_EQ(TextureLoader::reqCount, 4);
  settle();
  EXPECT_EQ(AudioLog::count(AudioEvent::OneShot, "click.mp3"), 1);
  // Effects that had to load are played as one-shots, so late arrivals overlap instead of cutting
  // each other off.
  EXPECT_EQ(AudioLog::count(AudioEvent::OneShot, "good1.mp3"), 2) << "both requests play";
  EXPECT_EQ(AudioLog::count(AudioEvent::OneShot, "hero_voice.wav"), 1);
  for (const char* path : { "Sound/effect/click", "Sound/effect/good1", "Sound/effect/hero_voice" })
    EXPECT_TRUE(SoundManager::_sounds.contains(path)) << path;
  EXPECT_EQ(TextureLoader::reqCount, 0);
  EXPECT_TRUE(TextureLoader::onLoadComplete);
}

// Counterpart of the test above: there playSound loads took part and the flag was set, while here
// the only load comes from playDefenceEffect and the flag must stay false.
TEST_F(SoundManagerTest, BattleLoadsDoNotSignalLoadComplete) {
  SoundManager::init(host);
  SoundManager::playDefenceEffect(SoundManager::kEffect, "attack1", "mp3");
  settle();
  EXPECT_EQ(AudioLog::count(AudioEvent::OneShot, "attack1.mp3"), 1);
  EXPECT_FALSE(TextureLoader::onLoadComplete);
}

TEST_F(SoundManagerTest, CachedEffectCutsTheChannelButABattleEffectOverlaps) {
  SoundManager::init(host);
  SoundManager::playSound(SoundManager::kEffect, "click");
  SoundManager::playSound(SoundManager::kEffect, "good1");
  settle();
  // Drops the one-shots of the first arrivals, so the counts below cover cached playback alone.
  AudioLog::clear();

  // A cached effect from playSound becomes the clip of the effect source and is started with Play,
  // so the next one takes its place. playDefenceEffect uses a one-shot instead, which leaves the
  // source's clip and playback alone.
  SoundManager::playSound(SoundManager::kEffect, "click");
  SoundManager::playSound(SoundManager::kEffect, "good1");
  EXPECT_EQ(AudioLog::count(AudioEvent::Play, "click.mp3"), 1);
  EXPECT_EQ(effects().clip()->name(), "good1.mp3") << "good1 replaced click";

  SoundManager::playDefenceEffect(SoundManager::kEffect, "click", "mp3");
  EXPECT_EQ(AudioLog::count(AudioEvent::OneShot, "click.mp3"), 1);
  EXPECT_EQ(effects().clip()->name(), "good1.mp3");
  EXPECT_TRUE(effects().isPlaying()) << "good1 plays on under the battle effect";
}

TEST_F(SoundManagerTest, ASoundTheBundleLacksStaysSilentAndIsNotLoadedAgain) {
  SoundManager::init(host);
  SoundManager::playSound(SoundManager::kEffect, "error_001");
  settle();
  // A failed load is remembered as a null entry. Checking contains first tells "tried and missing"
  // from "never asked", and that entry is what stops the second load below.
  ASSERT_TRUE(SoundManager::_sounds.contains("Sound/effect/error_001"));
  EXPECT_EQ(SoundManager::_sounds.at("Sound/effect/error_001"), nullptr);
  EXPECT_EQ(TextureLoader::reqCount, 0);

  SoundManager::playSound(SoundManager::kEffect, "error_001");
  EXPECT_EQ(TextureLoader::reqCount, 0) << "no second load";
  settle();
  EXPECT_TRUE(AudioLog::records().empty());
}

TEST_F(SoundManagerTest, NamesThatAreNotAssetKeysAreRefused) {
  SoundManager::init(host);
  using namespace std::string_view_literals;
  // The sv suffix keeps the full length of the last name, including the zero character; a plain C
  // string would end at "nul" and pass as an ordinary name.
  for (std::string_view name : { "../click"sv, "a\\b"sv, "/click"sv, "nul\0x"sv }) {
    SoundManager::playSound(SoundManager::kEffect, name);
    SoundManager::playSound(SoundManager::kBgm, name);
  }
  EXPECT_EQ(TextureLoader::reqCount, 0);
  // A refused name must not be remembered as the current music either.
  EXPECT_FALSE(SoundManager::instance->lastBgm.has_value());
  int refusals = 0;
  for (const auto& line : engine::Console::lines())
    if (line.text.find("refused") != std::string::npos) ++refusals;
  // Four names on two channels give 4 x 2 = 8 refusals, one console line each.
  EXPECT_EQ(refusals, 8);
}

}  // namespace
