#pragma once
// A card drawn in its grade's dress: grade background, card art, grade
// frame, type icon and cost; from a player's card, from a master row worn
// with a costume, or from a reward. Every picture is counted as pending, so
// a page's loading wait includes them. A card without its master row (or
// army or skill row) asks for nothing and shows an empty cost.
//
// Scene children: "imgBG", "imgCard", "imgFrame", "imgType" (RawImage),
// "txtCost" (Text).

#include "cards/Card.h"
#include "cards/CardModel.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "rewards/RewardItem.h"

class GradeFrameImage : public engine::Component {
public:
  static void registerType();

  void Build(const Card& cData);
  void BuildModel(const CardModel& cModel, int costumeID);
  void Build(const RewardItem& reward);

  engine::Handle<engine::RawImage> imgBG;
  engine::Handle<engine::RawImage> imgCard;
  engine::Handle<engine::RawImage> imgFrame;
  engine::Handle<engine::RawImage> imgType;
  engine::Handle<engine::Text> txtCost;

private:
  void frames(bool army, int grade, int typeNumber);
};
