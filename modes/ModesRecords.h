#pragma once
// Registers the infinite-dungeon records this build already decodes.

class ModesRecords {
public:
  static void install();
};
