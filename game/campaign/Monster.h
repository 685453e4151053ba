#pragma once
// An enemy card tile of the map family: grade background, card picture,
// frame, count, level and name. The client places none from code; the
// scene may bind it.
//
// Scene children: "imgBg", "imgHero", "imgFrame" (RawImage), "textCount",
// "textLevel", "textName" (Text).

#include <optional>

#include "campaign/MonsterInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Monster : public engine::Component {
public:
  static void registerType();

  void Clear();
  // An entry without its card row shows only the frame and the texts.
  void Build(const std::optional<MonsterInfo>& monsterInfo);
  // The entry's card as a monster panel shows it: its grade background,
  // its picture and its graded name; nothing when the table lacks the card
  // (the tower's boss panel shows the same).
  static void showCard(const MonsterInfo& monsterInfo, engine::RawImage* bg, engine::RawImage* hero,
                       engine::Text* name);

  engine::Handle<engine::RawImage> imgBg;
  engine::Handle<engine::RawImage> imgHero;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::Text> textCount;
  engine::Handle<engine::Text> textLevel;
  engine::Handle<engine::Text> textName;
};
