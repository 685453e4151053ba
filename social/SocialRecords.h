#pragma once
// Registers the war and guild records this build already decodes.

class SocialRecords {
public:
  static void install();
};
