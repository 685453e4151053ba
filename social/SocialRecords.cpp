/*
 * Hands GameData a "social" registration whose callback runs WarOppo::init.
 */
#include "social/SocialRecords.h"

#include "protocol/GameData.h"
#include "social/WarOppo.h"

void SocialRecords::install() {
  GameData::addRegistration("social", [] { WarOppo::init(); });
}
