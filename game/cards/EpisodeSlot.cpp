/*
 * Draws one card episode and leads a click on it through to opening. Build stores the model, looks
 * up the player's episode record, the player's card and the card's master row, and derives from
 * them what to show and whether the open button works. A click opens a confirmation popup, and its
 * answer reaches onConfirm, which hands the episode's id to CardLogic. curModel links these steps:
 * Build sets it, Clear drops it, and both click handlers do nothing without it.
 */
#include "cards/EpisodeSlot.h"

#include <string>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardLogic.h"
#include "cards/CardModel.h"
#include "cards/Episode.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/RelationModel.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "rewards/ItemPicture.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/AtlasMgr.h"
#include "title/ImageLoader.h"

void EpisodeSlot::registerType() {
  using S = EpisodeSlot;
  engine::ComponentRegistry::add<S>("EpisodeSlot")
      .child("imgMain", &S::imgMain, "imgMain")
      .child("objReq", &S::objReq, "objReq")
      .child("reqLevel", &S::reqLevel, "objReq/reqLevel")
      .child("curLevel", &S::curLevel, "objReq/curLevel")
      .child("imgGradeBg", &S::imgGradeBg, "imgGradeBg")
      .child("imgCard", &S::imgCard, "imgCard")
      .child("cardCover", &S::cardCover, "cardCover")
      .child("txtNoCard", &S::txtNoCard, "txtNoCard")
      .child("textName", &S::textName, "textName")
      .child("btnView", &S::btnView, "btnView")
      .child("btnReview", &S::btnReview, "btnReview")
      .child("textPrice", &S::textPrice, "btnView/textPrice");
  engine::UiActions::add<S>("onClick", &S::onClick);
  engine::UiActions::add<S>("onConfirm", &S::onConfirm);
}

// With curModel dropped here, a click does nothing until the next Build. Build also comes here
// when it is given a null model.
void EpisodeSlot::Clear() {
  engine::setActive(imgMain, false);
  engine::setActive(objReq, false);
  engine::setActive(imgGradeBg, false);
  engine::setActive(imgCard, false);
  engine::setText(reqLevel, "");
  engine::setText(curLevel, "");
  engine::setText(textName, "");
  engine::setText(textPrice, "");
  curModel.reset();
}

void EpisodeSlot::Build(std::shared_ptr<EpisodeModel> model) {
  if (!model) {
    Clear();
    return;
  }
  // The parameter is empty after this move, so the rest of the method reads the model through m.
  curModel = std::move(model);
  const EpisodeModel& m = *curModel;
  const auto card = CardData::get(m.card_id, true);
  const auto cardRow = CardData::getModel(m.card_id);
  const auto episode = CardData::GetEpisode(m.id);
  bool cleared = false;
  bool locked = true;
  bool showChar = false;
  // Black at a varying alpha: 0.6 dims the picture of an owned card, 0.85 nearly hides one the
  // player lacks.
  const auto cover = [this](float alpha) {
    if (engine::Image* c = cardCover.get()) c->setColor({ 0, 0, 0, alpha });
  };
  // The episode record is tried first; the card is only consulted when there is none. For a
  // cleared episode locked stays true, which has no visible effect because btnView is hidden at
  // the end.
  if (episode) {
    if (episode->clear >= 1) {
      engine::setActive(objReq, false);
      showChar = true;
      cleared = true;
    }
  } else if (card) {
    cover(kCoverOwned);
    engine::setActive(txtNoCard, false);
    engine::setActive(objReq, true);
    engine::setText(reqLevel, std::to_string(m.req_level));
    engine::setText(curLevel, std::to_string(card->relation_level));
    showChar = true;
    // Reaching the level is enough: with req_level 3, relation level 2 stays locked and 3 unlocks.
    locked = card->relation_level < m.req_level;
  } else {
    // locked keeps its initial true here, so an episode of a card the player lacks cannot be
    // opened, whatever level it asks for.
    cover(kCoverNotOwned);
    engine::setActive(txtNoCard, true);
    engine::setActive(objReq, true);
    engine::setText(reqLevel, std::to_string(m.req_level));
    engine::setText(curLevel, "0");
    showChar = true;
  }
  // The master row's picture and base grade, not the owned card's.
  if (showChar && cardRow) {
    if (engine::Image* bg = imgGradeBg.get()) {
      // Grades count from 1 and the sprites from 0, so grade 1 takes sprite 0.
      bg->setSprite(AtlasMgr::getSpriteGradeBg("card_main", cardRow->grade - 1));
      bg->object()->setActive(true);
    }
    engine::setActive(imgCard, true);
    ItemPicture::show(imgCard.get(), "CardBase", cardRow->image, "png");
  }
  engine::setActive(imgMain, true);
  ItemPicture::show(imgMain.get(), "Episode", m.image, "jpg");
  engine::setText(textName, m.name);
  engine::setText(textPrice, Number::commaInt(m.use_point));

  const auto player = PlayerData::get();
  // Missing player data counts as too little vigor. Vigor equal to the price is enough: 5 against
  // a price of 5 leaves an unlocked episode open.
  const bool greyed = locked || !player || player->vigor < m.use_point;
  if (engine::Object* view = btnView.get()) {
    // Material and clickability are set in both cases, so a slot built again for an affordable
    // episode loses the grey of the one before.
    if (auto* image = view->getComponent<engine::Image>())
      image->setMaterial(greyed ? ImageLoader::grayMaterial : nullptr);
    if (auto* button = view->getComponent<engine::Button>()) button->setInteractable(!greyed);
  }
  engine::setActive(btnView, !cleared);
  engine::setActive(btnReview, cleared);
}

void EpisodeSlot::onClick() {
  if (!curModel) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // The popup may outlive this slot, so its action holds a handle and does nothing once the slot
  // is gone.
  engine::Handle<EpisodeSlot> self(this);
  GameView::loadPopupSimple(
      "Decision",
      GameView::Args { curModel->name,
                       L::get("ID_POPUP_EPISODE_MSG_SCENE_CONFIRM").value_or(std::string()),
                       GameView::Action([self] {
                         if (EpisodeSlot* slot = self.get()) slot->onConfirm();
                       }) });
}

// The episode is read at the moment of confirmation; if Clear ran while the popup was open,
// nothing is opened.
void EpisodeSlot::onConfirm() {
  if (curModel) CardLogic::doOpenEpisode(curModel->id);
}
