/*
 * Maps the bean field names to a piece's members and answers questions about the piece through its
 * model in the equipment store. The experience methods use the model's grade and rarity plus the
 * level to find rows of the enhance table, so they follow the store at the time of the call. A
 * missing model or row gives a neutral answer instead of a failure.
 */
#include "equipment/Equip.h"

#include "engine/io/Numbers.h"
#include "equipment/EquipData.h"
#include "equipment/EquipHooks.h"
#include "equipment/EquipModel.h"
#include "rewards/RewardItem.h"

void Equip::init() {
  Bean::setBeanFieldData<Equip>(
      "equip",
      { Bean::field("id", &Equip::id), Bean::field("player_id", &Equip::player_id),
        Bean::field("equip_id", &Equip::equip_id), Bean::field("card_id", &Equip::card_id),
        Bean::field("value", &Equip::value), Bean::field("enhance", &Equip::enhance),
        Bean::field("trait", &Equip::trait), Bean::field("trait2", &Equip::trait2),
        Bean::field("silver", &Equip::silver), Bean::field("cash", &Equip::cash),
        Bean::field("sell_value", &Equip::sell_value), Bean::field("is_next", &Equip::is_next),
        Bean::field("add_value", &Equip::add_value), Bean::field("is_mail", &Equip::is_mail),
        Bean::field("silver_rate", &Equip::silver_rate),
        Bean::field("cash_rate", &Equip::cash_rate), Bean::field("exp", &Equip::exp),
        Bean::field("syn_exp", &Equip::syn_exp), Bean::field("count", &Equip::count) });
}

std::shared_ptr<EquipModel> Equip::model() const {
  return EquipData::getEquipModel(equip_id);
}

std::string Equip::getType() const {
  auto m = model();
  return m ? m->type : std::string();
}

std::string Equip::getMainType() const {
  auto m = model();
  return m ? m->main_type : std::string();
}

bool Equip::chkUseType(const std::string& useType) const {
  auto m = model();
  return m && m->chkUseType(useType);
}

// exp is a running total and a row's next_exp is the total that ends its level, so the previous
// row marks where the current level starts. With 100 there and exp 130 the result is 30; without a
// previous row exp is returned whole.
int Equip::getRealExp() const {
  auto m = model();
  if (!m) return exp;
  auto prev = EquipData::getEnhanceModel(m->grade, m->rarity, enhance - 1);
  return prev ? exp - prev->next_exp : exp;
}

int Equip::getRealNextExp() const {
  auto m = model();
  if (!m) return -1;
  auto cur = EquipData::getEnhanceModel(m->grade, m->rarity, enhance);
  if (!cur) return -1;
  auto prev = EquipData::getEnhanceModel(m->grade, m->rarity, enhance - 1);
  if (!prev) return cur->next_exp;
  // A negative next_exp marks the last level and must be caught before subtracting. Ends of 250
  // and 100 give a span of 150.
  return cur->next_exp < 0 ? -1 : cur->next_exp - prev->next_exp;
}

// Unlike getRealNextExp, where -1 can also mean a missing row, true here proves that the last
// level's row was found.
bool Equip::isMaxEnhance() const {
  auto m = model();
  if (!m) return false;
  auto cur = EquipData::getEnhanceModel(m->grade, m->rarity, enhance);
  return cur && cur->next_exp < 0;
}

void Equip::setAddValue() {
  auto m = model();
  if (!m) return;
  auto row = EquipData::getEnhanceModel(m->grade, m->rarity, enhance);
  if (row) add_value = row->add_value * m->base_value;
}

std::shared_ptr<RewardItem> Equip::getRewardItem() const {
  int amount = enhance;
  EquipHooks& hooks = EquipHooks::get();
  if (getMainType() == "equipExpUp") {
    const std::string pending = hooks.getTempMailReward ? hooks.getTempMailReward() : std::string();
    const auto star = pending.find('*');
    if (!pending.empty() && star != std::string::npos) {
      const auto end = pending.find('*', star + 1);
      // Takes the text between the first two stars, or up to the end without a second one:
      // "3*25*1" gives 25. Text that is no number falls back to enhance.
      const std::string_view second = std::string_view(pending).substr(
          star + 1, end == std::string::npos ? end : end - star - 1);
      amount = engine::numbers::parseInt(second).value_or(enhance);
    }
  }
  if (hooks.setTempMailReward) hooks.setTempMailReward(std::string());
  return std::make_shared<RewardItem>("Equip", equip_id, amount);
}
