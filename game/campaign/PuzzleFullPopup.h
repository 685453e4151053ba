#pragma once
// "puzzle_full": the full picture of one chapter puzzle. Argument: [0] the
// PuzzleModel (std::shared_ptr<PuzzleModel>). Opened for a completed puzzle
// the client has not acknowledged yet, it sends the acknowledgement once the
// opening move ends and plays the completion effect.
//
// Scene children: "imgBg", "imgOutLine" (RawImage), "imgPuzzle" whose
// children are the piece pictures in piece order (RawImage each),
// "objEffectCommon", "objEffectKor", "objEffectJapan", "textBufKor",
// "textBufJap" (Text), "animat" (the effect's Animator); action "onClose".
// Missing pieces or objects are skipped. The player's record and the
// acknowledgement come through Puzzle::hooks.

#include <functional>
#include <memory>
#include <vector>

#include "campaign/Puzzle.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"

class PuzzleFullPopup : public engine::Component {
public:
  // The completion effect's steps, in seconds from its start.
  static constexpr float kEffectShowAt = 0.2f;
  static constexpr float kEffectTextAt = 0.6f;
  static constexpr float kEffectEndAt = 0.78f;

  static void registerType();

  void onEnable() override;
  void onDisable() override;

  // Fills the popup for the model (what showing it does with its argument).
  void build(std::shared_ptr<PuzzleModel> puzzleModel);
  void Clear();
  void onCompleteProc();
  void completeEffect();
  void onClose();

  std::vector<engine::Handle<engine::RawImage>> imgPuzzle;
  engine::Handle<engine::RawImage> imgBg;
  engine::Handle<engine::RawImage> imgOutLine;
  engine::Handle<Popup> basePopup;
  std::shared_ptr<PuzzleModel> model;
  std::shared_ptr<Puzzle> playerPuzzle;
  std::function<void()> callback;
  engine::ObjectHandle objEffectCommon;
  engine::ObjectHandle objEffectKor;
  engine::ObjectHandle objEffectJapan;
  engine::Handle<engine::Text> textBufKor;
  engine::Handle<engine::Text> textBufJap;
  engine::Handle<engine::Animator> animat;

private:
  engine::Routine effectSteps();
};
