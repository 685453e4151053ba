/*
 * Lists the combinations of the table for the player's active deck and counts the ready ones. Each
 * showing reads the deck number from the player, resets the scroll position and runs build, which
 * refills the rows kept from earlier showings and makes new ones only where the table is longer.
 * Rows are kept by position, so row i shows the i-th combination.
 */
#include "cards/CombinationPopup.h"

#include <string>

#include "cards/CombinationData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "protocol/PlayerData.h"
#include "title/TextureLoader.h"

void CombinationPopup::registerType() {
  engine::ComponentRegistry::add<CombinationPopup>("CombinationPopup")
      .field("combination_list_item", &CombinationPopup::combination_list_item)
      .field("combination_list_container", &CombinationPopup::combination_list_container)
      .field("text_ready_count", &CombinationPopup::text_ready_count)
      .field("combination_list_scroll", &CombinationPopup::combination_list_scroll);
}

void CombinationPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  auto player = PlayerData::get();
  deploy_index = player ? player->deck : 0;
  if (engine::ScrollRect* s = combination_list_scroll.get()) s->setNormalizedPosition({ 1, 1 });
  build();
}

void CombinationPopup::build() {
  const auto models = CombinationData::getCombinationModelList();
  int ready = 0;
  for (std::size_t i = 0; i < models.size(); ++i) {
    if (i >= combination_list_item_objs.size()) {
      engine::Object* tpl = combination_list_item.get();
      engine::Object* o =
          tpl ? engine::Object::instantiate(*tpl, combination_list_container.get()) : nullptr;
      CombinationListItem* made = o ? o->getComponent<CombinationListItem>() : nullptr;
      // Without a row template nothing more can be listed; a later showing
      // tries again.
      if (!made) {
        // A copy without the row component cannot be used; left alone, it would stay in the
        // container and each showing would add another. Stopping here also keeps the stored rows
        // without gaps, so that a new one lands at index i.
        if (o) engine::destroy(o);
        break;
      }
      o->setActive(true);
      combination_list_item_objs.emplace_back(made);
    }
    CombinationListItem* row = combination_list_item_objs[i].get();
    if (!row) continue;
    row->Build(deploy_index, models[i]);
    // Ask only after Build, which is what sets the readiness for this deck.
    if (row->getIsReady()) ++ready;
  }
  engine::setText(text_ready_count, "READY: " + std::to_string(ready));
  TextureLoader::loadComplete();
}
