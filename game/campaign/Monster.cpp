/*
 * Fills or blanks one enemy tile from a MonsterInfo. Build drives the work: it hands the picture
 * and name targets to showCard, which reads the entry's card row and issues the texture requests,
 * then writes the count and level itself.
 */
#include "campaign/Monster.h"

#include <string>

#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "shell/ConstMsg.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void requestShown(const std::string& folder, const std::string& key, const std::string& ext,
                  engine::RawImage* target) {
  // A missing target returns before reqCount is raised, so the count grows only together with a
  // real request.
  if (!target) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request(folder, key, ImageLoader::procImgMain, LoadTarget(target), ext);
}

}  // namespace

void Monster::registerType() {
  engine::ComponentRegistry::add<Monster>("Monster")
      .child("imgBg", &Monster::imgBg, "imgBg")
      .child("imgHero", &Monster::imgHero, "imgHero")
      .child("imgFrame", &Monster::imgFrame, "imgFrame")
      .child("textCount", &Monster::textCount, "textCount")
      .child("textLevel", &Monster::textLevel, "textLevel")
      .child("textName", &Monster::textName, "textName");
}

void Monster::Clear() {
  engine::setEnabled(imgBg, false);
  engine::setEnabled(imgHero, false);
  engine::setEnabled(imgFrame, false);
  engine::setText(textCount, "");
  engine::setText(textLevel, "");
  engine::setText(textName, "");
}

// Uses no tile of its own, so another panel can pass its own targets, and any of the three may be
// null.
void Monster::showCard(const MonsterInfo& monsterInfo, engine::RawImage* bg, engine::RawImage* hero,
                       engine::Text* name) {
  const CardModel* card = monsterInfo.model.get();
  if (!card) return;
  requestShown("CardGradeBG", std::to_string(card->grade), "jpg", bg);
  requestShown("CardBase", card->getImage(false), "png", hero);
  if (name) name->setText(ConstMsg::getCardNameByGrade(card->GetName1(), card->grade));
}

// No entry blanks the tile and stops. Otherwise a count of 3 at level 12 is written as "X3" and
// "LV 12".
void Monster::Build(const std::optional<MonsterInfo>& monsterInfo) {
  if (!monsterInfo) {
    Clear();
    return;
  }
  showCard(*monsterInfo, imgBg.get(), imgHero.get(), textName.get());
  engine::setEnabled(imgFrame, true);
  engine::setText(textCount, "X" + std::to_string(monsterInfo->count));
  engine::setText(textLevel, "LV " + std::to_string(monsterInfo->level));
}
