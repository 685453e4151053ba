/*
 * Shows a character's full picture, loaded on request. setData hides the image and asks for the
 * texture; procImgMain later receives it with its target and makes the image visible.
 */
#include "cards/CharBig.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "title/TextureLoader.h"

void CharBig::registerType() {
  engine::ComponentRegistry::add<CharBig>("CharBig").child("imgChar", &CharBig::imgChar, "imgChar");
}

void CharBig::setData(const std::string& imgPath) {
  // Hidden first, so the previous character's picture is not seen while the new one loads.
  engine::setEnabled(imgChar, false);
  TextureLoader::request("Character", imgPath + "_full", &CharBig::procImgMain, imgChar.get(),
                         "png");
}

void CharBig::procImgMain(std::shared_ptr<const engine::Texture> texture,
                          const LoadTarget& imgCharMain) {
  auto* image = imgCharMain.get<engine::RawImage>();
  if (!image) return;
  image->setTexture(std::move(texture));
  image->setEnabled(true);
}
