// The battle's hot paths on the scene side. BM_Battle2x30/visuals: a seeded
// battle of 30 units a side at 1/60 s on the shipped battle scene (frame
// driver, interface and engine step), 60 simulated seconds an iteration, the
// set-up timed apart; sim_s_per_s is simulated seconds per wall second,
// allocs/warm_frame the heap allocations of a frame in the warm second half
// (watched: see AllocationCounter.h to find where each comes from).
// BM_Battle2x30Combat/visuals/boss: that battle with skill casts from the
// hand, traits, an active combination and, with boss, an infinite floor
// with a raging boss.
// BM_Frame500/visuals: one warm frame with 500 lane objects and its heap
// allocations; BM_DrawFrame500 draws that frame in software at 1280 x 720. Then a pool round trip (Get and Free
// of a lane object, as every spawn, hit effect and text does), the pool
// look-up by name alone, and the spawn script's per-tick check over a
// 20-line script. Time and heap allocations per call once warm. The round
// trip's allocations are the engine's activation and deactivation of an
// object with children (it walks a snapshot of the children); the pool's
// own look-up and idle lists allocate nothing once warm. Skill casts: a
// buff cast on a 30-unit side and an area attack's damage step over 60
// units.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>

#include "AllocationCounter.h"
#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceBaseModel.h"
#include "battle/requests/InterDefence.h"
#include "battle/scene/BattleRandom.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceScriptControl.h"
#include "battle/sides/DCombinationBuff.h"
#include "battle/sides/DMBase.h"
#include "battle/skills/DSkill.h"
#include "battle/skills/DSkillEff.h"
#include "battle/units/DUnit.h"
#include "battle/units/DefenceObject.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "battle/units/FloatingNumbers.h"
#include "battle_ui/BattleUiModule.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "cards/CombinationData.h"
#include "cards/CombinationModel.h"
#include "cards/SkillModel.h"
#include "cards/TraitModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/render/Drawing.h"
#include "engine/render/Frame.h"
#include "engine/render/SceneRenderer.h"
#include "engine/setup/EngineSetup.h"
#include "modes/infinite/InfiniteBossModel.h"
#include "protocol/PlayerData.h"
#include "shell/GameModules.h"

namespace {

void BM_PoolGetFree(benchmark::State& state) {
  engine::Engine::get().reset();
  engine::Object* templates = engine::Object::create("templates");
  templates->setActive(false);
  std::vector<engine::ObjectHandle> pool;
  for (const char* key : { "SpineObject", "HpBarObject", "debuff", "Buff_Bottom", "TextObject" }) {
    engine::Object* t = engine::Object::create(key, templates);
    engine::Object::create("Cond", t);
    pool.emplace_back(t);
  }
  engine::Object* holder = engine::Object::create("pools");
  holder->setActive(false);
  auto* manager = holder->addComponent<DefenceObjectPoolManager>();
  manager->poolObj = pool;
  holder->setActive(true);
  engine::Object* layer = engine::Object::create("유닛레이어");
  // Warm: each pool has held as many objects as the loop takes at once.
  std::vector<engine::Object*> live;
  for (int i = 0; i < 8; ++i) live.push_back(manager->Get("SpineObject"));
  for (engine::Object* o : live) manager->Free(o);
  live.clear();
  live.reserve(8);

  std::size_t allocs = 0;
  std::size_t calls = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    for (int i = 0; i < 8; ++i) {
      engine::Object* o = manager->Get("SpineObject");
      o->setParent(layer, false);
      live.push_back(o);
    }
    for (engine::Object* o : live) manager->Free(o);
    live.clear();
    allocs += bench::allocationCount() - before;
    calls += 8;
  }
  state.counters["allocs/roundtrip"] = static_cast<double>(allocs) / static_cast<double>(calls);

  // The look-up alone: a known name, a name without pool, the idle count.
  std::size_t lookupAllocs = 0;
  const std::size_t before = bench::allocationCount();
  for (int i = 0; i < 1000; ++i) {
    benchmark::DoNotOptimize(manager->isPool("HpBarObject"));
    benchmark::DoNotOptimize(manager->Get("summon_unit9"));
    benchmark::DoNotOptimize(manager->idleCount("SpineObject"));
  }
  lookupAllocs = bench::allocationCount() - before;
  state.counters["allocs/lookup"] = static_cast<double>(lookupAllocs) / 3000.0;
  engine::Engine::get().reset();
}
BENCHMARK(BM_PoolGetFree);

void BM_ScriptCheck(benchmark::State& state) {
  std::string script;
  for (int g = 1; g <= 20; ++g) {
    if (!script.empty()) script += '\n';
    script += "@" + std::to_string(g) + "#" + std::to_string(1 + g % 3) + "/A" +
              std::to_string(1000 + g) + ",1:A" + std::to_string(2000 + g) + ",2/T," +
              std::to_string(g * 5) + "~-1|H,0~50/#30~40,5,-1";
  }
  BattleRandom::seed(1);
  DefenceScriptControl::parse(script);
  DefenceScriptControl::enemyCastlePercent = [] { return 80; };
  int step = 0;
  std::size_t allocs = 0;
  std::size_t cards = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    const auto& out = DefenceScriptControl::check(static_cast<float>(++step % 20000) / 10.0f);
    cards += out.size();
    benchmark::DoNotOptimize(out);
    allocs += bench::allocationCount() - before;
  }
  state.counters["allocs/tick"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
  state.counters["cards/tick"] =
      static_cast<double>(cards) / static_cast<double>(state.iterations());
  DefenceScriptControl::reset();
}
BENCHMARK(BM_ScriptCheck);

// Two sides of n lane objects each (castle-built units made soldiers).
struct Lane {
  explicit Lane(int n) {
    engine::Engine::get().reset();
    InterDefence::type = InterDefence::DefenceType::DEFENCE;
    DefenceMain::base1 = std::make_shared<DMBase>(true);
    DefenceMain::base2 = std::make_shared<DMBase>(false);
    DefenceMain::base1->oppo = DefenceMain::base2;
    DefenceMain::base2->oppo = DefenceMain::base1;
    for (int side = 0; side < 2; ++side) {
      DMBase& b = side == 0 ? *DefenceMain::base1 : *DefenceMain::base2;
      for (int i = 0; i < n; ++i) {
        engine::Object* o = engine::Object::create("unit");
        o->setPosition({ (side == 0 ? -1.0f : 1.0f) * static_cast<float>(i % 20), 0, 0 });
        auto u = std::make_shared<DUnit>(o, &b);
        u->unitType = DUnit::UnitType::Unit;
        u->hp = u->maxHp = 1e12f;
        b.addUnit(u);
      }
    }
  }
  ~Lane() {
    DefenceMain::base1.reset();
    DefenceMain::base2.reset();
    engine::Engine::get().reset();
  }
};

void BM_SkillBuffCast(benchmark::State& state) {
  Lane lane(30);
  auto skill = std::make_shared<SkillModel>();
  skill->type = "buff";
  skill->effect = "AtkUp";
  skill->target = "AllyHead";
  skill->target_sub = "all";
  skill->image = "powerup";
  skill->base_num = 0.1f;
  skill->duration = 5;
  DMBase& side = *DefenceMain::base1;
  auto clear = [&side] {
    for (DUnit* u = side.headUnit.get(); u; u = u->nextUnit.get()) {
      u->buffList.clear();
      u->buffStat.fill(0);
    }
  };
  [[maybe_unused]] const DSkill warm(side, skill, DefenceCard(0, 1, 0));
  clear();
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    [[maybe_unused]] const DSkill cast(side, skill, DefenceCard(0, 1, 0));
    allocs += bench::allocationCount() - before;
    clear();
  }
  state.counters["allocs/cast"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SkillBuffCast);

void BM_SkillAreaDamage(benchmark::State& state) {
  Lane lane(60);
  auto skill = std::make_shared<SkillModel>();
  skill->type = "attack";
  skill->effect = "Attack";
  skill->target = "OppoHead";
  skill->target_sub = "on";
  skill->image = "fireball";
  skill->effect_range = 30;
  skill->base_num = 1;
  auto eff = std::make_shared<DSkillEff>(*DefenceMain::base1, skill, DefenceCard(0, 1, 0), 0.0f,
                                         0.0f, 0.0f);
  // Warm: the hits have shown as many floating numbers as a battle keeps in
  // flight, so each later hit takes over the oldest.
  for (std::size_t shown = 0; shown <= FloatingNumbers::kInFlight; shown += 60)
    eff->doSkillEffect();
  std::size_t allocs = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    eff->doSkillEffect();
    allocs += bench::allocationCount() - before;
  }
  state.counters["allocs/step"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SkillAreaDamage);
// --- Whole battle frames: the shipped battle scene with its interface, the
// frame driver, both sides and the engine step. ---

// Master data for the battle frames: one sword army a side, sturdy castles.
void battleData(float unitHp) {
  std::vector<std::shared_ptr<DefenceBaseModel>> base;
  auto row = [&base](int id, int level, float value) {
    auto m = std::make_shared<DefenceBaseModel>();
    m->id = id;
    m->level = level;
    m->value = value;
    base.push_back(m);
  };
  for (auto [id, value] : std::initializer_list<std::pair<int, float>> { { 1, 5000 },
                                                                         { 2, 15 },
                                                                         { 3, 60 },
                                                                         { 4, 9 },
                                                                         { 6, 8 },
                                                                         { 7, 10 },
                                                                         { 8, 16 },
                                                                         { 9, 0.6f },
                                                                         { 11, 0.05f },
                                                                         { 13, 2 },
                                                                         { 14, 3 } })
    row(id, 1, value);
  for (int l = 1; l <= 8; ++l) {
    row(5, l, 10.0f * static_cast<float>(l));
    row(12, l, 0.1f * static_cast<float>(l - 1));
  }
  PlayerData::setDefenceBaseModel(base);
  CardData::List<CardModel> cards;
  CardData::List<ArmyModel> armies;
  for (int id : { 1001, 2001, 3001 }) {
    auto card = std::make_shared<CardModel>();
    card->id = id;
    card->type = "army";
    card->grade = 1;
    card->cost = 1;
    cards.push_back(card);
    auto army = std::make_shared<ArmyModel>();
    army->card_id = id;
    army->type = "sword";
    army->image = "knight";
    army->action_type = "slash_down";
    army->base_hp = id == 3001 ? 1e9f : unitHp;
    army->base_atk = 10;
    army->range = 1.2f;
    army->speed = 12;
    army->attack_speed = 1;
    army->hit_prob = 0.85f;
    army->crit_prob = 0.2f;
    army->crit_power = 0.5f;
    armies.push_back(army);
  }
  CardData::setModel(cards);
  CardData::setArmyModel(armies);
}

// The combat rules on top of the 2 x 30 battle: the player casts a buff
// and an area attack from the hand every 2 s, its sword units carry an
// attack trait and the enemy's a self-buff on being hit, and a two-card
// combination of the player's deck activates with the first units (its buff
// reaching every later one). With `boss`, an infinite floor: the enemy
// front also holds a raging boss whose stops cast the area attack.
void combatRules(bool boss) {
  auto skill = [](int id, const char* type, const char* effect, const char* target, const char* sub,
                  const char* image, float range) {
    auto m = std::make_shared<SkillModel>();
    m->card_id = id;
    m->type = type;
    m->effect = effect;
    m->target = target;
    m->target_sub = sub;
    m->image = image;
    m->effect_range = range;
    m->base_num = 0.1f;
    m->duration = 3;
    return m;
  };
  CardData::setSkillModel({ skill(5001, "buff", "AtkUp", "AllyHead", "all", "powerup", 0),
                            skill(5002, "attack", "Attack", "OppoHead", "on", "fireball", 4),
                            skill(105, "buff", "DefUp", "AllyHead", "all", "powerup", 0) });
  auto trait = [](int id, const char* type, const char* check, float value) {
    auto m = std::make_shared<TraitModel>();
    m->id = id;
    m->type = type;
    m->check = check;
    m->cond = "isUnit";
    m->value1 = value;
    m->max_apply = -1;
    m->max_nest = 2;
    return m;
  };
  auto guard = trait(902, "Buff", "AfterHit", 0.2f);
  guard->target = "Self";
  guard->effect1 = "DefUp";
  guard->duration = 2;
  CardData::setTraitModel({ trait(901, "DmgAdd", "OnAtk", 0.1f), guard });
  CardData::getArmyModel(1001)->trait = 901;
  CardData::getArmyModel(2001)->trait = 902;
  auto comb = std::make_shared<CombinationModel>();
  comb->id = 5;
  comb->card_ids = "1001_1002";
  comb->skill_id = 105;
  CombinationData::setModel({ comb });
  if (boss) {
    auto row = std::make_shared<InfiniteBossModel>();
    row->skill1_id = 5002;
    row->skill1_level = 1;
    row->skill2_id = 5002;
    row->skill2_level = 1;
    row->skill2_cool = 4;
    row->sub_range = 4;
    row->knockback_range = 2;
    BattleHooks::get().infiniteBossModel = [row](int type, int cardId) {
      row->type = type;
      return cardId == 700 ? row : nullptr;
    };
  }
}

// The master rows the combat rules add to battleData's: the skill cards, a
// second player army (the combination's other member) and the boss.
void combatData(float unitHp) {
  battleData(unitHp);
  CardData::List<CardModel> cards;
  CardData::List<ArmyModel> armies;
  for (int id : { 1001, 1002, 2001, 3001, 700 }) {
    auto card = std::make_shared<CardModel>();
    card->id = id;
    card->type = "army";
    card->grade = 1;
    card->cost = 1;
    cards.push_back(card);
    auto army = std::make_shared<ArmyModel>(*CardData::getArmyModel(id == 700    ? 2001
                                                                    : id == 1002 ? 1001
                                                                                 : id));
    army->card_id = id;
    if (id == 700) {
      army->boss_type = 2;
      army->base_hp = 1e6f;
    }
    armies.push_back(army);
  }
  for (int id : { 5001, 5002 }) {
    auto card = std::make_shared<CardModel>();
    card->id = id;
    card->type = "skill";
    card->grade = 1;
    card->cost = 1;
    cards.push_back(card);
  }
  CardData::setModel(cards);
  CardData::setArmyModel(armies);
  std::vector<std::shared_ptr<Card>> deck;
  for (int id : { 1001, 1002, 5001, 5002 }) {
    auto c = std::make_shared<Card>();
    c->card_id = id;
    c->grade = 1;
    c->level = 1;
    // The player's own units take their traits from the owned card.
    if (id < 5000) c->trait1 = 901;
    deck.push_back(c);
  }
  CardData::setList(deck, true);
  InterDefence::playerCardList = deck;
}

// The shipped battle scene, a stage battle in play with `perSide` units a
// side made as cards and script enemies are, and the battle clock long.
enum class Rules { Plain, Combat, BossFloor };

void battleScene(int perSide, float unitHp, std::uint64_t seed, Rules rules = Rules::Plain) {
  engine::Engine::reset();
  BattleModule::reset();
  BattleUiModule::reset();
  CardData::reset();
  CombinationData::reset();
  PlayerData::reset();
  InterDefence::playerCardList.clear();
  engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
  engine::installEngineModules();
  installGameModules();
  engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
  engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
  if (rules == Rules::Plain)
    battleData(unitHp);
  else
    combatData(unitHp);
  if (rules != Rules::Plain) combatRules(rules == Rules::BossFloor);
  // The lane's half width (the background, which gives it in the game).
  BattleUiHooks::get().maxCameraX = [] { return 30.0f; };
  InterDefence::type = rules == Rules::BossFloor ? InterDefence::DefenceType::INFINITE
                                                 : InterDefence::DefenceType::DEFENCE;
  InterDefence::defenceType = 2;
  InterDefence::onDefence = false;
  BattleRandom::setNextBattleSeed(seed);
  auto op = engine::Engine::get().loadScene("scDefence");
  for (int i = 0; i < 20 && !op->isDone(); ++i) engine::Engine::get().step(1.0f / 60.0f);
  DefenceMain::SpineDict["knight"] = DefenceMain::getSpine("default");
  DefenceMain::base1 = std::make_shared<DMBase>(true);
  DefenceMain::base2 = std::make_shared<DMBase>(false);
  DMBase& left = *DefenceMain::base1;
  DMBase& right = *DefenceMain::base2;
  left.prepare();
  right.prepare();
  left.oppo = DefenceMain::base2;
  right.oppo = DefenceMain::base1;
  if (engine::Object* stage = DefenceMain::stage.get())
    DefenceObject::prepare(stage, DefenceMain::unitLayer.get());
  // As the battle's set-up does when it shows pictures.
  FloatingNumbers::warm();
  DSkillEff::reservePictures();
  if (const auto& ui = BattleUiHooks::get().prepareInterface) ui();
  left.setCastle(DefenceObject::make(left, "castle", true, false, 0));
  right.setEnemyCastle(DefenceObject::make(right, "castle", true, false, 0),
                       *CardData::getArmyModel(3001), 1, 0);
  DefenceMain::maxTime = 1e9f;
  DefenceMain::MAX_OBJECT_NUM = 100000;
  DefenceMain::state = DefenceMain::DefenceState::Play;
  if (rules != Rules::Plain) DefenceMain::initCombinationBuffs();
  if (rules == Rules::BossFloor) {
    DefenceCard boss(700, 1, 0);
    boss.isArmy = true;
    DefenceMain::npcGenerate(boss, nullptr);
  }
  for (int i = 0; i < perSide; ++i) {
    DefenceCard card(rules != Rules::Plain && i % 2 ? 1002 : 1001, 1, 0);
    card.isArmy = true;
    DefenceMain::useCard(true, card);
    DefenceCard enemy(2001, 1, 0);
    enemy.isArmy = true;
    DefenceMain::npcGenerate(enemy, nullptr);
  }
}

// A seeded 2 x 30 battle at 1/60 s, 60 simulated seconds per iteration; the
// set-up is timed apart.
void BM_Battle2x30(benchmark::State& state) {
  const bool visuals = state.range(0) != 0;
  double simulated = 0;
  std::size_t frames = 0;
  std::size_t warmAllocs = 0;
  std::size_t warmFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    battleScene(30, 120, 11);
    DefenceObjectPoolManager::skipVisuals = !visuals;
    state.ResumeTiming();
    for (int f = 0; f < 60 * 60; ++f) {
      // The second half is warm: every pool and free list has grown.
      const bool warm = f >= 30 * 60;
      const std::size_t before = bench::allocationCount();
      bench::watchAllocations(warm);
      engine::Engine::get().step(1.0f / 60.0f);
      bench::watchAllocations(false);
      if (warm) {
        warmAllocs += bench::allocationCount() - before;
        ++warmFrames;
      }
      ++frames;
    }
    simulated += 60;
  }
  DefenceObjectPoolManager::skipVisuals = false;
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["allocs/warm_frame"] =
      static_cast<double>(warmAllocs) / static_cast<double>(std::max<std::size_t>(warmFrames, 1));
}
BENCHMARK(BM_Battle2x30)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The 2 x 30 battle with the combat rules (Args: visuals, boss floor): skill
// casts from the hand every 2 s, traits, an active combination and, on the
// boss floor, the raging boss. Casts are counted.
void BM_Battle2x30Combat(benchmark::State& state) {
  const bool visuals = state.range(0) != 0;
  const Rules rules = state.range(1) != 0 ? Rules::BossFloor : Rules::Combat;
  double simulated = 0;
  std::size_t casts = 0;
  std::size_t warmAllocs = 0;
  std::size_t warmFrames = 0;
  bool active = false;
  for (auto _ : state) {
    state.PauseTiming();
    battleScene(30, 120, 11, rules);
    DefenceObjectPoolManager::skipVisuals = !visuals;
    active = false;
    for (const auto& [id, buff] : DefenceMain::defence_combination_buff_dict)
      active = active || buff.is_active;
    state.ResumeTiming();
    for (int f = 0; f < 60 * 60; ++f) {
      if (f % 120 == 60 && DefenceMain::state == DefenceMain::DefenceState::Play) {
        for (int id : { 5001, 5002 }) {
          DefenceCard card(id, 1, 0);
          card.isArmy = false;
          DefenceMain::useCard(true, card);
          ++casts;
        }
      }
      // The second half is warm: every pool and free list has grown.
      const bool warm = f >= 30 * 60;
      const std::size_t before = bench::allocationCount();
      bench::watchAllocations(warm);
      engine::Engine::get().step(1.0f / 60.0f);
      bench::watchAllocations(false);
      if (warm) {
        warmAllocs += bench::allocationCount() - before;
        ++warmFrames;
      }
    }
    simulated += 60;
  }
  DefenceObjectPoolManager::skipVisuals = false;
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["allocs/warm_frame"] =
      static_cast<double>(warmAllocs) / static_cast<double>(std::max<std::size_t>(warmFrames, 1));
  state.counters["casts"] = static_cast<double>(casts);
  state.counters["combination_active"] = active ? 1 : 0;
}
BENCHMARK(BM_Battle2x30Combat)
    ->Args({ 1, 0 })
    ->Args({ 0, 0 })
    ->Args({ 1, 1 })
    ->Args({ 0, 1 })
    ->Unit(benchmark::kMillisecond);

// A warm frame of 500 lane objects (250 a side, too sturdy to fall), with
// the heap allocations of each frame.
void BM_Frame500(benchmark::State& state) {
  const bool visuals = state.range(0) != 0;
  battleScene(250, 1e9f, 5);
  DefenceObjectPoolManager::skipVisuals = !visuals;
  // Warm: the lanes have met (in about 25 s), every pool and free list has
  // grown.
  for (int f = 0; f < 60 * 45; ++f) engine::Engine::get().step(1.0f / 60.0f);
  std::size_t allocs = 0;
  std::size_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = bench::allocationCount();
    bench::watchAllocations(true);
    engine::Engine::get().step(1.0f / 60.0f);
    bench::watchAllocations(false);
    allocs += bench::allocationCount() - before;
    ++frames;
  }
  DefenceObjectPoolManager::skipVisuals = false;
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["sim_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
  state.counters["objects"] = static_cast<double>(DefenceMain::getTotalObjectCount());
  state.counters["player_front_x"] =
      DefenceMain::base1 && DefenceMain::base1->headUnit ? DefenceMain::base1->headUnit->x() : 0;
}
BENCHMARK(BM_Frame500)->Arg(1)->Arg(0);

// A frame of the battle in play with no unit on the lane but the castles:
// what every frame costs whatever the lane holds.
void BM_IdleBattleFrame(benchmark::State& state) {
  const bool visuals = state.range(0) != 0;
  battleScene(0, 1e9f, 5);
  DefenceObjectPoolManager::skipVisuals = !visuals;
  for (int f = 0; f < 60 * 5; ++f) engine::Engine::get().step(1.0f / 60.0f);
  for (auto _ : state) engine::Engine::get().step(1.0f / 60.0f);
  DefenceObjectPoolManager::skipVisuals = false;
}
BENCHMARK(BM_IdleBattleFrame)->Arg(1)->Arg(0);

// Drawing the warm 500-object battle frame at 1280 x 720 with the software
// renderer (the goal is 8 ms, half a frame at 60 frames a second); the
// battle steps between draws untimed.
void BM_DrawFrame500(benchmark::State& state) {
  battleScene(250, 1e9f, 5);
  for (int f = 0; f < 60 * 45; ++f) engine::Engine::get().step(1.0f / 60.0f);
  engine::Drawing::enable();
  auto frame = engine::Frame::create(1280, 720);
  engine::SceneRenderer renderer;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Engine::get().step(1.0f / 60.0f);
    state.ResumeTiming();
    renderer.draw(*frame);
  }
  engine::Drawing::disable();
  const auto& counts = renderer.counts();
  state.counters["objects"] = static_cast<double>(DefenceMain::getTotalObjectCount());
  state.counters["pictures"] = static_cast<double>(counts.pictures);
  state.counters["placeholders"] = static_cast<double>(counts.placeholders);
  state.counters["glyphs"] = static_cast<double>(counts.glyphs);
}
BENCHMARK(BM_DrawFrame500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
