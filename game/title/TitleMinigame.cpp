/*
 * Runs the rounds of the title's arcade game and its start and game-over panels. While a round is
 * on, update counts down the clock, the attack cool-down and the spawn timer, and the enemies
 * report back through EnemyAttack and EnemyDie. Two flags steer it: playingGame says a round is
 * on, and _pauseMinigame freezes it. A round goes from clickButtonStart to EndGame, then
 * clickButtonConfirm brings back the start panel. Live bombs are kept in m_bombs, apart from the
 * round, so they run out even while it is paused.
 */
#include "title/TitleMinigame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "title/MinigameArrow.h"
#include "title/MinigameChar.h"
#include "title/MinigameCollider.h"
#include "title/MinigameEnemy.h"
#include "title/MinigameGhost.h"
#include "title/MinigameObjectPool.h"

namespace {

// Pads to two digits: 7 gives "07", 12 gives "12".
std::string twoDigits(int n) {
  return (n <= 9 ? "0" : "") + std::to_string(n);
}

}  // namespace

void TitleMinigame::registerType() {
  using T = TitleMinigame;
  engine::ComponentRegistry::add<T>("TitleMinigame")
      .field("textTime", &T::textTime)
      .field("textHighScore", &T::textHighScore)
      .field("textResultScore", &T::textResultScore)
      .field("textScore", &T::textScore)
      .field("imageTitle", &T::imageTitle)
      .field("imageGameOver", &T::imageGameOver)
      .field("buttonStart", &T::buttonStart)
      .field("buttonConfirm", &T::buttonConfirm)
      .field("spineChar", &T::spineChar)
      .field("objectPool", &T::objectPool)
      .field("trEnemyStartPoint", &T::trEnemyStartPoint)
      .field("enemyList", &T::enemyList)
      .field("time", &T::time)
      .field("attackCool", &T::attackCool)
      .field("bombScore", &T::bombScore)
      .field("bombLife", &T::bombLife)
      .field("minigameObjects", &T::minigameObjects);
  engine::UiActions::add<T>("clickButtonStart", &T::clickButtonStart);
  engine::UiActions::add<T>("clickButtonAttack", &T::clickButtonAttack);
  engine::UiActions::add<T>("clickButtonConfirm", &T::clickButtonConfirm);
  // The parts are registered here too, so one call covers the whole minigame.
  MinigameObjectPool::registerType();
  MinigameChar::registerType();
  MinigameEnemy::registerType();
  MinigameArrow::registerType();
  MinigameGhost::registerType();
  MinigameCollider::registerType();
}

// --- Frame ---

void TitleMinigame::update() {
  const float dt = engine::Engine::get().deltaTime();
  // Steps before the pause check, so a bomb still showing when a round pauses or ends goes back to
  // the pool on time.
  stepBombs(dt);
  if (!playingGame || _pauseMinigame) return;
  curTime -= dt;
  // Comes before the spawn below, so the next interval is drawn for the level of this frame's
  // time.
  CheckLevel();
  if (curTime <= 0) {
    EndGame();
    // The game is over: no spawn and no unlock in its last frame.
    SetTextTime();
    return;
  }
  SetTextTime();
  // The cool-down runs only while the button is locked, and is refilled on unlock so that the next
  // press waits the full attackCool again.
  if (_lockButtonAttack) {
    curAttackCool -= dt;
    if (curAttackCool <= 0) {
      UnlockButtonAttack();
      ResetAttackCool();
    }
  }
  // The timer is set anew, not topped up, so at most one enemy spawns per frame and any overshoot
  // is dropped.
  curEnemyCool -= dt;
  if (curEnemyCool <= 0) {
    setNextEnemyCool();
    MakeEnemy();
  }
}

// Contacts are checked with no look at the pause or round flags. Without a minigameObjects object,
// this component's own object serves as the field.
void TitleMinigame::lateUpdate() {
  engine::Object* field = minigameObjects.get();
  MinigameCollider::checkContacts(field ? field : object());
}

// --- Showing ---

void TitleMinigame::Show() {
  // Already showing: only resume. StartMiniGame does nothing unless a round is on, so an open
  // start or game-over panel stays as it is.
  if (object()->activeSelf()) {
    StartMiniGame();
    return;
  }
  object()->setActive(true);
  if (engine::Object* field = minigameObjects.get()) field->setActive(true);
  engine::setActive(textResultScore, false);
  engine::setActive(imageTitle, true);
  engine::setActive(imageGameOver, false);
  engine::setActive(buttonStart, true);
  engine::setActive(buttonConfirm, false);
  if (MinigameChar* character = spineChar.get()) {
    character->init([this] { EndGame(); });
    character->setInitValue(objectPool.get());
    // A character that died before the minigame was hidden comes back.
    character->ResetHp();
  }
  returnAllBombs();
  LockButtonAttack();
  // Must come before resetPanel, which clears the enemy list that PauseMiniGame walks to stop the
  // enemies.
  PauseMiniGame();
  resetPanel();
  playingGame = false;
}

void TitleMinigame::Hide() {
  // Ends the round while the objects are still active: this stores a new best score, and EndGame
  // skips enemies that are not active in the hierarchy.
  EndGame();
  if (engine::Object* field = minigameObjects.get()) field->setActive(false);
  object()->setActive(false);
}

void TitleMinigame::resetPanel() {
  curTime = time;
  curAttackCool = attackCool;
  SetTextTime();
  highScore = storedHighScore();
  setHighScoreText();
  // Set before the draw below, so a new round starts with the slowest spawn range.
  curLevel = 1;
  setNextEnemyCool();
  curScore = 0;
  SetCurScore();
  // Drops only the handles; no enemy is returned to the pool here. Indexes given out by MakeEnemy
  // start at 0 again.
  minigameEnemyList.clear();
}

void TitleMinigame::PauseMiniGame() {
  _pauseMinigame = true;
  if (MinigameChar* character = spineChar.get()) character->StopArrowShot();
  for (auto& enemy : minigameEnemyList)
    if (MinigameEnemy* e = enemy.get()) e->Stop();
}

void TitleMinigame::StartMiniGame() {
  // Without a round there is nothing to resume, which keeps the start panel still.
  if (!playingGame) return;
  _pauseMinigame = false;
  if (MinigameChar* character = spineChar.get()) character->StartArrowShot();
  for (auto& enemy : minigameEnemyList)
    if (MinigameEnemy* e = enemy.get(); e && e->object()->activeInHierarchy()) e->Move();
}

// --- Buttons ---

void TitleMinigame::clickButtonStart() {
  engine::setActive(imageTitle, false);
  engine::setActive(buttonStart, false);
  UnlockButtonAttack();
  // Has to be set before StartMiniGame, which returns at once without it.
  playingGame = true;
  StartMiniGame();
}

void TitleMinigame::clickButtonAttack() {
  // The click sounds even when the press is ignored below.
  SoundManager::playSound(SoundManager::kEffect, "mgClick");
  if (_pauseMinigame || _lockButtonAttack) return;
  LockButtonAttack();
  if (MinigameChar* character = spineChar.get()) character->Attack();
}

void TitleMinigame::clickButtonConfirm() {
  engine::setActive(imageGameOver, false);
  engine::setActive(textResultScore, false);
  engine::setActive(buttonConfirm, false);
  if (MinigameChar* character = spineChar.get()) character->ResetHp();
  resetPanel();
  engine::setActive(imageTitle, true);
  engine::setActive(buttonStart, true);
  LockButtonAttack();
  PauseMiniGame();
}

// --- Enemies ---

void TitleMinigame::MakeEnemy() {
  MinigameObjectPool* pool = objectPool.get();
  if (!pool) return;
  engine::Object* enemyObject = pool->GetObject(MINIGAME_POOL_TYPE::ENEMY, enemyList.get());
  if (!enemyObject) return;
  if (engine::Object* start = trEnemyStartPoint.get())
    enemyObject->setLocalPosition(start->localPosition());
  // The negative x scale mirrors the enemy, at half size.
  enemyObject->setLocalScale({ -0.5f, 0.5f, 1 });
  auto* enemy = enemyObject->getComponent<MinigameEnemy>();
  if (!enemy) return;
  enemy->init([this](engine::Vec3 p) { EnemyAttack(p); }, [this](engine::Vec3 p) { EnemyDie(p); });
  // The index is the enemy's place in the list, taken before it is appended: the first enemy of a
  // round gets 0.
  enemy->setIndex(static_cast<int>(minigameEnemyList.size()), pool);
  minigameEnemyList.emplace_back(enemy);
  if (playingGame && !_pauseMinigame) enemy->Move();
}

void TitleMinigame::EnemyAttack(engine::Vec3 position) {
  SoundManager::playDefenceEffect(SoundManager::kEffect, "mgBomb", "mp3");
  MinigameObjectPool* pool = objectPool.get();
  if (!pool) return;
  if (engine::Object* bomb = pool->GetObject(MINIGAME_POOL_TYPE::BOMB, enemyList.get())) {
    bomb->setLocalPosition(position);
    // Noted with its remaining time, since stepBombs is what returns it; a ghost is handed the
    // pool instead.
    m_bombs.push_back({ engine::ObjectHandle(bomb), bombLife });
  }
}

void TitleMinigame::EnemyDie(engine::Vec3 position) {
  MinigameObjectPool* pool = objectPool.get();
  if (pool)
    if (engine::Object* ghostObject = pool->GetObject(MINIGAME_POOL_TYPE::GHOST, enemyList.get())) {
      ghostObject->setLocalPosition(position);
      if (auto* ghost = ghostObject->getComponent<MinigameGhost>()) ghost->StartAnim(pool);
    }
  // EndGame pauses before it hits the enemies left on the field, so deaths reported from there
  // show a ghost but score nothing.
  if (_pauseMinigame) return;
  curScore += bombScore;
  // Raises only the shown value; the store is written in EndGame.
  if (curScore >= highScore) highScore = curScore;
  SetCurScore();
  setHighScoreText();
}

// May run again after a finished round, as Hide calls it too; the score is then no longer above
// the stored one, so nothing is written twice.
void TitleMinigame::EndGame() {
  playingGame = false;
  PauseMiniGame();
  LockButtonAttack();
  // Only enemies still on the field: the list also holds enemies that went
  // back to the pool, some of them more than once.
  std::vector<MinigameEnemy*> onField;
  for (auto& enemy : minigameEnemyList) {
    MinigameEnemy* e = enemy.get();
    if (!e || !e->canHit || !e->object()->activeInHierarchy()) continue;
    if (std::find(onField.begin(), onField.end(), e) == onField.end()) onField.push_back(e);
  }
  // Hit after the walk, so whatever a hit calls back does not run inside the loop over the list.
  for (MinigameEnemy* e : onField) e->Hit(0);

  engine::setActive(imageGameOver, true);
  engine::setText(textResultScore, "Score : " + std::to_string(curScore));
  engine::setActive(textResultScore, true);
  engine::setActive(buttonConfirm, true);

  // Read again because EnemyDie may have raised highScore already. With 30 stored and 40 scored,
  // highScore is 40 here, and only the stored 30 shows that 40 is a record.
  highScore = storedHighScore();
  if (highScore < curScore) {
    engine::KeyValueStore& store = engine::KeyValueStore::current();
    store.setInt(minigameScoreKey, curScore);
    store.save();
    highScore = curScore;
  }
  setHighScoreText();
}

// --- Texts and rules ---

std::string TitleMinigame::timeText(float seconds) {
  // 75.5 gives "01:15". A clock just below zero, say -0.01, floors to -1 in both parts and is
  // lifted to "00:00".
  int minutes = static_cast<int>(std::floor(seconds / 60));
  int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  if (minutes < 1) minutes = 0;
  if (rest < 1) rest = 0;
  return twoDigits(minutes) + ":" + twoDigits(rest);
}

// In a 60-second round, level 1 covers the first 15 seconds, level 2 the next 25 and level 3 the
// last 20. Exactly 45 is already level 2, exactly 20 level 3.
int TitleMinigame::levelFor(float seconds) {
  if (seconds > 45) return 1;
  if (seconds > 20) return 2;
  return 3;
}

void TitleMinigame::SetTextTime() {
  engine::setText(textTime, timeText(curTime));
}

void TitleMinigame::SetCurScore() {
  engine::setText(textScore, std::to_string(curScore));
}

void TitleMinigame::setHighScoreText() {
  engine::setText(textHighScore, "High Score : " + std::to_string(highScore));
}

void TitleMinigame::setNextEnemyCool() {
  engine::Random& random = engine::Random::current();
  switch (curLevel) {
    case 2:
      nextEnemyCool = random.range(0.14f, 0.17f);
      break;
    case 3:
      // Fixed, with no random draw: eight enemies a second.
      nextEnemyCool = 0.125f;
      break;
    default:
      nextEnemyCool = random.range(0.17f, 0.25f);
      break;
  }
  curEnemyCool = nextEnemyCool;
}

void TitleMinigame::ResetTime() {
  curTime = time;
  SetTextTime();
}

void TitleMinigame::CheckLevel() {
  curLevel = levelFor(curTime);
}

int TitleMinigame::storedHighScore() const {
  return engine::KeyValueStore::current().getInt(minigameScoreKey, 0);
}

// --- Bombs ---

void TitleMinigame::stepBombs(float dt) {
  MinigameObjectPool* pool = objectPool.get();
  for (auto it = m_bombs.begin(); it != m_bombs.end();) {
    engine::Object* bomb = it->object.get();
    it->remaining -= dt;
    if (bomb && it->remaining > 0) {
      ++it;
      continue;
    }
    if (bomb && pool) pool->ReturnObject(MINIGAME_POOL_TYPE::BOMB, bomb);
    // erase yields the next entry, so the iterator advances by hand only for bombs that stay.
    // Entries whose object is gone are dropped here too.
    it = m_bombs.erase(it);
  }
}

// Returns bombs without waiting for their time, so Show starts with none left over.
void TitleMinigame::returnAllBombs() {
  MinigameObjectPool* pool = objectPool.get();
  for (auto& live : m_bombs)
    if (engine::Object* bomb = live.object.get(); bomb && pool)
      pool->ReturnObject(MINIGAME_POOL_TYPE::BOMB, bomb);
  m_bombs.clear();
}
