#pragma once
// Background music on one looping channel and sound effects on a second,
// by name. A clip is fetched from the asset loader the first time its name
// plays and stays cached for the run (a name whose load delivered nothing
// stays silent). The player's two switches, music and effects, live in the
// local key-value store under "is_bgm" and "is_effect" (1 on, 0 off,
// missing counts as on).
//
// Sound names come from scripts and master data, so they are asset keys:
// a name holding "..", a backslash or a NUL, or starting with "/", is
// refused with a log line.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

class SoundManager {
public:
  static constexpr int kBgm = 1;
  static constexpr int kEffect = 2;

  // Makes the one instance under host, unless one exists.
  static void init(engine::Component* host);
  // Forgets the instance; its objects stay, and the next init makes anew.
  static void unInit();
  static bool isAlive() { return isInit; }

  static void playSound(int kind, std::string_view name);
  // The battle form: clips named name + "." + ext, cached effects overlap
  // what the effect channel plays, and no load-complete signal.
  static void playDefenceEffect(int kind, std::string_view name, std::string_view ext);

  static std::int32_t getBgm();
  static std::int32_t getEffect();
  // 0 mutes the music, which keeps running; anything else unmutes it.
  static void setBgm(std::int32_t value);
  // Effects already sounding play on.
  static void setEffect(std::int32_t value);
  static void stopBgm();
  static bool isPlayingNow(std::string_view name);

  // The cache key of a sound: "Sound/bgm/<name>" or "Sound/effect/<name>".
  static std::string soundPath(int kind, std::string_view name);

  // Fills the root object's start-up slot with init.
  static void installStartupHooks();
  // Forgets the instance, the cache and isInit (tests).
  static void reset();

  static std::unique_ptr<SoundManager> instance;
  // Full path -> clip; null for a path whose load delivered nothing.
  static std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> _sounds;
  static bool isInit;

  engine::Handle<engine::Component> mb;
  std::int32_t is_bgm { 1 };
  std::int32_t is_effect { 1 };
  engine::ObjectHandle objBgm;
  engine::ObjectHandle objEffect;
  engine::Handle<engine::AudioSource> asBgm;
  engine::Handle<engine::AudioSource> asEffect;
  std::optional<std::string> lastBgm;

  static constexpr std::string_view kBgmKey = "is_bgm";
  static constexpr std::string_view kEffectKey = "is_effect";

private:
  struct Request;
  void play(int kind, std::string_view name, const std::string* defenceExt);
  static void onClip(const Request& request, std::shared_ptr<const engine::AudioClip> clip);
};
