#pragma once
// A projectile of a bow or magic unit: released on the unit's "hit" event,
// it flies along the lane at its own x and strikes whatever enemy is the
// head of the opposing list when it gets there. A shot without a picture
// (no pool for either name) flies and strikes all the same. Shots live in
// their side's shotList, whose nodes come from a free list.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

class DMBase;
class DUnit;

class DShot {
public:
  static constexpr float DISTANCE_RATIO = 1.5f;
  static constexpr float BOW_SPEED = 20;
  static constexpr float MAGIC_SPEED = 12;
  static constexpr float MISSLE_SPEED = 20;

  explicit DShot(DUnit* shooter);

  // One frame of flight; false once the shot is done (struck or expired),
  // and the side then drops it from its list.
  bool update(float time);
  void deleteShotObj();
  // The picture's pool key, by the shooter's class, row and costume.
  static std::string pictureName(const DUnit& shooter);
  // The pool key tried when the first has no pool.
  static std::string secondName(const DUnit& shooter);
  static float speedOf(const DUnit& shooter);

  float x() const { return posX; }
  float y() const { return posY; }

  engine::ObjectHandle shotObj;
  DMBase* shotBase { nullptr };
  std::weak_ptr<DUnit> shotUnit;
  bool isLeft { false };
  float objSpeed { 0 };
  float moveLimit { 0 };
  float moveDistance { 0 };

private:
  float posX { 0 };
  float posY { 0 };
  float posZ { 0 };
};
