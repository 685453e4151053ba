/*
 * Dresses a pooled bar for one unit, then keeps its gauge, buff slots and combination icon up to
 * date. initHpBar must run first: it picks the style and records the unit and gauge that
 * updateHpBar reads, and it resets the slots and icon through clearBufs. Buff icons go through
 * fillSlot, which uses cnt_buf as the next free slot and slotIcon as a record of what each
 * renderer shows, so unchanged icons cost no renderer calls. The combination icon has its own
 * on/off flag, apart from the slots.
 */
#include "battle/units/DUnitHpBar.h"

#include <algorithm>
#include <string>

#include "battle/DefenceMain.h"
#include "cards/CombinationModel.h"
#include "engine/core/Object.h"

namespace {

// Gives null when the root or the child at the path is absent; a child that has no renderer gets
// one added, so callers only check for null.
engine::SpriteRenderer* rendererAt(engine::Object* root, std::string_view path) {
  engine::Object* o = root ? root->tryFind(path) : nullptr;
  if (!o) return nullptr;
  if (auto* r = o->getComponent<engine::SpriteRenderer>()) return r;
  return o->addComponent<engine::SpriteRenderer>();
}

void show(engine::Object* root, std::string_view path, bool on) {
  if (engine::Object* o = root ? root->tryFind(path) : nullptr) o->setActive(on);
}

const std::shared_ptr<const engine::Sprite> kNoSprite;

// Index into a sprite list, clamped to its ends; none when it is empty.
std::shared_ptr<const engine::Sprite> pick(
    const std::vector<engine::AssetRef<engine::Sprite>>& list, int i) {
  if (list.empty()) return nullptr;
  const int last = static_cast<int>(list.size()) - 1;
  return list[static_cast<std::size_t>(std::clamp(i, 0, last))].asset;
}

}  // namespace

// The strings are the names the template's data is bound by, so a renamed member must keep its
// string.
void DUnitHpBar::registerType() {
  engine::ComponentRegistry::add<DUnitHpBar>("DUnitHpBar")
      .field("normalHpBar", &DUnitHpBar::normalHpBar)
      .field("grade4HpBar", &DUnitHpBar::grade4HpBar)
      .field("grade5HpBar", &DUnitHpBar::grade5HpBar)
      .field("bossHpBar", &DUnitHpBar::bossHpBar)
      .field("gradeBg", &DUnitHpBar::gradeBg)
      .field("playerNormal", &DUnitHpBar::playerNormal)
      .field("playerHigh", &DUnitHpBar::playerHigh)
      .field("enemyNormal", &DUnitHpBar::enemyNormal)
      .field("enemyHigh", &DUnitHpBar::enemyHigh)
      .field("levelFont", &DUnitHpBar::levelFont)
      .field("img_bufs", &DUnitHpBar::img_bufs)
      .field("sr_bufs", &DUnitHpBar::sr_bufs)
      .field("spr_combination_icon", &DUnitHpBar::spr_combination_icon);
}

// The boss flag outranks the grade, and a boss bar gets no fill sprite, plate or level. The
// gauge's scale is not touched here; updateHpBar sets it.
void DUnitHpBar::initHpBar(const DUnit& u) {
  unit = &u;
  engine::Object* styles[] = { normalHpBar.get(), grade4HpBar.get(), grade5HpBar.get(),
                               bossHpBar.get() };
  engine::Object* target = nullptr;
  if (u.isBoss)
    target = styles[3];
  else
    target = u.grade >= 5 ? styles[2] : u.grade == 4 ? styles[1] : styles[0];
  // With no object set for the chosen style, target is null and every style is switched off.
  for (engine::Object* s : styles)
    if (s) s->setActive(s == target);
  targetHpBar = target;
  targetHpGauge = target ? target->tryFind("게이지") : nullptr;
  if (!u.isBoss && target) {
    const bool high = u.grade >= 4;
    const auto& fill =
        u.isLeft ? (high ? playerHigh : playerNormal) : (high ? enemyHigh : enemyNormal);
    if (auto* gauge = rendererAt(target, "게이지")) gauge->setSprite(fill.asset);
    // Grades outside the plates take the nearest plate; levels past two
    // digits show 99.
    if (auto* plate = rendererAt(target, "등급판")) plate->setSprite(pick(gradeBg, u.grade - 1));
    // Level 42 shows num1 with digits 4 and 2, level 7 shows num0 with digit 7, and level 120 is
    // drawn as 99.
    const int level = std::clamp(u.level, 0, 99);
    const bool two = level >= 10;
    show(target, "등급판/num0", !two);
    show(target, "등급판/num1", two);
    if (two) {
      if (auto* r = rendererAt(target, "등급판/num1/num0"))
        r->setSprite(pick(levelFont, level / 10));
      if (auto* r = rendererAt(target, "등급판/num1/num1"))
        r->setSprite(pick(levelFont, level % 10));
    } else if (auto* r = rendererAt(target, "등급판/num0/num0")) {
      r->setSprite(pick(levelFont, level));
    }
  }
  clearBufs();
}

void DUnitHpBar::updateHpBar() {
  const DUnit* u = unit;
  engine::Object* gauge = targetHpGauge.get();
  if (!u || !gauge) return;
  // 30 of 120 hp gives 0.25; hp above the maximum stays at 1, and a maximum of zero gives an empty
  // gauge instead of a division by zero.
  const float r = u->maxHp > 0 ? std::clamp(u->hp / u->maxHp, 0.0f, 1.0f) : 0.0f;
  engine::Vec3 s = gauge->localScale();
  s.x = r;
  gauge->setLocalScale(s);
}

void DUnitHpBar::clearBufs() {
  for (auto& h : sr_bufs)
    if (engine::SpriteRenderer* r = h.get()) {
      r->setSprite(nullptr);
      r->setShown(false);
    }
  cnt_buf = 0;
  slotIcon.fill(kSlotClear);
  // A bar taken again from the pool starts with the icon off, whatever it
  // showed before.
  combinationIconOn = true;
  offCombinationBuff();
}

// If the last round filled four slots and this one two, slots 2 and 3 are hidden and 4 and 5 are
// skipped as already clear.
void DUnitHpBar::endBufs() {
  // Only slots filled before can show anything (the rest were cleared).
  for (std::size_t i = static_cast<std::size_t>(cnt_buf); i < slotIcon.size(); ++i) {
    if (slotIcon[i] == kSlotClear) continue;
    slotIcon[i] = kSlotClear;
    if (engine::SpriteRenderer* r = i < sr_bufs.size() ? sr_bufs[i].get() : nullptr) {
      r->setSprite(nullptr);
      r->setShown(false);
    }
  }
}

// Has no bounds check of its own: callers must first make sure that cnt_buf is below kBufSlots, or
// slotIcon is indexed past its end.
void DUnitHpBar::fillSlot(int icon) {
  const auto slot = static_cast<std::size_t>(cnt_buf);
  ++cnt_buf;
  // A stat without an icon shows an empty slot.
  if (icon < 0 || static_cast<std::size_t>(icon) >= img_bufs.size()) icon = -1;
  // The slot has already been counted, so an unchanged icon still keeps its place in the order.
  if (slotIcon[slot] == icon) return;
  slotIcon[slot] = static_cast<signed char>(icon);
  if (engine::SpriteRenderer* r = slot < sr_bufs.size() ? sr_bufs[slot].get() : nullptr) {
    r->setSprite(icon >= 0 ? img_bufs[static_cast<std::size_t>(icon)].asset : kNoSprite);
    r->setShown(true);
  }
}

void DUnitHpBar::onBuf(std::string_view effName) {
  if (cnt_buf >= kBufSlots) return;
  fillSlot(effName == "AtkUp" ? 3 : effName == "DefUp" ? 6 : -1);
}

// A pair without an icon, such as a Crit debuff, still takes a slot, as -1. Once six slots are
// taken, further buffs are dropped.
void DUnitHpBar::onBuf(std::string_view type, DUnit::Stat stat) {
  if (cnt_buf >= kBufSlots) return;
  using S = DUnit::Stat;
  int icon = -1;
  if (type == "buff") {
    switch (stat) {
      case S::Speed:
        icon = 7;
        break;
      case S::AttackSpeed:
        icon = 2;
        break;
      case S::Attack:
        icon = 3;
        break;
      case S::Defence:
        icon = 6;
        break;
      case S::Crit:
        icon = 4;
        break;
      default:
        break;
    }
  } else if (type == "debuff") {
    switch (stat) {
      case S::Speed:
        icon = 8;
        break;
      case S::AttackSpeed:
        icon = 1;
        break;
      case S::Attack:
        icon = 0;
        break;
      case S::Defence:
        icon = 5;
        break;
      default:
        break;
    }
  }
  fillSlot(icon);
}

void DUnitHpBar::onCombinationBuff(const CombinationModel& comb_model) {
  // Asked every frame: the icon is set once, when it comes on.
  if (combinationIconOn) return;
  engine::SpriteRenderer* r = spr_combination_icon.get();
  // Returns before the flag is raised, so a later call tries again.
  if (!r) return;
  combinationIconOn = true;
  // An icon already showing keeps its sprite, whichever combination is passed;
  // refreshCombinationBuff is the call that replaces it.
  if (r->shown()) return;
  showCombinationIcon(*r, comb_model);
}

void DUnitHpBar::showCombinationIcon(engine::SpriteRenderer& r, const CombinationModel& comb_model) {
  const auto* icon = DefenceMain::combinationIconSpriteDict.get(comb_model.getImageName());
  r.setSprite(icon ? *icon : kNoSprite);
  r.setShown(true);
}

void DUnitHpBar::offCombinationBuff() {
  if (!combinationIconOn) return;
  combinationIconOn = false;
  if (engine::SpriteRenderer* r = spr_combination_icon.get()) r->setShown(false);
}

void DUnitHpBar::refreshCombinationBuff(const CombinationModel* comb_model) {
  if (!comb_model) {
    offCombinationBuff();
    return;
  }
  engine::SpriteRenderer* r = spr_combination_icon.get();
  if (!r) {
    offCombinationBuff();
    return;
  }
  // Raising the flag here makes later onCombinationBuff calls return at once, so they leave the
  // sprite set below alone.
  combinationIconOn = true;
  showCombinationIcon(*r, *comb_model);
}
