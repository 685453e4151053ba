/*
 * Turns the raw numbers of one owned card into answers for screens and rules: images, bonuses,
 * talents, progress towards the next grade and reward counts. init() links the server record's
 * names to the fields; the other methods combine those fields with master rows that CardData finds
 * by card_id, or with functions plugged into CardHooks. procEquipStat and procTraitStr store their
 * results in the card, so they must run again after the equipment ids or talent strings change. A
 * missing row or hook gives an empty or zero answer.
 */
#include "cards/Card.h"

#include <array>

#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "engine/io/Numbers.h"

// Fields left out of this list, such as link, is_new, is_exist and the add totals, are not filled
// from the record; client code sets them.
void Card::init() {
  using C = Card;
  Bean::setBeanFieldData<C>(
      "card", { Bean::field("card_id", &C::card_id),
                Bean::field("level", &C::level),
                Bean::field("exp", &C::exp),
                Bean::field("grade", &C::grade),
                Bean::field("awake", &C::awake),
                Bean::field("old_exp", &C::old_exp),
                Bean::field("next_exp", &C::next_exp),
                Bean::field("prev_exp", &C::prev_exp),
                Bean::field("up_cost", &C::up_cost),
                Bean::field("expup_cost", &C::expup_cost),
                Bean::field("grade_up_cost", &C::grade_up_cost),
                Bean::field("relation_level", &C::relation_level),
                Bean::field("is_fav", &C::is_fav),
                Bean::field("gacha", &C::gacha),
                Bean::field("relation_next", &C::relation_next),
                Bean::field("relation_prev", &C::relation_prev),
                Bean::field("relation_exp", &C::relation_exp),
                Bean::field("trait1", &C::trait1),
                Bean::field("trait2", &C::trait2),
                Bean::field("trait3", &C::trait3),
                Bean::field("trait4", &C::trait4),
                Bean::field("trait1_level", &C::trait1_level),
                Bean::field("trait2_level", &C::trait2_level),
                Bean::field("trait3_level", &C::trait3_level),
                Bean::field("trait4_level", &C::trait4_level),
                Bean::field("status", &C::status),
                Bean::field("trait_type", &C::trait_type),
                Bean::field("trait_base", &C::trait_base),
                Bean::field("trait_lock", &C::trait_lock),
                Bean::field("status_lock", &C::status_lock),
                Bean::field("reinforce", &C::reinforce),
                Bean::field("nnext_exp", &C::nnext_exp),
                Bean::field("synthesis", &C::synthesis),
                Bean::field("syn_reward", &C::syn_reward),
                Bean::field("equip1", &C::equip1),
                Bean::field("equip2", &C::equip2),
                Bean::field("equip3", &C::equip3),
                Bean::field("relation_event", &C::relation_event),
                Bean::field("skill_cond_id", &C::skill_cond_id),
                Bean::field("costume", &C::costume),
                Bean::field("is_deleted", &C::is_deleted),
                Bean::field("piece", &C::piece),
                Bean::field("duplicate_card_reward_amount", &C::duplicate_card_reward_amount) });
}

std::shared_ptr<CardModel> Card::model() const {
  return CardData::getModel(card_id);
}

// Empty for cards whose master type is not army and for ids without rows, so comparing the result
// with a type word simply fails.
std::string Card::getArmyType() const {
  auto m = model();
  if (!m || m->type != "army") return {};
  auto army = CardData::getArmyModel(card_id);
  return army ? army->type : std::string();
}

// For army cards a known costume row wins over the army row's image; other kinds use the image of
// the master row.
std::string Card::getImage() const {
  auto m = model();
  if (!m) return {};
  if (m->type != "army") return m->image;
  const CardHooks& hooks = CardHooks::get();
  if (hooks.getCostumeModel) {
    if (auto costumeRow = hooks.getCostumeModel(costume)) return costumeRow->cos_image;
  }
  auto army = CardData::getArmyModel(card_id);
  return army ? army->image : std::string();
}

// Adds the value of each bonus slot whose name equals idxBonus: two slots of that name with values
// 5 and 3 give 8.
float Card::getCostumeStat(int cosId, const std::string& idxBonus) const {
  const CardHooks& hooks = CardHooks::get();
  auto c = hooks.getCostumeModel ? hooks.getCostumeModel(cosId) : std::nullopt;
  if (!c) return 0;
  float sum = 0;
  if (c->cos_bonus1 && *c->cos_bonus1 == idxBonus) sum += c->value1;
  if (c->cos_bonus2 && *c->cos_bonus2 == idxBonus) sum += c->value2;
  if (c->cos_bonus3 && *c->cos_bonus3 == idxBonus) sum += c->value3;
  return sum;
}

void Card::procEquipStat(bool isPvp) {
  // The totals start from zero, or a second call would add the same equipment again.
  addAtk = 0;
  addDef = 0;
  addHp = 0;
  const CardHooks& hooks = CardHooks::get();
  for (int equipId : { equip1, equip2, equip3 }) {
    // Ids of zero or less are skipped as empty slots.
    if (equipId <= 0 || !hooks.findEquip) continue;
    auto piece = hooks.findEquip(equipId, isPvp);
    if (!piece) continue;
    if (piece->effect_type == 1)
      addAtk += piece->add_value;
    else if (piece->effect_type == 2)
      addDef += piece->add_value;
    else if (piece->effect_type == 3)
      addHp += piece->add_value;
  }
}

namespace {

// Calls f with the position and parsed id of each comma-separated piece. An empty piece still uses
// up its position, so "5,,7" gives (0, 5) and (2, 7).
template <class F>
void forEachId(const std::string& text, F&& f) {
  std::size_t start = 0;
  int i = 0;
  while (start <= text.size()) {
    std::size_t at = text.find(',', start);
    if (at == std::string::npos) at = text.size();
    const std::string_view piece = std::string_view(text).substr(start, at - start);
    if (!piece.empty()) f(i, engine::numbers::parseInt(piece));
    ++i;
    // After the last piece this steps past the end of the text, which ends the loop.
    start = at + 1;
  }
}

}  // namespace

// Base ids take keys from 1 and locked ids keys from 4: base "11,12,13" with lock "21" fills keys
// 1 to 4.
void Card::procTraitStr() {
  traitChkDic.clear();
  auto store = [this](int key, std::optional<int> traitId) {
    traitChkDic.set(key, traitId ? CardData::getTraitModel(*traitId) : nullptr);
  };
  if (!trait_base.empty()) forEachId(trait_base, [&](int i, auto id) { store(i + 1, id); });
  if (!trait_lock.empty()) forEachId(trait_lock, [&](int i, auto id) { store(i + 4, id); });
}

// Reads one digit at a zero-based position: "021" at 1 gives 2. Positions outside the text and
// characters that are not digits give 0.
int Card::getSatusLockInfo(int idx) const {
  if (status_lock.empty() || idx < 0 || static_cast<std::size_t>(idx) >= status_lock.size())
    return 0;
  const char c = status_lock[static_cast<std::size_t>(idx)];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// index counts from 1, unlike the position in getSatusLockInfo.
int Card::GetTraitId(int index) const {
  switch (index) {
    case 1:
      return trait1;
    case 2:
      return trait2;
    case 3:
      return trait3;
    case 4:
      return trait4;
    default:
      return 0;
  }
}

int Card::GetTraitLevel(int index) const {
  int level = 1;
  switch (index) {
    case 1:
      level = trait1_level;
      break;
    case 2:
      level = trait2_level;
      break;
    case 3:
      level = trait3_level;
      break;
    case 4:
      level = trait4_level;
      break;
    default:
      return 1;
  }
  // A stored level below 1 reads as 1, the same answer an unknown slot gets.
  return level < 1 ? 1 : level;
}

// Both sums contain the prices of the lower grades, so the test comes down to piece covering the
// price of the current grade. With prices 10 and 20 for grades 1 and 2, a grade 2 card with 20
// pieces passes, since 20 + 10 reaches 30.
bool Card::checkGradeUpEnable() const {
  auto m = model();
  const int t = m ? m->getType() : 0;
  if (grade >= CardData::GetCardMaxGrade(t)) return false;
  return piece + CardData::getCardPieceForGrade(t, grade) >=
         CardData::getCardPieceForGrade(t, grade + 1);
}

// From level 2 on, the exp that belongs to earlier levels is taken off: exp 130 with prev_exp 100
// gives 30.
int Card::getRealCount() const {
  return level < 2 ? exp : exp - prev_exp;
}

// The count is the exp gained since old_exp, plus one when the card is not held or is flagged
// deleted: 12 against 10 gives 2, or 3 for such a card.
RewardItem Card::getRewardItem() const {
  int count = exp - old_exp;
  if (!CardData::get(card_id, true)) count += 1;
  return RewardItem("Card", card_id, count);
}
