/*
 * Registers the war screens' component types and fills two hook slots that lead into them. The
 * slots let the back key and the battle code act on these screens without knowing their classes.
 * reset clears the static state the screens keep between uses, but the registrations and slots
 * stay.
 */
#include "social/SocialScreens.h"

#include "battle/BattleHooks.h"
#include "shell/GameView.h"
#include "shell/SlotAudit.h"
#include "social/BattleGradeIcon.h"
#include "social/BattleLogPopup.h"
#include "social/BattleLogSlot.h"
#include "social/BattleMain.h"
#include "social/BattlePage.h"
#include "social/BattleResultPopup.h"
#include "social/BattleRewardPopup.h"
#include "social/BattleRewardSlot.h"
#include "social/BattleStartPopup.h"
#include "social/BattleTargetSlot.h"
#include "social/BattleTop5InfoPopup.h"
#include "social/BattleTop5Popup.h"
#include "social/BattleUserInfo.h"
#include "social/BattleUserInfoTop5.h"
#include "social/GradeInfoItem.h"
#include "social/GradeInfoPopup.h"
#include "social/Page_Battle.h"
#include "social/RankPopup.h"
#include "social/RankRewardItem.h"
#include "social/RankSlot.h"
#include "social/WarRewardPopup.h"

void SocialScreens::install() {
  SlotAudit::markInstalled("social/screens");
  BattleGradeIcon::registerType();
  GradeInfoItem::registerType();
  GradeInfoPopup::registerType();
  BattleRewardSlot::registerType();
  BattleRewardPopup::registerType();
  BattleStartPopup::registerType();
  BattleUserInfo::registerType();
  BattleTargetSlot::registerType();
  BattlePage::registerType();
  BattleMain::registerType();
  Page_Battle::registerType();
  BattleLogSlot::registerType();
  BattleLogPopup::registerType();
  BattleResult::registerType();
  BattleResultPopup::registerType();
  RankRewardItem::registerType();
  WarRewardPopup::registerType();
  RankSlot::registerType();
  RankPopup::registerType();
  BattleUserInfoTop5::registerType();
  BattleTop5Popup::registerType();
  BattleTop5InfoPopup::registerType();

  // The room is looked up at each press, not when the slot is filled, so the slot can be installed
  // before any room exists. With no room, the press does nothing here.
  GameView::backKeyHooks.battleRoomClickBack = [] {
    if (BattleMain* root = BattleMain::instance.get()) root->ClickBack();
  };
  BattleHooks::get().battlePageUnlock = [] { BattlePage::locked = false; };
}

// Both locks and the instance are static and outlive any single screen, so they have to be cleared
// by hand.
void SocialScreens::reset() {
  BattlePage::locked = false;
  BattleTop5Popup::locked = false;
  BattleMain::instance = nullptr;
}
