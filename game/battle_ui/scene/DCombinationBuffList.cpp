/*
 * Keeps the combination lines of either side in step with that side's map. The installed hooks
 * choose the list and the map by the same `left` flag and pass it to Build, which sorts the ids
 * and gives each the line at the same position. Lines are reused between calls, and each decides
 * for itself whether it has to redraw.
 */
#include "battle_ui/scene/DCombinationBuffList.h"

#include <algorithm>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle_ui/BattleScreenHooks.h"
#include "battle_ui/DefenceUI.h"
#include "battle_ui/scene/DCombinationBuffItem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace {

DCombinationBuffList* listOf(bool left) {
  engine::Object* o =
      (left ? DefenceUI::combination_buff_list : DefenceUI::enemy_combination_buff_list).get();
  return o ? o->getComponent<DCombinationBuffList>() : nullptr;
}

const engine::OrderedMap<int, DCombinationBuff>& dictOf(bool left) {
  return left ? DefenceMain::defence_combination_buff_dict
              : DefenceMain::pvp_defence_combination_buff_dict;
}

}  // namespace

void DCombinationBuffList::registerType() {
  engine::ComponentRegistry::add<DCombinationBuffList>("DCombinationBuffList")
      .child("combination_buff_item", &DCombinationBuffList::combination_buff_item, "item");
}

void DCombinationBuffList::install() {
  registerType();
  DCombinationBuffItem::registerType();
  BattleScreenHooks::get().buildCombinationBuffList = [](bool left) {
    DCombinationBuffList* list = listOf(left);
    // False tells the caller that nothing was built, either for want of a list or because the side
    // has no combinations.
    if (!list || dictOf(left).empty()) return false;
    list->Build(left);
    return true;
  };
  BattleUiHooks::get().buildCombinationBuffList = [](bool left) {
    if (DCombinationBuffList* list = listOf(left)) list->Build(left);
  };
}

void DCombinationBuffList::Build(bool isLeft) {
  const auto& dict = dictOf(isLeft);
  // Kept between rebuilds, so a rebuild of a list of known size allocates nothing.
  std::vector<int>& ids = m_ids;
  ids.clear();
  for (const auto& [id, buff] : dict) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  const engine::Object* tpl = combination_buff_item.get();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // `i` can be at most equal to the size here, so adding one line per pass is enough.
    if (i >= item_obj_list.size()) {
      if (!tpl) return;
      engine::Object* line = engine::Object::instantiate(*tpl, object());
      if (!line) return;
      line->setActive(true);
      item_obj_list.emplace_back(line);
    }
    engine::Object* line = item_obj_list[i].get();
    // A line whose object is gone is passed over; its position is not refilled, and the later ids
    // keep their places.
    auto* item = line ? line->getComponent<DCombinationBuffItem>() : nullptr;
    if (item) item->Build(dict.at(ids[i]));
  }
}
