#pragma once
// One side of the lane: base1 is the player (left), base2 the computer
// enemy or the PvP opponent (right). This build holds the side's fields and
// constants; its rules (set-up, income, upgrades, kills) land with the
// battle runs.

#include <map>
#include <memory>
#include <vector>

#include "battle/units/DUnit.h"

class Card;

class DMBase {
public:
  static constexpr float ADJUST_GENPOINT = 3.0f;
  static constexpr float ADJUST_PVP_GENPOINT = 5.0f;
  static constexpr float ADJUST_TOWER_GENPOINT = 5.0f;
  static constexpr float DEFAULT_MINUS_MPS = 0.05f;
  static constexpr float DEFAULT_ARROW_COOLTIME = 60.0f;
  static constexpr int DEFAULT_MAX_LEVEL = 8;
  static constexpr float DEFAULT_MPS_BASE = 0.6f;
  static constexpr int DEFAULT_MAX_MONEY = 10;
  static constexpr int DEFAULT_MAX_MONEY_LIMIT = 16;
  static constexpr int DEFAULT_MAX_TOWER_MONEY = 80;

  explicit DMBase(bool left) : isLeft(left) {}

  bool isLeft { false };
  std::shared_ptr<DUnit> castle;
  int maxMoneyBase { DEFAULT_MAX_MONEY };
  float moneyPerSecondBase { DEFAULT_MPS_BASE };
  int maxMoneyLimit { DEFAULT_MAX_MONEY_LIMIT };
  std::vector<float> mpsDiff;
  float mpsMinusDiff { 0 };
  std::vector<int> upgradeCost;
  int killBonusCount { 0 };
  float killBonusMoney { 0 };
  float curAtkCool { 0 };
  float castleAtkCoolTime { DEFAULT_ARROW_COOLTIME };
  float genPoint { 0 };
  float castlePoint { 0 };
  float maxKnockbackPoint { 0 };
  std::vector<float> pvpGenPoint;
  float money { 0 };
  int level { 1 };
  int maxLevel { DEFAULT_MAX_LEVEL };
  std::weak_ptr<DMBase> oppo;
  float pvpHp { 0 };
  float pvpMaxHp { 0 };
  int towerEntryCount { 0 };
  int unitDeadCount { 0 };
  std::vector<std::shared_ptr<Card>> pvpSkillCardList;
  float skillTime { 0 };
  int cnt_kill_unit { 0 };
  int cnt_kill_boss { 0 };
  bool isPlayFadeOut { false };
  int cnt_fun3_unit1 { 0 };
  int cnt_fun3_unit2 { 0 };
  int cnt_fun3_unit3 { 0 };
  int cnt_event_unit { 0 };
  std::shared_ptr<DUnit> headUnit;
  std::shared_ptr<DUnit> tailUnit;
  std::map<DUnit::Stat, float> baseBuffStat;
  float moneyPerSecond { 0 };
};
