/*
 * Draws one card of the strip and turns a tap into either a choice or a placement. Which one it is
 * depends on the selection shared through Page_Troop: with no slot chosen the card is marked and
 * reported through callbackClick, with a slot chosen it goes to that slot. An occupied slot leads
 * to the comparison popup instead of a direct deploy.
 */
#include "card_ui/TroopDeployItem.h"

#include <cmath>
#include <string>

#include "card_ui/Page_Troop.h"
#include "card_ui/TroopDeploySlot.h"
#include "card_ui/TroopPlacement.h"
#include "card_ui/TroopUi.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/GameView.h"
#include "shell/SoundManager.h"

namespace {

// The rect is relative to the object's own position, so that is added to make the item and its
// view comparable.
engine::Rect worldRectOf(const engine::Object& o) {
  engine::Rect r = o.rect();
  const engine::Vec3 p = o.position();
  r.x += p.x;
  r.y += p.y;
  return r;
}

bool inside(const engine::Rect& r, float x, float y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

}  // namespace

void TroopDeployItem::registerType() {
  engine::ComponentRegistry::add<TroopDeployItem>("TroopDeployItem")
      .child("item", &TroopDeployItem::item, "item")
      .child("clicked", &TroopDeployItem::clicked, "clicked")
      .child("txtLevel", &TroopDeployItem::txtLevel, "txtLevel")
      .child("gradeStarMaker", &TroopDeployItem::gradeStarMaker, "gradeStarMaker");
  engine::UiActions::add<TroopDeployItem>("onClick", &TroopDeployItem::onClick);
}

void TroopDeployItem::awake() {
  troopui::bindClick(object(), [this] { onClick(); });
}

void TroopDeployItem::Build(std::shared_ptr<Card> card) {
  curCard = std::move(card);
  // A null card leaves the old picture standing, but onClick then stops right after its hints
  // step.
  if (!curCard) return;
  engine::setText(txtLevel, "LV " + std::to_string(curCard->level));
  troopui::shown(clicked, false);
  if (GradeFrameImage* frame = item.get()) frame->Build(*curCard);
  if (GradeStarMaker* stars = gradeStarMaker.get()) {
    const auto m = curCard->model();
    stars->Build(static_cast<CardType>(m ? m->getType() : 0), curCard->grade, true);
  }
}

void TroopDeployItem::cancelClick() {
  Page_Troop::stripHintsBack();
  troopui::shown(clicked, false);
}

void TroopDeployItem::onClick() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  Page_Troop::stripHintsForward();
  if (!curCard) return;
  TroopDeploySlot* slot = Page_Troop::selectedDeploySlot.get();
  if (!slot) {
    // A card is already chosen, and this tap does not replace it.
    if (Page_Troop::selectCard) return;
    troopui::shown(clicked, true);
    bringIntoView();
    if (callbackClick) callbackClick(curCard);
    return;
  }
  // DeployEnable also shows the player the reason when it refuses, so nothing more is needed here.
  if (!slot->DeployEnable(*curCard)) return;
  if (slot->curCard) {
    GameView::loadPopup("comparechar", GameView::Args { curCard, slot->curCard, slot->index,
                                                        slot->skillCondIndex });
    return;
  }
  CardLogic::deploy(Page_Troop::GetCurDeck(), slot->index, curCard->card_id,
                    TroopPlacement::placementCond(*curCard, slot->skillCondIndex,
                                                  Page_Troop::skillCondIndexNext));
}

// Acts when one side of the item is wholly outside the view and the other wholly inside. With a
// view from 0 to 100, an item from -20 to 30 moves the content by +20, and one from 80 to 130 by
// -30. The corners are tested in height too, so an item taller than the view moves nothing.
void TroopDeployItem::bringIntoView() {
  engine::Object* content = object()->parent();
  engine::Object* view = content ? content->parent() : nullptr;
  if (!view) return;
  const engine::Rect v = worldRectOf(*view);
  const engine::Rect r = worldRectOf(*object());
  const float top = r.y + r.height;
  const bool leftOut = !inside(v, r.x, r.y) && !inside(v, r.x, top);
  const bool leftIn = inside(v, r.x, r.y) && inside(v, r.x, top);
  const float right = r.x + r.width;
  const bool rightOut = !inside(v, right, r.y) && !inside(v, right, top);
  const bool rightIn = inside(v, right, r.y) && inside(v, right, top);
  engine::Vec3 p = content->localPosition();
  if (leftOut && rightIn) {
    p.x += std::fabs(r.x - v.x);
  } else if (leftIn && rightOut) {
    p.x -= std::fabs(right - (v.x + v.width));
  } else {
    return;
  }
  content->setLocalPosition(p);
}
