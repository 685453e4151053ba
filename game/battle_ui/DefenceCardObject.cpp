/*
 * Carries one card view through its round: attachToQ locks it in the queue slot and restores its
 * look, attachToSlot lays it in a hand slot, and once unlocked checkCooltime lowers its cover as
 * the left side's money nears the cost. fadeChild ends the round by locking, growing and fading
 * the view until setLock takes it off the slot. The parts, cost and scales these steps share are
 * recorded once by takeParts, which checkCooltime and attachToQ call themselves because either may
 * come before start.
 */
#include "battle_ui/DefenceCardObject.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "battle/DefenceMain.h"
#include "battle/scene/DefenceCard.h"
#include "battle/scene/DefenceDeck.h"
#include "battle/scene/DefenceStage.h"
#include "battle/sides/DMBase.h"
#include "battle_ui/UiParts.h"
#include "cards/CardType.h"
#include "cards/GradeStarMaker.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"

namespace {

void setAlpha(engine::Object* o, float alpha) {
  if (!o) return;
  for (auto* g : o->getComponents<engine::Graphic>()) g->setAlpha(alpha);
}

// The cover's state is set every frame of play, and is mostly what it was:
// the view given the scale it has is left alone, as a new scale would drop
// the placements kept below it.
void scaleTo(engine::Object* o, const engine::Vec3& scale) {
  // The compare is bit by bit, so a scale that differs only in its last digit is still written.
  const engine::Vec3 now = o->localScale();
  if (std::memcmp(&now, &scale, sizeof now) != 0) o->setLocalScale(scale);
}

}  // namespace

void DefenceCardObject::registerType() {
  engine::ComponentRegistry::add<DefenceCardObject>("DefenceCardObject")
      .field("isLock", &DefenceCardObject::isLock)
      .child("eff_readySlot", &DefenceCardObject::eff_readySlot, "eff_readySlot")
      .child("gradeStarMaker", &DefenceCardObject::gradeStarMaker, "gradeStar");
  engine::UiActions::add<DefenceCardObject>("onClickCard", &DefenceCardObject::onClickCard);
}

void DefenceCardObject::onClickCard() {
  // The slot is found by comparing objects at each tap; the view keeps no slot number that could
  // go stale when it moves.
  for (int i = 0; i < DefenceDeck::MAX_HAND; ++i)
    if (const auto card = DefenceDeck::getHand(i); card && card->go.get() == object()) {
      DefenceStage::pressHand(i);
      return;
    }
}

float DefenceCardObject::coverFill(float cost, float money) {
  // Not clamped: cost 100 with money 30 gives 0.7, and money 150 gives -0.5, which checkCooltime
  // reads as affordable.
  return cost > 0 ? 1 - money / cost : 0;
}

void DefenceCardObject::takeParts() {
  // Only the first run may record: later the cover colour and the scale can be those of a locked
  // or growing card, and they would be taken for the resting ones.
  if (m_partsTaken) return;
  m_partsTaken = true;
  engine::Object* o = object();
  for (std::size_t i = 0; i < part.size(); ++i) part[i] = o->tryFind(kParts[i]);
  coolScale = enableScale = o->localScale();
  ctObject = o->tryFind("쿨타임");
  if (engine::Object* ct = ctObject.get()) {
    if (auto* img = ct->getComponent<engine::Image>()) {
      coolColor = img->color();
      waitColor = coolColor;
      waitColor.a *= 0.65f;
    }
    // The cover goes last first and the unusable mark after it, so the mark ends up as the very
    // last sibling.
    ct->setAsLastSibling();
  }
  disableCover = o->tryFind("사용불가");
  if (engine::Object* d = disableCover.get()) d->setAsLastSibling();
  // The cost is read back from the label DefenceUI::registerCard fills, so that text must be set
  // before the first run. A label that is no number gives 0, a free card.
  if (engine::Object* c = part[3].get())
    if (auto* t = c->getComponent<engine::Text>()) cost = std::strtof(t->text().c_str(), nullptr);
  if (engine::Object* d = disableCover.get()) d->setActive(false);
  if (engine::Object* e = eff_readySlot.get()) e->setActive(false);
}

void DefenceCardObject::start() {
  takeParts();
}

void DefenceCardObject::update() {
  if (DefenceMain::checkDefenceState(DefenceMain::DefenceState::Play)) checkCooltime();
}

void DefenceCardObject::checkCooltime() {
  takeParts();
  const DMBase* left = DefenceMain::base1.get();
  const float money = left ? left->money : 0;
  const float cap = left ? left->getMaxMoney() : 0;
  engine::Image* cover = m_cover.get(ctObject);
  engine::Object* unusable = disableCover.get();
  engine::Object* ready = eff_readySlot.get();
  // Out of reach means above both the cap and the money held: cost 500 with cap 400 and money 450
  // is marked, with money 520 it is not. Written as a negation, the test also catches a cost that
  // is not a number.
  if (!(cost <= cap || cost <= money)) {
    if (cover) cover->setFillAmount(1);
    uiparts::show(unusable, true);
    return;
  }
  uiparts::show(unusable, false);
  float fill = 1;
  if (isLock) {
    if (cover) cover->setColor(waitColor);
  } else {
    if (cover) cover->setColor(coolColor);
    fill = coverFill(cost, money);
    const bool affordable = fill <= 0;
    scaleTo(object(), affordable ? enableScale : coolScale);
    uiparts::show(ready, affordable);
  }
  if (cover) cover->setFillAmount(fill);
}

void DefenceCardObject::setLock() {
  object()->setActive(false);
  object()->setParent(nullptr, false);
}

void DefenceCardObject::fadeChild(float alpha, float time) {
  if (auto* b = object()->getComponent<engine::Button>()) b->setInteractable(false);
  isLock = true;
  // The growth's end detaches the view after 0.2 s whatever `time` is, so a longer fade is cut off
  // there.
  engine::Tween::scaleTo(object(), object()->localScale() * 1.1f,
                         { .duration = 0.2f, .onComplete = [this] { setLock(); } });
  for (const auto& p : part)
    if (engine::Object* o = p.get())
      engine::Tween::fadeTo(o, alpha, { .duration = time, .includeChildren = false });
}

void DefenceCardObject::setGradeStar(int cardType, int grade) {
  if (GradeStarMaker* stars = gradeStarMaker.get()) {
    stars->Build(static_cast<CardType>(cardType), grade, true);
    if (static_cast<CardType>(cardType) != CardType::army) stars->Hide();
  }
}

void DefenceCardObject::attachToSlot(engine::Object* slot) {
  if (!slot) return;
  engine::Object* o = object();
  o->setParent(slot, false);
  o->setAsFirstSibling();
  o->setAnchoredPosition({ 0, 0 });
  o->setLocalScale({ 1, 1, 1 });
  if (auto* button = slot->getComponent<engine::Button>())
    if (engine::Object* portrait = part[1].get())
      button->setTargetGraphic(portrait->getComponent<engine::Graphic>());
}

void DefenceCardObject::attachToQ(engine::Object* q) {
  // Needed before the scale is restored below: without it coolScale would still be 1, 1, 1 instead
  // of the scale the view was built with.
  takeParts();
  isLock = true;
  engine::Object* o = object();
  // A played card comes back faded and grown: opaque again, at its scale.
  // A fade cut short when the view was hidden would go on once it shows.
  engine::Tween::stopAll(o);
  for (const auto& p : part) {
    if (engine::Object* po = p.get()) engine::Tween::stopAll(po);
    setAlpha(p.get(), 1);
  }
  o->setActive(true);
  if (q) o->setParent(q, false);
  o->setAnchoredPosition({ 0, 0 });
  o->setLocalScale(coolScale);
}
