#pragma once
// Changes made through handles that may be empty: a handle the scene did not
// bind, or whose target is gone, changes nothing. Call them qualified
// (engine::setEnabled): components have members of the same names.

#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine {

inline void setText(const Handle<Text>& label, std::string value) {
  if (Text* t = label.get()) t->setText(std::move(value));
}

inline void setActive(const ObjectHandle& object, bool on) {
  if (Object* o = object.get()) o->setActive(on);
}

// Shows or hides the object a component sits on.
template <class C>
void setActive(const Handle<C>& component, bool on) {
  if (C* c = component.get()) c->object()->setActive(on);
}

template <class C>
void setEnabled(const Handle<C>& component, bool on) {
  if (C* c = component.get()) c->setEnabled(on);
}

}  // namespace engine
