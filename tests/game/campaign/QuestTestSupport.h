/*
 * quest() and row() only build objects and leave storing them to the test, while setPlayer stores
 * its player at once. QuestStoreTest empties the static stores around a test and points the notice
 * and confirmation hooks at its own lists, from which the tests read what the store did.
 */
#pragma once
// What the quest tests share: empty stores, quick quest rows, a player of a
// chosen tutorial step and a recording confirmation sender.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/Quest2Data.h"
#include "cards/CardData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/L.h"

namespace questtest {

// The qcode gives group and index, as 302 gives group 3, index 2. The target is set to 5, which
// the reach checks and progress values rely on; a test that needs another sets max_count
// afterwards.
inline std::shared_ptr<Quest2> quest(int qcode, std::string cond, int state,
                                     std::string condType = "count", std::string type = "normal") {
  auto q = std::make_shared<Quest2>();
  q->qcode = qcode;
  q->group_id = qcode / 100;
  q->idx = qcode % 100;
  q->cond = std::move(cond);
  q->state = state;
  q->cond_type = std::move(condType);
  q->type = std::move(type);
  q->max_count = 5;
  return q;
}

inline std::shared_ptr<Quest2Model> row(int groupId, int idx, std::string groupType,
                                        std::string name = "Q") {
  auto r = std::make_shared<Quest2Model>();
  r->group_id = groupId;
  r->idx = idx;
  r->group_type = std::move(groupType);
  r->name = std::move(name);
  return r;
}

inline void setPlayer(int tutorial, int level = 1) {
  auto p = std::make_shared<Player>();
  p->tutorial = tutorial;
  p->level = level;
  PlayerData::set(p, true);
}

class QuestStoreTest : public ::testing::Test {
protected:
  struct Notice {
    std::string title, msg, icon;
  };
  std::vector<Notice> notices;
  std::vector<int> sent;

  // The hooks are installed after the reset so that it cannot undo them.
  void SetUp() override {
    Quest2Data::reset();
    PlayerData::reset();
    Value::reset();
    L::reset();
    CardData::reset();
    Quest2Data::hooks.showClearNotice = [this](const std::string& t, const std::string& m,
                                               const std::string& i) {
      notices.push_back({ t, m, i });
    };
    Quest2Data::hooks.doChkReachQuest2 = [this](int qcode) { sent.push_back(qcode); };
  }
  void TearDown() override {
    Quest2Data::reset();
    PlayerData::reset();
    Value::reset();
    CardData::reset();
  }
};

}  // namespace questtest
