/*
 * Shows a card's body picture once its texture arrives. setData hides the image and sends the
 * request; procImgMain sets the texture and shows the image again.
 */
#include "cards/CharSD.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "title/TextureLoader.h"

void CharSD::registerType() {
  engine::ComponentRegistry::add<CharSD>("CharSD").child("imgSD", &CharSD::imgSD, "imgSD");
}

void CharSD::setData(const std::string& imgPath) {
  engine::setEnabled(imgSD, false);
  TextureLoader::request("CardBody", imgPath, &CharSD::procImgMain, imgSD.get(), "png");
}

void CharSD::procImgMain(std::shared_ptr<const engine::Texture> texture,
                         const LoadTarget& imgCharMain) {
  auto* image = imgCharMain.get<engine::RawImage>();
  // The target may be gone by the time the texture arrives.
  if (!image) return;
  image->setTexture(std::move(texture));
  image->setEnabled(true);
}
