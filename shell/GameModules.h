#pragma once
// One call that plugs every built part of the game into the start-up slots
// and registers every game component type that scene files name. The runner
// and flow tests call it once, after the engine's own modules and before
// "scLoading" loads. A subsystem that lands adds its install call here.

void installGameModules();
