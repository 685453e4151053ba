/*
 * Drives the staged card reveal: the light stage, the opened card view, then the grade effects,
 * stars, title and character. startChar hands over to show, which runs the derived popup's FadeOut
 * as the routine "fade"; openCardView and revealCard fill the stage afterwards. The stars run in a
 * second routine, "stars". Picture loads are tracked in the shared TextureLoader::reqCount, and
 * clearShow puts the stage back to dark.
 */
#include "synthesis/CardRevealShow.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "protocol/Setting.h"
#include "shell/ConstMsg.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

void shown(const engine::ObjectHandle& o, bool on) {
  engine::setActive(o, on);
}

// Its animation from the start, when it has one.
void restartAnimation(const engine::ObjectHandle& o) {
  if (engine::Object* go = o.get())
    if (auto* animator = go->getComponent<engine::Animator>()) animator->restart();
}

}  // namespace

void CardRevealShow::clearShow() {
  engine::setActive(imgGrade, false);
  engine::setText(textCardName, "");
  shown(imgCoverRare, false);
  for (const auto* o :
       { &objChar, &objLight, &aniLight, &objLightNormal, &objLightRare, &objLightSpecial,
         &objGrayBehind1, &objGrayBehind2, &objGreenBehind1, &objGreenBehind2, &objBlueBehind1,
         &objBlueBehind2, &objBlueBehind3, &objPurpleBehind1, &objPurpleBehind2,
         &objStarLightPurple, &objRedBehind1, &objRedBehind2, &objStarLightRed })
    shown(*o, false);
  // Stars are switched by their Image component, not their object, and viewStars lights them the
  // same way; keep the two in step.
  for (const auto& star : imgStars) engine::setEnabled(star, false);
  // A "stars" routine left running would light stars again on the cleared stage, and a "fade"
  // would carry on the old show.
  stopRoutine("fade");
  stopRoutine("stars");
  isPlay = false;
}

void CardRevealShow::startChar() {
  isPlay = false;
  shown(objLight, true);
  show();
}

void CardRevealShow::show() {
  shown(charView, false);
  engine::setActive(imgGrade, false);
  shown(objChar, false);
  // On an inactive popup no routine starts: the view is hidden and the stage waits there. The stop
  // before the start keeps a repeated call from running two fades at once.
  if (object()->activeInHierarchy()) {
    stopRoutine("fade");
    startRoutine("fade", FadeOut());
  }
}

void CardRevealShow::showGradeEffects(int g) {
  // At most one flag is true. Grade 5 and above all count as red; grade 0 or below matches none,
  // so every effect is hidden.
  const bool gray = g == 1, green = g == 2, blue = g == 3, purple = g == 4, red = g >= 5;
  const engine::ObjectHandle* effects[][3] = {
    { &objGrayBehind1, &objGrayBehind2, nullptr },
    { &objGreenBehind1, &objGreenBehind2, nullptr },
    { &objBlueBehind1, &objBlueBehind2, &objBlueBehind3 },
    { &objPurpleBehind1, &objPurpleBehind2, &objStarLightPurple },
    { &objRedBehind1, &objRedBehind2, &objStarLightRed },
  };
  // Same order as the rows of effects, since one index reads both.
  const bool on[] = { gray, green, blue, purple, red };
  for (int colour = 0; colour < 5; ++colour)
    for (const engine::ObjectHandle* o : effects[colour])
      if (o) shown(*o, on[colour]);
  // The animations each grade starts again.
  std::vector<const engine::ObjectHandle*> restarted;
  if (gray) restarted = { &objGrayBehind1, &objGrayBehind2 };
  if (green) restarted = { &objGreenBehind2 };
  if (blue) restarted = { &objBlueBehind1, &objBlueBehind3 };
  if (purple) restarted = { &objPurpleBehind1, &objPurpleBehind2, &objStarLightPurple };
  if (red) restarted = { &objRedBehind1, &objRedBehind2, &objStarLightRed };
  for (const engine::ObjectHandle* o : restarted) restartAnimation(*o);
  shown(objLightSpecial, false);
  shown(imgCoverRare, purple || red);
}

void CardRevealShow::openCardView() {
  for (const auto& star : imgStars) engine::setEnabled(star, false);
  shown(charView, true);
  engine::setActive(imgGrade, false);
  shown(objChar, true);
}

void CardRevealShow::revealCard(const std::string& image, int grade, const std::string& name) {
  if (engine::Object* view = charView.get()) {
    // Counted before the request, so a callback that runs at once finds its own load in the count.
    // Both callbacks take it off again.
    ++TextureLoader::reqCount;
    // A character that cannot load counts as arrived: the reveal goes on.
    TextureLoader::requestObjectDialoge(
        "CharMain", image,
        [](ImageLoader::SkeletonPtr skeleton, ImageLoader::MaterialPtr material,
           const LoadTarget& target) {
          --TextureLoader::reqCount;
          ImageLoader::procCharSpine(std::move(skeleton), std::move(material), target);
        },
        LoadTarget(view->getComponent<engine::SkeletonComponent>()), false,
        [](const LoadTarget&) { --TextureLoader::reqCount; });
  }
  shown(objLightNormal, false);
  shown(objLightRare, false);
  showGradeEffects(grade);
  // A run still going for an earlier card would keep lighting stars with that card's grade.
  stopRoutine("stars");
  startRoutine("stars", viewStars(grade));
  if (engine::RawImage* title = imgGrade.get()) {
    TextureLoader::reqCount += 1;
    TextureLoader::request(Setting::locale_image, ConstMsg::getLocaleGradeImageName(grade),
                           ImageLoader::procImgMain, LoadTarget(title), "png");
  }
  engine::setText(textCardName, name);
}

// One star per grade step: grade 3 lights stars 0, 1 and 2 at about 0, 0.3 and 0.6 s and ends near
// 0.9 s, as the wait also follows the last star.
engine::Routine CardRevealShow::viewStars(int grade) {
  for (int i = 0; i < grade; ++i) {
    SoundManager::playSound(SoundManager::kEffect, "star");
    // A grade above the number of star images still plays its sound and waits; only the picture is
    // skipped.
    if (i < static_cast<int>(imgStars.size())) {
      if (engine::Image* star = imgStars[static_cast<std::size_t>(i)].get()) {
        // The sprite is set before the star is enabled, so the old picture never shows. Without a
        // picture for the grade the star keeps the sprite it has.
        if (auto picture = ImageLoader::starOf(grade)) star->setSprite(picture);
        star->setEnabled(true);
      }
    }
    co_await engine::wait::seconds(0.3);
  }
}
