/*
 * Ties each key of the "event_model" record to the EventModel member that holds it, in one Bean
 * field table; a member left out of the list has no key.
 */
#include "lobby/EventModel.h"

void EventModel::init() {
  Bean::setBeanFieldData<EventModel>(
      "event_model",
      { Bean::field("id", &EventModel::id), Bean::field("sub_id", &EventModel::sub_id),
        Bean::field("type", &EventModel::type), Bean::field("start_at", &EventModel::start_at),
        Bean::field("end_at", &EventModel::end_at), Bean::field("title", &EventModel::title),
        Bean::field("banner", &EventModel::banner), Bean::field("detail", &EventModel::detail),
        Bean::field("link", &EventModel::link) });
}
