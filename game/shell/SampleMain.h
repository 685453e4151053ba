#pragma once
// Developer test component: a first-run debug line, the material of its
// target object taken for later use, and two buttons that write a line
// each. The engine's graphics carry one material each, so "off" has no
// second material slot to clear and only writes its line.

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class SampleMain : public engine::Component {
public:
  static void registerType();
  void start() override;
  void onClickOn();
  void onClickOff();

  engine::ObjectHandle tObj;
  std::shared_ptr<const engine::Material> tmat;
  std::shared_ptr<const engine::Material> wipeMat;
};
