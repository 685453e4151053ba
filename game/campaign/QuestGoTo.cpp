/*
 * Turns a quest's condition name into the screen where the player can work on it. A fixed table
 * maps names to routes, and a route holds either a page key or a scene target with optional gate
 * constants. The go method looks up the route, leaves if there is nothing to open, loads a page at
 * once, and tests the gate before it loads a scene. The player's progress is read anew on each
 * call, so no state is kept here.
 */
#include "campaign/QuestGoTo.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "campaign/Quest2.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SceneControl.h"

namespace {

using Target = QuestGoTo::Target;

// Several conditions share one route. The views point at string literals, which live as long as
// the program.
struct Row {
  std::vector<std::string_view> conds;
  QuestGoTo::Route route;
};

const std::vector<Row>& table() {
  // Built once, on the first lookup. Members left out of a route's braces stay empty, and an empty
  // openSection marks the route as ungated.
  static const std::vector<Row> rows = {
    { { "do_dungeon_fix", "reach_player_level", "do_dungeon_story", "do_dungeon_normal",
        "do_dungeon_elite", "do_dungeon_dow", "do_dungeon_kill_unit", "do_dungeon_kill_boss",
        "do_dungeon_castle_attack", "do_use_defence_money" },
      { Target::Page, "stage" } },
    { { "reach_card_level", "reach_card_reinforce", "reach_deploy", "reach_card_reinforce_max",
        "do_card_levelup", "reach_card_level_max", "do_army_levelup", "do_skill_levelup",
        "do_trait_set_count", "do_use_scroll" },
      { Target::Page, "card_troop" } },
    { { "do_gacha" }, { Target::Page, "gacha" } },
    { { "reach_card_relation", "reach_card_relation_max", "reach_war_bestgrade",
        "reach_war_bestsweep", "do_gift", "reach_relation_count" },
      { Target::Relation } },
    { { "reach_guild_level", "do_banq" }, { Target::Page, "guild" } },
    { { "do_battle", "do_battle_win" },
      { Target::BattleRoom, "", "ValuePVPOpenSection", "ValuePVPOpenStage",
        "ID_COMMON_ERROR_MSG_BATTLE_IN_BATTLE" } },
    { { "reach_tower_level", "do_tower", "reach_tower_clear", "do_tower_boss_reward" },
      { Target::Tower, "", "ValueTowerOpenSection", "ValueTowerOpenStage",
        "ID_COMMON_ERROR_MSG_BATTLE_IN_TOWER" } },
    { { "do_search", "do_search_end" },
      { Target::Search, "", "ValueSearchOpenSection", "ValueSearchOpenStage",
        "ID_COMMON_ERROR_MSG_BATTLE_IN_SEARCH" } },
    { { "do_synthesis_make_card", "do_card_synthesis", "do_card_synthesis_all" },
      { Target::Page, "newsynthesis" } },
    { { "reach_research_level", "reach_research_level_by_id", "reach_research_level_max" },
      { Target::Page, "research" } },
    { { "reach_collection_count", "reach_puzzle_count", "reach_puzzle_complete" },
      { Target::Page, "collection" } },
    { { "reach_quest2_count", "do_quest2_count" }, { Target::None } },
    { { "reach_shop_level", "do_buy_shop" }, { Target::Page, "shop" } },
    { { "do_infinite_end", "reach_infinite_floor", "do_infinite_floor", "do_equip_gain",
        "do_infinite_point_gain" },
      { Target::Infinite, "", "ValueInfiniteOpenSection", "ValueInfiniteOpenStage",
        "ID_PAGE_MAIN_MSG_INFINITE_STAGECONDITION" } },
  };
  return rows;
}

}  // namespace

QuestGoTo::Route QuestGoTo::routeOf(const std::string& cond) {
  for (const Row& row : table())
    if (std::find(row.conds.begin(), row.conds.end(), cond) != row.conds.end()) return row.route;
  // An unlisted name gets the default route with target None, so go opens nothing for it.
  return {};
}

bool QuestGoTo::isOpen(const Route& route) {
  if (route.openSection.empty() || !Game::stageDistrict) return true;
  const int s = Value::getValueInt(route.openSection);
  const int t = Value::getValueInt(route.openStage);
  auto p = PlayerData::get();
  // Without a player record the progress reads as section 0, stage 0.
  const int section = p ? p->last_section : 0;
  const int stage = p ? p->last_stage : 0;
  // The player must be past the gate, not at it. With s = 3 and t = 5, progress 3-5 stays locked,
  // while 3-6 and 4-1 are open.
  return section > s || (section == s && stage > t);
}

void QuestGoTo::go(const Quest2& quest) {
  const Route route = routeOf(quest.cond);
  if (route.target == Target::None) return;
  // Pages leave before the gate test, so gate constants on a page row would have no effect.
  if (route.target == Target::Page) {
    GameView::loadPage(route.page, true);
    return;
  }
  if (!isOpen(route)) {
    const int s = Value::getValueInt(route.openSection);
    const int t = Value::getValueInt(route.openStage);
    // The notice names the section constant less one and the stage constant as it is: s = 3 and t
    // = 5 pass "2" and "5". A missing text gives an empty notice.
    GameView::loadNotice(L::get(route.lockedNotice, { std::to_string(s - 1), std::to_string(t) })
                             .value_or(std::string()));
    return;
  }
  switch (route.target) {
    case Target::Relation:
      SceneControl::loadRelationScene();
      break;
    case Target::BattleRoom:
      SceneControl::loadBattleRoom();
      break;
    case Target::Tower:
      SceneControl::loadTower();
      break;
    case Target::Search:
      SceneControl::loadSearchScene();
      break;
    case Target::Infinite:
      SceneControl::loadInfinite();
      break;
    // None and Page have already returned above.
    default:
      break;
  }
}
