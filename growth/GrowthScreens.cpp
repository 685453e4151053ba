/*
 * Passes install and reset on, first to the relation screens and then to the classic relation
 * screens.
 */
#include "growth/GrowthScreens.h"

#include "growth/relation/ClassicRelationScreens.h"
#include "growth/relation/RelationScreens.h"

void GrowthScreens::install() {
  RelationScreens::install();
  ClassicRelationScreens::registerTypes();
}

void GrowthScreens::reset() {
  RelationScreens::reset();
  ClassicRelationScreens::reset();
}
