#pragma once
// The balance log of test battles: one line per attack hit, skill hit and
// trait effect outside an attack, naming the units by card and side and
// showing how their attack, defence and hit points are made up. Lines go to
// a main file and to the ally or enemy file of their side, under
// <data folder>/DefenceLog (or PvpLog), each with a header block of the
// test player's set-up.
//
// Times in the lines and the file names read engine::Clock, so a batch
// that freezes the clock and steps it with the battle writes the same bytes
// for the same seed. The text of a line is made once and written to both
// of its files; the files stay open, buffered, and are flushed at each
// battle's end (flush) and when the process ends.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

class DAtkResult;
class DTrait;
class DUnit;

enum class DEFENCE_TOOL_LOG_TYPE : int { attack = 0, skill = 1, trait = 2 };

class DefenceToolLog {
public:
  enum class ATTACK_TYPE : int { actor = 0, reactor = 1 };

  DefenceToolLog() = default;
  void setDefenceAtkResult(const DAtkResult& result) { defence_atk_result = &result; }
  void makeTraitLog(const DTrait& trait);
  // The line's text, without a line end; sets is_left. Empty for a kind
  // other than the three.
  std::string ToString();
  // The sum of the costume row's values whose bonus names equal the name.
  static float getCostumeStat(int costumeId, const std::string& bonusName);

  int index { 0 };
  DEFENCE_TOOL_LOG_TYPE log_type { DEFENCE_TOOL_LOG_TYPE::attack };
  const DAtkResult* defence_atk_result { nullptr };
  const DUnit* actor_unit { nullptr };
  const DUnit* reactor_unit { nullptr };
  float atk { 0 }, def { 0 }, hp { 0 };
  float hit_prob { 0 };
  bool is_hit { false };
  float crit_prob { 0 };
  bool is_crit { false };
  float crit_power { 0 };
  float damage { 0 };
  int trait_id { 0 };
  bool is_equip_trait { false };
  bool is_left { false };

private:
  void copyResult();
};

class DefenceToolLogController {
public:
  static DefenceToolLogController& Instance();

  // Sets the folders and names from the clock and creates (or empties) the
  // three files. False when a folder or a file cannot be made (logged); the
  // lines then go nowhere.
  bool makeLogFile(bool isPVP);
  // The header block of the player's (and in PvP the opponent's) set-up.
  void makePlayerInfo(int sectionIdx, int stageIdx, bool isPVP);
  // Writes the line to the main file and its side's file. Without files
  // nothing is written; a failed write is logged once a battle.
  void printLog(DefenceToolLog& line);
  void test() {}

  void flush();
  // Flushes and closes the files (the names stay).
  void close();
  // Where the kind folders go; empty: the engine's data folder.
  void setRoot(std::filesystem::path root) { m_root = std::move(root); }
  // Off: no line is made or written (the batch's --no-log).
  void setEnabled(bool on) { m_enabled = on; }
  bool enabled() const { return m_enabled; }

  // Bytes written to the main file since makeLogFile, and a digest of them.
  std::uint64_t mainBytes() const { return m_mainBytes; }
  std::uint64_t mainDigest() const { return m_digest; }
  std::uint64_t lines() const { return m_lines; }
  std::filesystem::path mainFile() const;
  std::filesystem::path allyFile() const;
  std::filesystem::path enemyFile() const;

  std::string dir_path, ally_dir_path, enemy_dir_path;
  std::string file_name, ally_file_name, enemy_file_name;
  const std::string ext { ".txt" };

  ~DefenceToolLogController();

  // A unit's fixed parts of the stat breakdown (what follows "atk=",
  // "def=" and "/max_hp="), made once a battle per card id, level,
  // reinforcement and side. The unit must come from a card.
  struct Parts {
    std::string atk, def, hp;
  };
  const Parts& partsOf(const DUnit& unit);

private:
  DefenceToolLogController() = default;
  void writeAll(const std::string& text);
  void write(std::FILE* f, const std::string& text, bool isMain);

  std::filesystem::path m_root;
  bool m_enabled { true };
  std::FILE* m_main { nullptr };
  std::FILE* m_ally { nullptr };
  std::FILE* m_enemy { nullptr };
  bool m_failLogged { false };
  std::uint64_t m_mainBytes { 0 };
  std::uint64_t m_digest { 0 };
  std::uint64_t m_lines { 0 };

  std::map<std::tuple<int, int, int, bool>, Parts> m_parts;
};
