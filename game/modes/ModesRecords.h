#pragma once
// Registers the records of the tower, the expeditions and the infinite
// dungeons at start-up (registration "modes"). The older expedition's
// record registers only through its own init().

class ModesRecords {
public:
  static void install();
};
