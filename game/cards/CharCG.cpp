/*
 * Shows one numbered illustration of a character with its lock mark. setData sets the mark,
 * requests the texture and enables the picture; procImgMain later only swaps the texture in.
 */
#include "cards/CharCG.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "title/TextureLoader.h"

void CharCG::registerType() {
  engine::ComponentRegistry::add<CharCG>("CharCG")
      .child("imgCharCG", &CharCG::imgCharCG, "imgCharCG")
      .child("imgLock", &CharCG::imgLock, "imgLock");
}

void CharCG::setData(const std::string& imgPath, int idx, bool flag) {
  engine::setEnabled(imgLock, flag);
  // The index goes into the file name: path "a" with idx 2 asks for "a_cg2".
  TextureLoader::request("CharacterCG", imgPath + "_cg" + std::to_string(idx), &CharCG::procImgMain,
                         imgCharCG.get(), "png");
  engine::setEnabled(imgCharCG, true);
}

void CharCG::procImgMain(std::shared_ptr<const engine::Texture> texture,
                         const LoadTarget& imgCharMain) {
  if (auto* image = imgCharMain.get<engine::RawImage>()) image->setTexture(std::move(texture));
}
