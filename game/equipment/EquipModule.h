#pragma once
// The equipment subsystem's one install call: the master-table setters of
// "equip", its parts of the login answer, the lookups and granting takers
// that the cards, battle, rewards, quests and stage screens read, and the
// equipment screens' components. The records themselves register with the
// battle's inputs (EquipmentRecords).

class EquipModule {
public:
  static void install();
  // The store, the actions' callbacks and the lobby's slots back to empty.
  static void reset();
};
