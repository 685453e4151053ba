/*
 * Steps an index through a list of pictures, then redraws the picture and its counter. The arrow
 * handlers only move the index by one and leave wrapping and drawing to one shared method.
 */
#include "title/TitleIdleImage.h"

#include <string>

#include "engine/core/ComponentRegistry.h"

void TitleIdleImage::registerType() {
  engine::ComponentRegistry::add<TitleIdleImage>("TitleIdleImage")
      .field("idleImages", &TitleIdleImage::idleImages)
      .field("curImageIdx", &TitleIdleImage::curImageIdx)
      .child("imageMain", &TitleIdleImage::imageMain, "imageMain")
      .child("textCount", &TitleIdleImage::textCount, "textCount");
}

void TitleIdleImage::Hide() {
  object()->setActive(false);
}

void TitleIdleImage::Show() {
  Hide();
}

void TitleIdleImage::setIdleImage() {
  const auto count = static_cast<std::int32_t>(idleImages.size());
  // With three pictures, a right click at index 2 gives 3, which becomes 0 and shows "1/3"; a left
  // click at 0 gives -1, which becomes 2 and shows "3/3".
  if (curImageIdx >= count) curImageIdx = 0;
  if (curImageIdx < 0) curImageIdx = count - 1;
  // Without pictures there is nothing to show; the index stays at -1 / 0.
  if (count == 0) return;
  if (engine::Image* image = imageMain.get())
    image->setSprite(idleImages[static_cast<std::size_t>(curImageIdx)].asset);
  if (engine::Text* text = textCount.get())
    text->setText(std::to_string(curImageIdx + 1) + "/" + std::to_string(count));
}

void TitleIdleImage::clickLeft() {
  --curImageIdx;
  setIdleImage();
}

void TitleIdleImage::clickRight() {
  ++curImageIdx;
  setIdleImage();
}
