/*
 * Switches its whole object on and off to show or hide the cover, setting the colour first so that
 * no frame shows an earlier one, and hands itself to GameView on awake.
 */
#include "shell/LoadingPage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RawImage.h"
#include "shell/GameView.h"

void LoadingPage::registerType() {
  engine::ComponentRegistry::add<LoadingPage>("LoadingPage")
      .field("imgCover", &LoadingPage::imgCover);
}

void LoadingPage::awake() {
  if (!imgCover) imgCover = object()->getComponent<engine::RawImage>();
  GameView::registerPageLoading(this);
}

void LoadingPage::addLoading(bool chkBlack) {
  if (engine::RawImage* cover = imgCover.get())
    cover->setColor({ 0, 0, 0, chkBlack ? 1.0f : 0.0f });
  object()->setActive(true);
}

void LoadingPage::removeLoading() {
  object()->setActive(false);
}
