#pragma once
// The run of an infinite-dungeon floor: one battle per wave. Holds the
// wave counters, the clock's share per wave, the reward counters shown
// during the run and the state one wave's battle carries to the next.

#include <memory>
#include <vector>

class Card;

class WaveLogic {
public:
  static inline int curWave = 0;
  static inline int maxWave = 0;
  static inline float waveTime = 0;
  static inline float waveTimeInterval = 0;
  static inline float clearTime = 0;
  static inline int cnt_reward1 = 0;
  static inline int cnt_reward2 = 0;
  static inline int cnt_reward3 = 0;
  static inline float remainTime = 0;
  static inline float remainMoney = 0;
  static inline float remainCastleHp = 0;
  static inline std::vector<std::shared_ptr<Card>> listDeck;
  static inline int remainCastleLevel = 0;
  static inline bool isMaxCastleLevel = false;

  // Starts a run at wave 1.
  static void init();
  // idx 1..3; any other idx is ignored (setter) or 0 (getter).
  static void setCntReward(int idx, int value);
  static int getCntReward(int idx);
  static void setCurWave(int w) { curWave = w; }
  static int getCurWave() { return curWave; }
  static void setMaxWave(int w) { maxWave = w; }
  static int getMaxWave() { return maxWave; }
  static void setWaveTime(float time) { waveTime = waveTimeInterval = time; }
  static float getWaveTime() { return waveTime; }
  static void reduceWaveTime() { waveTime = 0; }
  static void setClearTime(float t) { clearTime = t; }
  // Truncated toward zero.
  static int getClearTime() { return static_cast<int>(clearTime); }
  static void setRemainTime(float t) { remainTime = t; }
  static float getRemainTime() { return remainTime; }
  static void setRemainMoney(float m) { remainMoney = m; }
  static float getRemainMoney() { return remainMoney; }
  static void setRemainCastleHp(float hp) { remainCastleHp = hp; }
  static float getRemainCastleHp() { return remainCastleHp; }
  static void setDeck(std::vector<std::shared_ptr<Card>> deck) { listDeck = std::move(deck); }
  static const std::vector<std::shared_ptr<Card>>& getDeck() { return listDeck; }
  static void setRemainCastleLevel(int l) { remainCastleLevel = l; }
  static int getRemainCastleLevel() { return remainCastleLevel; }
  static void setIsMaxCastleLevel(bool b) { isMaxCastleLevel = b; }
  static bool getIsMaxCastleLevel() { return isMaxCastleLevel; }
  static void addWave() { ++curWave; }
  // The timed advance: the wave counters, the next wave's time and the
  // wave texts. The knock-back of the player's units comes with the units.
  static void addWave(float time);
  // Is the run over: past the last wave with no enemy of any wave alive.
  static bool CheckWaveEnd();

  // Everything back to the process defaults (tests).
  static void reset();
};
