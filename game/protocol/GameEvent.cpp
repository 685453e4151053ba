/*
 * Maps the attributes of "event" records to GameEvent fields and computes the remaining time from
 * end_at.
 */
#include "protocol/GameEvent.h"

#include "shell/ClientTime.h"

void GameEvent::init() {
  Bean::setBeanFieldData<GameEvent>(
      "event",
      { Bean::field("id", &GameEvent::id), Bean::field("name", &GameEvent::name),
        Bean::field("title", &GameEvent::title), Bean::field("detail", &GameEvent::detail),
        Bean::field("type", &GameEvent::type), Bean::field("repeat", &GameEvent::repeat),
        Bean::field("value1", &GameEvent::value1), Bean::field("value2", &GameEvent::value2),
        Bean::field("banner1", &GameEvent::banner1), Bean::field("banner2", &GameEvent::banner2),
        Bean::field("start_at", &GameEvent::start_at), Bean::field("end_at", &GameEvent::end_at) });
}

void GameEvent::makeRemainTime() {
  // An end_at below 1 gives 0 without asking the clock. The result is a snapshot, so call this
  // again to refresh it.
  update_remain = end_at < 1 ? 0 : ClientTime::getRemainTime(end_at);
}
