#pragma once
// A flag picture by grade ("CardFlag"/grade), counted as pending, with the
// name in the grade's colour.
//
// Scene children: "imgFlag" (RawImage), "textName" (Text).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class CardFlag : public engine::Component {
public:
  static void registerType();

  void Clear();
  void Build(int grade, const std::string& name);

  engine::Handle<engine::RawImage> imgFlag;
  engine::Handle<engine::Text> textName;
};
