/*
 * Each getter asks the card for its model at the time of the call and keeps no copy, so even a
 * default-built GachaCard with a null card can be read.
 */
#include "shop/GachaCard.h"

#include "cards/Card.h"
#include "cards/CardModel.h"

GachaCard::GachaCard(std::shared_ptr<Card> c, std::int32_t n) : card(std::move(c)), count(n) {}

std::string GachaCard::getImage() const {
  auto model = card ? card->model() : nullptr;
  return model ? model->image : std::string();
}

std::string GachaCard::getName() const {
  auto model = card ? card->model() : nullptr;
  return model ? model->GetName1() : std::string();
}

std::int32_t GachaCard::getGrade() const {
  auto model = card ? card->model() : nullptr;
  return model ? model->grade : 0;
}
