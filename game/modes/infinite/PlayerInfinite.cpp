/*
 * Maps the "player_infinite" record's fields for the Bean layer and runs the countdown to its buff
 * refresh. initTimer() starts the countdown from refresh_remain, tick() and complete() pass its
 * events on to InfiniteData, and Clear() ends it. The timer itself is built by the client and so
 * is absent from the mapped fields.
 */
#include "modes/infinite/PlayerInfinite.h"

#include "modes/infinite/InfiniteData.h"

void PlayerInfinite::init() {
  using M = PlayerInfinite;
  Bean::setBeanFieldData<M>(
      "player_infinite",
      { Bean::field("playerId", &M::playerId), Bean::field("status", &M::status),
        Bean::field("buf_group_id", &M::buf_group_id), Bean::field("buf1", &M::buf1),
        Bean::field("buf2", &M::buf2), Bean::field("buf3", &M::buf3),
        Bean::field("is_lock", &M::is_lock), Bean::field("cur_seq", &M::cur_seq),
        Bean::field("last_seq", &M::last_seq), Bean::field("cur_lvup_seq", &M::cur_lvup_seq),
        Bean::field("last_lvup_seq", &M::last_lvup_seq), Bean::field("refresh_at", &M::refresh_at),
        Bean::field("refresh_remain", &M::refresh_remain),
        Bean::field("refresh_cash", &M::refresh_cash),
        Bean::field("buf_refresh_count", &M::buf_refresh_count), Bean::field("rank", &M::rank),
        Bean::field("ladder", &M::ladder) });
}

void PlayerInfinite::initTimer() {
  timer.setTickCallback(TickGenerator::callback::bind(this, &PlayerInfinite::tick));
  timer.setCompleteCallback(TickGenerator::callback::bind(this, &PlayerInfinite::complete));
  // A remainder of 0 or less starts no countdown from here, though the callbacks are already in
  // place.
  if (refresh_remain > 0) timer.setCount(refresh_remain);
}

void PlayerInfinite::tick() {
  InfiniteData::updateBuf();
}

void PlayerInfinite::complete() {
  InfiniteData::completeBuf();
}

void PlayerInfinite::Clear() {
  // Both callbacks are bound to this record, so they are dropped with the countdown and cannot
  // reach it later.
  timer.setCount(-1);
  timer.setTickCallback({});
  timer.setCompleteCallback({});
}
