/*
 * Shows a number by first disabling each image in the group, then enabling those whose object name
 * parses to it.
 */
#include "shell/ImgNum.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/Image.h"

void ImgNum::registerType() {
  engine::ComponentRegistry::add<ImgNum>("ImgNum");
}

void ImgNum::clear() {
  for (auto* image : object()->getComponentsInChildren<engine::Image>(true))
    image->setEnabled(false);
}

void ImgNum::viewNum(int num) {
  clear();
  for (auto* image : object()->getComponentsInChildren<engine::Image>(true)) {
    // The group's own object may hold an image too; it stays disabled whatever its name is.
    if (image->object() == object()) continue;
    // Children with other names are decoration and stay hidden.
    if (engine::numbers::parseInt(image->object()->name()) == num) image->setEnabled(true);
  }
}
