/*
 * Counts open requests and derives the overlay's visibility from that count after each change.
 */
#include "shell/Loading.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "shell/GameView.h"

void Loading::registerType() {
  engine::ComponentRegistry::add<Loading>("Loading");
}

void Loading::awake() {
  GameView::registerLoading(this);
}

void Loading::addLoading() {
  count += 1;
  showOrHide();
}

void Loading::removeLoading() {
  // A surplus removal leaves 0 instead of -1, so the next addLoading still shows the overlay.
  count = std::max(count - 1, 0);
  showOrHide();
}

void Loading::showOrHide() {
  object()->setActive(count > 0);
}

void Loading::reset() {
  count = 0;
  showOrHide();
}
