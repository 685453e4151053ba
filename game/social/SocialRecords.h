#pragma once
// Registers the social subsystem's records: the ranking rows, the PvP
// war records and the guild records.

class SocialRecords {
public:
  static void install();
};
