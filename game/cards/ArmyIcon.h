#pragma once
// The army-type icon ("CardGradeBG"/"icon_job_" + the type's number),
// counted as pending.
//
// Scene child: "imgIcon" (RawImage).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"

class ArmyIcon : public engine::Component {
public:
  static void registerType();

  void clear();
  void setData(const std::string& type);

  engine::Handle<engine::RawImage> imgIcon;
};
