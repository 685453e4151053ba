/*
 * Ends a one-off effect by testing `isEnd` on every update and destroying the owning object, and
 * loads the controllers that dress it. initEffect puts the shared card-use controller on the
 * animator; the controller named by the caller is only kept in `animation`.
 */
#include "title/SpriteEffect.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "shell/Log.h"
#include "title/TextureLoader.h"

namespace {

std::shared_ptr<const engine::AnimatorController> loadAnimation(const std::string& path) {
  return std::dynamic_pointer_cast<const engine::AnimatorController>(
      engine::Resources::load(path, engine::AssetKind::Animator));
}

std::string nameOf(const std::shared_ptr<const engine::AnimatorController>& a) {
  return a ? a->name() : "null";
}

}  // namespace

void SpriteEffect::registerType() {
  engine::ComponentRegistry::add<SpriteEffect>("SpriteEffect")
      .field("isEnd", &SpriteEffect::isEnd)
      .field("animName", &SpriteEffect::animName);
}

void SpriteEffect::update() {
  if (isEnd && object()) engine::destroy(object());
}

void SpriteEffect::initEffect(const std::string& name) {
  animName = name;
  animator = getComponent<engine::Animator>();
  auto controller = loadAnimation("Defence/Animation/카드사용효과");
  if (animator) animator->setController(controller);
  // The name is checked before it becomes part of a path: one such as "../x" is refused and leaves
  // `animation` null without a load.
  animation = TextureLoader::checkKeys("SpriteEffect", { name })
                  ? loadAnimation("Defence/Animation/" + name)
                  : nullptr;
  Log::i("SpriteEffect animator : " + nameOf(controller));
  Log::i("SpriteEffect animation : " + nameOf(animation));
}
