/*
 * Registers the fields of a tutorial card row and turns its side word into an enum value.
 */
#include "cards/TutorialCardModel.h"

void TutorialCardModel::init() {
  using T = TutorialCardModel;
  Bean::setBeanFieldData<T>(
      "tutorialCardModel",
      { Bean::field("section_id", &T::section_id), Bean::field("stage_idx", &T::stage_idx),
        Bean::field("card_type", &T::card_type), Bean::field("id", &T::id),
        Bean::field("level", &T::level), Bean::field("index", &T::index) });
}

// The comparison is case-sensitive, so "Ally" or an empty text gives no side.
std::optional<TutorialCardModel::CARD_TYPE> TutorialCardModel::GetCardType() const {
  if (card_type == "ally") return CARD_TYPE::ally;
  if (card_type == "enemy") return CARD_TYPE::enemy;
  return std::nullopt;
}
