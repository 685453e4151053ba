#pragma once
// The floating numbers of a battle in flight. At most kInFlight show at
// once: a hit beyond that takes over the oldest number still showing, which
// its owner starts again with the new amount. However fast the hits come, a
// battle keeps a bounded set of numbers, and once that set has been built
// (or the pool holds enough parked ones) a hit makes no new objects.
// Main thread only.

#include <cstddef>
#include <string_view>

namespace engine {
class Object;
}

namespace FloatingNumbers {

inline constexpr std::size_t kInFlight = 128;
// The numbers' template, from the battle's copy pools.
inline constexpr std::string_view kResource = "Defence/NumObject";

// A number object under `parent` for a new hit: a parked or new copy from
// `make`, or the oldest in flight when kInFlight are (moved under `parent`,
// still playing: its owner starts it again). Null when `make` gives none.
engine::Object* take(engine::Object* parent, engine::Object* (*make)(engine::Object* parent));
// The numbers showing now (neither parked nor being destroyed).
std::size_t inFlight();
// Parks kInFlight numbers in the loaded battle's pool, so that no hit of
// the battle builds one (nothing without a battle scene).
void warm();
// Forgets every number (the objects are the scene's).
void reset();

}  // namespace FloatingNumbers
