/*
 * Hands GameData a callback named "equipment" that sets up the Equip record.
 */
#include "equipment/EquipmentRecords.h"

#include "equipment/Equip.h"
#include "protocol/GameData.h"

void EquipmentRecords::install() {
  GameData::addRegistration("equipment", [] { Equip::init(); });
}
