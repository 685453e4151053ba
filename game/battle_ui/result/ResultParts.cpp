/*
 * Gives the result screen short helpers for finding, showing, fading and sliding its objects, for
 * playing its sounds and for loading grade pictures. Lookups return handles, and the tween helpers
 * resolve a handle at the moment of the call and do nothing when its object is gone, so the timed
 * steps can call them without checks.
 */
#include "battle_ui/result/ResultParts.h"

#include "battle_ui/UiParts.h"
#include "battle_ui/result/PopupDefenceOver.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "shell/SoundManager.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

namespace resultparts {

// Searches only the scene of the current popup, so an equal path in another scene is not picked
// up.
H at(std::string_view path) {
  return H(uiparts::find(path, uiparts::sceneOf(PopupDefenceOver::instance.get())));
}

H below(const H& parent, std::string_view path) {
  return H(uiparts::child(parent.get(), path));
}

void show(const H& o, bool on) {
  uiparts::show(o, on);
}

bool shown(const H& o) {
  return uiparts::shown(o);
}

void setText(const H& o, const std::string& text) {
  uiparts::setText(o, text);
}

void alphaNow(const H& o, float alpha) {
  if (engine::Object* obj = o.get())
    engine::Tween::fadeTo(obj, alpha, { .duration = 0, .includeChildren = false });
}

void fade(const H& o, float alpha, float duration, bool unscaled) {
  if (engine::Object* obj = o.get())
    engine::Tween::fadeTo(
        obj, alpha,
        { .duration = duration,
          .time = unscaled ? engine::TimeMode::Unscaled : engine::TimeMode::Scaled,
          .includeChildren = false });
}

void fadeIn(const H& o, float duration) {
  if (engine::Object* obj = o.get())
    engine::Tween::fadeFrom(obj, 0, { .duration = duration, .includeChildren = false });
}

void slideIn(const H& o, engine::Vec3 offset, float duration, engine::Ease ease) {
  // Starts at the offset and ends where the object stands now, whereas slideOut travels the other
  // way.
  if (engine::Object* obj = o.get())
    engine::Tween::moveFrom(obj, obj->position() + offset, { .duration = duration, .ease = ease });
}

void slideOut(const H& o, engine::Vec3 offset, float duration, engine::Ease ease) {
  if (engine::Object* obj = o.get())
    engine::Tween::moveTo(obj, obj->position() + offset, { .duration = duration, .ease = ease });
}

void effect(std::string_view name) {
  SoundManager::playDefenceEffect(SoundManager::kEffect, name, "mp3");
}

void music(std::string_view name) {
  SoundManager::playDefenceEffect(SoundManager::kBgm, name, "mp3");
}

void gradePicture(int grade, const H& target) {
  // The picture arrives through setGradeImage, which gets the target back in its LoadTarget.
  TextureLoader::request("BattleGrade", std::to_string(grade), &PopupDefenceOver::setGradeImage,
                         LoadTarget(target.get()), "png");
}

}  // namespace resultparts
