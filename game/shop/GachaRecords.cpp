/*
 * Turns the gacha's text-coded record fields into values and registers the record fields with
 * Bean. Pool and cost names are looked up in fixed tables, and position lists are split by
 * parseRevealTokens, which GachaLogic uses for cards and GachaReward for its own code. A
 * GachaReward works in two steps: setTotalCountByIndex parses gacha_code into counts, and
 * checkIndex and getTotalAmount then answer from them.
 */
#include "shop/GachaRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/GradeModel.h"
#include "engine/core/Console.h"
#include "engine/io/Numbers.h"
#include "rewards/RewardItem.h"
#include "shell/ClientTime.h"
#include "shell/L.h"

namespace {

// Compares the whole text with upper and lower case distinct, so "card" is found and "Card" is
// not. N is deduced from the table, so a new row needs no other change here.
template <class E, std::size_t N>
std::optional<E> named(std::string_view name, const std::pair<const char*, E> (&members)[N]) {
  for (const auto& [text, member] : members)
    if (name == text) return member;
  return std::nullopt;
}

constexpr std::pair<const char*, POOL_TYPE> kPools[] = {
  { "card", POOL_TYPE::card },
  { "skill", POOL_TYPE::skill },
  { "eventCard", POOL_TYPE::eventCard },
  { "tutorial", POOL_TYPE::tutorial },
  { "reward", POOL_TYPE::reward },
};
constexpr std::pair<const char*, GACHA_COST_TYPE> kCosts[] = {
  { "cash_item", GACHA_COST_TYPE::cash_item },
  { "point", GACHA_COST_TYPE::point },
  { "silver", GACHA_COST_TYPE::silver },
};

}  // namespace

std::optional<POOL_TYPE> poolTypeNamed(std::string_view name) { return named(name, kPools); }
std::optional<GACHA_COST_TYPE> costTypeNamed(std::string_view name) { return named(name, kCosts); }

// Splits at blanks and reads each piece on its own, so one bad piece does not cost the others. The
// text "3 4_2 x" gives a count of 3 without a position, then count 2 at position 4, and logs "x".
// Zero and negative counts are passed on; the callers filter them.
std::vector<RevealToken> parseRevealTokens(std::string_view text, std::string_view what) {
  std::vector<RevealToken> tokens;
  std::size_t from = 0;
  // The last token sets from to size + 1, which ends the loop; an empty text makes one pass with
  // an empty token and returns nothing.
  while (from <= text.size()) {
    // Without a further blank find returns npos, which min cuts down to the end of the text.
    const std::size_t to = std::min(text.find(' ', from), text.size());
    const std::string_view token = text.substr(from, to - from);
    from = to + 1;
    // Doubled, leading or trailing blanks yield empty tokens, which are dropped without a log
    // entry.
    if (token.empty()) continue;
    RevealToken t;
    std::optional<std::int32_t> count;
    if (const std::size_t bar = token.find('_'); bar != std::string_view::npos) {
      t.position = engine::numbers::parseInt(token.substr(0, bar));
      count = engine::numbers::parseInt(token.substr(bar + 1));
      // A broken position discards the count too; otherwise "x_2" would pass for a plain count of
      // 2 and be placed somewhere it was not meant for.
      if (!t.position) count.reset();
    } else {
      count = engine::numbers::parseInt(token);
    }
    if (!count) {
      engine::Console::warning(std::string(what) + ": reveal token \"" + std::string(token) +
                               "\" is no number; skipped");
      continue;
    }
    t.count = *count;
    tokens.push_back(t);
  }
  return tokens;
}

POOL_TYPE GachaModel::GetGachaPoolType() const {
  return poolTypeNamed(pool_type).value_or(POOL_TYPE::card);
}

GACHA_COST_TYPE GachaModel::GetGachaCostType() const {
  return costTypeNamed(costType).value_or(GACHA_COST_TYPE::cash_item);
}

std::string GachaModel::GetDesc() const { return L::get(desc).value_or(desc); }

// The literal text "null" counts as no link, just like an empty one.
bool GachaModel::hasDetail() const { return !detail_link.empty() && detail_link != "null"; }

void GachaModel::init() {
  using F = GachaModel;
  Bean::setBeanFieldData<F>(
      "gachaModel",
      { Bean::field("id", &F::id), Bean::field("add_id", &F::add_id), Bean::field("type", &F::type),
        Bean::field("pool_type", &F::pool_type), Bean::field("seq", &F::seq),
        Bean::field("name", &F::name), Bean::field("desc", &F::desc),
        Bean::field("image", &F::image), Bean::field("costType", &F::costType),
        Bean::field("value", &F::value), Bean::field("free_type", &F::free_type),
        Bean::field("gacha_point", &F::gacha_point),
        Bean::field("detail_link", &F::detail_link) });
}

// The two times are handled independently, and a negative one is passed over like 0. The seconds
// are worked out at the moment of the call, so they need another call to stay current.
void PlayerGacha::makeRemainTime() {
  if (refresh1_at > 0) refresh1_remain = ClientTime::getRemainTime(refresh1_at);
  if (refresh2_at > 0) refresh2_remain = ClientTime::getRemainTime(refresh2_at);
}

// The two remain fields are not registered here, as makeRemainTime derives them from refresh1_at
// and refresh2_at.
void PlayerGacha::init() {
  using F = PlayerGacha;
  Bean::setBeanFieldData<F>(
      "player_gacha",
      { Bean::field("point1", &F::point1), Bean::field("free1", &F::free1),
        Bean::field("free2", &F::free2), Bean::field("refresh1_at", &F::refresh1_at),
        Bean::field("refresh2_at", &F::refresh2_at), Bean::field("reward_point", &F::reward_point),
        Bean::field("gacha_point", &F::gacha_point),
        Bean::field("gacha_point_skill", &F::gacha_point_skill),
        Bean::field("gacha_point_reward", &F::gacha_point_reward),
        Bean::field("reward_gacha_point", &F::reward_gacha_point),
        Bean::field("reward_gacha_point_skill", &F::reward_gacha_point_skill),
        Bean::field("reward_gacha_point_reward", &F::reward_gacha_point_reward),
        Bean::field("event_point", &F::event_point),
        Bean::field("reward_event_point", &F::reward_event_point),
        Bean::field("hero_point", &F::hero_point), Bean::field("next_hero", &F::next_hero) });
}

void PlayerGachaMileage::init() {
  using F = PlayerGachaMileage;
  Bean::setBeanFieldData<F>("player_gacha_mileage",
                            { Bean::field("player_id", &F::player_id),
                              Bean::field("mileage_id", &F::mileage_id),
                              Bean::field("point", &F::point) });
}

void GachaMileageModel::init() {
  using F = GachaMileageModel;
  Bean::setBeanFieldData<F>(
      "gachaMileageModel",
      { Bean::field("id", &F::id), Bean::field("name", &F::name),
        Bean::field("mileage1", &F::mileage1), Bean::field("reward1", &F::reward1),
        Bean::field("mileage2", &F::mileage2), Bean::field("reward2", &F::reward2),
        Bean::field("mileage3", &F::mileage3), Bean::field("reward3", &F::reward3),
        Bean::field("detail", &F::detail) });
}

void HeroMileageModel::init() {
  using F = HeroMileageModel;
  Bean::setBeanFieldData<F>("heroMileageModel",
                            { Bean::field("id", &F::id), Bean::field("card_id", &F::card_id),
                              Bean::field("point", &F::point) });
}

void HeroMileagePointModel::init() {
  using F = HeroMileagePointModel;
  Bean::setBeanFieldData<F>("heroMileagePointModel",
                            { Bean::field("id", &F::id), Bean::field("name", &F::name),
                              Bean::field("point", &F::point) });
}

// Clearing first makes repeated calls harmless. A gacha_code of "7 2_1" gives 7 at -1 and 1 at
// position 2.
void GachaReward::setTotalCountByIndex() {
  totalCountByIndex.clear();
  // Set even when the code yields no counts: it records that parsing took place, not that
  // something was found.
  m_built = true;
  for (const RevealToken& t : parseRevealTokens(gacha_code, "gacha_reward"))
    if (t.count > 0) totalCountByIndex.set(t.position.value_or(-1), t.count);
}

// Being const, it cannot build the counts itself and answers false until setTotalCountByIndex has
// run.
bool GachaReward::checkIndex(std::int32_t index) const {
  return m_built && totalCountByIndex.contains(index);
}

// For "Card" the amount depends on the position: a grade row paying 50 with a count of 3 there
// gives 150. Other types return before the counts are looked at, so index has no effect on them.
std::int32_t GachaReward::getTotalAmount(std::int32_t index) const {
  if (type != "Card") return amount;
  const std::int32_t* count = totalCountByIndex.get(index);
  auto model = CardData::getModel(card_id);
  auto grade = model ? CardData::GetCardMaxModel(model->getType(), model->grade) : nullptr;
  // A position without a count, an unknown card or a missing grade row all give 0 instead of
  // failing.
  if (!count || !grade) return 0;
  // Both factors come from the server: a hostile pair must not overflow.
  const std::int64_t total = std::int64_t { grade->gacha_reward_amount } * *count;
  // The 64-bit product of two 32-bit factors cannot overflow, so clamping comes after it:
  // 2000000000 times 2 is 4000000000 and is returned as 2147483647.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Carries the record's own amount, without the per-position count that getTotalAmount applies to
// "Card".
std::shared_ptr<RewardItem> GachaReward::GetRewardItem() const {
  return std::make_shared<RewardItem>(type, id, amount);
}

// The parsed counts are not registered, so a freshly read reward has only its gacha_code until
// setTotalCountByIndex is called.
void GachaReward::init() {
  using F = GachaReward;
  Bean::setBeanFieldData<F>("gacha_reward",
                            { Bean::field("card_id", &F::card_id), Bean::field("type", &F::type),
                              Bean::field("id", &F::id), Bean::field("amount", &F::amount),
                              Bean::field("gacha_code", &F::gacha_code) });
}
