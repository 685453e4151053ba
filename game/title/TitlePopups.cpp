/*
 * Packs a title, a text and the button callbacks into a popup's argument array and hands it to the
 * replaceable `open`. With an empty `open` the request is dropped and its callbacks never run.
 */
#include "title/TitlePopups.h"

#include <utility>

namespace {

void openWithManager(const std::string& key, GameView::Args args) {
  GameView::loadPopupSimple(key, std::move(args));
}

}  // namespace

std::function<void(const std::string& key, GameView::Args args)> TitlePopups::open =
    openWithManager;

void TitlePopups::showBase(const std::string& title, const std::string& text,
                           std::function<void()> onClose) {
  GameView::Args args { title, text };
  // Without onClose the array has two entries; showDecision passes four even when its callbacks
  // are empty.
  if (onClose) args.emplace_back(GameView::Action(std::move(onClose)));
  if (open) open("Base", std::move(args));
}

void TitlePopups::showDecision(const std::string& title, const std::string& text,
                               std::function<void()> onYes, std::function<void()> onNo) {
  GameView::Args args { title, text, GameView::Action(std::move(onYes)),
                        GameView::Action(std::move(onNo)) };
  if (open) open("Decision", std::move(args));
}

void TitlePopups::reset() {
  open = openWithManager;
}
