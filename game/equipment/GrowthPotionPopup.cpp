/*
 * Lets the player pick how many of a stack of experience fodder to feed, bounded by what the
 * target can still absorb. Opening the popup subscribes its button callbacks, unpacks four
 * positional arguments into fields and, when the tapped cell holds a piece, clears and builds the
 * count view. Building derives needPotionCount, the ceiling the plus callback clamps to, while the
 * minus callback keeps the count at 1 or more. Confirming hands the cell and the count to the
 * caller's action.
 */
#include "equipment/GrowthPotionPopup.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "equipment/EquipModel.h"
#include "rewards/RewardItem.h"
#include "shell/Popup.h"

namespace {

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so a missing
// popup, a short list and a wrong type all come back as null. The match is exact: an int stored
// where a float is expected is not found. The result points into the popup's own data, so onEnable
// copies what it keeps.
template <class T>
const T* argument(const Popup* popup, std::size_t index) {
  if (!popup || !popup->getData() || !popup->getData()->data) return nullptr;
  const auto& args = *popup->getData()->data;
  return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

}  // namespace

void GrowthPotionPopup::registerType() {
  using P = GrowthPotionPopup;
  engine::ComponentRegistry::add<P>("GrowthPotionPopup")
      .field("imageItem", &P::imageItem)
      .field("go_ui_count", &P::go_ui_count)
      .field("txt_cnt_buy", &P::txt_cnt_buy)
      .field("txt_cnt_remain", &P::txt_cnt_remain)
      .field("text_desc", &P::text_desc)
      .field("buttonInfoButton", &P::buttonInfoButton)
      .field("buttonInfoCover", &P::buttonInfoCover)
      .field("buttonInfoType", &P::buttonInfoType);
  engine::UiActions::add<P>("onYes", &P::onYes);
  engine::UiActions::add<P>("onNo", &P::onNo);
  engine::UiActions::add<P>("onClickPlus", &P::onClickPlus);
  engine::UiActions::add<P>("onClickMinus", &P::onClickMinus);
}

// A stack without exp of its own (0 or less) would divide by nothing: it
// offers the whole stack.
int GrowthPotionPopup::potionLimit(int count, int synExp, int missing) {
  int limit = count;
  if (synExp > 0) {
    // Rounds up so that a last, partly used item is still offered: 1000 missing at 300 each needs
    // 3.33, so 4, while a stack of 3 caps it at 3.
    const double need = std::ceil(static_cast<double>(missing) / static_cast<double>(synExp));
    limit = static_cast<int>(std::min<double>(count, need));
  }
  // An empty stack or a missing amount of 0 or less would otherwise give a limit below 1.
  return std::max(limit, 1);
}

void GrowthPotionPopup::onEnable() {
  m_yes = onYesCallback.add(engine::Delegate<void(int)>::bind(this, &GrowthPotionPopup::callbackYes));
  m_no = onNoCallback.add(engine::Delegate<void()>::bind(this, &GrowthPotionPopup::callbackNo));
  m_plus =
      onPlusCallback.add(engine::Delegate<void(int)>::bind(this, &GrowthPotionPopup::callbackPlus));
  m_minus = onMinusCallback.add(
      engine::Delegate<void(int)>::bind(this, &GrowthPotionPopup::callbackMinus));

  const Popup* popup = basePopup.get();
  const auto* cell = argument<engine::Handle<SynEquipSlot>>(popup, 0);
  const auto* preview = argument<float>(popup, 1);
  const auto* target = argument<std::shared_ptr<Equip>>(popup, 2);
  const auto* action = argument<Action>(popup, 3);
  equipSlot = cell ? *cell : engine::Handle<SynEquipSlot> {};
  targetDirectNextExp = preview ? *preview : 0.0f;
  targetSelectEquip = target ? *target : nullptr;
  callback = action ? *action : Action {};

  SynEquipSlot* slot = equipSlot.get();
  if (!slot || !slot->getEquip()) return;
  // Must precede build, because clear puts needPotionCount back to 1 and would wipe the limit
  // build works out.
  clear();
  build(std::any(slot->getEquip()), true);
}

void GrowthPotionPopup::onDisable() {
  onYesCallback.remove(m_yes);
  onNoCallback.remove(m_no);
  onPlusCallback.remove(m_plus);
  onMinusCallback.remove(m_minus);
}

void GrowthPotionPopup::build(const std::any& data, bool isItemCount) {
  const auto* stack = std::any_cast<std::shared_ptr<Equip>>(&data);
  const Equip* item = stack ? stack->get() : nullptr;
  // The count popup's picture reads the stack as a reward of its own kind.
  ItemCountControlPopup::build(
      item ? std::any(RewardItem("Equip", item->equip_id, item->count)) : std::any(), isItemCount);
  if (!item) return;
  const auto model = item->model();
  engine::setText(text_desc, model ? model->GetName() : std::string());

  const auto targetModel = targetSelectEquip ? targetSelectEquip->model() : nullptr;
  const int last =
      targetModel ? EquipData::getEnhanceLastExp(targetModel->grade, targetModel->rarity) : 0;
  // The preview loses its fraction before the subtraction: a last level at 1000 and a preview of
  // 250.9 leave 750.
  targetMaxNeedExp = last - static_cast<int>(targetDirectNextExp);
  needPotionCount = potionLimit(item->count, item->syn_exp, targetMaxNeedExp);

  // The count starts at 1, so plus has room only from a limit of 2 upwards and minus has none yet.
  const bool more = needPotionCount >= 2;
  setButtonInfo(ButtonType::plus, more);
  setButtonInfo(ButtonType::plus10, more);
  setButtonInfo(ButtonType::minus, false);
  setButtonInfo(ButtonType::minus10, false);
  setItemCount(1);
}

void GrowthPotionPopup::clear() {
  ItemCountControlPopup::clear();
  targetMaxNeedExp = 0;
  needPotionCount = 1;
}

void GrowthPotionPopup::callbackYes(int count) {
  // Calling an empty std::function would throw. The cell is resolved again here because it may
  // have gone since the popup opened.
  if (!callback) return;
  if (SynEquipSlot* slot = equipSlot.get()) callback(*slot, count);
}

// Index 1 steps by ten, other values by one. With a limit of 4, going from 1 to 11 sets the count
// back to 4 and turns both plus buttons off.
void GrowthPotionPopup::callbackPlus(int index) {
  addItemCount(index == 1 ? 10 : 1);
  if (getItemCount() > needPotionCount) {
    setItemCount(needPotionCount);
    setButtonInfo(ButtonType::plus, false);
    setButtonInfo(ButtonType::plus10, false);
    setButtonInfo(ButtonType::minus, true);
    setButtonInfo(ButtonType::minus10, true);
  } else {
    for (ButtonType type :
         { ButtonType::plus, ButtonType::plus10, ButtonType::minus, ButtonType::minus10 })
      setButtonInfo(type, true);
  }
}

// Uses the same index rule as callbackPlus. Going from 7 down by ten falls below 2, so the count
// becomes 1 and both minus buttons go off.
void GrowthPotionPopup::callbackMinus(int index) {
  subItemCount(index == 1 ? 10 : 1);
  const bool low = getItemCount() < 2;
  if (low) setItemCount(1);
  setButtonInfo(ButtonType::minus, !low);
  setButtonInfo(ButtonType::minus10, !low);
  setButtonInfo(ButtonType::plus, true);
  setButtonInfo(ButtonType::plus10, true);
}
