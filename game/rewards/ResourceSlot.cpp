/*
 * Fills one resource cell from a ResourceItem by switching on the pre-placed icon whose word
 * equals the item's type. A single table pairs the words with the icon fields and drives the
 * registration, the blanking and the choice of icon. Build begins with Clear, so a cell can be
 * filled again without keeping anything of the former item. An absent item leaves the cell blank
 * and curItem empty.
 */
#include "rewards/ResourceSlot.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "shell/Number.h"

namespace {

using Icon = engine::Handle<engine::Image> ResourceSlot::*;

constexpr std::pair<const char*, Icon> kIcons[] = {
  { "gold", &ResourceSlot::imgIcon },
  { "medal", &ResourceSlot::imgMedal },
  { "point", &ResourceSlot::imgPoint },
  { "tower_medal", &ResourceSlot::imgTower },
  { "atk_scroll", &ResourceSlot::imgAtk },
  { "def_scroll", &ResourceSlot::imgDef },
  { "support_scroll", &ResourceSlot::imgSupport },
  { "powder", &ResourceSlot::imgPowder },
  { "GachaPoint", &ResourceSlot::imgGachaPoint },
  { "InstantTicket", &ResourceSlot::imgInstant },
  { "WhetStone", &ResourceSlot::imgWhetstone },
  { "EnhanceFull", &ResourceSlot::imgEnhanceFull },
  { "EnhanceHalf", &ResourceSlot::imgEnhanceHalf },
  { "EventPoint", &ResourceSlot::imgEventPoint },
};

}  // namespace

void ResourceSlot::registerType() {
  auto r = engine::ComponentRegistry::add<ResourceSlot>("ResourceSlot");
  r.child("textCount", &ResourceSlot::textCount, "textCount")
      .child("textName", &ResourceSlot::textName, "textName");
  // These child names run in step with kIcons: entry i here names the field held by entry i there,
  // so a new icon goes into both lists at the same place.
  static const char* const kNames[] = { "imgIcon",        "imgMedal",     "imgPoint",
                                        "imgTower",       "imgAtk",       "imgDef",
                                        "imgSupport",     "imgPowder",    "imgGachaPoint",
                                        "imgInstant",     "imgWhetstone", "imgEnhanceFull",
                                        "imgEnhanceHalf", "imgEventPoint" };
  for (std::size_t i = 0; i < std::size(kIcons); ++i)
    r.child(kNames[i], kIcons[i].second, kNames[i]);
}

void ResourceSlot::Clear() {
  engine::setText(textCount, "");
  engine::setText(textName, "");
  for (const auto& [word, icon] : kIcons) engine::setEnabled(this->*icon, false);
  curItem.reset();
}

void ResourceSlot::Build(const std::optional<ResourceItem>& item) {
  Clear();
  if (!item) return;
  curItem = item;
  // A type that matches no word leaves the icons off, while the amounts and the name are still
  // written.
  for (const auto& [word, icon] : kIcons)
    if (item->type == word) engine::setEnabled(this->*icon, true);
  const std::string c = Number::commaInt(item->count);
  const std::string m = Number::commaInt(item->max_count);
  // Holding 3 of 10 gives "3/10"; at 10 of 10 or above, the held amount alone is wrapped in the
  // colour tag and the limit keeps the text's own colour.
  engine::setText(textCount, item->count < item->max_count
                                 ? c + "/" + m
                                 : "<color=#98ff34>" + c + "</color>/" + m);
  engine::setText(textName, item->name);
}
