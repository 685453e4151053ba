#pragma once
// A one-off effect object: removes its object once the effect has ended
// (`isEnd`, set by the scene's animation), and can dress its animator with
// the card-use effect and a named animation from the built-in resources.

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

class SpriteEffect : public engine::Component {
public:
  static void registerType();

  void update() override;
  void initEffect(const std::string& name);

  bool isEnd { false };
  engine::Handle<engine::Animator> animator;
  // The named animation loaded by initEffect; none when the resource is not
  // an animation.
  std::shared_ptr<const engine::AnimatorController> animation;
  std::string animName;
};
