// The quest store on the paths every action answer takes: a list of 500
// quests patched in (each stored quest runs its local check and the
// main-quest step) over a collection of 300 cards, the whole-store local
// check, and the quest parameter of a battle end with 14 condition names.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2Data.h"
#include "cards/Card.h"
#include "cards/CardData.h"

namespace {

const char* const kConds[] = {
  "reach_card_level", "reach_card_reinforce", "reach_card_relation", "do_dungeon_normal",
  "do_gacha",         "reach_player_level",   "do_use_silver",       "reach_relation_count"
};

std::vector<std::shared_ptr<Quest2>> makeQuests(int n) {
  std::vector<std::shared_ptr<Quest2>> list;
  for (int i = 0; i < n; ++i) {
    auto q = std::make_shared<Quest2>();
    q->group_id = 1 + i / 20;
    q->idx = 1 + i % 20;
    q->qcode = q->group_id * 100 + q->idx;
    q->cond = kConds[i % 8];
    q->cond_type = q->cond.rfind("reach_", 0) == 0 ? "reach" : "count";
    q->state = i % 5 == 0 ? 2 : 1;
    q->type = i % 7 == 0 ? "tutorial" : (i % 3 == 0 ? "daily" : "normal");
    q->max_count = 1000;  // the checks run but never hold
    q->value1 = i % 6;
    q->value2 = 10;
    list.push_back(q);
  }
  return list;
}

void setupCards(int n) {
  CardData::dict.clear();
  for (int i = 0; i < n; ++i) {
    auto c = std::make_shared<Card>();
    c->card_id = 1000 + i;
    c->grade = 1 + i % 6;
    c->level = i % 40;
    c->reinforce = i % 6;
    c->relation_level = i % 5;
    CardData::dict.set(c->card_id, c);
  }
}

void BM_SetQuest2ListThenCheck(benchmark::State& state) {
  Quest2Data::reset();
  setupCards(300);
  const auto list = makeQuests(500);
  for (auto _ : state) {
    Quest2Data::setQuest2List(list, false);
    Quest2Data::checkReachQuest2List();
    benchmark::DoNotOptimize(Quest2Data::mainQuestQcode);
  }
}
BENCHMARK(BM_SetQuest2ListThenCheck)->Unit(benchmark::kMicrosecond);

// Patching a store of N quests with the same N quests, as a login's full
// quest list does: the cost per quest should not grow with N. No quest of
// group 2 is finished, so every group-2 check has the whole store to look at.
void BM_PatchQuests(benchmark::State& state) {
  Quest2Data::reset();
  setupCards(300);
  const auto list = makeQuests(static_cast<int>(state.range(0)));
  Quest2Data::setQuest2List(list, true);
  for (auto _ : state) {
    Quest2Data::setQuest2List(list, false);
    benchmark::DoNotOptimize(Quest2Data::mainQuestQcode);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PatchQuests)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_MakeReqQuest2New14(benchmark::State& state) {
  Quest2Data::reset();
  Quest2Data::setQuest2List(makeQuests(500), true);
  const std::vector<std::string> names { "do_dungeon_story",     "do_dungeon_dow",
                                         "do_dungeon_normal",    "do_dungeon_elite",
                                         "do_dungeon_fix",       "do_dungeon_kill_unit",
                                         "do_dungeon_kill_boss", "do_dungeon_castle_attack",
                                         "do_use_defence_money", "do_dungeon_use_skill",
                                         "do_kill_event_unit",   "do_gacha",
                                         "do_use_silver",        "do_tower" };
  for (auto _ : state) benchmark::DoNotOptimize(Quest2Data::makeReqQuest2New(names));
}
BENCHMARK(BM_MakeReqQuest2New14)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
