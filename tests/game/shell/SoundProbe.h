#pragma once
// Lets a screen test see which effect sounds played: the sound manager on
// the test's host with silent clips cached for the names the screens use,
// and the audio log read back as clip names.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "shell/SoundManager.h"

namespace soundprobe {

inline void install(engine::Component* host) {
  SoundManager::init(host);
  for (const char* name : { "click", "click_back", "mgClick", "mgAttack", "mgBomb" })
    SoundManager::_sounds[SoundManager::soundPath(SoundManager::kEffect, name)] =
        std::make_shared<engine::AudioClip>(name, 0.1f);
  engine::AudioLog::clear();
}

// Effect clips started since the last clear, in order.
inline std::vector<std::string> played() {
  std::vector<std::string> names;
  for (const auto& r : engine::AudioLog::records())
    if (r.event == engine::AudioEvent::Play || r.event == engine::AudioEvent::OneShot)
      names.push_back(r.clip);
  return names;
}

}  // namespace soundprobe
