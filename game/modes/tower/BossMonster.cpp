/*
 * Fills or blanks the preview of one boss entry from an optional MonsterInfo. Build() leaves
 * background, art and name to Monster::showCard() and adds the frame and wave count itself;
 * without an entry it falls back to Clear(), so a reused preview keeps nothing of the former
 * floor.
 */
#include "modes/tower/BossMonster.h"

#include <string>

#include "campaign/Monster.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"

void BossMonster::registerType() {
  engine::ComponentRegistry::add<BossMonster>("BossMonster")
      .child("imgBg", &BossMonster::imgBg, "imgBg")
      .child("imgHero", &BossMonster::imgHero, "imgHero")
      .child("imgFrame", &BossMonster::imgFrame, "imgFrame")
      .child("textWave", &BossMonster::textWave, "textWave")
      .child("textName", &BossMonster::textName, "textName");
}

void BossMonster::Clear() {
  engine::setEnabled(imgBg, false);
  engine::setEnabled(imgHero, false);
  engine::setEnabled(imgFrame, false);
  engine::setText(textWave, "");
  engine::setText(textName, "");
}

void BossMonster::Build(const std::optional<MonsterInfo>& monsterInfo) {
  if (!monsterInfo) {
    Clear();
    return;
  }
  // An entry whose card the table lacks shows its wave count alone.
  Monster::showCard(*monsterInfo, imgBg.get(), imgHero.get(), textName.get());
  engine::setEnabled(imgFrame, true);
  // The count goes in front of a fixed word: a count of 3 reads "3 wave".
  engine::setText(textWave, std::to_string(monsterInfo->count) + " wave");
}
