#pragma once
// An empty component that scene files may place on an object; it has no
// state and does nothing.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

class imgNameBg : public engine::Component {
public:
  static void registerType() { engine::ComponentRegistry::add<imgNameBg>("imgNameBg"); }
};
