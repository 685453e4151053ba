#pragma once
// The title minigame's character: shoots arrows from the pool, takes the
// enemies' damage on a health bar and fades out when its health is gone.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "title/MinigameUnit.h"

class MinigameArrow;
class MinigameObjectPool;

class MinigameChar : public MinigameUnit {
public:
  static void registerType();

  void setInitValue(MinigameObjectPool* pool);
  void ResetHp();
  void SetImageHp();
  void Attack() override;
  void MakeArrow();
  void Hit(float damage) override;
  void DieCheck() override;
  void StopArrowShot();
  void StartArrowShot();
  void ClearObjArrows();

  engine::ObjectHandle arrowStartPoint;
  engine::ObjectHandle spineArrow;
  engine::ObjectHandle arrowList;
  engine::ObjectHandle imageHpNew;
  float hp { 10 };
  float curHp { 10 };
  float imageHpScaleX { 2 };
  engine::Handle<MinigameObjectPool> objectPool;
  std::vector<engine::Handle<MinigameArrow>> objArrowList;

private:
  engine::Routine startDieAnim();
};
