#pragma once
// One generation group of an enemy spawn script: one line of the script,
// its cards, the conditions under which it is active and the pace at which
// it hands out cards.
//
// A line is parts joined by "/", typed by their first character: "@" id
// ("@3#2": group 3 of wave 2), "A"/"B"/"S" card lists ("A101,5:A102,3"),
// "T"/"G"/"H" conditions ("T,20~-1|H,0~50") and "#" the term ("#4~6,5,20":
// a card every 4 to 6 s, at most 5 alive, 20 in all). Parts of any other
// first character are ignored.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/DefenceCard.h"

// Where a script line does not read: 1-based line and column and what is
// wrong there.
struct ScriptError {
  int line { 0 };
  int column { 0 };
  std::string message;

  std::string describe() const;
};

class GenGroup {
public:
  enum class TriggerType : int { Time = 0, Hp = 1, GroupCond = 2 };

  GenGroup() = default;
  // Parses one line. A line that does not read keeps what was read before
  // the fault and records it in parseError() (line 0: the caller numbers it).
  explicit GenGroup(std::string_view line);
  // The group's cards point at the group: it is neither copied nor moved.
  GenGroup(const GenGroup&) = delete;
  GenGroup& operator=(const GenGroup&) = delete;

  std::vector<DefenceCard> cardList;
  int groupId { 0 };
  int waveId { 0 };
  bool isActive { false };
  bool isBoss { false };
  std::map<TriggerType, float> firstValueDic;
  std::map<TriggerType, float> secondValueDic;
  float genTerm1 { 0 };
  float genTerm2 { 0 };
  int maxNum { 0 };
  int curNum { 0 };
  int genCount { 0 };
  // -1: without limit.
  int entryStock { 0 };
  float time { -1 };

  const std::optional<ScriptError>& parseError() const { return m_error; }

  // One part each; false (and the error recorded) when it does not read.
  // `column` is the part's 1-based place in its line, for the error.
  bool initGroupId(std::string_view part, int column = 1);
  bool initGroupCard(std::string_view part, int column = 1);
  bool initCondition(std::string_view part, int column = 1);
  bool initGenTerm(std::string_view part, int column = 1);

  static TriggerType getTriggerTypeByHeader(std::string_view letter);
  bool checkActiveCond(TriggerType type, float value) const;
  // Without a type no condition holds.
  bool checkActiveCond(float /*value*/) const { return false; }
  // Draws the first due time and activates; a boss group shows its cut-in.
  void setActive(float now);
  void setDeactive() { isActive = false; }
  // The next card once it is due (drawing the following due time); none
  // before, or for a group without cards.
  std::optional<DefenceCard> getCard(float now);

  const std::vector<DefenceCard>& getCardList() const { return cardList; }
  int getGenCount() const { return genCount; }

private:
  bool fail(int column, std::string message);
  float drawInterval() const;

  std::optional<ScriptError> m_error;
};
