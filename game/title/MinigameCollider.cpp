/*
 * Finds box contacts without a physics engine. checkContacts splits the colliders into enemies and
 * all others, tests each enemy against each other box, and compares the result with the enemy's
 * touching list from the last pass. Only new contacts reach MinigameEnemy::OnTriggerEnter, so a
 * lasting overlap is reported once.
 */
#include "title/MinigameCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "title/MinigameEnemy.h"

void MinigameCollider::registerType() {
  engine::ComponentRegistry::add<MinigameCollider>("MinigameCollider")
      .field("halfSize", &MinigameCollider::halfSize);
}

bool MinigameCollider::overlaps(const MinigameCollider& other) const {
  const engine::Vec3 a = object()->position();
  const engine::Vec3 b = other.object()->position();
  const engine::Vec3 sa = object()->lossyScale();
  const engine::Vec3 sb = other.object()->lossyScale();
  // Two boxes overlap when their centres are no further apart than the sum of their scaled half
  // sizes, on both axes. Half sizes of 0.5 at scales 2 and 1 reach 1.5, and a distance of exactly
  // 1.5 still counts. The absolute value keeps mirrored objects, with a negative scale, from
  // shrinking the reach. Rotation is ignored.
  const float reachX = halfSize.x * std::fabs(sa.x) + other.halfSize.x * std::fabs(sb.x);
  const float reachY = halfSize.y * std::fabs(sa.y) + other.halfSize.y * std::fabs(sb.y);
  return std::fabs(a.x - b.x) <= reachX && std::fabs(a.y - b.y) <= reachY;
}

void MinigameCollider::checkContacts(engine::Object* root) {
  if (!root || !root->activeInHierarchy()) return;
  const auto colliders = root->getComponentsInChildren<MinigameCollider>(false);
  std::vector<MinigameCollider*> enemies;
  std::vector<MinigameCollider*> others;
  for (MinigameCollider* c : colliders) {
    if (!c->enabled() || c->object()->isDestroying()) continue;
    (c->getComponent<MinigameEnemy>() ? enemies : others).push_back(c);
  }
  for (MinigameCollider* enemy : enemies) {
    std::vector<engine::Handle<MinigameCollider>> now;
    std::vector<engine::Object*> entered;
    for (MinigameCollider* other : others) {
      if (!enemy->overlaps(*other)) continue;
      now.emplace_back(other);
      const bool before = std::any_of(enemy->touching.begin(), enemy->touching.end(),
                                      [other](const auto& h) { return h.get() == other; });
      if (!before) entered.push_back(other->object());
    }
    // Stored before the enemy is told: a contact may disable it, and onDisable then empties the
    // list. Storing afterwards would bring old contacts back.
    enemy->touching = std::move(now);
    // Contacts can send the enemy or the other object back to the pool;
    // each is checked again before it is told.
    for (engine::Object* other : entered) {
      auto* unit = enemy->getComponent<MinigameEnemy>();
      if (!unit || !enemy->object()->activeInHierarchy()) break;
      if (other->activeInHierarchy()) unit->OnTriggerEnter(other);
    }
  }
}
