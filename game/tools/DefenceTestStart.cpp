/*
 * Turns the texts of a DefenceTestSheet into the state a battle starts from. Each start parses the
 * inputs into integers, builds card, equipment, research and puzzle records, and puts them into
 * InterDefence, the player's data stores and the test player maps of DefenceTestStart. The defence
 * and infinite starts share defenceLike, PvP builds two players side by side, and the tutorial
 * needs no sheet. Texts are parsed into local values before the state they feed is replaced, and
 * isTestMode and the log come last, after the steps that can reject.
 */
#include "tools/DefenceTestStart.h"

#include <string_view>

#include "battle/DefenceMain.h"
#include "battle/requests/DMMap.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/WaveLogic.h"
#include "battle/sides/DMBase.h"
#include "campaign/Puzzle.h"
#include "campaign/StageModel.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CollectionData.h"
#include "engine/io/Numbers.h"
#include "equipment/Equip.h"
#include "equipment/EquipData.h"
#include "growth/Research.h"
#include "growth/ResearchData.h"
#include "modes/infinite/InfiniteInfoModel.h"
#include "shell/Log.h"
#include "tools/DefenceToolLog.h"
#include "tools/PVPToolData.h"

namespace {

using toolfiles::kPlayerFields;
using toolfiles::kUnitFields;

// An empty text has no lines, but a trailing line feed does count: "7\n" gives "7" and an empty
// line, unlike a file's ignored last line. The views point into the given text, which must outlive
// them.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end == text.npos ? text.npos : end - start));
    if (end == text.npos) break;
    start = end + 1;
  }
  return out;
}

// The card lists of a layout read as integers: rows[k][c] is column c of
// card k. The first list sets the count.
ToolResult parseLists(std::string_view source, std::span<const std::string> lists,
                      std::span<const std::string_view> fields,
                      std::vector<std::vector<int>>& rows) {
  rows.clear();
  std::vector<std::vector<std::string_view>> split;
  for (const std::string& list : lists) split.push_back(linesOf(list));
  // The card id list decides how many cards there are. Longer lists are allowed, and their surplus
  // lines are never parsed.
  const std::size_t n = split.empty() ? 0 : split[0].size();
  rows.assign(n, std::vector<int>(lists.size(), 0));
  for (std::size_t c = 0; c < split.size(); ++c) {
    if (split[c].size() < n)
      return ToolFileError { std::string(source), static_cast<int>(split[c].size()) + 1,
                             static_cast<int>(c) + 1, std::string(fields[c]), {},
                             "the list has fewer lines than the card ids" };
    for (std::size_t k = 0; k < n; ++k)
      if (ToolResult e = toolfiles::parseIntField(source, static_cast<int>(k) + 1,
                                                  static_cast<int>(c) + 1, fields[c],
                                                  split[c][k], rows[k][c]))
        return e;
  }
  return std::nullopt;
}

// For inputs holding one value a line, hence column 0 in a rejection. An absent input is parsed as
// an empty text, so parseIntField decides what becomes of it.
ToolResult intInput(std::string_view source, int line, std::string_view field,
                    const std::optional<std::string>& text, int& out) {
  return toolfiles::parseIntField(source, line, 0, field, text ? *text : std::string(), out);
}

bool isArmy(const CardModel& m) { return m.type == "army"; }

// Equipment records get ids of their own (1, 2, ...) that the cards'
// equip1-equip3 carry; the typed equipment id is the record's equip_id.
struct EquipIds {
  // Starts at 1 because the callers take an id above 0 as the sign of a filled slot.
  int next { 1 };
};

// Gives three records whatever was typed, so that the position in the result is the slot. With a
// fresh sequence, the ids 5, 0, 7 give the first and third record the ids 1 and 2, while the
// middle one keeps its default id. The card's three equip fields are set to the same ids.
std::vector<std::shared_ptr<Equip>> equipsOf(Card& card, const std::array<int, 3>& ids,
                                             const std::array<int, 3>& levels, EquipIds& seq) {
  std::vector<std::shared_ptr<Equip>> out;
  std::array<int*, 3> slots { &card.equip1, &card.equip2, &card.equip3 };
  for (std::size_t i = 0; i < 3; ++i) {
    auto e = std::make_shared<Equip>();
    e->card_id = card.card_id;
    e->equip_id = ids[i];
    e->enhance = levels[i];
    if (ids[i] > 0) e->id = seq.next++;
    *slots[i] = e->id;
    out.push_back(std::move(e));
  }
  return out;
}

// The same research in two shapes: map holds the model rows by research id, records holds what the
// research store takes. Level 0 can appear in map, if the table has such a row, but not in
// records.
struct Researches {
  DefenceTestStart::ResearchMap map;
  std::vector<std::shared_ptr<Research>> records;
};

ToolResult researchOf(std::string_view source,
                      const std::vector<std::optional<std::string>>& inputs, Researches& out) {
  // The input's position is the research id. A vector shorter than kResearchNum counts as level 0
  // for the rest.
  for (int k = 1; k <= toolfiles::kResearchNum; ++k) {
    int level = 0;
    const auto& text = static_cast<std::size_t>(k - 1) < inputs.size()
                           ? inputs[static_cast<std::size_t>(k - 1)]
                           : std::optional<std::string>("0");
    if (ToolResult e = intInput(source, k, "research level", text, level)) return e;
    auto row = ResearchData::getResearchModel(k, level);
    // A level without a row does not stop the start. It is logged only above 0, since level 0
    // merely means not researched.
    if (!row) {
      if (level > 0)
        Log::w("test start: research ", k, " has no row of level ", level, "; skipped");
      continue;
    }
    out.map[k] = row;
    if (level > 0) {
      auto r = std::make_shared<Research>();
      r->research_id = k;
      r->level = level;
      out.records.push_back(std::move(r));
    }
  }
  return std::nullopt;
}

// map is keyed by the input number, while each record carries the puzzle id that idOf gives for
// it; the two differ for several inputs.
struct Puzzles {
  DefenceTestStart::PuzzleMap map;
  std::vector<std::shared_ptr<Puzzle>> records;
};

// Reads the on/off inputs 1 to count. The two layouts number their inputs differently, so the
// caller supplies idOf to translate an input number into a puzzle id.
ToolResult puzzlesOf(std::string_view source,
                     const std::vector<std::optional<std::string>>& inputs, int count,
                     int (*idOf)(int), Puzzles& out) {
  for (int n = 1; n <= count; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    // An absent entry is a puzzle the layout does not offer. It counts as off and must be skipped
    // before parsing, as it has no text.
    if (i >= inputs.size() || !inputs[i]) continue;
    int on = 0;
    if (ToolResult e = intInput(source, n, "puzzle", inputs[i], on)) return e;
    if (on == 0) continue;
    const int id = idOf(n);
    std::shared_ptr<PuzzleModel> row;
    // The scan does not stop at a match, so with duplicate ids the last row in the list is used.
    for (const auto& m : CollectionData::puzzleModelList())
      if (m && m->id == id) row = m;
    if (!row) {
      Log::w("test start: puzzle ", id, " has no row; skipped");
      continue;
    }
    out.map[n] = row;
    // Switched on means complete: every piece held.
    auto p = std::make_shared<Puzzle>();
    p->puzzle_id = id;
    // One '1' per piece, as many as the larger of the two counts: counts of 6 and 9 give nine. The
    // floor of 1 keeps the text from being empty when both counts are 0.
    p->puzzle_data = std::string(static_cast<std::size_t>(std::max({ 1, row->count, row->count2 })),
                                 '1');
    p->new_chk = 2;
    out.records.push_back(std::move(p));
  }
  return std::nullopt;
}

// The name rejections show for the card lists; inputs typed without a file still need one.
std::string unitSource(const DefenceTestSheet& s) {
  return s.defence.unitPath.empty() ? std::string("unit list") : s.defence.unitPath;
}

// The player's cards of the defence and infinite starts, into the battle
// inputs and the card and equipment stores.
ToolResult defencePlayer(const DefenceTestSheet& sheet) {
  const auto& d = sheet.defence;
  std::vector<std::vector<int>> rows;
  // Parsing comes before the clearing below, so a bad number leaves the previous player's cards in
  // place.
  if (ToolResult e = parseLists(unitSource(sheet), d.lists, kUnitFields, rows)) return e;
  InterDefence::playerCardList.clear();
  DefenceTestStart::testPlayerEquipLevelList.clear();
  std::vector<std::shared_ptr<Card>> cards;
  std::vector<std::shared_ptr<Equip>> equips;
  EquipIds seq;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::vector<int>& r = rows[k];
    const auto model = CardData::getModel(r[0]);
    // A card id without a row rejects the whole start. The two stores are filled after the loop
    // and are still unchanged then, though playerCardList already holds the cards before this one.
    if (!model)
      return ToolFileError { unitSource(sheet), static_cast<int>(k) + 1, 1, "card id",
                             std::to_string(r[0]), "no card row" };
    auto card = std::make_shared<Card>();
    card->card_id = r[0];
    card->level = r[1];
    card->reinforce = r[2];
    // For an army card the first trait comes from its army row, so the three typed traits move to
    // trait2 to trait4. For other cards the trait and equipment columns are parsed, and must be
    // valid numbers, but are not used.
    if (isArmy(*model)) {
      const auto army = CardData::getArmyModel(r[0]);
      card->trait1 = army ? army->trait : 0;
      card->trait2 = r[3];
      card->trait3 = r[4];
      card->trait4 = r[5];
      auto list = equipsOf(*card, { r[6], r[7], r[8] }, { r[9], r[10], r[11] }, seq);
      for (const auto& e : list)
        if (e->id > 0) equips.push_back(e);
      // Keyed by the card's position from 0, not by its id, so two cards of the same id keep their
      // own equipment. The list holds all three slots, whereas the equipment store gets the filled
      // ones.
      DefenceTestStart::testPlayerEquipLevelList[static_cast<int>(k)] = std::move(list);
    }
    InterDefence::playerCardList.push_back(card);
    cards.push_back(std::move(card));
  }
  CardData::setList(cards, true);
  EquipData::setEquipList(equips, true);
  return std::nullopt;
}

// Both kinds are read into locals first. A bad puzzle input therefore leaves the research maps and
// stores unchanged as well.
ToolResult defenceResearchAndPuzzles(const DefenceTestSheet& sheet) {
  Researches research;
  if (ToolResult e = researchOf(sheet.defence.researchLevelPath.empty()
                                    ? "research levels"
                                    : sheet.defence.researchLevelPath,
                                sheet.defence.upgradeLevel, research))
    return e;
  Puzzles puzzles;
  if (ToolResult e = puzzlesOf(sheet.defence.cgDataPath.empty() ? "puzzles"
                                                                : sheet.defence.cgDataPath,
                               sheet.defence.cg, toolfiles::kCgNum,
                               &DefenceTestStart::defencePuzzleId, puzzles))
    return e;
  DefenceTestStart::testPlayerResearchList = std::move(research.map);
  DefenceTestStart::testPlayerPuzzleList = std::move(puzzles.map);
  ResearchData::setResearchList(research.records, true);
  CollectionData::setPuzzleList(puzzles.records, true);
  return std::nullopt;
}

// The map inputs after parsing. The castle is kept twice: as the bare card id and as the full
// typed text, which the defence stage row receives.
struct MapValues {
  int objective { 0 };
  std::string background;
  int length { 0 };
  int enemyCastle { 0 };
  std::string castleText;
  std::string clearCond;
  int time { 0 };
  int unitCap { 500 };
};

ToolResult mapValues(const DefenceTestSheet& sheet, MapValues& v) {
  const auto& d = sheet.defence;
  const std::string src = d.mapDataLoadPath.empty() ? "map data" : d.mapDataLoadPath;
  // Treats an entry past the end of mapData like an absent one, so a short vector is not read out
  // of range.
  auto at = [&](std::size_t i) { return d.mapData.size() > i ? d.mapData[i] : std::nullopt; };
  if (ToolResult e = intInput(src, 1, toolfiles::kMapFields[0], at(0), v.objective)) return e;
  v.background = at(1).value_or("");
  if (ToolResult e = intInput(src, 3, toolfiles::kMapFields[2], at(2), v.length)) return e;
  v.castleText = at(3).value_or("");
  // Only the part before the first '*' is the card id: "120*3" gives 120. Without a '*', find
  // returns npos and substr keeps the whole text.
  const std::string castle = v.castleText.substr(0, v.castleText.find('*'));
  if (ToolResult e = intInput(src, 4, toolfiles::kMapFields[3], castle, v.enemyCastle)) return e;
  v.clearCond = at(4).value_or("");
  if (ToolResult e = intInput(src, 6, toolfiles::kMapFields[5], at(5), v.time)) return e;
  // The unit cap is an input of its own and not a line of the map file, so a rejection names it as
  // its source.
  if (ToolResult e = intInput("unit cap", 1, "unit cap", d.maxUnitCount, v.unitCap)) return e;
  return std::nullopt;
}

// The shared map of all test starts. Tutorial and PvP pass an empty script, the other two the
// sheet's text.
std::shared_ptr<DMMap> testMap(int length, std::string key, std::string script) {
  auto map = std::make_shared<DMMap>();
  map->isTest = true;
  map->length = length;
  map->mapImageKey = std::move(key);
  map->genScript = std::move(script);
  return map;
}

// Both bases are replaced together, so neither side keeps the base object of an earlier run.
void newSides() {
  InterDefence::base1 = std::make_shared<DMBase>(true);
  InterDefence::base2 = std::make_shared<DMBase>(false);
}

// Player info is written only if makeLogFile reports success; without a log file the battle start
// still goes through.
void openLog(bool pvp, int stageIdx) {
  DefenceToolLogController& log = DefenceToolLogController::Instance();
  if (log.makeLogFile(pvp)) log.makePlayerInfo(0, stageIdx, pvp);
}

// The defence and infinite starts share all but the mode's own rows.
ToolResult defenceLike(const DefenceTestSheet& sheet, bool infinite) {
  // Map values, and the wave count for the infinite mode, are read before any battle state
  // changes, so a typing error there leaves that state alone.
  MapValues v;
  if (ToolResult e = mapValues(sheet, v)) return e;
  int waves = 0;
  if (infinite) {
    if (!sheet.defence.waveCount)
      return ToolFileError { "wave count", 0, 0, "wave count", {},
                             "the wave-count input is hidden in this layout" };
    if (ToolResult e = intInput("wave count", 1, "wave count", sheet.defence.waveCount, waves))
      return e;
    // The resets must precede the assignments below, which would otherwise be open to being
    // overwritten by them.
    InterDefence::initInterDefence();
    InterDefence::initDefenceType();
    InterDefence::type = InterDefence::DefenceType::INFINITE;
    InterDefence::onDefence = false;
  } else {
    InterDefence::type = InterDefence::DefenceType::DEFENCE;
    InterDefence::isTutorial = false;
    InterDefence::stageIdx = 2;
  }
  InterDefence::map = testMap(v.length, v.background, sheet.defence.genText);
  InterDefence::defenceType = v.objective;
  newSides();
  // By now the type, map and sides are the new ones, so a rejection from here on returns with them
  // already replaced.
  if (ToolResult e = defencePlayer(sheet)) return e;
  InterDefence::enemyCastle = v.enemyCastle;
  InterDefence::testTime = v.time;
  DefenceMain::MAX_OBJECT_NUM = v.unitCap;
  DefenceTestStart::clearCond = v.clearCond;
  if (infinite) {
    WaveLogic::init();
    WaveLogic::setMaxWave(waves);
    DefenceTestStart::waveCount = waves;
    // The infinite mode takes its settings from a floor row, so one is made up from the inputs. It
    // gets the castle as a number, unlike the stage row below, and the clear condition travels
    // separately in inf_boss_clear_cond.
    auto floor = std::make_shared<InfiniteInfoModel>();
    floor->wave = waves;
    floor->map_time = v.time;
    floor->map_length = v.length;
    floor->gen_script = sheet.defence.genText;
    floor->enemy_castle = v.enemyCastle;
    InterDefence::infiniteInfoModel = floor;
    InterDefence::inf_boss_clear_cond = v.clearCond;
  } else {
    auto stage = std::make_shared<StageModel>();
    stage->defence_type = v.objective;
    // Matches the stageIdx set above and the stage number passed to openLog; change the three
    // together.
    stage->idx = 2;
    stage->map_length = v.length;
    stage->map_time = v.time;
    stage->clear_cond = v.clearCond;
    stage->enemy_castle = v.castleText;
    stage->gen_script = sheet.defence.genText;
    InterDefence::stageModel = stage;
  }
  if (ToolResult e = defenceResearchAndPuzzles(sheet)) return e;
  InterDefence::isTestMode = true;
  openLog(false, infinite ? 0 : 2);
  return std::nullopt;
}

}  // namespace

// Inputs 1 to 20 cover the ids 1 to 20 once each, but 17 and 18 sit at inputs 9 and 10, which
// shifts the following ones: input 11 is puzzle 9 and input 18 is puzzle 16. Anything out of range
// gives 0.
int DefenceTestStart::defencePuzzleId(int n) {
  if (n >= 1 && n <= 8) return n;
  if (n == 9) return 17;
  if (n == 10) return 18;
  if (n >= 11 && n <= 18) return n - 2;
  if (n == 19) return 19;
  if (n == 20) return 20;
  return 0;
}

// The PvP layout has 17 inputs and leaves out the puzzles 5, 6 and 8. Input 5 is puzzle 7, input 8
// is puzzle 9 and input 15 is puzzle 16.
int DefenceTestStart::pvpPuzzleId(int n) {
  if (n >= 1 && n <= 4) return n;
  if (n == 5) return 7;
  if (n == 6) return 17;
  if (n == 7) return 18;
  if (n >= 8 && n <= 15) return n + 1;
  if (n == 16) return 19;
  if (n == 17) return 20;
  return 0;
}

// Uses a fixed map and empties both card lists, so cards of an earlier test do not carry over. It
// parses nothing and cannot reject.
ToolResult DefenceTestStart::tutorial() {
  InterDefence::type = InterDefence::DefenceType::TUTORIAL;
  InterDefence::map = testMap(4500, "4", {});
  InterDefence::stageName = "TUTORIAL DEFENCE";
  newSides();
  InterDefence::playerCardList.clear();
  InterDefence::oppoCardList.clear();
  InterDefence::isTestMode = true;
  openLog(false, 0);
  return std::nullopt;
}

ToolResult DefenceTestStart::defence(const DefenceTestSheet& sheet) {
  return defenceLike(sheet, false);
}

ToolResult DefenceTestStart::infinite(const DefenceTestSheet& sheet) {
  return defenceLike(sheet, true);
}

ToolResult DefenceTestStart::pvp(const DefenceTestSheet& sheet) {
  std::array<std::vector<std::vector<int>>, 2> rows;
  // Both players' lists are parsed before initInterDefence runs, so a bad number in either leaves
  // the battle state as it was.
  for (std::size_t p = 0; p < 2; ++p) {
    const auto& pl = sheet.players[p];
    const std::string src = pl.path.empty() ? "player " + std::to_string(p + 1) : pl.path;
    if (ToolResult e = parseLists(src, pl.lists, kPlayerFields, rows[p])) return e;
  }
  InterDefence::initInterDefence();
  InterDefence::type = InterDefence::DefenceType::PVP;
  InterDefence::isTutorial = false;
  InterDefence::onDefence = false;
  InterDefence::map = testMap(3500, "4", {});
  InterDefence::defenceType = 1;
  InterDefence::stageName = "TEST PVP";
  newSides();
  testPlayerEquipLevelList.clear();
  testPlayer2EquipLevelList.clear();
  InterDefence::playerCardList.clear();
  InterDefence::oppoCardList.clear();
  std::array<std::vector<std::shared_ptr<Card>>, 2> cards;
  std::array<std::vector<std::shared_ptr<Equip>>, 2> equips;
  for (std::size_t p = 0; p < 2; ++p) {
    // Numbering restarts for each player. Equal equipment ids on the two sides do not clash,
    // because each side's records go to separate stores.
    EquipIds seq;
    EquipMap& map = p == 0 ? testPlayerEquipLevelList : testPlayer2EquipLevelList;
    for (std::size_t k = 0; k < rows[p].size(); ++k) {
      const std::vector<int>& r = rows[p][k];
      // A card id of 0 or less marks an unused line. Its other columns have been parsed all the
      // same.
      if (r[0] <= 0) continue;
      auto card = std::make_shared<Card>();
      card->card_id = r[0];
      card->level = r[1];
      const auto model = CardData::getModel(r[0]);
      // Unlike the defence start, a card without a model row is no rejection here; it is treated
      // like a card that is not an army. The typed traits fill trait1 to trait3 directly, with
      // nothing taken from the army row.
      if (model && isArmy(*model)) {
        card->trait1 = r[2];
        card->trait2 = r[3];
        card->trait3 = r[4];
        auto list = equipsOf(*card, { r[5], r[6], r[7] }, { r[8], r[9], r[10] }, seq);
        for (const auto& e : list)
          if (e->id > 0) equips[p].push_back(e);
        map[static_cast<int>(k)] = std::move(list);
      } else {
        // The first trait column does double duty: for a card that is not an army it holds the
        // skill condition id.
        card->skill_cond_id = r[2];
      }
      (p == 0 ? InterDefence::playerCardList : InterDefence::oppoCardList).push_back(card);
      cards[p].push_back(std::move(card));
    }
  }
  // Research and puzzles of both players must be read in full before the stores below are filled,
  // so that a rejection never leaves one player's stores new and the other's old.
  std::array<Researches, 2> research;
  std::array<Puzzles, 2> puzzles;
  for (std::size_t p = 0; p < 2; ++p) {
    const auto& pl = sheet.players[p];
    if (ToolResult e = researchOf(pl.researchPath.empty() ? "research levels" : pl.researchPath,
                                  pl.research, research[p]))
      return e;
    if (ToolResult e = puzzlesOf(pl.cgPath.empty() ? "puzzles" : pl.cgPath, pl.puzzle,
                                 toolfiles::kPvpPuzzleNum, &DefenceTestStart::pvpPuzzleId,
                                 puzzles[p]))
      return e;
  }
  // Only the maps are moved out; the records beside them are still needed for the stores and the
  // opponent's dictionaries.
  testPlayerResearchList = std::move(research[0].map);
  testPlayerPuzzleList = std::move(puzzles[0].map);
  testPlayer2ResearchList = std::move(research[1].map);
  testPlayer2PuzzleList = std::move(puzzles[1].map);
  CardData::setList(cards[0], true);
  EquipData::setEquipList(equips[0], true);
  ResearchData::setResearchList(research[0].records, true);
  CollectionData::setPuzzleList(puzzles[0].records, true);
  PVPToolData::SetEnemyCardList(cards[1], true);
  PVPToolData::SetEnemyEquipList(equips[1], true);
  PVPToolData::SetEnemyResearchList(research[1].records, true);
  PVPToolData::SetEnemyPuzzleList(puzzles[1].records, true);
  // The opponent's inputs the battle reads for its side.
  InterDefence::oppoResearchList = research[1].records;
  InterDefence::oppoEquipDict.clear();
  // Ids are unique within the side and above 0, because empty slots were left out of this list, so
  // no entry replaces another.
  for (const auto& e : equips[1]) InterDefence::oppoEquipDict[e->id] = e;
  InterDefence::oppoPuzzledict.clear();
  // Keyed by puzzle id, unlike testPlayer2PuzzleList, which goes by input number.
  for (const auto& pz : puzzles[1].records) InterDefence::oppoPuzzledict[pz->puzzle_id] = pz;
  InterDefence::isTestMode = true;
  openLog(true, 0);
  return std::nullopt;
}

// Clears what the starts keep in DefenceTestStart itself. InterDefence, the card and equipment
// stores and the PvP tool data are not touched.
void DefenceTestStart::reset() {
  waveCount = 0;
  clearCond.clear();
  testPlayerResearchList.clear();
  testPlayerPuzzleList.clear();
  testPlayerEquipLevelList.clear();
  testPlayer2ResearchList.clear();
  testPlayer2PuzzleList.clear();
  testPlayer2EquipLevelList.clear();
}
