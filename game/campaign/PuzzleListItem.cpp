/*
 * Shows one puzzle as a list row and opens it in full when tapped. awake has to collect the piece
 * pictures before Build can fill them, and Build expects a row already emptied by Clear, since it
 * leaves alone whatever it has no data for. Pictures go through requestPicture, which names
 * procImgMain as the receiver, so they may appear after Build has returned. The model kept by
 * Build is what a tap hands on.
 */
#include "campaign/PuzzleListItem.h"

#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void PuzzleListItem::registerType() {
  engine::ComponentRegistry::add<PuzzleListItem>("PuzzleListItem")
      .child("imgBg", &PuzzleListItem::imgBg, "imgBg")
      .child("textHaveCount", &PuzzleListItem::textHaveCount, "textHaveCount")
      .child("textHaveCountMax", &PuzzleListItem::textHaveCountMax, "textHaveCountMax")
      .child("textName", &PuzzleListItem::textName, "textName")
      .child("btnClick", &PuzzleListItem::btnClick, "btnClick")
      .child("textTitle", &PuzzleListItem::textTitle, "textTitle")
      .child("imgFrameComplete", &PuzzleListItem::imgFrameComplete, "imgFrameComplete")
      .child("imgComplete", &PuzzleListItem::imgComplete, "imgComplete")
      .child("imgBlank", &PuzzleListItem::imgBlank, "imgBlank")
      .child("edgeNormal", &PuzzleListItem::edgeNormal, "edgeNormal")
      .child("edgeHard", &PuzzleListItem::edgeHard, "edgeHard");
}

// Each child gives one entry, so an entry's position is its piece index. Build relies on that when
// it pairs idx with imgPuzzle[idx]; filtering children here would shift the later pieces.
std::vector<engine::Handle<engine::RawImage>> PuzzleListItem::findPieces(engine::Object& owner) {
  std::vector<engine::Handle<engine::RawImage>> pieces;
  if (engine::Object* group = owner.find("imgPuzzle"))
    for (engine::Object* piece : group->children())
      pieces.emplace_back(piece->getComponent<engine::RawImage>());
  return pieces;
}

void PuzzleListItem::requestPicture(const std::string& name, engine::RawImage* target) {
  // Raised before the request goes out, so a texture delivered during the call itself is already
  // counted as pending.
  TextureLoader::reqCount += 1;
  TextureLoader::request("Puzzle", name, procImgMain, LoadTarget(target), "jpg");
}

void PuzzleListItem::procImgMain(std::shared_ptr<const engine::Texture> texture,
                                 const LoadTarget& target) {
  ImageLoader::procImgMain(std::move(texture), target);
}

void PuzzleListItem::awake() {
  imgPuzzle = findPieces(*object());
  if (engine::Button* button = btnClick.get())
    button->onClick.addListener([this] { clickPuzzle(); });
}

void PuzzleListItem::Clear() {
  for (const auto& piece : imgPuzzle) engine::setEnabled(piece, false);
  engine::setEnabled(imgBg, false);
  engine::setText(textHaveCount, "0");
  engine::setText(textHaveCountMax, "/0");
  engine::setText(textName, "");
  engine::setText(textTitle, "");
  model.reset();
  playerPuzzle.reset();
  engine::setEnabled(imgFrameComplete, false);
  engine::setEnabled(imgComplete, false);
  engine::setEnabled(imgBlank, true);
  engine::setActive(edgeNormal, false);
  engine::setActive(edgeHard, false);
}

void PuzzleListItem::Build(std::shared_ptr<PuzzleModel> puzzleModel) {
  engine::setEnabled(imgComplete, false);
  engine::setEnabled(imgBlank, true);
  model = std::move(puzzleModel);
  // A missing master row leaves the row as Clear left it.
  if (!model) return;
  playerPuzzle = Puzzle::playerPuzzleOf(model->id);
  // Hidden first, so a reused row does not keep showing its former background while the new one
  // loads.
  engine::setEnabled(imgBg, false);
  requestPicture(model->image + "_bg", imgBg.get());

  // Without a record the pieces stay as Clear left them. The count covers
  // every piece even where the template has no picture for it.
  int owned = 0;
  // Without a record the loop does not run and owned stays 0, which the texts below then show.
  for (int idx = 0; playerPuzzle && idx < model->count2; ++idx) {
    const bool held = playerPuzzle->getPuzzleInfo(idx) >= 1;
    if (held) ++owned;
    // Comes after the count on purpose: with count2 at 16 and 15 picture children, the sixteenth
    // piece still counts as owned but has nowhere to be drawn.
    if (idx >= static_cast<int>(imgPuzzle.size())) continue;
    const engine::Handle<engine::RawImage>& piece = imgPuzzle[static_cast<std::size_t>(idx)];
    if (!held)
      engine::setEnabled(piece, false);
    else if (engine::RawImage* picture = piece.get())
      requestPicture(model->image + "_" + std::to_string(idx + 1), picture);
  }

  engine::setText(textHaveCount, std::to_string(owned));
  std::string colour = "</color>  <color=#b2b2b2>";
  // The count decides the completion image and the bonus colour. The colour string closes the tag
  // opened in front of the notice and opens the one around the effect text, so the tags stay
  // paired in both cases.
  if (owned >= model->count2) {
    engine::setEnabled(imgComplete, true);
    engine::setEnabled(imgBlank, false);
    colour = "</color>  <color=#ffb453>";
  }
  engine::setText(textName,
                  "<color=#dec5aa>" +
                      L::get("ID_PAGE_COLLECTION_MSG_COMPLETE_GIFT_NOTICE_MSG").value_or("") +
                      colour + model->GetEffectDesc() + "</color>");
  engine::setText(textTitle, model->GetTitle());
  engine::setText(textHaveCountMax, "/" + std::to_string(model->count2));
  // Compares the whole piece text, not the owned count, so this frame and imgComplete can differ.
  engine::setEnabled(imgFrameComplete,
                     playerPuzzle && playerPuzzle->puzzle_data == kFrameCompleteData);
  // Chapter 1000 still gets the normal edge; 1001 is the first with the hard one.
  const bool hard = model->chapter > 1000;
  engine::setActive(edgeHard, hard);
  engine::setActive(edgeNormal, !hard);
}

void PuzzleListItem::clickPuzzle() {
  // A row that was cleared or built without a model ignores the tap.
  if (!model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  GameView::loadPopupSimple("puzzle_full", GameView::Args { std::any(model) });
}
