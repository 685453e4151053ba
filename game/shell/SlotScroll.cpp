/*
 * Grows a pool of template copies on demand and shows the first totalCount of them: a count of 5
 * followed by 3 leaves five copies, two of them hidden.
 */
#include "shell/SlotScroll.h"

#include "engine/core/ComponentRegistry.h"

void SlotScroll::registerType() {
  engine::ComponentRegistry::add<SlotScroll>("SlotScroll")
      .field("slotObj", &SlotScroll::slotObj)
      .field("slotContainer", &SlotScroll::slotContainer);
}

void SlotScroll::Build(int totalCount) {
  for (auto& slot : slotObjs)
    if (engine::Object* o = slot.get()) o->setActive(false);
  engine::Object* source = slotObj.get();
  for (int i = 0; i < totalCount; ++i) {
    if (static_cast<std::size_t>(i) >= slotObjs.size()) {
      // Without a template, only copies that already exist can be shown.
      if (!source) return;
      slotObjs.emplace_back(engine::Object::instantiate(*source, slotContainer.get(),
                                                        engine::CopyPlacement::keepWorld()));
    }
    if (engine::Object* o = slotObjs[static_cast<std::size_t>(i)].get()) o->setActive(true);
  }
}
