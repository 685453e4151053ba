/*
 * Draws one grade's emblem from the picture loader and the grade table. Build may be called again
 * and again on the same icon: it hides the old picture, requests the new one, then sets the name
 * and the points.
 */
#include "social/BattleGradeIcon.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "social/WarData.h"
#include "social/WarGrade.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

void BattleGradeIcon::registerType() {
  engine::ComponentRegistry::add<BattleGradeIcon>("BattleGradeIcon")
      .child("imgGradeIcon", &BattleGradeIcon::imgGradeIcon, "imgGradeIcon")
      .child("imgGradeBack", &BattleGradeIcon::imgGradeBack, "imgGradeBack")
      .child("gradeName", &BattleGradeIcon::gradeName, "gradeName")
      .field("textExp", &BattleGradeIcon::textExp);
}

void BattleGradeIcon::bindExp() {
  // A handle set by the scene wins over the child path.
  if (textExp) return;
  if (engine::Object* o = object()->tryFind("imgGradeBack/textExp"))
    textExp = o->getComponent<engine::Text>();
}

void BattleGradeIcon::OnClear() {
  // Only the picture is hidden; name and points stay until the next Build.
  engine::setActive(imgGradeIcon, false);
}

void BattleGradeIcon::Build(int grade, int exp) {
  bindExp();
  OnClear();
  engine::setActive(imgGradeIcon, true);
  if (engine::RawImage* icon = imgGradeIcon.get()) {
    // Shown once the picture has arrived.
    icon->setEnabled(false);
    TextureLoader::reqCount += 1;
    TextureLoader::request("BattleGrade", std::to_string(grade), ImageLoader::procImgMain,
                           LoadTarget(icon), "png");
  }
  const auto row = WarData::getWarGradeModel(grade);
  engine::setText(gradeName, row ? row->GetName() : std::string());
  // The top grade shows no points, so exp goes unused here.
  if (WarData::isMaxGrade(grade)) {
    engine::setActive(imgGradeBack, false);
    return;
  }
  engine::setActive(imgGradeBack, true);
  // Zero is a valid figure and is drawn as "0".
  if (exp >= 0) engine::setText(textExp, std::to_string(exp));
}
