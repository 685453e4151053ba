#pragma once
// A development aid: buttons that replay a skeletal view's character
// animations once each, to check a model's art. No screen of the game uses
// it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SkeletonGraphic;
}

class SpineTest : public engine::Component {
public:
  static void registerType();

  void onClickBasic() { restart("basic"); }
  void onClickAngryCutIn() { restart("angry_(cut_in)"); }
  void onClickAngryIn() { restart("angry_(in)"); }
  void onClickAngryOut() { restart("angry_(out)"); }

  // Set in the scene.
  engine::Handle<engine::SkeletonGraphic> spine;

private:
  void restart(const std::string& animation);
};
