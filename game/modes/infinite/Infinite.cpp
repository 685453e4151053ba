/*
 * Registers the clear record's fields with Bean by name, so a record can be filled from data.
 */
#include "modes/infinite/Infinite.h"

void Infinite::init() {
  using M = Infinite;
  Bean::setBeanFieldData<M>(
      "infinite", { Bean::field("playerId", &M::playerId), Bean::field("seq", &M::seq),
                    Bean::field("count", &M::count), Bean::field("clear_time", &M::clear_time),
                    Bean::field("clear_at", &M::clear_at) });
}
