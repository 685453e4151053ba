/*
 * Decides from slot type and card kind alone whether a card fits a slot and whether two slots may
 * trade; it keeps no state. When just one of the two slots is filled, exchange uses refusal to
 * test that card against the empty slot's type.
 */
#include "card_ui/TroopPlacement.h"

#include "cards/Card.h"

int TroopPlacement::slotType(int index) {
  if (index == 5 || index == 11) return 0;
  if (index == 6 || index == 12) return 2;
  return 1;
}

bool TroopPlacement::isArmy(const Card& card) {
  return !card.getArmyType().empty();
}

const char* TroopPlacement::refusal(int type, const Card& card) {
  const bool army = isArmy(card);
  if (type == 1 && !army) return kSkillOnArmySlot;
  if (type == 2 && army) return kArmyOnSkillSlot;
  return nullptr;
}

TroopPlacement::Verdict TroopPlacement::exchange(int targetType, const Card* targetCard,
                                                 int firstType, const Card* firstCard) {
  // Slots of equal type trade freely, even when both are empty.
  if (targetType == firstType) return { true, nullptr };
  if (targetCard && !firstCard) {
    const char* notice = refusal(firstType, *targetCard);
    return { notice == nullptr, notice };
  }
  if (!targetCard && firstCard) {
    const char* notice = refusal(targetType, *firstCard);
    return { notice == nullptr, notice };
  }
  // Two cards must be of the same kind. An army card in slot 5 and a skill card in slot 6 are
  // refused silently.
  if (targetCard && firstCard) return { isArmy(*targetCard) == isArmy(*firstCard), nullptr };
  return { false, nullptr };
}

int TroopPlacement::placementCond(const Card& card, int targetCond, int nextCond) {
  return isArmy(card) ? targetCond : nextCond;
}
