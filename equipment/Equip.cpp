/*
 * Maps the field names of an "equip" record to Equip's members; a new member needs an entry here
 * to be decoded by name.
 */
#include "equipment/Equip.h"

void Equip::init() {
  Bean::setBeanFieldData<Equip>(
      "equip", { Bean::field("id", &Equip::id), Bean::field("equip_id", &Equip::equip_id),
                 Bean::field("card_id", &Equip::card_id), Bean::field("enhance", &Equip::enhance),
                 Bean::field("trait", &Equip::trait), Bean::field("trait2", &Equip::trait2),
                 Bean::field("add_value", &Equip::add_value) });
}
