/*
 * Fills a scroll list with copies of one template row each time the popup is enabled. The map from
 * grade number to row serves both to skip repeated grades and to find the rows again when Clear()
 * removes them.
 */
#include "social/GradeInfoPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "social/GradeInfoItem.h"
#include "social/WarData.h"
#include "social/WarGrade.h"
#include "title/TextureLoader.h"

void GradeInfoPopup::registerType() {
  engine::ComponentRegistry::add<GradeInfoPopup>("GradeInfoPopup")
      .field("stageItem", &GradeInfoPopup::stageItem)
      .field("scrollContent", &GradeInfoPopup::scrollContent);
  engine::UiActions::add<GradeInfoPopup>("onClose", &GradeInfoPopup::onClose);
}

void GradeInfoPopup::onEnable() {
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  Clear();
  engine::Object* source = stageItem.get();
  engine::Object* parent = scrollContent.get();
  if (source && parent) {
    for (const auto& grade : WarData::getWarGradeList()) {
      // The first entry of a grade wins; a later one with the same number gets no row.
      if (!grade || curStageItem.count(grade->grade)) continue;
      engine::Object* row = engine::Object::instantiate(*source, parent);
      if (!row) break;
      // Switched on explicitly, since the template itself is switched off at the end of each
      // showing.
      row->setActive(true);
      if (auto* item = row->getComponent<GradeInfoItem>()) item->Build(*grade);
      row->setLocalScale({ 1, 1, 1 });
      const engine::Vec3 at = row->localPosition();
      row->setLocalPosition({ at.x, at.y, 0 });
      curStageItem[grade->grade] = row;
    }
  }
  engine::setActive(stageItem, false);
  TextureLoader::loadComplete();
}

void GradeInfoPopup::Clear() {
  // A row whose object is already gone yields null and is skipped.
  for (auto& [grade, row] : curStageItem)
    if (engine::Object* o = row.get()) engine::destroy(o);
  curStageItem.clear();
}

void GradeInfoPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* p = basePopup.get()) p->closePopup();
}
