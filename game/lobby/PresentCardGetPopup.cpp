/*
 * Reveals the card passed as the popup's first argument. onEnable extracts the card and hands it
 * to Build, which hides the old frames, then either lights the frame for the grade or sends the
 * card to the item popup. The frames and stars are collected once in awake, and Build relies on
 * them. Each path through Build ends with TextureLoader::loadComplete.
 */
#include "lobby/PresentCardGetPopup.h"

#include <memory>
#include <string>

#include "cards/Card.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiEvent.h"
#include "lobby/CardReveal.h"
#include "rewards/RewardManager.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

namespace {

template <class T>
T* componentOf(engine::Object* frame, const char* name) {
  engine::Object* child = frame ? frame->findChild(name) : nullptr;
  return child ? child->getComponent<T>() : nullptr;
}

}  // namespace

void PresentCardGetPopup::registerType() {
  engine::ComponentRegistry::add<PresentCardGetPopup>("PresentCardGetPopup")
      .field("arr_spr_star", &PresentCardGetPopup::arr_spr_star)
      .child("obj_eff_getHero", &PresentCardGetPopup::obj_eff_getHero, "obj_eff_getHero");
  engine::UiActions::add<PresentCardGetPopup>("onClose", &PresentCardGetPopup::onClose);
}

void PresentCardGetPopup::awake() {
  basePopup = object()->getComponent<Popup>();
  findFrames();
}

// The frames under the reveal layer, up to the first one missing, and the
// first frame's stars.
void PresentCardGetPopup::findFrames() {
  if (!arr_eff_getHero.empty()) return;
  cardreveal::findFrames(obj_eff_getHero.get(), "frame", kFrames, arr_eff_getHero, arr_eff_sg,
                         arr_eff_text_name, arr_eff_img_type);
  engine::Object* first = arr_eff_getHero.empty() ? nullptr : arr_eff_getHero.front().get();
  // Only the first frame's stars are collected, since frameOf sends grades 1 to 3 there and
  // lightStars hides them for higher grades. Numbering starts at Star1 and stops at the first gap.
  for (int k = 1; first; ++k) {
    auto* star = componentOf<engine::Image>(first, ("Star" + std::to_string(k)).c_str());
    if (!star) break;
    arr_star_grade3.emplace_back(star);
  }
}

void PresentCardGetPopup::onEnable() {
  const Popup* popup = basePopup.get();
  std::shared_ptr<Card> card;
  // Each step from the popup to its first argument may be absent. The pointer form of any_cast
  // gives null for another type instead of throwing, and Build then gets a null card.
  if (popup && popup->getData() && popup->getData()->data && !popup->getData()->data->empty())
    if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&popup->getData()->data->front()))
      card = *c;
  Build(card);
}

std::size_t PresentCardGetPopup::frameOf(int grade) {
  return grade == 4 ? 1 : grade == 5 ? 2 : 0;
}

void PresentCardGetPopup::Build(const std::shared_ptr<Card>& card) {
  for (const auto& frame : arr_eff_getHero) engine::setActive(frame, false);
  engine::setActive(obj_eff_getHero, false);
  const std::shared_ptr<CardModel> model = card ? card->model() : nullptr;
  // A null card opens nothing and leaves through the next check. A card without a model or of type
  // skill has no frame to fill, so it is passed on as a reward item.
  if (card && (!model || model->type == "skill")) {
    if (!model)
      Log::e("present reveal: card " + std::to_string(card->card_id) +
             " has no master row; shown as an item");
    GameView::loadPopupSimple(
        "rewardget",
        GameView::Args {
            L::get("ID_POPUP_ITEMGET_MSG_TITLE_NAME").value_or(std::string()),
            RewardManager::RewardList { std::make_shared<RewardItem>(card->getRewardItem()) } });
  }
  if (!model || model->type == "skill") {
    TextureLoader::loadComplete();
    return;
  }
  const int grade = card->getGrade();
  lightStars(grade);
  const std::size_t i = frameOf(grade);
  // Only the first vector is measured, so the four filled by findFrames must have the same length.
  // With no frame for the index, the sound still plays and the layer still opens.
  if (i < arr_eff_getHero.size()) {
    engine::setActive(arr_eff_getHero[i], true);
    cardreveal::showCard(arr_eff_sg[i].get(), arr_eff_text_name[i].get(), arr_eff_img_type[i].get(),
                         card->getImage(), *model);
  } else {
    Log::w("present reveal: no frame for grade " + std::to_string(grade));
  }
  SoundManager::playSound(SoundManager::kEffect, "get_hero");
  engine::setActive(obj_eff_getHero, true);
  TextureLoader::loadComplete();
}

// Grade 2 picks picture 1 and lights the stars at k = 0 and k = 1; grade 3 picks picture 2 and
// lights up to three. If arr_spr_star is too short for the picture, the stars keep their sprite
// but are still shown or hidden by grade.
void PresentCardGetPopup::lightStars(int grade) {
  const std::size_t picture = grade == 1 ? 0 : grade == 2 ? 1 : 2;
  for (std::size_t k = 0; k < arr_star_grade3.size(); ++k) {
    engine::Image* star = arr_star_grade3[k].get();
    if (!star) continue;
    if (picture < arr_spr_star.size()) star->setSprite(arr_spr_star[picture].asset);
    // Grades above 3 show no stars.
    star->object()->setActive(grade < 4 && static_cast<int>(k) < grade);
  }
}

void PresentCardGetPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
