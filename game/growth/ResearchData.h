#pragma once
// The research store: the master rows by research and level, the player's
// researches (level 1 or more only), the change notice, the "seen" marks of
// the research page kept in the local key-value store, and the bonus
// queries the army stats, battle, card screens, quests and the lobby badge
// read. The player's researches are also kept resolved to their current
// rows (what they raise and by how much), rebuilt on every change, so the
// per-card army sums read a plain list. Static, main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardHooks.h"
#include "cards/SkillModel.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"
#include "growth/Research.h"
#include "protocol/Response.h"

class ResearchData {
public:
  template <class K, class V>
  using Map = engine::OrderedMap<K, V>;
  using Ptr = std::shared_ptr<ResearchModel>;

  static Map<std::int32_t, Ptr> researchDict;
  static Map<std::int32_t, Map<std::int32_t, Ptr>> researchLevelDict;
  static Map<std::int32_t, std::int32_t> researchMaxLevelDict;
  static Map<std::int32_t, std::shared_ptr<Research>> playerResearchDict;
  static engine::CallbackList<> onResearchUpdater;
  // The research page's handler; a page that is gone leaves it inert.
  static engine::Delegate<void(std::int32_t)> researchCompleteCallback;
  static constexpr const char* checkResearchKey = "checkResearchKey";

  // --- Filling and notices ---
  static void setModel(const std::vector<Ptr>& rows);
  static void setResearchList(const std::optional<std::vector<std::shared_ptr<Research>>>& list,
                              bool isFirst);
  static void setResearchOne(std::shared_ptr<Research> research, bool update);
  static void researchUpdate();

  // --- Queries ---
  static std::shared_ptr<Research> getPlayerResearch(std::int32_t id);
  static Ptr getResearchModel(std::int32_t id, std::int32_t level);
  // 0 for an unknown id.
  static std::int32_t getMaxLevel(std::int32_t id);
  static std::vector<Ptr> researchMainModelList();
  static std::vector<Ptr> researchMainModelListByType(std::int32_t type);
  static std::int32_t getChkLevelResearch(std::int32_t level);
  static bool getChkLevelResearchById(std::int32_t id, std::int32_t level);
  static std::int32_t getChkMaxLevelResearch();
  static std::int32_t getTotalResearchLevel();
  static std::int32_t getMaxLevelAllResearch();
  static float getRatioByResearch(const SkillModel& skill);
  // A negative tab means every tab.
  static bool canOpenResearch(std::int32_t type);
  static std::vector<std::int32_t> getCheckedResearchId();
  static void addCheckedResearchId(std::int32_t type);

  // The player's researches resolved to their current rows, in store order.
  static const std::vector<ResearchRow>& playerResearchRows() { return heldRows; }

  // What the research answer hands on: the gacha record (GachaData::
  // setPlayerGacha) and the fun-event record (FuneventData::setFunevent).
  // Empty, the records are not kept.
  struct Hooks {
    std::function<void(BeanPtr record)> setPlayerGacha;
    std::function<void(BeanPtr record)> setFunevent;
  };
  static Hooks hooks;

  static void reset();

private:
  static void rebuildHeldRows();
  // Main rows the player's level unlocks at level 0, of one tab or all.
  static std::vector<std::int32_t> unlockedIds(std::int32_t type, std::int32_t playerLevel);
  static std::vector<ResearchRow> heldRows;
};
