#pragma once
// One call that readies the whole engine layer before the first scene loads:
// asset decoders, the component types scene files name, and the interface
// and animation phases of the frame loop. The runner, the tools and flow
// tests call it; calling again is harmless.

namespace engine {

void installEngineModules();

}  // namespace engine
