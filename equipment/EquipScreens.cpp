#include "equipment/EquipScreens.h"

void EquipScreens::registerTypes() {}
