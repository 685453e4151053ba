/*
 * Blanks the widget, then requests the flag picture by grade and sets the coloured name without
 * waiting for it.
 */
#include "cards/CardFlag.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "shell/ConstMsg.h"
#include "title/ImageLoader.h"

void CardFlag::registerType() {
  engine::ComponentRegistry::add<CardFlag>("CardFlag")
      .child("imgFlag", &CardFlag::imgFlag, "imgFlag")
      .child("textName", &CardFlag::textName, "textName");
}

void CardFlag::Clear() {
  engine::setEnabled(imgFlag, false);
  engine::setText(textName, "");
}

void CardFlag::Build(int grade, const std::string& name) {
  // Hides the previous flag first, so a reused widget does not show it beside the new name.
  Clear();
  ItemPicture::request("CardFlag", std::to_string(grade), &ImageLoader::procImgMain, imgFlag.get(),
                       "png");
  engine::setText(textName, ConstMsg::getFlagCardNameByGrade(name, grade));
}
