#pragma once
// "towerboss": one puzzle entry per tower boss, entry k - 1 for boss id k
// (the scene's "puzzles"), each with the pieces collected and the claim of
// the boss card once its puzzle is complete.
//
// TowerBossPuzzle children: "img_pieces" (piece images, piece 0 first),
// "btnReward" (Button), "txt_pieces" (Text), "img_piece_bg" (RawImage).
// Actions "onClickReward" (puzzle), "onClose" (popup).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class TowerBoss;

class TowerBossPuzzle : public engine::Component {
public:
  static void registerType();

  void Build(std::shared_ptr<TowerBoss> tBoss);
  void onClickReward();
  void completeClickReward();

  std::vector<engine::Handle<engine::RawImage>> img_pieces;
  engine::Handle<engine::Button> btnReward;
  engine::Handle<engine::Text> txt_pieces;
  engine::Handle<engine::RawImage> img_piece_bg;
  std::shared_ptr<TowerBoss> towerBoss;
};

class TowerBossPopup : public engine::Component {
public:
  static void registerType();

  void onEnable() override;
  void onClose();

  std::vector<engine::Handle<TowerBossPuzzle>> puzzles;
  engine::Handle<Popup> basePopup;
};
