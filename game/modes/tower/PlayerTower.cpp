/*
 * Decodes the tower record and derives from it the ranking by rank, the buff lines and the NPC
 * offer. setData fills the bound fields and the ranking, but not the buff lines or the offer:
 * makeBufStr and makeSelectNpc build those from the current fields, so they have to run again
 * after new data for the derived values to match. Both look up NPC rows through TowerLogic, log a
 * warning when a row is missing and carry on with the next entry.
 */
#include "modes/tower/PlayerTower.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/io/Numbers.h"
#include "modes/TextPieces.h"
#include "modes/tower/TowerLogic.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/PlayerText.h"

namespace {

// Replaces each occurrence from left to right. The search resumes behind the inserted text, so a
// replacement that itself contains the pattern is not expanded again. The pattern must not be
// empty, as an empty one matches at every position and the loop would not end.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// Binds the record's field names to the members. A new field needs a line here as well as its
// member, or decoding leaves the member at its default.
void PlayerTower::init() {
  using M = PlayerTower;
  Bean::setBeanFieldData<M>("player_tower", { Bean::field("status", &M::status),
                                              Bean::field("start", &M::start),
                                              Bean::field("last_seq", &M::last_seq),
                                              Bean::field("cur_seq", &M::cur_seq),
                                              Bean::field("key_point", &M::key_point),
                                              Bean::field("reward_chk", &M::reward_chk),
                                              Bean::field("money", &M::money),
                                              Bean::field("org_money", &M::org_money),
                                              Bean::field("init_at", &M::init_at),
                                              Bean::field("ladder", &M::ladder),
                                              Bean::field("npc_count", &M::npc_count),
                                              Bean::field("select_npc", &M::select_npc),
                                              Bean::field("buf1_type", &M::buf1_type),
                                              Bean::field("buf1_value", &M::buf1_value),
                                              Bean::field("buf2_type", &M::buf2_type),
                                              Bean::field("buf2_value", &M::buf2_value),
                                              Bean::field("buf3_type", &M::buf3_type),
                                              Bean::field("buf3_value", &M::buf3_value),
                                              Bean::field("buf4_type", &M::buf4_type),
                                              Bean::field("buf4_value", &M::buf4_value),
                                              Bean::field("buf5_type", &M::buf5_type),
                                              Bean::field("buf5_value", &M::buf5_value),
                                              Bean::field("buf6_type", &M::buf6_type),
                                              Bean::field("buf6_value", &M::buf6_value),
                                              Bean::field("result_type", &M::result_type),
                                              Bean::field("result_value", &M::result_value),
                                              Bean::field("clear", &M::clear),
                                              Bean::field("reward", &M::reward),
                                              Bean::field("last_enhance", &M::last_enhance) });
}

// The result is that of the plain fields alone; a missing ranking list does not turn it into a
// failure.
bool PlayerTower::setData(engine::xml::Node element) {
  const bool ok = Bean::setData(element);
  const engine::xml::Node list = engine::xml::firstChild(element, "rank_item_list");
  const BeanClass* itemClass = Bean::classOf<RankItem>();
  if (!list || !itemClass) return ok;
  std::vector<std::shared_ptr<RankItem>> items;
  for (engine::xml::Node row : engine::xml::elements(list)) {
    // Other elements inside the list are passed over, so they neither fail the decode nor add an
    // empty rank.
    if (std::string_view(row.name()) != "rank_item") continue;
    auto item = std::make_shared<RankItem>();
    Bean::decodeAs(*item, *itemClass, row);
    items.push_back(std::move(item));
  }
  // A list without rows keeps the ranking already held, just as a record without a list does; a
  // list with rows replaces it whole.
  if (!items.empty()) setItemList(items);
  return ok;
}

void PlayerTower::setItemList(const std::vector<std::shared_ptr<RankItem>>& list) {
  listRankItemDict.clear();
  for (const auto& item : list) setOne(item);
}

// Null items are ignored. When two items share a rank, the later one replaces the earlier.
void PlayerTower::setOne(std::shared_ptr<RankItem> item) {
  if (!item) return;
  const std::int32_t rank = item->rank;
  listRankItemDict[rank] = std::move(item);
}

std::shared_ptr<RankItem> PlayerTower::getItemOne(std::int32_t rank) const {
  // find rather than operator[], which would insert a null item for an unknown rank and could not
  // be used in a const method.
  const auto it = listRankItemDict.find(rank);
  return it == listRankItemDict.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<RankItem>> PlayerTower::getItemList() const {
  std::vector<std::shared_ptr<RankItem>> out;
  out.reserve(listRankItemDict.size());
  for (const auto& [rank, item] : listRankItemDict) out.push_back(item);
  return out;
}

std::string PlayerTower::getRankName(std::int32_t rank) const {
  const auto item = getItemOne(rank);
  return item ? PlayerText::defuse(item->name, PlayerText::kNameChars) : std::string();
}

std::int32_t PlayerTower::nextSeq() const {
  // The clamp comes before the addition, so the largest int cannot overflow: it is lowered by one
  // and comes back as itself. A cur_seq of 7 gives 8, and -3 gives 1.
  return std::clamp(cur_seq, 0, std::numeric_limits<std::int32_t>::max() - 1) + 1;
}

float PlayerTower::bufValue(int k) const {
  switch (k) {
    case 1:
      return buf1_value;
    case 2:
      return buf2_value;
    case 3:
      return buf3_value;
    case 4:
      return buf4_value;
    case 5:
      return buf5_value;
    case 6:
      return buf6_value;
    default:
      return 0;
  }
}

void PlayerTower::makeBufStr() {
  // Starts a new, empty list, so calling this again does not repeat lines. From here on the list
  // exists even if no buff has a value.
  bufList.emplace();
  // Buff k is described by the NPC row k + 1.
  for (int k = 1; k <= 6; ++k)
    if (const float v = bufValue(k); v > 0) bufList->push_back(getBufStrDetail(k + 1, v));
}

std::string PlayerTower::getBufStrDetail(std::int32_t bufId, float bValue) {
  const auto npc = TowerLogic::getTowerNpcModel(bufId);
  if (!npc) {
    Log::w("[PlayerTower] no NPC row " + std::to_string(bufId) + " for a buff line");
    return std::string();
  }
  std::string line = npc->desc;
  replaceAll(line, "$0", std::to_string(Number::times100Truncated(bValue)));
  return line;
}

std::optional<std::queue<std::string>> PlayerTower::getBufListToQueue() const {
  // A list never built and a list without lines give the same answer. Otherwise the queue holds
  // copies, so popping from it leaves bufList whole.
  if (!bufList || bufList->empty()) return std::nullopt;
  std::queue<std::string> out;
  for (const std::string& line : *bufList) out.push(line);
  return out;
}

void PlayerTower::makeSelectNpc() {
  // Cleared before the empty check, so a record without an offer also removes the previous one.
  towerSelectDic.clear();
  Log::d("select_npc = " + select_npc);
  if (select_npc.empty()) return;
  std::int32_t k = 0;
  for (std::string_view piece : textPieces(select_npc, ',')) {
    // Counted before the checks, so a skipped entry still uses up its place and later ones do not
    // move forward. In "3*0.5,4,5*0.2" the second entry has no value: place 1 holds NPC 3, place 2
    // is absent and place 3 holds NPC 5, given that both rows exist.
    ++k;
    const auto parts = textPieces(piece, '*');
    const auto id = engine::numbers::parseInt(parts[0]);
    const auto value =
        parts.size() > 1 ? engine::numbers::parseFloat(parts[1]) : std::optional<float>();
    const auto row = id ? TowerLogic::getTowerNpcModel(*id) : nullptr;
    if (!row || !value) {
      // The place stays empty: its card shows no offer.
      Log::w("[PlayerTower] offer \"" + std::string(piece) + "\" skipped: " +
             (!id    ? "no NPC id"
              : !row ? "no NPC row"
                     : "no value"));
      continue;
    }
    auto offer = std::make_shared<TowerNpcModel>(*row);
    offer->tempValue = *value;
    Log::d("inputCount = " + std::to_string(k));
    towerSelectDic[k] = std::move(offer);
  }
}
