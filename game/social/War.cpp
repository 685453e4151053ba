/*
 * Ties each field name of the "war" record to the War member that holds it.
 */
#include "social/War.h"

void War::init() {
  Bean::setBeanFieldData<War>(
      "war", { Bean::field("key", &War::key), Bean::field("state", &War::state),
               Bean::field("time1", &War::time1), Bean::field("time2", &War::time2),
               Bean::field("time3", &War::time3), Bean::field("time4", &War::time4) });
}
