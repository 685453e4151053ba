/*
 * Gives card tests a common starting state and short ways to fill it. The fixture resets CardData
 * and the hooks on both sides of a test, because both are shared by all tests in the process. The
 * row builders return loose rows that count only once a test passes them to a CardData setter,
 * while owned() writes to the store directly. Fixtures built on this one call its SetUp() before
 * their own work and its TearDown() after it.
 */
#pragma once
// Small builders for card master rows and owned cards, and a fixture that
// starts every test from empty card tables and empty hooks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cards/CardData.h"
#include "cards/CardHooks.h"

namespace cardtest {

class CardStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    CardData::reset();
    // Assigning a fresh object drops every hook a test may have set.
    CardHooks::get() = CardHooks {};
  }
  void TearDown() override {
    CardData::reset();
    CardHooks::get() = CardHooks {};
  }
};

inline std::shared_ptr<CardModel> cardRow(int id, std::string type, int cost = 0, int grade = 1) {
  auto m = std::make_shared<CardModel>();
  m->id = id;
  m->type = std::move(type);
  m->cost = cost;
  m->grade = grade;
  return m;
}

inline std::shared_ptr<ArmyModel> armyRow(int id, std::string type) {
  auto a = std::make_shared<ArmyModel>();
  a->card_id = id;
  a->type = std::move(type);
  return a;
}

inline std::shared_ptr<CardLevelModel> levelRow(std::string type, int grade, int level,
                                                float rate) {
  auto r = std::make_shared<CardLevelModel>();
  r->type = std::move(type);
  r->grade = grade;
  r->level = level;
  r->inc_rate = rate;
  return r;
}

inline std::shared_ptr<GradeModel> gradeRow(std::string type, int grade, int maxLevel = 0,
                                            int piecePrice = 0, int traitSlot = 0) {
  auto g = std::make_shared<GradeModel>();
  g->type = std::move(type);
  g->grade = grade;
  g->max_level = maxLevel;
  g->grade_up_cost_amount = piecePrice;
  g->trait_slot = traitSlot;
  return g;
}

inline std::shared_ptr<WeightModel> weightRow(int id, int level, float value) {
  auto w = std::make_shared<WeightModel>();
  w->id = id;
  w->level = level;
  w->value = value;
  return w;
}

// Writes to CardData::dict directly, bypassing setOne() and setList(), so nothing those do to a
// card happens here.
inline std::shared_ptr<Card> owned(int id, int grade, int reinforce = 0, int deleted = 0) {
  auto c = std::make_shared<Card>();
  c->card_id = id;
  c->grade = grade;
  c->reinforce = reinforce;
  c->is_deleted = deleted;
  CardData::dict.set(id, c);
  return c;
}

}  // namespace cardtest
