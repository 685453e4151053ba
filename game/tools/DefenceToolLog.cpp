/*
 * Turns battle results into tab-separated text entries and writes them to a main file and two side
 * files. A DefenceToolLog keeps a pointer to its result until ToString copies the fields, picks
 * the side and builds the text, asking the controller for each card unit's stat formula. The
 * controller caches those formulas, owns the three files and keeps a running byte count and digest
 * of the main one. makeLogFile has to come before makePlayerInfo and printLog, which write nothing
 * while no main file is open.
 */
#include "tools/DefenceToolLog.h"

#include <unistd.h>

#include <array>
#include <cstdio>

#include "battle/scene/DefenceCard.h"
#include "battle/sides/DAtkResult.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DUnit.h"
#include "campaign/Puzzle.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CollectionData.h"
#include "cards/TraitModel.h"
#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Numbers.h"
#include "equipment/EquipData.h"
#include "growth/RelationData.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "protocol/PlayerData.h"
#include "shell/Log.h"
#include "tools/PVPToolData.h"

namespace {

using engine::numbers::formatFloat;
constexpr char TAB = '\t';

// Pads to two digits, 7 giving "07", which keeps the parts of a file name at fixed widths.
std::string two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string clockStamp() {
  const engine::CivilTime t = engine::Clock::localCivilNow();
  return "[" + two(t.hour) + ":" + two(t.minute) + ":" + two(t.second) + "]";
}

const char* unitTypeName(DUnit::UnitType t) {
  switch (t) {
    case DUnit::UnitType::Castle: return "Castle";
    case DUnit::UnitType::Unit: return "Unit";
    case DUnit::UnitType::Totem: return "Totem";
    case DUnit::UnitType::Barrack: return "Barrack";
    case DUnit::UnitType::Wall: return "Wall";
    case DUnit::UnitType::ProdUnit: return "ProdUnit";
    case DUnit::UnitType::Trap: return "Trap";
  }
  // Reached only by a value outside the listed kinds; every path has to return a name.
  return "Unit";
}

// The order has to match DUnit::Stat, because appendBreakdown uses one index for both this table
// and buffStat. A stat added without a name here would leave a null pointer in the array.
constexpr std::array<const char*, DUnit::kStatCount> kStatNames {
  "Speed",     "Range",       "AttackSpeed", "Attack",          "Defence",
  "TOhit",     "Crit",        "CritPower",   "Knockback",       "ReduceTohit",
  "ReduceCrit", "ReduceCritPower", "ReduceKnockback"
};

// A null unit counts as not left, which decides the file of an entry that lacks its unit.
bool sideOf(const DUnit* u) { return u && u->isLeft; }

// "actor=101(L3)", "reactor=Castle(R)", or empty.
std::string cardTag(const DUnit* u, DefenceToolLog::ATTACK_TYPE role) {
  if (!u) return {};
  const char* name = role == DefenceToolLog::ATTACK_TYPE::actor ? "actor" : "reactor";
  const char* side = u->isLeft ? "L" : "R";
  // A card goes before the building type, so a building that came from a card is named by its
  // card. The id printed is the owned record's card_id, or targetId itself when no such record is
  // found.
  if (const auto& card = u->getCurDefenceCard()) {
    int id = card->targetId;
    if (const auto owned = CardData::get(card->targetId, true)) id = owned->card_id;
    return std::string(name) + "=" + std::to_string(id) + "(" + side +
           std::to_string(card->generate_index) + ")";
  }
  // A unit with neither card nor building type gets an empty tag; the caller still writes the tabs
  // around it, so the columns stay in place.
  if (u->isBuildingType())
    return std::string(name) + "=" + unitTypeName(u->unitType) + "(" + side + ")";
  return {};
}

// Numbers the traits from 1 in list order, with E for an equipment trait and C otherwise: ids 12
// (equipment) and 7 (card) give "12(E1),7(C2)". A null entry still takes a position and prints id
// 0 with C.
std::string traitList(const DAtkResult* r) {
  std::string out = "active traits : ";
  const auto* traits = r ? r->getActiveTraits() : nullptr;
  if (!traits) return out;
  int pos = 0;
  for (const DTrait* t : *traits) {
    ++pos;
    if (pos > 1) out += ',';
    const int id = t && t->getTrait() ? t->getTrait()->id : 0;
    out += std::to_string(id) + "(" + (t && t->getIsEquipTrait() ? "E" : "C") +
           std::to_string(pos) + ")";
  }
  return out;
}

}  // namespace

// --- DefenceToolLog ---

void DefenceToolLog::makeTraitLog(const DTrait& trait) {
  // Copies the trait's id and kind at once, so ToString does not need the trait itself later; the
  // unit is still held by pointer and must live until then.
  log_type = DEFENCE_TOOL_LOG_TYPE::trait;
  actor_unit = nullptr;
  reactor_unit = trait.getUnit();
  trait_id = trait.getTrait() ? trait.getTrait()->id : 0;
  is_equip_trait = trait.getIsEquipTrait();
}

float DefenceToolLog::getCostumeStat(int costumeId, const std::string& bonusName) {
  // Asks a default-constructed card, so no owned card's values enter the result.
  return Card().getCostumeStat(costumeId, bonusName);
}

void DefenceToolLog::copyResult() {
  const DAtkResult* r = defence_atk_result;
  // Without a result the fields keep what they held before, including both unit pointers.
  if (!r) return;
  actor_unit = r->atkUnit;
  reactor_unit = r->targetUnit;
  atk = r->atk;
  def = r->def;
  hp = r->afterHpRatio;
  is_hit = r->isHit;
  hit_prob = r->hitProb;
  is_crit = r->isCrit;
  crit_prob = r->criProb;
  crit_power = r->criPower;
  damage = r->finalDamage;
}

// Builds the formula texts once and returns a reference into the map. Map nodes do not move, so
// the reference holds until makeLogFile clears the cache. The key has only card id, level,
// reinforcement and side: a change to the player's research, puzzles or equipment during a battle
// does not show in texts already made.
const DefenceToolLogController::Parts& DefenceToolLogController::partsOf(const DUnit& u) {
  const auto& card = u.getCurDefenceCard();
  const auto key = std::make_tuple(card->targetId, card->level, card->reinforce, u.isLeft);
  if (auto it = m_parts.find(key); it != m_parts.end()) return it->second;
  Parts p;
  const ArmyModel* m = u.model.get();
  const float baseAtk = m ? m->getAttack(card->level, card->reinforce, false, false, true) : 0;
  const float baseDef = m ? m->getDefence(card->level, card->reinforce, false, false, true) : 0;
  const float baseHp = m ? m->getHp(card->level, card->reinforce, false, false, true) : 0;
  // The right side gets its base value alone in brackets, since the terms added below come from
  // the test player's own stores.
  if (!u.isLeft) {
    p.atk = "(" + formatFloat(baseAtk) + ")";
    p.def = "(" + formatFloat(baseDef) + ")";
    p.hp = "(" + formatFloat(baseHp) + ")";
    return m_parts.emplace(key, std::move(p)).first->second;
  }
  float relAtk = 0, relDef = 0, relHp = 0, cosAtk = 0, cosDef = 0, cosHp = 0;
  float eqAtk = 0, eqDef = 0, eqHp = 0;
  if (const auto owned = CardData::get(card->targetId, true)) {
    // The relation rate goes to either attack or defence, by army type, and to hit points in both
    // cases. A "bow" card with rate 0.1 gets relAtk 0.1, relDef 0 and relHp 0.1.
    const float rate = RelationData::getRelationLevelIncRateData(owned->relation_level,
                                                                 owned->getGrade());
    const std::string type = owned->getArmyType();
    if (type == "sword" || type == "bow" || type == "spear" || type == "magic" || type == "car")
      relAtk = rate;
    else
      relDef = rate;
    relHp = rate;
    if (owned->costume >= 1) {
      cosAtk = DefenceToolLog::getCostumeStat(owned->costume, "base_atk");
      cosDef = DefenceToolLog::getCostumeStat(owned->costume, "base_def");
      cosHp = DefenceToolLog::getCostumeStat(owned->costume, "base_hp");
    }
    // Has to stay ahead of the three reads below, which take the add values as this call leaves
    // them.
    owned->procEquipStat(false);
    eqAtk = owned->addAtk;
    eqDef = owned->addDef;
    eqHp = owned->addHp;
  }
  float pzAtk = 0, pzDef = 0, pzHp = 0;
  const int puzzleCount = static_cast<int>(CollectionData::puzzleModelList().size());
  // Walks ids from 1 to the number of puzzle models, so it relies on puzzle ids running without
  // gaps from 1. Puzzles not held are skipped.
  for (int id = 1; id <= puzzleCount; ++id) {
    const auto held = CollectionData::getPlayerPuzzle(id);
    if (!held) continue;
    const auto row = held->getModel();
    if (!row) continue;
    const float v = row->getBuffValue(held->getTotal());
    // Values of the same type add up: two held puzzles of type 105 worth 0.02 and 0.03 give pzAtk
    // 0.05. Types other than these three do not count here.
    if (row->buf_type == 105) pzAtk += v;
    else if (row->buf_type == 106) pzDef += v;
    else if (row->buf_type == 107) pzHp += v;
  }
  const float banquet = PlayerData::getBanqBufType(1);
  auto f = [](float v) { return formatFloat(v); };
  // The text shows the sum without working it out. Base 100, research 20 and 0.1, relation 0.05,
  // puzzles 0.05, banquet 0, costume 10 and equipment 5 read as (100+20)x(1+0.2)+15, which is 159.
  p.atk = "[(" + f(baseAtk) + "+" + f(m ? m->getResearchAtkFixPlus() : 0) + ")x(1+" +
          f(m ? m->getResearchAtkRatioPlus() : 0) + "+" + f(relAtk) + "+" + f(pzAtk) + "+" +
          f(banquet) + "+0)]+" + f(cosAtk) + "+" + f(eqAtk);
  // The fixed zeros keep the same number of terms as in the attack formula, where the banquet
  // value takes the first of these two places.
  p.def = "[(" + f(baseDef) + "+" + f(m ? m->getResearchDefFixPlus() : 0) + ")x(1+" +
          f(m ? m->getResearchDefRatioPlus() : 0) + "+" + f(relDef) + "+" + f(pzDef) +
          "+0+0)]+" + f(cosDef) + "+" + f(eqDef);
  p.hp = "[(" + f(baseHp) + "+" + f(m ? m->getResearchHpFixPlus() : 0) + ")x(1+" +
         f(m ? m->getResearchHpRatioPlus() : 0) + "+" + f(relHp) + "+" + f(pzHp) + "+0+0)]+" +
         f(cosHp) + "+" + f(eqHp);
  return m_parts.emplace(key, std::move(p)).first->second;
}

namespace {

// Appends the unit's stat breakdown; nothing for a unit without a card.
void appendBreakdown(std::string& out, DefenceToolLogController& c, const DUnit* u,
                     const DAtkResult* r, bool actor) {
  // Each breakdown holds three line breaks, so an attack entry with two card units covers seven
  // lines of the file, though printLog counts it as one.
  if (!u || !u->getCurDefenceCard()) return;
  const auto& parts = c.partsOf(*u);
  out += "atk=";
  // Only the actor shows the result's own number ahead of the formula, as "atk=result=formula";
  // the reactor shows the formula alone.
  if (actor && r) {
    out += formatFloat(r->atk);
    out += '=';
  }
  out += parts.atk;
  out += "\ndef=";
  if (actor && r) {
    out += formatFloat(r->def);
    out += '=';
  }
  out += parts.def;
  out += "\nhp=";
  // This is the unit's hit points at the moment the text is made, not a value stored in the
  // result, so the entry has to be printed before the unit changes further.
  out += formatFloat(u->hp);
  out += "/max_hp=";
  out += parts.hp;
  out += "\n[buff_stat:";
  for (int s = 0; s < DUnit::kStatCount; ++s) {
    out += kStatNames[static_cast<std::size_t>(s)];
    out += '=';
    out += formatFloat(u->buffStat[static_cast<DUnit::Stat>(s)]);
    out += ',';
  }
  out += ']';
}

// Appends "name=value(success)" or "(fail)".
void appendChance(std::string& out, const char* name, float value, bool held) {
  // The name passed in already ends with its equals sign.
  out += name;
  out += formatFloat(value);
  out += held ? "(success)" : "(fail)";
}

}  // namespace

std::string DefenceToolLog::ToString() {
  DefenceToolLogController& c = DefenceToolLogController::Instance();
  std::string out;
  switch (log_type) {
    case DEFENCE_TOOL_LOG_TYPE::attack: {
      copyResult();
      // An attack is filed under the attacker's side.
      is_left = sideOf(actor_unit);
      // Reserves room up front because the two breakdowns make this the longest kind of entry.
      out.reserve(768);
      out += clockStamp();
      out += TAB;
      out += "attack";
      out += TAB;
      out += cardTag(actor_unit, ATTACK_TYPE::actor);
      out += TAB;
      appendBreakdown(out, c, actor_unit, defence_atk_result, true);
      out += TAB;
      out += cardTag(reactor_unit, ATTACK_TYPE::reactor);
      out += TAB;
      appendBreakdown(out, c, reactor_unit, defence_atk_result, false);
      out += TAB;
      appendChance(out, "hit_prob=", hit_prob, is_hit);
      out += TAB;
      appendChance(out, "crit_prob=", crit_prob, is_crit);
      out += TAB;
      out += "crit_power=";
      out += formatFloat(crit_power);
      out += TAB;
      out += "damage=";
      out += formatFloat(damage);
      out += TAB;
      out += traitList(defence_atk_result);
      out += TAB;
      return out;
    }
    case DEFENCE_TOOL_LOG_TYPE::skill: {
      copyResult();
      // A skill entry names no actor, so its side is taken as the opposite of the unit that was
      // hit: a hit on a right unit goes to the ally file. With no reactor the result is also left.
      is_left = !sideOf(reactor_unit);
      out += clockStamp();
      out += TAB;
      out += "skill";
      out += TAB;
      out += cardTag(reactor_unit, ATTACK_TYPE::reactor);
      out += TAB;
      out += "hp=" + formatFloat(reactor_unit ? reactor_unit->hp : 0) + "/" +
             formatFloat(reactor_unit ? reactor_unit->maxHp : 0);
      out += TAB;
      out += "damage=" + formatFloat(damage);
      out += TAB;
      out += traitList(defence_atk_result);
      out += TAB;
      return out;
    }
    case DEFENCE_TOOL_LOG_TYPE::trait:
      // A trait entry is filed under the side of the unit that carries the trait.
      is_left = sideOf(reactor_unit);
      out += clockStamp();
      out += TAB;
      out += "trait";
      out += TAB;
      out += cardTag(reactor_unit, ATTACK_TYPE::reactor);
      out += TAB;
      out += "trait_id=" + std::to_string(trait_id) + "(" + (is_equip_trait ? "E" : "C") + ")";
      out += TAB;
      return out;
  }
  // Only a log_type outside the three gets here; is_left then keeps its earlier value.
  return out;
}

// --- DefenceToolLogController ---

DefenceToolLogController& DefenceToolLogController::Instance() {
  // Created at the first call and destroyed at process exit, when the destructor flushes and
  // closes whatever is still open.
  static DefenceToolLogController controller;
  return controller;
}

DefenceToolLogController::~DefenceToolLogController() { close(); }

// The three paths are joined from the names that makeLogFile sets; before its first call they are
// just ".txt".
std::filesystem::path DefenceToolLogController::mainFile() const {
  return std::filesystem::path(dir_path) / (file_name + ext);
}
std::filesystem::path DefenceToolLogController::allyFile() const {
  return std::filesystem::path(ally_dir_path) / (ally_file_name + ext);
}
std::filesystem::path DefenceToolLogController::enemyFile() const {
  return std::filesystem::path(enemy_dir_path) / (enemy_file_name + ext);
}

bool DefenceToolLogController::makeLogFile(bool isPVP) {
  // Closing comes first, so the last battle's buffered lines are written, and any failure logged,
  // while dir_path still names their folder.
  close();
  // The cached formulas hold the last battle's player set-up and must not carry over into this
  // one.
  m_parts.clear();
  m_failLogged = false;
  m_mainBytes = 0;
  m_digest = 14695981039346656037ull;
  m_lines = 0;
  const std::string kind = isPVP ? "PvpLog" : "DefenceLog";
  const std::filesystem::path root = m_root.empty() ? engine::files::dataFolder() : m_root;
  dir_path = (root / kind).string();
  ally_dir_path = dir_path + "/ally";
  enemy_dir_path = dir_path + "/enemy";
  const engine::CivilTime t = engine::Clock::localCivilNow();
  // The name is exact to the second: two starts of the same kind within one second share their
  // names, and the later one empties the earlier one's files.
  file_name = std::to_string(t.year) + two(t.month) + two(t.day) + two(t.hour) + two(t.minute) +
              two(t.second) + "_" + kind;
  ally_file_name = file_name + "_Ally";
  enemy_file_name = file_name + "_Enemy";
  // With logging off the names are still set and the call succeeds, but no folder or file is made.
  if (!m_enabled) return true;
  for (const std::string& dir : { dir_path, ally_dir_path, enemy_dir_path })
    if (!engine::files::createFolders(dir)) {
      Log::e("balance log: the folder cannot be made: " + dir);
      return false;
    }
  // Large buffers: a battle's lines reach the disk in a few writes.
  auto open = [](const std::filesystem::path& p) {
    const int fd = engine::files::openForWriting(p, false);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    // fdopen takes over the descriptor only when it succeeds, so after a failure it has to be
    // closed here or it would leak.
    if (!f && fd >= 0) ::close(fd);
    // The buffer has to be set before the first write to the stream. With a null pointer the C
    // library supplies the 65536 bytes itself.
    if (f) std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    return f;
  };
  m_main = open(mainFile());
  m_ally = open(allyFile());
  m_enemy = open(enemyFile());
  // All three files or none: close() drops those that did open and nulls the pointers, so later
  // writes do nothing.
  if (!m_main || !m_ally || !m_enemy) {
    Log::e("balance log: the log files cannot be made under " + dir_path);
    close();
    return false;
  }
  return true;
}

void DefenceToolLogController::write(std::FILE* f, const std::string& text, bool isMain) {
  if (!f) return;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fputc stands before the && so that the line end is tried even when the text failed.
  ok = std::fputc('\n', f) != EOF && ok;
  if (!ok && !m_failLogged) {
    m_failLogged = true;
    Log::e("balance log: a line could not be written under " + dir_path);
  }
  // Counts the text handed over, whether or not the write succeeded, and includes the line end:
  // "abc" adds 4 bytes.
  if (isMain) {
    m_mainBytes += text.size() + 1;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // make the digest differ between platforms.
    for (char ch : text) m_digest = (m_digest ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    m_digest = (m_digest ^ static_cast<unsigned char>('\n')) * 1099511628211ull;
  }
}

// Serves the header block, which goes to all three files; it enters the byte count and digest but
// not m_lines.
void DefenceToolLogController::writeAll(const std::string& text) {
  write(m_main, text, true);
  write(m_ally, text, false);
  write(m_enemy, text, false);
}

void DefenceToolLogController::printLog(DefenceToolLog& line) {
  if (!m_enabled || !m_main) return;
  // ToString has to run before is_left is read below, because it is what sets the side.
  const std::string text = line.ToString();
  write(m_main, text, true);
  write(line.is_left ? m_ally : m_enemy, text, false);
  ++m_lines;
}

namespace {

// This and the next three makers serve the player's and the opponent's sections alike, so both
// list the same fields in the same order.
std::string cardLine(const Card& c) {
  return "card_id=" + std::to_string(c.card_id) + "\tlevel=" + std::to_string(c.level) +
         "\tgrade=" + std::to_string(c.grade) + "\trelation_level=" +
         std::to_string(c.relation_level) + "\ttrait1=" + std::to_string(c.trait1) +
         "\ttrait2=" + std::to_string(c.trait2) + "\ttrait3=" + std::to_string(c.trait3) +
         "\ttrait4=" + std::to_string(c.trait4) + "\tequip1=" + std::to_string(c.equip1) +
         "\tequip2=" + std::to_string(c.equip2) + "\tequip3=" + std::to_string(c.equip3);
}

std::string equipLine(const Equip& e) {
  return "equip_id=" + std::to_string(e.equip_id) + "\tcard_id=" + std::to_string(e.card_id) +
         "\tvalue=" + formatFloat(e.value) + "\tenhance=" + std::to_string(e.enhance) +
         "\ttrait=" + std::to_string(e.trait) + "\ttrait2=" + std::to_string(e.trait2);
}

std::string puzzleLine(const Puzzle& p) {
  return "puzzle_id=" + std::to_string(p.puzzle_id) + "\tpuzzle_data=" + p.puzzle_data;
}

std::string researchLine(const Research& r) {
  return "research_id=" + std::to_string(r.research_id) + "\tlevel=" + std::to_string(r.level);
}

}  // namespace

// Reads the stores as they stand at the call, so they need to hold the set-up to be shown by then.
void DefenceToolLogController::makePlayerInfo(int sectionIdx, int stageIdx, bool isPVP) {
  if (!m_enabled || !m_main) return;
  const std::string rule = "--------------------";
  writeAll(rule);
  writeAll("<cards>");
  for (const auto& c : CardData::getAllCardList(true))
    if (c) writeAll(cardLine(*c));
  writeAll("<equips>");
  for (const auto& e : EquipData::getEquipList("all"))
    if (e) writeAll(equipLine(*e));
  writeAll("<puzzles>");
  for (const auto& p : CollectionData::getPuzzleList())
    if (p) writeAll(puzzleLine(*p));
  writeAll("<researches>");
  // Follows the order of the research table and leaves out rows for which the player has no
  // record.
  for (const auto& row : ResearchData::researchMainModelList())
    if (row)
      if (const auto r = ResearchData::getPlayerResearch(row->id)) writeAll(researchLine(*r));
  writeAll(rule);
  // The opponent's sections read PVPToolData, so it has to be filled before a PvP header is
  // written. A PvP header ignores both stage numbers.
  if (isPVP) {
    writeAll("<enemy_cards>");
    for (const auto& c : PVPToolData::getAllEnemyCardList(true))
      if (c) writeAll(cardLine(*c));
    writeAll("<enemy_equips>");
    for (const auto& e : PVPToolData::GetAllEnemyEquip())
      if (e) writeAll(equipLine(*e));
    writeAll("<enemy_puzzles>");
    for (const auto& p : PVPToolData::GetEnemyPuzzleList())
      if (p) writeAll(puzzleLine(*p));
    writeAll("<enemy_researches>");
    for (const auto& row : ResearchData::researchMainModelList())
      if (row)
        if (const auto r = PVPToolData::GetEnemyResearch(row->id)) writeAll(researchLine(*r));
    writeAll(rule);
    writeAll("PVP Start ");
  } else {
    // Section 3 and stage 12 give "Defence Start 3-12".
    writeAll("Defence Start " + std::to_string(sectionIdx) + "-" + std::to_string(stageIdx));
  }
  // Explains the letters used by cardTag and traitList.
  writeAll("L=Left=Ally / R=Right=Enemy, C=Card / E=Equip");
}

void DefenceToolLogController::flush() {
  // fflush comes before the m_failLogged test, so each open file is flushed even after a failure
  // has been logged; only the message is held back.
  for (std::FILE* f : { m_main, m_ally, m_enemy })
    if (f && std::fflush(f) != 0 && !m_failLogged) {
      m_failLogged = true;
      Log::e("balance log: the log files could not be flushed under " + dir_path);
    }
}

void DefenceToolLogController::close() {
  // Flushing first lets a failed last write be logged. The pointers are nulled afterwards, so a
  // second call, such as the destructor's, finds nothing to do.
  flush();
  for (std::FILE** f : { &m_main, &m_ally, &m_enemy })
    if (*f) {
      std::fclose(*f);
      *f = nullptr;
    }
}
