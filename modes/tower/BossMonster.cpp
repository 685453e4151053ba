/*
 * Shows one monster as a framed card with its grade background, picture, name and wave count.
 * Build writes the texts directly and requests the two pictures, which arrive through
 * ImageLoader::procImgMain. Without monster info it empties the entry through Clear.
 */
#include "modes/tower/BossMonster.h"

#include <string>

#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "shell/ConstMsg.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

namespace {

// The target is tested before the count is raised, since a load counted without a request would
// never be finished.
void requestShown(const std::string& folder, const std::string& key, const std::string& ext,
                  engine::RawImage* target) {
  if (!target) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request(folder, key, ImageLoader::procImgMain, LoadTarget(target), ext);
}

}  // namespace

void BossMonster::registerType() {
  engine::ComponentRegistry::add<BossMonster>("BossMonster")
      .child("imgBg", &BossMonster::imgBg, "imgBg")
      .child("imgHero", &BossMonster::imgHero, "imgHero")
      .child("imgFrame", &BossMonster::imgFrame, "imgFrame")
      .child("textWave", &BossMonster::textWave, "textWave")
      .child("textName", &BossMonster::textName, "textName");
}

// Hides the images and blanks the texts but keeps the children, so the same entry can be built
// again later.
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
  if (const CardModel* card = monsterInfo->model.get()) {
    // The grade itself is the file key, so a card of grade 4 asks for "4" in "CardGradeBG" as a
    // jpg.
    requestShown("CardGradeBG", std::to_string(card->grade), "jpg", imgBg.get());
    requestShown("CardBase", card->getImage(false), "png", imgHero.get());
    engine::setText(textName, ConstMsg::getCardNameByGrade(card->GetName1(), card->grade));
  }
  // Outside the card test, so the frame and the count appear with or without a card; a count of 12
  // reads "12 wave".
  engine::setEnabled(imgFrame, true);
  engine::setText(textWave, std::to_string(monsterInfo->count) + " wave");
}
