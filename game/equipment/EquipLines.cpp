/*
 * Turns equipment and trait data into the texts and covers a popup shows. Trait ids are resolved
 * to rows through CardData, labels come from L and the two opening levels from Value, and
 * buildTraits writes the result straight into the widgets of the two lines it is given. Nothing is
 * kept between calls, so a popup has to call again whenever the piece or its level changes.
 */
#include "equipment/EquipLines.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "cards/CardData.h"
#include "cards/TraitModel.h"
#include "engine/ui/HandleOps.h"
#include "equipment/Equip.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"

namespace EquipLines {

std::string statName(int effectType) {
  switch (effectType) {
    case 1:
      return L::get("ID_COMMON_CONST_MSG_EQUIP_ATK").value_or("");
    case 2:
      return L::get("ID_COMMON_CONST_MSG_EQUIP_DEF").value_or("");
    case 3:
      return L::get("ID_COMMON_CONST_MSG_EQUIP_HP").value_or("");
    default:
      return {};
  }
}

std::string formatN1(float value) {
  // Rounding to tenths first lets a carry reach the whole part: 9.96 becomes 100 tenths and prints
  // "10.0". A value such as -0.04 rounds to negative zero, which is not below 0, so it prints
  // "0.0" without a sign.
  const double tenths = std::round(static_cast<double>(value) * 10.0);
  const bool negative = tenths < 0;
  const long long whole = static_cast<long long>(std::fabs(tenths)) / 10;
  const long long decimal = static_cast<long long>(std::fabs(tenths)) % 10;
  std::string digits = std::to_string(whole);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return (negative ? "-" : "") + digits + "." + std::to_string(decimal);
}

std::string traitName(int traitId) {
  auto row = traitId > 0 ? CardData::getTraitModel(traitId) : nullptr;
  return row ? row->GetName() : std::string();
}

std::string traitDesc(int traitId) {
  auto row = traitId > 0 ? CardData::getTraitModel(traitId) : nullptr;
  return row ? row->GetDesc() : std::string();
}

void buildTraits(const Equip& equip, int enhance, const TraitLine& line1, const TraitLine& line2) {
  const int t1 = Value::getValueInt("ValueGetEquipTrait1Level");
  const int t2 = Value::getValueInt("ValueGetEquipTrait2Level");
  engine::setText(line1.name, traitName(equip.trait));
  engine::setText(line2.name, traitName(equip.trait2));
  engine::setText(
      line1.condition,
      L::get("ID_COMMON_CONST_MSG_EQUIP_REQUIRE10", { std::to_string(t1) }).value_or(""));
  engine::setText(
      line2.condition,
      L::get("ID_COMMON_CONST_MSG_EQUIP_REQUIRE20", { std::to_string(t2) }).value_or(""));
  const bool belowSecond = enhance < t2;
  engine::setActive(line1.cover, belowSecond && enhance < t1);
  engine::setActive(line2.cover, belowSecond);
}

void openTraitInfo(const Equip* equip, int index) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (!equip) return;
  auto row = CardData::getTraitModel(index == 1 ? equip->trait : equip->trait2);
  if (row) GameView::loadPopupSimple("equip_trait_info", GameView::Args { row });
}

}  // namespace EquipLines
