/*
 * Keeps the player's lords in an ordered table; both ways of filing go through setPlayerLord,
 * which drops null records, and the queries scan or look up that table.
 */
#include "growth/PlayerLordData.h"

engine::OrderedMap<std::int32_t, std::shared_ptr<PlayerLord>> PlayerLordData::playerLordDict;

void PlayerLordData::setData(const std::vector<std::shared_ptr<PlayerLord>>& data) {
  playerLordDict.clear();
  for (const auto& lord : data) setPlayerLord(lord);
}

void PlayerLordData::setPlayerLord(std::shared_ptr<PlayerLord> playerLord) {
  if (!playerLord) return;
  // Read before the call, since the move in its argument list could empty the pointer first.
  const std::int32_t id = playerLord->lord_id;
  playerLordDict.set(id, std::move(playerLord));
}

std::shared_ptr<PlayerLord> PlayerLordData::getPlayerLord(std::int32_t lordId) {
  const auto* lord = playerLordDict.get(lordId);
  return lord ? *lord : nullptr;
}

std::vector<std::shared_ptr<PlayerLord>> PlayerLordData::getOpenPlayerLords() {
  std::vector<std::shared_ptr<PlayerLord>> out;
  // Records are used without a null test, which holds as long as they are filed through
  // setPlayerLord.
  for (const auto& [id, lord] : playerLordDict)
    if (lord->open_state == 2) out.push_back(lord);
  return out;
}

bool PlayerLordData::hasCanOpenLord() {
  for (const auto& [id, lord] : playerLordDict)
    if (lord->open_state == 1) return true;
  return false;
}

std::shared_ptr<PlayerLord> PlayerLordData::getSelectPlayerLord() {
  for (const auto& [id, lord] : playerLordDict)
    if (lord->open_state == 2 && lord->selected == 1) return lord;
  return nullptr;
}
