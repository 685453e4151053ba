#pragma once
// The trigger contacts of the title minigame. Each arrow, enemy and the
// character carry a box (`halfSize`, in the object's own units, centred on
// it); once a frame the playfield pass finds the boxes that overlap, and an
// enemy is told of each object whose box has just begun to touch its own.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class MinigameCollider : public engine::Component {
public:
  static void registerType();

  void onDisable() override { touching.clear(); }

  // Runs the contacts of every active collider below root.
  static void checkContacts(engine::Object* root);
  bool overlaps(const MinigameCollider& other) const;

  engine::Vec2 halfSize { 0.5f, 0.5f };
  // The colliders touching this one after the last pass.
  std::vector<engine::Handle<MinigameCollider>> touching;
};
