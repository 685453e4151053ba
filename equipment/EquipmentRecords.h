#pragma once
// Registers the equipment records this build already decodes.

class EquipmentRecords {
public:
  static void install();
};
