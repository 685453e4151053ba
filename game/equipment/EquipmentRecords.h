#pragma once
// Registers the thirteen equipment records under "equipment".

class EquipmentRecords {
public:
  static void install();
};
