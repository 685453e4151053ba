#pragma once
// Registers the social subsystem's records: the ranking rows and the PvP
// war records.

class SocialRecords {
public:
  static void install();
};
