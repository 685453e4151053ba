/*
 * Registers the fields of the three talent rows and gives access to their derived values. Names,
 * titles and descriptions are localised at each call rather than stored, and the enhancement row
 * packs its cost columns into one reward item.
 */
#include "cards/TraitModel.h"

#include "cards/CardType.h"

void TraitModel::init() {
  using T = TraitModel;
  // Each string is paired with its member by hand, and the order of the entries doesn't have to
  // follow the class.
  Bean::setBeanFieldData<T>(
      "traitModel",
      { Bean::field("id", &T::id), Bean::field("name", &T::name), Bean::field("image", &T::image),
        Bean::field("desc", &T::desc), Bean::field("check", &T::check),
        Bean::field("cond", &T::cond), Bean::field("cond_value", &T::cond_value),
        Bean::field("type", &T::type), Bean::field("target", &T::target),
        Bean::field("effect1", &T::effect1), Bean::field("value1", &T::value1),
        Bean::field("effect2", &T::effect2), Bean::field("value2", &T::value2),
        Bean::field("duration", &T::duration), Bean::field("max_nest", &T::max_nest),
        Bean::field("max_apply", &T::max_apply), Bean::field("category", &T::category),
        Bean::field("grade", &T::grade) });
}

std::string TraitModel::GetName() const {
  return card_words::localised(name);
}
std::string TraitModel::GetDesc() const {
  return card_words::localised(desc);
}

// Each row class registers under its own bean name, so fields they share, such as id and category,
// are listed again here.
void TraitMainModel::init() {
  using T = TraitMainModel;
  Bean::setBeanFieldData<T>(
      "traitMainModel",
      { Bean::field("id", &T::id), Bean::field("category", &T::category),
        Bean::field("name", &T::name), Bean::field("title", &T::title),
        Bean::field("trait_id", &T::trait_id), Bean::field("atk_scroll", &T::atk_scroll),
        Bean::field("def_scroll", &T::def_scroll),
        Bean::field("support_scroll", &T::support_scroll), Bean::field("silver", &T::silver) });
}

std::string TraitMainModel::GetName() const {
  return card_words::localised(name);
}
std::string TraitMainModel::GetTitle() const {
  return card_words::localised(title);
}

// next_id and the three cost columns sit in the same row, so one lookup gives both the link and
// its price.
void TraitEnhanceModel::init() {
  using T = TraitEnhanceModel;
  Bean::setBeanFieldData<T>(
      "traitEnhanceModel",
      { Bean::field("id", &T::id), Bean::field("level", &T::level),
        Bean::field("next_id", &T::next_id), Bean::field("cost_type", &T::cost_type),
        Bean::field("cost_id", &T::cost_id), Bean::field("cost_amount", &T::cost_amount) });
}

// Builds a new item on each call from type, id and amount, in that order; the row itself is not
// changed.
RewardItem TraitEnhanceModel::GetCostItem() const {
  return RewardItem(cost_type, cost_id, cost_amount);
}
