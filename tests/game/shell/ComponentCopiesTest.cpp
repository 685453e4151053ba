// With every part installed, each component type a scene may name can be
// copied: a list cell or effect copied from a scene object must come out
// whole, and the engine refuses a scene holding one that cannot.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/setup/EngineSetup.h"
#include "shell/GameModules.h"

TEST(ComponentCopiesTest, EveryRegisteredComponentTypeCanBeCopied) {
  engine::installEngineModules();
  installGameModules();
  std::string uncopyable;
  for (const std::string& name : engine::ComponentRegistry::names())
    if (const engine::ComponentType* t = engine::ComponentRegistry::find(name); t && !t->clone)
      uncopyable += " " + name;
  EXPECT_EQ(uncopyable, "");
  resetGameModules();
}
