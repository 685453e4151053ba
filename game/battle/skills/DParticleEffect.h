#pragma once
// The component on a skill picture that lets the picture's own animation
// say when the skill's damage lands (doEffect) and when the picture ends
// (doEnd); both answer as messages, so the template's clip events name
// them. Its actions are replaced each time the pooled picture is reused.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

class DParticleEffect : public engine::Component {
public:
  // The component type and its "doEffect" and "doEnd" messages.
  static void registerType();

  // Stores the three actions and runs coverShow at once when it is set.
  void setFunc(std::function<void()> effect, std::function<void()> coverShowAction,
               std::function<void()> coverHideAction);
  // Runs func when set.
  void doEffect();
  // Runs coverHide when set; then, with isDestroy, the picture goes back to
  // the battle pools, or is destroyed when there are none.
  void doEnd();

  std::function<void()> func;
  // What func acts for, kept alive until it has run (func itself captures
  // only this component, which needs no allocation).
  std::shared_ptr<void> hold;
  std::function<void()> coverShow;
  std::function<void()> coverHide;
  bool isDestroy { true };
  // The built-in template a copy-pooled picture was made from ("" for a
  // picture of the scene's own pools): doEnd parks it back there.
  std::string copyOf;
  // The "ground" child's local depth as the template made it, taken at
  // the first use, so that a reused picture is placed as a fresh one.
  float groundZ { 0 };
  bool groundZTaken { false };
};
