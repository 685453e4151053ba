#pragma once
// One call that plugs every built part of the game into the start-up slots
// and registers every game component type that scene files name. The runner
// and flow tests call it once, after the engine's own modules and before
// "scLoading" loads. A subsystem that lands adds its install call here.

void installGameModules();

// The other way: every store, cache and hook table those installs filled goes
// back to its first state, as in a process that has run nothing yet. Tests
// call it between cases (the fixtures in tests/ and testing/); a store or hook
// table that lands adds its own reset here beside the ones of its folder.
// Engine state (objects, scenes, systems) is the engine's own reset's.
void resetGameModules();
