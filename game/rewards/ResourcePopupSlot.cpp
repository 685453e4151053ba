/*
 * Fills one resource row: the type word picks a picture from a fixed table, and the texts come
 * straight from the item. Build can run again on the same row, since it sets all four texts each
 * time.
 */
#include "rewards/ResourcePopupSlot.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "title/ImageLoader.h"

namespace {

// The word is the type to match; folder, picture and ext are handed to ItemPicture::request as
// they stand.
struct Picture {
  const char* word;
  const char* folder;
  const char* picture;
  const char* ext;
};

// Words have to match the item's type exactly, including case. For example, "levelupPieceBow"
// leads to "icon_levelpiece_2" in COMMON as png. No word appears twice, so the order of the rows
// does not matter.
constexpr Picture kPictures[] = {
  { "GradeUpArmyItem", "ResourcesLarge", "GradeUpArmyItem", "jpg" },
  { "medal", "COMMON", "medal", "jpg" },
  { "point", "COMMON", "play_point", "jpg" },
  { "tower_medal", "COMMON", "tower_medal", "jpg" },
  { "atk_scroll", "COMMON", "atk_scroll", "jpg" },
  { "def_scroll", "COMMON", "def_scroll", "jpg" },
  { "support_scroll", "COMMON", "support_scroll", "jpg" },
  { "GachaPoint", "COMMON", "gacha_point", "jpg" },
  { "GachaPointSkill", "COMMON", "GachaPointSkill", "jpg" },
  { "GachaPointReward", "COMMON", "GachaPointReward", "jpg" },
  { "InstantTicket", "COMMON", "instant", "jpg" },
  { "levelupPieceSword", "COMMON", "icon_levelpiece_1", "png" },
  { "levelupPieceBow", "COMMON", "icon_levelpiece_2", "png" },
  { "levelupPieceSpear", "COMMON", "icon_levelpiece_3", "png" },
  { "levelupPieceMagic", "COMMON", "icon_levelpiece_4", "png" },
  { "levelupPieceShield", "COMMON", "icon_levelpiece_5", "png" },
  { "levelupPieceHorse", "COMMON", "icon_levelpiece_6", "png" },
  { "levelupPieceCar", "COMMON", "icon_levelpiece_7", "png" },
  { "LordPoint", "ResourcesLarge", "LordPoint", "jpg" },
  { "Talent", "ResourcesLarge", "icon_Talent", "jpg" },
};

}  // namespace

void ResourcePopupSlot::registerType() {
  engine::ComponentRegistry::add<ResourcePopupSlot>("ResourcePopupSlot")
      .child("imgItem", &ResourcePopupSlot::imgItem, "imgItem")
      .child("resourceName", &ResourcePopupSlot::resourceName, "resourceName")
      .child("resourceDesc", &ResourcePopupSlot::resourceDesc, "resourceDesc")
      .child("resourceAmount", &ResourcePopupSlot::resourceAmount, "resourceAmount")
      .child("resourceGetPlace", &ResourcePopupSlot::resourceGetPlace, "resourceGetPlace");
}

void ResourcePopupSlot::Build(const ResourceItem& item) {
  for (const Picture& p : kPictures) {
    if (item.type != p.word) continue;
    // Tested before the request, so a row without an image widget does not raise the pending
    // count.
    if (engine::RawImage* image = imgItem.get())
      ItemPicture::request(p.folder, p.picture, &ImageLoader::procImgMain, image, p.ext);
    break;
  }
  // Runs for unlisted types as well, so a type without a picture row still shows its texts.
  engine::setText(resourceName, item.name);
  engine::setText(resourceDesc, item.desc);
  // Shows the count alone; max_count is not used here.
  engine::setText(resourceAmount, std::to_string(item.count));
  engine::setText(resourceGetPlace, item.getPlace);
}
