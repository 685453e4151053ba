#include "growth/GrowthScreens.h"

#include "growth/relation/RelationScreens.h"

void GrowthScreens::install() {
  RelationScreens::install();
}

void GrowthScreens::reset() {
  RelationScreens::reset();
}
