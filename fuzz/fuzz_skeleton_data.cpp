// Decodes outside bytes as skeleton data from a bundle would be, then plays
// every animation it names, so that whatever the file holds (lengths of 0,
// huge lengths, events at the ends) the state's step stays bounded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = SkeletonData::decode("fuzz", text);
  if (!r.data) {
    if (r.error.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& a : r.data->animations()) {
    if (!(a.duration >= 0)) __builtin_trap();
    for (const auto& e : a.events)
      if (e.time < 0 || e.time > a.duration) __builtin_trap();
  }
  AnimationState state(r.data);
  int track = 0;
  for (const auto& a : r.data->animations()) {
    state.setAnimation(track % 3, a.name, track % 2 == 0);
    state.addAnimation(track % 3, a.name, false, -0.5f);
    ++track;
  }
  // Entries move from the frame after the one they were set in.
  Engine::get().step(0);
  for (double dt : { 0.0, 0.016, 1.0, 1e6 }) state.advance(dt);
  (void)r.data->firstMaterial();
  (void)r.data->bonePosition("effect_pos");
  return 0;
}
