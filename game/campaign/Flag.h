#pragma once
// A chapter marker on the stage page's map: a flag over a cleared chapter,
// a sword over the chapter in view. Kinds: 1 or more the flag, -10 the sword
// picture, any other value of 0 or less the sword marker.
//
// Field "canvasGroup" (CanvasGroup; default: the one on the object). Scene
// children:
// "imgSword", "imgFlag" (RawImage), "textName" (Text), "objSword",
// "objFlag" (objects).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class Flag : public engine::Component {
public:
  static constexpr int kSwordPicture = -10;

  static void registerType();

  void awake() override;
  void Clear();
  void Build(int flag, const std::string& name);
  void ChangeFlag(int flag);
  // `time` is a rate per second: a fade lasts about 1 / time seconds.
  void show(float time);
  void hide(float time);

  engine::Handle<engine::CanvasGroup> canvasGroup;
  engine::Handle<engine::RawImage> imgSword;
  engine::Handle<engine::RawImage> imgFlag;
  engine::Handle<engine::Text> textName;
  engine::ObjectHandle objSword;
  engine::ObjectHandle objFlag;

private:
  engine::Routine fade(float time, bool in);
};
