/*
 * Registers the reward component types in one call by forwarding to each class's own registerType,
 * so a new reward component has to be added to this list to be registered with the others.
 */
#include "rewards/RewardScreens.h"

#include "rewards/CardGetPopup.h"
#include "rewards/ItemGetEffect.h"
#include "rewards/ResourcePopup.h"
#include "rewards/ResourcePopupSlot.h"
#include "rewards/ResourceSlot.h"
#include "rewards/RewardGetPopup.h"
#include "rewards/RewardListItem.h"
#include "rewards/RewardPopup.h"
#include "rewards/RewardScroll.h"

void RewardScreens::registerTypes() {
  ItemGetEffect::registerType();
  RewardGetPopup::registerType();
  RewardPopup::registerType();
  RewardListItem::registerType();
  RewardScroll::registerType();
  CardGetPopup::registerType();
  ResourcePopup::registerType();
  ResourcePopupSlot::registerType();
  ResourceSlot::registerType();
}
