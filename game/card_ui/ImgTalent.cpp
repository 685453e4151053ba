/*
 * Fills a talent icon by requesting its pictures by name through ItemPicture, with the numbers in
 * those names taken from the model's grade and category.
 */
#include "card_ui/ImgTalent.h"

#include <string>

#include "cards/TraitModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "title/ImageLoader.h"

void ImgTalent::registerType() {
  engine::ComponentRegistry::add<ImgTalent>("ImgTalent")
      .child("imgTalent", &ImgTalent::imgTalent, "imgTalent")
      .child("imgFrame", &ImgTalent::imgFrame, "imgFrame")
      .child("imgType", &ImgTalent::imgType, "imgType")
      .child("txtLevel", &ImgTalent::txtLevel, "txtLevel")
      .field("imgLock", &ImgTalent::imgLock);
}

void ImgTalent::Build(const std::shared_ptr<TraitModel>& model, bool isLock) {
  // Cleared before the model is checked, so that an icon used again does not keep the former
  // talent's picture, category or level.
  engine::setEnabled(imgTalent, false);
  engine::setEnabled(imgType, false);
  engine::setText(txtLevel, "");
  if (!model) {
    if (engine::RawImage* frame = imgFrame.get())
      ItemPicture::request("Talent", "frame_talent_1", &ImageLoader::procImgMain,
                           LoadTarget(frame), "png");
    return;
  }
  if (engine::RawImage* pic = imgTalent.get())
    ItemPicture::request("Talent", model->image, &ImageLoader::procImgMain, LoadTarget(pic),
                         "png");
  // A talent of grade 3 asks for "frame_talent_3"; the frame shown without a talent is the one of
  // grade 1.
  if (engine::RawImage* frame = imgFrame.get())
    ItemPicture::request("Talent", "frame_talent_" + std::to_string(model->grade),
                         &ImageLoader::procImgMain, LoadTarget(frame), "png");
  if (engine::RawImage* type = imgType.get())
    ItemPicture::request("CardGradeBG", "icon_skill_" + std::to_string(model->category),
                         &ImageLoader::procImgMain, LoadTarget(type), "png");
  engine::setText(txtLevel, std::to_string(model->grade));
  if (engine::Object* lock = imgLock.get()) lock->setActive(isLock);
}

// The shared Build writes the grade into the level text, so the level has to be set after it: with
// grade 3 and level 7 the text goes from "3" to "7".
void ImgTalent::Build(const std::shared_ptr<TraitModel>& model, bool isLock, int level) {
  Build(model, isLock);
  engine::setText(txtLevel, std::to_string(level));
}
