/*
 * Binds the older area table's columns to fields by name and turns a row's numbers into the texts
 * shown for it. The init functions have to run before rows can be read through these bindings.
 */
#include "modes/expedition/SearchModel.h"

#include "shell/L.h"

void SearchModel::init() {
  using M = SearchModel;
  Bean::setBeanFieldData<M>(
      "searchModel",
      { Bean::field("id", &M::id), Bean::field("name", &M::name), Bean::field("image", &M::image),
        Bean::field("difficult", &M::difficult), Bean::field("use_time", &M::use_time),
        Bean::field("slot_cond1", &M::slot_cond1), Bean::field("slot_cond2", &M::slot_cond2),
        Bean::field("slot_cond3", &M::slot_cond3), Bean::field("slot_cond4", &M::slot_cond4),
        Bean::field("slot_desc1", &M::slot_desc1), Bean::field("slot_desc2", &M::slot_desc2),
        Bean::field("slot_desc3", &M::slot_desc3), Bean::field("slot_desc4", &M::slot_desc4),
        Bean::field("silver", &M::silver) });
}

void SearchViewRewardModel::init() {
  using M = SearchViewRewardModel;
  Bean::setBeanFieldData<M>(
      "search_view_reward_model",
      { Bean::field("search_view_reward_model", &M::search_view_reward_model) });
}

const std::string& SearchModel::slotDesc(std::int32_t place) const {
  // Static because the method returns a reference, which has to outlive the call.
  static const std::string kNone;
  switch (place) {
    case 1:
      return slot_desc1;
    case 2:
      return slot_desc2;
    case 3:
      return slot_desc3;
    case 4:
      return slot_desc4;
    default:
      return kNone;
  }
}

std::string SearchModel::starText() const {
  std::string stars;
  // A difficulty of 0 or less gives an empty text.
  for (std::int32_t i = 0; i < difficult; ++i) stars += "★";
  return stars;
}

// Hours are rounded down: 59 shows as 59 minutes, 60 as 1 hour and 90 also as 1 hour.
std::string SearchModel::timeText() const {
  if (use_time < 60)
    return L::get("ID_PAGE_SEARCH_MSG_SLOT_USE_TIME_MINUTE", { std::to_string(use_time) })
        .value_or(std::string());
  return L::get("ID_PAGE_SEARCH_MSG_SLOT_USE_TIME", { std::to_string(use_time / 60) })
      .value_or(std::string());
}
