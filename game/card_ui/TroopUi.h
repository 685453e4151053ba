#pragma once
// Small helpers the troop page's widgets share.

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "shell/L.h"

namespace troopui {

constexpr const char* kTutorialNoAct = "ID_COMMON_CONST_MSG_TUTORIAL_NO_ACT";

inline std::string text(const std::string& key) {
  return L::get(key).value_or(std::string());
}

inline void shown(const engine::ObjectHandle& o, bool on) {
  if (engine::Object* obj = o.get()) obj->setActive(on);
}

template <class C>
void shown(const engine::Handle<C>& c, bool on) {
  if (C* comp = c.get()) comp->object()->setActive(on);
}

// The notice popup with the text of the key.
void notice(const std::string& key);

}  // namespace troopui

namespace engine {
class Component;
}

namespace troopui {
// Points the Button on `o` (if any) at `click` alone: list cells are
// copies of a template, and a copy must not keep the template's listener.
void bindClick(engine::Object* o, std::function<void()> click);
}  // namespace troopui
