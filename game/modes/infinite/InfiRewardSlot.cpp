/*
 * Fills one reward cell from a RewardItem: the material row is looked up by the reward's id, its
 * picture is requested from the texture loader, and the texts are set at once. InfiStageItem is
 * only registered here.
 */
#include "modes/infinite/InfiRewardSlot.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "equipment/EquipData.h"
#include "shell/Log.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void InfiRewardSlot::registerType() {
  using S = InfiRewardSlot;
  engine::ComponentRegistry::add<S>("InfiRewardSlot")
      .child("rImg_icon", &S::rImg_icon, "rImg_icon")
      .child("name_text", &S::name_text, "name_text")
      .child("number_text", &S::number_text, "number_text");
}

void InfiRewardSlot::initRewardSlot(const RewardItem& reward) {
  object()->setActive(true);
  // Stored before the checks below, so item holds the reward even when the cell gets no picture or
  // text.
  item = reward;
  if (reward.type != "EquipMaterial") return;
  const auto material = EquipData::getEquipMaterialModel(reward.id);
  if (!material) {
    Log::e("infinite reward cell: no equipment material " + std::to_string(reward.id));
    return;
  }
  if (engine::RawImage* picture = rImg_icon.get()) {
    // Counted just before the request, and only when there is a picture to load into, so count and
    // requests stay paired.
    TextureLoader::reqCount += 1;
    TextureLoader::request("Equip", material->image, ImageLoader::procImgMain, LoadTarget(picture),
                           "png");
  }
  engine::setText(name_text, material->GetName());
  engine::setText(number_text, "x" + std::to_string(reward.amount));
}

void InfiStageItem::registerType() {
  engine::ComponentRegistry::add<InfiStageItem>("InfiStageItem");
}
