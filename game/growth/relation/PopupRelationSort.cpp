/*
 * Turns a press on one of the panel's sort buttons into a sort order for the relation page. Each
 * handler passes its constant to choose, which needs the page that Clear stored beforehand.
 */
#include "growth/relation/PopupRelationSort.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiActions.h"
#include "growth/relation/Page_Relation_New.h"
#include "shell/SoundManager.h"

void PopupRelationSort::registerType() {
  engine::ComponentRegistry::add<PopupRelationSort>("PopupRelationSort");
  using P = PopupRelationSort;
  engine::UiActions::add<P>("onClickGradeHigh", &P::onClickGradeHigh);
  engine::UiActions::add<P>("onClickGradeLow", &P::onClickGradeLow);
  engine::UiActions::add<P>("onClickLevelHigh", &P::onClickLevelHigh);
  engine::UiActions::add<P>("onClickLevelLow", &P::onClickLevelLow);
  engine::UiActions::add<P>("onClickRelLevelHigh", &P::onClickRelLevelHigh);
  engine::UiActions::add<P>("onClickRelLevelLow", &P::onClickRelLevelLow);
}

// The page calls this from its own Clear, so PRN is set again with each rebuild of the list.
void PopupRelationSort::Clear(Page_Relation_New* page) {
  PRN = page;
}

void PopupRelationSort::Close() {
  object()->setActive(false);
}

// With a live page, the rebuild in setSortType already hides this panel through the page's Clear.
// Close also covers a page that is gone, when the press does nothing but close the panel.
void PopupRelationSort::choose(int sortType) {
  SoundManager::playSound(2, "click");
  if (Page_Relation_New* page = PRN.get()) page->setSortType(sortType);
  Close();
}

void PopupRelationSort::onClickGradeHigh() {
  choose(Page_Relation_New::GRADE_HIGH);
}
void PopupRelationSort::onClickGradeLow() {
  choose(Page_Relation_New::GRADE_LOW);
}
void PopupRelationSort::onClickLevelHigh() {
  choose(Page_Relation_New::LEVEL_HIGH);
}
void PopupRelationSort::onClickLevelLow() {
  choose(Page_Relation_New::LEVEL_LOW);
}
void PopupRelationSort::onClickRelLevelHigh() {
  choose(Page_Relation_New::REL_LEVEL_HIGH);
}
void PopupRelationSort::onClickRelLevelLow() {
  choose(Page_Relation_New::REL_LEVEL_LOW);
}

void GiftMat::registerType() {
  engine::ComponentRegistry::add<GiftMat>("GiftMat");
}
