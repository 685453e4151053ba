/*
 * Keeps a small equipment world in memory (pieces, who wears them, materials, productions, smith
 * level) and answers the game's equipment requests from it. `install` registers one fallback rule
 * per action; each request then goes through `answer`, which holds the one mutex, runs the rule's
 * body and takes an empty text as a refusal. A change that succeeds is handed to `onChanged` as a
 * full `State`, which `restore` can take back after checking it. `patchUserData` writes the same
 * state into the user data, so both views agree. `install` has to run before a request, because
 * the replies call the player callback it stores.
 */
#include "testing/SampleEquipment.h"
#include "testing/SampleXml.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/core/Clock.h"
#include "testing/StandInServer.h"

namespace testkit {

namespace {

// What the fixture table "equip" says of each model.
struct ModelRule {
  // Also the index into a card's worn array and into `kSlotTags`, so the three orders must stay
  // alike.
  int slot;  // 0 weapon, 1 armor, 2 other
  float base_value;
  int grade;
  int rarity;
  // Such a piece cannot be worn or enhanced, and gives 10 experience per unit when fed instead of
  // 20.
  bool fodder;
  // The model a piece becomes on upgrade; 0 means it has none and the request is refused.
  int upgrade_id;
  // Material id to the amount gained when a piece of this model is taken apart.
  std::map<int, int> decomposition;
};

// Keyed by a piece's `equip_id`. Callers look models up with `at`, which throws for an unknown id,
// so a piece must have a model listed here before it is stored.
const std::map<int, ModelRule>& models() {
  static const std::map<int, ModelRule> rules = {
    { 1, { 0, 10, 1, 11, false, 6, { { 1, 5 }, { 2, 1 } } } },
    { 2, { 1, 5, 1, 12, false, 0, { { 1, 1 } } } },
    { 3, { 2, 20, 1, 13, false, 0, { { 2, 1 } } } },
    { 4, { 0, 8, 1, 12, false, 0, { { 1, 1 } } } },
    { 5, { 0, 0, 1, 11, true, 0, {} } },
    { 6, { 0, 18, 2, 11, false, 0, { { 1, 4 } } } },
  };
  return rules;
}

// The enhance table: (grade, rarity) -> next_exp and add_value per level.
struct Level {
  // The total experience at which this level ends, not the amount since the level began; -1 marks
  // the last level.
  int next_exp;
  float add_value;
};
// A pair not named here has a single level, so feeding such a piece adds experience but leaves it
// at level 1.
std::vector<Level> levelsOf(int grade, int rarity) {
  if (grade == 1 && rarity == 11) return { { 100, 1 }, { 300, 1.5f }, { -1, 2 } };
  if (grade == 1 && rarity == 12) return { { 100, 1 }, { -1, 1.5f } };
  return { { -1, 1 } };
}

// Finds the first level whose end lies above the total. For grade 1, rarity 11, 150 is past 100
// but below 300, which gives level 2; exactly 100 gives level 2 as well.
int levelByExp(const ModelRule& m, int exp) {
  const auto levels = levelsOf(m.grade, m.rarity);
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].next_exp < 0 || exp < levels[i].next_exp) return static_cast<int>(i) + 1;
  return static_cast<int>(levels.size());
}

// The master row of a model's level (its level-up cost and materials);
// empty when the table has none.
std::string enhanceRow(const ModelRule& m, int enhance) {
  // Read once, at the first call, and kept for the whole run; a later change to the file is not
  // seen.
  static const std::string table =
      xml::readFile(std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" / "server" / "game" /
                    "model" / "Detail" / "equip.xml");
  for (const std::string& row : xml::blocks(table, "enhanceModel"))
    if (xml::number(xml::tagValue(row, "grade")) == m.grade &&
        xml::number(xml::tagValue(row, "rarity")) == m.rarity &&
        xml::number(xml::tagValue(row, "enhance")) == enhance)
      return row;
  return {};
}

// The level's factor times the model's base value: model 1 at level 2 gives 1.5 * 10 = 15. A level
// past the end of the list uses the last factor, so level 5 gives 2 * 10 = 20.
float addValue(const ModelRule& m, int enhance) {
  const auto levels = levelsOf(m.grade, m.rarity);
  // Clamping before the subtraction keeps a level of 0 from wrapping round to a huge unsigned
  // index.
  const std::size_t i = static_cast<std::size_t>(std::clamp(enhance, 1, 20) - 1);
  return (i < levels.size() ? levels[i].add_value : levels.back().add_value) * m.base_value;
}

std::string wrap(const std::string& body) { return answerXml(body); }
std::string refusalText() { return refusalXml(); }
std::string tag(const char* name, long long value) { return tagXml(name, value); }

// A piece's plain enhancement price as its record shows it, which is also
// what a unit of it costs to feed; and the rare enhancement's dia.
long long pieceSilver(const SampleEquipment::Piece& p) { return 100LL * p.enhance; }
constexpr long long kPieceCash = 10;

// The open price row of a production slot: its kind (1 weapon, 2 armor,
// 3 other) and index; empty when the table has none.
std::string slotCostRow(int type, int index) {
  static const std::string table =
      xml::readFile(std::filesystem::path(CLIENT_TESTING_DIR) / "fixtures" / "server" / "game" /
                    "model" / "Detail" / "equip.xml");
  for (const std::string& row : xml::blocks(table, "produceSlotCost"))
    if (xml::number(xml::tagValue(row, "type")) == type &&
        xml::number(xml::tagValue(row, "index")) == index)
      return row;
  return {};
}

// `std::to_string` writes six decimals, so the trailing zeros go and then a bare point: 7.5 stays
// "7.5" and 10 becomes "10". The point stops the trimming before it reaches the zero of the 10.
std::string numberText(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::optional<int> number(const std::optional<std::string>& text) {
  // Nine digits always fit an int, so `stoi` below cannot overflow. A sign is no digit, so
  // negative numbers are refused too.
  if (!text || text->empty() || text->size() > 9) return std::nullopt;
  if (!std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoi(*text);
}

// "a_b_c" -> the numbers; none when a part is no number.
std::optional<std::vector<int>> idList(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::vector<int> ids;
  std::size_t start = 0;
  // The end itself is still visited, so an empty text or a trailing "_" yields an empty part, and
  // that fails the whole list. "501_502" gives 501 and 502.
  while (start <= text->size()) {
    const auto at = std::min(text->find('_', start), text->size());
    auto id = number(text->substr(start, at - start));
    if (!id) return std::nullopt;
    ids.push_back(*id);
    start = at + 1;
  }
  return ids;
}

// In slot order: weapon, armor, other.
const char* kSlotTags[] = { "equip1", "equip2", "equip3" };

// A row's material list ("i1*2 i3*1"), each material's amount summed; none
// when an entry does not read.
std::optional<std::map<int, int>> materialList(const std::string& text) {
  // An empty text gives an empty map, which means no materials are needed, unlike the none of an
  // unreadable entry. "i1*2 i1*3" gives 5 of material 1.
  std::map<int, int> used;
  std::istringstream items(text);
  for (std::string item; items >> item;) {
    int mid = 0, amount = 0;
    if (std::sscanf(item.c_str(), "i%d*%d", &mid, &amount) != 2 || amount < 0) return std::nullopt;
    used[mid] += amount;
  }
  return used;
}

// The trait an upgrade turns a piece's trait into, as the upgrade popup
// shows it: the one its step leads to; none for a trait without a step or
// at its last.
int nextTrait(int trait) {
  // A piece without a trait holds 0 and keeps 0 through an upgrade.
  if (trait < 1) return 0;
  // No step reads no next id (0), and the last step's is negative (0 too).
  return xml::number(
      xml::tagValue(xml::masterRow("trait", "traitEnhanceModel", "id", trait), "next_id"));
}

}  // namespace

SampleEquipment::SampleEquipment() {
  // As the fixture user data gives them; the two swords with two traits each.
  for (const Piece& p :
       { Piece { 501, 1, 1001, 2, 150, 1, 501, 601 }, Piece { 502, 1, 0, 1, 40, 1, 601, 501 },
         Piece { 503, 2, 0, 1, 0, 1 }, Piece { 504, 4, 0, 1, 0, 1 }, Piece { 505, 3, 0, 1, 0, 1 },
         Piece { 7, 5, 0, 1, 0, 3 }, Piece { 9, 5, 0, 1, 0, 6 } })
    m_pieces[p.id] = p;
  // Mirrors the card id that piece 501 carries. Wearing is recorded on both sides, and a change
  // has to touch both.
  m_worn[1001] = { 501, 0, 0 };
  m_materials = { { 1, 12 }, { 2, 4 }, { 3, 250 } };
  // Production ids are the kind times 100 plus an index from 1, so these are the first weapon slot
  // and the first armor slot. An end time of 0 means the slot is idle.
  m_produce = { { 1, { 0, 0 } }, { 101, { 0, 0 } } };
}

// Production times are set and compared through this one clock, so a test that supplies its own
// can move a production to its end without waiting.
long long SampleEquipment::worldNow() const {
  return m_now ? m_now() : static_cast<long long>(engine::Clock::unixSeconds());
}

// While an action is refused, `answer` turns it away before its rule runs, so nothing is paid or
// changed.
void SampleEquipment::refuse(const std::string& action, bool on) {
  std::lock_guard lock(m_mutex);
  if (on)
    m_refused.insert(action);
  else
    m_refused.erase(action);
}

std::map<int, SampleEquipment::Piece> SampleEquipment::pieces() const {
  std::lock_guard lock(m_mutex);
  return m_pieces;
}

int SampleEquipment::smithLevel() const {
  std::lock_guard lock(m_mutex);
  return m_smithLevel;
}

SampleEquipment::State SampleEquipment::state() const {
  std::lock_guard lock(m_mutex);
  return heldState();
}

// Takes no lock itself: the caller must hold the mutex already, as `state` and `answer` do.
SampleEquipment::State SampleEquipment::heldState() const {
  return State { m_pieces,  m_worn,  m_materials, m_smithLevel, { m_max[0], m_max[1], m_max[2] },
                 m_produce, m_nextId };
}

namespace {

// The bounds a piece's numbers stay within in every action.
bool usablePiece(int id, const SampleEquipment::Piece& p) {
  // The model test is what lets later code call `models().at` on a stored piece without a throw.
  // Level 20 is the same top that `doEnhance` keeps to.
  return p.id == id && id > 0 && models().count(p.equip_id) && p.card_id >= 0 && p.enhance >= 1 &&
         p.enhance <= 20 && p.exp >= 0 && p.count >= 1 && p.trait >= 0 && p.trait2 >= 0;
}

bool usableSlotId(int id) {
  // Kinds 0 to 2 and an index of at least 1: 203 is the third slot of the last kind, while 100 and
  // 300 are refused.
  return id > 0 && id / 100 <= 2 && id % 100 >= 1;
}

}  // namespace

// The given state is checked in full before the lock is taken and anything is copied, so a false
// answer leaves the held world as it was. `onChanged` is not called for a restored state.
bool SampleEquipment::restore(const State& s) {
  for (const auto& [id, p] : s.pieces)
    if (!usablePiece(id, p)) return false;
  // Comes after the pieces' own check, since the lookup of a worn piece's model relies on it. A
  // worn piece must exist, name this card and belong in the slot it fills; 0 is an empty slot.
  for (const auto& [cardId, worn] : s.worn) {
    if (cardId <= 0) return false;
    for (int slot = 0; slot < 3; ++slot) {
      if (worn[slot] == 0) continue;
      const auto it = s.pieces.find(worn[slot]);
      if (it == s.pieces.end() || it->second.card_id != cardId ||
          models().at(it->second.equip_id).slot != slot)
        return false;
    }
  }
  for (const auto& [id, count] : s.materials)
    if (id <= 0 || count < 0) return false;
  for (const auto& [id, slot] : s.produce)
    if (!usableSlotId(id) || slot.first < 0 || slot.second < 0) return false;
  // The index of a slot has two digits within its production id, so 99 is the most a kind can
  // open.
  for (int max : s.max)
    if (max < 1 || max > 99) return false;
  if (s.smithLevel < 1 || s.smithLevel > 2) return false;
  std::lock_guard lock(m_mutex);
  m_pieces = s.pieces;
  m_worn = s.worn;
  m_materials = s.materials;
  m_smithLevel = s.smithLevel;
  for (int i = 0; i < 3; ++i) m_max[i] = s.max[i];
  m_produce = s.produce;
  // A made piece never takes the id of one held.
  m_nextId = std::max(s.nextId, m_pieces.empty() ? 1 : m_pieces.rbegin()->first + 1);
  return true;
}

// The silver shown is the very figure that enhancing or feeding the piece charges, so the popup's
// price and the payment cannot drift apart. A count of 0 in a reply tells of a piece used up.
std::string SampleEquipment::pieceXml(const Piece& p) const {
  const ModelRule& m = models().at(p.equip_id);
  return "<equip>" + tag("id", p.id) + "<player_id>2001</player_id>" + tag("equip_id", p.equip_id) +
         tag("card_id", p.card_id) + tag("enhance", p.enhance) +
         tag("trait", p.trait) + tag("trait2", p.trait2) + tag("silver", pieceSilver(p)) +
         tag("cash", kPieceCash) +
         tag("sell_value", 50) + "<add_value>" + numberText(addValue(m, p.enhance)) +
         "</add_value>" + "<silver_rate>0.35</silver_rate><cash_rate>0.8</cash_rate>" +
         tag("exp", p.exp) + tag("syn_exp", m.fodder ? 10 : 20) + tag("count", p.count) +
         "</equip>";
}

// Starts from the installed card's record, or a minimal one when that is empty, drops the slot
// tags it came with and writes the held ones. The record must contain a closing card tag, because
// the new tags are inserted before the last one.
std::string SampleEquipment::cardXml(int cardId) const {
  std::string card = m_card ? m_card(cardId) : std::string();
  if (card.empty()) card = "<card>" + tag("card_id", cardId) + "</card>";
  for (const char* t : kSlotTags)
    card = std::regex_replace(card, std::regex(std::string("<") + t + ">[^<]*</" + t + ">"), "");
  std::string worn;
  auto it = m_worn.find(cardId);
  for (int slot = 0; slot < 3; ++slot)
    worn += tag(kSlotTags[slot], it == m_worn.end() ? 0 : it->second[slot]);
  card.insert(card.rfind("</card>"), worn);
  return card;
}

// `granted` maps a material to its change, negative when spent, and limits the list to those
// materials. An empty map lists everything held with a change of 0. After 5 of 12 are spent, the
// entry reads count 7 and reward_count -5.
std::string SampleEquipment::materialsXml(const std::map<int, int>& granted) const {
  std::string xml = "<player_equip_material_list>";
  for (const auto& [id, count] : m_materials) {
    if (!granted.empty() && !granted.count(id)) continue;
    auto g = granted.find(id);
    xml += "<player_equip_material><player_id>2001</player_id>" + tag("material_id", id) +
           tag("count", count) + tag("reward_count", g == granted.end() ? 0 : g->second) +
           "</player_equip_material>";
  }
  return xml + "</player_equip_material_list>";
}

std::string SampleEquipment::produceCountXml() const {
  return "<player_produce_count><player_id>2001</player_id><count_weapon>0</count_weapon>"
         "<count_armor>0</count_armor><count_accessory>0</count_accessory>" +
         tag("max_weapon", m_max[0]) + tag("max_armor", m_max[1]) + tag("max_accessory", m_max[2]) +
         "</player_produce_count>";
}

// The start is worked out from the end by the 60 seconds that `doProduce` gives a production, so
// the two must change together. An idle or unknown slot reads 0 throughout.
std::string SampleEquipment::produceXml(int id) const {
  auto it = m_produce.find(id);
  const long long end = it == m_produce.end() ? 0 : it->second.first;
  const int count = it == m_produce.end() ? 0 : it->second.second;
  return "<produce>" + tag("produce_id", id) + tag("start_time", end > 0 ? end - 60 : 0) +
         tag("reward_time", end) + tag("reward_count", count) + "</produce>";
}

std::string SampleEquipment::patchUserData(std::string xml) const {
  std::lock_guard lock(m_mutex);
  auto replaceElement = [&xml](const std::string& name, const std::string& with) {
    const auto from = xml.find("<" + name + ">");
    const std::string close = "</" + name + ">";
    const auto to = xml.find(close);
    // An element that the text does not have is left out rather than added.
    if (from == std::string::npos || to == std::string::npos) return;
    xml.replace(from, to + close.size() - from, with);
  };
  std::string equips = "<equip_list>";
  for (const auto& [id, p] : m_pieces) equips += pieceXml(p);
  replaceElement("equip_list", equips + "</equip_list>");
  replaceElement("player_equip_material_list", materialsXml({}));
  replaceElement("player_smith_list",
                 "<player_smith_list><player_smith><player_id>2001</player_id><smith_id>1</"
                 "smith_id>" +
                     tag("level", m_smithLevel) + "</player_smith></player_smith_list>");
  replaceElement("player_produce_count", produceCountXml());
  std::string produce = "<produce_list>";
  for (const auto& [id, slot] : m_produce) produce += produceXml(id);
  replaceElement("produce_list", produce + "</produce_list>");
  for (const auto& [cardId, worn] : m_worn) {
    // The lazy match stops at the first closing card tag, so it stays within one card. The record
    // must open with its card_id and lie on one line, as the dot does not match a line break.
    const std::regex record("<card><card_id>" + std::to_string(cardId) + "</card_id>.*?</card>");
    std::smatch m;
    // A card that wears something but is not in this user data is passed over.
    if (!std::regex_search(xml, m, record)) continue;
    std::string card = m.str();
    for (const char* t : kSlotTags)
      card = std::regex_replace(card, std::regex(std::string("<") + t + ">[^<]*</" + t + ">"), "");
    std::string tags;
    for (int slot = 0; slot < 3; ++slot) tags += tag(kSlotTags[slot], worn[slot]);
    card.insert(card.rfind("</card>"), tags);
    xml.replace(static_cast<std::size_t>(m.position()), m.length(), card);
  }
  return xml;
}

// Seconds left are priced by the minute, with one minute as the least, and the result is cut to a
// whole number. At a rate of 2, 90 seconds cost 3 and 10 seconds cost 2. Without a rate in the
// server texts the price is 0.
long long SampleEquipment::finishNowPrice(long long remain) {
  const auto rate = xml::serverText("ValueProduceImmedateRate");
  const double minutes = std::max(static_cast<double>(remain) / 60.0, 1.0);
  return static_cast<long long>(minutes * (rate ? std::strtod(rate->c_str(), nullptr) : 0.0));
}

std::string SampleEquipment::answer(const std::string& action,
                                    const std::function<std::string()>& apply) {
  std::lock_guard lock(m_mutex);
  if (m_refused.count(action)) return refusalText();
  // Nothing is rolled back after an empty body, so a rule must end its checks before its first
  // change.
  const std::string body = apply();
  if (body.empty()) return refusalText();
  // Runs with the mutex held, which is why the state is passed along: a listener that called
  // `state` would ask for the same lock again.
  if (onChanged) onChanged(heldState());
  return wrap(body);
}

void SampleEquipment::install(StandInServer& server, std::function<std::string()> player,
                              std::function<std::string(int cardId)> card) {
  // Both callbacks are later called from within the rules, with the mutex held.
  m_player = std::move(player);
  m_card = std::move(card);
  auto rule = [this, &server](const std::string& action,
                              std::function<std::string(const StandInRequest&)> apply) {
    // The handler keeps copies of the action and the body, but only a pointer to this object,
    // which must therefore outlive the server's use of the rules.
    server.setFallbackRule(action, [this, action, apply](const StandInRequest& r) {
      return std::optional<StandInAnswer>(
          StandInAnswer::xml(answer(action, [&] { return apply(r); })));
    });
  };
  // Null for an id that is malformed or not held. The pointer leads into the map and stays good
  // while other pieces are added or removed, but not once its own piece is erased.
  auto held = [this](const std::optional<std::string>& text) -> Piece* {
    auto id = number(text);
    auto it = id ? m_pieces.find(*id) : m_pieces.end();
    return it == m_pieces.end() ? nullptr : &it->second;
  };

  rule("equip/doEquip", [this, held](const StandInRequest& r) -> std::string {
    Piece* p = held(r.param("equip_id"));
    auto cardId = number(r.param("card_id"));
    if (!p || !cardId || *cardId <= 0 || models().at(p->equip_id).fodder) return {};
    // A piece on another card has to be released first; naming the card that already wears it is
    // accepted.
    if (p->card_id > 0 && p->card_id != *cardId) return {};
    const int slot = models().at(p->equip_id).slot;
    std::string list = "<equip_list>";
    int& worn = m_worn[*cardId][slot];
    // The piece that held the slot is freed and reported along with the new one. With 501 on card
    // 1001, equipping 502 there sets 501's card to 0 and lists both.
    if (worn != 0 && worn != p->id && m_pieces.count(worn)) {
      m_pieces[worn].card_id = 0;
      list += pieceXml(m_pieces[worn]);
    }
    worn = p->id;
    p->card_id = *cardId;
    list += pieceXml(*p) + "</equip_list>";
    return list + "<card_list>" + cardXml(*cardId) + "</card_list>" + m_player();
  });
  rule("equip/doRelease", [this, held](const StandInRequest& r) -> std::string {
    Piece* p = held(r.param("equip_id"));
    auto cardId = number(r.param("card_id"));
    if (!p || !cardId || p->card_id != *cardId) return {};
    // The slot and the piece's card id are cleared together, as `restore` would refuse a slot
    // whose piece does not name the card.
    m_worn[*cardId][models().at(p->equip_id).slot] = 0;
    p->card_id = 0;
    return pieceXml(*p) + cardXml(*cardId);
  });
  rule("equip/doSell", [this](const StandInRequest& r) -> std::string {
    auto ids = idList(r.param("ids"));
    if (!ids) return {};
    // One id that is not held, or is worn, refuses the whole list before anything is removed.
    for (int id : *ids)
      if (!m_pieces.count(id) || m_pieces[id].card_id > 0) return {};
    std::string list = "<equip_list>";
    for (int id : *ids) {
      // Works on a copy, so the reply can show the piece with a count of 0 while the stored one is
      // erased.
      Piece p = m_pieces[id];
      p.count = 0;
      list += pieceXml(p);
      m_pieces.erase(id);
    }
    return list + "</equip_list>" + m_player();
  });
  // An enhancement costs what the piece's record shows: its silver for the
  // plain kind (1), its dia for the rare one (2).
  rule("equip/doEnhance", [this, held](const StandInRequest& r) -> std::string {
    Piece* p = held(r.param("equip_id"));
    const auto type = number(r.param("type"));
    if (!p || models().at(p->equip_id).fodder || p->enhance >= 20 || !type ||
        (*type != 1 && *type != 2))
      return {};
    // `pay` returns true when the payment is refused; 's' stands for silver and 'g' for dia. The
    // price is taken before the level rises, so going from 2 to 3 costs 200 silver. With no `pay`
    // set, the action is free.
    if (pay && pay(*type == 1 ? 's' : 'g', *type == 1 ? pieceSilver(*p) : kPieceCash)) return {};
    ++p->enhance;
    return m_player() + pieceXml(*p);
  });
  rule("equip/doLevelup", [this, held](const StandInRequest& r) -> std::string {
    Piece* p = held(r.param("id"));
    const auto ids = r.param("ids");
    if (!p || !ids) return {};
    // The synthesis costs the silver of each piece fed, as its popup adds
    // them up; checked and paid before anything is fed.
    long long silver = 0;
    // The list pairs a piece with the units to feed: "7*2_9*1" is two units of piece 7 and one of
    // piece 9, which at level 1 cost 200 + 100 = 300 silver. A worn piece cannot be fed.
    for (std::size_t from = 0; from <= ids->size();) {
      const auto at = std::min(ids->find('_', from), ids->size());
      const std::string pair = ids->substr(from, at - from);
      const auto star = pair.find('*');
      const Piece* fed = star == std::string::npos ? nullptr : held(pair.substr(0, star));
      const auto units = star == std::string::npos ? std::nullopt : number(pair.substr(star + 1));
      if (!fed || !units || *units < 1 || *units > fed->count || fed->card_id > 0) return {};
      silver += pieceSilver(*fed) * *units;
      from = at + 1;
    }
    if (pay && pay('s', silver)) return {};
    std::string consumed = "<equip_list>";
    std::size_t start = 0;
    while (start <= ids->size()) {
      const auto at = std::min(ids->find('_', start), ids->size());
      const std::string pair = ids->substr(start, at - start);
      const auto star = pair.find('*');
      Piece* fed = star == std::string::npos ? nullptr : held(pair.substr(0, star));
      auto units = star == std::string::npos ? std::nullopt : number(pair.substr(star + 1));
      if (!fed || !units || *units < 1 || *units > fed->count || fed->card_id > 0) return {};
      // The same 10 or 20 that the piece's record shows as syn_exp.
      p->exp += *units * (models().at(fed->equip_id).fodder ? 10 : 20);
      fed->count -= *units;
      // The record is written before the erase below, which destroys the piece that `fed` points
      // to.
      consumed += pieceXml(*fed);
      if (fed->count <= 0) m_pieces.erase(fed->id);
      start = at + 1;
    }
    // The level follows from the total once the feeding is done: piece 501 with 150 and three
    // units of fodder reaches 180, still below 300, and stays at level 2.
    p->enhance = levelByExp(models().at(p->equip_id), p->exp);
    return consumed + "</equip_list>" + pieceXml(*p) + m_player();
  });
  // A level-up takes what its level's row asks, as the popup shows it: the
  // row's silver and materials; a piece at its top level is refused.
  rule("equip/doLevelupNew", [this, held](const StandInRequest& r) -> std::string {
    Piece* p = held(r.param("id"));
    if (!p) return {};
    const std::string row = enhanceRow(models().at(p->equip_id), p->enhance);
    // A negative next_exp marks the top level.
    if (row.empty() || xml::number(xml::tagValue(row, "next_exp")) < 0) return {};
    const std::string costKind = xml::tagValue(row, "levelup_cost_type");
    const long long silver = xml::number(xml::tagValue(row, "levelup_cost_amount"));
    // A cost with no kind named counts as silver; a positive cost in another currency is refused.
    if (!costKind.empty() && costKind != "Silver" && silver > 0) return {};
    const auto list = materialList(xml::tagValue(row, "levelup_materials"));
    if (!list) return {};
    const std::map<int, int>& used = *list;
    // Materials are checked before the payment, so a request that lacks them costs no silver. One
    // never held reads as 0.
    for (const auto& [mid, n] : used)
      if (m_materials[mid] < n) return {};
    if (silver > 0 && pay && pay('s', silver)) return {};
    std::map<int, int> granted;
    for (const auto& [mid, n] : used) {
      m_materials[mid] -= n;
      granted[mid] = -n;
    }
    // The experience follows, so that a later feeding keeps the level.
    p->exp = std::max(p->exp, static_cast<int>(xml::number(xml::tagValue(row, "next_exp"))));
    ++p->enhance;
    return pieceXml(*p) + materialsXml(granted) + m_player();
  });
  // An upgrade takes the model row's silver and materials.
  rule("equip/doUpgrade", [this, held](const StandInRequest& r) -> std::string {
    Piece* p = held(r.param("id"));
    if (!p || models().at(p->equip_id).upgrade_id < 1) return {};
    const std::string row = xml::masterRow("equip", "equipModel", "id", p->equip_id);
    const auto list = materialList(xml::tagValue(row, "upgrade_item"));
    if (!list) return {};
    const std::map<int, int>& used = *list;
    for (const auto& [mid, n] : used)
      if (m_materials[mid] < n) return {};
    // Paid last of the checks and before the materials are taken, so a refused payment leaves the
    // piece and the stock alone.
    if (pay && pay('s', xml::number(xml::tagValue(row, "upgrade_silver")))) return {};
    std::map<int, int> granted;
    for (const auto& [mid, n] : used) {
      m_materials[mid] -= n;
      granted[mid] = -n;
    }
    // The piece keeps its id and its card, so it stays worn. That holds because model 1 and its
    // upgrade, model 6, share the weapon slot.
    p->equip_id = models().at(p->equip_id).upgrade_id;
    p->enhance = 1;
    p->exp = 0;
    p->trait = nextTrait(p->trait);
    p->trait2 = nextTrait(p->trait2);
    // The materials are left out when none were spent, since an empty map would list the whole
    // stock.
    return pieceXml(*p) + m_player() + (granted.empty() ? "" : materialsXml(granted));
  });
  rule("equip/doDecomposition", [this](const StandInRequest& r) -> std::string {
    auto ids = idList(r.param("ids"));
    if (!ids) return {};
    for (int id : *ids)
      if (!m_pieces.count(id) || m_pieces[id].card_id > 0) return {};
    std::map<int, int> gained;
    std::string list = "<equip_list>";
    for (int id : *ids) {
      Piece p = m_pieces[id];
      // Counted once per piece record, whatever its count. Pieces 502 and 504 together give 5 + 1
      // = 6 of material 1 and 1 of material 2.
      for (const auto& [mid, n] : models().at(p.equip_id).decomposition) gained[mid] += n;
      p.count = 0;
      list += pieceXml(p);
      m_pieces.erase(id);
    }
    for (const auto& [mid, n] : gained) m_materials[mid] += n;
    return m_player() + list + "</equip_list>" + (gained.empty() ? "" : materialsXml(gained));
  });
  // One piece per 100 units of the chosen materials; a production of
  // materials not held, or of none, is refused.
  rule("equip/doProduce", [this](const StandInRequest& r) -> std::string {
    auto id = number(r.param("id"));
    // The slot must be open and idle. The count test comes first because indexing the map with an
    // unknown id would add a slot.
    if (!id || !m_produce.count(*id) || m_produce[*id].first > 0) return {};
    std::map<int, int> used;
    int units = 0;
    const std::string mat = r.param("mat").value_or("");
    // Entries are joined by "_" and come in hundreds: "i3*200" from a stock of 250 makes 2 pieces
    // and leaves 50. An amount of 0 is accepted but adds nothing.
    for (std::size_t at = 0; at < mat.size();) {
      const std::size_t end = std::min(mat.find('_', at), mat.size());
      int mid = 0, amount = 0;
      if (std::sscanf(mat.substr(at, end - at).c_str(), "i%d*%d", &mid, &amount) != 2 ||
          amount < 0 || amount % 100 != 0)
        return {};
      if (amount > 0) used[mid] += amount;
      units += amount;
      at = end + 1;
    }
    if (units == 0) return {};
    for (const auto& [mid, n] : used)
      if (m_materials[mid] < n) return {};
    std::map<int, int> granted;
    for (const auto& [mid, n] : used) {
      m_materials[mid] -= n;
      granted[mid] = -n;
    }
    // Holds the end time and the number of pieces to hand out; an end above 0 is what marks the
    // slot as busy.
    m_produce[*id] = { worldNow() + 60, units / 100 };
    return m_player() + produceXml(*id) + produceCountXml() + materialsXml(granted);
  });
  rule("equip/doProduceComplete", [this](const StandInRequest& r) -> std::string {
    auto id = number(r.param("id"));
    // Only a finished production is collected.
    if (!id || !m_produce.count(*id) || m_produce[*id].first <= 0 ||
        m_produce[*id].first > worldNow())
      return {};
    // A restored production may carry a count of 0 and still yields one piece.
    const int count = std::max(m_produce[*id].second, 1);
    // Freed at once, so a second collect request is refused and the slot can produce again.
    m_produce[*id] = { 0, 0 };
    std::string made = "<equip_list>";
    for (int i = 0; i < count; ++i) {
      // A new piece is model 1 at level 1, worn by no card.
      Piece piece { m_nextId++, 1, 0, 1, 0, 1 };
      m_pieces[piece.id] = piece;
      made += pieceXml(piece);
    }
    return m_player() + produceXml(*id) + produceCountXml() + made + "</equip_list>";
  });
  // Buys off the waiting time only; the pieces are still collected through `doProduceComplete`. A
  // production that has already ended is charged the one-minute minimum.
  rule("equip/doProduceImmediately", [this](const StandInRequest& r) -> std::string {
    auto id = number(r.param("id"));
    if (!id || !m_produce.count(*id) || m_produce[*id].first <= 0) return {};
    const long long price = finishNowPrice(std::max(m_produce[*id].first - worldNow(), 0LL));
    if (pay && pay('g', price)) return {};
    // Finished: it ended a moment ago.
    m_produce[*id].first = worldNow() - 1;
    return m_player() + produceXml(*id);
  });
  rule("equip/doProduceOpenSlot", [this](const StandInRequest& r) -> std::string {
    auto id = number(r.param("id"));
    if (!id || *id / 100 > 2 || *id % 100 < 1) return {};
    // A slot opens at its cost row's dia, a slot without one stays shut;
    // one already open opens nothing and costs nothing.
    if (*id % 100 > m_max[*id / 100]) {
      // The table counts kinds from 1 and the id from 0: production 102 is kind 1, index 2, and
      // looks up type 2, index 2.
      const std::string cost = slotCostRow(*id / 100 + 1, *id % 100);
      if (cost.empty()) return {};
      if (pay && pay('g', xml::number(xml::tagValue(cost, "cost")))) return {};
    }
    int& max = m_max[*id / 100];
    max = std::max(max, *id % 100);
    // Leaves an existing entry alone, so asking again for an open slot does not wipe a running
    // production.
    m_produce.try_emplace(*id, std::pair<long long, int> { 0, 0 });
    return m_player() + produceCountXml();
  });
  rule("equip/doSmithLevelup", [this](const StandInRequest& r) -> std::string {
    auto id = number(r.param("id"));
    // Smith 1 is the one that can be raised, from level 1 to 2, for 5 of material 1 and 2 of
    // material 2. The starting stock of 12 and 4 falls to 7 and 2.
    if (!id || *id != 1 || m_smithLevel >= 2 || m_materials[1] < 5 || m_materials[2] < 2) return {};
    m_materials[1] -= 5;
    m_materials[2] -= 2;
    ++m_smithLevel;
    return "<player_smith><player_id>2001</player_id><smith_id>1</smith_id>" +
           tag("level", m_smithLevel) + "</player_smith>" + materialsXml({ { 1, -5 }, { 2, -2 } });
  });
}

}  // namespace testkit
