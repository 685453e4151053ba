/*
 * Draws one card in a cell and, for mixing, marks whether the player holds enough of it. Build
 * clears the cell, keeps the card in ownCard and fills the cell from the card and its model.
 * BuildMix, BuildMixResult and onClick work from ownCard and do nothing without it, so Build comes
 * first; they look up the record CardData holds for the same card_id rather than trusting the
 * drawn card's own count.
 */
#include "synthesis/CardSlot.h"

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "shell/ConstMsg.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "synthesis/MixSlots.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// Hidden until its picture arrives; the request is counted as pending.
void requestHidden(const engine::Handle<engine::RawImage>& img, const std::string& bundle,
                   const std::string& name, const std::string& extension = {}) {
  engine::RawImage* raw = img.get();
  // Leaves before the count is raised, so an unbound image adds no pending request.
  if (!raw) return;
  raw->setEnabled(false);
  TextureLoader::reqCount += 1;
  TextureLoader::request(bundle, name, ImageLoader::procImgMain, LoadTarget(raw), extension);
}

}  // namespace

void CardSlot::registerType() {
  auto r = engine::ComponentRegistry::add<CardSlot>("CardSlot")
               .field("gradeImages", &CardSlot::gradeImages)
               .field("imgGauge", &CardSlot::imgGauge)
               .field("imgChar", &CardSlot::imgChar)
               .field("imgGrade", &CardSlot::imgGrade)
               .field("imgFrame", &CardSlot::imgFrame)
               .field("imgArmy", &CardSlot::imgArmy)
               .field("textCost1", &CardSlot::textCost1)
               .field("textCost2", &CardSlot::textCost2)
               .field("textExp", &CardSlot::textExp);
  r.field("textName", &CardSlot::textName)
      .field("objRelation", &CardSlot::objRelation)
      .field("textRelationOne", &CardSlot::textRelationOne)
      .field("textRelationTwo", &CardSlot::textRelationTwo)
      .field("imgOutline", &CardSlot::imgOutline)
      .field("objMix", &CardSlot::objMix)
      .field("imgMixOk", &CardSlot::imgMixOk)
      .field("imgMixNo", &CardSlot::imgMixNo)
      .field("textMixMsg", &CardSlot::textMixMsg);
  engine::UiActions::add<CardSlot>("onClick", &CardSlot::onClick);
}

// Also hides the mix block, so BuildMix or BuildMixResult has to be called after Build, not
// before.
void CardSlot::Clear() {
  for (const auto* t : { &textCost1, &textCost2, &textExp, &textName })
    engine::setText(*t, "");
  engine::setActive(imgArmy, false);
  engine::setActive(imgChar, false);
  ownCard = nullptr;
  engine::setActive(objRelation, false);
  engine::setActive(objMix, false);
  engine::setActive(imgOutline, false);
}

void CardSlot::Build(const std::shared_ptr<Card>& card) {
  Clear();
  // Kept even when no model is found: the cell then stays blank but still answers a click.
  ownCard = card;
  const auto model = card ? CardData::getModel(card->card_id) : nullptr;
  if (!model) return;
  engine::setActive(imgChar, true);
  engine::setActive(imgFrame, true);
  engine::setActive(imgArmy, true);
  const int grade = card->getGrade();
  // Grades start at 1 and the list at 0, so grade 3 takes gradeImages[2]. A grade outside the list
  // leaves the mark's sprite as it was.
  if (engine::Image* mark = imgGrade.get(); mark && grade >= 1 &&
                                            grade <= static_cast<int>(gradeImages.size()))
    mark->setSprite(gradeImages[static_cast<std::size_t>(grade - 1)].asset);
  requestHidden(imgChar, "CardBase", card->getImage(), "png");
  requestHidden(imgFrame, "CharSlot", std::to_string(grade));
  requestHidden(imgArmy, "COMMON", model->type == "army" ? model->getArmyTypeStr() : "skill");

  const int cost = model->getCost(false);
  // One text takes costs up to 9 and the other takes 10 and up; the unused one is blanked so that
  // two costs never show together.
  engine::setText(cost > 9 ? textCost2 : textCost1, mix::costText(cost));
  engine::setText(cost > 9 ? textCost1 : textCost2, "");

  // Both numbers count from the start of the current level: with exp 150, prev_exp 100 and
  // next_exp 300 the text reads "50/200", and the gauge gets the same pair.
  const int d = card->exp - card->prev_exp;
  const int span = card->next_exp - card->prev_exp;
  engine::setText(textExp, std::to_string(d) + "/" + std::to_string(span));
  if (engine::Image* gauge = imgGauge.get()) {
    gauge->object()->setSize(mix::gaugeWidth(d, span, kGaugeWidth), kGaugeHeight);
    gauge->object()->setActive(true);
  }

  // A level below 1 shows the bare name; level 5 puts "LV 5 " in front of it.
  const std::string name = model->GetName1();
  engine::setText(textName,
                  ConstMsg::getCardNameByGrade(
                      card->level < 1 ? name : "LV " + std::to_string(card->level) + " " + name,
                      grade));

  if (model->is_relation >= 1) {
    engine::setActive(objRelation, true);
    // Relation level 9 goes to textRelationOne, 10 to textRelationTwo, and the other text is
    // hidden.
    const bool twoDigits = card->relation_level > 9;
    const auto& shown = twoDigits ? textRelationTwo : textRelationOne;
    engine::setText(shown, std::to_string(card->relation_level));
    engine::setActive(shown, true);
    engine::setActive(twoDigits ? textRelationOne : textRelationTwo, false);
  }
}

// Shows exactly one of the two marks. textKey is read only when ok is false, and a key with no
// text gives an empty message.
void CardSlot::showMix(bool ok, const char* textKey) {
  engine::setActive(objMix, true);
  engine::setActive(imgMixOk, ok);
  engine::setActive(imgMixNo, !ok);
  engine::setText(textMixMsg, ok ? std::string("OK") : L::get(textKey).value_or(""));
}

// Three outcomes: with reqCount 3, a record counting 3 or more shows OK, one counting 2 shows the
// "less" message, and no record at all shows the "none" message.
void CardSlot::BuildMix(int reqCount) {
  if (!ownCard) return;
  if (const auto owned = CardData::get(ownCard->card_id, true))
    showMix(owned->getRealCount() >= reqCount, "ID_COMMON_CONST_MSG_MIX_SLOT_LESS");
  else
    showMix(false, "ID_COMMON_CONST_MSG_MIX_SLOT_NONE");
}

void CardSlot::BuildMixResult() {
  // A card the player has a record for gets no mark here; the block stays as Build left it,
  // hidden.
  if (!ownCard || CardData::get(ownCard->card_id, true)) return;
  showMix(false, "ID_PAGE_MIX_MSG_NO_CARD_NOTICE");
}

void CardSlot::onClick() {
  if (!ownCard) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto record = CardData::get(ownCard->card_id, true);
  if (!record) {
    // Without a record the info still opens, on a temporary card that carries only the card_id.
    // The drawn card's level and experience are not passed on, and nothing is added to CardData
    // here.
    record = std::make_shared<Card>();
    record->card_id = ownCard->card_id;
  }
  mix::openCardInfo(record);
}
