/*
 * Shows a button's image as one of two dots, or hides the button.
 */
#include "shell/SelectPoint.h"

#include "engine/ui/Image.h"

void SelectPoint::registerType() {
  engine::ComponentRegistry::add<SelectPoint>("SelectPoint")
      .field("imgSelected", &SelectPoint::imgSelected)
      .field("imgNormal", &SelectPoint::imgNormal)
      .child("btnPoint", &SelectPoint::btnPoint, "btnPoint")
      .expect("btnPoint", "Image");
}

void SelectPoint::Build(int value) {
  engine::Button* button = btnPoint.get();
  if (!button) return;
  // Needed after Clear, which switches the same object off.
  button->object()->setActive(true);
  // 9 still gives the normal dot, 10 the selected one.
  if (auto* image = button->getComponent<engine::Image>())
    image->setSprite(value < 10 ? imgNormal.asset : imgSelected.asset);
}

void SelectPoint::Clear() {
  if (engine::Button* button = btnPoint.get()) button->object()->setActive(false);
}
