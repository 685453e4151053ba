// The reward slots and roulette of the result screen, through their
// components on the slot objects.

#include "battle_ui/result/DefenceRewardSlot.h"
#include "battle_ui/result/ResultParts.h"
#include "battle_ui/result/RouletteManager.h"
#include "engine/core/Object.h"
#include "rewards/RewardItem.h"

namespace resultparts {

namespace {

// A handle with no object and an object lacking the component both give null, so the slot
// functions need only one check.
DefenceRewardSlot* slotOf(const H& slot) {
  engine::Object* o = slot.get();
  return o ? o->getComponent<DefenceRewardSlot>() : nullptr;
}

}  // namespace

void slotHide(const H& slot) {
  if (DefenceRewardSlot* s = slotOf(slot)) s->hideRewardSlot();
}

// The bean may be null or of another kind; the cast then gives null and the slot keeps what it
// showed.
void slotInit(const H& slot, const BeanPtr& item, bool isSpecial, bool firstSlot) {
  DefenceRewardSlot* s = slotOf(slot);
  const auto reward = std::dynamic_pointer_cast<RewardItem>(item);
  if (s && reward) s->initRewardSlot(*reward, isSpecial, firstSlot);
}

void slotShow(const H& slot) {
  if (DefenceRewardSlot* s = slotOf(slot)) s->showRewardSlot();
}

std::shared_ptr<RewardItem> slotItem(const H& slot) {
  const DefenceRewardSlot* s = slotOf(slot);
  // Hands out a fresh copy on each call, so a caller may keep or replace its fields without
  // touching the slot's own item.
  return s && s->item ? std::make_shared<RewardItem>(*s->item) : nullptr;
}

void roulettePrepare(const H& roulette) {
  engine::Object* o = roulette.get();
  if (auto* r = o ? o->getComponent<RouletteManager>() : nullptr) r->prepare();
}

}  // namespace resultparts
