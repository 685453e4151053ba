#pragma once
// The adjutant screen (page key "adjutant"): no feature yet; its one button
// says so, the other goes home.

#include "engine/core/Component.h"

class AdjutantPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onClickBack();
  void onClickQueen();
};
