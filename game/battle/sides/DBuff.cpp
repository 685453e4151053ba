/*
 * Keeps a buff's end time and its tie to the trait that made it, whose nest count rises here and
 * falls when the buff ends.
 */
#include "battle/sides/DBuff.h"

#include "battle/scene/DefenceStage.h"
#include "battle/skills/DTrait.h"
#include "battle/units/DUnit.h"

// Seconds become an end time: 5 s given at t = 40 is stored as 45.
DBuff::DBuff(std::string_view kind, DUnit::Stat s, float seconds, float amount, DTrait* made,
             std::string_view icon, std::shared_ptr<const CombinationModel> comb, bool isLeft)
    : type(kind),
      stat(s),
      duration(seconds > 0 ? DefenceStage::t + seconds : -1),
      eff(amount),
      image(icon),
      comb_model(std::move(comb)),
      useBaseIsLeft(isLeft) {
  if (!made) return;
  ++made->curNest;
  trait = made;
  if (made->unit) traitUnit = made->unit->weak_from_this();
}

DTrait* DBuff::liveTrait() const {
  return trait && !traitUnit.expired() ? trait : nullptr;
}

// Each call lowers the count, so the holder must drop the buff on the first true.
bool DBuff::ended() {
  if (DTrait* t = liveTrait()) --t->curNest;
  return true;
}

bool DBuff::isBaseBuffEnd() const {
  auto owner = traitUnit.lock();
  return !owner || owner->getState() == DUnit::UnitState::Die;
}

void DBuff::setNormalBuffEnd() {
  duration = DefenceStage::t;
}
