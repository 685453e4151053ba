#pragma once
// An enemy of the title minigame: walks along −x towards the character.
// An arrow kills it (hit, a fade, a ghost, points); reaching the character
// deals its damage, plays its attack, leaves a bomb and sends it back to
// the pool. Its hit-effect copies are destroyed after `hitEffectLife`
// seconds, so a long game does not pile them up.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "title/MinigameUnit.h"

class MinigameObjectPool;

class MinigameEnemy : public MinigameUnit {
public:
  static constexpr const char* kArrowTag = "MINIGAME_ARROW";
  static constexpr const char* kCharTag = "MINIGAME_CHAR";

  static void registerType();

  void setIndex(int index_, MinigameObjectPool* pool);
  void Move();
  void Stop();
  // A trigger contact began with `other` (the touching object).
  void OnTriggerEnter(engine::Object* other);
  void Attack() override;
  void AttackCheck() override;
  void Hit(float damage) override;
  void DieCheck() override;
  void destroyObject();

  float damage { 1 };
  float speed { 2 };
  float curSpeed { 0 };
  int index { -1 };
  engine::Handle<MinigameObjectPool> objectPool;
  bool canHit { true };
  engine::ObjectHandle hitEffect;
  engine::ObjectHandle hitEffectPoint;
  float hitEffectLife { 1 };
  bool canMove { true };

private:
  engine::Routine StartMove();
  engine::Routine destroyObjectNew();
};
