/*
 * Sets up a complete game without a window of its own data: real scenes and resources from the
 * assets folder, but small master tables written by each test. A test class derives from the
 * fixture, calls its SetUp first, then fills the tables with masterRows and the player's list with
 * playerCards before it runs a battle. The engine, the card tables and the battle lists are
 * static, so tests share them and depend on SetUp and TearDown to start afresh.
 */
#pragma once
// What the runner tests share: the installed game on the shipped battle
// scene and built-in resources, the castle table, and master rows made to
// measure (army, card and skill rows, the cards of the battle's lists).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/BattleRunner.h"
#include "battle/requests/DMMap.h"
#include "cards/ArmyModel.h"
#include "cards/Card.h"
#include "cards/CardModel.h"
#include "cards/SkillModel.h"
#include "engine/core/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "shell/ClientTime.h"
#include "shell/GameModules.h"
#include "tests/game/battle/LaneFixture.h"
#include "title/TextureLoader.h"

namespace runnertest {

using namespace lanetest;
using Result = DefenceMain::DefenceResult;
using Mode = InterDefence::DefenceType;

// Rows are written as bare braces, so the order of the fields is part of the tests: { 701, 900,
// 18, 1.5f, 6, "sword", 2, 1, "golem" } means cost 2 and boss type 1. A new field belongs at the
// end, with a default.
struct Army {
  int id;
  float hp, atk, range, speed;
  const char* type { "sword" };
  int cost { 2 };
  int bossType { 0 };
  const char* image { "knight" };
};

// Also filled by position; sub becomes target_sub and base becomes base_num.
struct Skill {
  int id;
  const char* type;
  const char* target;
  const char* sub;
  const char* image;
  float base;
  int targetNum { 0 };
};

class RunnerTest : public LaneTest {
protected:
  void SetUp() override {
    LaneTest::SetUp();
    // Stored settings live in memory, so a test neither reads nor leaves any on disk.
    engine::KeyValueStore::setCurrent(engine::KeyValueStore::openInMemory());
    engine::installEngineModules();
    installGameModules();
    engine::Engine::get().setSceneFolder(std::filesystem::path(CLIENT_ASSETS_DIR) / "scenes");
    engine::Resources::setRoot(std::filesystem::path(CLIENT_ASSETS_DIR) / "resources");
    TextureLoader::init(engine::Object::create("loader")->addComponent<engine::Component>());
    std::vector<BaseRow> rows = standardBase();
    rows.push_back({ 1, 1, 400 });  // castle HP
    rows.push_back({ 2, 1, 15 });   // arrow damage
    rows.push_back({ 4, 1, 9 });    // arrow range
    defenceBase(rows);
  }
  void TearDown() override {
    BattleLog::stop();
    // Tests may freeze the clock and set a server time; both are put back so that the next test
    // does not inherit them.
    engine::Clock::reset();
    ClientTime::reset();
    TextureLoader::reset();
    LaneTest::TearDown();
  }

  // Army rows with their card rows, and skill rows with theirs.
  void masterRows(const std::vector<Army>& list, const std::vector<Skill>& skills = {}) {
    CardData::List<CardModel> cards;
    CardData::List<ArmyModel> armies;
    for (const Army& a : list) {
      auto row = std::make_shared<CardModel>();
      row->id = a.id;
      row->type = "army";
      row->grade = 1;
      row->cost = a.cost;
      cards.push_back(row);
      auto army = std::make_shared<ArmyModel>();
      army->card_id = a.id;
      army->type = a.type;
      army->image = a.image;
      army->action_type = "slash_down";
      army->base_hp = a.hp;
      army->base_atk = a.atk;
      army->range = a.range;
      army->speed = a.speed;
      army->attack_speed = 1;
      // Chances strictly between 0 and 1 leave hits and criticals to the random numbers, which
      // lets two seeds give two different battles.
      army->hit_prob = 0.85f;
      army->crit_prob = 0.2f;
      army->crit_power = 0.5f;
      army->boss_type = a.bossType;
      armies.push_back(army);
    }
    CardData::List<SkillModel> skillRows;
    for (const Skill& s : skills) {
      auto row = std::make_shared<CardModel>();
      row->id = s.id;
      row->type = "skill";
      row->grade = 1;
      row->cost = 3;
      cards.push_back(row);
      auto skill = std::make_shared<SkillModel>();
      skill->card_id = s.id;
      skill->type = s.type;
      skill->target = s.target;
      skill->target_sub = s.sub;
      skill->image = s.image;
      skill->base_num = s.base;
      skill->target_num = s.targetNum;
      skill->duration = 5;
      skillRows.push_back(skill);
    }
    // Army and skill cards go in with one call, as a single list gathered from both loops.
    CardData::setModel(cards);
    CardData::setArmyModel(armies);
    // Without skill rows the skill table is left as it is, not emptied.
    if (!skillRows.empty()) CardData::setSkillModel(skillRows);
  }

  static std::shared_ptr<Card> card(int id, int skillCond = 0) {
    auto c = std::make_shared<Card>();
    c->card_id = id;
    c->level = 1;
    c->grade = 1;
    c->skill_cond_id = skillCond;
    return c;
  }
  static void playerCards(std::initializer_list<int> ids) {
    // Appends to the list, so a second call adds cards and does not replace the first ones.
    for (int id : ids) InterDefence::playerCardList.push_back(card(id));
  }
};

}  // namespace runnertest
