/*
 * Registers the table that ties the warOppo record's keys to the members of this class, through
 * Bean.
 */
#include "social/WarOppo.h"

void WarOppo::init() {
  Bean::setBeanFieldData<WarOppo>(
      "warOppo",
      { Bean::field("id", &WarOppo::id), Bean::field("name", &WarOppo::name),
        Bean::field("level", &WarOppo::level), Bean::field("char_main", &WarOppo::char_main),
        Bean::field("war_key", &WarOppo::war_key), Bean::field("type", &WarOppo::type) });
}
