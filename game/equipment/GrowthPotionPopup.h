#pragma once
// "GrowthPotion" [the tapped fodder cell (Handle<SynEquipSlot>), the feeding
// preview's exp (float), the target (shared_ptr<Equip>), the action taking
// (cell, count)]: how many of a stack of experience fodder to feed. It never
// offers more than the stack holds nor more than the target still absorbs
// before its last level (a stack without exp offers the whole stack); the
// count is at least 1. Yes reports the count to the action.
//
// The item-count popup's scene fields and actions, on the same object.

#include <functional>
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "equipment/SynEquipSlot.h"
#include "rewards/ItemCountControlPopup.h"

class Equip;

class GrowthPotionPopup : public ItemCountControlPopup {
public:
  using Action = std::function<void(SynEquipSlot&, int)>;
  static void registerType();

  // The largest count for a stack of `count` items worth `synExp` each when
  // `missing` exp is left to the last level; at least 1.
  static int potionLimit(int count, int synExp, int missing);

  void onEnable() override;
  void onDisable() override;
  void build(const std::any& data, bool isItemCount) override;
  void clear() override;

  void callbackYes(int count);
  void callbackNo() {}
  void callbackPlus(int index);
  void callbackMinus(int index);

  engine::Handle<SynEquipSlot> equipSlot;
  float targetDirectNextExp { 0 };
  std::shared_ptr<Equip> targetSelectEquip;
  Action callback;
  int targetMaxNeedExp { 0 };
  int needPotionCount { 1 };

private:
  engine::CallbackList<int>::Callback m_yes;
  engine::CallbackList<>::Callback m_no;
  engine::CallbackList<int>::Callback m_plus;
  engine::CallbackList<int>::Callback m_minus;
};
