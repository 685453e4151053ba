/*
 * Shows one possible opponent and starts a PvP battle against them on a tap. Build keeps the
 * opponent's record in stat, and onClick takes the target id from it, so stat must stay the record
 * that is on display. BattlePage does the deck check and sends the start.
 */
#include "social/BattleTargetSlot.h"

#include <string>

#include "campaign/MapData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/L.h"
#include "shell/PlayerText.h"
#include "shell/SoundManager.h"
#include "social/BattlePage.h"
#include "social/PlayerWarStat.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

void BattleTargetSlot::registerType() {
  engine::ComponentRegistry::add<BattleTargetSlot>("BattleTargetSlot")
      .child("imgCard", &BattleTargetSlot::imgCard, "imgCard")
      .child("objGradeIcon", &BattleTargetSlot::objGradeIcon, "objGradeIcon")
      .child("textName", &BattleTargetSlot::textName, "textName")
      .child("textGuildName", &BattleTargetSlot::textGuildName, "textGuildName")
      .child("textMaxGrade", &BattleTargetSlot::textMaxGrade, "textMaxGrade");
  engine::UiActions::add<BattleTargetSlot>("onClick", &BattleTargetSlot::onClick);
}

void BattleTargetSlot::OnClear() {
  // Looked up once, then kept for later builds.
  if (!iconGrade)
    if (engine::Object* o = objGradeIcon.get())
      iconGrade = o->getComponentInChildren<BattleGradeIcon>(true);
  engine::setEnabled(imgCard, false);
  engine::setActive(objGradeIcon, false);
  engine::setText(textName, "");
  engine::setText(textGuildName, "");
  engine::setText(textMaxGrade, "");
  // With stat empty, a tap on a cleared slot starts no battle.
  stat.reset();
}

void BattleTargetSlot::Build(const std::shared_ptr<PlayerWarStat>& warStat, int curGrade) {
  // Clearing comes first because it resets stat; the argument must therefore not be a reference to
  // this slot's own stat, which would be null by the next line.
  OnClear();
  stat = warStat;
  if (!warStat) return;
  if (engine::RawImage* card = imgCard.get()) {
    TextureLoader::reqCount += 1;
    TextureLoader::request("CardBase", warStat->image.empty() ? "dongback" : warStat->image,
                           ImageLoader::procImgMain, LoadTarget(card), "png");
  }
  engine::setActive(objGradeIcon, true);
  if (BattleGradeIcon* icon = iconGrade.get()) icon->Build(curGrade, -1);
  PlayerText::show(textName.get(), warStat->name, PlayerText::kNameChars);
  PlayerText::show(textGuildName.get(), warStat->getGuildName(), PlayerText::kNameChars);
  engine::setText(textMaxGrade, L::get("ID_COMMON_CONST_MSG_BATTLE_MAX_GRADE").value_or("") +
                                    std::to_string(warStat->best_grade));
}

void BattleTargetSlot::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The deck is checked first, so its notice can appear even on an empty slot. A refused tap
  // leaves prev_page_key unchanged.
  if (!BattlePage::pvpDeckReady() || !stat) return;
  // The main scene comes back to the PvP season page after the battle.
  MapData::prev_page_key = "battle";
  BattlePage::startWar(stat->id);
}
