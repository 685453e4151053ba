#include "battle/units/FloatingNumbers.h"

#include <array>

#include "battle/units/DefenceObjectPoolManager.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace FloatingNumbers {

namespace {

// A ring in order of the hits: the slot `next` points at holds the oldest
// number, which the next hit takes over while it still shows.
struct Ring {
  std::array<engine::ObjectHandle, kInFlight> slots;
  std::size_t next { 0 };
};

Ring& ring() {
  static Ring r;
  return r;
}

bool showing(const engine::Object* o) {
  return o && o->activeSelf() && !o->isDestroying();
}

}  // namespace

engine::Object* take(engine::Object* parent, engine::Object* (*make)(engine::Object* parent)) {
  Ring& r = ring();
  engine::ObjectHandle& slot = r.slots[r.next];
  engine::Object* o = slot.get();
  if (showing(o)) {
    if (o->parent() != parent) o->setParent(parent, true);
  } else {
    o = make(parent);
    if (!o) return nullptr;
    // A parked number handed out again still sits in the slot of its last
    // hit: it now shows for this one only.
    for (engine::ObjectHandle& h : r.slots)
      if (h.get() == o) h = nullptr;
    slot = o;
  }
  r.next = (r.next + 1) % kInFlight;
  return o;
}

std::size_t inFlight() {
  std::size_t n = 0;
  for (const engine::ObjectHandle& h : ring().slots) n += showing(h.get()) ? 1 : 0;
  return n;
}

void warm() {
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
    pools->reserveCopies(kResource, kInFlight);
}

void reset() {
  Ring& r = ring();
  for (engine::ObjectHandle& h : r.slots) h = nullptr;
  r.next = 0;
}

}  // namespace FloatingNumbers
