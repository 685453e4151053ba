#pragma once
// One call that readies the whole engine layer before the first scene loads:
// asset decoders, the component types scene files name, the interface and
// animation phases of the frame loop, the scene asset resolver, and the
// scene cache folder (under the application data folder, so set that first). The runner, the tools and
// flow tests call it; calling again is harmless.

namespace engine {

void installEngineModules();

}  // namespace engine
