#pragma once
// The war grade emblem every PvP screen draws: the grade's picture, its
// name and, below the top grade, the points held within the grade.
//
// Children: "imgGradeIcon" (RawImage), "imgGradeBack" (Image, the backing
// of the point figure), "gradeName" (Text); "imgGradeBack/textExp" (Text)
// where the layout has one, unless the scene names another.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class BattleGradeIcon : public engine::Component {
public:
  static void registerType();

  void awake() override { bindExp(); }
  void start() override { OnStart(); }
  void onDestroy() override { OnEnd(); }

  // exp below 0 leaves the point figure as it was. A grade the table lacks
  // has an empty name and counts as the top grade.
  void Build(int grade, int exp);
  void OnClear();
  void OnStart() { OnClear(); }
  void OnEnd() { OnClear(); }

  engine::Handle<engine::RawImage> imgGradeIcon;
  engine::Handle<engine::Image> imgGradeBack;
  engine::Handle<engine::Text> textExp;
  engine::Handle<engine::Text> gradeName;

private:
  // The point figure at its child path when no scene set it; a layout
  // without one stays without (nothing is made).
  void bindExp();
};
