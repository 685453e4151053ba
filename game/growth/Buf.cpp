/*
 * Maps the buff records to their keys and runs the countdown of each held buff. initTimer puts a
 * reload request at the end and a notice on each beat, then starts the count from the time left;
 * Clear undoes all three. Buf and BufCard work alike but ask for different lists.
 */
#include "growth/Buf.h"

#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "shell/ClientTime.h"
#include "shell/L.h"

namespace {

// One shared completion handler per kind: delegates of the same function
// compare equal, whichever record holds them.
const int kBufToken = 0;
// The address is the identity given to the callback, not the value, so the two kinds need two
// objects even though both hold 0.
const int kBufCardToken = 0;

TickGenerator::callback bufReload() {
  return TickGenerator::callback(&kBufToken, [] { PlayerLogic::reqBufList(); });
}
TickGenerator::callback bufCardReload() {
  return TickGenerator::callback(&kBufCardToken, [] { PlayerLogic::reqBufCardList(); });
}

// An endAt of 0 returns before the clock is asked. Otherwise 60 seconds left sets the count to 60,
// and 0 or less starts nothing.
void startUntil(RemainTimer& timer, std::int64_t endAt) {
  if (endAt < 1) return;
  const std::int32_t left = ClientTime::getRemainTime(endAt);
  if (left > 0) timer.setCount(left);
}

void stop(RemainTimer& timer) {
  timer.setCount(0);
  timer.setCompleteCallback({});
  timer.setTickCallback({});
}

}  // namespace

void BufModel::init() {
  Bean::setBeanFieldData<BufModel>(
      "bufModel",
      { Bean::field("id", &BufModel::id), Bean::field("type", &BufModel::type),
        Bean::field("name", &BufModel::name), Bean::field("effect", &BufModel::effect),
        Bean::field("value", &BufModel::value), Bean::field("time", &BufModel::time),
        Bean::field("count", &BufModel::count), Bean::field("use_point", &BufModel::use_point),
        Bean::field("req_level", &BufModel::req_level), Bean::field("silver", &BufModel::silver) });
}

std::string BufModel::GetName() const {
  return L::get(name).value_or(name);
}

// The arguments fill the text by position, percent first and hours second; a key without a text is
// returned as it is.
std::string BufModel::getEffect(std::int32_t percent, std::int32_t hours) const {
  return L::get(effect, { std::to_string(percent), std::to_string(hours) }).value_or(effect);
}

void Buf::init() {
  Bean::setBeanFieldData<Buf>(
      "buf", { Bean::field("player_id", &Buf::player_id), Bean::field("buf_id", &Buf::buf_id),
               Bean::field("banq_id", &Buf::banq_id), Bean::field("end_at", &Buf::end_at) });
}

// Both callbacks are in place before the count is set, so no beat or end can pass without them.
void Buf::initTimer() {
  timer.setCompleteCallback(bufReload());
  timer.setTickCallback(TickGenerator::callback::bind(this, &Buf::tick));
  startUntil(timer, end_at);
}

void Buf::tick() {
  PlayerData::updateBuf();
}

void Buf::Clear() {
  stop(timer);
}

void BufCard::init() {
  Bean::setBeanFieldData<BufCard>(
      "buf_card",
      { Bean::field("player_id", &BufCard::player_id), Bean::field("buf_id", &BufCard::buf_id),
        Bean::field("card_id", &BufCard::card_id), Bean::field("end_at", &BufCard::end_at) });
}

void BufCard::initTimer() {
  timer.setCompleteCallback(bufCardReload());
  timer.setTickCallback(TickGenerator::callback::bind(this, &BufCard::tick));
  startUntil(timer, end_at);
}

void BufCard::tick() {
  PlayerData::updateCardBuf();
}

void BufCard::Clear() {
  stop(timer);
}
