#pragma once
// "top5info": one top-five player's panel and stored deck, opened on an
// index into the top-five list; the arrows step through the list, held at
// its ends. An empty list, or an index outside it, shows nothing.
//
// Fields: "OppoInfo" (BattleUserInfo), "spineChars" (the ten figures),
// "standardSize"; child "textRank". Actions "onClickArrow" (-1 or 1),
// "onClose".

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "social/BattleUserInfo.h"
#include "social/DeckFigureView.h"

class BattleTop5InfoPopup : public engine::Component {
public:
  static void registerType();

  void awake() override;
  void onEnable() override;

  void Build();
  void onClickArrow(int value);
  void onClose();

  int curIdx { 0 };
  engine::Handle<Popup> basePopup;
  engine::Handle<BattleUserInfo> OppoInfo;
  engine::Handle<engine::Text> textRank;
  std::vector<DeckFigureView::Figure> spineChars;
  DeckFigureView::Figures spineCharsDict;
  engine::Vec3 standardSize { -0.25f, 0.25f, 1.0f };
};
