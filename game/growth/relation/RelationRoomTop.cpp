/*
 * Writes a card's relation figures into the header in a single pass and keeps no state of its own,
 * so it has to be built again whenever the card changes. The gauge and its text share the same two
 * numbers, and both stat lines share one percentage.
 */
#include "growth/relation/RelationRoomTop.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "growth/RelationData.h"
#include "growth/relation/RelationRequests.h"
#include "growth/relation/RelationText.h"
#include "shell/Log.h"
#include "shell/Number.h"

void RelationRoomTop::registerType() {
  engine::ComponentRegistry::add<RelationRoomTop>("RelationRoomTop")
      .child("txt_level", &RelationRoomTop::txt_level, "txt_level")
      .child("txt_exp", &RelationRoomTop::txt_exp, "txt_exp")
      .child("txt_atk", &RelationRoomTop::txt_atk, "txt_atk")
      .child("txt_hp", &RelationRoomTop::txt_hp, "txt_hp")
      .child("txt_name", &RelationRoomTop::txt_name, "txt_name")
      .child("rt_gauge_exp", &RelationRoomTop::rt_gauge_exp, "rt_gauge_exp");
}

void RelationRoomTop::Build(const std::shared_ptr<Card>& card) {
  // Without a card the header keeps whatever it showed before.
  if (!card) return;
  engine::setText(txt_level, std::to_string(card->relation_level));
  // A negative relation_next marks the top level. Below it, experience counts from the level's
  // start: exp 150, prev 100 and next 300 give 50/200 and a bar 59.5 wide. At the top both numbers
  // are relation_prev, so the bar is full even when that is 0.
  const bool top = card->relation_next < 0;
  const int shown = top ? card->relation_prev : card->relation_exp - card->relation_prev;
  const int span = top ? card->relation_prev : card->relation_next - card->relation_prev;
  if (engine::Object* bar = rt_gauge_exp.get())
    bar->setWidth(
        relation::gaugeWidth(static_cast<float>(shown), static_cast<float>(span), kGaugeWidth));
  engine::setText(txt_exp,
                  top ? std::string("MAX") : std::to_string(shown) + "/" + std::to_string(span));
  const int percent = Number::times100Truncated(
      RelationData::getRelationLevelIncRateData(card->relation_level, card->getGrade()));
  const std::vector<std::string> args { std::to_string(percent) };
  engine::setText(txt_atk, relation::text(relation::raisesAttack(card->getArmyType())
                                              ? "ID_PAGE_RELATION_MSG_TOP_TEXT_ATK"
                                              : "ID_PAGE_RELATION_MSG_TOP_TEXT_DEF",
                                          args));
  engine::setText(txt_hp, relation::text("ID_PAGE_RELATION_MSG_TOP_TEXT_HP", args));
  auto model = card->model();
  // A card without its row loses only the name here; the level, gauge and stat lines are already
  // written.
  if (!model) Log::e("relation room: card " + std::to_string(card->card_id) + " has no card row");
  engine::setText(txt_name, model ? model->GetName1() : std::string());
}
