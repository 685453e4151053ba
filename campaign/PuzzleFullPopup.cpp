/*
 * Shows one puzzle at full size, with the pieces the player holds, and plays a timed effect when
 * the puzzle is newly complete. Enabling takes the model from the popup's arguments and builds the
 * view, which requests the images. The completion check is left in GameView's last-load callback
 * rather than run at once. What lies outside this popup, the player's puzzle record and the
 * completion call, is reached through optional hooks.
 */
#include "campaign/PuzzleFullPopup.h"

#include <any>

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "protocol/Setting.h"
#include "shell/GameView.h"
#include "shell/Popup.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

PuzzleFullPopup::Hooks PuzzleFullPopup::hooks;

namespace {

void show(engine::ObjectHandle& h, bool on) {
  if (engine::Object* o = h.get()) o->setActive(on);
}

void enable(engine::Handle<engine::RawImage>& h, bool on) {
  if (engine::RawImage* i = h.get()) i->setEnabled(on);
}

// The request is counted before it is handed over, one count for each image.
void request(const std::string& name, engine::RawImage* target) {
  TextureLoader::reqCount += 1;
  TextureLoader::request("Puzzle", name, ImageLoader::procImgMain, LoadTarget(target), "jpg");
}

}  // namespace

void PuzzleFullPopup::registerType() {
  engine::ComponentRegistry::add<PuzzleFullPopup>("PuzzleFullPopup")
      .child("imgBg", &PuzzleFullPopup::imgBg, "imgBg")
      .child("imgOutLine", &PuzzleFullPopup::imgOutLine, "imgOutLine")
      .child("objEffectCommon", &PuzzleFullPopup::objEffectCommon, "objEffectCommon")
      .child("objEffectKor", &PuzzleFullPopup::objEffectKor, "objEffectKor")
      .child("objEffectJapan", &PuzzleFullPopup::objEffectJapan, "objEffectJapan")
      .child("textBufKor", &PuzzleFullPopup::textBufKor, "textBufKor")
      .child("textBufJap", &PuzzleFullPopup::textBufJap, "textBufJap");
  engine::UiActions::add<PuzzleFullPopup>("onClose", &PuzzleFullPopup::onClose);
}

// A piece's index is its place among the children. A child without a RawImage still takes an
// entry, a null one, so the pieces after it keep their numbers.
void PuzzleFullPopup::findPieces() {
  imgPuzzle.clear();
  engine::Object* group = object()->find("imgPuzzle");
  if (!group) return;
  for (engine::Object* piece : group->children())
    imgPuzzle.emplace_back(piece->getComponent<engine::RawImage>());
}

void PuzzleFullPopup::onEnable() {
  basePopup = object()->getComponent<Popup>();
  std::shared_ptr<PuzzleModel> arg;
  if (const Popup* popup = basePopup.get(); popup && popup->getData() && popup->getData()->data) {
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // argument ends as an empty model.
    const GameView::Args& args = *popup->getData()->data;
    if (!args.empty())
      if (auto* m = std::any_cast<std::shared_ptr<PuzzleModel>>(&args[0])) arg = *m;
  }
  build(arg);
  TextureLoader::loadComplete();
}

// The order matters: Clear switches off the pieces that findPieces has just collected, and it also
// drops the model, so the new one is stored only afterwards.
void PuzzleFullPopup::build(std::shared_ptr<PuzzleModel> puzzleModel) {
  findPieces();
  Clear();
  // Captures a bare this, so onDisable has to drop the callback before the popup goes away.
  GameView::popupLoadLastCallback = [this] { onCompleteProc(); };
  model = std::move(puzzleModel);
  if (!model) return;
  playerPuzzle = hooks.playerPuzzle ? hooks.playerPuzzle(model->id) : nullptr;
  request(model->image + "_bg", imgBg.get());
  enable(imgBg, true);
  for (int idx = 0; idx < model->count2; ++idx) {
    // The model may count more pieces than the layout has; the extra ones are not drawn.
    if (idx >= static_cast<int>(imgPuzzle.size())) break;
    engine::RawImage* piece = imgPuzzle[static_cast<std::size_t>(idx)].get();
    if (!piece) continue;
    // With no player record neither branch runs, and the piece stays disabled as Clear left it.
    if (playerPuzzle && playerPuzzle->getPuzzleInfo(idx) < 1) {
      piece->setEnabled(false);
    } else if (playerPuzzle) {
      // Image names count from 1: index 0 of a puzzle image "a" asks for "a_1".
      request(model->image + "_" + std::to_string(idx + 1), piece);
      piece->setEnabled(true);
    }
    piece->object()->setActive(true);
  }
  // For a new completion the outline stays off here, because completeEffect switches it on itself.
  enable(imgOutLine, !(playerPuzzle && playerPuzzle->new_chk > 0));
}

void PuzzleFullPopup::Clear() {
  enable(imgOutLine, false);
  enable(imgBg, false);
  for (auto& piece : imgPuzzle) enable(piece, false);
  model.reset();
  playerPuzzle.reset();
  show(objEffectCommon, false);
  show(objEffectKor, false);
  show(objEffectJapan, false);
  if (engine::Text* t = textBufKor.get()) t->setText("");
  if (engine::Text* t = textBufJap.get()) t->setText("");
}

void PuzzleFullPopup::onDisable() {
  GameView::popupLoadLastCallback = nullptr;
}

void PuzzleFullPopup::onCompleteProc() {
  // Only a new_chk of exactly 1 plays the effect; the hook is told before it starts.
  if (!model || !playerPuzzle || playerPuzzle->new_chk != 1) return;
  if (hooks.doChkCompletePuzzle) hooks.doChkCompletePuzzle(model->id);
  completeEffect();
}

void PuzzleFullPopup::completeEffect() {
  enable(imgOutLine, true);
  // Any locale other than "KO" takes the Japanese object and text.
  const bool korean = Setting::locale == "KO";
  // The steps are timed from the start of the effect, on the scaled clock.
  auto at = [this](float delay, std::function<void()> step) {
    // A tween of zero duration with a delay serves as a timer: its value callback does nothing and
    // only onComplete matters.
    engine::TweenOptions o;
    o.duration = 0;
    o.delay = delay;
    o.onComplete = std::move(step);
    engine::Tween::value(
        object(), 0, 1, [](float) {}, o);
  };
  at(0.2f, [this, korean] { show(korean ? objEffectKor : objEffectJapan, true); });
  at(0.6f, [this, korean] {
    show(objEffectCommon, false);
    // The model is read when the step runs, not when it was scheduled, and may have been cleared
    // by then.
    const std::string text = model ? model->GetEffectDesc2() : std::string();
    // Both texts are written, so the language not in use is blanked.
    if (engine::Text* t = textBufKor.get()) t->setText(korean ? text : "");
    if (engine::Text* t = textBufJap.get()) t->setText(korean ? "" : text);
  });
  at(0.78f, [this] { enable(imgOutLine, false); });
}

void PuzzleFullPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
