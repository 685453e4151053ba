#pragma once
// The list an object keeps of its children, and a scene of its roots: kept
// in the engine's slab pool (SlabPool.h) like the objects themselves, so
// building and clearing a scene's tree does not go to the heap for each
// object's list.

#include <vector>

#include "engine/core/SlabPool.h"

namespace engine {

class Object;
using ObjectList = std::vector<Object*, detail::SlabAllocator<Object*>>;

}  // namespace engine
