#pragma once
// A fresh engine with the interface layer installed and one root canvas
// covering a 1280 x 720 screen at scale 1, so screen (640, 360) is the
// canvas centre and a box at anchored position (x, y) is centred on screen
// (640 + x, 360 + y).

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiModule.h"

namespace engine::uitest {

// A fresh engine and input, the interface installed, a 1280 x 720 screen.
inline void resetUi() {
  Engine::reset();
  Input::current().reset();
  EventSystem::reset();
  UiModule::install();
  Screen::setSizeSource(nullptr);
  Screen::setSize(1280, 720);
}

class UiFixture : public ::testing::Test {
protected:
  void SetUp() override {
    resetUi();
    canvasObject = Object::create("캔버스");
    canvas = canvasObject->addComponent<Canvas>();
  }

  // A rectangle under `parent` (the canvas by default).
  Object* box(const char* name, Vec2 position, Vec2 size, Object* parent = nullptr) {
    Object* o = Object::create(name, parent ? parent : canvasObject);
    o->setSize(size.x, size.y);
    o->setAnchoredPosition(position);
    return o;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::get().step(1.0f / 60.0f);
  }

  // A press and release at a screen position: two frames.
  void tap(Vec2 at) {
    Input::current().pointerDown(at.x, at.y);
    Input::current().pointerUp(at.x, at.y);
    step(2);
  }

  Object* canvasObject { nullptr };
  Canvas* canvas { nullptr };
};

}  // namespace engine::uitest
