/*
 * Requests the icon picture that belongs to an army type's number and switches the icon image off
 * when cleared.
 */
#include "cards/ArmyIcon.h"

#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "title/ImageLoader.h"

void ArmyIcon::registerType() {
  engine::ComponentRegistry::add<ArmyIcon>("ArmyIcon")
      .child("imgIcon", &ArmyIcon::imgIcon, "imgIcon");
}

void ArmyIcon::clear() {
  engine::setEnabled(imgIcon, false);
}

void ArmyIcon::setData(const std::string& type) {
  // Turns off the former icon first, so it does not stand for the new type while the picture is
  // requested.
  clear();
  ItemPicture::request("CardGradeBG",
                       "icon_job_" + std::to_string(CardModel::getIntByArmyType(type)),
                       &ImageLoader::procImgMain, imgIcon.get(), "png");
}
