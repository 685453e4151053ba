/*
 * Fills a slot from a card and lets it be cast once. init() stores the card, writes its texts and
 * asks TextureLoader for the frame and the art; onClickSlot() then spends the slot by setting
 * isEnd, and only another init() here clears it. The cast itself goes through the castSkill hook
 * with InterDefence::base1 as the caster.
 */
#include "battle_ui/PvpSkillSlot.h"

#include <string>

#include "battle/BattleLog.h"
#include "battle/requests/InterDefence.h"
#include "battle_ui/BattleScreenHooks.h"
#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiActions.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

void PvpSkillSlot::registerType() {
  engine::ComponentRegistry::add<PvpSkillSlot>("PvpSkillSlot")
      .child("img_frame", &PvpSkillSlot::img_frame, "img_frame")
      .child("txt_cost", &PvpSkillSlot::txt_cost, "txt_cost")
      .child("obj_cover", &PvpSkillSlot::obj_cover, "obj_cover")
      .child("use_effect", &PvpSkillSlot::use_effect, "use_effect")
      .child("txt_level", &PvpSkillSlot::txt_level, "txt_level");
  engine::UiActions::add<PvpSkillSlot>("onClickSlot", &PvpSkillSlot::onClickSlot);
}

void PvpSkillSlot::init(std::shared_ptr<Card> card) {
  isEnd = false;
  curCard = std::move(card);
  // Without a card the slot keeps its former texts and pictures, but onClickSlot() ignores taps.
  if (!curCard) return;
  const auto model = CardData::getModel(curCard->card_id);
  // Skill cards have no troop row.
  const bool skill = CardData::getArmyModel(curCard->card_id) == nullptr;
  // The card's kind and grade choose the frame: at grade 3 a skill card asks for "frame_trick_3",
  // a troop card for "frame_cha_3".
  if (engine::RawImage* frame = img_frame.get()) {
    // Each request is counted just before it is made, so a skipped picture must not raise the
    // count.
    ++TextureLoader::reqCount;
    TextureLoader::request("CardGradeBG",
                           (skill ? "frame_trick_" : "frame_cha_") + std::to_string(curCard->grade),
                           &ImageLoader::procImgMain, frame, "png");
  }
  // A card without a model shows a cost of 0.
  if (engine::Text* t = txt_cost.get()) t->setText(std::to_string(model ? model->cost : 0));
  if (engine::Text* t = txt_level.get()) t->setText("LV " + std::to_string(curCard->level));
  // The art is drawn on the slot's own object, so it is looked up here and not bound as a named
  // child.
  img_card = object()->getComponent<engine::RawImage>();
  if (engine::RawImage* art = img_card.get()) {
    ++TextureLoader::reqCount;
    TextureLoader::request("CardBase", curCard->getImage(), &ImageLoader::procImgMain, art, "png");
  }
  TextureLoader::loadComplete();
}

void PvpSkillSlot::onClickSlot() {
  if (!curCard || curCard->card_id == 0) return;
  if (isEnd) {
    engine::Tween::shakePosition(object(), { 5, 0, 0 }, { .duration = 0.5f });
    SoundManager::playDefenceEffect(SoundManager::kEffect, "error_001", "mp3");
    return;
  }
  // Spent before the cast is tried, so the slot counts as used even when there is no base or no
  // hook to cast with.
  isEnd = true;
  if (engine::Object* o = use_effect.get()) o->setActive(true);
  if (engine::Object* o = obj_cover.get()) o->setActive(true);
  SoundManager::playDefenceEffect(SoundManager::kEffect, "use_card", "mp3");
  // The base is dereferenced for the cast, so without one neither the log entry nor the cast is
  // made.
  if (InterDefence::base1) {
    BattleLog::pvpSkill(true, curCard->card_id, "slot");
    if (const auto& cast = BattleScreenHooks::get().castSkill) cast(*InterDefence::base1, *curCard);
  }
}
