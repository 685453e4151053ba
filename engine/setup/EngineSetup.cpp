#include "engine/setup/EngineSetup.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/io/ResourcesDecoders.h"
#include "engine/ui/UiModule.h"

namespace engine {

void installEngineModules() {
  // Modules first, so the built-in decoders only take the kinds left free.
  AnimModule::registerDecoders();
  registerBuiltInDecoders();
  AnimModule::registerComponents();
  AudioModule::registerComponents();
  UiModule::install();
}

}  // namespace engine
