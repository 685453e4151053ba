/*
 * Shows one sprite of a scene-filled list, or hides the flag when the id is out of range.
 */
#include "cards/CharFLag.h"

void CharFLag::registerType() {
  engine::ComponentRegistry::add<CharFLag>("CharFLag")
      .field("charFlagImages", &CharFLag::charFlagImages)
      .child("imgFlag", &CharFLag::imgFlag, "imgFlag");
}

void CharFLag::setData(int imgId) {
  engine::Image* flag = imgFlag.get();
  if (!flag) return;
  // With 5 sprites ids 0 to 3 show; an empty list gives -1, so every id hides.
  const int shownCount = static_cast<int>(charFlagImages.size()) - 1;
  if (imgId < 0 || imgId >= shownCount) {
    flag->setEnabled(false);
    return;
  }
  flag->setSprite(charFlagImages[static_cast<std::size_t>(imgId)].asset);
  flag->setEnabled(true);
}
