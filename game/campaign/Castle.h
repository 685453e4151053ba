#pragma once
// A castle marker of the map family in two colours. The client places none
// from code; the scene may bind it.
//
// Fields: "canvasGroup" (CanvasGroup; default: the one on the object),
// "castleSprite" (at least 16 sprites; entries 0 and 15 are used). Scene
// children: "imgCastle" (Image), "imgRed", "imgGreen" (RawImage),
// "textName" (Text).

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Castle : public engine::Component {
public:
  static constexpr std::size_t kOpenSprite = 0;
  static constexpr std::size_t kClosedSprite = 15;

  static void registerType();

  void awake() override;
  void Clear();
  void Build(int type, int flag, const std::string& name);
  void showGray();
  void showRed();
  // A rate per second, as Flag::show.
  void show(float time);

  engine::Handle<engine::CanvasGroup> canvasGroup;
  std::vector<engine::AssetRef<engine::Sprite>> castleSprite;
  engine::Handle<engine::Image> imgCastle;
  engine::Handle<engine::RawImage> imgRed;
  engine::Handle<engine::RawImage> imgGreen;
  engine::Handle<engine::Text> textName;

private:
  void setCastle(std::size_t entry);
  engine::Routine fadeIn(float time);
};
