/*
 * Fills one member cell from a card's master row and, where the player holds the card, from the
 * held copy. Build writes the texts and the stars directly and requests the four pictures from
 * ItemPicture by folder and name. setDeploy touches those same four images and changes nothing but
 * their material, so the texts and stars look the same in or out of the deck.
 */
#include "cards/CombinationCardSlot.h"

#include <string>

#include "cards/CardData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "rewards/ItemPicture.h"
#include "title/ImageLoader.h"

void CombinationCardSlot::registerType() {
  engine::ComponentRegistry::add<CombinationCardSlot>("CombinationCardSlot")
      .field("img_card", &CombinationCardSlot::img_card)
      .field("img_grade_bg", &CombinationCardSlot::img_grade_bg)
      .field("img_grade_frame", &CombinationCardSlot::img_grade_frame)
      .field("img_card_type", &CombinationCardSlot::img_card_type)
      .field("text_cost", &CombinationCardSlot::text_cost)
      .field("text_level", &CombinationCardSlot::text_level)
      .field("text_name", &CombinationCardSlot::text_name)
      .field("grade_star_maker", &CombinationCardSlot::grade_star_maker);
}

// A null model changes nothing in the cell.
void CombinationCardSlot::Build(const std::shared_ptr<CardModel>& cardModel) {
  if (!cardModel) return;
  const CardModel& m = *cardModel;
  engine::setText(text_cost, std::to_string(m.getCost(false)));
  // A card flagged as deleted counts as not held.
  const auto held = CardData::get(m.id, true);
  // The level is written even for a card that is not held, as an empty text, because a reused cell
  // would otherwise keep the level of its last card.
  engine::setText(text_level, held ? "LV " + std::to_string(held->level) : std::string());
  if (GradeStarMaker* stars = grade_star_maker.get())
    stars->Build(static_cast<CardType>(m.getType()), held ? held->grade : m.grade, true);
  engine::setText(text_name, m.GetName1());
  auto picture = [](const std::string& folder, const std::string& name, const char* ext,
                    engine::RawImage* target) {
    if (target) ItemPicture::request(folder, name, &ImageLoader::procImgMain, target, ext);
  };
  picture("CardBase", m.image, "png", img_card.get());
  // The master grade, also for a held card of a higher grade.
  const std::string grade = std::to_string(m.grade);
  picture("CardGradeBG", grade, "jpg", img_grade_bg.get());
  // An army card of grade 3 gets "frame_cha_3"; a card of another type gets "frame_skill_3".
  picture("CardGradeBG", (m.type == "army" ? "frame_cha_" : "frame_skill_") + grade, "png",
          img_grade_frame.get());
  picture("CardGradeBG", "icon_job_" + std::to_string(m.getArmyType()), "png", img_card_type.get());
}

// The null material takes the grey off again, which a reused cell needs when its next card is in
// the deck.
void CombinationCardSlot::setDeploy(bool deploy) {
  for (const auto* image : { &img_card, &img_grade_bg, &img_grade_frame, &img_card_type })
    if (engine::RawImage* i = image->get())
      i->setMaterial(deploy ? nullptr : ImageLoader::grayMaterial);
}
