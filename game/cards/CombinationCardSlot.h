#pragma once
// One member card of a combination row: art, grade background and frame,
// army-type icon, cost, level and name, and the grade stars; grey when the
// card is not in the shown deck.
//
// Fields set in the scene: "img_card", "img_grade_bg", "img_grade_frame",
// "img_card_type" (RawImage), "text_cost", "text_level", "text_name"
// (Text), "grade_star_maker" (GradeStarMaker).

#include <memory>

#include "cards/CardModel.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class CombinationCardSlot : public engine::Component {
public:
  static void registerType();

  void Build(const std::shared_ptr<CardModel>& cardModel);
  void setDeploy(bool deploy);

  engine::Handle<engine::RawImage> img_card;
  engine::Handle<engine::RawImage> img_grade_bg;
  engine::Handle<engine::RawImage> img_grade_frame;
  engine::Handle<engine::RawImage> img_card_type;
  engine::Handle<engine::Text> text_cost;
  engine::Handle<engine::Text> text_level;
  engine::Handle<engine::Text> text_name;
  engine::Handle<GradeStarMaker> grade_star_maker;
};
