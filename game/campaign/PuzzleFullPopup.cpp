/*
 * Shows one puzzle as a picture with its collected pieces and plays a timed effect when its
 * completion has not been acknowledged yet. onEnable takes the master row from the popup's first
 * argument, and build clears the old view, looks up the player's record and requests the pictures.
 * The effect does not start in build: it waits for the popup-load callback that build installs,
 * which runs onCompleteProc. Clear, build and the effect routine share the same images, model and
 * record.
 */
#include "campaign/PuzzleFullPopup.h"

#include <any>

#include "campaign/PuzzleListItem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Setting.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void PuzzleFullPopup::registerType() {
  engine::ComponentRegistry::add<PuzzleFullPopup>("PuzzleFullPopup")
      .child("imgBg", &PuzzleFullPopup::imgBg, "imgBg")
      .child("imgOutLine", &PuzzleFullPopup::imgOutLine, "imgOutLine")
      .child("objEffectCommon", &PuzzleFullPopup::objEffectCommon, "objEffectCommon")
      .child("objEffectKor", &PuzzleFullPopup::objEffectKor, "objEffectKor")
      .child("objEffectJapan", &PuzzleFullPopup::objEffectJapan, "objEffectJapan")
      .child("textBufKor", &PuzzleFullPopup::textBufKor, "textBufKor")
      .child("textBufJap", &PuzzleFullPopup::textBufJap, "textBufJap")
      .child("animat", &PuzzleFullPopup::animat, "animat");
  engine::UiActions::add<PuzzleFullPopup>("onClose", &PuzzleFullPopup::onClose);
}

void PuzzleFullPopup::onEnable() {
  basePopup = object()->getComponent<Popup>();
  std::shared_ptr<PuzzleModel> arg;
  // A missing argument, or a first one of another type, leaves arg null; build then shows the
  // cleared popup.
  if (const Popup* popup = basePopup.get(); popup && popup->getData() && popup->getData()->data) {
    const GameView::Args& args = *popup->getData()->data;
    if (!args.empty())
      if (auto* m = std::any_cast<std::shared_ptr<PuzzleModel>>(&args[0])) arg = *m;
  }
  build(arg);
  TextureLoader::loadComplete();
}

void PuzzleFullPopup::build(std::shared_ptr<PuzzleModel> puzzleModel) {
  // Clear disables the images in imgPuzzle, so the pieces must be found before it runs, and model
  // may be set only after it because it resets model.
  imgPuzzle = PuzzleListItem::findPieces(*object());
  Clear();
  // The callback captures this, so onDisable has to drop it. It is installed even without a model;
  // onCompleteProc checks for that.
  GameView::popupLoadLastCallback = [this] { onCompleteProc(); };
  model = std::move(puzzleModel);
  if (!model) return;
  playerPuzzle = Puzzle::playerPuzzleOf(model->id);
  PuzzleListItem::requestPicture(model->image + "_bg", imgBg.get());
  engine::setEnabled(imgBg, true);
  for (int idx = 0; idx < model->count2 && idx < static_cast<int>(imgPuzzle.size()); ++idx) {
    engine::RawImage* piece = imgPuzzle[static_cast<std::size_t>(idx)].get();
    if (!piece) continue;
    // Digits count from 0 but picture names from 1. With image "a" and digits "101", the first and
    // third pieces request "a_1" and "a_3" and the second stays hidden. Without a player record,
    // Clear has already disabled them all.
    if (playerPuzzle && playerPuzzle->getPuzzleInfo(idx) < 1) {
      piece->setEnabled(false);
    } else if (playerPuzzle) {
      PuzzleListItem::requestPicture(model->image + "_" + std::to_string(idx + 1), piece);
      piece->setEnabled(true);
    }
    piece->object()->setActive(true);
  }
  // The outline shows while collecting, and also when the player has no record.
  engine::setEnabled(imgOutLine, !(playerPuzzle && playerPuzzle->new_chk > 0));
  if (engine::Animator* player = animat.get()) player->setEnabled(false);
}

void PuzzleFullPopup::Clear() {
  // Stopped first, or a running effect could later show its objects again over the cleared view.
  stopRoutine("completeEffect");
  engine::setEnabled(imgOutLine, false);
  engine::setEnabled(imgBg, false);
  for (const auto& piece : imgPuzzle) engine::setEnabled(piece, false);
  model.reset();
  playerPuzzle.reset();
  engine::setActive(objEffectCommon, false);
  engine::setActive(objEffectKor, false);
  engine::setActive(objEffectJapan, false);
  engine::setText(textBufKor, "");
  engine::setText(textBufJap, "");
}

void PuzzleFullPopup::onDisable() {
  GameView::popupLoadLastCallback = nullptr;
}

void PuzzleFullPopup::onCompleteProc() {
  // Only the value 1 passes, so a completed puzzle with a higher value opens without the effect.
  // The effect plays even when the acknowledgement hook is empty.
  if (!model || !playerPuzzle || playerPuzzle->new_chk != 1) return;
  if (Puzzle::hooks.doChkCompletePuzzle) Puzzle::hooks.doChkCompletePuzzle(model->id);
  completeEffect();
}

void PuzzleFullPopup::completeEffect() {
  // Ends an earlier run so that two never drive the same objects; Clear stops the routine by this
  // same name.
  stopRoutine("completeEffect");
  startRoutine("completeEffect", effectSteps());
}

engine::Routine PuzzleFullPopup::effectSteps() {
  const bool korean = Setting::locale == "KO";
  // Each step is timed from the start of the effect, on the scaled clock.
  const double start = engine::Engine::get().time();
  auto at = [start](float offset) {
    // The condition is tested after this lambda has returned, so it must hold start and offset by
    // value. Offsets count from the start, so a late step does not delay the following ones.
    return engine::wait::until([=] { return engine::Engine::get().time() >= start + offset; });
  };
  engine::setEnabled(imgOutLine, true);
  co_await at(kEffectShowAt);
  engine::setActive(korean ? objEffectKor : objEffectJapan, true);
  if (engine::Animator* player = animat.get()) {
    player->setEnabled(true);
    player->restart();
  }
  co_await at(kEffectTextAt);
  engine::setActive(objEffectCommon, false);
  const std::string text = model ? model->GetEffectDesc2() : std::string();
  engine::setText(textBufKor, korean ? text : "");
  // One of the two texts is always emptied; each locale other than "KO" uses the Japanese one.
  engine::setText(textBufJap, korean ? "" : text);
  co_await at(kEffectEndAt);
  engine::setEnabled(imgOutLine, false);
}

void PuzzleFullPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
