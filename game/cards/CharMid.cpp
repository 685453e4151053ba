/*
 * Shows a character's main picture and keeps the shared count of pending requests. setData raises
 * the count and procImgMain lowers it, so the two must stay paired.
 */
#include "cards/CharMid.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "title/TextureLoader.h"

void CharMid::registerType() {
  engine::ComponentRegistry::add<CharMid>("CharMid")
      .field("imageMainChars", &CharMid::imageMainChars)
      .child("imgChar", &CharMid::imgChar, "imgChar");
}

void CharMid::setData(const std::string& imgId) {
  engine::setEnabled(imgChar, false);
  ++TextureLoader::reqCount;
  TextureLoader::request("CharacterMain", imgId + "_main", &CharMid::procImgMain, imgChar.get(),
                         "png");
}

void CharMid::procImgMain(std::shared_ptr<const engine::Texture> texture,
                          const LoadTarget& imgCharMain) {
  // Lowered before the image check, so the count still drops when the target image is gone.
  --TextureLoader::reqCount;
  auto* image = imgCharMain.get<engine::RawImage>();
  if (!image) return;
  image->setTexture(std::move(texture));
  image->setEnabled(true);
}
