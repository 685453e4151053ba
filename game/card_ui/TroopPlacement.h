#pragma once
// Which deck slot takes which card on the troop page, and whether two
// slots may trade their contents. Slot types: 0 any card, 1 army cards
// only, 2 skill cards only.

class Card;

namespace TroopPlacement {

constexpr const char* kSkillOnArmySlot = "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ERROR";
constexpr const char* kArmyOnSkillSlot = "ID_PAGE_DEPLOY_MSG_SKILL_DEPLOY_ONLY_ERROR";

// The type of slot 1-12 (slots 5 and 11 take any card, 6 and 12 skill
// cards, the rest army cards).
int slotType(int index);
// An army card has an army type; a skill card has none.
bool isArmy(const Card& card);
// Null when a slot of the type takes the card, else the notice key.
const char* refusal(int slotType, const Card& card);

struct Verdict {
  bool ok { false };
  // The notice to show when refused; null refuses silently.
  const char* notice { nullptr };
};
// May the target slot and the slot chosen first trade their contents.
Verdict exchange(int targetType, const Card* targetCard, int firstType, const Card* firstCard);

// The condition sent with a placement: a skill card gets the next free
// condition, an army card keeps the target slot's.
int placementCond(const Card& card, int targetCond, int nextCond);

}  // namespace TroopPlacement
