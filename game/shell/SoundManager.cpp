/*
 * Turns a kind and a name into a cache path, then plays the cached clip at once or asks
 * TextureLoader for it and finishes in onClip. The Request captured by the load callback carries
 * what onClip needs, because onClip is static and the instance may be gone by then. The cache is
 * static as well, so it outlives unInit and serves the next instance. lastBgm links the two
 * halves: play sets it before the load starts, and onClip checks it before starting music.
 */
#include "shell/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "shell/Game.h"
#include "shell/Log.h"
#include "shell/StartupHooks.h"
#include "title/TextureLoader.h"

std::unique_ptr<SoundManager> SoundManager::instance;
std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> SoundManager::_sounds;
bool SoundManager::isInit = false;

// What a pending load plays on when it arrives.
struct SoundManager::Request {
  std::string path;
  std::string name;
  int kind { kEffect };
  // Held as a handle across the load, so onClip looks the channel up again and tests it for null
  // before playing.
  engine::Handle<engine::AudioSource> channel;
  bool defence { false };
};

namespace {

constexpr const char* kFolder = "Sound";

std::int32_t readSwitch(std::string_view key) {
  return engine::KeyValueStore::current().getInt(key, 1);
}

void storeSwitch(std::string_view key, std::int32_t value) {
  auto& kv = engine::KeyValueStore::current();
  kv.setInt(key, value);
  kv.save();
}

engine::AudioSource* makeSource(engine::Object* parent, const char* name) {
  return engine::Object::create(name, parent)->addComponent<engine::AudioSource>();
}

const char* group(int kind) {
  return kind == SoundManager::kBgm ? "bgm" : "effect";
}

}  // namespace

void SoundManager::init(engine::Component* host) {
  if (instance || !host) return;
  instance = std::make_unique<SoundManager>();
  SoundManager& m = *instance;
  m.mb = host;
  engine::Object* parent = host->object();
  engine::Object::create("SoundListener", parent)->addComponent<engine::AudioListener>();
  m.asEffect = makeSource(parent, "objEffect");
  m.asBgm = makeSource(parent, "objBgm");
  m.objEffect = m.asEffect->object();
  m.objBgm = m.asBgm->object();
  m.is_bgm = readSwitch(kBgmKey);
  m.is_effect = readSwitch(kEffectKey);
  m.asBgm->setLoop(true);
  m.asBgm->setPlayOnAwake(true);
  // Only the music switch has to be applied to a channel here; the effect switch is tested in play
  // on each request.
  if (m.is_bgm == 0) m.asBgm->setMute(true);
  isInit = true;
}

void SoundManager::unInit() {
  instance.reset();
}

std::string SoundManager::soundPath(int kind, std::string_view name) {
  std::string path = kFolder;
  path += '/';
  path += group(kind);
  path += '/';
  path += name;
  return path;
}

void SoundManager::playSound(int kind, std::string_view name) {
  if (instance) instance->play(kind, name, nullptr);
}

void SoundManager::playDefenceEffect(int kind, std::string_view name, std::string_view ext) {
  // This local copy outlives the call to play, which takes a pointer to it. A non-null pointer is
  // also what marks the battle form there.
  const std::string extension(ext);
  if (instance) instance->play(kind, name, &extension);
}

void SoundManager::play(int kind, std::string_view name, const std::string* defenceExt) {
  const bool music = kind == kBgm;
  // Effects stop here before any load when switched off. Music goes on regardless, because its
  // channel is muted instead and can be heard again as soon as setBgm unmutes it.
  if (!music && is_effect == 0) return;
  // Asking again for the current music leaves it running instead of restarting it. Before the
  // first music lastBgm holds no value, which equals no name, so that request passes.
  if (music && lastBgm == name) return;
  if (!TextureLoader::checkKeys(defenceExt ? "playDefenceEffect" : "playSound", { name })) return;

  engine::AudioSource* channel = music ? asBgm.get() : asEffect.get();
  if (music) {
    // Set before the clip is available: if "a" is still loading when "b" is asked for, lastBgm is
    // "b" and the late "a" is only cached.
    lastBgm = std::string(name);
    if (channel) channel->stop();
  }
  // No clip has an empty name: asking for one only stops the music.
  if (name.empty()) return;

  const std::string path = soundPath(kind, name);
  if (const auto cached = _sounds.find(path); cached != _sounds.end()) {
    // A null entry means an earlier load delivered nothing, so the name stays silent without a new
    // request.
    if (!cached->second || !channel) return;
    if (!music && defenceExt) {
      channel->playOneShot(cached->second);
      return;
    }
    channel->setClip(cached->second);
    channel->play();
    return;
  }

  Request request { path, std::string(name), kind, channel, defenceExt != nullptr };
  auto onLoaded = [request](std::shared_ptr<const engine::AudioClip> clip) {
    onClip(request, std::move(clip));
  };
  // Raised before the request goes out, so the count already includes this load whenever onClip
  // lowers it.
  ++TextureLoader::reqCount;
  const std::string key3(name);
  if (defenceExt)
    TextureLoader::requestDefenceSound(kFolder, group(kind), key3, onLoaded, *defenceExt);
  else
    TextureLoader::requestSound(kFolder, group(kind), key3, onLoaded, "mp3");
}

void SoundManager::onClip(const Request& request, std::shared_ptr<const engine::AudioClip> clip) {
  --TextureLoader::reqCount;
  // The first delivery of a path stays, silent (null) included.
  _sounds.emplace(request.path, clip);
  engine::AudioSource* channel = request.channel.get();
  if (clip && channel) {
    // A freshly loaded effect is played as a one-shot in both forms, so it leaves the channel's
    // own clip in place.
    if (request.kind != kBgm) {
      channel->playOneShot(clip);
    } else if (instance && instance->lastBgm == request.name) {
      // A music load that arrives after another music was asked for stays
      // in the cache but does not replace the newer music.
      channel->setClip(clip);
      channel->play();
    }
  }
  if (!request.defence) TextureLoader::loadComplete();
}

std::int32_t SoundManager::getBgm() {
  return instance ? instance->is_bgm : readSwitch(kBgmKey);
}

std::int32_t SoundManager::getEffect() {
  return instance ? instance->is_effect : readSwitch(kEffectKey);
}

void SoundManager::setBgm(std::int32_t value) {
  // Stored before the instance check, so the choice is kept even when no instance exists to apply
  // it to.
  storeSwitch(kBgmKey, value);
  if (!instance) return;
  instance->is_bgm = value;
  if (auto* source = instance->asBgm.get()) source->setMute(value == 0);
}

void SoundManager::setEffect(std::int32_t value) {
  storeSwitch(kEffectKey, value);
  if (instance) instance->is_effect = value;
}

void SoundManager::stopBgm() {
  if (!instance) return;
  if (auto* source = instance->asBgm.get()) source->stop();
}

bool SoundManager::isPlayingNow(std::string_view name) {
  return instance && instance->lastBgm == name;
}

void SoundManager::installStartupHooks() {
  StartupHooks::get().soundManagerInit = [](Game& host) { init(&host); };
}

void SoundManager::reset() {
  instance.reset();
  _sounds.clear();
  isInit = false;
}
