#pragma once
// The base of the title minigame's character and enemies: a skeletal
// animation played one name at a time on track 1, looping, and the reaction
// to its completions ("attack" then AttackCheck, "hit" then DieCheck, both
// back to "idle").

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class MinigameUnit : public engine::Component {
public:
  using Callback = std::function<void()>;
  using PosCallback = std::function<void(engine::Vec3)>;

  void init(Callback dieCallback_);
  void init(PosCallback attackCallback, PosCallback dieCallback_);
  void InitSpine();
  void setSpineAnimation(std::string_view name);
  void spineComplete(const engine::TrackEntry& entry);

  virtual void Attack();
  virtual void Hit(float damage);
  virtual void AttackCheck() {}
  virtual void DieCheck() {}

  void Die();
  void AttackWithPos(engine::Vec3 position);
  void DieWithPos(engine::Vec3 position);

  engine::Handle<engine::SkeletonComponent> spineCharAnim;
  Callback dieCallback;
  PosCallback dieCallbackWithPos;
  PosCallback attackCallbackWithPos;

protected:
  // One step per frame: every slot at the falling alpha (2 per second),
  // `onFaded` once when it reaches 0.3, `onDone` when it begins a step at 0.
  engine::Routine fade(std::function<void()> onFaded, std::function<void()> onDone);
  void setAlpha(float alpha);

private:
  engine::Delegate<void(const engine::TrackEntry&)> completeHandler();
};
