#include "engine/setup/EngineSetup.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/ResourcesDecoders.h"
#include "engine/io/SceneAssets.h"
#include "engine/ui/UiModule.h"

namespace engine {

void installEngineModules() {
  // Modules first, so the built-in decoders only take the kinds left free.
  AnimModule::registerDecoders();
  registerBuiltInDecoders();
  AnimModule::registerComponents();
  AudioModule::registerComponents();
  UiModule::install();
  SceneAssets::install();
  // Scene files are parsed once per installation, not once per run.
  Engine::get().setSceneCacheFolder(files::dataFolder() / "SceneCache");
}

}  // namespace engine
