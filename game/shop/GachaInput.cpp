/*
 * Keeps the draw's cards and extra rewards in two static containers, filled from a server answer.
 * Cards are looked up in the card store by id rather than taken from the answer, so CardData must
 * receive the answer's list before addGachaCard runs.
 */
#include "shop/GachaInput.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "engine/core/Console.h"
#include "shop/GachaData.h"
#include "shop/GachaRecords.h"

std::vector<std::shared_ptr<Card>> GachaInput::cardList;
engine::OrderedMap<std::int32_t, std::shared_ptr<GachaReward>> GachaInput::gachaRewards;

void GachaInput::initCardList() { cardList = {}; }

void GachaInput::addGachaCard(const std::shared_ptr<Card>& c, std::int32_t count) {
  if (!c || !GachaData::gachaCallback) return;
  auto stored = CardData::get(c->card_id, true);
  if (!stored) {
    engine::Console::warning("drawn card " + std::to_string(c->card_id) +
                             " is not in the card store; not shown");
    return;
  }
  if (count < 1) return;
  stored->gacha_count = count;
  cardList.push_back(std::move(stored));
}

void GachaInput::initGachaRewards() { gachaRewards.clear(); }

void GachaInput::AddGachaReward(const std::vector<std::shared_ptr<GachaReward>>& data) {
  for (const auto& reward : data) {
    if (!reward) continue;
    // The counts must be built before they are read below; a gacha_code of "2_1 5_3" then files
    // this same reward object under 2 and 5.
    reward->setTotalCountByIndex();
    for (const auto& [position, count] : reward->getTotalCountIndex())
      gachaRewards.insert(position < 0 ? 0 : position, reward);
  }
}

void GachaInput::reset() {
  cardList = {};
  gachaRewards.clear();
}
