#pragma once
// The relation list's sort panel: six orders (grade, level and relation
// level, each highest or lowest first); a choice rebuilds the list and
// closes the panel.
//
// Actions "onClickGradeHigh", "onClickGradeLow", "onClickLevelHigh",
// "onClickLevelLow", "onClickRelLevelHigh", "onClickRelLevelLow".

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Page_Relation_New;

class PopupRelationSort : public engine::Component {
public:
  static void registerType();

  void Clear(Page_Relation_New* page);
  void Close();
  void onClickGradeHigh();
  void onClickGradeLow();
  void onClickLevelHigh();
  void onClickLevelLow();
  void onClickRelLevelHigh();
  void onClickRelLevelLow();

  engine::Handle<Page_Relation_New> PRN;

private:
  void choose(int sortType);
};

// The empty marker component the room's gift pictures carry.
class GiftMat : public engine::Component {
public:
  static void registerType();
};
