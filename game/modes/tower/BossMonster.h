#pragma once
// The preview of a floor's boss enemy: its grade background, card art,
// frame, wave count and name coloured by grade (the infinite dungeon's
// entry page shows the first two entries of a floor's enemy list).
//
// Children "imgBg", "imgHero", "imgFrame" (RawImage), "textWave",
// "textName" (Text).

#include <optional>

#include "campaign/MonsterInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class BossMonster : public engine::Component {
public:
  static void registerType();

  // None clears the preview.
  void Build(const std::optional<MonsterInfo>& monsterInfo);
  void Clear();

  engine::Handle<engine::RawImage> imgBg;
  engine::Handle<engine::RawImage> imgHero;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::Text> textWave;
  engine::Handle<engine::Text> textName;
};
