/*
 * Gives GameData one function under the key "equipment" that calls init on the equipment models
 * and the player's equipment records in a fixed order; GameData decides when it runs.
 */
#include "equipment/EquipmentRecords.h"

#include "equipment/Equip.h"
#include "equipment/EquipModel.h"
#include "equipment/EquipPlayerRecords.h"
#include "protocol/GameData.h"

void EquipmentRecords::install() {
  GameData::addRegistration("equipment", [] {
    Equip::init();
    EquipModel::init();
    EnhanceModel::init();
    EquipMaterialModel::init();
    EquipRandomTable::init();
    SmithModel::init();
    SmithLevelModel::init();
    ProduceSlotCost::init();
    EquipGradeNum::init();
    Produce::init();
    PlayerEquipMaterial::init();
    PlayerProduceCount::init();
    PlayerSmith::init();
  });
}
