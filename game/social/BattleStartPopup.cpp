/*
 * Shows the previous and current season's grades side by side. Each showing reads both rows from
 * WarData afresh, and showSeason treats them alike.
 */
#include "social/BattleStartPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "social/PlayerWar.h"
#include "social/WarData.h"
#include "title/TextureLoader.h"

namespace {

// Both seasons use grade1 and point1. A null row hides the emblem; otherwise the icon gets the
// points beyond getPrevExp, so point1 at 700 with 500 from getPrevExp passes 200.
void showSeason(const engine::Handle<BattleGradeIcon>& icon, const PlayerWar* row) {
  engine::setActive(icon, row != nullptr);
  if (BattleGradeIcon* i = icon.get(); i && row)
    i->Build(row->grade1, row->point1 - WarData::getPrevExp(row->grade1));
}

}  // namespace

void BattleStartPopup::registerType() {
  engine::ComponentRegistry::add<BattleStartPopup>("BattleStartPopup")
      .child("prevGradeIcon", &BattleStartPopup::prevGradeIcon, "prevGradeIcon")
      .child("currGradeIcon", &BattleStartPopup::currGradeIcon, "currGradeIcon");
  engine::UiActions::add<BattleStartPopup>("onClose", &BattleStartPopup::onClose);
}

void BattleStartPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  showSeason(prevGradeIcon, WarData::player_war_prev.get());
  showSeason(currGradeIcon, WarData::player_war.get());
  TextureLoader::loadComplete();
}

void BattleStartPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
