/*
 * Shows one reward and passes taps to the callback given in build. The cell does not decide
 * whether it is picked: the owner answers a tap by calling selectSlot, so a refused tap leaves the
 * mark as it was.
 */
#include "lobby/PackageItemSlot.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"

void PackageItemSlot::registerType() {
  engine::ComponentRegistry::add<PackageItemSlot>("PackageItemSlot")
      .child("txt_title", &PackageItemSlot::txt_title, "txt_title")
      .child("ri_reward", &PackageItemSlot::ri_reward, "ri_reward")
      .child("txt_amount", &PackageItemSlot::txt_amount, "txt_amount")
      .child("txt_detail", &PackageItemSlot::txt_detail, "txt_detail")
      .child("cover_select", &PackageItemSlot::cover_select, "cover_select");
  engine::UiActions::add<PackageItemSlot>("onClickSlot", &PackageItemSlot::onClickSlot);
}

void PackageItemSlot::build(const std::optional<RewardItem>& reward, int id,
                            std::function<void(PackageItemSlot*)> callback) {
  if (!reward) return;
  slot_reward = *reward;
  slot_id = id;
  callbackClick = std::move(callback);
  engine::setText(txt_title, slot_reward.getName());
  slot_reward.setRewardImageNoText(slot_reward, ri_reward.get());
  engine::setText(txt_amount, "x" + std::to_string(slot_reward.amount));
  engine::setText(txt_detail, slot_reward.getDetail());
  // Cells are reused, so a mark from an earlier showing is taken off. It is set directly because
  // selectSlot would flip it.
  is_selected = false;
  engine::setActive(cover_select, false);
}

void PackageItemSlot::onClickSlot() {
  if (callbackClick) callbackClick(this);
}

// Flips the mark, so the caller must know the present state; is_selected and the cover change
// together.
void PackageItemSlot::selectSlot() {
  is_selected = !is_selected;
  engine::setActive(cover_select, is_selected);
}
