/*
 * Registers the two audio components by name; AudioSource also declares its scene fields through
 * its own describe().
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void AudioModule::registerComponents() {
  auto source = ComponentRegistry::add<AudioSource>("AudioSource");
  AudioSource::describe(source);
  ComponentRegistry::add<AudioListener>("AudioListener");
}

}  // namespace engine
