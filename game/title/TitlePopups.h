#pragma once
// How the title's screens open the shared popups ("Base", "Decision" and
// the agreement popup "agree"). Everything goes to the page and popup
// manager; `open` is replaceable so that title tests can watch what the
// player would be shown without building the popup scene.

#include <functional>
#include <string>

#include "shell/GameView.h"

class TitlePopups {
public:
  // "Base": a message with one button; onClose runs after it closes.
  static void showBase(const std::string& title, const std::string& text,
                       std::function<void()> onClose);
  // "Decision": a yes/no question.
  static void showDecision(const std::string& title, const std::string& text,
                           std::function<void()> onYes, std::function<void()> onNo);

  // Opens a popup by key with its argument array; GameView::loadPopupSimple
  // unless replaced.
  static std::function<void(const std::string& key, GameView::Args args)> open;

  // Back to GameView (tests).
  static void reset();
};
