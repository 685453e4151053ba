/*
 * Registers the classic relation page's component types and clears Page_Relation::openPopup, a
 * static flag that outlives any single page object.
 */
#include "growth/relation/ClassicRelationScreens.h"

#include "growth/relation/GiftSlot.h"
#include "growth/relation/Page_Relation.h"
#include "growth/relation/VigorPanel.h"

void ClassicRelationScreens::registerTypes() {
  Page_Relation::registerType();
  GiftSlot::registerType();
  VigorPanel::registerType();
}

void ClassicRelationScreens::reset() {
  Page_Relation::openPopup = false;
}
