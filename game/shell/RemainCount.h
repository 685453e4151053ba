#pragma once
// A small badge that shows a positive count and hides itself otherwise.
// Its widgets are set in the scene.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RemainCount : public engine::Component {
public:
  static void registerType();

  // Below 1 hides the badge; otherwise shows it with n in decimal.
  void onBuild(std::int32_t n);
  void Clear();
  void onStart() { Clear(); }
  void onEnd() {}

  engine::Handle<engine::Image> imgBg;
  engine::Handle<engine::Text> textRemain;
  engine::Handle<engine::Image> imgBB;
};
