#pragma once
// A grade badge: the grade's sprite and its localised name, for grades 1
// to 6; any other grade leaves the badge as it was.
//
// Scene fields: "gradeImage" (six sprites, grade 1 first); children
// "imgGrade" (Image), "txtGrade" (Text).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GradePanel : public engine::Component {
public:
  static void registerType();

  void init() {}
  void setData(int grade);

  std::vector<engine::AssetRef<engine::Sprite>> gradeImage;
  engine::Handle<engine::Image> imgGrade;
  engine::Handle<engine::Text> txtGrade;
};
