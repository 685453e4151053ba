#pragma once
// The one-button arcade game on the title screen while bundles download:
// the character shoots an arrow per press (at most once per cool-down),
// enemies spawn ever faster at the start point and walk towards it; a game
// lasts `time` seconds or until the character's health is gone. The best
// score is kept in the local store under "MinigameHighScore".
//
// Arrows, enemies, ghosts and bombs come from the pool and go back to it:
// bombs after `bombLife` seconds, so a long run keeps a bounded number of
// objects. Spawn intervals are drawn from the engine's random source, so a
// seeded run repeats exactly.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MinigameChar;
class MinigameEnemy;
class MinigameObjectPool;

class TitleMinigame : public engine::Component {
public:
  static void registerType();

  void update() override;
  void lateUpdate() override;

  void Show();
  void Hide();
  void PauseMiniGame();
  void StartMiniGame();
  void clickButtonStart();
  void clickButtonAttack();
  void clickButtonConfirm();
  void EnemyAttack(engine::Vec3 position);
  void EnemyDie(engine::Vec3 position);
  void EndGame();
  void SetTextTime();
  void SetCurScore();
  void setHighScoreText();
  void setNextEnemyCool();
  void MakeEnemy();
  void LockButtonAttack() { _lockButtonAttack = true; }
  void UnlockButtonAttack() { _lockButtonAttack = false; }
  void ResetAttackCool() { curAttackCool = attackCool; }
  void ResetTime();
  void CheckLevel();

  // "mm:ss" of the seconds left.
  static std::string timeText(float seconds);
  // The level for the seconds left: above 45 is 1, above 20 is 2, else 3.
  static int levelFor(float seconds);
  int storedHighScore() const;

  engine::Handle<engine::Text> textTime;
  engine::Handle<engine::Text> textHighScore;
  engine::Handle<engine::Text> textResultScore;
  engine::Handle<engine::Text> textScore;
  engine::Handle<engine::Image> imageTitle;
  engine::Handle<engine::Image> imageGameOver;
  engine::Handle<engine::Button> buttonStart;
  engine::Handle<engine::Button> buttonConfirm;
  engine::Handle<MinigameChar> spineChar;
  engine::Handle<MinigameObjectPool> objectPool;
  engine::ObjectHandle trEnemyStartPoint;
  engine::ObjectHandle enemyList;
  std::vector<engine::Handle<MinigameEnemy>> minigameEnemyList;
  float time { 60 };
  float curTime { 60 };
  float attackCool { 1 };
  float curAttackCool { 1 };
  bool _lockButtonAttack { true };
  bool _pauseMinigame { true };
  int curLevel { 1 };
  float curEnemyCool { 1 };
  float nextEnemyCool { 1 };
  int bombScore { 10 };
  int curScore { 0 };
  std::string minigameScoreKey { "MinigameHighScore" };
  int highScore { 0 };
  engine::ObjectHandle minigameObjects;
  bool playingGame { false };
  // Seconds a bomb shows before it goes back to the pool.
  float bombLife { 1 };

private:
  struct LiveBomb {
    engine::ObjectHandle object;
    float remaining { 0 };
  };
  void resetPanel();
  void stepBombs(float dt);
  void returnAllBombs();
  std::vector<LiveBomb> m_bombs;
};
