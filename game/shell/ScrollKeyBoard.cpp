/*
 * Moves a scroll view's normalized position while an arrow key is held, using the handles that
 * awake finds on the same object.
 */
#include "shell/ScrollKeyBoard.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

void ScrollKeyBoard::registerType() {
  engine::ComponentRegistry::add<ScrollKeyBoard>("ScrollKeyBoard")
      .field("scrollSpeed", &ScrollKeyBoard::scrollSpeed)
      .field("vertical", &ScrollKeyBoard::vertical)
      .field("horizontal", &ScrollKeyBoard::horizontal);
}

void ScrollKeyBoard::awake() {
  screct = object()->getComponent<engine::ScrollRect>();
  if (engine::ScrollRect* s = screct.get()) recttr = s->content();
}

void ScrollKeyBoard::update() {
  engine::ScrollRect* scroll = screct.get();
  engine::Object* content = recttr.get();
  if (!scroll || !content) return;
  const engine::Input& input = engine::Input::current();
  const float step = engine::Engine::get().fixedDeltaTime() * scrollSpeed;
  // Dividing by the content size turns units into a share of the content: a step of 4 on a width
  // of 800 moves the position by 0.005. The size test prevents a division by zero.
  if (horizontal && content->width() > 0) {
    float x = scroll->horizontalNormalizedPosition();
    if (input.keyHeld(engine::Key::LeftArrow)) x -= step / content->width();
    if (input.keyHeld(engine::Key::RightArrow)) x += step / content->width();
    scroll->setHorizontalNormalizedPosition(std::clamp(x, 0.0f, 1.0f));
  }
  if (vertical && content->height() > 0) {
    float y = scroll->verticalNormalizedPosition();
    // Position 1 is the top, so Up adds and Down subtracts.
    if (input.keyHeld(engine::Key::UpArrow)) y += step / content->height();
    if (input.keyHeld(engine::Key::DownArrow)) y -= step / content->height();
    scroll->setVerticalNormalizedPosition(std::clamp(y, 0.0f, 1.0f));
  }
}
