#pragma once
// A talent's icon: its picture, the frame of its grade, its category icon,
// a level text and, when the scene gives one, the lock mark. Without a
// talent only the empty frame shows.
//
// Children (made headless when missing): "imgTalent", "imgFrame",
// "imgType" (RawImage), "txtLevel" (Text); "imgLock" only when the scene
// has it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class TraitModel;

class ImgTalent : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<TraitModel>& model, bool isLock);
  void Build(const std::shared_ptr<TraitModel>& model, bool isLock, int level);

  engine::Handle<engine::RawImage> imgTalent;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::RawImage> imgType;
  engine::Handle<engine::Text> txtLevel;
  engine::ObjectHandle imgLock;
};
