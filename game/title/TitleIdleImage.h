#pragma once
// The picture viewer of the title screen: one picture of `idleImages` at a
// time, left and right arrows that wrap from either end to the other, and a
// counter "n/total". The title sequence hides it; expects at least one
// picture.

#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TitleIdleImage : public engine::Component {
public:
  static void registerType();

  void Hide();
  // Hides too: the title never shows the viewer again once it has started.
  void Show();
  void setIdleImage();
  void clickLeft();
  void clickRight();

  // --- Set in the scene ---
  std::vector<engine::AssetRef<engine::Sprite>> idleImages;
  engine::Handle<engine::Image> imageMain;
  engine::Handle<engine::Text> textCount;

  std::int32_t curImageIdx { 0 };
};
