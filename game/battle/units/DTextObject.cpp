/*
 * Plays the short floating texts over a unit and gives the object back when they end. An init
 * method sets up the picture or line and the text type, then runTextAnimation starts either a
 * chain of tweens or the animator. Steps follow one another through messages by name, and
 * endTextPlay closes the play by clearing the owner's record, the state and the object. Since
 * objects return to a pool, each init must set what an earlier play may have left.
 */
#include "battle/units/DTextObject.h"

#include "battle/skills/DTrait.h"
#include "battle/units/DefenceObjectPoolManager.h"
#include "cards/TraitModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Messages.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextMesh.h"

namespace {

// Accepts null and a component without an object, so callers can pass unset references directly.
void show(engine::Component* c, bool on) {
  if (c && c->object()) c->object()->setActive(on);
}

// The steps of a text's play by name, for its clips' events and its own
// chain of tweens; added once, whoever asks first.
void addMessages() {
  static const bool added = [] {
    using M = engine::Messages;
    // These names must equal the step strings given to opts; a mismatch would break the chain
    // before endTextPlay frees the object.
    M::add<DTextObject>("playCondText_1", &DTextObject::playCondText_1);
    M::add<DTextObject>("playCondText_2", &DTextObject::playCondText_2);
    M::add<DTextObject>("playTraitText_1", &DTextObject::playTraitText_1);
    M::add<DTextObject>("playTraitText_2", &DTextObject::playTraitText_2);
    M::add<DTextObject>("playTraitText_3", &DTextObject::playTraitText_3);
    M::add<DTextObject>("endBlock", &DTextObject::endBlock);
    M::add<DTextObject>("endTextPlay", &DTextObject::endTextPlay);
    return true;
  }();
  (void)added;
}

// The next step of a text's play is a message to the text's own object
// (its name fits a string's own room), so starting a step takes nothing
// from the heap; a text gone by then gets nothing.
engine::TweenOptions opts(float duration, engine::Ease ease, const DTextObject* next = nullptr,
                          const char* step = nullptr) {
  engine::TweenOptions o;
  o.duration = duration;
  o.ease = ease;
  if (next && step) {
    // Makes sure the step names are known before a tween can send one.
    addMessages();
    o.completeMessage = step;
    o.completeTarget = next->object();
  }
  return o;
}

}  // namespace

void DTextObject::registerType() {
  engine::ComponentRegistry::add<DTextObject>("DTextObject")
      .field("textImage", &DTextObject::textImage)
      .field("TextArray", &DTextObject::TextArray)
      .field("img_trait", &DTextObject::img_trait)
      .field("sr_trait", &DTextObject::sr_trait)
      .field("txt_trait", &DTextObject::txt_trait)
      .field("anim", &DTextObject::anim);
  addMessages();
}

void DTextObject::initUIText(const std::string& text, DUnit* owner) {
  // A weak link, so a text does not keep a dead unit alive.
  unit = owner ? owner->weak_from_this() : std::weak_ptr<DUnit> {};
  blocked = true;
  show(textImage.get(), false);
  show(sr_trait.get(), false);
  if (engine::TextMesh* line = txt_trait.get()) {
    show(line, true);
    line->setText(text);
  }
  textType = TextType::MISS;
  runTextAnimation();
}

void DTextObject::initTraitText(const DTrait& trait, DUnit* owner) {
  unit = owner ? owner->weak_from_this() : std::weak_ptr<DUnit> {};
  blocked = true;
  show(textImage.get(), false);
  const int grade = trait.trait ? trait.trait->grade : 0;
  // Grade 1 uses picture 0, grade 3 picture 2. Grade 0, a negative one or a missing row falls back
  // to picture 5, and a grade past the array keeps the current sprite.
  const std::size_t i = grade >= 1 ? static_cast<std::size_t>(grade - 1) : 5;
  if (engine::SpriteRenderer* frame = sr_trait.get()) {
    if (i < img_trait.size()) frame->setSprite(img_trait[i].asset);
    show(frame, true);
  }
  if (engine::TextMesh* line = txt_trait.get()) {
    show(line, true);
    // endTextPlay later looks this exact string up in the owner's skillTextList, so it must not
    // change during the play.
    line->setText(trait.trait ? trait.trait->GetName() : std::string());
  }
  textType = TextType::TRAIT;
  runTextAnimation();
}

void DTextObject::initCondText(DUnit::UnitCond cond) {
  show(sr_trait.get(), false);
  show(txt_trait.get(), false);
  show(textImage.get(), true);
  textType = TextType::CONDITION;
  int id = -1;
  switch (cond) {
    case DUnit::UnitCond::Stun:
      id = static_cast<int>(CondID::STUN);
      break;
    case DUnit::UnitCond::Freeze:
      id = static_cast<int>(CondID::FREEZE);
      break;
    case DUnit::UnitCond::Electric:
      id = static_cast<int>(CondID::ELECTRIC);
      break;
    case DUnit::UnitCond::Invincible:
      id = static_cast<int>(CondID::IMMUNE);
      break;
    default:
      return;
  }
  if (engine::SpriteRenderer* pic = textImage.get())
    if (static_cast<std::size_t>(id) < TextArray.size())
      pic->setSprite(TextArray[static_cast<std::size_t>(id)].asset);
  runTextAnimation();
}

void DTextObject::runTextAnimation() {
  // Condition texts are tweened from code; the other types rely on the animator.
  if (textType == TextType::CONDITION) {
    playCondText_1();
    return;
  }
  if (engine::Animator* a = anim.get()) a->restart();
}

void DTextObject::playCondText_1() {
  engine::SpriteRenderer* pic = textImage.get();
  engine::Object* o = pic ? pic->object() : nullptr;
  if (!o) return;
  // The longer of the two tweens carries the next step: the fade lasts 0.5 and the shrink from
  // double size 0.3, so the size has settled before the text fades out.
  engine::Tween::fadeTo(o, 1, opts(0.5f, engine::Ease::OutExpo, this, "playCondText_2"));
  const engine::Vec3 own = o->localScale();
  engine::Tween::scaleFrom(o, { 2, 2, own.z }, opts(0.3f, engine::Ease::OutExpo));
}

void DTextObject::playCondText_2() {
  engine::SpriteRenderer* pic = textImage.get();
  engine::Object* o = pic ? pic->object() : nullptr;
  if (!o) return;
  engine::Tween::fadeTo(o, 0, opts(1, engine::Ease::Linear, this, "endTextPlay"));
}

void DTextObject::playTraitText_1() {
  engine::Object* o = object();
  if (!o) return;
  engine::Tween::fadeFrom(o, 0, opts(0.1f, engine::Ease::OutExpo));
  // Grows to one and a half times in 0.1, and the next step brings it back in another 0.1, giving
  // a short pop.
  engine::Tween::scaleTo(o, { 1.5f, 1.5f, 1 }, opts(0.1f, engine::Ease::Linear, this, "playTraitText_2"));
}

void DTextObject::playTraitText_2() {
  engine::Object* o = object();
  if (!o) return;
  engine::Tween::scaleTo(o, { 1, 1, 1 }, opts(0.1f, engine::Ease::Linear, this, "playTraitText_3"));
}

void DTextObject::playTraitText_3() {
  engine::Object* o = object();
  if (!o) return;
  engine::TweenOptions fade = opts(0.5f, engine::Ease::Linear, this, "endTextPlay");
  // Holds the text readable for 0.5 before the 0.5 fade, so this step ends after 1.0.
  fade.delay = 0.5f;
  engine::Tween::fadeTo(o, 0, fade);
}

void DTextObject::endTextPlay() {
  if (std::shared_ptr<DUnit> u = unit.lock()) {
    const engine::TextMesh* line = txt_trait.get();
    // The owner's count drops only if this line was really in its list, so a text that was not
    // listed leaves the count alone.
    if (line && u->skillTextList.erase(line->text()) > 0) u->minusTraitTextNum();
  }
  // State is cleared before the object is handed back, so the next user of a pooled text finds no
  // old owner and no block.
  unit.reset();
  blocked = false;
  engine::Object* o = object();
  if (!o) return;
  // Without a pool manager the object is destroyed instead.
  if (DefenceObjectPoolManager* pools = DefenceObjectPoolManager::instance())
    pools->Free(o);
  else
    engine::destroy(o);
}
