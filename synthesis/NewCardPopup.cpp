/*
 * Reveals one card through two routines, "fade" for the stage and "stars" for the star row.
 * Enabling clears the stage, reads the card from the popup's arguments and goes through
 * startEffect, startChar and show into FadeOut, which calls viewCard halfway; viewCard requests
 * the pictures and starts viewStars. targetCard carries the card between these steps and is null
 * when none was passed. clearEffect is the shared way back to a blank stage, run on enable,
 * disable and close.
 */
#include "synthesis/NewCardPopup.h"

#include <any>

#include "cards/Card.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void shown(const engine::ObjectHandle& o, bool on) {
  engine::setActive(o, on);
}

}  // namespace

void NewCardPopup::registerType() {
  auto r = engine::ComponentRegistry::add<NewCardPopup>("NewCardPopup")
               .field("charView", &NewCardPopup::charView)
               .field("objLight", &NewCardPopup::objLight)
               .field("aniLight", &NewCardPopup::aniLight)
               .field("objChar", &NewCardPopup::objChar)
               .field("imgGrade", &NewCardPopup::imgGrade)
               .field("textCardName", &NewCardPopup::textCardName)
               .field("imgCoverRare", &NewCardPopup::imgCoverRare)
               .field("objLightNormal", &NewCardPopup::objLightNormal)
               .field("objLightRare", &NewCardPopup::objLightRare)
               .field("objLightSpecial", &NewCardPopup::objLightSpecial)
               .field("imgStars", &NewCardPopup::imgStars);
  r.field("objGrayBehind1", &NewCardPopup::objGrayBehind1)
      .field("objGrayBehind2", &NewCardPopup::objGrayBehind2)
      .field("objGreenBehind1", &NewCardPopup::objGreenBehind1)
      .field("objGreenBehind2", &NewCardPopup::objGreenBehind2)
      .field("objBlueBehind1", &NewCardPopup::objBlueBehind1)
      .field("objBlueBehind2", &NewCardPopup::objBlueBehind2)
      .field("objBlueBehind3", &NewCardPopup::objBlueBehind3)
      .field("objPurpleBehind1", &NewCardPopup::objPurpleBehind1)
      .field("objPurpleBehind2", &NewCardPopup::objPurpleBehind2)
      .field("objStarLightPurple", &NewCardPopup::objStarLightPurple)
      .field("objRedBehind1", &NewCardPopup::objRedBehind1)
      .field("objRedBehind2", &NewCardPopup::objRedBehind2)
      .field("objStarLightRed", &NewCardPopup::objStarLightRed);
  engine::UiActions::add<NewCardPopup>("onClose", &NewCardPopup::onClose);
}

void NewCardPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void NewCardPopup::onEnable() {
  // Looks again if awake left the handle empty, since the arguments below are reached through it.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  clearEffect();
  // Dropped first, so an opening without a usable argument does not show the card of the opening
  // before.
  ownCard = nullptr;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an argument
  // that is not exactly a std::shared_ptr<Card> counts as no card.
  if (const Popup* p = basePopup.get(); p && p->getData() && p->getData()->data) {
    const GameView::Args& args = *p->getData()->data;
    if (!args.empty())
      if (const auto* c = std::any_cast<std::shared_ptr<Card>>(&args[0])) ownCard = *c;
  }
  startEffect(ownCard);
}

void NewCardPopup::clearEffect() {
  engine::setActive(imgGrade, false);
  engine::setText(textCardName, "");
  shown(imgCoverRare, false);
  for (const auto* o :
       { &objChar, &objLight, &aniLight, &objLightNormal, &objLightRare, &objLightSpecial,
         &objGrayBehind1, &objGrayBehind2, &objGreenBehind1, &objGreenBehind2, &objBlueBehind1,
         &objBlueBehind2, &objBlueBehind3, &objPurpleBehind1, &objPurpleBehind2,
         &objStarLightPurple, &objRedBehind1, &objRedBehind2, &objStarLightRed })
    shown(*o, false);
  for (const auto& star : imgStars) engine::setEnabled(star, false);
  // A FadeOut or viewStars still waiting would otherwise light parts again after the clear. isPlay
  // is reset by hand because a stopped FadeOut does not reach its own last line.
  stopRoutine("fade");
  stopRoutine("stars");
  isPlay = false;
}

void NewCardPopup::startEffect(const std::shared_ptr<Card>& card) {
  targetCard = card ? std::make_shared<GachaCard>(card, 0) : nullptr;
  startChar();
}

void NewCardPopup::startChar() {
  isPlay = false;
  shown(objLight, true);
  show();
}

void NewCardPopup::show() {
  shown(charView, false);
  engine::setActive(imgGrade, false);
  shown(objChar, false);
  // Build can get here while the popup is inactive; then the parts are hidden but no reveal
  // starts. Stopping "fade" first means a repeated call restarts the reveal from zero.
  if (object()->activeInHierarchy()) {
    stopRoutine("fade");
    startRoutine("fade", FadeOut());
  }
}

// Counted from its start: light at 0 s, viewCard at 0.5 s, isPlay false at 1.0 s. The stars run on
// their own routine, so for grade 5 they come at about 0.5, 0.8, 1.1, 1.4 and 1.7 s, and the last
// three appear after isPlay has dropped.
engine::Routine NewCardPopup::FadeOut() {
  isPlay = true;
  // The light plays without its own animation here.
  shown(aniLight, true);
  co_await engine::wait::seconds(0.5);
  viewCard();
  co_await engine::wait::seconds(0.5);
  isPlay = false;
}

void NewCardPopup::showGradeEffects(int g) {
  // At most one flag is true: grades 1 to 4 have a colour each, 5 and above share red, and 0 or
  // less lights nothing. Writing every part both ways also puts out the colour of an earlier card.
  const bool gray = g == 1, green = g == 2, blue = g == 3, purple = g == 4, red = g >= 5;
  shown(objGrayBehind1, gray);
  shown(objGrayBehind2, gray);
  shown(objGreenBehind1, green);
  shown(objGreenBehind2, green);
  shown(objBlueBehind1, blue);
  shown(objBlueBehind2, blue);
  shown(objBlueBehind3, blue);
  shown(objPurpleBehind1, purple);
  shown(objPurpleBehind2, purple);
  shown(objStarLightPurple, purple);
  shown(objRedBehind1, red);
  shown(objRedBehind2, red);
  shown(objStarLightRed, red);
  shown(objLightSpecial, false);
  shown(imgCoverRare, purple || red);
}

void NewCardPopup::viewCard() {
  for (const auto& star : imgStars) engine::setEnabled(star, false);
  shown(charView, true);
  engine::setActive(imgGrade, false);
  shown(objChar, true);
  // Without a card the empty view stays up with no name, grade or stars, while FadeOut still runs
  // to its end.
  if (!targetCard) return;
  if (engine::Object* view = charView.get()) {
    // Raised before the request so that a callback answering at once finds it already counted. The
    // arrival and failure callbacks each take it back by one.
    ++TextureLoader::reqCount;
    // A character that cannot load counts as arrived: the reveal goes on.
    TextureLoader::requestObjectDialoge(
        "CharMain", targetCard->getImage(),
        [](ImageLoader::SkeletonPtr skeleton, ImageLoader::MaterialPtr material,
           const LoadTarget& target) {
          --TextureLoader::reqCount;
          ImageLoader::procCharSpine(std::move(skeleton), std::move(material), target);
        },
        LoadTarget(view->getComponent<engine::SkeletonComponent>()), false,
        [](const LoadTarget&) { --TextureLoader::reqCount; });
  }
  const int g = targetCard->getGrade();
  shown(objLightNormal, false);
  shown(objLightRare, false);
  showGradeEffects(g);
  stopRoutine("stars");
  startRoutine("stars", viewStars(g));
  if (engine::RawImage* title = imgGrade.get()) {
    TextureLoader::reqCount += 1;
    TextureLoader::request(Setting::locale_image, ConstMsg::getLocaleGradeImageName(g),
                           ImageLoader::procImgMain, LoadTarget(title), "png");
  }
  engine::setText(textCardName, targetCard->getName());
}

engine::Routine NewCardPopup::viewStars(int grade) {
  // The grade sets the length, not the number of slots. With five slots, grade 6 plays six sounds
  // and shows five stars.
  for (int i = 0; i < grade; ++i) {
    SoundManager::playSound(SoundManager::kEffect, "star");
    if (i < static_cast<int>(imgStars.size())) {
      engine::Image* star = imgStars[static_cast<std::size_t>(i)].get();
      if (star) {
        // Without a picture for this grade the star keeps the sprite it has and is still shown.
        if (auto picture = ImageLoader::starOf(grade)) star->setSprite(picture);
        star->setEnabled(true);
      }
    }
    co_await engine::wait::seconds(0.3);
  }
}

void NewCardPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // Blanks the stage even when there is no Popup to close. A second clear from onDisable changes
  // nothing more.
  clearEffect();
  if (Popup* p = basePopup.get()) p->closePopup();
}
