/*
 * Each frame, matches the side's barrier entries to the units in range, until time runs out and
 * the barrier has itself removed.
 */
#include "battle/sides/DBarrier.h"

#include <memory>

#include "battle/sides/DMBase.h"
#include "battle/units/DUnit.h"
#include "engine/core/Object.h"

DBarrier::DBarrier(engine::ObjectHandle eff, DMBase* side) : effObject(eff), ally(side) {}

void DBarrier::update(float dt, DUnit* tail) {
  if (isEnd) return;
  curTime += dt;
  if (duration < curTime) {
    for (DUnit* u = tail; u; u = u->prevUnit) u->removeBarrierEntry(type);
    isEnd = true;
    // This deletes the barrier, so no member may be touched afterwards.
    if (ally) ally->removeBarrier(this);
    return;
  }
  engine::Object* eff = effObject.get();
  // Without its effect object the barrier has no centre: existing entries stay as they are and
  // only the clock runs on.
  if (!eff) return;
  const float centre = eff->position().x;
  const float lo = centre - static_cast<float>(range);
  const float hi = centre + static_cast<float>(range);
  for (DUnit* u = tail; u; u = u->prevUnit) {
    const float ux = u->x();
    if (ux >= lo && ux <= hi) {
      if (!u->hasBarrier(type)) u->addBarrierEntry(type, this);
    } else {
      u->removeBarrierEntry(type);
    }
  }
}

void DBarrier::DestorySo() {
  if (engine::Object* eff = effObject.get()) engine::destroy(eff);
  effObject.reset();
}
