#pragma once
// One chapter puzzle on the collection page (resource
// "UI/ListItem/PuzzleListItem"): the player's pieces over the background,
// the owned and needed counts, the bonus text, the title and the normal or
// hard frame. Tapping the row opens "puzzle_full".
//
// Scene children: "imgPuzzle" whose children are the piece pictures in piece
// order (RawImage each), "imgBg" (RawImage), "textHaveCount",
// "textHaveCountMax", "textName", "textTitle" (Text), "btnClick" (Button),
// "imgFrameComplete", "imgComplete", "imgBlank" (Image), "edgeNormal",
// "edgeHard" (objects).

#include <memory>
#include <string>
#include <vector>

#include "campaign/Puzzle.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "title/LoadTarget.h"

class PuzzleListItem : public engine::Component {
public:
  // The completion frame shows for exactly this piece text.
  static constexpr std::string_view kFrameCompleteData = "1111111111111110";

  static void registerType();
  // The child under `group` holding the piece pictures, piece 1 first.
  static std::vector<engine::Handle<engine::RawImage>> findPieces(engine::Object& group);
  // A picture of group "Puzzle" for the target, counted as pending until it
  // arrives (procImgMain).
  static void requestPicture(const std::string& name, engine::RawImage* target);
  static void procImgMain(std::shared_ptr<const engine::Texture> texture, const LoadTarget& target);

  void awake() override;
  void Clear();
  void Build(std::shared_ptr<PuzzleModel> puzzleModel);
  void clickPuzzle();

  std::vector<engine::Handle<engine::RawImage>> imgPuzzle;
  engine::Handle<engine::RawImage> imgBg;
  engine::Handle<engine::Text> textHaveCount;
  engine::Handle<engine::Text> textHaveCountMax;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Button> btnClick;
  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Image> imgFrameComplete;
  engine::Handle<engine::Image> imgComplete;
  engine::Handle<engine::Image> imgBlank;
  engine::ObjectHandle edgeNormal;
  engine::ObjectHandle edgeHard;
  std::shared_ptr<PuzzleModel> model;
  std::shared_ptr<Puzzle> playerPuzzle;
};
