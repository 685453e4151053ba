#pragma once
// One card of the troop page's strip of placeable cards: its frame, level
// and grade stars, and the chosen mark. A tap chooses the card (or
// completes a placement onto the slot chosen first) and brings an item cut
// off at the strip's edge fully into view.
//
// Children (made headless when missing): "item" (GradeFrameImage),
// "clicked" (the chosen mark), "txtLevel", "gradeStarMaker". Scene action
// "onClick".

#include <functional>
#include <memory>

#include "cards/GradeFrameImage.h"
#include "cards/GradeStarMaker.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class Card;

class TroopDeployItem : public engine::Component {
public:
  static void registerType();
  void awake() override;

  void Build(std::shared_ptr<Card> card);
  void cancelClick();
  void onClick();
  // Moves the strip content so that this item shows whole.
  void bringIntoView();

  engine::Handle<GradeFrameImage> item;
  engine::ObjectHandle clicked;
  engine::Handle<engine::Text> txtLevel;
  std::shared_ptr<Card> curCard;
  std::function<void(std::shared_ptr<Card>)> callbackClick;
  engine::Handle<GradeStarMaker> gradeStarMaker;
};
